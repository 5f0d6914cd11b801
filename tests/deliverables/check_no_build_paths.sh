#!/usr/bin/env bash
# Checks that a deliverable carries nothing of the machine that built it:
#   check_no_build_paths.sh READELF|- FILE FOLDER...
# An ELF library has no RPATH or RUNPATH entry (a panel would load libraries
# from that folder); no file holds one of the FOLDERs (the source and build
# trees, the sysroot or the Qt it was built against) among its strings,
# 8-bit or UTF-16. READELF may be "-" for a PE file.
set -euo pipefail
readelf=$1 file=$2
shift 2
[ -f "$file" ] || { echo "no deliverable at $file" >&2; exit 1; }
[ $# -gt 0 ] || { echo "no folder to look for" >&2; exit 2; }

status=0
case $(head -c 4 "$file" | od -An -tx1 | tr -d ' \n') in
  7f454c46)
    [ "$readelf" != - ] || { echo "$file: an ELF file needs readelf" >&2; exit 2; }
    dynamic=$("$readelf" -d "$file")
    [ -n "$dynamic" ] || { echo "$file: readelf lists no dynamic section" >&2; exit 1; }
    if grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic" >&2; then
      echo "$file: has a library search path of its own" >&2
      status=1
    fi
    ;;
  4d5a*) ;;
  *) echo "$file: neither ELF nor PE" >&2; exit 1 ;;
esac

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
[ $status -eq 0 ] && echo "$file: no search path, none of [$*]"
exit $status
