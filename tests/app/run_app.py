#!/usr/bin/env python3
"""Runs the game executable on a design and checks its exit code and what it wrote.

run_app.py EXE FRAMES DESIGN EXIT [TEXT ...]: passes when EXE exits with EXIT within the time
limit and every TEXT appears in its standard error (or output, for a run that passes).
"""
import subprocess
import sys


def main(exe, frames, design, code, *texts):
    try:
        run = subprocess.run([exe, frames, design], capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        print(f"{design}: still running after 60 s")
        return 1
    failed = []
    if run.returncode != int(code):
        failed.append(f"exit code {run.returncode}, expected {code}")
    seen = run.stderr if int(code) != 0 else run.stdout + run.stderr
    failed += [f"no {t!r} in what it wrote" for t in texts if t not in seen]
    if failed:
        print(f"{design}:\n  " + "\n  ".join(failed))
        print("--- stdout\n" + run.stdout + "--- stderr\n" + run.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
