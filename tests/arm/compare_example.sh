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

[ -x "$native/tools/qovi-panel/qovi-panel" ] || { echo "no native qovi-panel in $native" >&2; exit 1; }
rm -rf "$work"
for side in x86_64 arm; do
  runner=()
  build=$native
  if [ $side = arm ]; then
    runner=("${run_arm[@]}")
    build=$arm
  fi
  if ! "$root/scripts/panel-example" "$build" "$work/plugins-$side" "$name" "$work/$side" "${runner[@]}"; then
    echo "$name: qovi-panel of the $side build failed:" >&2
    cat "$work/$side/stderr.txt" >&2
    exit 1
  fi
  # Two screens without the plug-ins would compare equal and prove nothing.
  if grep '^{"plugin":[^,]*,"error"' "$work/$side/output.jsonl" >&2; then
    echo "$name: a plug-in of the $side build did not load" >&2
    exit 1
  fi
done

shopt -s nullglob
pngs=("$work"/x86_64/*.png)
[ ${#pngs[@]} -gt 0 ] || { echo "$name: the x86_64 run painted no PNG" >&2; exit 1; }
status=0
for png in "${pngs[@]}"; do
  file=$(basename "$png")
  if [ ! -f "$work/arm/$file" ]; then
    echo "$file: painted by x86_64 only" >&2
    status=1
  elif report=$("${run_arm[@]}" "$png_compare" "$png" "$work/arm/$file"); then
    echo "$file: $report"
  else
    echo "$file: $report" >&2
    status=1
  fi
done
lines_differ=0
if ! diff -u "$work/x86_64/output.jsonl" "$work/arm/output.jsonl" >"$work/output.diff"; then
  echo "the output lines differ:" >&2
  cat "$work/output.diff" >&2
  lines_differ=1
  status=1
fi
[ $status -eq 0 ] && { echo "$name: same pixels and same output lines on x86_64 and ARM"; exit 0; }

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
