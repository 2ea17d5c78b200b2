#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole suite and the
# benchmarks' smoke runs under the address and undefined-behaviour sanitizers with warnings as
# errors, each fuzz target for a short fixed budget, then the optimised release build without the
# testers' tools with the tests of what it lacks, whose ctest summary ends the output.
#
# Each stage's build tree is removed once the stage passes, so a full run needs the disk of its
# largest stage only; MORV_KEEP_BUILDS=1 keeps them. The `ci` preset (optimised, warnings as
# errors, every test case on its own) is the developers' everyday build and not run here.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

prune() {
    if [ "${MORV_KEEP_BUILDS:-0}" != 1 ]; then rm -rf "build/$1"; fi
}

echo "== sanitizers"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
prune asan

echo "== fuzzing"
./scripts/fuzz.sh "${MORV_FUZZ_SECONDS:-20}"
prune fuzz

echo "== release build"
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
