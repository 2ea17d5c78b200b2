#!/usr/bin/env python3
"""Starts the game on a fresh data folder, then again with no room left for any file, then again.

run_full_disk.py EXE: passes when the run without room (every write of a regular file fails, as
on a full disk) plays to its end and exits by itself, not by a signal or an abort; logs the failed
writes as errors; leaves every file of the first run as it was, byte for byte, and no new file
beside them; and when the third run, with room again, plays to its end with exit 0 and saves.
"""
import hashlib
import resource
import signal
import subprocess
import sys
import tempfile
from pathlib import Path


def no_room():
    # Past the file-size limit a write fails with "File too large" instead of killing the process.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))


def run(exe, folder, full=False):
    done = subprocess.run([exe, "start", str(folder)], capture_output=True, text=True, timeout=180,
                          preexec_fn=no_room if full else None)
    return done.returncode, done.stdout + done.stderr


def files(folder):
    return {str(p.relative_to(folder)): hashlib.sha256(p.read_bytes()).hexdigest()
            for p in sorted(folder.rglob("*")) if p.is_file()}


def check(exe):
    with tempfile.TemporaryDirectory(prefix="vexa-full-disk-") as temp:
        folder = Path(temp)
        code, seen = run(exe, folder)
        if code != 0:
            return [f"the first run: exit code {code}\n--- output\n{seen}"]
        before = files(folder)

        problems = []
        code, seen = run(exe, folder, full=True)
        if code < 0 or code not in (0, 1):
            problems.append(f"the run without room ended with {code} (a signal or an abort)")
        for sign in ("terminate called", "Aborted", "Segmentation"):
            if sign in seen:
                problems.append(f"the run without room printed {sign!r}")
        if "could not be written" not in seen or "File too large" not in seen:
            problems.append("the run without room logged no failed write")
        if not problems and "error(s) logged during the run" not in seen:
            problems.append("the run without room did not play to its end")
        after = files(folder)
        for name in sorted(set(before) | set(after)):
            if name not in after:
                problems.append(f"the run without room removed {name}")
            elif name not in before:
                problems.append(f"the run without room left the new file {name}")
            elif before[name] != after[name]:
                problems.append(f"the run without room changed {name}")

        code, again = run(exe, folder)
        if code != 0 or "vexa: saved:" not in again:
            problems.append(f"the run with room again: exit code {code}\n--- output\n{again}")
        if problems:
            problems.append("--- output of the run without room (its end)\n" + seen[-4000:])
        return problems


def main():
    problems = check(sys.argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
