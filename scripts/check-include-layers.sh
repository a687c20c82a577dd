#!/usr/bin/env bash
# Fails when an include points the wrong way between the source folders' layers. Each offending
# include is printed as FILE:LINE: includes TARGET: RULE.
#
# The library's layers, from the top: host and bench -> plugin -> reports -> forms, lookup,
# errors, contracts -> session -> platform -> engine. A file may include its own layer and those
# below it, never one above.
# The dialect (engine/src/dialect/): translate/ and functions/ may include values/, never each
# other; values/ includes neither.
#
# An include is resolved as the compiler would (beside the including file, then from the include
# roots: the top, engine/src, engine/src/dialect, engine/include); one that resolves to no file of
# the tree (Qt, the standard library) is not checked.
#
# Usage: check-include-layers.sh [--root DIR]   (default: the checkout holding this script)
set -euo pipefail
export LC_ALL=C  # one file order, so findings come in the same order everywhere

root=$(cd "$(dirname "$0")/.." && pwd)
while (($#)); do
  case "$1" in
    --root)
      [ $# -ge 2 ] || { echo "--root needs a folder" >&2; exit 2; }
      root=$(cd "$2" && pwd)
      shift 2
      ;;
    *)
      echo "usage: $0 [--root DIR]" >&2
      exit 2
      ;;
  esac
done

checked_dirs=(plugin reports forms lookup errors contracts session platform engine)
include_roots=("" engine/src engine/src/dialect engine/include)

# Every source file of the checked folders, relative to the root.
declare -A exists=()
sources=()
for dir in "${checked_dirs[@]}"; do
  [ -d "$root/$dir" ] || continue
  while IFS= read -r -d '' file; do
    file=${file#"$root"/}
    exists[$file]=1
    sources+=("$file")
  done < <(find "$root/$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' \) -print0 | sort -z)
done

# The functions below answer in REPLY rather than on standard output: the check runs them for
# every include, and a command substitution would start a process each time.

# The layer of a library folder (a higher number is above); empty outside the library's layers.
layer_of() {
  case "$1" in
    host/* | bench/*) REPLY=6 ;;
    plugin/*) REPLY=5 ;;
    reports/*) REPLY=4 ;;
    forms/* | lookup/* | errors/* | contracts/*) REPLY=3 ;;
    session/*) REPLY=2 ;;
    platform/*) REPLY=1 ;;
    engine/*) REPLY=0 ;;
    *) REPLY="" ;;
  esac
}

# The part of the dialect a path belongs to: translate, functions, values or empty.
dialect_part_of() {
  case "$1" in
    engine/src/dialect/translate/*) REPLY=translate ;;
    engine/src/dialect/functions/*) REPLY=functions ;;
    engine/src/dialect/values/*) REPLY=values ;;
    *) REPLY="" ;;
  esac
}

# Removes "." and "dir/.." from a relative path.
normalise() {
  local IFS=/ part
  local -a out=()
  for part in $1; do
    case "$part" in
      "" | .) ;;
      ..) ((${#out[@]})) && unset 'out[${#out[@]}-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  REPLY="${out[*]}"
}

# The file of the tree an include names, or empty.
resolve() {
  local from_dir=$1 name=$2 quoted=$3 base
  if [ "$quoted" = 1 ]; then
    normalise "$from_dir/$name"
    [ -n "${exists[$REPLY]:-}" ] && return
  fi
  for base in "${include_roots[@]}"; do
    normalise "${base:+$base/}$name"
    [ -n "${exists[$REPLY]:-}" ] && return
  done
  REPLY=""
}

layers="host, bench -> plugin -> reports -> forms, lookup, errors, contracts -> session -> platform -> engine"
violations=0
include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'
for file in "${sources[@]}"; do
  line_number=0
  from_dir=${file%/*}
  layer_of "$file"
  from_layer=$REPLY
  dialect_part_of "$file"
  from_part=$REPLY
  while IFS= read -r line || [ -n "$line" ]; do
    line_number=$((line_number + 1))
    [[ $line =~ $include_pattern ]] || continue
    quoted=0
    [ "${BASH_REMATCH[1]}" = '"' ] && quoted=1
    name=${BASH_REMATCH[2]}
    resolve "$from_dir" "$name" "$quoted"
    target=$REPLY
    [ -n "$target" ] || continue

    rule=""
    layer_of "$target"
    to_layer=$REPLY
    if [ -n "$from_layer" ] && [ -n "$to_layer" ] && ((to_layer > from_layer)); then
      rule="${file%%/*}/ may not include ${target%%/*}/, a layer above it (includes point down: $layers)"
    fi
    dialect_part_of "$target"
    to_part=$REPLY
    if [ -z "$rule" ] && [ -n "$from_part" ] && [ -n "$to_part" ] && [ "$from_part" != "$to_part" ]; then
      case "$from_part:$to_part" in
        translate:functions | functions:translate)
          rule="dialect: translate/ and functions/ never include each other (both may include values/)"
          ;;
        values:*)
          rule="dialect: values/ includes neither translate/ nor functions/"
          ;;
      esac
    fi
    if [ -n "$rule" ]; then
      echo "$file:$line_number: includes $target: $rule"
      violations=$((violations + 1))
    fi
  done <"$root/$file"
done

if ((violations)); then
  echo "$violations include(s) point the wrong way" >&2
  exit 1
fi
echo "${#sources[@]} files checked: every include points down"
