#!/usr/bin/env bash
# Sets up what the project needs, builds it once and runs the whole suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${KAVRO_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The PostgreSQL driver's cases run against a throw-away server that pg_virtualenv makes for this run
# (PGHOST, PGPORT, PGUSER, PGPASSWORD name it) and removes when the run ends, however it ends; -t
# keeps its cluster in a temporary folder even as root, so a killed run leaves no cluster behind.
pg_virtualenv -t ctest -j"$(nproc)" --output-on-failure --timeout 600 "$@"
