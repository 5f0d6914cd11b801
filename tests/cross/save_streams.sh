#!/usr/bin/env bash
# Saves free-curve streams through Folvane.ui under qoviset.exe and checks
# their headers (with HEADER_TOOL, folvane_stream_header):
#   save_streams.sh WRAPPER FOLVANE_UI SCENARIO_DIR DATA_DIR DEST HEADER_TOOL
# Every SCENARIO_DIR/NAME.json runs in DEST/run/ (beside copies of the
# plug-in and of DATA_DIR/folvane_edited.stream) and saves DEST/NAME.stream;
# the runtime tests read that folder back (QOVI_CROSS_STREAMS).
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -euo pipefail
wrapper=$1 plugin=$2 scenarios=$3 data=$4 dest=$5 header_tool=$6
# shellcheck source=save_scenarios.sh
. "$(dirname "$0")/save_scenarios.sh"

prepare_run "$plugin" Folvane.ui
cp "$data/folvane_edited.stream" "$dest/run/"

# hex FILE OFFSET COUNT: the bytes as "5a 9d ...".
hex() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# The host version the scenario's environment answers, as the header tool
# takes it: "MAJOR MINOR", or "none" for null. No key: the stand-in's
# default [3.3, 2.5166].
host_version() { # SCENARIO
  local version_field
  version_field=$(tr -d '\r\n' <"$1" | grep -o '"host_version"[[:space:]]*:[[:space:]]*\(null\|\[[^]]*\]\)' |
    sed 's/.*:[[:space:]]*//' || true)
  case "$version_field" in
  null) echo none ;;
  "") echo 3.3 2.5166 ;;
  *)
    version_field=${version_field//[][ ]/}
    echo "${version_field%,*}" "${version_field#*,}"
    ;;
  esac
}

check_header() { # NAME SCENARIO
  local stream=$dest/$1.stream got report
  # The framework version's bytes worked out by hand, apart from the layout header.
  got=$(hex "$stream" 0 8)
  [ "$got" = "5a 9d 9c a1 b8 83 0a 40" ] || fail "$1: framework version at 0 is $got, expected 3.314317"
  # shellcheck disable=SC2046 # the host version is one or two words
  report=$("$header_tool" "$stream" $(host_version "$2")) || fail "$1: $report"
}

for scenario in "$scenarios"/*.json; do
  name=$(basename "$scenario" .json)
  save_scenario "$scenario" || continue
  size=$(stat -c %s "$dest/$name.stream")
  if [ "$size" -le 20 ]; then
    fail "$name: $size bytes, no body after the header"
    continue
  fi
  check_header "$name" "$scenario"
  count=$((count + 1))
done

# Loaded and saved again: the header and the row limits change, no length.
input=$(stat -c %s "$data/folvane_edited.stream")
if [ -f "$dest/edited.stream" ] && [ "$(stat -c %s "$dest/edited.stream")" -ne "$input" ]; then
  fail "edited: $(stat -c %s "$dest/edited.stream") bytes, the input has $input"
fi

finish_saving "cross streams"
