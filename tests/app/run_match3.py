#!/usr/bin/env python3
"""Plays a match-3 level twice with one seed and checks both runs.

run_match3.py EXE DESIGN SEED EXIT [TEXT ...]: passes when both runs of `EXE match3 DESIGN SEED`
exit with EXIT within the time limit, print the same text, and every TEXT appears in what the
first run wrote.
"""
import subprocess
import sys


def run(exe, design, seed):
    return subprocess.run([exe, "match3", design, seed], capture_output=True, text=True, timeout=120)


def main(exe, design, seed, code, *texts):
    try:
        first, second = run(exe, design, seed), run(exe, design, seed)
    except subprocess.TimeoutExpired:
        print(f"{design}: still running after 120 s")
        return 1
    failed = []
    for name, r in (("first", first), ("second", second)):
        if r.returncode != int(code):
            failed.append(f"{name} run: exit code {r.returncode}, expected {code}")
    if first.stdout != second.stdout:
        failed.append("two runs with one seed printed different texts")
    seen = first.stdout + first.stderr
    failed += [f"no {t!r} in what it wrote" for t in texts if t not in seen]
    if failed:
        print(f"{design} seed {seed}:\n  " + "\n  ".join(failed))
        print("--- stdout\n" + first.stdout + "--- stderr\n" + first.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
