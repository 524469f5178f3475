#!/usr/bin/env python3
"""Balance check of the campaign: both bots play every mission file there is, and the
results must keep the campaign's difficulty rules. Prints a table and every rule that
fails (for which mission); exits 1 on a failure, 2 when a run cannot be made."""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

WINDOW = 10           # missions in a window of the margin's median
WINDOW_RISE = 0.10    # a window's median may rise by this share of the previous one
DIP = 0.20            # a mission this far below both neighbours' margins is a dip


def missions_in(data):
    folder = os.path.join(data, "Mission")
    found = []
    for name in os.listdir(folder):
        m = re.fullmatch(r"DataMission(\d+)\.xml", name)
        if m and 1 <= int(m.group(1)) <= 100:
            found.append(int(m.group(1)))
    return sorted(found)


def new_mechanics(data):
    try:
        with open(os.path.join(data, "Mission", "Campaign.json"), encoding="utf-8") as f:
            return set(json.load(f).get("newMechanic", []))
    except (OSError, ValueError):
        return set()


def play(bot_bin, data, mission, bot, seed, folder):
    out = os.path.join(folder, f"{mission}-{bot}-{seed}.json")
    run = subprocess.run([bot_bin, "--mission", str(mission), "--bot", bot, "--seed", str(seed),
                          "--data", data, "--json", out], capture_output=True, text=True)
    if run.returncode == 2 or not os.path.exists(out):
        raise RuntimeError(f"mission {mission} {bot}: {run.stderr.strip().splitlines()[-1:]}")
    with open(out, encoding="utf-8") as f:
        return json.load(f)


def check(results, mechanics):
    """The rules' failures, one line each."""
    faults = []
    missions = sorted(results)
    good = {m: results[m]["good"] for m in missions}
    weak = {m: results[m]["weak"] for m in missions}
    for m in missions:
        if good[m]["stars"] < 1:
            faults.append(f"mission {m}: the good bot did not win (stars {good[m]['stars']})")
        if weak[m]["stars"] >= 3:
            faults.append(f"mission {m}: the weak bot won 3 stars")
    if missions:
        two = sum(1 for m in missions if good[m]["stars"] >= 2)
        if two < 0.7 * len(missions):
            faults.append(f"the good bot has >= 2 stars in {two} of {len(missions)} missions (needs 70 %)")
    late = [m for m in missions if 30 <= m <= 100]
    if late:
        three = sum(1 for m in late if good[m]["stars"] == 3)
        if three > 0.6 * len(late):
            faults.append(f"the good bot has 3 stars in {three} of {len(late)} missions 30-100 (at most 60 %)")
    mid = [m for m in missions if 20 <= m <= 100]
    if mid:
        failed = sum(1 for m in mid if weak[m]["stars"] == 0)
        if failed * 2 < len(mid):
            faults.append(f"the weak bot fails {failed} of {len(mid)} missions 20-100 (needs half)")
    margin = [good[m]["margin"] for m in missions]
    previous = None
    for i in range(0, len(missions) - WINDOW + 1):
        median = statistics.median(margin[i:i + WINDOW])
        if previous is not None and median > previous + WINDOW_RISE * abs(previous):
            faults.append(f"missions {missions[i]}-{missions[i + WINDOW - 1]}: the good bot's median margin "
                          f"rises to {median:.2f} from {previous:.2f}")
        previous = median
    for i in range(1, len(missions) - 1):
        m = missions[i]
        if margin[i] < min(margin[i - 1], margin[i + 1]) - DIP and m not in mechanics:
            faults.append(f"mission {m}: the good bot's margin dips to {margin[i]:.2f} "
                          f"(neighbours {margin[i - 1]:.2f}, {margin[i + 1]:.2f}) without a new mechanic")
    return faults


