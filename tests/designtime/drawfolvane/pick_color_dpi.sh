#!/usr/bin/env bash
# A colour picked from the drop-down's Common page is the Common page's, also
# when the page has just replaced the Standard page on the screen: ROUNDS
# rounds in one qoviset.exe process at DPI pixels per inch (through
# dpi_run.sh, which expects the scale FACTOR), each an edit of the general
# page (a Standard pick for the fill, a Common pick for the frame, OK) and a
# save.
#   pick_color_dpi.sh QOVISET_EXE FOLVANE_UI WINE_RUN DPI_RUN DPI FACTOR ROUNDS
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -uo pipefail
exe=$1 ui=$2 wine_run=$3 dpi_run=$4 dpi=$5 factor=$6 rounds=$7
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ui" "$work/Folvane.ui"
cd "$work"
# shellcheck source=../../support/script_checks.sh
. "$(dirname "$0")/../../support/script_checks.sh"

{
  printf '{"plugin": "Folvane.ui", "steps": [{"init": {}}'
  for ((i = 1; i <= rounds; i++)); do
    printf ',\n  {"edit": {"actions": [{"select_tab": 0},'
    printf ' {"pick_color": {"control": 1040, "page": "standard", "cell": 9}},'
    printf ' {"pick_color": {"control": 1049, "page": "common", "cell": 140}}, {"click": 8001}]}},'
    printf ' {"save": "round%d.stream"}' "$i"
  done
  printf ']}\n'
} >rounds.json
LC_ALL=C.UTF-8 "$dpi_run" "$dpi" "$factor" "$wine_run" "$exe" rounds.json >rounds.out 2>rounds.err
status=$?
[ "$status" = 0 ] || fail "qoviset.exe: exit status $status: $(cat rounds.err) $(grep -m3 error rounds.out)"

# hex FILE OFFSET COUNT: the bytes as "ff 00 00 00".
hex() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# The body ends with item 33 (fill colour), 34 (frame pen: style, widths,
# colour), 35 and 36 (four bytes each).
for ((i = 1; i <= rounds; i++)); do
  stream=round$i.stream
  [ -f "$stream" ] || { fail "round $i: no stream"; continue; }
  size=$(stat -c %s "$stream")
  fill=$(hex "$stream" $((size - 28)) 4)
  frame=$(hex "$stream" $((size - 12)) 4)
  [ "$fill" = "ff 00 00 00" ] || fail "round $i: fill colour $fill, expected Standard cell 9 (red, ff 00 00 00)"
  [ "$frame" = "99 ff 66 00" ] || fail "round $i: frame colour $frame, expected Common cell 140 (99 ff 66 00)"
done
finish "pick colour at $dpi dpi: $rounds rounds picked the page's own colours"
