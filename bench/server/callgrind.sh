#!/bin/bash
# Instructions per ranking read, counted by callgrind in one server process: steadier than
# requests a second on a shared machine.
#   [MISS=1] bench/server/callgrind.sh [REQUESTS] [sqlite|postgresql|both]
# MISS=1 sends the ids in a new order each time, so that no finished answer is reused (the
# rankings stay in memory): the cost of a read after a write.
# Leaves the profile in build/release/callgrind.STORE.out (callgrind_annotate reads it).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
N=${1:-2000}
STORES=${2:-both}
[ "$STORES" = both ] && STORES="sqlite postgresql"
BIN=$ROOT/build/release/server/tillmart-server
cmake --preset release >/dev/null
cmake --build --preset release --target tillmart-server >/dev/null
WORK=$(mktemp -d /tmp/tillmart-callgrind-XXXXXX)
chmod 755 "$WORK"
PIDS=()
. "$ROOT/bench/server/common.sh"
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  stop_postgres
  rm -rf "$WORK"
}
trap cleanup EXIT
make_users

# N reads on one kept-alive connection.
reads() {
  python3 - "$PORT" "$TOKEN" "$IDS" "$1" "${MISS:-0}" <<'PY'
import http.client, random, sys
port, token, ids, n, miss = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5] == "1"
c = http.client.HTTPConnection("127.0.0.1", int(port))
parts = ids.split("%2C")
for _ in range(n):
    if miss:
        random.shuffle(parts)
        ids = "%2C".join(parts)
    c.request("GET", "/get_score_mission.php?mission=1&fb_ids=" + ids, headers={"Authorization": "Bearer " + token})
    r = c.getresponse(); body = r.read()
    if r.status != 200: sys.exit(f"status {r.status}: {body[:200]}")
PY
}

for store in $STORES; do
  if [ "$store" = postgresql ]; then start_postgres; db=$PG_URL; else db="sqlite:$WORK/bench.db"; fi
  out=$ROOT/build/release/callgrind.$store.out
  SERVER_THREADS=8 start_server "$db" valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out"
  seed_scores
  reads 50  # warm: token checked, rankings cached
  callgrind_control -i on "$SERVER_PID" >/dev/null
  reads "$N"
  callgrind_control -i off "$SERVER_PID" >/dev/null
  stop_server
  ir=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  printf "%-10s %d reads, %s instructions, %d a read\n" "$store" "$N" "$ir" $((ir / N))
  [ "$store" = postgresql ] && stop_postgres
done
