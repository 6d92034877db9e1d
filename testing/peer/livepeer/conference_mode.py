"""Conference mode: the peer keeps documents, pages, their annotations and
transforms, answers requests the way the live server does and relays edits and
page changes to every client of the conference, the sender included (its echo)."""

import copy
import json

import websockets

from .commands import CommandError, command

_DEFAULT_PAGE = {
    "background": "", "contentType": "", "memo": "",
    "size": {"w": 1000, "h": 800}, "scale": 1, "position": {"x": 0, "y": 0},
}


def _dumps(value):
    return json.dumps(value, separators=(",", ":"), sort_keys=True)


class Page:
    def __init__(self, spec):
        self.fields = dict(_DEFAULT_PAGE)
        self.fields.update({k: v for k, v in spec.items() if k != "annotations"})
        self.annotations = {}   # id -> annotation object, in order of arrival
        self.revisions = {}     # id -> highest accepted revision
        self.revision = 0       # of the page transform
        for annotation in spec.get("annotations", []):
            self.annotations[annotation["id"]] = annotation

    def summary(self):
        """The page as a document's "pageSummary" lists it."""
        return {"id": self.fields["id"], "content": self.fields["background"],
                "contentType": self.fields["contentType"], "size": self.fields["size"]}

    def describe(self):
        page = copy.deepcopy(self.fields)
        page["annotations"] = list(self.annotations.values())
        return page


