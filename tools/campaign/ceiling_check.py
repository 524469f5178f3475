#!/usr/bin/env python3
"""The generator's money ceiling of every generated mission must be the bot tool's
(GameTables::Ceiling): the money targets stand on it, the balance check measures by it.

    ceiling_check.py --bot-bin build/dev/tools/bot/tillmart-bot [--root DIR]
"""
import argparse
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import campaign  # noqa: E402


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bot-bin", required=True)
    p.add_argument("--root", default=str(Path(__file__).resolve().parents[2]))
    args = p.parse_args()
    root = Path(args.root)
    c = campaign.Campaign(root)
    c.previous = {}
    wrong = []
    for m in c.generated():
        ours = c.mission(m)["ceiling"]
        run = subprocess.run([args.bot_bin, "--mission", str(m), "--ceiling", "--data", str(root / "data")],
                             capture_output=True, text=True)
        line = [w for w in run.stdout.split("\n") if w.startswith("ceiling ")]
        theirs = int(line[0].split()[1]) if line else None
        if theirs != ours:
            wrong.append(f"mission {m}: generator {ours}, bot {theirs}")
    for w in wrong:
        print("ceiling differs: " + w)
    print(f"{len(c.generated())} missions, {len(wrong)} differ")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
