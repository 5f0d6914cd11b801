#!/usr/bin/env bash
# Saves free-curve streams through Folvane.ui under qoviset.exe and checks
# their headers:
#   save_streams.sh WRAPPER FOLVANE_UI SCENARIO_DIR DATA_DIR DEST
# Every SCENARIO_DIR/NAME.json runs in DEST/run/ (beside copies of the
# plug-in and of DATA_DIR/folvane_edited.stream) and saves DEST/NAME.stream;
# the runtime tests read that folder back (QOVI_CROSS_STREAMS).
# Needs QOVI_WINE_DIR (the build's Wine fixture).
set -euo pipefail
wrapper=$1 plugin=$2 scenarios=$3 data=$4 dest=$5
wrapper=$(cd "$(dirname "$wrapper")" && pwd)/$(basename "$wrapper")
: "${QOVI_WINE_DIR:?run through ctest (QOVI_WINE_DIR)}"

rm -rf "$dest"
mkdir -p "$dest/run"
cp "$plugin" "$dest/run/Folvane.ui"
cp "$data/folvane_edited.stream" "$dest/run/"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# hex FILE OFFSET COUNT: the bytes as "5a 9d ...".
hex() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# packed FORMAT VALUE: perl's little-endian encoding of VALUE, as hex() prints it.
packed() { perl -e 'print join " ", unpack("(H2)*", pack($ARGV[0], $ARGV[1]))' "$1" "$2"; }

# The host version an environment gives: major + minor / 100 in double from
# two floats; -1.0 for null. No key: the stand-in's default [3.3, 2.5166].
host_bytes() { # SCENARIO
  local version_field
  version_field=$(tr -d '\r\n' <"$1" | grep -o '"host_version"[[:space:]]*:[[:space:]]*\(null\|\[[^]]*\]\)' |
    sed 's/.*:[[:space:]]*//' || true)
  case "$version_field" in
  null) packed 'd<' -1.0 ;;
  "") host_bytes_of 3.3 2.5166 ;;
  *)
    version_field=${version_field//[][ ]/}
    host_bytes_of "${version_field%,*}" "${version_field#*,}"
    ;;
  esac
}
host_bytes_of() { # MAJOR MINOR
  perl -e 'my $f = sub { unpack("f<", pack("f<", shift)) };
    print join " ", unpack("(H2)*", pack("d<", $f->($ARGV[0]) + $f->($ARGV[1]) / 100.0))' "$1" "$2"
}

framework=$(packed 'd<' 3.314317)
[ "$framework" = "5a 9d 9c a1 b8 83 0a 40" ] || fail "perl packs 3.314317 as $framework"
object_version=$(packed 'l<' 332001)

check_header() { # NAME SCENARIO
  local stream=$dest/$1.stream got
  got=$(hex "$stream" 0 8)
  [ "$got" = "$framework" ] || fail "$1: framework version at 0 is $got, expected $framework"
  got=$(hex "$stream" 8 8)
  [ "$got" = "$(host_bytes "$2")" ] || fail "$1: host version at 8 is $got, expected $(host_bytes "$2")"
  got=$(hex "$stream" 16 4)
  [ "$got" = "$object_version" ] || fail "$1: object version at 16 is $got, expected $object_version"
}

count=0
for scenario in "$scenarios"/*.json; do
  name=$(basename "$scenario" .json)
  cp "$scenario" "$dest/run/"
  rc=0
  (cd "$dest/run" && "$wrapper" "$name.json" >"$name.out" 2>"$name.err") || rc=$?
  if [ "$rc" -ne 0 ] || grep -q '"error"' "$dest/run/$name.out"; then
    fail "$name: qoviset status $rc: $(cat "$dest/run/$name.out" "$dest/run/$name.err")"
    continue
  fi
  if [ ! -f "$dest/$name.stream" ]; then
    fail "$name: no $name.stream saved: $(cat "$dest/run/$name.out")"
    continue
  fi
  size=$(stat -c %s "$dest/$name.stream")
  if [ "$size" -le 20 ]; then
    fail "$name: $size bytes, no body after the header"
    continue
  fi
  check_header "$name" "$scenario"
  count=$((count + 1))
done

# Loaded and saved again: the header and the row limits change, no length.
input=$(stat -c %s "$data/folvane_edited.stream")
if [ -f "$dest/edited.stream" ] && [ "$(stat -c %s "$dest/edited.stream")" -ne "$input" ]; then
  fail "edited: $(stat -c %s "$dest/edited.stream") bytes, the input has $input"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "cross streams: $count saved into $dest"
