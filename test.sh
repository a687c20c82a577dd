#!/usr/bin/env bash
# Sets up what the project needs, builds it once and runs the whole suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${KAVRO_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest -j"$(nproc)" --output-on-failure --timeout 600 "$@"
