#!/usr/bin/env python3
"""Plays every shipped level design as the README runs it, each with no error logged.

run_designs.py EXE LEVELS_DIR: every DESIGN.json of the folder runs as `EXE FRAMES DESIGN.json`
(a few hundred frames; a level with a character booster gets the 3000 frames its tester's run
takes), and every match-3 design also as `EXE match3 DESIGN.json SEED` for a few seeds. A run
passes when it ends within the time limit with exit code 0 and writes no error.
"""
import concurrent.futures
import json
import os
import subprocess
import sys

FRAMES = 400
BOOSTER_FRAMES = 3000
SEEDS = ("1", "7")
MATCH3_RULE = "Match3SwapRule"
TIME_LIMIT = 120


def runs_of(folder):
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            design = json.load(f)
        boosters = any(p.get("name") == "hasCumulitiveBooster" and p.get("Text") == "$b:1"
                       for p in design.get("parameters", []))
        yield [str(BOOSTER_FRAMES if boosters else FRAMES), path]
        if design.get("RulePrefabName") == MATCH3_RULE:
            for seed in SEEDS:
                yield ["match3", path, seed]


def play(exe, args):
    shown = " ".join([os.path.basename(a) if a.endswith(".json") else a for a in args])
    try:
        r = subprocess.run([exe, *args], capture_output=True, text=True, timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        return f"{shown}: still running after {TIME_LIMIT} s"
    errors = [line for line in r.stderr.splitlines() if line.startswith(("[Error]", "[Exception]", "[Assert]"))]
    if r.returncode != 0 or errors:
        tail = "\n    ".join((errors or r.stderr.splitlines())[:8])
        return f"{shown}: exit code {r.returncode}\n    {tail}"
    return None


def main(exe, folder):
    runs = list(runs_of(folder))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        failed = [f for f in pool.map(lambda args: play(exe, args), runs) if f]
    if failed:
        print(f"{len(failed)} of {len(runs)} runs failed:\n" + "\n".join(failed))
        return 1
    print(f"{len(runs)} runs of the designs in {folder}, no error logged")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
