#!/usr/bin/python3
"""Scriptable live-server peer for the tests.

Run with Debian's interpreter (/usr/bin/python3), which sees python3-websockets.
It reads one JSON command per line on stdin and answers each with one JSON line
on stdout ({"id": ..., "ok": true, ...} or {"id": ..., "ok": false, "error": ...});
it ends on "quit" or when stdin closes. See livepeer/commands.py for the commands.
"""

import asyncio
import logging
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from livepeer.control import serve_control  # noqa: E402
from livepeer.peer import Peer  # noqa: E402
import livepeer.conference  # noqa: E402,F401  (the session tests' conference commands)


def main():
    logging.basicConfig(stream=sys.stderr, level=logging.WARNING,
                        format="live_peer: %(levelname)s %(message)s")
    asyncio.run(serve_control(Peer()))


if __name__ == "__main__":
    main()
