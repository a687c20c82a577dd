#!/usr/bin/env bash
# Builds the engine, its dialect and the data-access classes with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own (build-asan/, or
# $KAVRO_ASAN_BUILD_DIR) and runs their test programs; any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KAVRO_ASAN_BUILD_DIR:-$root/build-asan}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKAVRO_SANITIZE=address,undefined \
    >/dev/null
fi
programs=(dialect_tests engine_tests platform_db_tests server_tests)
cmake --build "$build" -j"$(nproc)" --target "${programs[@]}" kavro-sql kavro_logon

export QT_QPA_PLATFORM=offscreen KAVRO_SQL_DIR="$root/engine/sql"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Qt's own caches are allocated once per process and never freed; they are not the engine's.
suppressions="$build/lsan-suppressions.txt"
printf 'leak:libQt6Core\nleak:libfontconfig\n' >"$suppressions"
export LSAN_OPTIONS="suppressions=$suppressions"
# The engine's cases on a PostgreSQL server run against one throw-away server for all the programs,
# removed however they end.
# shellcheck disable=SC2016
"$root/scripts/pg-test-server.sh" "$build" bash -c 'set -e
  build=$1
  shift
  for program in "$@"; do
    echo "== $program under address and undefined-behaviour sanitizers"
    "$build/bin/$program" --gtest_brief=1
  done' run-programs "$build" "${programs[@]}"
