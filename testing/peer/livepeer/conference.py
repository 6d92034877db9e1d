"""A live-server conference for the session's tests: the document list, an
answer to every request, any event, and the keep-alive with its check.

Every message is built the way the live server builds it (one JSON object
with "event" and "data"); the answers carry the request's "sequence"."""

import json

from .commands import CommandError, _connection, command


def _text(message):
    return json.dumps(message, separators=(",", ":"))


def _event(name, data, sender=None):
    message = {"event": name, "data": data}
    if sender is not None:
        message["from"] = sender
    return message


@command("conference_documents")
async def conference_documents(peer, request):
    """Sends "noticeDocumentList": {"documents": [{"documentID", "title"}],
    "published": documentID}."""
    data = {"documents": request.get("documents", []),
            "published": {"documentID": request.get("published", "")}}
    await _connection(peer, request).send(_text(_event("noticeDocumentList", data)))
    return {}


@command("conference_answer")
async def conference_answer(peer, request):
    """Answers requests whose "event" is "request" with a "RESPONSE" of the
    given "code", "description" and, when given, "data"; "times" limits how
    many (default: every one)."""
    response = {"event": "RESPONSE", "sequence": "$sequence",
                "code": request.get("code", 200), "description": request.get("description", "")}
    if "data" in request:
        response["data"] = request["data"]
    peer.script.add({"match": {"event": request["request"]}, "reply": [response],
                     "times": request.get("times")})
    return {}


@command("conference_event")
async def conference_event(peer, request):
    """Sends any event: {"event": name, "data": ..., "from": participant}."""
    message = _event(request["event"], request.get("data"), request.get("from"))
    await _connection(peer, request).send(_text(message))
    return {}


@command("conference_ping")
async def conference_ping(peer, request):
    """Sends "Ping" with "token" and waits ("timeout", default 10 s) for the
    "Pong" that carries it back; answers it, or fails when it does not come
    or is not the live server's Pong: exactly "conference", "data" holding
    only the token, "dest" "", "event" and "from"."""
    connection = _connection(peer, request)
    token = request.get("token", "keep-alive")
    seen = len(connection.frames)
    await connection.send(_text(_event("Ping", {"token": token})))

    def pong():
        for frame in connection.frames[seen:]:
            try:
                message = json.loads(frame.get("text", ""))
            except ValueError:
                continue
            if isinstance(message, dict) and message.get("event") == "Pong":
                return message
        return None

    try:
        await peer.wait_until(lambda: pong() is not None, request.get("timeout", 10))
    except TimeoutError:
        raise CommandError("no Pong")
    message = pong()
    if sorted(message) != ["conference", "data", "dest", "event", "from"]:
        raise CommandError("Pong with members %r" % sorted(message))
    if message["data"] != {"token": token} or message["dest"] != "":
        raise CommandError("Pong %r" % message)
    return {"pong": message}
