#!/usr/bin/env bash
# Runs the window tests of the sanitizer build REPEATS times (20 by default)
# while every core is kept busy, to show they wait for events, not for time.
# Run ./test.sh once first: it makes build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-20}
[ -d build-asan/tests/ui ] || { echo "no build-asan/tests/ui: run ./test.sh first" >&2; exit 1; }

load=()
trap 'kill "${load[@]}" 2>/dev/null || true' EXIT
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    load+=($!)
done
echo "==> Window tests, $repeats times each, with $(nproc) cores kept busy"
cd build-asan/tests/ui
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$(nproc)" --repeat until-fail:"$repeats"
