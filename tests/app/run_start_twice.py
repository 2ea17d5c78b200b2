#!/usr/bin/env python3
"""Starts the game twice on one fresh data folder, as a player closes it and opens it again.

run_start_twice.py EXE --first TEXT... --second TEXT...: passes when both runs exit with 0
within the time limit, each TEXT appears in what its run wrote and neither logs an error or a
warning: a clean start meets nothing the sample content lacks.
"""
import subprocess
import sys
import tempfile


def run(exe, folder):
    return subprocess.run([exe, "start", folder], capture_output=True, text=True, timeout=120)


def main(exe, *args):
    split = args.index("--second")
    first, second = args[1:split], args[split + 1:]
    failed = []
    with tempfile.TemporaryDirectory(prefix="vexa-start-") as folder:
        for name, texts in (("first run", first), ("second run", second)):
            try:
                done = run(exe, folder)
            except subprocess.TimeoutExpired:
                print(f"{name}: still running after 120 s")
                return 1
            seen = done.stdout + done.stderr
            problems = [f"exit code {done.returncode}"] if done.returncode != 0 else []
            problems += [f"no {t!r} in what it wrote" for t in texts if t not in seen]
            problems += [f"logged {line!r}" for line in seen.splitlines()
                         if line.startswith(("[Error]", "[Warning]", "[Assert]", "[Exception]"))]
            if problems:
                failed.append(f"{name}:\n  " + "\n  ".join(problems) + "\n--- output\n" + seen)
    if failed:
        print("\n".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
