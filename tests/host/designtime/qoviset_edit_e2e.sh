#!/usr/bin/env bash
# qoviset.exe's edit step end to end against SheetFixture.ui:
#   qoviset_edit_e2e.sh QOVISET_EXE SHEET_FIXTURE_UI WINE_RUN
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -uo pipefail
# shellcheck source=../../support/script_checks.sh
. "$(dirname "$0")/../../support/script_checks.sh"
exe=$1 fixture=$2 wine_run=$3
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixture" "$work/SheetFixture.ui"
cd "$work"

# run NAME: qoviset.exe on NAME.json (English UI); output, stderr, status, seconds.
run() {
  local start=$SECONDS
  LC_ALL=C.UTF-8 "$wine_run" "$exe" "$1.json" >"$1.out" 2>"$1.err"
  echo $? >"$1.status"
  echo $((SECONDS - start)) >"$1.seconds"
}
expect_status() {
  [ "$(cat "$1.status")" = "$2" ] || fail "$1: exit status $(cat "$1.status"), expected $2; stderr: $(cat "$1.err")"
}
expect_line() { # NAME LINE: an exact output line
  grep -qxF -- "$2" "$1.out" || fail "$1: no line $2 in: $(cat "$1.out")"
}
expect_text() { # NAME TEXT: somewhere in the output
  grep -qF -- "$2" "$1.out" || fail "$1: no '$2' in: $(cat "$1.out")"
}

# --- pick a colour and a line, a failing check answered, OK ---
cat >picks.json <<'EOF2'
{
  "plugin": "SheetFixture.ui",
  "steps": [
    {"init": {}},
    {"edit": {"actions": [
      {"select_tab": 0},
      {"pick_color": {"control": 9111, "page": "standard", "cell": 9}},
      {"pick_line": {"control": 9112, "width": 5}},
      {"screenshot": "picked.png"},
      {"select_tab": 1},
      {"set_text": {"control": 9122, "text": "xyz"}},
      {"click": 8003},
      {"answer_box": "ok"},
      {"set_text": {"control": 9122, "text": ""}},
      {"key": {"key": "PageDown", "ctrl": true}},
      {"key": {"key": "Return"}}
    ]}}
  ]
}
EOF2
run picks
expect_status picks 0
expect_line picks '{"box":{"caption":"SheetFixture","text":"组态错误!\n\"V1\"---xyz!","icon":"error","answer":"ok"}}'
expect_line picks '{"debug":"sheet OK: colour 0000FF has 1, line 5 style 6, number 50, variable \"\", fault \"\""}'
expect_line picks '{"screenshot":"picked.png"}'
expect_line picks '{"step":1,"ret":1}'
[ "$(head -c 8 picked.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "picked.png is not a PNG"

# --- a message box nobody answers fails the step within seconds ---
cat >unanswered.json <<'EOF2'
{
  "plugin": "SheetFixture.ui",
  "steps": [
    {"init": {}},
    {"edit": {"timeout": 60, "actions": [
      {"set_text": {"control": 9122, "text": "xyz"}},
      {"click": 8003}
    ]}},
    {"exit": {}}
  ]
}
EOF2
run unanswered
expect_status unanswered 4
expect_text unanswered '{"step":1,"error":"step 3 (the dialog closes after the last action) was never done; open: '
expect_text unanswered 'saying \"组态错误!\n\"V1\"---xyz!\"'
[ "$(cat unanswered.seconds)" -lt 20 ] || fail "unanswered: took $(cat unanswered.seconds) s"

# --- a dialog that closes before the last action ---
cat >early.json <<'EOF2'
{
  "plugin": "SheetFixture.ui",
  "steps": [
    {"init": {}},
    {"edit": {"actions": [{"key": {"key": "Escape"}}, {"click": 8003}]}}
  ]
}
EOF2
run early
expect_status early 4
expect_line early '{"debug":"sheet cancelled: colour 008000 has 1, line 1 style 6, number 50, variable \"\", fault \"\""}'
expect_text early '{"step":1,"error":"the dialog closed before step 2 (click)'

# --- a dialog that closes by itself once its last box is answered ---
cat >closes.json <<'EOF2'
{
  "plugin": "SheetFixture.ui",
  "steps": [
    {"init": {}},
    {"edit": {"actions": [
      {"select_tab": 1},
      {"set_text": {"control": 9122, "text": "note: all set"}},
      {"click": 8001},
      {"answer_box": "ok"}
    ]}},
    {"exit": {}}
  ]
}
EOF2
run closes
expect_status closes 0
expect_line closes '{"box":{"caption":"SheetFixture","text":"all set","icon":"information","answer":"ok"}}'
expect_line closes '{"step":1,"ret":1}'
expect_line closes '{"step":2,"ret":1}'

# --- scenario errors name the action ---
cat >bad.json <<'EOF2'
{"plugin": "SheetFixture.ui", "steps": [{"edit": {"actions": [{"pick_line": {"control": 9112, "width": 7}}]}}]}
EOF2
run bad
expect_status bad 2
grep -qF 'steps[0].edit.actions[0].pick_line.width must be from 1 to 6' bad.err || fail "bad: $(cat bad.err)"

finish "5 passed, 0 failed"
