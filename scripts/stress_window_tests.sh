#!/usr/bin/env bash
# Runs the window tests of the sanitizer build REPEATS times (20 by default)
# while every core is kept busy, to show they wait for events, not for time.
# Run ./test.sh once first: it makes build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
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
env "${VELONARA_SANITIZER_ENV[@]}" ctest --output-on-failure -j "$(nproc)" --repeat until-fail:"$repeats"
