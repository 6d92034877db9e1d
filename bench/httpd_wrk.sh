#!/usr/bin/env bash
# Load comparison of "/api/alive/": the listener against a bare Boost.Beast
# server with the same body and worker threads, both served by one process,
# each loaded by wrk with 100 connections for 10 seconds.
#   bench/httpd_wrk.sh [build-dir]   (default: build; needs wrk and bench/httpd_alive)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
binary="$build/bench/httpd_alive"
connections=100
duration=10s
threads=4

out="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$out"' EXIT
"$binary" --serve 60 > "$out/ports" &
server=$!
for _ in $(seq 50); do
    [ "$(wc -l < "$out/ports")" -ge 2 ] && break
    sleep 0.1
done
listener_port="$(awk '$1 == "listener" {print $2}' "$out/ports")"
bare_port="$(awk '$1 == "bare" {print $2}' "$out/ports")"

load() {
    wrk -t"$threads" -c"$connections" -d"$duration" --latency "http://127.0.0.1:$1/api/alive/" > "$out/$2"
    echo "--- $2"
    grep -E "Requests/sec|Latency|^ +(50|75|90|99)%|Socket errors|Non-2xx|requests in" "$out/$2"
}
load "$bare_port" bare
load "$listener_port" listener

bare_rate="$(awk '/Requests\/sec/ {print $2}' "$out/bare")"
listener_rate="$(awk '/Requests\/sec/ {print $2}' "$out/listener")"
echo "--- ratio listener/bare: $(awk -v l="$listener_rate" -v b="$bare_rate" 'BEGIN {printf "%.3f", l / b}')"
