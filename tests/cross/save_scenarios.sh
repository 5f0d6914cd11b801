# shellcheck shell=bash
# Sourced by the save scripts of this folder, once they have set `wrapper`
# (the qoviset wrapper, made absolute here) and `dest`: saving streams through
# a design-time plug-in under qoviset.exe, one scenario at a time, and the
# failures counted on the way (script_checks.sh).
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}" "${wrapper:?}" "${dest:?}"
wrapper=$(cd "$(dirname "$wrapper")" && pwd)/$(basename "$wrapper")
count=0
# shellcheck source=../support/script_checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"

# prepare_run PLUGIN UI_NAME: an empty DEST with the plug-in in DEST/run/.
prepare_run() {
  rm -rf "$dest"
  mkdir -p "$dest/run"
  cp "$1" "$dest/run/$2"
}

# save_scenario SCENARIO: SCENARIO (NAME.json) run in DEST/run/, which saves
# DEST/NAME.stream. A failed run or a missing stream is counted and answers 1.
save_scenario() {
  local name rc=0
  name=$(basename "$1" .json)
  cp "$1" "$dest/run/" || { fail "$name: cannot copy $1"; return 1; }
  (cd "$dest/run" && "$wrapper" "$name.json" >"$name.out" 2>"$name.err") || rc=$?
  if [ "$rc" -ne 0 ] || grep -q '"error"' "$dest/run/$name.out"; then
    fail "$name: qoviset status $rc: $(cat "$dest/run/$name.out" "$dest/run/$name.err")"
    return 1
  fi
  if [ ! -f "$dest/$name.stream" ]; then
    fail "$name: no $name.stream saved: $(cat "$dest/run/$name.out")"
    return 1
  fi
}

# finish_saving WHAT: exits 1 after any failure, else says how many were saved.
finish_saving() {
  finish "$1: $count saved into $dest"
}
