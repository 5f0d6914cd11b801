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
# shellcheck source=save_scenarios.sh
. "$(dirname "$0")/save_scenarios.sh"

prepare_run "$plugin" Torbel.ui
for example in torbel-list torbel-icons; do
  cp "$examples/$example/torbel.stream" "$dest/run/$example.stream"
done

for scenario in "$scenarios"/*.json; do
  if save_scenario "$scenario"; then count=$((count + 1)); fi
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

finish_saving "torbel cross streams"
