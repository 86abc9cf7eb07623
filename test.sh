#!/usr/bin/env bash
# Installs what is missing, builds Велонара and runs every test: the source
# layout, the normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers, the programs' library search paths, the install and uninstall
# commands, the Debian package, the benchmarks' figures, and the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

velonara_install_missing "${VELONARA_PACKAGES[@]}" "${VELONARA_PACKAGING_PACKAGES[@]}" "${VELONARA_TEST_PACKAGES[@]}"

echo "==> Source layout (.clang-format)"
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
    echo "==> Some files do not follow .clang-format; clang-format -i puts them right"
    exit 1
fi

# Counts the tests of each ctest run, for the summary at the end.
passed=0
count_tests() {
    local total
    total=$(grep -Eo 'tests passed, 0 tests failed out of [0-9]+' "$1" | grep -Eo '[0-9]+$')
    passed=$((passed + total))
}

# Our own code builds without a warning here; a package build only reports them.
strict=(-DVELONARA_TESTS=ON -DVELONARA_WERROR=ON)
velonara_configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${strict[@]}"
echo "==> Tests"
(cd build && ctest --output-on-failure -j "$(nproc)") | tee build/ctest.log
count_tests build/ctest.log

velonara_configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVELONARA_SANITIZE=ON "${strict[@]}"
echo "==> Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
(cd build-asan && env "${VELONARA_SANITIZER_ENV[@]}" ctest --output-on-failure -j "$(nproc)") | tee build-asan/ctest.log
count_tests build-asan/ctest.log

if ! velonara_can_fuzz; then
    echo "==> clang++ cannot build libFuzzer targets with the sanitizers; the fuzzers are part of the proof"
    exit 1
fi
velonara_configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELONARA_FUZZ=ON "${strict[@]}" \
    -DCMAKE_CXX_COMPILER=clang++
# Side by side, each fuzzer getting the fifteen seconds of a core it would get alone.
fuzzers=()
for fuzzer in build-fuzz/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] && fuzzers+=("$fuzzer")
done
running_at_once=$(( ${#fuzzers[@]} < $(nproc) ? ${#fuzzers[@]} : $(nproc) ))
seconds=$(( (15 * ${#fuzzers[@]} + running_at_once - 1) / running_at_once ))
echo "==> Fuzzing, ${#fuzzers[@]} targets side by side for $seconds seconds"
fuzz_one() {
    local fuzzer=$1 name corpus status=0
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    cp fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    "$fuzzer" -max_total_time="$seconds" "$corpus" >"build-fuzz/$name.log" 2>&1 || status=$?
    rm -rf "$corpus"
    return $status
}
pids=()
for fuzzer in "${fuzzers[@]}"; do
    fuzz_one "$fuzzer" &
    pids+=($!)
done
for index in "${!fuzzers[@]}"; do
    name=$(basename "${fuzzers[$index]}")
    if ! wait "${pids[$index]}"; then
        tail -n 60 "build-fuzz/$name.log"
        echo "==> $name found a failure; the input is in the log above"
        exit 1
    fi
    echo "    $name: $(grep -E '^Done' "build-fuzz/$name.log")"
done

echo "==> Library search paths"
scripts/check_runpath.sh build build-asan build-fuzz

echo "==> Install and uninstall"
scripts/check_install.sh

echo "==> Debian package"
./package.sh | tee build/package.log
scripts/check_package.sh "$(sed -n 's/^==> Built //p' build/package.log)"

echo "==> Benchmarks (figures only, nothing asserted)"
for benchmark in build/bench/bench_*; do
    if [ -f "$benchmark" ] && [ -x "$benchmark" ]; then
        if [ "$(basename "$benchmark")" = bench_startup ]; then
            velonara_on_virtual_screen "$benchmark"
        else
            QT_QPA_PLATFORM=offscreen "$benchmark"
        fi 2>/dev/null || echo "    (no figures from $(basename "$benchmark"))"
    fi
done
echo "==> Windows build"
velonara_install_missing "${VELONARA_WINDOWS_PACKAGES[@]}"
VELONARA_WINDOWS_TESTS=1 ./package-windows.sh | tee build/package-windows.log
zip=$(sed -n 's/^==> Built \(.*-win64\.zip\)$/\1/p' build/package-windows.log)
installer=$(sed -n 's/^==> Built \(.*-setup\.exe\)$/\1/p' build/package-windows.log)
scripts/windows/check_windows.sh build-windows-package "$zip" "$installer"
count_tests build-windows-package/ctest.log

echo "==> All tests passed"
echo "tests: $passed passed, 0 failed"
