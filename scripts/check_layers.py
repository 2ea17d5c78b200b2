#!/usr/bin/env python3
"""Fails when an #include crosses the layers upward.

Bottom to top: platform -> core, protocol (peers that do not know each other) -> the game's
subsystem folders -> testkit -> tools -> app -> tests, bench. Includes are written from the
repository root, so the first path component names the layer. Link lists miss header-only use;
this check does not.
"""
import os
import re
import sys

GAME = {"board", "merge", "world", "ui", "merge_ui", "world_ui", "services", "activities",
        "match3", "features"}
RANK = {"platform": 0, "core": 1, "protocol": 1, "testkit": 3, "tools": 4, "app": 5,
        "tests": 6, "bench": 6}
for g in GAME:
    RANK[g] = 2
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(path):
    top = path.split("/", 1)[0]
    return top if top in RANK else None


def main(root):
    errors = []
    for top in RANK:
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            for name in files:
                if not name.endswith(SOURCE_EXT):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root)
                src = layer_of(rel)
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    dst = layer_of(m.group(1))
                    if dst is None or dst == src:
                        continue
                    line = text.count("\n", 0, m.start()) + 1
                    upward = RANK[dst] > RANK[src]
                    peers = RANK[dst] == RANK[src] == 1
                    below_tests = dst in ("tests", "bench")
                    if upward or peers or below_tests:
                        errors.append(f"{rel}:{line}: {src} must not include {m.group(1)}")
    for e in errors:
        print(e)
    print(f"layers: {len(errors)} upward include(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.getcwd()))
