#!/usr/bin/env bash
# Checks the PE tables of the Windows runtime plug-in:
#   check_pe.sh OBJDUMP DLL
# Exports: the four entry points by their plain names, and nothing else.
# Imports, by DLL name: Qt's Core and Gui, the host runtime qovihost.dll
# (which must be among them), the C++ and C runtime and the system's own.
set -euo pipefail
objdump=$1 dll=$2
[ -f "$dll" ] || { echo "no DLL at $dll" >&2; exit 1; }
tables=$("$objdump" -p "$dll")

# The name pointer table lists "[index] name" lines after its heading.
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p' <<<"$tables" | sort)
expected=$(printf '%s\n' __plugin_cleanup __plugin_init __plugin_need_version __plugin_version)
status=0
if [ "$exports" != "$expected" ]; then
  echo "$dll: exports [$(tr '\n' ' ' <<<"$exports")], expected [$(tr '\n' ' ' <<<"$expected")]" >&2
  status=1
fi

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$tables")
[ -n "$imports" ] || { echo "$dll: objdump lists no imported DLL" >&2; exit 1; }
has_host=0
while read -r name; do
  case ${name,,} in
    qt5core.dll | qt5gui.dll) ;;
    qovihost.dll) has_host=1 ;;
    libstdc++-6.dll | libgcc_s_seh-1.dll | libwinpthread-1.dll | msvcrt.dll | kernel32.dll) ;;
    *) echo "$dll: imports $name, neither Qt, the host nor the C++ and C runtime" >&2; status=1 ;;
  esac
done <<<"$imports"
if [ $has_host -eq 0 ]; then
  echo "$dll: does not import the host runtime qovihost.dll" >&2
  status=1
fi
[ $status -eq 0 ] && echo "$dll: exports $(tr '\n' ' ' <<<"$exports")and imports $(tr '\n' ' ' <<<"$imports")"
exit $status