class Conference:
    def __init__(self, spec):
        self.documents = {}
        for document in spec.get("documents", []):
            self.documents[document["id"]] = {
                "title": document.get("title", document["id"]),
                "pages": {p["id"]: Page(p) for p in document.get("pages", [])},
                "publishedPage": document.get("publishedPage", ""),
            }
        # The published document: named at the top, or flagged in its own entry.
        flagged = [d["id"] for d in spec.get("documents", []) if d.get("published")]
        self.published = spec.get("published") or (flagged[0] if flagged else "")
        self.held = []       # responses kept back while holding
        self.holding = set()  # request events whose responses are kept back
        self.fresh = set()   # of those, the ones answered as things stand at release
        self.refusing = {}   # request event -> [code, description, times left]
        self.answer_first = False  # the live server may answer before it relays
        self.holding_relays = False
        self.held_relays = []
        self.added = 0       # pages added so far, for their IDs
        self.failing_creations = set()  # uploads whose conversion fails

    def page(self, data):
        document = self.documents.get(data.get("documentID"))
        if document is None:
            return None
        return document["pages"].get(data.get("pageID"))

    def notice(self):
        documents = [{"documentID": i, "title": d["title"]} for i, d in self.documents.items()]
        return {"event": "noticeDocumentList",
                "data": {"documents": documents, "published": {"documentID": self.published}}}

    def add_page(self, document_id, page_id=None):
        """Adds a page at the end; the "pageAdded" event, or None without the document."""
        document = self.documents.get(document_id)
        if document is None:
            return None
        if not page_id:
            self.added += 1
            page_id = "added%d" % self.added
        document["pages"][page_id] = Page({"id": page_id, "size": {"w": 1024, "h": 768}})
        return {"event": "pageAdded", "data": {"documentID": document_id, "pages": [page_id]}}

    def remove_pages(self, document_id, page_ids):
        """The "pageRemoved" event naming every given page, or None without the document."""
        document = self.documents.get(document_id)
        if document is None:
            return None
        for page_id in page_ids:
            document["pages"].pop(page_id, None)
        return {"event": "pageRemoved", "data": {"documentID": document_id, "pages": list(page_ids)}}

    # Each handler answers (code, description, data or None, relayed event or None).
    def subscribe_document(self, message):
        document_id = message.get("data")
        document = self.documents.get(document_id)
        if document is None:
            return 404, "no such document", None, None
        data = {"document": {"id": document_id, "title": document["title"],
                             "pageSummary": [p.summary() for p in document["pages"].values()]},
                "isPublished": "true" if document_id == self.published else "false",
                "publishedPage": document["publishedPage"]}
        return 200, "OK", data, None

    def page_change(self, message):
        """FOCUS, ADD and REMOVE, each relayed as the server's page event."""
        data = message.get("data") or {}
        document_id = data.get("documentID")
        document = self.documents.get(document_id)
        if document is None:
            return 404, "no such document", None, None
        kind = data.get("type")
        if kind == "FOCUS":
            if data.get("pageID") not in document["pages"]:
                return 404, "no such page", None, None
            document["publishedPage"] = data.get("pageID")
            relayed = {"event": "pageFocused", "data": {"documentID": document_id, "pageID": data.get("pageID")}}
        elif kind == "ADD":
            relayed = self.add_page(document_id)
        else:
            relayed = self.remove_pages(document_id, (data.get("data") or {}).get("pages") or [])
        relayed["from"] = message.get("from")
        return 200, "OK", None, relayed

    def subscribe_page(self, message):
        page = self.page(message.get("data") or {})
        if page is None:
            return 404, "no such page", None, None
        return 200, "OK", page.describe(), None

    def page_index(self, message):
        ident = (message.get("data") or {}).get("documentID")
        document = self.documents.get(ident)
        if document is None:
            return 404, "no such document", None, None
        summary = [{"id": i, "content": p.fields["background"], "size": p.fields["size"],
                    "contentType": p.fields["contentType"]} for i, p in document["pages"].items()]
        return 200, "OK", {"id": ident, "title": document["title"], "pageSummary": summary}, None

    def edit_operation(self, message):
        data = message.get("data") or {}
        page = self.page(data)
        if page is None:
            return 404, "no such page", None, None
        kind = data.get("type")
        entries = data.get("data")
        entries = entries if isinstance(entries, list) else [entries]
        if kind in ("TRANSFORM", "REMOVE"):
            for entry in entries:
                known = page.revisions.get(entry.get("id"))
                if known is not None and entry.get("revision", 0) <= known:
                    return 406, str(known), None, None
            for entry in entries:
                page.revisions[entry["id"]] = entry.get("revision", 0)
        if kind == "ADD":
            for entry in entries:
                page.annotations.setdefault(entry["id"], entry)
                page.revisions.setdefault(entry["id"], 0)
        elif kind == "REMOVE":
            for entry in entries:
                page.annotations.pop(entry.get("id"), None)
        return 200, "OK", None, {"event": "editOperation", "from": message.get("from"), "data": data}

    def page_operation(self, message):
        data = message.get("data") or {}
        if data.get("type") in ("FOCUS", "ADD", "REMOVE"):
            return self.page_change(message)
        page = self.page(data)
        if page is None:
            return 404, "no such page", None, None
        if data.get("type") != "TRANSFORM":
            return 200, "OK", None, None
        transform = data.get("data") or {}
        revision = transform.get("revision", 0)
        if revision <= page.revision:
            return 406, str(page.revision), None, None
        page.revision = revision
        page.fields["scale"] = transform.get("scale")
        page.fields["position"] = transform.get("position")
        # The transform travels on as the sender wrote it: scale, position, revision.
        relayed = {"event": "pageTransformed", "from": message.get("from"),
                   "data": {"documentID": data.get("documentID"), "pageID": data.get("pageID"),
                            "transform": transform}}
        return 200, "OK", None, relayed

    def _document_of(self, message):
        """The request's document ID (its data, or the data's "documentID") and the document."""
        data = message.get("data")
        document_id = data.get("documentID") if isinstance(data, dict) else data
        return document_id, self.documents.get(document_id)

    def publish_document(self, message):
        document_id, document = self._document_of(message)
        if document is None:
            return 404, "no such document", None, None
        self.published = document_id
        relayed = {"event": "publishDocument",
                   "data": {"documentID": document_id, "title": document["title"],
                            "publishedPage": document["publishedPage"],
                            "publisher": message["data"].get("token", "")}}
        return 200, "OK", None, relayed

    def unpublish_document(self, message):
        document_id, document = self._document_of(message)
        if document is None:
            return 404, "no such document", None, None
        if self.published == document_id:
            self.published = ""
        return 200, "OK", None, {"event": "unpublishDocument", "data": document_id}

    def open_document(self, message):
        document_id, document = self._document_of(message)
        if document is None:
            return 404, "no such document", {"new": "", "origin": document_id}, None
        relayed = {"event": "openDocument",
                   "data": {"documentID": document_id, "title": document["title"],
                            "publishedPage": document["publishedPage"]}}
        return 200, "OK", {"new": document_id, "origin": document_id}, relayed

    def delete_document(self, message):
        document_id, document = self._document_of(message)
        if document is None:
            return 404, "no such document", None, None
        del self.documents[document_id]
        if self.published == document_id:
            self.published = ""
        return 200, "OK", None, {"event": "deleteDocument", "data": document_id}

    def listen_to_document_create(self, message):
        """The portal's upload becomes a conference document "conf-<ID>" with
        one page; the failed ones (set by "conference_fail_creation") are told so."""
        document_id = message.get("data")
        if document_id in self.failing_creations:
            return 200, "OK", None, [{"event": "noticeDocumentCreationFailed",
                                      "data": {"documentID": document_id, "reason": "converter"}}]
        created = "conf-%s" % document_id
        self.documents[created] = {"title": created, "publishedPage": "p1",
                                   "pages": {"p1": Page({"id": "p1"})}}
        return 200, "OK", None, [{"event": "willOpenDocument", "data": {"origin": document_id, "new": created}},
                                 {"event": "noticeDocumentCreated", "data": created}]

    def refusal(self, event):
        """(code, description) when requests of the event are refused for now."""
        refusing = self.refusing.get(event)
        if refusing is None:
            return None
        refusing[2] -= 1
        if refusing[2] <= 0:
            del self.refusing[event]
        return refusing[0], refusing[1]

    def handle(self, message):
        """(response text or None, relayed texts) for one request."""
        refused = self.refusal(message.get("event"))
        handlers = {"subscribePage": self.subscribe_page, "getPageData": self.subscribe_page,
                    "getPageIndexData": self.page_index, "editOperation": self.edit_operation,
                    "pageOperation": self.page_operation, "subscribeDocument": self.subscribe_document,
                    "publishDocument": self.publish_document, "unpublishDocument": self.unpublish_document,
                    "openDocument": self.open_document, "deleteDocument": self.delete_document,
                    "listenToDocumentCreate": self.listen_to_document_create}
        handler = handlers.get(message.get("event"))
        if refused is not None:
            (code, description), data, relayed = refused, None, None
        elif handler is None:
            code, description, data, relayed = 200, "OK", None, None
        else:
            code, description, data, relayed = handler(message)
        response = {"event": "RESPONSE", "sequence": message.get("sequence"),
                    "code": code, "description": description}
        if data is not None:
            response["data"] = data
        relayed = relayed if isinstance(relayed, list) else [relayed]
        return _dumps(response), [_dumps(r) for r in relayed if r]


