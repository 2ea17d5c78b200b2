#!/usr/bin/env python3
"""Starts the game on a fresh data folder, damages its resource save, and starts it again.

run_damaged_folder.py EXE: passes when, for each way of damaging the save (cut short, encrypted
with another key, overwritten with zeros), each in its own fresh folder, the second run keeps the
damaged file aside, says so on its output, takes back the first run's progress from the server,
plays its script to the end as a second run on an undamaged folder does, and leaves the server
with what it saved.

The first run exits with 0. The second logs the damage as errors, so it exits with 1; every error
it logs is about the damaged file.
"""
import base64
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

SAVE = "data"
KEPT = "data.damaged"
SERVER = Path("server") / "profiles.json"
PROFILE = re.compile(r"coins (\d+), gems (\d+), energy \d+, level (\d+), experience (\d+)")


def truncate(save):
    save.write_bytes(save.read_bytes()[: save.stat().st_size // 2])


def other_key(save):
    # The same kind of file, a whole AES-256-CBC cipher text, under a key pair the folder never had.
    done = subprocess.run(["openssl", "enc", "-aes-256-cbc", "-K", os.urandom(32).hex(), "-iv", os.urandom(16).hex()],
                          input=b'{"Coins": 999999, "Level": 99}', capture_output=True, check=True)
    save.write_bytes(base64.b64encode(done.stdout))


def zeros(save):
    save.write_bytes(bytes(save.stat().st_size))


CASES = (("cut short", truncate), ("encrypted with another key", other_key), ("a file of zeros", zeros))


def run(exe, folder):
    done = subprocess.run([exe, "start", str(folder)], capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout, done.stdout + done.stderr


def profile(text, label):
    """The coins, gems, level and experience of the line that starts with the label."""
    for line in text.splitlines():
        if line.startswith("vexa: " + label + ":"):
            found = PROFILE.search(line)
            if found:
                return tuple(int(v) for v in found.groups())
    return None


def server_copy(folder):
    """The coins, gems, level and experience of the server's one kept profile."""
    stored = json.loads((folder / SERVER).read_text())
    (only,) = stored["profiles"]
    return only["coins"], only["gems"], only["level"], only["experience"]


def check(exe, name, damage):
    problems = []
    with tempfile.TemporaryDirectory(prefix="vexa-damaged-") as temp:
        folder = Path(temp)
        code, _, seen = run(exe, folder)
        saved = profile(seen, "saved")
        if code != 0 or saved is None:
            return [f"the first run: exit code {code}, saved {saved}\n--- output\n{seen}"]
        if server_copy(folder) != saved:
            return [f"the first run: the server keeps {server_copy(folder)}, not the saved {saved}"]
        damage(folder / SAVE)
        damaged = (folder / SAVE).read_bytes()
        code, out, seen = run(exe, folder)
        if code == 0:
            problems.append("the second run exits with 0 though the save was damaged")
        account = [line for line in out.splitlines() if "the saved progress in this folder was damaged" in line]
        if not account:
            problems.append("no account of the damage on the output")
        elif not (str(folder / KEPT) in account[0] and "the server's copy of the progress was taken" in account[0]):
            problems.append(f"the account does not name the kept copy and the server's copy: {account[0]!r}")
        if not (folder / KEPT).exists() or (folder / KEPT).read_bytes() != damaged:
            problems.append("the damaged file is not kept aside as it was")
        restored = profile(seen, "the profile")
        if restored != saved:
            problems.append(f"the second run starts from {restored}, not the first run's {saved}")
        errors = [line for line in seen.splitlines() if line.startswith("[Error]")]
        others = [line for line in errors if str(folder / SAVE) not in line]
        if not errors:
            problems.append("no error logged for the damaged file")
        elif others:
            problems.append(f"errors not about the damaged file: {others}")
        played = profile(seen, "saved")
        kept = server_copy(folder)
        if played is None:
            problems.append("the second run does not play its script to the end: nothing saved")
        elif played[2:] < saved[2:]:
            problems.append(f"the second run lost progress: level and experience {played[2:]}, first {saved[2:]}")
        elif kept != played:
            problems.append(f"the server keeps {kept}, not the second run's saved {played}")
        if problems:
            problems = [f"{name}: {p}" for p in problems] + ["--- output of the second run\n" + seen]
    return problems


def main(exe):
    failed = []
    for name, damage in CASES:
        failed += check(exe, name, damage)
    if failed:
        print("\n".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
