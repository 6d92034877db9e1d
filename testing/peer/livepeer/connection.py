"""One client connection as the peer sees it: its upgrade request, the
messages it sent, and how it ended."""

import asyncio
import base64
import socket
import struct


class Upgrade:
    """An upgrade request, whatever became of it."""

    def __init__(self, ident, listener, path, headers, plan):
        self.ident = ident
        self.listener = listener
        self.path = path
        self.headers = headers  # [[name, value], ...] in arrival order
        self.plan = plan

    def describe(self):
        return {"id": self.ident, "listener": self.listener, "path": self.path,
                "headers": self.headers, "action": self.plan.get("action", "accept")}


class Connection:
    """An accepted WebSocket; `frames` holds every message received, whole."""

    def __init__(self, ident, upgrade, websocket):
        self.ident = ident
        self.upgrade = upgrade
        self.websocket = websocket
        self.frames = []
        self.closed = False
        self.close_code = None
        self.close_reason = None
        self.closing = None  # the closing handshake this peer started

    def record(self, message):
        if isinstance(message, str):
            self.frames.append({"conn": self.ident, "opcode": 1, "text": message})
        else:
            self.frames.append({"conn": self.ident, "opcode": 2,
                                "binary": base64.b64encode(message).decode("ascii")})

    def describe(self):
        return {"id": self.ident, "upgrade": self.upgrade.ident, "path": self.upgrade.path,
                "frames": len(self.frames), "closed": self.closed,
                "close_code": self.close_code, "close_reason": self.close_reason}

    async def send(self, text=None, binary=None, fragments=None):
        if fragments is not None:
            await self.websocket.send(iter(fragments))
        elif binary is not None:
            await self.websocket.send(base64.b64decode(binary))
        else:
            await self.websocket.send(text)

    def close(self, code, reason):
        """Starts the closing handshake; "closed" tells when it has ended."""
        self.closing = asyncio.ensure_future(self.websocket.close(code, reason))

    def drop(self, mode):
        """Ends the TCP connection without a close frame: "reset" sends RST,
        "fin" an orderly end of stream."""
        transport = self.websocket.transport
        sock = transport.get_extra_info("socket")
        if mode == "reset":
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        else:
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        transport.abort()
