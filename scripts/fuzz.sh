#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets and runs each for a fixed time over a copy
# of its seeds (fuzz/corpus/<target>/, the saved faults in fuzz/regressions/<target>/, and the
# level files for the level reader), several at once. Ends with one line per target and fails
# naming each target whose run found a crash, hang, leak or sanitizer report.
#
#     ./scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: the time per target is a whole number of seconds" >&2; exit 2; }

./scripts/setup.sh
cmake --preset fuzz >/dev/null

targets=()
for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
cmake --build --preset fuzz --target "${targets[@]}"

runs=build/fuzz/runs
rm -rf "$runs"
mkdir -p "$runs"
# Readers that take a path get a scratch folder here; fsync is cheap on a memory file system.
scratch_base=/dev/shm
[ -d "$scratch_base" ] && [ -w "$scratch_base" ] || scratch_base="${TMPDIR:-/tmp}"
scratch="$(mktemp -d "$scratch_base/morv-fuzz.XXXXXX")"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Runs one target in the background; its exit code lands in runs/<target>/rc.
start() {
    local t="$1" dir="$runs/$1"
    mkdir -p "$dir/corpus" "$scratch/$t"
    cp -r "fuzz/corpus/$t/." "$dir/corpus/"
    if [ -d "fuzz/regressions/$t" ]; then cp -r "fuzz/regressions/$t/." "$dir/corpus/"; fi
    if [ "$t" = fuzz_level_design ]; then cp content/levels/*.json "$dir/corpus/"; fi
    (
        rc=0
        TMPDIR="$scratch/$t" "build/fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
        echo "$rc" >"$dir/rc"
    ) &
    pids+=($!)
}

# One run per core at most, so each target gets its whole budget of one core.
for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 0.2; done
    start "$t"
done
wait

failed=()
for t in "${targets[@]}"; do
    rc="$(cat "$runs/$t/rc" 2>/dev/null || echo lost)"
    log="$runs/$t/log"
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)" || true
    rss="$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n1)" || true
    cov="$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -n1 | cut -d' ' -f2)"
    if [ "$rc" = 0 ]; then
        printf 'fuzz: %-22s ok      %8s runs, coverage %s, peak %s MB\n' "$t" "${execs:-?}" "${cov:-?}" "${rss:-?}"
    else
        failed+=("$t")
        what="$(grep -m1 -E 'fuzz check failed|terminate called|runtime error|^==[0-9]+== ?ERROR|ALARM|out-of-memory' "$log" || true)"
        input="$(sed -n 's/.*Test unit written to //p' "$log" | tail -n1)" || true
        printf 'fuzz: %-22s FAILED  %s; input %s; log %s\n' "$t" "${what:-exit code $rc}" "${input:-none}" "$log"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}"
    exit 1
fi
