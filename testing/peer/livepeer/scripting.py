"""Scripted answers: rules that match an incoming JSON message and send
replies built from templates."""

import copy
import json

# In a reply template, a string "$name" takes the incoming message's top-level
# field "name" (with its JSON type); "$$" is the whole incoming message.
_WHOLE = "$$"


def _fill(template, incoming):
    if isinstance(template, str) and template.startswith("$"):
        if template == _WHOLE:
            return copy.deepcopy(incoming)
        return copy.deepcopy(incoming.get(template[1:]))
    if isinstance(template, dict):
        return {k: _fill(v, incoming) for k, v in template.items()}
    if isinstance(template, list):
        return [_fill(v, incoming) for v in template]
    return template


def _matches(match, incoming):
    return all(k in incoming and incoming[k] == v for k, v in match.items())


def _object_of(message):
    """A received text message as a JSON object; None for anything else."""
    if not isinstance(message, str):
        return None
    try:
        incoming = json.loads(message)
    except ValueError:
        return None
    return incoming if isinstance(incoming, dict) else None


class Rule:
    """match: top-level fields that must be equal; reply: list of templates
    (objects are sent as compact JSON, strings as they are); times: how many
    messages it answers (None for ever); then: "close" [code, reason] or "drop"
    [mode] after replying."""

    def __init__(self, spec):
        self.match = spec.get("match", {})
        self.reply = spec.get("reply", [])
        self.times = spec.get("times")
        self.then = spec.get("then")

    def answer(self, incoming):
        if self.times is not None:
            self.times -= 1
        out = []
        for template in self.reply:
            value = _fill(template, incoming)
            out.append(value if isinstance(value, str) else json.dumps(value, separators=(",", ":")))
        return out

    @property
    def spent(self):
        return self.times is not None and self.times <= 0


class Script:
    """The rules in force, first match wins; echo sends back what matches none."""

    def __init__(self):
        self.rules = []
        self.echo = False

    def add(self, spec):
        self.rules.append(Rule(spec))

    def clear(self):
        self.rules = []
        self.echo = False

    def _rule_for(self, incoming):
        if incoming is None:
            return None
        return next((r for r in self.rules if _matches(r.match, incoming)), None)

    def matches(self, message):
        """Whether a rule answers this message (the conference leaves it to them)."""
        return self._rule_for(_object_of(message)) is not None

    def respond(self, message):
        """Returns (replies, then) for one received message."""
        incoming = _object_of(message)
        rule = self._rule_for(incoming)
        if rule is not None:
            replies = rule.answer(incoming)
            if rule.spent:
                self.rules.remove(rule)
            return replies, rule.then
        if self.echo:
            return [message], None
        return [], None
