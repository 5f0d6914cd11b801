#!/usr/bin/env bash
# Folvane.ui's Init version checks and Exit, driven through qoviset.exe:
#   init_versions.sh QOVISET_EXE FOLVANE_UI WINE_RUN
set -uo pipefail
# shellcheck source=../../support/script_checks.sh
. "$(dirname "$0")/../../support/script_checks.sh"
exe=$1 ui=$2 wine_run=$3
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ui" "$work/Folvane.ui"
cd "$work"

# expect_case ENVIRONMENT EXPECTED_INIT: Init, then SvrGetVersionInfo, Exit, and Exit again without object.
expect_case() {
  local environment=$1 expected=$2 name=case$((++n))
  printf '{"environment": %s, "plugin": "Folvane.ui", "steps": [{"init": {}}, {"version_info": {}}, {"exit": {}}, {"exit": {}}]}\n' \
    "$environment" >"$name.json"
  "$wine_run" "$exe" "$name.json" >"$name.out" 2>"$name.err"
  local want
  for want in "{\"step\":0,\"ret\":$expected}" '{"step":1,"ret":1,"version":3.314317}' \
              '{"step":2,"ret":1}' '{"step":3,"ret":0}'; do
    grep -qxF -- "$want" "$name.out" || {
      fail "$environment: no line $want in: $(cat "$name.out" "$name.err")"
    }
  done
}

n=0
expect_case '{"host_version": [3.3, 2.5166]}' 1
expect_case '{"host_version": [3.3, 2.5]}' 0
expect_case '{"host_version": [3.4, 0.0]}' 1
expect_case '{"host_version": [3.4, 9.9]}' 1
expect_case '{"host_version": [3.2, 9.9]}' 0
expect_case '{"host_version": null, "host_version_ex": [3, 3, 2, 5165]}' 0
expect_case '{"host_version": null, "host_version_ex": [3, 3, 2, 5166]}' 1
expect_case '{"host_version": null, "host_version_ex": [3, 3, 3, 0]}' 1
expect_case '{"host_version": null, "host_version_ex": [3, 2, 9, 9999]}' 0

finish "init_versions: $n cases passed"
