#!/usr/bin/env bash
# Every translatable text of src/ has a translation in each .ts file: lupdate
# reads the sources into a copy of the file, and nothing may come out new or
# unfinished. After adding texts: cmake --build build --target
# update_translations, then translate what is marked unfinished.
# Usage: check-complete.sh LUPDATE SOURCE_DIR TS_FILE...
set -euo pipefail
lupdate=$1
src=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -locations none -no-obsolete -extensions cpp,h,ui "$src" -ts "$copy" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; exit 1; }
  if grep -q 'type="unfinished"' "$copy"; then
    echo "$(basename "$ts"): texts without a translation:" >&2
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' >&2
    status=1
  fi
done
exit $status
