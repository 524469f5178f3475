#!/usr/bin/env python3
"""The balance rules on small made-up campaigns: each case names the rule it breaks."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance  # noqa: E402


def run(stars_good, margins, stars_weak=None, first=1):
    results = {}
    for i, (s, m) in enumerate(zip(stars_good, margins)):
        w = stars_weak[i] if stars_weak else 0
        results[first + i] = {"good": {"stars": s, "margin": m}, "weak": {"stars": w, "margin": -0.5}}
    return results


class Rules(unittest.TestCase):
    def test_cases(self):
        falling = [0.9 - 0.01 * i for i in range(30)]
        cases = [
            ("a sound campaign", run([2] * 30, falling), set(), []),
            ("a mission lost", run([2] * 9 + [0] + [2] * 20, falling), set(), ["mission 10: the good bot did not win"]),
            ("too few two stars", run([1] * 10 + [2] * 20, falling), set(), ["has >= 2 stars in 20 of 30"]),
            ("three stars too often late", run([3] * 30, falling, first=30), set(), ["3 stars in 30 of 30 missions 30-100"]),
            ("the weak bot with three stars", run([2] * 30, falling, [3] + [0] * 29), set(), ["mission 1: the weak bot won 3"]),
            ("the weak bot winning from 20", run([2] * 30, falling, [1] * 30), set(), ["the weak bot fails 0 of 11 missions 20-100"]),
            ("a window rising", run([2] * 30, falling[:15] + [f + 0.4 for f in falling[15:]]), set(),
             ["the good bot's median margin rises"]),
            ("a dip without a mechanic", run([2] * 30, falling[:5] + [0.2] + falling[6:]), set(),
             ["mission 6: the good bot's margin dips"]),
            ("a dip at a new mechanic", run([2] * 30, falling[:5] + [0.2] + falling[6:]), {6}, []),
        ]
        for name, results, mechanics, wanted in cases:
            with self.subTest(name):
                faults = balance.check(results, mechanics)
                for w in wanted:
                    self.assertTrue(any(w in f for f in faults), f"{name}: {w!r} not among {faults}")
                if not wanted:
                    self.assertEqual(faults, [], name)


if __name__ == "__main__":
    unittest.main()
