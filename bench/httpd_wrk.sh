#!/usr/bin/env bash
# Load comparison of "/api/alive/": the listener against a bare Boost.Beast
# server with the same body and worker threads, both served by one process,
# each loaded by wrk with 60 connections (the listener holds 64 per server).
# The two alternate for several rounds, so that a busy spell of the machine
# falls on both alike; the ratio is of the median rates.
#   bench/httpd_wrk.sh [build-dir] [rounds]   (defaults: build, 5; needs wrk and bench/httpd_alive)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-5}"
binary="$build/bench/httpd_alive"
connections=60
duration=5s
threads=4

out="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$out"' EXIT
"$binary" --serve $((rounds * 12 + 30)) > "$out/ports" &
server=$!
for _ in $(seq 50); do
    [ "$(wc -l < "$out/ports")" -ge 2 ] && break
    sleep 0.1
done
listener_port="$(awk '$1 == "listener" {print $2}' "$out/ports")"
bare_port="$(awk '$1 == "bare" {print $2}' "$out/ports")"

load() {
    local report="$out/$2.$3"
    wrk -t"$threads" -c"$connections" -d"$duration" --latency "http://127.0.0.1:$1/api/alive/" > "$report"
    echo "--- $2, round $3"
    grep -E "Requests/sec|Latency|^ +(50|75|90|99)%|Socket errors|Non-2xx|requests in" "$report"
    awk '/Requests\/sec/ {print $2}' "$report" >> "$out/$2.rates"
}
for round in $(seq "$rounds"); do
    # Each round starts with the other server than the one before.
    if [ $((round % 2)) -eq 1 ]; then
        load "$bare_port" bare "$round"
        load "$listener_port" listener "$round"
    else
        load "$listener_port" listener "$round"
        load "$bare_port" bare "$round"
    fi
done

median() { sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
bare_rate="$(median "$out/bare.rates")"
listener_rate="$(median "$out/listener.rates")"
echo "--- median rates over $rounds rounds: bare $bare_rate, listener $listener_rate"
echo "--- ratio listener/bare: $(awk -v l="$listener_rate" -v b="$bare_rate" 'BEGIN {printf "%.3f", l / b}')"
