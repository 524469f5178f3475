#!/usr/bin/env python3
"""Writes the campaign's mission files from tools/campaign/campaign.toml.

    campaign.py [--root DIR]            write data/Mission/DataMissionN.xml and Campaign.json
    campaign.py [--root DIR] --check    exit 1 when a committed file differs from what
                                        would be written (or the sale prices drifted)
    campaign.py [--root DIR] --print N  print mission N's file

Hand-written missions (`kept` in the table) are never written. The factory, farm and
town tables under data/ are read for recipes, times, prices and the board's cells.
"""
import argparse
import json
import math
import re
import sys
import tomllib
import xml.etree.ElementTree as ET
from pathlib import Path

BOARD_LAYOUT = "data/Town/Panels/PanelSupperMarket.layout.json"
CELLS = {1: 12, 2: 6, 3: 4}  # farm cells per area: fields, pens, ponds
MACHINE_PLACES = 6
NEW_ITEM_SLOTS = 6
MAX_LEVEL = 4
PLAYTEST = "tools/campaign/playtest.json"
STAR_LOOKBACK = 10  # two stars stand above every two-star bar this many missions back


def area_of(breed):
    return 1 if breed < 5 else 2 if breed < 8 else 3


def ints(table):
    return {int(k): v for k, v in table.items()}


def round_to(v, step):
    return int(math.floor(v / step + 0.5)) * step


class Tables:
    """What the shipped data says about products, machines and the board."""

    def __init__(self, root):
        data = root / "data"
        self.recipe, self.time, self.unlock, self.machine_of = {}, {}, {}, {}
        for product in ET.parse(data / "Factory/XMLFile/ProductInfomation.xml").getroot():
            r, info = product.find("Recipe"), product.find("Info")
            pid = int(info.get("id"))
            mats = [int(r.get("m1"))] + ([int(r.get("m2"))] if r.get("n") == "2" else [])
            self.recipe[pid] = mats
            self.time[pid] = float(info.get("time"))
            self.unlock[pid] = int(info.get("unlock"))
        self.materials = {}
        for product in ET.parse(data / "Factory/XMLFile/ProductInfomation.xml").getroot():
            r = product.find("Recipe")
            pairs = [(int(r.get("m1")), int(r.get("q1")))]
            if r.get("n") == "2":
                pairs.append((int(r.get("m2")), int(r.get("q2"))))
            self.materials[int(product.find("Info").get("id"))] = pairs
        self.yields, self.grow, self.plant_price = {}, {}, {}
        for breed in ET.parse(data / "Farm/XMLFile/ElementFarm.xml").getroot():
            self.yields[int(breed.get("id"))] = [int(v) for v in breed.get("yield").split("-")]
            self.plant_price[int(breed.get("id"))] = int(breed.get("price"))
            self.grow[int(breed.get("id"))] = int(breed.get("timeGrowup"))
        self.machine_price = {}
        for machine in ET.parse(data / "Factory/XMLFile/MachineInformation.xml").getroot():
            mid = int(machine.find("Info").get("id"))
            self.machine_price[mid] = int(machine.find("Info").get("price"))
            for pid in machine.find("Products").attrib.values():
                self.machine_of[int(pid)] = mid
        self.staff_costs = {int(st.get("id")): [int(lv.get("cost")) for lv in st.findall("Level")]
                            for st in ET.parse(data / "Town/XMLFile/ElementStaff.xml").getroot()}
        board = json.loads((root / BOARD_LAYOUT).read_text(encoding="utf-8"))
        self.board_cells = count_components(board, "ContainerItemProductController")


def count_components(node, kind):
    n = 0
    if isinstance(node, dict):
        n += sum(1 for c in node.get("components", []) if c.get("type") == kind)
        for v in node.values():
            if isinstance(v, (list, dict)):
                n += count_components(v, kind)
    elif isinstance(node, list):
        n += sum(count_components(v, kind) for v in node)
    return n


