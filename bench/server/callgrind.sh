#!/bin/bash
# Instructions per ranking read, counted by callgrind in one server process: steadier than
# requests a second on a shared machine.
#   [MISS=1 | WRITES=1] bench/server/callgrind.sh [REQUESTS] [sqlite|postgresql|both]
# MISS=1 sends the ids in a new order each time, so that no finished answer is reused (the
# rankings stay in memory). WRITES=1 raises a friend's score before each read, so that every
# read builds its answer again; then the figure is the endpoint's own part of a read
# (the HTTP layer's part is the same as in a plain run).
# Leaves the profile in build/release/callgrind.STORE.out (callgrind_annotate reads it).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
N=${1:-2000}
STORES=${2:-both}
[ "$STORES" = both ] && STORES="sqlite postgresql"
if [ -z "${BIN:-}" ]; then
  BIN=$ROOT/build/release/server/tillmart-server
  cmake --preset release >/dev/null
  cmake --build --preset release --target tillmart-server >/dev/null
fi
. "$ROOT/bench/server/common.sh"
bench_setup callgrind

# N reads on one kept-alive connection.
reads() {
  python3 - "$PORT" "$TOKEN" "$IDS" "$1" "${MISS:-0}" "${WRITES:-0}" "$WORK/tokens.txt" <<'PY'
import http.client, random, sys
port, token, ids, n, miss = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5] == "1"
writes = sys.argv[6] == "1"
friend_id, friend_token = open(sys.argv[7]).read().splitlines()[1].split()
c = http.client.HTTPConnection("127.0.0.1", int(port))
parts = ids.split("%2C")
for i in range(n):
    if writes:
        c.request("GET", f"/add_user.php?fb_id={friend_id}&mission_data=1-{5000 + i}-2-1&tag=update2",
                  headers={"Authorization": "Bearer " + friend_token})
        r = c.getresponse(); body = r.read()
        if r.status != 200: sys.exit(f"write status {r.status}: {body[:200]}")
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
  if [ "${WRITES:-0}" = 1 ]; then
    ir=$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null | awk '/LeaderboardApi::GetScoreMission/ && !done {gsub(",", "", $1); print $1; done = 1}')
    printf "%-10s %d reads after a write each, %d instructions a read in the endpoint\n" "$store" "$N" $((ir / N))
  else
    printf "%-10s %d reads, %s instructions, %d a read\n" "$store" "$N" "$ir" $((ir / N))
  fi
  [ "$store" = postgresql ] && stop_postgres
done
