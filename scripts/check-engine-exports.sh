#!/usr/bin/env bash
# Fails when libdbengine.so exports anything beyond its documented interface: the C functions of
# kavro_engine.h (listed by name) and the classes and functions of kavro/engine.h and kavro/sql_text.h.
set -euo pipefail
library="$1"
c_functions='kavro_default_session|kavro_session_new|kavro_session_free|kavro_open|kavro_open_in|kavro_exec|kavro_exec_params|kavro_cancel|kavro_close|kavro_last_error'
names='Error|Session|Connection|Cursor|Transaction|formatDateTime|parseDateTime|serverNow|setServerClock|systemNow|openDatabase|closeDatabase|connectionFromHandle|createDatabase|upperName|isIdentifier|isDottedName|quotedDottedName|scanParameters|splitStatements'
# Demangled names of the defined dynamic symbols. The standard library's templates instantiated
# over exported types (std::shared_ptr<Session>, ...) are left out: they are weak copies every
# user of those types may make, not part of what the engine offers.
symbols=$(nm -D --defined-only "$library" | awk '{print $3}' | c++filt |
  grep -Ev '^((typeinfo|typeinfo name|vtable|guard variable) for |[a-z][a-z ]* )?(std|__gnu_cxx)::' || true)
unexpected=$(printf '%s\n' "$symbols" |
  grep -Ev "^(${c_functions})$" |
  grep -Ev "^(typeinfo for |typeinfo name for |vtable for )?kavro::engine::(${names})([:[( ]|$)" || true)
private=$(printf '%s\n' "$symbols" | grep -E '::Impl\b' || true)
unexpected=$(printf '%s\n%s\n' "$unexpected" "$private" | grep . || true)
if [ -n "$unexpected" ]; then
  echo "libdbengine.so exports symbols outside its interface:" >&2
  printf '%s\n' "$unexpected" | sed 's/^/  /' >&2
  exit 1
fi
echo "libdbengine.so exports $(printf '%s\n' "$symbols" | grep -c .) symbols, all of its interface"
