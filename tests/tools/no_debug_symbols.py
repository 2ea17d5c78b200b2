#!/usr/bin/env python3
"""Fails when the library given carries symbols of the testers' debug tools."""
import subprocess
import sys

try:
    symbols = subprocess.run(["nm", "-C", sys.argv[1]], check=True, capture_output=True, text=True).stdout
except (OSError, subprocess.CalledProcessError) as error:
    print(f"cannot read the symbols of {sys.argv[1]}: {error}")
    sys.exit(2)
found = sorted({line.split(" ", 2)[-1] for line in symbols.splitlines() if "game::debug::" in line})
if found:
    print("debug tools in a build without them:\n  " + "\n  ".join(found[:20]))
    sys.exit(1)
print("no debug tools")
