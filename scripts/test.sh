#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; ctest's summary ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
