#!/usr/bin/env python3
"""Fails when an #include crosses the layers upward.

Bottom to top: platform -> core, protocol (peers that do not know each other) -> the game's
subsystem folders, in GAME_ORDER -> testkit and content (shared fixtures and sample game data)
-> tools -> app -> tests, bench. Includes are written from the repository root, so the first path
component names the layer. Link lists miss header-only use; this check does not. A top-level
folder with sources but no layer fails too, so a new folder cannot slip past the check unseen.

Between the game's folders every file, header or source, includes only its own folder or one
below it. Inside a folder its sub-folders are ordered the same way (SUBLAYERS): in board/,
data -> engine -> contents -> slots, generation -> session; in merge/, config -> contents ->
discovery -> orders -> save -> rule -> mode. There the order binds headers, so what a sub-folder
declares never depends on what sits above it; sources of one library may call upward (a slot
content calls its cell and the field that made it).
"""
import os
import re
import sys

# The game's folders, bottom to top; the README's Layout explains the order.
GAME_ORDER = ["world_ui_audio", "board", "match3", "features", "activities_common", "services", "ui", "merge",
              "world", "activities", "merge_ui", "world_ui", "services_startup", "world_loops"]
GAME_HEIGHT = {folder: height for height, folder in enumerate(GAME_ORDER)}
GAME = set(GAME_HEIGHT)
RANK = {"platform": 0, "core": 1, "protocol": 1, "testkit": 3, "content": 3, "server": 3, "tools": 4, "app": 5,
        "tests": 6, "bench": 6, "fuzz": 6}
for g in GAME:
    RANK[g] = 2
# Sub-folder ranks inside a layer folder; a folder not listed here is not ordered inside.
SUBLAYERS = {
    "board": {"data": 0, "engine": 1, "contents": 2, "slots": 3, "generation": 3, "session": 4},
    "merge": {"config": 0, "contents": 1, "discovery": 2, "orders": 3, "save": 4, "rule": 5, "mode": 6},
}
HEADER_EXT = (".h", ".hpp", ".inl", ".ipp")
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(path):
    top = path.split("/", 1)[0]
    return top if top in RANK else None


def sublayer_of(path):
    parts = path.split("/")
    ranks = SUBLAYERS.get(parts[0])
    if ranks is None or len(parts) < 3:
        return None
    return parts[1] if parts[1] in ranks else None


def has_sources(base):
    for _, _, files in os.walk(base):
        if any(name.endswith(SOURCE_EXT) for name in files):
            return True
    return False


def unranked_folders(root):
    """Top-level folders holding sources that no layer names; build trees and dot folders aside."""
    found = []
    for name in sorted(os.listdir(root)):
        full = os.path.join(root, name)
        if name in RANK or name.startswith((".", "build", "cmake-build")) or not os.path.isdir(full):
            continue
        if has_sources(full):
            found.append(name)
    return found


def main(root):
    errors = [f"{name}/: sources in a folder that is in no layer" for name in unranked_folders(root)]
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
                    line = text.count("\n", 0, m.start()) + 1
                    if dst is not None and dst == src:
                        src_sub, dst_sub = sublayer_of(rel), sublayer_of(m.group(1))
                        if src_sub and dst_sub and name.endswith(HEADER_EXT):
                            ranks = SUBLAYERS[src]
                            if ranks[dst_sub] > ranks[src_sub]:
                                errors.append(f"{rel}:{line}: {src}/{src_sub} must not include {m.group(1)}")
                    if dst is None or dst == src:
                        continue
                    upward = RANK[dst] > RANK[src] or (
                        src in GAME and dst in GAME and GAME_HEIGHT[dst] > GAME_HEIGHT[src])
                    peers = RANK[dst] == RANK[src] == 1
                    below_tests = dst in ("tests", "bench")
                    if upward or peers or below_tests:
                        errors.append(f"{rel}:{line}: {src} must not include {m.group(1)}")
    for e in errors:
        print(e)
    print(f"layers: {len(errors)} fault(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.getcwd()))
