#!/usr/bin/env bash
# Configures (once) and builds the whole project into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KAVRO_BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
