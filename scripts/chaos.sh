#!/usr/bin/env bash
# Runs N seeded fault schedules against the game (default 50), from SEED on (default 1), and
# prints each failing seed with its schedule; `./scripts/chaos.sh 1 SEED` replays one.
# STEPS sets the steps per schedule (default 14).
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-50}"
seed="${2:-1}"
cmake --preset ci >/dev/null
cmake --build build/ci -j6 --target test_app_chaos
CHAOS_SCHEDULES="$count" CHAOS_SEED="$seed" CHAOS_STEPS="${STEPS:-14}" \
    exec ./build/ci/tests/app/test_app_chaos --gtest_filter='ChaosTest.*'
