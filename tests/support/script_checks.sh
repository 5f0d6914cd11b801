# shellcheck shell=bash
# Sourced by the end-to-end check scripts: a failed check is counted and the
# script goes on, so one run names every failure; `finish` or `finish_counts`
# ends the script.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# finish SUMMARY: exits 1 after any failure, else prints SUMMARY.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1"
}

passes=0

# check NAME COMMAND...: one named check, counted as passed or failed for
# finish_counts; answers whether it passed. A script may define
# check_details to print what a failed check's message should add.
check() {
  local name=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
    return 0
  fi
  fail "$name$(if declare -F check_details >/dev/null; then check_details; fi)"
  return 1
}

# finish_counts: the closing line "N passed, N failed"; exits 1 after any failure.
finish_counts() {
  echo "$passes passed, $failures failed"
  exit $((failures > 0))
}
