#!/usr/bin/env python3
"""Fails when a binary given carries symbols of the testers' tools (debug trees and behaviours,
cheat menus, console, error form, spawner test, reward chooser)."""
import subprocess
import sys

NAMESPACES = ("game::debug::", "game::testers::")

status = 0
for path in sys.argv[1:]:
    try:
        symbols = subprocess.run(["nm", "-C", path], check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        print(f"cannot read the symbols of {path}: {error}")
        sys.exit(2)
    found = sorted({line.split(" ", 2)[-1] for line in symbols.splitlines()
                    if any(namespace in line for namespace in NAMESPACES)})
    if found:
        print(f"testers' tools in {path}, a build without them:\n  " + "\n  ".join(found[:20]))
        status = 1
if status == 0:
    print("no testers' tools")
sys.exit(status)
