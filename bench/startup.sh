#!/usr/bin/env bash
# Start-up of the real program, headless: without a Markdown entry (the highlighter module must not be loaded)
# and with one whose document has a code block (the first block loads it). Optionally against a floor binary.
# Usage: bench/startup.sh BUILD_DIR [FLOOR_PROGRAM]
set -euo pipefail
build=$(cd "$1" && pwd)
floor=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/nav.yaml" <<'YAML'
menu:
  - id: doc
    title: Document
    widget: markdown
    path: doc.md
YAML
printf '# Title\n\n```json\n{"a": [1, 2]}\n```\n' >"$work/doc.md"

export DYX_TUI_HEADLESS=1 DYX_TUI_NAV="$work/nav.yaml" DYX_APP_BIN="$build/example-app"
runs=()
[ -n "$floor" ] && runs+=(-n "floor, 0 turns" "env DYX_TUI_TICKS=0 $floor" -n "floor, 1 turn" "env DYX_TUI_TICKS=1 $floor")
# One turn draws the first frame and then sleeps its 200 ms.
hyperfine -N -w 5 -r 40 "${runs[@]}" \
  -n "0 turns" "env DYX_TUI_TICKS=0 $build/dyx-tui" \
  -n "1 turn" "env DYX_TUI_TICKS=1 $build/dyx-tui" \
  -n "1 turn, Markdown entry opened" "env DYX_TUI_TICKS=1 DYX_TUI_HEADLESS_ENTER_ID=doc $build/dyx-tui"
