#!/usr/bin/env bash
# Builds the engine and its test program with ThreadSanitizer in a build folder of its own
# (build-tsan/, or $KAVRO_TSAN_BUILD_DIR) and runs the cases that share one handle between
# threads; any data race or lock misuse fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KAVRO_TSAN_BUILD_DIR:-$root/build-tsan}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKAVRO_SANITIZE=thread >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target engine_tests

export QT_QPA_PLATFORM=offscreen KAVRO_SQL_DIR="$root/engine/sql"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
echo "== engine_tests (shared handles) under the thread sanitizer"
"$build/bin/engine_tests" --gtest_brief=1 --gtest_filter='SharedHandle.*'