async def _send_to_all(peer, text):
    for other in list(peer.connections.values()):
        if not other.closed:
            try:
                await other.send(text)
            except websockets.exceptions.ConnectionClosed:
                pass  # a client that has just gone, before the peer saw its close


async def on_open(peer, connection):
    """Greets a new client with the document list, as the live server does."""
    if peer.conference is not None:
        await connection.send(_dumps(peer.conference.notice()))


async def on_message(peer, connection, message):
    """Answers and relays one message in conference mode; False when the
    conference does not take it (not JSON, not a request)."""
    try:
        incoming = json.loads(message)
    except (TypeError, ValueError):
        return False
    if not isinstance(incoming, dict) or "sequence" not in incoming:
        return False
    conference = peer.conference
    if incoming.get("event") in conference.holding & conference.fresh:
        conference.held.append((connection, incoming))
        return True
    response, relayed = conference.handle(incoming)
    if not conference.answer_first:
        await _relay(peer, relayed)
    if incoming.get("event") in conference.holding:
        conference.held.append((connection, response))
    else:
        await connection.send(response)
    if conference.answer_first:
        await _relay(peer, relayed)
    return True


async def _relay(peer, relayed):
    for text in relayed:
        if peer.conference.holding_relays:
            peer.conference.held_relays.append(text)
        else:
            await _send_to_all(peer, text)


