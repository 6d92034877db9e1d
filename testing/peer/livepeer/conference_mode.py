"""Conference mode: the peer keeps documents, pages, their annotations and
transforms, answers requests the way the live server does and relays edits to
every client of the conference, the sender included (its echo)."""

import copy
import json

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
            }
        self.published = spec.get("published", "")
        self.held = []       # responses kept back while holding
        self.holding = set()  # request events whose responses are kept back

    def page(self, data):
        document = self.documents.get(data.get("documentID"))
        if document is None:
            return None
        return document["pages"].get(data.get("pageID"))

    def notice(self):
        documents = [{"documentID": i, "title": d["title"]} for i, d in self.documents.items()]
        return {"event": "noticeDocumentList",
                "data": {"documents": documents, "published": {"documentID": self.published}}}

    # Each handler answers (code, description, data or None, relayed event or None).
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

    def handle(self, message):
        """(response text or None, relayed text or None) for one request."""
        handlers = {"subscribePage": self.subscribe_page, "getPageData": self.subscribe_page,
                    "getPageIndexData": self.page_index, "editOperation": self.edit_operation,
                    "pageOperation": self.page_operation}
        handler = handlers.get(message.get("event"))
        if handler is None:
            code, description, data, relayed = 200, "OK", None, None
        else:
            code, description, data, relayed = handler(message)
        response = {"event": "RESPONSE", "sequence": message.get("sequence"),
                    "code": code, "description": description}
        if data is not None:
            response["data"] = data
        return _dumps(response), (_dumps(relayed) if relayed else None)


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
    response, relayed = conference.handle(incoming)
    if relayed is not None:
        for other in list(peer.connections.values()):
            if not other.closed:
                await other.send(relayed)
    if incoming.get("event") in conference.holding:
        conference.held.append((connection, response))
    else:
        await connection.send(response)
    return True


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
    """Keeps back the responses to requests of "event" until "release"."""
    peer.conference.holding.add(request["event"])
    return {}


@command("conference_release")
async def release(peer, request):
    """Sends every response kept back, in order, and stops holding."""
    conference = peer.conference
    conference.holding.clear()
    held, conference.held = conference.held, []
    for connection, response in held:
        if not connection.closed:
            await connection.send(response)
    return {"released": len(held)}
