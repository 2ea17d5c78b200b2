#!/usr/bin/env bash
# Installs what is missing, builds the designers' tool and runs it with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci --target vexa-tools
exec ./build/ci/app/vexa-tools "$@"
