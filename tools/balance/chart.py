#!/usr/bin/env python3
"""Difficulty chart: both bots' stars and the good bot's margin along the missions, as an
SVG in the game's flat style, from the results the balance check writes (--json)."""
import argparse
import json
import sys

W, H = 960, 420
LEFT, RIGHT, TOP, MID, BOTTOM = 70, 30, 50, 230, 370
GOOD, WEAK, GRID, INK = "#3d8b37", "#d9822b", "#e4dccb", "#5c3a1e"


def svg(results, seed):
    missions = sorted(int(m) for m in results)
    if not missions:
        missions = [1]
    lo, hi = missions[0] - 0.6, missions[-1] + 0.6
    x = lambda m: LEFT + (m - lo) * (W - LEFT - RIGHT) / (hi - lo)
    margins = [results[str(m)]["good"]["margin"] for m in missions if str(m) in results]
    mmin, mmax = min(margins + [-0.5]), max(margins + [1.0])
    ym = lambda v: MID + 20 + (mmax - v) * (BOTTOM - MID - 20) / (mmax - mmin)
    ys = lambda s: TOP + 20 + (3 - s) * (MID - TOP - 40) / 3
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{W}" height="{H}" rx="12" fill="#fbf6ea"/>',
           f'<text x="{LEFT}" y="28" font-size="18" font-weight="bold" fill="{INK}">'
           f'Difficulty along the missions (seed {seed})</text>',
           f'<text x="{W - RIGHT}" y="28" text-anchor="end" fill="{GOOD}">&#9679; good bot</text>',
           f'<text x="{W - RIGHT - 90}" y="28" text-anchor="end" fill="{WEAK}">&#9679; weak bot</text>']
    for s in range(4):
        out.append(f'<line x1="{LEFT}" x2="{W - RIGHT}" y1="{ys(s):.1f}" y2="{ys(s):.1f}" stroke="{GRID}"/>')
        out.append(f'<text x="{LEFT - 8}" y="{ys(s) + 4:.1f}" text-anchor="end" fill="{INK}">{s}&#9733;</text>')
    out.append(f'<text x="14" y="{(TOP + MID) / 2:.0f}" fill="{INK}" transform="rotate(-90 14 {(TOP + MID) / 2:.0f})" '
               f'text-anchor="middle">stars</text>')
    step = 0.5 if mmax - mmin <= 3 else 1.0
    v = step * int(mmin / step)
    while v <= mmax + 1e-9:
        out.append(f'<line x1="{LEFT}" x2="{W - RIGHT}" y1="{ym(v):.1f}" y2="{ym(v):.1f}" '
                   f'stroke="{INK if abs(v) < 1e-9 else GRID}" stroke-dasharray="{"" if abs(v) < 1e-9 else "3 3"}"/>')
        out.append(f'<text x="{LEFT - 8}" y="{ym(v) + 4:.1f}" text-anchor="end" fill="{INK}">{v:+.0%}</text>')
        v += step
    out.append(f'<text x="14" y="{(MID + BOTTOM) / 2:.0f}" fill="{INK}" '
               f'transform="rotate(-90 14 {(MID + BOTTOM) / 2:.0f})" text-anchor="middle">good margin</text>')
    every = 1 if len(missions) <= 20 else 5 if len(missions) <= 60 else 10
    for m in missions:
        if m == missions[0] or m % every == 0:
            out.append(f'<text x="{x(m):.1f}" y="{BOTTOM + 20}" text-anchor="middle" fill="{INK}">{m}</text>')
    out.append(f'<text x="{(LEFT + W - RIGHT) / 2:.0f}" y="{H - 10}" text-anchor="middle" fill="{INK}">mission</text>')
    bar = max(2.0, (W - LEFT - RIGHT) / (hi - lo) / 3)
    for m in missions:
        r = results.get(str(m))
        if not r:
            continue
        for bot, colour, dx in (("good", GOOD, -bar / 2), ("weak", WEAK, bar / 2)):
            s = r[bot]["stars"]
            top = ys(s) if s > 0 else ys(0) - 2
            out.append(f'<rect x="{x(m) + dx - bar / 2:.1f}" y="{top:.1f}" width="{bar:.1f}" '
                       f'height="{ys(0) - top:.1f}" rx="1.5" fill="{colour}"/>')
    points = " ".join(f"{x(m):.1f},{ym(results[str(m)]['good']['margin']):.1f}" for m in missions if str(m) in results)
    out.append(f'<polyline points="{points}" fill="none" stroke="{GOOD}" stroke-width="2.5" stroke-linejoin="round"/>')
    for m in missions:
        if str(m) in results:
            out.append(f'<circle cx="{x(m):.1f}" cy="{ym(results[str(m)]["good"]["margin"]):.1f}" r="3.5" fill="{GOOD}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("results", help="the balance check's --json file")
    p.add_argument("-o", "--out", required=True, help="the SVG to write")
    args = p.parse_args()
    with open(args.results, encoding="utf-8") as f:
        data = json.load(f)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(svg(data["results"], data.get("seed", 1)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
