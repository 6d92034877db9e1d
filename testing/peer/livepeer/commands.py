"""The control commands. Each takes the peer and the request object and
returns the fields of its answer; add new ones with @command("name")."""


_COMMANDS = {}


class CommandError(Exception):
    pass


def command(name):
    def register(function):
        _COMMANDS[name] = function
        return function
    return register


async def dispatch(peer, request):
    function = _COMMANDS.get(request.get("cmd"))
    if function is None:
        raise CommandError("unknown command %r" % request.get("cmd"))
    return await function(peer, request)


def _selected(peer, ident):
    """The connections "conn" names: the one, or all when it is absent."""
    return [c for c in peer.connections.values() if ident is None or c.ident == ident]


def _connection(peer, request):
    connection = peer.find(request.get("conn"))
    if connection is None:
        raise CommandError("no connection %r" % request.get("conn"))
    return connection


@command("listen")
async def listen(peer, request):
    """{"tls": {"cert": path, "key": path}} for wss, with "max_version" (an
    ssl.TLSVersion name such as "TLSv1_1") for an old server; answers listener
    and port."""
    ident, port = await peer.listen(request.get("host", "127.0.0.1"), request.get("tls"))
    return {"listener": ident, "port": port}


@command("plan")
async def plan(peer, request):
    """What the next upgrade gets: {"action": "accept"} (the default when no plan
    waits), {"action": "refuse", "status": 403, "body": ..., "headers": [[k, v]]}
    or {"action": "silent"} (never answered). Plans queue in order."""
    action = request.get("action", "accept")
    if action not in ("accept", "refuse", "silent"):
        raise CommandError("unknown action %r" % action)
    peer.plans.append({k: v for k, v in request.items() if k not in ("id", "cmd")})
    return {}


@command("rule")
async def rule(peer, request):
    """Adds a scripted answer (see scripting.Rule)."""
    peer.script.add(request)
    return {}


@command("echo")
async def echo(peer, request):
    peer.script.echo = bool(request.get("on", True))
    return {}


@command("reset_script")
async def reset_script(peer, request):
    peer.script.clear()
    peer.plans = []
    return {}


@command("upgrades")
async def upgrades(peer, request):
    return {"upgrades": [u.describe() for u in peer.upgrades]}


@command("connections")
async def connections(peer, request):
    return {"connections": [c.describe() for c in peer.connections.values()]}


@command("frames")
async def frames(peer, request):
    """Every message received, whole, in order; "conn" limits to one connection."""
    return {"frames": [f for c in _selected(peer, request.get("conn")) for f in c.frames]}


@command("wait")
async def wait(peer, request):
    """Waits until "upgrades", "connections" or "frames" (of "conn", or in all)
    reach "count", or until "closed" connection "conn" has ended; fails after
    "timeout" seconds (default 10)."""
    what = request.get("for")
    count = request.get("count", 1)
    ident = request.get("conn")

    predicates = {
        "upgrades": lambda: len(peer.upgrades) >= count,
        "connections": lambda: len(peer.connections) >= count,
        "frames": lambda: sum(len(c.frames) for c in _selected(peer, ident)) >= count,
        "closed": lambda: peer.find(ident) is not None and peer.find(ident).closed,
    }
    if what not in predicates:
        raise CommandError("cannot wait for %r" % what)
    try:
        await peer.wait_until(predicates[what], request.get("timeout", 10))
    except TimeoutError:
        raise CommandError("timed out waiting for %s" % what)
    return {}


@command("send")
async def send(peer, request):
    """{"conn": id (default: newest), "text": ...}, {"binary": base64} or
    {"fragments": [text, ...]} (one text message in that many frames);
    "repeat": n sends the text n times over as one message."""
    text = request.get("text")
    if text is not None:
        text = text * request.get("repeat", 1)
    await _connection(peer, request).send(text, request.get("binary"), request.get("fragments"))
    return {}


@command("close")
async def close(peer, request):
    _connection(peer, request).close(request.get("code", 1000), request.get("reason", ""))
    return {}


@command("drop")
async def drop(peer, request):
    """{"mode": "reset"} (RST) or {"mode": "fin"}."""
    _connection(peer, request).drop(request.get("mode", "reset"))
    return {}


@command("quit")
async def quit_(peer, request):
    peer.quitting = True
    return {}
