"""The test peer's parts: the control channel, the WebSocket listeners and
what a connection does (record, answer, close, drop)."""
