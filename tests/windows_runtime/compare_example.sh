#!/usr/bin/env bash
# Runs one example with the native build and with the Windows runtime build
# under Wine, then compares what both wrote: every PNG pixel for pixel and the
# output lines text for text. The Windows build draws text with the system's
# fonts, whose glyphs and widths differ from the native build's: both run the
# example with its marks hidden, from its stream in unmarked/.
#   compare_example.sh NATIVE_BUILD WINDOWS_BUILD PNG_COMPARE NAME WORK [--shift-by-one]
# With --shift-by-one a pixel may stand one position off where the other
# build put it: the Windows build may map plot values in the wider qreal,
# and its pixel positions are allowed to differ by one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$1 windows=$2 png_compare=$3 name=$4 work=$5 allowance=${6:-}
source "$root/tests/support/compare_runs.sh"

export QOVI_EXAMPLE_DIR=$work.example
rm -rf "$QOVI_EXAMPLE_DIR"
mkdir -p "$(dirname "$QOVI_EXAMPLE_DIR")"
cp -r "$root/examples/$name" "$QOVI_EXAMPLE_DIR"
cp "$(dirname "$0")/unmarked/$name.stream" "$QOVI_EXAMPLE_DIR/folvane.stream"
runner=("$root/scripts/wine-run")
compare=("$root/scripts/wine-run" "$png_compare" ${allowance:+"$allowance"})
if compare_runs "$native" "$windows" "$name" "$work" windows runner compare; then
  echo "$name: the same pictures${allowance:+ (positions within one pixel)} and output lines natively and on Windows"
  exit 0
fi
exit 1
