#!/usr/bin/env bash
# Builds the program and the demo application, then starts the program on the bundled demo configuration.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
DYX_NINJA_FLAGS="dyx-tui example-app" "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DDYX_BUILD_TESTS=OFF
cd "$root"
export DYX_APP_BIN="$root/build/example-app"
exec "$root/build/dyx-tui"
