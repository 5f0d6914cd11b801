#!/usr/bin/env bash
# dpi_run.sh DPI FACTOR WINE_RUN PROGRAM ARGS...: runs the program with the
# Wine prefix set to DPI pixels per inch, expecting the scale FACTOR, and
# puts the prefix back to 96 whatever happens.
set -euo pipefail
dpi=$1 factor=$2 run=$3
shift 3
set_dpi() {
  "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  "$run" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
trap 'set_dpi 96' EXIT
set_dpi "$dpi"
QOVI_EXPECTED_DPI_FACTOR=$factor "$run" "$@"
