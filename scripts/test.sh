#!/usr/bin/env bash
# Builds and runs every test: the normal build (unit, headless and real-terminal tests), then the unit tests
# again under AddressSanitizer + UndefinedBehaviorSanitizer and the threaded ones under ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

echo "== build and test"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== address + undefined behaviour sanitizers"
"$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DDYX_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -E '^(e2e|headless)\.'

echo "== thread sanitizer (threaded tests)"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Debug -DDYX_SANITIZE=thread >/dev/null
threaded=$(ninja -C "$root/build-tsan" -t targets all | grep -o '^test_\(services\|platform\)_[a-z_]*\|^test_widgets_watchdog[a-z_]*' | sort -u)
ninja -C "$root/build-tsan" example-app $threaded
TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R '^(services|platform)\.|^widgets\.Watchdog'
