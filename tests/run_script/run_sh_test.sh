#!/usr/bin/env bash
# ./run.sh as a new user runs it on a server without a display: a clean environment with its own
# home and demo folder, the programs of an existing build (nothing installed or rebuilt). It must
# write the report of the demo's invoice 1001/2024 and say where; a wrong invoice must be refused
# with the form's message and leave no file; the spreadsheet export is refused for now.
# usage: run_sh_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/here"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# run_sh ARGS...: ./run.sh in $work/here, without DISPLAY or any setting of the caller's.
run_sh() {
  (cd "$work/here" && env -i HOME="$work/home" PATH=/usr/local/bin:/usr/bin:/bin \
    LANG=C.UTF-8 KAVRO_DEMO_DIR="$work/demo" KAVRO_BUILD_DIR="$build_dir" KAVRO_SKIP_BUILD=1 \
    "$source_dir/run.sh" "$@" >"$work/out" 2>"$work/err")
}

run_sh
status=$?
pdf="$work/here/shipping-details.pdf"
if ((status != 0)); then
  fail "./run.sh exited $status"
  cat "$work/err" >&2
fi
grep -qF "is in $pdf (1 page)." "$work/out" || fail "./run.sh did not say where the report is: $(tail -n 3 "$work/out")"
if [[ -f $pdf ]]; then
  text=$(pdftotext -layout "$pdf" -)
  # The invoice's totals (numbers as the C locale writes them): value, advances and balance, and
  # the grand total of cartons, net and gross weight and value.
  for expected in "Invoice: 1001/2024" "Total \\( US\\$ \\) : 112,867\\.96" "Advanced: 40,000.00" \
    "Balanced: 72,867.96" \
    "Total Geral +4,325.00 +52,087.500 +54,695.000 +23,948.40 +112,867.96"; do
    grep -qE -- "$expected" <<<"$text" || fail "the report lacks '$expected'"
  done
else
  fail "no $pdf"
fi
# The generated credentials are used, never shown.
while IFS='=' read -r name value; do
  if [[ $name == *PASSWORD ]] && grep -qF -- "$value" "$work/out" "$work/err"; then
    fail "$name was printed"
  fi
done <"$work/demo.credentials"

run_sh --company 1 --invoice 9999/2024 --pdf wrong.pdf
status=$?
((status == 1)) || fail "a wrong invoice exited $status, not 1"
grep -qF "Invoice não localizada para Impressão do Relatório!" "$work/err" ||
  fail "a wrong invoice did not give the form's message: $(cat "$work/err")"
[[ ! -e $work/here/wrong.pdf ]] || fail "a wrong invoice wrote a file"

run_sh --company 1 --invoice 1001/2024 --xlsx report.xlsx
status=$?
((status == 0)) || fail "--xlsx exited $status: $(cat "$work/err")"
sheets=$(/usr/bin/python3 -c 'import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(",".join(book.sheetnames), book.worksheets[0].max_row)' "$work/here/report.xlsx" 2>&1) ||
  fail "--xlsx wrote no workbook openpyxl reads: $sheets"
[[ $sheets == "Relatório,Sheet2 "* ]] || fail "--xlsx wrote the sheets $sheets"

run_sh --company 1 --invoice 9999/2024 --xlsx wrong.xlsx
status=$?
((status == 1)) || fail "--xlsx of a wrong invoice exited $status, not 1"
[[ ! -e $work/here/wrong.xlsx ]] || fail "--xlsx of a wrong invoice wrote a file"

run_sh --company 1 --invoice 1001/2024 --pdf both.pdf --xlsx both.xlsx
status=$?
((status == 2)) || fail "--pdf with --xlsx exited $status, not 2"

if ((failures)); then
  exit 1
fi
echo "run.sh wrote the report without a display and refused what it must"
