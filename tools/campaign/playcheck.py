#!/usr/bin/env python3
"""Plays missions headless to see that they load, open in their start scene and leave
room to win: with the shelves kept full and every staff problem fixed at once, the store
alone must earn the two-star money plus what the mission makes the player buy.

    playcheck.py --game build/dev/app/tillmart [--root DIR] MISSION...

Prints one line per mission; exits 1 when one falls short.
"""
import argparse
import json
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

SCENES = {1: "Farm", 2: "Factory", 3: "Store"}
QUARTER = 5.9  # seconds between refills; four a game day


def script(m, mission, days, dump):
    lines = [f'prefs set guidedLevels "{"True;" * 100}"', f"mission {m}",
             f"scene {SCENES[int(mission.find('Target').get('startScreen', '1'))]} 10", "wait 1"]
    if mission.find("NewItem") is not None:
        lines.append('tap "CommonObject/NewItemsPopup/Main/BtnClose"')
    lines += ["wait 2", "set store.isCanSick false"]
    for _ in range(days * 4):
        lines += [f"set common.arrayProducts.{k} 30" for k in range(16)] + [f"wait {QUARTER}"]
    lines.append(f"dump {dump}")
    return "\n".join(lines) + "\n"


def required_spend(root, mission):
    prices = {int(m.find("Info").get("id")): int(m.find("Info").get("price"))
              for m in ET.parse(root / "data/Factory/XMLFile/MachineInformation.xml").getroot()}
    return sum(prices[int(m.get("id"))] * max(0, int(m.get("targetNumber", 0)) - int(m.get("startNumber", 0)))
               for m in mission.find("Factory"))


def check(game, root, m):
    mission = ET.parse(root / f"data/Mission/DataMission{m}.xml").getroot()
    days = int(mission.find("Target").get("timeMission"))
    two = int(mission.find("Star").get("twoStar"))
    need = two + required_spend(root, mission)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        (tmp / "play.txt").write_text(script(m, mission, days, tmp / "end.json"))
        run = subprocess.run([game, "--headless", "--seed", "1", "--profile", str(tmp / "profile"),
                              "--data", str(root / "data"), "--script", str(tmp / "play.txt")],
                             capture_output=True, text=True)
        if run.returncode != 0:
            return False, f"mission {m}: the run failed: {run.stderr.strip().splitlines()[-1:]}"
        state = json.loads((tmp / "end.json").read_text())
    money = state["common"]["dollar"]
    sold = state["mission"]["shopDataMission"]["currentNumber"]
    customers = state["mission"]["targetCommon"]["maxCustomer"]
    ok = money >= need
    return ok, (f"mission {m}: {days} days, sold {sold} of {customers}, store earns to {money}; "
                f"two stars {two} + purchases {need - two} {'fit' if ok else 'DO NOT fit'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--root", default=str(Path(__file__).resolve().parents[2]))
    parser.add_argument("missions", type=int, nargs="+")
    args = parser.parse_args()
    failed = False
    for m in args.missions:
        ok, line = check(args.game, Path(args.root), m)
        print(line)
        failed = failed or not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
