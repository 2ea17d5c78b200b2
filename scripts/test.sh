#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole suite under the
# address and undefined-behaviour sanitizers, each fuzz target for a short fixed budget, the
# release build without the testers' tools with the tests of what it lacks, then the optimised
# build with warnings as errors, whose ctest summary ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

echo "== sanitizers"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

echo "== fuzzing"
./scripts/fuzz.sh "${MORV_FUZZ_SECONDS:-20}"

echo "== release build"
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release

echo "== optimised build"
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
