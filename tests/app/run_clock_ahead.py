#!/usr/bin/env python3
"""Plays the game's start, moves the folder's clock ahead, and plays it again.

run_clock_ahead.py EXE DAYS...: for each number of days, a fresh folder gets a first run, its
`vexa-clock` is moved that many days ahead, and the second run must exit with 0, log no error or
warning, play the ratings journal's rating-drop conversation (the rating fell while the game was
closed) and rewrite the save set with its own session (the profile it saved names launch 2).
"""
import subprocess
import sys
import tempfile
from pathlib import Path

DAY_TICKS = 24 * 3600 * 10_000_000
RATING_DROP_LINE = "Gardener: Our world slips down the ratings."


def play(exe, folder):
    done = subprocess.run([exe, "start", str(folder)], capture_output=True, text=True, timeout=180)
    return done.returncode, done.stdout + done.stderr


def main():
    exe, days = sys.argv[1], [int(d) for d in sys.argv[2:]]
    failed = False
    for ahead in days:
        with tempfile.TemporaryDirectory() as tmp:
            folder = Path(tmp)
            code, out = play(exe, folder)
            if code != 0:
                print(f"the first run exited with {code}:\n{out[-3000:]}")
                failed = True
                continue
            clock = folder / "vexa-clock"
            clock.write_text(str(int(clock.read_text()) + ahead * DAY_TICKS))
            code, out = play(exe, folder)
            saved = "vexa: saved: launch 2, session 2" in out
            dropped = RATING_DROP_LINE in out
            logged = [line for line in out.splitlines() if "[Error]" in line or "[Warning]" in line]
            if code != 0 or not saved or not dropped or logged:
                print(f"{ahead} day(s) ahead: exit {code}, saved {saved}, rating drop told {dropped}, "
                      f"logged {logged}:\n{out[-3000:]}")
                failed = True
            else:
                print(f"{ahead} day(s) ahead: exit 0, saved")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
