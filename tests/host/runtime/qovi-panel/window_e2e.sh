#!/usr/bin/env bash
# qovi-panel --window on its own Xvfb display, driven by real X input:
#   window_e2e.sh QOVI_PANEL FOLVANE_SO TORBEL_SO SOURCE_DIR
# Every wait is on an output line or on the window being mapped, each with a
# deadline.
set -uo pipefail
# shellcheck source=../../../support/script_checks.sh
. "$(dirname "$0")/../../../support/script_checks.sh"
panel=$1 source=$4
work=$(mktemp -d)
plugins=$work/plugins
mkdir -p "$plugins"
ln -s "$(realpath "$2")" "$plugins/libdrawfolvane.so"
ln -s "$(realpath "$3")" "$plugins/libTorbel.so"
xvfb_pid= panel_pid=
cleanup() {
  exec 7>&- 2>/dev/null
  [ -n "$panel_pid" ] && kill "$panel_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; -displayfd names the first free one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0
unset QT_SCREEN_SCALE_FACTORS

# wait_line PATTERN: until a line of the run's output matches (grep -E), 10 s at most.
wait_line() {
  local deadline=$((SECONDS + 10))
  until grep -qE -- "$1" "$work/out.jsonl"; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$panel_pid" 2>/dev/null; then
      fail "no line /$1/ in: $(cat "$work/out.jsonl") $(cat "$work/err.txt")"
      return 1
    fi
    sleep 0.02
  done
}
# wait_step N: until the line of step N is there.
wait_step() { wait_line "^\\{\"step\":$1,"; }

# start NAME: qovi-panel --window on NAME.json, steps from the fifo on fd 7; sets $window.
start() {
  rm -f "$work/in" "$work/out.jsonl"
  mkfifo "$work/in"
  "$panel" --window --plugin-dir "$plugins" --out "$work/out" "$work/$1.json" <"$work/in" \
    >"$work/out.jsonl" 2>"$work/err.txt" &
  panel_pid=$!
  exec 7>"$work/in"
  window=$(timeout 10 xdotool search --sync --onlyvisible --name "^qovi-panel: $1\\.json\$" | head -n 1)
  [ -n "$window" ] || { fail "$1: no window was mapped; $(cat "$work/err.txt")"; return 1; }
}
# end_run [STATUS]: standard input ends, the run cleans up and exits with
# STATUS (default 0; 3 when a line carried an error).
end_run() {
  exec 7>&-
  local status=0
  timeout 10 tail --pid="$panel_pid" -f /dev/null || fail "the run did not end with its input"
  wait "$panel_pid" || status=$?
  panel_pid=
  [ "$status" = "${1:-0}" ] || fail "exit status $status: $(cat "$work/err.txt")"
}
# same_as_draw STEP FILE: the window's pixels, read from the X server, equal
# the draw step STEP's picture FILE. The repaint follows the step's line
# within the event loop, so the screenshot is retried for up to 5 s.
same_as_draw() {
  echo "{\"draw\": \"$2\", \"size\": [$3, $4]}" >&7
  wait_step "$1" || return 1
  local deadline=$((SECONDS + 5)) diff
  while :; do
    import -window "$window" "png:$work/shot.png" 2>"$work/import.err" &&
      diff=$(compare -metric AE "$work/shot.png" "$work/out/$2" null: 2>&1) && [ "$diff" = 0 ] && return 0
    if [ $SECONDS -ge $deadline ]; then
      echo "window and $2 differ: ${diff:-$(cat "$work/import.err")} pixels" >&2
      return 1
    fi
    sleep 0.05
  done
}
# --- the free curve: a press writes the curve value under it ---
cp "$source/examples/folvane-csv-file/folvane.stream" "$work/"
cp "$source/examples/folvane-csv-file/scenario.json" "$work/curve.json"
if start curve; then
  # The scenario's own step 2 pressed (158, 55); a real press there writes the same values.
  wait_step 4
  batch_writes=$(grep -B2 -m1 '^{"step":2,' "$work/out.jsonl" | grep '^{"write"')
  # Both sides empty would compare equal and prove nothing.
  check "the scenario's press writes values" test -n "$batch_writes"
  xdotool mousemove --window "$window" 158 55 mousedown 1
  wait_step 6
  check "press codes" grep -qxF '{"step":5,"object":"curve","action":22222,"ret":1}' "$work/out.jsonl"
  check "click record after the press" grep -qxF '{"step":6,"object":"curve","action":11111,"ret":0}' "$work/out.jsonl"
  check "a press writes the curve value" \
    test "$(sed -n '/^{"step":4,/,/^{"step":5,/p' "$work/out.jsonl" | grep '^{"write"')" = "$batch_writes"
  xdotool mousemove --window "$window" 300 200
  wait_step 7
  xdotool mouseup 1
  wait_step 8
  check "move then release" grep -qxF '{"step":8,"object":"curve","action":33333,"ret":0}' "$work/out.jsonl"
  check "a move writes another value" \
    test "$(sed -n '/^{"step":6,/,/^{"step":7,/p' "$work/out.jsonl" | grep -c '^{"write"')" = 2
  check "curve window is the draw" same_as_draw 9 curve-window.png 440 300
  # A step from standard input, and one that is not JSON.
  echo '{"object": "curve", "get": 3}' >&7
  echo '{"tick": ' >&7
  wait_step 11
  check "a get from standard input" grep -qE '^\{"step":10,"object":"curve","get":3,"ret":' "$work/out.jsonl"
  check "not JSON is an error line" grep -qE '^\{"step":11,"error":"not JSON' "$work/out.jsonl"
  check "not JSON is said once" bash -c "! grep -qF 'not JSON: not JSON' '$work/out.jsonl'"
  end_run 3
  check "the error line is summed up" grep -qE ': 1 of [0-9]+ lines carry an error; the first: \{"step":11,' "$work/err.txt"
  check "cleanup at the end" grep -qxF '{"plugin":"libdrawfolvane.so","cleanup":1}' "$work/out.jsonl"
fi

# --- the file browser: a quick second press opens a folder, a slow one does not ---
cat >"$work/browser.json" <<EOF
{
  "update_ini": "3.3.2.5883",
  "variables": [{"name": "dir", "type": "text"}, {"name": "name", "type": "text"}, {"name": "path", "type": "text"}],
  "storage": {"user_dir": [{"folder": "log", "time": "2024-3-1 08:00:00"},
                           {"file": "log/a.csv", "text": "x\n1\n", "time": "2024-3-1 09:00:00"}]},
  "plugins": ["libTorbel.so"],
  "objects": [{"name": "browser", "class": "Torbel", "stream": "$source/examples/torbel-list/torbel.stream",
               "region": [10, 10, 609, 409]}],
  "steps": [{"object": "browser", "action": -1}, {"draw": "start.png", "size": [620, 420]}]
}
EOF
# tap [REPEAT]: taps at the first row; between taps of a group 150 ms, as a
# quick hand gives them. Each group begins 700 ms after the last, too late to
# pair with it.
steps_seen=1
tap() {
  sleep 0.7
  xdotool mousemove --window "$window" 100 60 click --repeat "${1:-1}" --delay 150 1
  # Each tap is three steps: press, click record, release.
  steps_seen=$((steps_seen + 3 * ${1:-1}))
  wait_step "$steps_seen"
}
opened_log() { grep -qF '{"write":{"variable":"path","value":"$QOVI_DIR_USER/log"}}' "$work/out.jsonl"; }
if start browser; then
  wait_step 1
  tap
  tap # 850 ms after the first: two single presses on the user root
  check "slow presses open nothing" bash -c "! grep -qF '\$QOVI_DIR_USER/' '$work/out.jsonl'"
  tap 2 # opens the user root: its first row is now the folder log
  check "the root opened, not more" bash -c "! grep -qF '\$QOVI_DIR_USER/' '$work/out.jsonl'"
  check "a root press writes its script form" \
    grep -qxF '{"write":{"variable":"path","value":"$QOVI_DIR_USER"}}' "$work/out.jsonl"
  tap 2 # opens log
  check "a press on the folder writes its path" opened_log
  tap # the file a.csv, first row of log
  check "the folder opened on the double press" \
    grep -qxF '{"write":{"variable":"path","value":"$QOVI_DIR_USER/log/a.csv"}}' "$work/out.jsonl"
  check "browser window is the draw" same_as_draw $((steps_seen + 1)) browser-window.png 620 420
  end_run
fi

finish_counts