@command("conference_mode")
async def start_conference(peer, request):
    """Turns conference mode on: {"documents": [{"id", "title", "pages": [{"id", ...page
    fields, "annotations": [...]}]}], "published": documentID}. Every new connection
    then gets the document list, and requests are answered and relayed."""
    peer.conference = Conference(request)
    return {}


@command("conference_page")
async def page_state(peer, request):
    """The stored page {"documentID", "pageID"}: its fields and annotations."""
    page = peer.conference.page(request) if peer.conference else None
    if page is None:
        raise CommandError("no such page")
    return {"page": page.describe(), "revision": page.revision}


@command("conference_hold")
async def hold(peer, request):
    """Keeps back the responses to requests of "event" until "release"; with
    "fresh" (for requests that change nothing, as "subscribePage") each is
    answered at release, as the server holds things then."""
    peer.conference.holding.add(request["event"])
    if request.get("fresh"):
        peer.conference.fresh.add(request["event"])
    return {}


@command("conference_refuse")
async def refuse(peer, request):
    """The next "times" (default 1) requests of "event" are answered "code"
    with "description" and change nothing; held ones wait like the others."""
    peer.conference.refusing[request["event"]] = [request["code"], request.get("description", ""),
                                                  request.get("times", 1)]
    return {}


@command("conference_answer_first")
async def answer_first(peer, request):
    """Answers each request before relaying it; with "holdRelays" the relayed
    events are kept back until "release"."""
    peer.conference.answer_first = True
    peer.conference.holding_relays = bool(request.get("holdRelays", False))
    return {}


@command("conference_release")
async def release(peer, request):
    """Sends every response kept back, in order ("reverse": last first, as a
    server whose answers overtake each other may), then every relayed event
    kept back, and stops holding."""
    conference = peer.conference
    conference.holding.clear()
    conference.fresh.clear()
    conference.holding_relays = False
    held, conference.held = conference.held, []
    if request.get("reverse"):
        held.reverse()
    for connection, response in held:
        if isinstance(response, dict):
            response = conference.handle(response)[0]
        if not connection.closed:
            try:
                await connection.send(response)
            except websockets.exceptions.ConnectionClosed:
                pass  # the client went while its answer was held
    relays, conference.held_relays = conference.held_relays, []
    await _relay(peer, relays)
    return {"released": len(held)}


@command("conference_add_page")
async def add_page(peer, request):
    """Adds a page on the server's side {"documentID", "pageID" (optional)} and
    tells every client with "pageAdded"; answers the page's ID."""
    event = peer.conference.add_page(request.get("documentID"), request.get("pageID"))
    if event is None:
        raise CommandError("no such document")
    await _send_to_all(peer, _dumps(event))
    return {"pageID": event["data"]["pages"][0]}


@command("conference_remove_pages")
async def remove_pages(peer, request):
    """Removes pages on the server's side {"documentID", "pageIDs": [...]} and
    tells every client with "pageRemoved"."""
    event = peer.conference.remove_pages(request.get("documentID"), request.get("pageIDs") or [])
    if event is None:
        raise CommandError("no such document")
    await _send_to_all(peer, _dumps(event))
    return {}


@command("conference_fail_creation")
async def fail_creation(peer, request):
    """A later "listenToDocumentCreate" for {"documentID"} hears that the
    document could not be made."""
    peer.conference.failing_creations.add(request["documentID"])
    return {}