def table(results):
    lines = ["mission | good stars | good money | good margin | weak stars | weak money | weak margin | target | ceiling",
             "--------|------------|------------|-------------|------------|------------|-------------|--------|--------"]
    for m in sorted(results):
        g, w = results[m]["good"], results[m]["weak"]
        lines.append(f"{m:7d} | {g['stars']:10d} | {g['money']:10d} | {g['margin']:11.2f} | "
                     f"{w['stars']:10d} | {w['money']:10d} | {w['margin']:11.2f} | {g['oneStarMoney']:6d} | {g['ceiling']:7d}")
    lines.append("(ceiling: the most money the mission's customers allow, every sale with the weather bonus where the "
                 "store has the gift box; no boosters, campaigns or town income)")
    return "\n".join(lines)


def playtest(args, data, missions, start):
    seeds = [int(s) for s in args.seeds.split(",")]
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {(m, s): pool.submit(play, args.bot_bin, data, m, "good", s, folder)
                for m in missions for s in seeds}
        try:
            money = {str(m): [jobs[(m, s)].result()["money"] for s in seeds] for m in missions}
        except RuntimeError as e:
            print(f"balance: {e}", file=sys.stderr)
            return 2
    # A playtest of some missions keeps the others' runs from the same seeds.
    try:
        with open(args.playtest, encoding="utf-8") as f:
            kept = json.load(f)
        if kept.get("seeds") == seeds:
            money = {**kept.get("money", {}), **money}
    except (OSError, ValueError):
        pass
    money = dict(sorted(money.items(), key=lambda kv: int(kv[0])))
    with open(args.playtest, "w", encoding="utf-8") as f:
        f.write('{\n "about": "the good bot\'s end money (tools/balance/balance.py --playtest)",\n'
                f' "seeds": {json.dumps(seeds)},\n "money": {{\n')
        f.write(",\n".join(f"  {json.dumps(m)}: {json.dumps(v)}" for m, v in money.items()))
        f.write("\n }\n}\n")
    print(f"playtest: {len(missions)} missions x {len(seeds)} seeds in {time.monotonic() - start:.1f} s -> {args.playtest}")
    return 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--bot-bin", required=True, help="the tillmart-bot program")
    p.add_argument("--data", default=os.path.join(here, "..", "..", "data"))
    p.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--missions", help="a range N-M of the missions that exist (default: all)")
    p.add_argument("--json", help="write every run's result here (the chart reads it)")
    p.add_argument("--playtest", metavar="FILE",
                   help="instead of the check: the good bot plays every mission on each of --seeds, and FILE "
                        "keeps its end money (the campaign's money bars come from it)")
    p.add_argument("--seeds", default="1,2,3", help="the playtest's seeds")
    args = p.parse_args()
    data = os.path.abspath(args.data)
    missions = missions_in(data)
    if args.missions:
        lo, _, hi = args.missions.partition("-")
        missions = [m for m in missions if int(lo) <= m <= int(hi or lo)]
    start = time.monotonic()
    if args.playtest:
        return playtest(args, data, missions, start)
    results = {}
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {(m, b): pool.submit(play, args.bot_bin, data, m, b, args.seed, folder)
                for m in missions for b in ("good", "weak")}
        try:
            for (m, b), job in jobs.items():
                results.setdefault(m, {})[b] = job.result()
        except RuntimeError as e:
            print(f"balance: {e}", file=sys.stderr)
            return 2
    print(table(results))
    faults = check(results, new_mechanics(data))
    print(f"{len(missions)} missions, both bots, in {time.monotonic() - start:.1f} s")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"seed": args.seed, "results": {str(m): r for m, r in sorted(results.items())}}, f, indent=1)
    for fault in faults:
        print("FAIL " + fault)
    for m in sorted(results):
        g = results[m]["good"]
        if g["stars"] < 1 and g.get("openTargets"):
            print(f"  mission {m}: the good bot missed " + "; ".join(g["openTargets"]))
    if faults:
        print("(after a change to the game or the bots, `make playtest` takes the money bars from a new playtest)")
    else:
        print("every balance rule holds")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
