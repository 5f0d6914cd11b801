#!/usr/bin/env bash
# Runs one example with the native build and with an ARM build under the
# emulator, then compares what both wrote: every PNG pixel for pixel and the
# output lines text for text. Where they differ, says why as far as the
# evidence shows.
#   compare_example.sh NATIVE_BUILD ARM_BUILD SYSROOT PNG_COMPARE NAME WORK
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$1 arm=$2 sysroot=$3 png_compare=$4 name=$5 work=$6
run_arm=("$root/scripts/arm-run" "$sysroot")

[ -x "$native/host/runtime/qovi-panel/qovi-panel" ] || { echo "no native qovi-panel in $native" >&2; exit 1; }
source "$root/tests/support/compare_runs.sh"
compare=("${run_arm[@]}" "$png_compare")
status=0
compare_runs "$native" "$arm" "$name" "$work" arm run_arm compare || status=$?
[ $status -eq 0 ] && { echo "$name: same pixels and same output lines on x86_64 and ARM"; exit 0; }
[ $status -eq 2 ] && exit 1

if [ -e "$sysroot/etc/fonts" ] || [ -e "$sysroot/usr/share/fonts" ]; then
  echo "reason: the sysroot carries fonts or a font configuration of its own, which the emulator" \
    "serves instead of the machine's: text is shaped with other fonts or hinting, and the plot" \
    "layout follows the text widths" >&2
elif [ $lines_differ -eq 1 ]; then
  echo "reason: the two builds compute different values (the lines above), so they lay out or" \
    "answer differently; qreal and the plug-in's arithmetic are the same width on both" >&2
else
  echo "reason: same values, different pixels: the raster engine's x86_64 and ARM paths" \
    "(SIMD against plain C blending) round differently at the pixels listed" >&2
fi
exit 1