class Campaign:
    def __init__(self, root):
        self.root = root
        with open(root / "tools/campaign/campaign.toml", "rb") as f:
            self.t = tomllib.load(f)
        self.tab = Tables(root)
        a = self.t["arrive"]
        self.arrive = {k: ints(a[k]) for k in ("products", "breeds", "machines", "buildings",
                                                 "research_forms", "media_types", "staff")}
        self.first, self.last = self.t["first"], self.t["last"]
        self.kept = set(self.t["kept"])
        self.price = {7 + i: p for i, p in enumerate(self.t["sale"]["price"])}
        self.playtest = load_playtest(root / PLAYTEST)

    # Curves ---------------------------------------------------------------------------
    def lerp(self, pair, m):
        return line(pair, m, self.first, self.last)

    def curve(self, name, m):
        return self.lerp(self.t["curve"][name], m)

    def along_map(self, pair, m):
        return line(pair, m, 1, 100)

    def bars(self, m, start, ceiling):
        """The money target and the two- and three-star money, from what the good bot
        ended the mission with in its playtests (see [money] in the table)."""
        t = self.t["money"]
        played = self.playtest.get(m) or [round(start + t["unplayed"] * (ceiling - start))]
        first, poorest = played[0], min(played)
        target = min(first / (1 + self.along_map(t["margin"], m)), poorest / (1 + t["guard"]))
        target = max(round_down(target, 50), start + 100)
        two = max(round_down(first / (1 + self.along_map(t["two_star"], m)), 50), target + 100)
        three = max(round_up(first * (1 + self.along_map(t["three_star"], m)), 50), two + 200)
        return [target, two, three]

    def step_value(self, table, m):
        return [v for k, v in sorted(ints(table).items()) if k <= m][-1]

    def opened(self, kind, m):
        return sorted(k for k, at in self.arrive[kind].items() if at <= m)

    def arrives(self, kind, m):
        return sorted(k for k, at in self.arrive[kind].items() if at == m)

    def generated(self):
        return [m for m in range(self.first, self.last + 1) if m not in self.kept]

    # One mission ----------------------------------------------------------------------
    def mission(self, m):
        t, tab = self.t, self.tab
        days = round(self.curve("days", m))
        customers = round(self.curve("customers", m))
        start = round_to(self.curve("start_money", m), 100)

        # Products: the new ones, then the others in turn so missions differ.
        new_products = self.arrives("products", m)
        others = [p for p in self.opened("products", m) if p not in new_products]
        count = min(len(others) + len(new_products), round(self.curve("products", m)))
        shift = (m * 5) % len(others)
        rotated = others[shift:] + others[:shift]
        products = sorted(new_products + rotated[: count - len(new_products)])
        weights = {p: 1.5 if p in new_products else 1.0 for p in products}
        requests = split(customers, weights)

        breeds = sorted({b for p in products for b in tab.recipe[p]} | set(self.arrives("breeds", m)))
        areas = sorted({area_of(b) for b in breeds})
        machine_types = sorted({tab.machine_of[p] for p in products})
        new_machines = self.arrives("machines", m)

        # Machines: enough of each type for its share of the customers, within the places;
        # where the places run out, customers ask less for what the busiest type makes.
        use = t["levels"]["machine_use"]
        field_start = self.step_value(t["levels"]["field_start"], m)
        def growing(requests):
            # Cell-seconds of growing the requests need, per farm area.
            grow = {a: 0.0 for a in areas}
            for p in products:
                for mat, qty in tab.materials[p]:
                    grow[area_of(mat)] += requests[p] * qty / tab.yields[mat][field_start - 1] * tab.grow[mat]
            return grow
        def farm_load(requests):
            cap = days * 24 * t["levels"]["farm_use"]
            return {a: g / (cap * CELLS[a]) for a, g in growing(requests).items()}
        def work(mt):
            return sum(requests[p] * tab.time[p] for p in products if tab.machine_of[p] == mt) / (24 * days)
        for _ in range(4):
            count_of = {mt: max(1, math.ceil(work(mt) / use)) for mt in machine_types}
            while sum(count_of.values()) > MACHINE_PLACES:
                spare = [mt for mt in count_of if count_of[mt] > 1]
                count_of[min(spare, key=lambda k: (work(k) / (count_of[k] - 1), k))] -= 1
            load = {mt: work(mt) / count_of[mt] for mt in machine_types}
            # Where every cell of an area would not grow enough, customers ask less for
            # what its crops and animals go into.
            farm = farm_load(requests)
            if max(load.values()) <= use and max(farm.values()) <= 1:
                break
            for p in products:
                weights[p] *= min(1.0, use / load[tab.machine_of[p]],
                                  *(1 / max(1.0, farm[area_of(mat)]) for mat, _ in tab.materials[p]))
            requests = split(customers, weights)
        tech = m >= self.arrive["buildings"][5]
        lift = (1 if tech else 0) + (1 if m >= t["levels"]["two_more"] else 0)
        machines = {}
        for mt in machine_types:
            need = max(tab.unlock[p] for p in products if tab.machine_of[p] == mt)
            machines[mt] = {"start": 0 if mt in new_machines else count_of[mt],
                            "target": count_of[mt] if mt in new_machines else 0,
                            "level": need, "max": min(MAX_LEVEL, need + lift), "targetLevel": 1}
        places = min(MACHINE_PLACES, sum(max(v["start"], v["target"]) for v in machines.values()) + 1)

        fields = {}
        # Cells: the curve, or more where the customers' requests need more growing.
        grow = growing(requests)
        for a in areas:
            lo, hi = {1: (7, 12), 2: (3, 6), 3: (2, 4)}[a]
            need = math.ceil(grow[a] / (days * 24 * t["levels"]["farm_use"]))
            fields[a] = {"start": min(CELLS[a], max(need, round(self.lerp([lo, hi], m)))), "target": 0,
                         "level": field_start, "max": min(MAX_LEVEL, field_start + lift), "targetLevel": 1}
        breed_start = {b: 0 for b in breeds}
        breed_start[breeds[0]] = min(2, fields[area_of(breeds[0])]["start"])
        breed_target = {b: 0 for b in breeds}
        for b in self.arrives("breeds", m):
            breed_target[b] = 3 + m // 25

        sells = {p: 0 for p in products}
        for p in new_products:
            sells[p] = max(2, round(requests[p] * 0.25))
        goals = {"harvest": 0, "sells": 0, "rate": 0, "training": None, "lottery": 0,
                 "weather": 0, "production": 0, "positions": 0}

        # Secondary targets in turn.
        cycle = t["objectives"]["cycle"]
        picked = []
        if m == 14:
            picked.append("production")
        k = m % len(cycle)
        wanted = t["objectives"]["late"] if m >= t["objectives"]["late_from"] else 3
        while len(picked) < (2 if new_products or m == 14 else wanted):
            name = cycle[k % len(cycle)]
            k += 1
            # The institute researches one thing at a time, and a whole farm area's level
            # takes days: one level target a mission.
            upgrade = {"machine_level", "field_level"}
            if name in upgrade and upgrade & set(picked):
                continue
            if name not in picked and self.can(name, m, machines, fields, places):
                picked.append(name)
        for name in picked:
            if name == "sells":
                goals["sells"] = round(customers * self.lerp([0.3, 0.42], m))
            elif name == "harvest":
                goals["harvest"] = round(days * 1.2 + m / 10)
            elif name == "rate":
                goals["rate"] = 5 * round(customers * self.lerp([0.3, 0.42], m))
            elif name == "training":
                goals["training"] = (1, 3 if m >= 70 else 2)
            elif name == "lottery":
                goals["lottery"] = 2 if m >= 50 else 1
            elif name == "weather":
                goals["weather"] = max(3, round(customers * 0.08))
            elif name == "production":
                goals["production"] = round(customers * self.lerp([0.5, 0.65], m))
            elif name == "machine_level":
                mt = max(machines, key=lambda x: (machines[x]["max"] - machines[x]["level"], -x))
                machines[mt]["targetLevel"] = machines[mt]["level"] + 1
            elif name == "field_level":
                fields[1]["targetLevel"] = fields[1]["level"] + 1
            elif name == "cells":
                fields[1]["target"] = fields[1]["start"] + 1
            elif name == "buy_machine":
                mt = min(machines, key=lambda x: (machines[x]["start"], x))
                machines[mt]["target"] = machines[mt]["start"] + 1
            elif name == "positions":
                goals["positions"] = places + 1

        # The ceiling: what its customers can bring in at most (see `ceiling`); the money
        # bars come from the playtests.
        rec = dict(start=start, machines=machines, products=products, requests=requests,
                   weather=m >= t["arrive"]["weather"], training=goals["training"],
                   staff=self.opened("staff", m))
        ceiling = self.ceiling(rec)
        money = self.bars(m, start, ceiling)
        rs = t["curve"]["reward_step"]
        reward = "2-3-5" if m < rs[0] else "3-4-6" if m < rs[1] else "4-5-8"

        scene = 3 if m % 5 == 0 else 2 if m % 7 == 0 else 1
        rec = dict(m=m, days=days, customers=customers, start=start, money=money, reward=reward,
                   scene=scene, products=products, requests=requests, sells=sells, breeds=breeds,
                   breed_start=breed_start, breed_target=breed_target, fields=fields,
                   machines=machines, places=places, goals=goals, picked=picked, ceiling=ceiling)
        return rec

    def ceiling(self, r):
        """The most money a mission can end with from its customers, as the bot tool's
        GameTables::Ceiling reckons it (ctest campaign.ceiling_matches_bot holds the two
        together): start money, every request sold at the store's price (half again with
        the gift box), less the crops for what is not in stock, the machines the targets
        or the products need and the cheapest training a target asks for."""
        tab = self.tab
        money = r["start"]
        have = {mt: v["start"] for mt, v in r["machines"].items()}
        for mt, v in r["machines"].items():
            if v["target"] > have[mt]:
                money -= (v["target"] - have[mt]) * tab.machine_price[mt]
                have[mt] = v["target"]
        gain = {}
        for p in r["products"]:
            asked = r["requests"][p]
            if asked <= 0:
                continue
            made = max(0, asked - (2 if p == r["products"][0] else 0))
            crops = sum((made * q * tab.plant_price[b] + tab.yields[b][0] - 1) // tab.yields[b][0]
                        for b, q in tab.materials[p])
            mt = tab.machine_of[p]
            gain[mt] = gain.get(mt, 0) + asked * self.price[p] * (3 if r["weather"] else 2) // 2 - crops
        if r["training"] and r["training"][1] > 1:
            number, level = r["training"]
            def train(s):
                return sum(tab.staff_costs[s][1:level])
            costs = sorted([train(s) for s in r["staff"] if s in (1, 3)] +
                           [train(s) + tab.staff_costs[s][0] for s in r["staff"] if s not in (1, 3)])
            money -= sum(costs[:number])
        for mt, g in gain.items():
            cost = 0 if have.get(mt, 0) > 0 else tab.machine_price[mt]
            if g > cost:
                money += g - cost
        return money

    def mean_time(self, mt, products):
        times = [self.tab.time[p] for p in products if self.tab.machine_of[p] == mt]
        return sum(times) / len(times)

    def can(self, name, m, machines, fields, places):
        b = self.arrive["buildings"]
        return {
            "sells": True, "harvest": True, "rate": True,
            "training": m >= 5, "lottery": m >= b[4], "weather": m >= self.t["arrive"]["weather"],
            "production": m >= 14,
            "machine_level": m >= b[5] and any(v["max"] > v["level"] for v in machines.values()),
            "field_level": m >= b[5] and fields[1]["max"] > fields[1]["level"],
            "cells": m >= 8 and fields[1]["start"] < CELLS[1],
            "buy_machine": m >= 8 and places + 1 <= MACHINE_PLACES,
            "positions": m >= 8 and places + 1 <= MACHINE_PLACES,
        }[name]

    # Writing --------------------------------------------------------------------------
    def xml(self, r):
        m = r["m"]
        a = self.t["arrive"]
        g = r["goals"]
        out = ['<?xml version="1.0" encoding="utf-8"?>',
               f"<!-- Mission {m}: {self.describe(r)} Written by tools/campaign. -->",
               "<Missions>"]
        target = {"startMoney": r["start"], "targetMoney": r["money"][0], "timeMission": r["days"]}
        if g["rate"]:
            target["targetCustomerRate"] = g["rate"]
        target.update(maxCustomer=r["customers"], startScreen=r["scene"])
        out.append("  " + tag("Target", target))
        out.append(f'  <Farm fail="{str(m >= a["farm_sickness"]).lower()}">')
        for area, f in r["fields"].items():
            attrs = {"id": area, "startNumber": f["start"]}
            if f["target"]:
                attrs["targetNumber"] = f["target"]
            attrs.update(startLevel=f["level"], maxLevel=f["max"])
            if f["targetLevel"] > 1:
                attrs["targetLevel"] = f["targetLevel"]
            out.append("    " + tag("Field", attrs))
        for b in r["breeds"]:
            out.append("    " + tag("Breed", {"id": b, "targetPlant": r["breed_target"][b],
                                              "startNumber": r["breed_start"][b]}))
        if g["harvest"]:
            out.append("    " + tag("Harvest", {"id": 1, "targethaverst": g["harvest"]}))
        out.append("  </Farm>")
        out.append("  " + tag("Factory", {"startPosition": r["places"], "targetPosition": g["positions"],
                                         "fail": str(m >= a["machine_failures"]).lower(),
                                         "targetProductions": g["production"]}, close=False))
        for mt, v in r["machines"].items():
            attrs = {"id": mt, "startNumber": v["start"], "targetNumber": v["target"],
                     "startLevel": v["level"], "maxLevel": v["max"]}
            if v["targetLevel"] > 1:
                attrs["targetLevel"] = v["targetLevel"]
            out.append("    " + tag("Machine", attrs))
        out.append("  </Factory>")
        out.append("  " + tag("Shop", {"targetSells": g["sells"]}, close=False))
        for p in r["products"]:
            out.append("    " + tag("Product", {"id": p, "startNumber": 2 if p == r["products"][0] else 0,
                                                "targetSell": r["sells"][p], "targetProduction": 0,
                                                "numberRequest": r["requests"][p]}))
        if m >= a["weather"]:
            out.append("    " + tag("Weather", {"startNumber": "true", "targetItem": g["weather"]}))
        out.append("  </Shop>")
        out.append("  <City>")
        house = {"id": 0, "fail": str(m >= a["staff_problems"]).lower()}
        if g["training"]:
            house.update(number=g["training"][0], level=g["training"][1])
        out.append("    " + tag("Building", house, close=False))
        staff_max = self.step_value(self.t["levels"]["staff_max"], m)
        for s in self.opened("staff", m):
            out.append("      " + tag("Staff", {"id": s, "startNumber": str(s in (1, 3)).lower(),
                                                "startLevel": 1, "targetLevel": 1, "maxLevel": staff_max}))
        out.append("    </Building>")
        for b in sorted(self.opened("buildings", m)):
            if b == 0:
                continue
            if b == 4:
                out.append("    " + tag("Building", {"id": 4, "targetNumber": g["lottery"]}))
                continue
            kids = {1: ("Item", r["products"][: self.tab.board_cells]),
                    2: ("Media", self.opened("media_types", m)),
                    3: ("Research", self.opened("research_forms", m)),
                    5: (None, [])}[b]
            if not kids[1]:
                out.append("    " + tag("Building", {"id": b}))
                continue
            inner = "".join(tag(kids[0], {"id": i}) for i in kids[1])
            out.append(f'    <Building id="{b}">{inner}</Building>')
        out.append("  </City>")
        vi, en, zh = self.tip(m)
        out.append("  " + tag("Tip", {"text": vi, "text1": en, "text2": zh}))
        out.append("  " + tag("Star", {"twoStar": r["money"][1], "threeStar": r["money"][2], "reward": r["reward"]}))
        new = self.new_items(m)
        if new:
            out.append("  <NewItem>")
            out.extend("    " + tag("Item", item) for item in new)
            out.append("  </NewItem>")
        out.append("</Missions>")
        return "\n".join(out) + "\n"

    def describe(self, r):
        name = self.t["mechanics"].get(str(r["m"]))
        goals = ", ".join(n.replace("_", " ") for n in r["picked"])
        return (name + "; " if name else "") + "targets: " + goals + "."

    def tip(self, m):
        own = self.t["tips"].get(str(m))
        if own:
            return own
        pool = [tip[1:] for tip in self.t["tips"]["pool"] if tip[0] <= m]
        return pool[m % len(pool)]

    def new_items(self, m):
        items = []
        for b in self.arrives("breeds", m):
            items.append({"type": "breed", "id": b})
        for mt in self.arrives("machines", m):
            items.append({"type": "machine", "id": mt, "level": 1})
        for p in self.arrives("products", m):
            items.append({"type": "product", "id": p})
        for b in self.arrives("buildings", m):
            items.append({"type": "building", "id": b})
        for s in self.arrives("staff", m):
            items.append({"type": "staff", "id": s, "level": 1})
        return items[:NEW_ITEM_SLOTS]

    def campaign_json(self):
        mech = {int(k): v for k, v in self.t["mechanics"].items()}
        return dump(sorted(mech), {str(k): mech[k] for k in sorted(mech)})

    def kept_with_bars(self, m):
        """A hand-written mission's file with its money bars from the playtests; None when
        it has no money target (its stars stand on its own targets) or no playtest."""
        path = self.root / f"data/Mission/DataMission{m}.xml"
        if m not in self.playtest or not path.exists():
            return None
        text = path.read_text(encoding="utf-8")
        start = re.search(r'<Target [^>]*startMoney="(\d+)"', text)
        if not start or not re.search(r'<Target [^>]*targetMoney="\d+"', text):
            return None
        target, two, three = self.bars(m, int(start.group(1)), 0)
        # A mission that a test script wins by touches keeps its bars at most where the
        # script stands.
        cap = self.t["money"]["scripted"].get(str(m))
        if cap:
            target, two, three = min(target, cap[0]), min(two, cap[1]), min(three, cap[2])
            two, three = max(two, target + 100), max(three, two + 200)
        text = re.sub(r'(<Target [^>]*targetMoney=")\d+', rf"\g<1>{target}", text, count=1)
        text = re.sub(r'(<Star [^>]*twoStar=")\d+', rf"\g<1>{two}", text, count=1)
        return re.sub(r'(<Star [^>]*threeStar=")\d+', rf"\g<1>{three}", text, count=1)

    def outputs(self):
        records = [self.mission(m) for m in self.generated()]
        rising_star_bars(records)
        files = {}
        for r in records:
            files[f"data/Mission/DataMission{r['m']}.xml"] = self.xml(r)
        for m in sorted(self.kept):
            text = self.kept_with_bars(m)
            if text is not None:
                files[f"data/Mission/DataMission{m}.xml"] = text
        files["data/Mission/Campaign.json"] = self.campaign_json()
        return files

    def sale_prices_match(self):
        src = (self.root / "store/ShopCenterScript.cpp").read_text(encoding="utf-8")
        found = re.search(r"priceCakes\s*=\s*\{([^}]*)\}", src)
        return found is not None and [int(x) for x in found.group(1).replace(",", " ").split()] == self.t["sale"]["price"]


