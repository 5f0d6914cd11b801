# Sourced by the pixel comparisons of the cross builds (tests/arm,
# tests/windows_runtime):
#   compare_runs NATIVE_BUILD OTHER_BUILD NAME WORK SIDE RUNNER COMPARE
# runs example NAME with the native build's qovi-panel and with OTHER_BUILD's
# through the command array named RUNNER (into WORK/native and WORK/SIDE),
# then compares what both wrote: each PNG with the command array named
# COMPARE followed by the two files, and the output lines text for text.
# Returns 0 when all agree, 1 when they differ (lines_differ is 1 when the
# lines do), 2 when a run failed or painted nothing.
compare_runs() {
  local native=$1 other=$2 name=$3 work=$4 side=$5
  local -n runner_words=$6 compare_words=$7
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  lines_differ=0
  rm -rf "$work"
  local run build through
  for run in native "$side"; do
    build=$native through=()
    if [ "$run" = "$side" ]; then
      build=$other through=("${runner_words[@]}")
    fi
    if ! "$root/scripts/panel-example" "$build" "$work/plugins-$run" "$name" "$work/$run" "${through[@]}"; then
      echo "$name: qovi-panel of the $run build failed:" >&2
      cat "$work/$run/stderr.txt" >&2
      return 2
    fi
    # Two screens without the plug-ins would compare equal and prove nothing.
    if grep '^{"plugin":[^,]*,"error"' "$work/$run/output.jsonl" >&2; then
      echo "$name: a plug-in of the $run build did not load" >&2
      return 2
    fi
  done

  shopt -s nullglob
  local pngs=("$work"/native/*.png) png file report status=0
  [ ${#pngs[@]} -gt 0 ] || { echo "$name: the native run painted no PNG" >&2; return 2; }
  for png in "${pngs[@]}"; do
    file=$(basename "$png")
    if [ ! -f "$work/$side/$file" ]; then
      echo "$file: painted by the native build only" >&2
      status=1
    elif report=$("${compare_words[@]}" "$png" "$work/$side/$file" | tr -d '\r'); then
      echo "$file: $report"
    else
      echo "$file: $report" >&2
      status=1
    fi
  done
  if ! diff -u "$work/native/output.jsonl" "$work/$side/output.jsonl" >"$work/output.diff"; then
    echo "the output lines differ:" >&2
    cat "$work/output.diff" >&2
    lines_differ=1
    status=1
  fi
  return $status
}
