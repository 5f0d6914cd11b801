#!/usr/bin/env bash
# The newcomer's path: the built files the README names are where it says,
# and examples/folvane-designtime/qoviset.json runs as it is from the top of
# the tree. Needs QOVI_WINE_DIR (the build's Wine fixture).
#   example_in_place.sh SOURCE_DIR
set -uo pipefail
# shellcheck source=../../support/script_checks.sh
. "$(dirname "$0")/../../support/script_checks.sh"
root=$1
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"

paths=$(grep -o '^| [^|]* | `build/windows/[^`]*` |$' "$root/host/designtime/README.md" | grep -o 'build/windows/[^`]*')
[ "$(echo "$paths" | grep -c .)" -eq 4 ] || fail "the README's table of built files has changed: $paths"
for path in $paths; do
  [ -f "$root/$path" ] || fail "host/designtime/README.md names $path, which the build did not make"
done

stream=$root/build/windows/folvane-designtime.stream
rm -f "$stream"
out=$(cd "$root" && build/windows/host/designtime/standin/qoviset examples/folvane-designtime/qoviset.json 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the example exits with $status: $out"
[ -s "$stream" ] || fail "the example saved no stream at $stream"
echo "$out" | grep -q '^{"step":2,"ret":1}$' || fail "the store step did not answer 1: $out"
finish "the README's built files and the qoviset example are in place"
