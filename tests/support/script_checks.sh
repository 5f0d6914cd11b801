# shellcheck shell=bash
# Sourced by the end-to-end check scripts: a failed check is counted and the
# script goes on, so one run names every failure; `finish` ends the script.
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
