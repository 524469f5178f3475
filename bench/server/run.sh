#!/bin/bash
# Server throughput and latency, side by side with nginx serving a static answer of the
# same size, on SQLite and on PostgreSQL; then durable mission uploads on SQLite.
#   [ROUNDS=5] [SERVER_THREADS=128] bench/server/run.sh [SECONDS=5]
# (needs wrk, nginx and PostgreSQL: scripts/setup). Each side's figure is the median of the
# alternating rounds.
# The server and nginx share the same 4 cores (taskset), wrk runs on 4 others.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SECS=${1:-5}
ROUNDS=${ROUNDS:-5}
SERVER_THREADS=${SERVER_THREADS:-128}
# BIN=... measures another build of the server (say, an older one) with the same bench.
if [ -z "${BIN:-}" ]; then
  BIN=$ROOT/build/release/server/tillmart-server
  cmake --preset release >/dev/null
  cmake --build --preset release --target tillmart-server >/dev/null
fi
for tool in wrk nginx; do
  command -v $tool >/dev/null || [ -x /usr/sbin/$tool ] || { echo "run.sh: $tool is missing (scripts/setup)"; exit 1; }
done
NGINX=$(command -v nginx || echo /usr/sbin/nginx)
PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort | tail -1)
CPUS=$(nproc)
if [ "$CPUS" -ge 8 ]; then SERVE_CORES=0-3; LOAD_CORES=4-7; else SERVE_CORES=all; LOAD_CORES=all; fi
pin() { if [ "$1" = all ]; then echo ""; else echo "taskset -c $1"; fi; }
SERVE=$(pin $SERVE_CORES); LOAD=$(pin $LOAD_CORES)

. "$ROOT/bench/server/common.sh"
bench_setup bench
echo "server: $SERVER_THREADS threads on cores ${SERVE_CORES}; nginx: 4 workers on the same cores; wrk: 4 threads, 64 connections on cores ${LOAD_CORES}; $ROUNDS alternating rounds of ${SECS} s"
echo "load: $(uptime)"

# wrk_run NAME URL [extra wrk args]: prints "NAME rps p99"
wrk_run() {
  local name=$1 url=$2; shift 2
  local out
  out=$($LOAD wrk -t4 -c64 -d"${SECS}s" --latency -s "$ROOT/bench/server/status.lua" "$@" "$url")
  local rps p99 bad
  rps=$(echo "$out" | awk '/Requests\/sec/ {print $2}')
  p99=$(echo "$out" | awk '$1 == "99%" {print $2}')
  bad=$(echo "$out" | awk '/non-200/ {print $2}')
  printf "%-34s %12s req/s   p99 %-9s non-200 %s\n" "$name" "$rps" "$p99" "$bad"
  echo "$name $rps $p99" >> "$WORK/results.txt"
}

start_nginx() {
  mkdir -p "$WORK/nginx/www"
  cp "$WORK/answer.json" "$WORK/nginx/www/answer.json"
  cat > "$WORK/nginx/nginx.conf" <<CONF
worker_processes 4;
pid $WORK/nginx/nginx.pid;
error_log $WORK/nginx/error.log;
daemon off;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_requests 1000;
  server {
    listen 127.0.0.1:$NGINX_PORT;
    root $WORK/nginx/www;
    location / { default_type application/json; }
  }
}
CONF
  $SERVE "$NGINX" -c "$WORK/nginx/nginx.conf" -p "$WORK/nginx" &
  PIDS+=($!)
  sleep 0.5
}
NGINX_PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
QUERY="mission=1&fb_ids=$IDS"

read_bench() {
  local label=$1
  seed_scores
  curl -s -H "Authorization: Bearer $TOKEN" "http://127.0.0.1:$PORT/get_score_mission.php?mission=1&fb_ids=$IDS" > "$WORK/answer.json"
  echo "answer: $(wc -c < "$WORK/answer.json") bytes, $(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["data"]))' "$WORK/answer.json") rows"
  [ -f "$WORK/nginx/nginx.pid" ] || start_nginx
  cp "$WORK/answer.json" "$WORK/nginx/www/answer.json"
  # Rounds alternate, so that both see the same machine (it is shared and its load moves).
  # nginx gets the same request line and headers, so both read the same bytes.
  for round in $(seq "$ROUNDS"); do
    wrk_run "nginx static ($label size)" "http://127.0.0.1:$NGINX_PORT/answer.json?$QUERY" \
      -H "Authorization: Bearer $TOKEN"
    wrk_run "get_score_mission.php $label" "http://127.0.0.1:$PORT/get_score_mission.php?$QUERY" \
      -H "Authorization: Bearer $TOKEN"
  done
}

echo "== reads, SQLite"
start_server "sqlite:$WORK/bench.db" $SERVE
read_bench sqlite
echo "== durable writes, SQLite (mission uploads from 101 players, each answered after its commit)"
BENCH_TOKENS="$WORK/tokens.txt" wrk_run "add_user.php update2 sqlite" "http://127.0.0.1:$PORT" -s "$ROOT/bench/server/writes.lua"
stop_server

echo "== reads, PostgreSQL"
start_postgres
start_server "$PG_URL" $SERVE
read_bench postgresql
echo "== durable writes, PostgreSQL"
BENCH_TOKENS="$WORK/tokens.txt" wrk_run "add_user.php update2 postgresql" "http://127.0.0.1:$PORT" -s "$ROOT/bench/server/writes.lua"
stop_server

echo "load: $(uptime)"
python3 - "$WORK/results.txt" <<'PY'
import statistics
import sys
def ms(t):
    return float(t[:-2]) if t.endswith("ms") else float(t[:-2]) / 1000 if t.endswith("us") else float(t[:-1]) * 1000
runs = {}
for line in open(sys.argv[1]):
    x = line.split()
    runs.setdefault(" ".join(x[:-2]), []).append((float(x[-2]), ms(x[-1])))
print("== summary (median of the rounds; each round's ratio in brackets)")
for store in ("sqlite", "postgresql"):
    nginx = runs[f"nginx static ({store} size)"]
    server = runs[f"get_score_mission.php {store}"]
    ratios = [100 * s[0] / n[0] for n, s in zip(nginx, server)]
    print(f"{store}: server {statistics.median(s[0] for s in server):.0f} req/s, "
          f"{statistics.median(ratios):.0f} % of nginx's {statistics.median(n[0] for n in nginx):.0f} "
          f"[{', '.join(f'{r:.0f} %' for r in ratios)}]; p99 {statistics.median(s[1] for s in server):.2f} ms "
          f"[{', '.join(f'{s[1]:.2f}' for s in server)}], nginx p99 {statistics.median(n[1] for n in nginx):.2f} ms")
for store in ("sqlite", "postgresql"):
    w = runs.get(f"add_user.php update2 {store}")
    if w:
        print(f"{store}: {w[0][0]:.0f} durable mission uploads/s, p99 {w[0][1]:.2f} ms")
PY
