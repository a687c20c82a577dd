#!/usr/bin/env bash
# The include check on a small tree with known wrong includes: it must fail, and name exactly those
# includes (file, line, target and rule), no more and no fewer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checker="$here/../../scripts/check-include-layers.sh"
status=0
output=$("$checker" --root "$here/fixture" 2>/dev/null) || status=$?
if [ "$status" -ne 1 ]; then
  echo "expected the check to fail with status 1 on the fixture, got $status" >&2
  exit 1
fi
if ! diff -u "$here/expected.txt" <(printf '%s\n' "$output"); then
  echo "the check's findings on the fixture differ from expected.txt" >&2
  exit 1
fi
echo "the check fails on the fixture's $(grep -c . "$here/expected.txt") wrong includes and on nothing else"
