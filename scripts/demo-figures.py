#!/usr/bin/env python3
"""Measures how hard each stage is, from the recorded demo that clears it.

    scripts/demo-figures.py [--build DIR] [NAME ...]

Replays every stage demo of tests/demo/demos.json (or the named ones) with
varnel-replay and prints a Markdown table, one row per stage: frames from the
stage's first frame until it ends, health lost, shots the player fired,
enemies met (soldiers, sentinels and cannons on the screens the demo passed
through), points banked, and the points lying on the whole stage as items.
The design notes keep this table (assets/stages/notes/README.md), so the
difficulty curve of the campaign can be read in one place.

A second table reads the whole-game demo (the manifest's first entry with
"wholeGame": true) and gives, for each stage in the order the run plays them,
what the run brought in (health of maximum health, reserve ammunition, the
weapon in hand with its rounds) and what the stage took and gave: health lost,
field dressings' health gained, the health it was left on, points banked. A
stage played from full health is not the stage a player meets mid-run; this
table is the one a run meets. --whole-game prints only this table, --stages
only the first.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ENEMIES = {"Soldier", "Sentinel", "Cannon"}
# Spawn codes of the point items and what each is worth.
ITEM_POINTS = {24: 100, 25: 500, 26: 1000, 27: 5000, 28: 10000, 29: 50000}
# The special weapons by weaponKind (the pistol when a weapon has no rounds left).
WEAPONS = ["rifle", "shotgun", "magnum", "super shotgun"]


def items_on_offer(tmj_path):
    """Points of every point item drawn on the stage's spawn layers."""
    doc = json.load(open(tmj_path))
    spawn_first = max(t["firstgid"] for t in doc["tilesets"] if "spawns" in t["source"])
    total = 0

    def walk(layers):
        nonlocal total
        for layer in layers:
            if layer["type"] == "group":
                walk(layer["layers"])
            elif layer["type"] == "tilelayer" and layer["name"] == "spawn":
                for gid in layer["data"]:
                    total += ITEM_POINTS.get(gid - spawn_first if gid >= spawn_first else -1, 0)
    walk(doc["layers"])
    return total


def replay_states(build, entry):
    """Replays a demo and yields its state lines, one per frame."""
    with tempfile.NamedTemporaryFile(suffix=".jsonl") as states:
        subprocess.run([os.path.join(build, "varnel-replay"), "--root", build, "--input",
                        os.path.join(HERE, entry["log"]), *entry["args"], "--state", states.name],
                       check=True, stdout=subprocess.DEVNULL)
        for text in open(states.name):
            yield json.loads(text)


def weapon_text(progress):
    kind, rounds = progress["weaponKind"], progress["weaponAmmo"]
    if rounds <= 0 or not 0 <= kind < len(WEAPONS):
        return "pistol"
    return f"{WEAPONS[kind]} ({rounds})"


def whole_game_figures(build, entry):
    """Per stage of the run, in the order played: entry state, health lost and gained, points."""
    rows = []
    current = None
    for line in replay_states(build, entry):
        s, p = line["state"], line["progress"]
        stage = s.get("stageNumber") if line["scene"] == "Stage" else None
        if stage is None:
            continue
        if current is None or current["stage"] != stage:
            current = {"stage": stage, "entered": p, "health lost": 0, "health gained": 0,
                       "banked before": p["bankedScore"], "last": p}
            rows.append(current)
        last = current["last"]
        if p["health"] < last["health"]:
            current["health lost"] += last["health"] - p["health"]
        elif p["health"] > last["health"]:
            current["health gained"] += p["health"] - last["health"]
        current["last"] = p
    table = []
    for r in rows:
        e, last = r["entered"], r["last"]
        table.append((r["stage"], {
            "entered on": f"{e['health']}/{e['maxHealth']}",
            "ammunition": e["ammo"],
            "weapon": weapon_text(e),
            "health lost": r["health lost"],
            "health gained": r["health gained"],
            "left on": f"{last['health']}/{last['maxHealth']}",
            "points banked": last["bankedScore"] + last["stageScore"] - r["banked before"],
        }))
    return table


def figures(build, entry):
    stage = entry["clears"]
    first = end = None
    health_lost = shots = 0
    enemies = set()
    health = cooldown = None
    banked_before = banked_after = None
    for line in replay_states(build, entry):
        s, p = line["state"], line["progress"]
        in_stage = line["scene"] == "Stage" and s.get("stageNumber") == stage
        if banked_before is None:
            banked_before = p["bankedScore"]
        banked_after = p["bankedScore"]
        if not in_stage:
            continue
        if first is None:
            first = line["frame"]
        if end is None and s.get("endState", 0) != 0:
            end = line["frame"]
        if health is not None and p["health"] < health:
            health_lost += health - p["health"]
        health = p["health"]
        player = s.get("player") or {}
        if cooldown == 0 and player.get("cooldown", 0) > 0:
            shots += 1
        cooldown = player.get("cooldown", 0)
        for e in s.get("entities", []):
            if e.get("type") in ENEMIES:
                enemies.add((s.get("screen"), e.get("id")))
    return {
        "frames": (end or 0) - (first or 0),
        "health lost": health_lost,
        "shots": shots,
        "enemies met": len(enemies),
        "points banked": banked_after - banked_before,
        "item points on offer": items_on_offer(os.path.join(HERE, "assets", "stages", f"stage{stage}.tmj")),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(HERE, "build"))
    parser.add_argument("--whole-game", action="store_true", help="only the whole-game table")
    parser.add_argument("--stages", action="store_true", help="only the stage demos' table")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    entries = json.load(open(os.path.join(HERE, "tests", "demo", "demos.json")))
    names = [e["name"] for e in entries]
    for wanted in args.names:
        if wanted not in names:
            sys.exit(f"demo-figures: no demo named {wanted} (there are: {', '.join(names)})")
    if not args.whole_game:
        stage_table(args, entries)
    if not args.stages and not args.names:
        whole = next((e for e in entries if e.get("wholeGame")), None)
        if whole:
            print(f"demo-figures: replaying {whole['name']}", file=sys.stderr)
            if not args.whole_game:
                print()
            print_table(whole_game_figures(args.build, whole))


def print_table(rows):
    if not rows:
        return
    keys = list(rows[0][1].keys())
    print("| stage | " + " | ".join(keys) + " |")
    print("|---|" + "---|" * len(keys))
    for stage, f in rows:
        print(f"| {stage} | " + " | ".join(str(f[k]) for k in keys) + " |")


def stage_table(args, entries):
    rows = []
    for entry in entries:
        # Stage demos only: the ones that start on the stage they clear.
        if entry["clears"] is None or f"stage:{entry['clears']}" not in entry["args"]:
            continue
        if args.names and entry["name"] not in args.names:
            continue
        print(f"demo-figures: replaying {entry['name']}", file=sys.stderr)
        rows.append((entry["clears"], figures(args.build, entry)))
    print_table(sorted(rows))


if __name__ == "__main__":
    main()