def split(total, weights):
    """Whole shares of `total` in proportion to `weights`, summing exactly to `total`."""
    keys = sorted(weights)
    whole = sum(weights.values())
    raw = {k: total * weights[k] / whole for k in keys}
    shares = {k: int(raw[k]) for k in keys}
    for k in sorted(keys, key=lambda k: (-(raw[k] - shares[k]), k))[: total - sum(shares.values())]:
        shares[k] += 1
    return shares


def line(pair, m, lo, hi):
    """The value at m of the straight line through pair[0] at lo and pair[1] at hi."""
    return pair[0] + (pair[1] - pair[0]) * (m - lo) / (hi - lo)


def rising_star_bars(records):
    """The star bars rise along the map; the money target follows its own mission. Two
    stars keep near each mission's own pay, above every bar ten or more missions back
    (STAR_LOOKBACK); three stars rise mission by mission, so a mission that pays less than
    the one before is harder to take three stars in."""
    three = None
    for i, r in enumerate(records):
        money = r["money"]
        back = [q["money"][1] for q in records[:i] if q["m"] <= r["m"] - STAR_LOOKBACK]
        money[1] = max(money[1], money[0] + 100, max(back) + 50 if back else 0)
        money[2] = max(money[2], money[1] + 200, three + 50 if three else 0)
        three = money[2]


