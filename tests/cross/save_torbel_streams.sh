#!/usr/bin/env bash
# Saves file-browser streams through Torbel.ui under qoviset.exe:
#   save_torbel_streams.sh WRAPPER TORBEL_UI SCENARIO_DIR EXAMPLES_DIR DEST
# Every SCENARIO_DIR/NAME.json runs in DEST/run/ (beside copies of the
# plug-in and of the example streams EXAMPLES_DIR/torbel-list/torbel.stream
# and torbel-icons/torbel.stream, as torbel-list.stream and
# torbel-icons.stream) and saves DEST/NAME.stream; the runtime tests read that
# folder back (QOVI_CROSS_STREAMS/torbel) item by item, headers included.
# Here: an example stream loaded and saved again keeps its body byte for byte.
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -euo pipefail
wrapper=$1 plugin=$2 scenarios=$3 examples=$4 dest=$5
wrapper=$(cd "$(dirname "$wrapper")" && pwd)/$(basename "$wrapper")
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"

rm -rf "$dest"
mkdir -p "$dest/run"
cp "$plugin" "$dest/run/Torbel.ui"
for example in torbel-list torbel-icons; do
  cp "$examples/$example/torbel.stream" "$dest/run/$example.stream"
done
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

count=0
for scenario in "$scenarios"/*.json; do
  name=$(basename "$scenario" .json)
  cp "$scenario" "$dest/run/"
  rc=0
  (cd "$dest/run" && "$wrapper" "$name.json" >"$name.out" 2>"$name.err") || rc=$?
  if [ "$rc" -ne 0 ] || grep -q '"error"' "$dest/run/$name.out"; then
    fail "$name: qoviset status $rc: $(cat "$dest/run/$name.out" "$dest/run/$name.err")"
    continue
  fi
  if [ ! -f "$dest/$name.stream" ]; then
    fail "$name: no $name.stream saved: $(cat "$dest/run/$name.out")"
    continue
  fi
  count=$((count + 1))
done

# The example streams, written by the tests' layout writer, against the real
# writer: after the 20-byte header (which the writer makes its own) the same.
for pair in list:torbel-list icons:torbel-icons; do
  saved=$dest/${pair%%:*}.stream input=$dest/run/${pair#*:}.stream
  [ -f "$saved" ] || { fail "no $saved"; continue; }
  if ! cmp -s <(tail -c +21 "$saved") <(tail -c +21 "$input"); then
    fail "$saved: body differs from ${pair#*:}: $(cmp <(tail -c +21 "$saved") <(tail -c +21 "$input") 2>&1 || true)"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "torbel cross streams: $count saved into $dest"
