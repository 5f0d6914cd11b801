#!/usr/bin/env bash
# qoviset.exe's object steps end to end: preview, generate, find, replace and
# methods against Folvane.ui with a saved trend-curve stream, handles against
# the fixture plug-in (Folvane.ui has no handles of its own):
#   qoviset_steps_e2e.sh QOVISET_EXE FOLVANE_UI FIXTURE_UI STREAM WINE_RUN
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -uo pipefail
exe=$1 folvane=$2 fixture=$3 stream=$4 wine_run=$5
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$folvane" "$work/Folvane.ui"
cp "$fixture" "$work/fixture.ui"
cp "$stream" "$work/history.stream"
cd "$work"
# shellcheck source=../../support/script_checks.sh
. "$(dirname "$0")/../../support/script_checks.sh"
run() { # NAME [LOCALE]: qoviset.exe on NAME.json; stdout, stderr, status in NAME.*
  LC_ALL=${2:-C.UTF-8} "$wine_run" "$exe" "$1.json" >"$1.out" 2>"$1.err"
  echo $? >"$1.status"
}
expect_status() {
  [ "$(cat "$1.status")" = "$2" ] || fail "$1: exit status $(cat "$1.status"), expected $2; stderr: $(cat "$1.err")"
}
expect_lines() { # NAME PATTERN: the output lines that start with PATTERN, in order, are those on stdin
  grep -F -- "$2" "$1.out" | grep -v '^{"call"' >"$1.seen"
  if ! diff -u - "$1.seen" >"$1.diff"; then fail "$1: lines with $2 differ:"; cat "$1.diff" >&2; fi
}
expect_error() { # NAME TEXT
  grep -qF -- "$2" "$1.err" || fail "$1: stderr lacks '$2': $(cat "$1.err")"
}

# --- the trend curves of group "boiler": a check that fails on an unknown end
# time, found and renamed, then passes; the preview; the method records ---
cat >object.json <<'JSON'
{
  "environment": {
    "ui_language": 1033,
    "variables": [
      {"name": "temp", "id": 1, "type": 2}, {"name": "pressure", "id": 2, "type": 1},
      {"name": "start_time", "id": 3, "type": 3}, {"name": "stop_time", "id": 4, "type": 3},
      {"name": "t_out", "id": 5, "type": 2}, {"name": "temp_out", "id": 6, "type": 2},
      {"name": "pressure_out", "id": 7, "type": 1}
    ],
    "groups": [{"name": "boiler", "members": ["temp", "pressure"]}]
  },
  "plugin": "Folvane.ui",
  "steps": [
    {"init": {}},
    {"load": "history.stream"},
    {"preview": {"size": [440, 300], "rect": [20, 20, 420, 280], "png": "preview.png"}},
    {"generate": {}},
    {"find": {"text": "END_TIME"}},
    {"find": {"text": "END_TIME", "match_case": true}},
    {"find": {"text": "boiler"}},
    {"replace": {"name": "end_time", "with": "stop_time", "kind": 2}},
    {"replace": {"name": "stop_time", "with": "end_time", "kind": 1}},
    {"find": {"text": "end_time"}},
    {"replace": {"text": "_OUT", "with": "_out", "whole_text": false}},
    {"replace": {"text": "t_out", "with": "temp", "whole_text": true, "match_case": true}},
    {"generate": {}},
    {"methods": {}},
    {"handles": {}},
    {"exit": {}}
  ]
}
JSON
run object
expect_status object 0
expect_lines object '{"step"' <<'LINES'
{"step":0,"ret":1}
{"step":1,"ret":1}
{"step":2,"ret":1,"png":"preview.png"}
{"step":3,"ret":0,"faults":[{"name":"end_time","message":"未知对象","source":"ReportError"}]}
{"step":4,"ret":1}
{"step":5,"ret":0}
{"step":6,"ret":1}
{"step":7,"ret":2}
{"step":8,"ret":0}
{"step":9,"ret":0}
{"step":10,"ret":3}
{"step":11,"ret":1}
{"step":12,"ret":1,"faults":[]}
{"step":13,"ret":1,"properties":0,"methods":46,"events":0}
{"step":14,"ret":0,"count":0,"second":0,"handles":[]}
{"step":15,"ret":1}
LINES
[ "$(grep -c '^{"method"' object.out)" = 46 ] || fail "object: not 46 method lines"
grep -qxF '{"method":{"number":0,"name":"ClearData","description":"Clear curve data","returns":3,"kind":2,"params":[3]}}' object.out ||
  fail "object: method 0: $(grep -m1 '^{"method"' object.out)"
[ "$(head -c 8 preview.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "preview.png is not a PNG"
[ "$(od -An -tx1 -j16 -N8 preview.png | tr -d ' \n')" = "000001b80000012c" ] || fail "preview.png is not 440 x 300"

# --- handles: listed with their cursors, dragged through MoveHandleTo ---
cat >handles.json <<'JSON'
{
  "plugin": "fixture.ui",
  "steps": [
    {"init": {}},
    {"handles": {}},
    {"handles": {"drag": {"handle": 2, "to": [90, 40]}}},
    {"handles": {"drag": {"handle": 2, "to": [90, 40], "rect": [20, 10, 200, 60]}}},
    {"handles": {"drag": {"handle": 1, "to": [5, 5], "rect": [20, 10, 200, 60]}}}
  ]
}
JSON
run handles
expect_status handles 1
expect_lines handles '{"step"' <<'LINES'
{"step":0,"ret":1}
{"step":1,"ret":1,"count":2,"second":0,"handles":[{"handle":1,"point":null,"cursor":null},{"handle":2,"point":[40,5],"cursor":"size_we"}]}
{"step":2,"error":"handles.drag needs a rect, or a preview before it whose rectangle it takes"}
{"step":3,"ret":1,"count":2,"second":0,"handles":[{"handle":1,"point":null,"cursor":null},{"handle":2,"point":[70,5],"cursor":"size_we"}]}
{"step":4,"ret":0,"count":2,"second":0,"handles":[{"handle":1,"point":null,"cursor":null},{"handle":2,"point":[70,5],"cursor":"size_we"}]}
LINES

# --- step options that cannot run: status 2, a clear reason ---
bad() { # NAME TEXT EXPECTED-MESSAGE
  printf '%s' "$2" >"$1.json"
  run "$1"
  expect_status "$1" 2
  expect_error "$1" "$3"
}
bad huge_preview '{"plugin": "fixture.ui", "steps": [{"preview": {"size": [5000, 10], "png": "a.png"}}]}' \
  "steps[0].preview.size[0] must be from 1 to 4096"
bad no_png '{"plugin": "fixture.ui", "steps": [{"preview": {"size": [50, 10]}}]}' 'steps[0].preview: the key "png" is missing'
bad upside_down '{"plugin": "fixture.ui", "steps": [{"preview": {"size": [50, 10], "rect": [5, 5, 4, 9], "png": "a.png"}}]}' \
  "steps[0].preview.rect must not have its right left of its left"
bad replace_nothing '{"plugin": "fixture.ui", "steps": [{"replace": {"with": "b"}}]}' \
  'steps[0].replace: the key "text" or "name" is missing'
bad rename_options '{"plugin": "fixture.ui", "steps": [{"replace": {"name": "a", "with": "b", "kind": 2, "match_case": true}}]}' \
  'steps[0].replace: unknown key "match_case"'
bad generate_options '{"plugin": "fixture.ui", "steps": [{"generate": {"x": 1}}]}' "steps[0].generate takes no options"

finish "qoviset object steps: all checks passed"
