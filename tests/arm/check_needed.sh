#!/usr/bin/env bash
# Checks the load-time dependencies (DT_NEEDED) of a runtime plug-in:
#   check_needed.sh READELF LIBRARY linked|process
# Qt modules: Core and Gui, which the plug-ins use, and Network, which the
# panel builds may name; no other. Besides Qt only the C++ and C runtime.
# "linked": the host's runtime library must be among them; "process": it must
# not, the plug-in takes the host's functions from the host process.
set -euo pipefail
readelf=$1 lib=$2 host=$3
[ -f "$lib" ] || { echo "no library at $lib" >&2; exit 1; }
case $host in linked | process) ;; *) echo "host must be linked or process, not '$host'" >&2; exit 2 ;; esac

needed=$("$readelf" -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || { echo "$lib: readelf lists no NEEDED entry" >&2; exit 1; }
status=0
has_host=0
while read -r so; do
  case $so in
    libQt5Core.so.5 | libQt5Gui.so.5 | libQt5Network.so.5) ;;
    libQt5*) echo "$lib: needs the Qt module $so" >&2; status=1 ;;
    libqovihost.so) has_host=1 ;;
    libstdc++.so.6 | libgcc_s.so.1 | libm.so.6 | libc.so.6 | ld-linux*.so.*) ;;
    *) echo "$lib: needs $so, neither Qt nor the C++ and C runtime" >&2; status=1 ;;
  esac
done <<<"$needed"
if [ "$host" = linked ] && [ $has_host -eq 0 ]; then
  echo "$lib: does not list the host runtime library libqovihost.so" >&2
  status=1
elif [ "$host" = process ] && [ $has_host -eq 1 ]; then
  echo "$lib: lists libqovihost.so, but takes the host's functions from the process" >&2
  status=1
fi
[ $status -eq 0 ] && echo "$lib: needs $(tr '\n' ' ' <<<"$needed")"
exit $status
