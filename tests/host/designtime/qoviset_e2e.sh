#!/usr/bin/env bash
# qoviset.exe end to end against the fixture plug-in:
#   qoviset_e2e.sh WRAPPER QOVISET_EXE FIXTURE_UI WINE_RUN
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -uo pipefail
wrapper=$1 exe=$2 fixture=$3 wine_run=$4
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixture" "$work/fixture.ui"
cd "$work"
# shellcheck source=../../support/script_checks.sh
. "$(dirname "$0")/../../support/script_checks.sh"

# run NAME [ENV...]: runs qoviset.exe on NAME.json; stdout, stderr, status in NAME.*
run() {
  local name=$1
  shift
  env "$@" "$wine_run" "$exe" "$name.json" >"$name.out" 2>"$name.err"
  echo $? >"$name.status"
}

expect_status() { # NAME STATUS
  local got
  got=$(cat "$1.status")
  [ "$got" = "$2" ] || fail "$1: exit status $got, expected $2; stderr: $(cat "$1.err")"
}

expect_output() { # NAME, expected lines on stdin
  cp "$1.out" "$1.seen"
  if ! diff -u - "$1.seen" >"$1.diff"; then fail "$1: output differs:"; cat "$1.diff" >&2; fi
}

expect_error() { # NAME TEXT
  grep -qF -- "$2" "$1.err" || fail "$1: stderr lacks '$2': $(cat "$1.err")"
  [ ! -s "$1.out" ] || fail "$1: a refused scenario wrote output: $(cat "$1.out")"
}

# --- steps, debugger text (Chinese intact), calls, faults, failing steps ---
printf 'abc\x00\xff' >in.bin
printf 'throw' >throw.bin
printf 'refuse' >refuse.bin
cat >steps.json <<'EOF'
{
  "environment": {"variables": [{"name": "温度", "id": 7, "type": 2}]},
  "plugin": "fixture.ui",
  "steps": [
    {"init": {}},
    {"load": "in.bin"},
    {"save": "out.bin"},
    {"version_info": {}},
    {"load": "missing.bin"},
    {"load": "throw.bin"},
    {"save": "no/such/folder/x.bin"},
    {"load": "refuse.bin"},
    {"exit": {}}
  ]
}
EOF
run steps LC_ALL=C.UTF-8
expect_status steps 1
expect_output steps <<'EOF'
{"debug":"名称"}
{"debug":"ui=0409"}
{"call":{"name":"IQoviSet::GetHostVersion","args":[],"ret":true,"out":{"major":3.3,"minor":2.5166}}}
{"step":0,"ret":1}
{"step":1,"ret":1}
{"step":2,"ret":1}
{"step":3,"ret":1,"version":3.314317}
{"step":4,"error":"cannot read missing.bin: No such file or directory"}
{"step":5,"error":"the plug-in threw the integer 1111"}
{"step":6,"error":"cannot write no/such/folder/x.bin: No such file or directory"}
{"step":7,"error":"the plug-in refused to load refuse.bin"}
{"call":{"name":"IQoviSet::ReportError","args":["对象","已删除"],"ret":null}}
{"error":{"name":"对象","message":"已删除","source":"ReportError"}}
{"step":8,"ret":1}
EOF
cmp -s in.bin out.bin || fail "steps: the saved stream differs from the loaded one"

# --- a store the plug-in refuses leaves no file; the four-part version ---
cat >refused.json <<'EOF'
{"environment": {"host_version": null, "host_version_ex": [2, 9, 0, 0]},
 "plugin": "fixture.ui", "steps": [{"init": {}}, {"save": "empty.bin"}]}
EOF
run refused LC_ALL=C.UTF-8
expect_status refused 1
expect_output refused <<'EOF'
{"debug":"名称"}
{"debug":"ui=0409"}
{"call":{"name":"IQoviSet::GetHostVersion","args":[],"ret":false}}
{"call":{"name":"IQoviSet::GetHostVersionEx","args":[],"ret":true,"out":{"version":[2,9,0,0]}}}
{"step":0,"ret":0}
{"step":1,"error":"the plug-in refused to store its object; empty.bin is left as it was"}
EOF
[ ! -e empty.bin ] || fail "refused: a refused store wrote a file"

# --- a plug-in that crashes: status 3, the lines so far kept ---
printf 'crash' >crash.bin
cat >crash.json <<'EOF'
{"plugin": "fixture.ui", "steps": [{"version_info": {}}, {"load": "crash.bin"}, {"exit": {}}]}
EOF
run crash
expect_status crash 3
expect_output crash <<'EOF'
{"step":0,"ret":1,"version":3.314317}
EOF
grep -qF "the plug-in crashed in step 1 (exception 0xC0000005" crash.err || fail "crash: stderr: $(cat crash.err)"

# --- a plug-in without the export ---
cat >noexport.json <<'EOF'
{"plugin": "C:\\windows\\system32\\version.dll", "steps": [{"init": {}}]}
EOF
run noexport
expect_status noexport 1
expect_output noexport <<'EOF'
{"step":0,"error":"the plug-in has no export Init"}
EOF

