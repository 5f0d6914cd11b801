#!/usr/bin/env bash
# Checks that a deliverable carries nothing of the machine that built it:
#   check_no_build_paths.sh OBJDUMP FILE FOLDER...
# No RPATH or RUNPATH entry (a panel would load libraries from that folder),
# no debugging sections (they name the folders of the build and of the
# toolchain's libraries), and none of the FOLDERs (the source and build
# trees, the sysroot or the Qt it was built against) among its strings,
# 8-bit or UTF-16.
set -euo pipefail
objdump=$1 file=$2
shift 2
[ -f "$file" ] || { echo "no deliverable at $file" >&2; exit 1; }
[ $# -gt 0 ] || { echo "no folder to look for" >&2; exit 2; }

status=0
headers=$("$objdump" -p "$file")
sections=$("$objdump" -h "$file")
[ -n "$sections" ] || { echo "$file: objdump lists no section" >&2; exit 1; }
if grep -E '^[[:space:]]+(RPATH|RUNPATH)[[:space:]]' <<<"$headers" >&2; then
  echo "$file: has a library search path of its own" >&2
  status=1
fi
if grep -E '^[[:space:]]*[0-9]+[[:space:]]+\.z?debug' <<<"$sections" >&2; then
  echo "$file: has debugging sections" >&2
  status=1
fi

texts=$({ strings -a "$file"; strings -a -e l "$file"; })
for folder in "$@"; do
  [ -n "$folder" ] || continue
  found=$(grep -F -- "$folder" <<<"$texts" || true)
  if [ -n "$found" ]; then
    head -n 5 <<<"$found" | sed 's/^/  /' >&2
    echo "$file: holds the build machine's $folder" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "$file: no search path, no debugging sections, none of [$*]"
exit $status
