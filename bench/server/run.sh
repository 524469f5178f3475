#!/bin/bash
# Server throughput and latency, side by side with nginx serving a static answer of the
# same size, on SQLite and on PostgreSQL; then durable mission uploads on SQLite.
#   bench/server/run.sh [SECONDS]      (needs wrk, nginx and PostgreSQL: scripts/setup)
# The server and nginx share the same 4 cores (taskset), wrk runs on 4 others.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SECS=${1:-10}
BIN=$ROOT/build/release/server/tillmart-server
cmake --preset release >/dev/null
cmake --build --preset release --target tillmart-server >/dev/null
for tool in wrk nginx; do
  command -v $tool >/dev/null || [ -x /usr/sbin/$tool ] || { echo "run.sh: $tool is missing (scripts/setup)"; exit 1; }
done
NGINX=$(command -v nginx || echo /usr/sbin/nginx)
PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort | tail -1)
CPUS=$(nproc)
if [ "$CPUS" -ge 8 ]; then SERVE="taskset -c 0-3"; LOAD="taskset -c 4-7"; else SERVE=""; LOAD=""; fi

WORK=$(mktemp -d /tmp/tillmart-bench-XXXXXX)
# nginx workers and PostgreSQL run as nobody and must reach their files.
chmod 755 "$WORK"
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -f "$WORK/pg/data/postmaster.pid" ] && runuser -u nobody -- "$PGBIN/pg_ctl" -D "$WORK/pg/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT
python3 "$ROOT/bench/server/make_users.py" 100 > "$WORK/users.json"
IDS=$(python3 -c 'print("%2C".join(str(900000 + i) for i in range(1, 101)) + "%2C900000")')

# start_server DB: starts tillmart-server, sets PORT
start_server() {
  $SERVE "$BIN" --listen 127.0.0.1:0 --db "$1" --social-sandbox --sandbox-users "$WORK/users.json" \
    --threads 160 --pool 16 --write-limit 100000000 --address-limit 100000000 --token-cache 3600 \
    --trusted-proxy 127.0.0.1 \
    > "$WORK/server.out" 2> "$WORK/server.err" &
  PIDS+=($!)
  SERVER_PID=$!
  for _ in $(seq 100); do
    PORT=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$WORK/server.out" | head -1)
    [ -n "$PORT" ] && return 0
    sleep 0.05
  done
  cat "$WORK/server.err"; exit 1
}
stop_server() { kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null || true; }

token() { curl -s "http://127.0.0.1:$PORT/sandbox/login?user_id=$1" | python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])'; }

# Every friend gets a score on mission 1, so the ranking answer has 101 rows.
seed_scores() {
  : > "$WORK/tokens.txt"
  for i in $(seq 0 100); do
    id=$((900000 + i)); t=$(token $id)
    echo "$id $t" >> "$WORK/tokens.txt"
    curl -s -o /dev/null -H "Authorization: Bearer $t" \
      "http://127.0.0.1:$PORT/add_user.php?fb_id=$id&mission_data=1-$((1000 + i * 7))-2-1&tag=update2"
  done
  TOKEN=$(head -1 "$WORK/tokens.txt" | cut -d' ' -f2)
}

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

read_bench() {
  local label=$1
  seed_scores
  curl -s -H "Authorization: Bearer $TOKEN" "http://127.0.0.1:$PORT/get_score_mission.php?mission=1&fb_ids=$IDS" > "$WORK/answer.json"
  echo "answer: $(wc -c < "$WORK/answer.json") bytes, $(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["data"]))' "$WORK/answer.json") rows"
  [ -f "$WORK/nginx/nginx.pid" ] || start_nginx
  cp "$WORK/answer.json" "$WORK/nginx/www/answer.json"
  # Rounds alternate, so that both see the same machine (it is shared and its load moves).
  for round in 1 2 3; do
    wrk_run "nginx static ($label size)" "http://127.0.0.1:$NGINX_PORT/answer.json"
    wrk_run "get_score_mission.php $label" "http://127.0.0.1:$PORT/get_score_mission.php?mission=1&fb_ids=$IDS" \
      -H "Authorization: Bearer $TOKEN"
  done
}

echo "== reads, SQLite"
start_server "sqlite:$WORK/bench.db"
read_bench sqlite
echo "== durable writes, SQLite (mission uploads from 101 players, each answered after its commit)"
BENCH_TOKENS="$WORK/tokens.txt" wrk_run "add_user.php update2 sqlite" "http://127.0.0.1:$PORT" -s "$ROOT/bench/server/writes.lua"
stop_server

echo "== reads, PostgreSQL"
mkdir -p "$WORK/pg"; chown nobody "$WORK/pg"
PGPORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
(cd "$WORK/pg" && runuser -u nobody -- "$PGBIN/initdb" -D "$WORK/pg/data" -U postgres --auth=trust -E UTF8 >/dev/null)
(cd "$WORK/pg" && runuser -u nobody -- "$PGBIN/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/log" -w \
  -o "-p $PGPORT -k $WORK/pg -c listen_addresses=127.0.0.1 -c max_connections=200" start >/dev/null)
start_server "postgresql://postgres@127.0.0.1:$PGPORT/postgres"
read_bench postgresql
echo "== durable writes, PostgreSQL"
BENCH_TOKENS="$WORK/tokens.txt" wrk_run "add_user.php update2 postgresql" "http://127.0.0.1:$PORT" -s "$ROOT/bench/server/writes.lua"
stop_server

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
          f"[{', '.join(f'{s[1]:.2f}' for s in server)}]")
for store in ("sqlite", "postgresql"):
    w = runs.get(f"add_user.php update2 {store}")
    if w:
        print(f"{store}: {w[0][0]:.0f} durable mission uploads/s, p99 {w[0][1]:.2f} ms")
PY
