# shellcheck shell=bash
# Sourced by the save scripts of this folder, once they have set `wrapper`
# (the qoviset wrapper, made absolute here) and `dest`: saving streams through
# a design-time plug-in under qoviset.exe, one scenario at a time, and the
# failures counted on the way.
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}" "${wrapper:?}" "${dest:?}"
wrapper=$(cd "$(dirname "$wrapper")" && pwd)/$(basename "$wrapper")
failures=0
count=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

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

# finish WHAT: exits 1 after any failure, else says how many were saved.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1: $count saved into $dest"
}
