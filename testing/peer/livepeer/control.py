"""Line-based JSON control channel over stdin/stdout."""

import asyncio
import json
import logging
import sys

from .commands import CommandError, dispatch


async def _stdin_reader():
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader(limit=16 * 1024 * 1024)
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    return reader


def _answer(reply):
    sys.stdout.write(json.dumps(reply, separators=(",", ":")) + "\n")
    sys.stdout.flush()


async def _run_one(peer, line):
    try:
        request = json.loads(line)
    except ValueError as e:
        _answer({"id": None, "ok": False, "error": "not JSON: %s" % e})
        return
    ident = request.get("id") if isinstance(request, dict) else None
    try:
        if not isinstance(request, dict):
            raise CommandError("a command is a JSON object")
        result = await dispatch(peer, request)
        reply = {"id": ident, "ok": True}
        reply.update(result or {})
    except CommandError as e:
        reply = {"id": ident, "ok": False, "error": str(e)}
    except Exception as e:  # a broken command must not end the peer
        logging.exception("command failed")
        reply = {"id": ident, "ok": False, "error": "%s: %s" % (type(e).__name__, e)}
    _answer(reply)


async def serve_control(peer):
    reader = await _stdin_reader()
    try:
        while not peer.quitting:
            line = await reader.readline()
            if not line:
                break
            if line.strip():
                await _run_one(peer, line)
    finally:
        await peer.shutdown()
