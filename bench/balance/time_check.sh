#!/bin/sh
# Times the whole balance check (both bots on every mission file) on two cores, and one
# mission run; the check must stay within 5 minutes on 2 cores.
# Usage: bench/balance/time_check.sh [BUILD_DIR]   (default build/release)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
bot=$build/tools/bot/tillmart-bot
[ -x "$bot" ] || { echo "no $bot: build the tillmart_bot_tool target first" >&2; exit 2; }
start=$(date +%s.%N)
"$bot" --mission 10 --bot good --seed 1 >/dev/null 2>&1 || true
one=$(echo "$(date +%s.%N) - $start" | bc)
start=$(date +%s.%N)
python3 "$root/tools/balance/balance.py" --bot-bin "$bot" --data "$root/data" -j 2 >/dev/null || true
all=$(echo "$(date +%s.%N) - $start" | bc)
echo "one run (mission 10, good): ${one} s"
echo "balance check, -j 2: ${all} s (limit 300 s)"
awk -v t="$all" 'BEGIN { exit !(t <= 300) }'
