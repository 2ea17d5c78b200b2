#!/usr/bin/env bash
# Installs what is missing, builds the game and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci --target vexa
exec ./build/ci/app/vexa "$@"
