#!/usr/bin/env bash
# Builds the Debian packages in a Release build folder and checks them with lintian:
#   scripts/package.sh [build folder, default build]
# The packages (dyx-tui_<version>_<arch>.deb and dyx-tui-highlight_<version>_<arch>.deb) land in
# <build folder>/packages. CPack rather than a debian/ folder: the install rules are already CMake's, and CPack
# computes Depends with dpkg-shlibdeps from the same build, so the package cannot drift from `cmake --install`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${1:-build}"

# Packages install under /usr; an existing Release folder keeps its other settings and rebuilds only what the
# prefix changes.
cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
ninja -C "$build" ${DYX_NINJA_FLAGS:-}

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB -B "$build/packages" >/dev/null)
rm -rf "$build/packages/_CPack_Packages"
ls "$build"/packages/*.deb

lintian --fail-on error "$build"/packages/*.deb
