"""The peer's state: its listeners, the plans for coming upgrades, every
upgrade and connection it saw, and the script its connections follow."""

import asyncio
import http
import logging
import ssl

import websockets
import websockets.legacy.server

from . import conference_mode
from .connection import Connection, Upgrade
from .scripting import Script

# Seconds to wait for the client's part of a closing handshake; loopback
# answers in milliseconds, a client that is gone never does.
CLOSE_TIMEOUT = 2


class Peer:
    def __init__(self):
        self.listeners = {}      # ident -> websockets server
        self.plans = []          # what the next upgrades get, in order
        self.upgrades = []
        self.connections = {}    # ident -> Connection
        self.script = Script()
        self.conference = None   # a conference_mode.Conference once the tests turn it on
        self.changed = asyncio.Condition()
        self.quitting = False
        self._next_ident = 1

    def _ident(self):
        ident = self._next_ident
        self._next_ident += 1
        return ident

    async def notify(self):
        async with self.changed:
            self.changed.notify_all()

    async def wait_until(self, predicate, timeout):
        async with self.changed:
            await asyncio.wait_for(self.changed.wait_for(predicate), timeout)

    async def listen(self, host, tls):
        context = None
        if tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(tls["cert"], tls["key"])
            if "max_version" in tls:
                # An old server: TLS 1.0 and 1.1 need the weaker ciphers back.
                context.minimum_version = ssl.TLSVersion.MINIMUM_SUPPORTED
                context.maximum_version = ssl.TLSVersion[tls["max_version"]]
                context.set_ciphers("DEFAULT:@SECLEVEL=0")
        ident = self._ident()
        peer = self

        class Protocol(websockets.legacy.server.WebSocketServerProtocol):
            async def process_request(self, path, request_headers):
                return await peer.on_upgrade(self, ident, path, request_headers)

        server = await websockets.serve(
            self.on_connection, host, 0, ssl=context, create_protocol=Protocol,
            compression=None, ping_interval=None, close_timeout=CLOSE_TIMEOUT,
            max_size=None, max_queue=None)
        self.listeners[ident] = server
        return ident, server.sockets[0].getsockname()[1]

    async def on_upgrade(self, protocol, listener, path, headers):
        plan = self.plans.pop(0) if self.plans else {"action": "accept"}
        upgrade = Upgrade(self._ident(), listener, path, [[k, v] for k, v in headers.raw_items()], plan)
        self.upgrades.append(upgrade)
        protocol.peer_upgrade = upgrade
        await self.notify()
        action = plan.get("action", "accept")
        if action == "refuse":
            status = http.HTTPStatus(plan.get("status", 403))
            body = plan.get("body", status.phrase).encode("utf-8")
            return status, [tuple(h) for h in plan.get("headers", [])], body
        if action == "silent":
            # Keeps the request unanswered until the client gives up.
            await protocol.connection_lost_waiter
        return None

    async def on_connection(self, websocket):
        connection = Connection(self._ident(), websocket.peer_upgrade, websocket)
        self.connections[connection.ident] = connection
        await self.notify()
        try:
            if self.conference is not None:
                await conference_mode.on_open(self, connection)
            async for message in websocket:
                connection.record(message)
                await self.notify()
                if (self.conference is not None and not self.script.matches(message)
                        and await conference_mode.on_message(self, connection, message)):
                    continue
                replies, then = self.script.respond(message)
                for reply in replies:
                    await websocket.send(reply)
                if then:
                    await self.finish(connection, then)
        except websockets.ConnectionClosed:
            pass
        except Exception:
            logging.exception("connection %d", connection.ident)
        finally:
            connection.closed = True
            connection.close_code = websocket.close_code
            connection.close_reason = websocket.close_reason
            await self.notify()

    async def finish(self, connection, then):
        if then[0] == "close":
            connection.close(then[1] if len(then) > 1 else 1000, then[2] if len(then) > 2 else "")
        elif then[0] == "drop":
            connection.drop(then[1] if len(then) > 1 else "reset")

    def find(self, ident):
        if ident is None:
            # The newest one, for tests that hold a single connection.
            if not self.connections:
                return None
            return self.connections[max(self.connections)]
        return self.connections.get(ident)

    async def shutdown(self):
        self.quitting = True
        for server in self.listeners.values():
            server.close()
        for server in self.listeners.values():
            try:
                await asyncio.wait_for(server.wait_closed(), 2)
            except asyncio.TimeoutError:
                pass
