#!/usr/bin/env bash
# Torbel.ui driven by qoviset.exe's steps end to end: the list example loaded,
# checked against the environment's variables, found and renamed, checked
# again; the method records; the column handles listed and dragged; saved.
# Then the property sheet's appearance page, its scroll-bar boxes clicked.
#   torbel_qoviset_e2e.sh QOVISET_EXE TORBEL_UI LIST_STREAM WINE_RUN
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -uo pipefail
exe=$1 torbel=$2 stream=$3 wine_run=$4
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$torbel" "$work/Torbel.ui"
cp "$stream" "$work/list.stream"
cd "$work"
# shellcheck source=../../support/script_checks.sh
. "$(dirname "$0")/../../support/script_checks.sh"
# run NAME: qoviset.exe on NAME.json (Chinese UI), which must end with status 0.
run() {
  LC_ALL=zh_CN.UTF-8 "$wine_run" "$exe" "$1.json" >"$1.out" 2>"$1.err"
  local status=$?
  [ "$status" = 0 ] || fail "$1: exit status $status: $(cat "$1.err")"
}
# expect_steps NAME: the step lines of NAME.out are the lines on standard input.
expect_steps() {
  grep -F '{"step"' "$1.out" >"$1.seen"
  diff -u - "$1.seen" >"$1.diff" || { fail "$1: step lines differ:"; cat "$1.diff" >&2; }
}

cat >torbel.json <<'JSON'
{
  "environment": {
    "ui_language": 2052,
    "variables": [
      {"name": "sDir", "id": 7, "type": 3}, {"name": "sFile", "id": 8, "type": 3},
      {"name": "sFull", "id": 9, "type": 3}, {"name": "rTemp", "id": 12, "type": 2}
    ]
  },
  "plugin": "Torbel.ui",
  "steps": [
    {"init": {}},
    {"load": "list.stream"},
    {"generate": {}},
    {"find": {"text": "DIR"}},
    {"find": {"text": "DIR", "match_case": true}},
    {"find": {"text": "WenQuanYi"}},
    {"replace": {"name": "dir", "with": "sDir", "kind": 2}},
    {"replace": {"name": "name", "with": "sFile", "kind": 1}},
    {"replace": {"text": "name", "with": "sFile"}},
    {"replace": {"text": "path", "with": "rTemp", "whole_text": true}},
    {"generate": {}},
    {"replace": {"text": "rTemp", "with": "sFull"}},
    {"generate": {}},
    {"methods": {}},
    {"handles": {}},
    {"handles": {"drag": {"handle": 9, "to": [350, 20], "rect": [100, 10, 700, 400]}}},
    {"handles": {"drag": {"handle": 12, "to": [350, 20], "rect": [100, 10, 700, 400]}}},
    {"save": "saved.stream"},
    {"exit": {}}
  ]
}
JSON
run torbel

handles='[{"handle":1,"point":null,"cursor":null},{"handle":2,"point":null,"cursor":null},{"handle":3,"point":null,"cursor":null},{"handle":4,"point":null,"cursor":null},{"handle":5,"point":null,"cursor":null},{"handle":6,"point":null,"cursor":null},{"handle":7,"point":null,"cursor":null},{"handle":8,"point":null,"cursor":null},{"handle":9,"point":null,"cursor":"size_we"},{"handle":10,"point":null,"cursor":"size_we"},{"handle":11,"point":null,"cursor":"size_we"}]'
expect_steps torbel <<LINES
{"step":0,"ret":1}
{"step":1,"ret":1}
{"step":2,"ret":0,"faults":[{"name":"dir","message":"未知对象","source":"ReportError"},{"name":"name","message":"未知对象","source":"ReportError"},{"name":"path","message":"未知对象","source":"ReportError"}]}
{"step":3,"ret":1}
{"step":4,"ret":0}
{"step":5,"ret":0}
{"step":6,"ret":1}
{"step":7,"ret":0}
{"step":8,"ret":1}
{"step":9,"ret":1}
{"step":10,"ret":0,"faults":[{"name":"rTemp","message":"变量类型不匹配！","source":"ReportError"}]}
{"step":11,"ret":1}
{"step":12,"ret":1,"faults":[]}
{"step":13,"ret":1,"properties":0,"methods":18,"events":0}
{"step":14,"ret":1,"count":11,"second":0,"handles":$handles}
{"step":15,"ret":1,"count":11,"second":0,"handles":$handles}
{"step":16,"ret":0,"count":11,"second":0,"handles":$handles}
{"step":17,"ret":1}
{"step":18,"ret":1}
LINES

[ "$(grep -c '^{"method"' torbel.out)" = 18 ] || fail "not 18 method lines"
grep -qxF '{"method":{"number":14,"name":"FileSort","description":"排序（可对“名称”、“修改时间”、“大小”进行升序、降序排列显示）","returns":3,"kind":2,"params":[3,3]}}' torbel.out ||
  fail "method 14: $(grep '"number":14' torbel.out)"
# Only the outputs that passed are marked used: sDir and sFile by both later
# checks, sFull by the last, rTemp never.
for expected in sDir:2 sFile:2 sFull:1 rTemp:0; do
  name=${expected%:*}
  seen=$(grep -c "\"name\":\"IQoviSet::MarkVariableUsed\",\"args\":\[\"$name\"" torbel.out)
  [ "$seen" = "${expected#*:}" ] || fail "$name marked used $seen times: $(grep MarkVariableUsed torbel.out)"
done
[ -s saved.stream ] || fail "no saved stream"

# The appearance page's scroll-bar boxes have the ids of the sheet's Check and
# Rights buttons (8003, 8004): while the page shows, a click takes the box;
# while another page shows, the sheet's Check. Both flags, adjacent integers
# of the body, go from 0 to 1 and nothing else of the stream changes.
cat >scroll.json <<'JSON'
{
  "environment": {"ui_language": 2052},
  "plugin": "Torbel.ui",
  "steps": [
    {"init": {}},
    {"save": "before.stream"},
    {"edit": {"timeout": 60, "actions": [{"select_tab": 0}, {"click": 8003}, {"click": 8004},
      {"select_tab": 1}, {"click": 8003}, {"answer_box": "ok"}, {"click": 8001}]}},
    {"save": "after.stream"},
    {"exit": {}}
  ]
}
JSON
run scroll
expect_steps scroll <<LINES
{"step":0,"ret":1}
{"step":1,"ret":1}
{"step":2,"ret":1}
{"step":3,"ret":1}
{"step":4,"ret":1}
LINES
boxes=$(grep -F '{"box"' scroll.out)
case $boxes in
  '{"box":{"caption":"Torbel","text":"组态结果检查完毕!\n组态设置正确, 没有错误!",'*'"answer":"ok"}}') ;;
  *) fail "scroll: not the one box of the sheet's check: $boxes" ;;
esac
changed=$(cmp -l before.stream after.stream | awk '{printf "%s %s %s;", $1, $2, $3}')
first=${changed%% *}
[ -n "$first" ] && [ "$changed" = "$first 0 1;$((first + 4)) 0 1;" ] ||
  fail "scroll: the stream should change in the two flags only, from 0 to 1: $changed"

finish "Torbel.ui through qoviset.exe: all checks passed"