def round_down(v, step):
    return int(v // step) * step


def round_up(v, step):
    return -int(-v // step) * step


def load_playtest(path):
    """Mission -> the good bot's end money in each playtest seed; empty without a file."""
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return {}
    return {int(m): [int(v) for v in money] for m, money in data.get("money", {}).items() if money}


def tag(name, attrs, close=True):
    def esc(v):
        return str(v).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    body = " ".join(f'{k}="{esc(v)}"' for k, v in attrs.items())
    return f"<{name} {body}{'/>' if close else '>'}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=str(Path(__file__).resolve().parents[2]))
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--print", type=int, dest="show")
    args = parser.parse_args()
    root = Path(args.root)
    campaign = Campaign(root)
    files = campaign.outputs()
    if args.show:
        sys.stdout.write(files.get(f"data/Mission/DataMission{args.show}.xml", ""))
        return 0
    def current(p, text):
        if not (root / p).exists():
            return False
        old = (root / p).read_text(encoding="utf-8")
        return old == (union_json(old, text) if p.endswith(".json") else text)
    if args.check:
        stale = [p for p, text in files.items() if not current(p, text)]
        ok = True
        if stale:
            print("campaign: stale or missing (run `make campaign`): " + " ".join(stale))
            ok = False
        if not campaign.sale_prices_match():
            print("campaign: [sale] price in tools/campaign/campaign.toml differs from the store's priceCakes")
            ok = False
        return 0 if ok else 1
    for p, text in files.items():
        if p.endswith("Campaign.json") and (root / p).exists():
            text = union_json((root / p).read_text(encoding="utf-8"), text)
        (root / p).write_text(text, encoding="utf-8")
    print(f"campaign: wrote {len(files)} files")
    return 0


def union_json(old, new):
    """Keep mechanics another tool listed; ours win where both name a mission."""
    try:
        a, b = json.loads(old), json.loads(new)
    except json.JSONDecodeError:
        return new
    mech = {**{str(k): v for k, v in a.get("mechanics", {}).items()}, **b["mechanics"]}
    nums = sorted(set(a.get("newMechanic", [])) | set(b["newMechanic"]) | {int(k) for k in mech})
    return dump(nums, {str(k): mech.get(str(k), "") for k in nums})


def dump(numbers, mechanics):
    rows = ",\n".join(f"    {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}" for k, v in mechanics.items())
    return '{\n  "newMechanic": ' + json.dumps(numbers) + ',\n  "mechanics": {\n' + rows + "\n  }\n}\n"


if __name__ == "__main__":
    sys.exit(main())
