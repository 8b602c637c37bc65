#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Idempotent and quiet when all is there.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config nlohmann-json3-dev libyaml-cpp-dev libkf5syntaxhighlighting-dev
          libutf8proc-dev libgtest-dev libgmock-dev libbenchmark-dev tmux ccache
          # Packaging and its checks: CPack's dependency computation, the package and manual page linters; the
          # JSON Schema validator of the configuration tests.
          dpkg-dev file lintian mandoc python3-jsonschema)

missing=()
# The checks are Python scripts, and the macOS one installs its cross compiler with npm: any that are on PATH
# will do (a Node.js from elsewhere brings its own npm).
command -v python3 >/dev/null || missing+=(python3)
command -v npm >/dev/null || missing+=(npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