# --- the UI language: refused directly, set by the wrapper ---
cat >chinese.json <<'EOF'
{"environment": {"ui_language": 2052}, "plugin": "fixture.ui", "steps": [{"init": {}}]}
EOF
run chinese LC_ALL=C.UTF-8
expect_status chinese 2
expect_error chinese "asks for the UI language 2052 (0x0804) but this process runs with 1033 (0x0409)"
QOVISET_EXE=$exe LC_ALL=C.UTF-8 "$wrapper" chinese.json >wrapped.out 2>wrapped.err
[ $? = 0 ] || fail "wrapper 2052: failed: $(cat wrapped.err)"
grep -qxF '{"debug":"ui=0804"}' wrapped.out || fail "wrapper 2052: not run in Chinese: $(cat wrapped.out)"
sed 's/2052/1033/' chinese.json >english.json
QOVISET_EXE=$exe LC_ALL=zh_CN.UTF-8 "$wrapper" english.json >wrapped.out 2>wrapped.err
[ $? = 0 ] || fail "wrapper 1033: failed: $(cat wrapped.err)"
grep -qxF '{"debug":"ui=0409"}' wrapped.out || fail "wrapper 1033: not run in English: $(cat wrapped.out)"

# --- scenarios that cannot run: status 2, a clear reason, no output ---
bad() { # NAME TEXT EXPECTED-MESSAGE
  printf '%s' "$2" >"$1.json"
  run "$1"
  expect_status "$1" 2
  expect_error "$1" "$3"
}
bad not_json '{"plugin": "fixture.ui", "steps": [' "not JSON: parse error at line 1, column 36"
bad duplicate_key '{"plugin": "fixture.ui", "steps": [], "plugin": "other.ui"}' 'the key "plugin" is given twice in the top level'
bad no_plugin_key '{"steps": []}' 'the key "plugin" is missing'
bad plugin_absent '{"plugin": "absent.ui", "steps": []}' "plugin: no such file"
bad plugin_not_pe '{"plugin": "in.bin", "steps": []}' "cannot load the plug-in"
# The system's text names the file in place of its placeholder.
expect_error plugin_not_pe "in.bin."
! grep -qF '%1' plugin_not_pe.err || fail "plugin_not_pe: unfilled placeholder: $(cat plugin_not_pe.err)"
bad unknown_step '{"plugin": "fixture.ui", "steps": [{"init": {}}, {"paint": {}}]}' 'steps[1]: unknown step "paint"'
bad wrong_type '{"plugin": "fixture.ui", "steps": [{"load": 5}]}' "steps[0].load must be a string"
bad bad_variable '{"environment": {"variables": [{"name": "a", "id": "1", "type": 1}]}, "plugin": "fixture.ui", "steps": []}' \
  "variables[0].id must be an integer"
"$wine_run" "$exe" absent.json >absent.out 2>absent.err
echo $? >absent.status
expect_status absent 2
expect_error absent "cannot read absent.json"
"$wine_run" "$exe" >usage.out 2>usage.err
echo $? >usage.status
expect_status usage 2
expect_error usage "usage: qoviset SCENARIO.json"
# --help and -h: the usage on standard output, status 0, from both the
# program and the wrapper (which needs no scenario file for it).
for help in --help -h; do
  "$wine_run" "$exe" "$help" >help.out 2>help.err
  [ $? = 0 ] || fail "qoviset.exe $help: exit status not 0: $(cat help.err)"
  grep -qF "usage: qoviset SCENARIO.json" help.out || fail "qoviset.exe $help: no usage: $(cat help.out)"
  grep -qF "Exit status" help.out || fail "qoviset.exe $help: the exit statuses are not told"
  QOVISET_EXE=$exe "$wrapper" "$help" >help.out 2>help.err
  [ $? = 0 ] || fail "qoviset $help: exit status not 0: $(cat help.err)"
  grep -qF "usage: qoviset SCENARIO.json" help.out || fail "qoviset $help: no usage: $(cat help.out)"
done
# --version: the project's version as the top CMakeLists.txt declares it,
# from both the program and the wrapper.
version=$(sed -n 's/^project(qovi[[:space:]]\{1,\}VERSION[[:space:]]\{1,\}\([0-9.]\{1,\}\)[[:space:])].*/\1/p' \
  "$(dirname "$0")/../../../CMakeLists.txt")
[ -n "$version" ] || fail "no project(qovi VERSION ...) in the top CMakeLists.txt"
"$wine_run" "$exe" --version >version.out 2>version.err
[ $? = 0 ] || fail "qoviset.exe --version: exit status not 0: $(cat version.err)"
[ "$(cat version.out)" = "qoviset $version" ] || fail "qoviset.exe --version: '$(cat version.out)', expected 'qoviset $version'"
QOVISET_EXE=$exe "$wrapper" --version >version.out 2>version.err
[ $? = 0 ] || fail "qoviset --version: exit status not 0: $(cat version.err)"
[ "$(cat version.out)" = "qoviset $version" ] || fail "qoviset --version: '$(cat version.out)', expected 'qoviset $version'"
# Paths in messages are the scenario's own texts, not the resolved Z:\ form.
! grep -qF 'Z:' ./*.out ./*.err || fail "a message shows a resolved path: $(grep -lF 'Z:' ./*.out ./*.err)"

finish "qoviset end to end: all checks passed"
