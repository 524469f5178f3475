# Shared by the server benchmarks: sandbox users, a server with a port of its own choosing,
# scores for every friend, a throwaway PostgreSQL. Needs ROOT and BIN set; bench_setup
# makes WORK, and PIDS is the list of processes to end on exit.

# bench_setup NAME: a work folder (WORK) and the player's users; on exit the processes in
# PIDS and the throwaway PostgreSQL end and the folder goes.
bench_setup() {
  WORK=$(mktemp -d "/tmp/tillmart-$1-XXXXXX")
  # nginx workers and PostgreSQL run as nobody and must reach their files.
  chmod 755 "$WORK"
  PIDS=()
  trap bench_cleanup EXIT
  make_users
}
bench_cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  stop_postgres
  rm -rf "$WORK"
}

# The player 900000 and 100 friends who all play.
make_users() {
  python3 "$ROOT/bench/server/make_users.py" 100 > "$WORK/users.json"
  IDS=$(python3 -c 'print("%2C".join(str(900000 + i) for i in range(1, 101)) + "%2C900000")')
}

# start_server DB [WRAPPER...]: starts tillmart-server (under the wrapper, e.g. taskset or
# valgrind), sets PORT and SERVER_PID.
start_server() {
  local db=$1; shift
  "$@" "$BIN" --listen 127.0.0.1:0 --db "$db" --social-sandbox --sandbox-users "$WORK/users.json" \
    --threads "${SERVER_THREADS:-160}" --pool 16 --write-limit 100000000 --address-limit 100000000 \
    --token-cache 3600 --trusted-proxy 127.0.0.1 \
    > "$WORK/server.out" 2> "$WORK/server.err" &
  SERVER_PID=$!
  PIDS+=($SERVER_PID)
  PORT=
  for _ in $(seq 600); do
    PORT=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$WORK/server.out" | head -1)
    [ -n "$PORT" ] && return 0
    sleep 0.05
  done
  cat "$WORK/server.err"; exit 1
}
stop_server() { kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null || true; }

token() { curl -s "http://127.0.0.1:$PORT/sandbox/login?user_id=$1" | python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])'; }

# Every friend gets a score on mission 1, so the ranking answer has 101 rows; sets TOKEN
# (the player's) and writes "id token" lines to tokens.txt.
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

# A PostgreSQL of its own in WORK/pg (runs as nobody); sets PG_URL.
start_postgres() {
  PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort | tail -1)
  mkdir -p "$WORK/pg"; chown nobody "$WORK/pg"
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  (cd "$WORK/pg" && runuser -u nobody -- "$PGBIN/initdb" -D "$WORK/pg/data" -U postgres --auth=trust -E UTF8 >/dev/null)
  (cd "$WORK/pg" && runuser -u nobody -- "$PGBIN/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/log" -w \
    -o "-p $port -k $WORK/pg -c listen_addresses=127.0.0.1 -c max_connections=200" start >/dev/null)
  PG_URL="postgresql://postgres@127.0.0.1:$port/postgres"
}
stop_postgres() {
  [ -f "$WORK/pg/data/postmaster.pid" ] && runuser -u nobody -- "$PGBIN/pg_ctl" -D "$WORK/pg/data" -m fast stop >/dev/null 2>&1 || true
}
