#!/usr/bin/env bash
# Runs a command against a throw-away PostgreSQL server that Debian's pg_virtualenv makes for it
# (PGHOST, PGPORT, PGUSER and PGPASSWORD name it) and removes when the command ends, however it
# ends; -t keeps its cluster in a temporary folder, even as root, so a killed run leaves no cluster
# behind. The server loads the engine's module kavro_logon (failed logons) from the build folder
# given first: scripts/pg-test-server.sh BUILD COMMAND [ARGUMENTS...]
set -euo pipefail
build=$(cd "$1" && pwd)
shift
module="$build/lib/kavro_logon.so"
if [ ! -f "$module" ]; then
  echo "$module is missing: build the target kavro_logon first" >&2
  exit 1
fi
exec pg_virtualenv -t -o "shared_preload_libraries=$module" "$@"
