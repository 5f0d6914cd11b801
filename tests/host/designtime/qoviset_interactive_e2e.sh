#!/usr/bin/env bash
# qoviset.exe's edit step without actions: the sheet waits for the user, who
# here is xdotool on the Wine fixture's display, and the stream saved after
# it holds what was typed.
#   qoviset_interactive_e2e.sh QOVISET_EXE PLUGIN_UI UI_PROBE_EXE WINE_RUN
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -uo pipefail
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
cp "$plugin" "$work/SheetFixture.ui"
cd "$work"
failures=0 passes=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check() { # NAME COMMAND...
  local name=$1
  shift
  if "$@"; then passes=$((passes + 1)); else fail "$name: $(cat out.jsonl) $(cat err.txt)"; fi
}
# at WHAT N: the screen point of the sheet's tab N or control N, once shown.
at() { LC_ALL=C.UTF-8 "$wine_run" "$probe" "Fixture sheet" "$1" "$2" | tr -d '\r'; }
# click WHAT N: a real click of the pointer there.
click() {
  local point
  point=$(at "$1" "$2") || { fail "no $1 $2 on the sheet"; return 1; }
  # shellcheck disable=SC2086 # "x y"
  xdotool mousemove $point click 1
}

cat >interactive.json <<'EOF'
{
  "environment": {"variables": [{"name": "Temp", "id": 1, "type": 1}]},
  "plugin": "SheetFixture.ui",
  "steps": [
    {"init": {}},
    {"edit": {"timeout": 60}},
    {"save": "edited.stream"},
    {"exit": {}}
  ]
}
EOF
LC_ALL=C.UTF-8 "$wine_run" "$exe" interactive.json >out.jsonl 2>err.txt &
qoviset_pid=$!

# Page 1: the number field, its 50 replaced by 73.
click control 9113 && xdotool key End BackSpace BackSpace type 73
# Page 2, chosen on its tab: a variable the check accepts.
click tab 1 && click control 9121 && xdotool type Temp
click control 8001 # OK

status=
for _ in $(seq 300); do
  kill -0 "$qoviset_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$qoviset_pid" 2>/dev/null; then
  fail "the sheet did not close: $(cat out.jsonl)"
else
  wait "$qoviset_pid"
  status=$?
fi
qoviset_pid=
check "exit status 0" test "$status" = 0
check "the sheet closed with OK" grep -qxF '{"step":1,"ret":1}' out.jsonl
check "the sheet took the typed values" grep -qxF \
  '{"debug":"sheet OK: colour 008000 has 1, line 1 style 6, number 73, variable \"Temp\", fault \"\""}' out.jsonl
check "the stream was saved" grep -qxF '{"step":2,"ret":1}' out.jsonl
# After the 20-byte header: colour 008000, flag 1, width 1, style 6, number
# 73, "Temp" and the empty fault, little-endian, texts counted.
expected=00800000010000000100000006000000490000000400000054656d7000000000
check "the saved stream holds them" test "$(od -An -tx1 -j20 edited.stream 2>/dev/null | tr -d ' \n')" = "$expected"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
