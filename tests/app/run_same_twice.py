#!/usr/bin/env python3
"""Plays the game's start twice, each time in a fresh empty data folder, and compares the saves.

run_same_twice.py EXE: passes when both runs exit with 0 within the time limit and leave the
same files with the same bytes. Both runs start on the virtual clock's first instant (no clock
file yet), which seeds every generator, and play the same scripted input.

The save key pair is the one thing made from the secure random generator, per installation by
design: the key store's two entries are compared with the other run's values put in their place,
and a file that differs is compared again as the plain text each run's own key decrypts, byte
for byte. The embedded server keeps its copies in the folder too (server/profiles.json).
"""
import base64
import json
import subprocess
import sys
import tempfile
from pathlib import Path

KEY_STORE = "KeyStore.json"
PAIR = ("aes_key", "aes_IV")


def play(exe, folder):
    done = subprocess.run([exe, "start", str(folder)], capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout + done.stderr


def files(folder):
    return {p.relative_to(folder).as_posix(): p.read_bytes() for p in sorted(folder.rglob("*")) if p.is_file()}


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def pair_of(saved):
    store = json.loads(saved[KEY_STORE])
    return tuple(store.get(name, "") for name in PAIR)


def decrypt(cipher, pair):
    """The plain text of an encrypted save under its run's own key pair; None when it is not one."""
    try:
        raw = base64.b64decode(cipher, validate=True)
        key, iv = (base64.b64decode(v, validate=True).hex() for v in pair)
    except ValueError:
        return None
    if not raw or not key or not iv:
        return None
    done = subprocess.run(["openssl", "enc", "-d", "-aes-256-cbc", "-K", key, "-iv", iv], input=raw,
                          capture_output=True)
    return done.stdout if done.returncode == 0 else None


def compare(first, second):
    """The first difference as text, or None when the saves are the same."""
    if first.keys() != second.keys():
        return ("the runs saved different files: only in the first " + str(sorted(first.keys() - second.keys())) +
                ", only in the second " + str(sorted(second.keys() - first.keys())))
    pairs = (pair_of(first), pair_of(second)) if KEY_STORE in first else None
    for name in sorted(first):
        a, b = first[name], second[name]
        if a == b:
            continue
        what = "bytes"
        if name == KEY_STORE and pairs:
            for mine, theirs in zip(*pairs):
                if mine and theirs:
                    a = a.replace(mine.encode(), theirs.encode(), 1)
            what = "bytes, the key pair aside"
        elif pairs:
            plain = decrypt(a, pairs[0]), decrypt(b, pairs[1])
            if None not in plain:
                a, b = plain
                what = "decrypted bytes"
        if a != b:
            at = first_difference(a, b)
            return (f"{name} differs ({what}) at offset {at} of {len(a)} and {len(b)}:\n"
                    f"  first:  {a[max(0, at - 40):at + 40]!r}\n  second: {b[max(0, at - 40):at + 40]!r}")
    return None


def main(exe):
    saved = []
    with tempfile.TemporaryDirectory(prefix="vexa-same-") as root:
        for run in ("first", "second"):
            folder = Path(root) / run
            folder.mkdir()
            try:
                code, seen = play(exe, folder)
            except subprocess.TimeoutExpired:
                print(f"{run} run: still running after 120 s")
                return 1
            if code != 0:
                print(f"{run} run: exit code {code}\n--- output\n{seen}")
                return 1
            saved.append(files(folder))
    if not saved[0]:
        print("the runs saved nothing")
        return 1
    difference = compare(*saved)
    if difference:
        print(difference)
        return 1
    print(f"both runs saved the same {len(saved[0])} files: {', '.join(sorted(saved[0]))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
