#!/usr/bin/env bash
# qoviset.exe's edit step without actions: the free curve's property sheet
# waits for the user, who here is xdotool on the Wine fixture's display. The
# stream saved after it must be the stream of a sheet closed at once with
# OK, but for the typed expression.
#   qoviset_interactive_e2e.sh QOVISET_EXE FOLVANE_UI UI_PROBE_EXE WINE_RUN
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -uo pipefail
# shellcheck source=../../support/script_checks.sh
. "$(dirname "$0")/../../support/script_checks.sh"
exe=$1 plugin=$2 probe=$3 wine_run=$4
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"
export DISPLAY=$(cat "$QOVI_WINE_DIR/display")
work=$(mktemp -d)
qoviset_pid=
cleanup() {
  [ -n "$qoviset_pid" ] && kill "$qoviset_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$plugin" "$work/Folvane.ui"
cd "$work"
check_details() { echo ": $(cat interactive.out) $(cat interactive.err)"; }
title="Free curve properties setting"
# at WHAT N: the screen point of the sheet's tab N or control N, once shown.
at() { LC_ALL=C.UTF-8 "$wine_run" "$probe" "$title" "$1" "$2" | tr -d '\r'; }
# click WHAT N: a real click of the pointer there.
click() {
  local point
  point=$(at "$1" "$2") || { fail "no $1 $2 on the sheet"; return 1; }
  # shellcheck disable=SC2086 # "x y"
  xdotool mousemove $point click 1
}
# scenario NAME EDIT: init, the edit step EDIT, save NAME.stream.
scenario() {
  cat >"$1.json" <<EOF
{
  "environment": {"variables": [{"name": "Temp", "id": 1, "type": 1}]},
  "plugin": "Folvane.ui",
  "steps": [{"init": {}}, {"edit": $2}, {"save": "$1.stream"}, {"exit": {}}]
}
EOF
}

# The visibility page, chosen on its tab, and an expression typed in.
scenario interactive '{"timeout": 60}'
LC_ALL=C.UTF-8 "$wine_run" "$exe" interactive.json >interactive.out 2>interactive.err &
qoviset_pid=$!
click tab 3 && click control 1002 && xdotool type 'Temp>10'
click control 8001 # OK
status=
for _ in $(seq 300); do
  kill -0 "$qoviset_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$qoviset_pid" 2>/dev/null; then
  fail "the sheet did not close: $(cat interactive.out)"
else
  wait "$qoviset_pid"
  status=$?
fi
qoviset_pid=
check "exit status 0" test "$status" = 0
check "the sheet closed with OK" grep -qxF '{"step":1,"ret":1}' interactive.out
check "the stream was saved" grep -qxF '{"step":2,"ret":1}' interactive.out
scenario untouched '{"actions": [{"click": 8001}]}'
LC_ALL=C.UTF-8 "$wine_run" "$exe" untouched.json >untouched.out 2>untouched.err
check "the sheet closed at once" grep -qxF '{"step":2,"ret":1}' untouched.out
# The expression as the stream counts its texts: int32 7, then its UTF-8;
# the untouched stream has the count 0 there, and every other byte the same.
hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }
edited=$(hex interactive.stream) plain=$(hex untouched.stream)
text=0700000054656d703e3130
rest=${edited#*"$text"}
if check "the stream holds the expression" test "$rest" != "$edited"; then
  at=$((${#edited} - ${#rest} - ${#text}))
  check "and differs in nothing else" test "${edited:0:at}00000000$rest" = "$plain"
fi

finish_counts
