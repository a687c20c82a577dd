#!/usr/bin/env bash
# Configures (once) and builds the whole project into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KAVRO_BUILD_DIR:-$root/build}"
# ccache (when installed) keys objects on paths below the checkout, so another clone reuses them.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
