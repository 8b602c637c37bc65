#!/usr/bin/env bash
# Unpacks the Debian packages of a build folder into a scratch root and runs the program from there, with the
# build folder moved away so that nothing can come from it:
#   scripts/check-package.sh [build folder, default build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${1:-build}"
scratch=$(mktemp -d)
away="$build.away-$$"
restore() {
  if [ -d "$away" ]; then mv "$away" "$build"; fi
  rm -rf "$scratch"
}
trap restore EXIT

for deb in "$build"/packages/*.deb; do dpkg-deb -x "$deb" "$scratch/root"; done
# The demo application is no part of the package; the example configuration runs it.
mkdir -p "$scratch/work"
cp "$build/example-app" "$scratch/example-app"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
mv "$build" "$away"

cd "$scratch/work"
program="$scratch/root/usr/bin/dyx-tui"
fail() { echo "check-package: $*" >&2; exit 1; }

[ "$("$program" --version)" = "dyx-tui $version" ] || fail "--version does not say $version"
"$program" --help | grep -q -- '--config' || fail "--help names no option"

# A headless run on the installed example configuration, opening its Markdown guide, whose code blocks load the
# highlighter module: the loader's trace shows where the module came from.
summary=$(DYX_APP_BIN="$scratch/example-app" DYX_TUI_HEADLESS=1 DYX_TUI_SMOKE_SUMMARY=1 DYX_TUI_TICKS=10 \
          DYX_TUI_HEADLESS_ENTER_ID=guide LD_DEBUG=files "$program" 2>"$scratch/stderr") || fail "headless run failed"
examples="$scratch/root/usr/share/doc/dyx-tui/examples/nav.yaml"
grep -qF "fallback config at \"$examples\"" "$scratch/stderr" || fail "the fallback is not the installed example"
grep -q "calling init: $scratch/root/usr/lib/.*dyx-tui/dyx_highlight_ksyntax.so" "$scratch/stderr" || fail "the highlighter module was not loaded from the unpacked tree"
case $summary in
  *'"enter_done":true'*'"ok":true'*) ;;
  *) fail "unexpected summary: $summary" ;;
esac

page="$scratch/root/usr/share/man/man1/dyx-tui.1.gz"
if command -v man >/dev/null; then
  MANPAGER=cat man -l "$page" 2>/dev/null | grep -q 'DYX_TUI_CONFIG_DIR' || fail "man -l does not render the page"
else
  mandoc "$page" | grep -q 'DYX_TUI_CONFIG_DIR' || fail "mandoc does not render the page"
fi
echo "check-package: the unpacked packages work without the build folder"
