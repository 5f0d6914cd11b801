#!/usr/bin/env bash
# Proves that an ARM library needs no floating-point unit:
#   check_no_fpu.sh READELF OBJDUMP LIBRARY            passes when nothing needs one
#   check_no_fpu.sh READELF OBJDUMP LIBRARY --has-fpu  passes when both the
#       attributes and the instructions show one (the check run on a
#       hard-float library, so that it is seen to find what it looks for)
# It reads the ELF header's float ABI, the build attributes (CPU architecture,
# FP and SIMD tags) and every disassembled instruction: objdump names each
# VFP and NEON instruction, and any access to their coprocessors cp10/cp11,
# with a UAL mnemonic that starts with "v"; no ARM core mnemonic does.
set -euo pipefail
readelf=$1 objdump=$2 lib=$3 mode=${4:-}
[ -f "$lib" ] || { echo "no library at $lib" >&2; exit 1; }

header=$("$readelf" -h "$lib")
attrs=$("$readelf" -A "$lib")
attr_findings=()
grep -q 'soft-float ABI' <<<"$header" || attr_findings+=("ELF flags: $(grep Flags <<<"$header" | sed 's/^ *//')")
grep -Eq 'Tag_CPU_arch: v5' <<<"$attrs" || attr_findings+=("$(grep -E 'Tag_CPU_arch:' <<<"$attrs" | sed 's/^ *//' || echo 'no Tag_CPU_arch')")
while read -r tag; do
  [ -n "$tag" ] && attr_findings+=("attribute $tag")
done < <(grep -E 'Tag_(FP_arch|Advanced_SIMD_arch|ABI_VFP_args|ABI_HardFP_use|MVE_arch)' <<<"$attrs" | sed 's/^ *//')

# Lines of objdump -d: "  addr:<TAB>mnemonic<TAB>operands".
insns=$("$objdump" -d --no-show-raw-insn "$lib" |
  awk -F'\t' '/^ *[0-9a-f]+:\t/ {
      m = $2; sub(/ .*/, "", m)
      if (m ~ /^v[a-z]/)
        { n++; if (n <= 5) print $0 }
    } END { print n + 0 }')
count=$(tail -n1 <<<"$insns")
examples=$(sed '$d' <<<"$insns")

if [ "$mode" = --has-fpu ]; then
  if [ ${#attr_findings[@]} -gt 0 ] && [ "$count" -gt 0 ]; then
    echo "$lib: the check finds the FPU: ${attr_findings[*]}; $count FPU instruction(s)"
    exit 0
  fi
  echo "$lib: expected a hard-float library, the check found attributes [${attr_findings[*]}] and $count FPU instruction(s)" >&2
  exit 1
fi

status=0
for f in "${attr_findings[@]}"; do
  echo "$lib: $f" >&2
  status=1
done
if [ "$count" -gt 0 ]; then
  echo "$lib: $count instruction(s) need an FPU, for example:" >&2
  echo "$examples" >&2
  status=1
fi
[ $status -eq 0 ] && echo "$lib: ARMv5, soft-float ABI, no FP attribute, no FPU instruction"
exit $status
