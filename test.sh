#!/usr/bin/env bash
# Sets up what the project needs, builds it once and runs the whole suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${KAVRO_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The PostgreSQL driver's cases run against a throw-away server made for this run and removed when
# it ends, however it ends.
"$root/scripts/pg-test-server.sh" "$build" ctest -j"$(nproc)" --output-on-failure --timeout 600 "$@"
