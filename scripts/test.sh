#!/usr/bin/env bash
# Builds and runs every test: the include check of the layers, the Release build with warnings as errors (unit,
# headless and real-terminal tests), the Debian packages (lintian, and a run of the unpacked program), the macOS
# compile check, then the unit tests again under AddressSanitizer +
# UndefinedBehaviorSanitizer and the threaded ones under ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

echo "== layers"
python3 "$root/scripts/check-layers.py"

echo "== build (Release) and test"
# Tests on explicitly: the demo script builds the same folder without them. The prefix is the package's, so that
# packaging below reuses this build.
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DDYX_WERROR=ON -DDYX_BUILD_TESTS=ON -DCMAKE_INSTALL_PREFIX=/usr
ctest --test-dir "$root/build" --output-on-failure --no-tests=error -j "$jobs"

echo "== Debian packages: build, lint, run unpacked without the build folder"
"$root/scripts/package.sh" build
"$root/scripts/check-package.sh" build

echo "== compile for macOS"
"$root/scripts/check-macos.sh" "$root/build"

echo "== address + undefined behaviour sanitizers"
"$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DDYX_WERROR=ON -DDYX_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -E '^(e2e|headless)\.'

echo "== thread sanitizer (threaded tests)"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Debug -DDYX_WERROR=ON -DDYX_SANITIZE=thread \
  >/dev/null
threaded=$(ninja -C "$root/build-tsan" -t targets all | grep -o '^test_\(services\|platform\)_[a-z0-9_]*\|^test_widgets_code_colours[a-z0-9_]*' | sort -u)
ninja -C "$root/build-tsan" example-app $threaded
TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -R '^(services|platform)\.|^widgets\.CodeColours'
