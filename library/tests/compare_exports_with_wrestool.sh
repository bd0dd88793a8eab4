#!/bin/sh
# Every icon the library exported from shell32.dll must hold, by icotool's
# reading, the same images as the group icon wrestool extracts from the module.
#   compare_exports_with_wrestool.sh EXPORT_FOLDER MODULE
set -eu
folder=$1
module=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
for exported in "$folder"/*.ico; do
  name=$(basename "$exported" .ico)
  wrestool -x -t14 -n "$name" "$module" >"$work/expected.ico"
  icotool -l "$work/expected.ico" >"$work/expected.txt"
  icotool -l "$exported" >"$work/actual.txt"
  if ! cmp -s "$work/expected.txt" "$work/actual.txt"; then
    echo "icon $name differs from wrestool's:"
    diff "$work/expected.txt" "$work/actual.txt" || true
    exit 1
  fi
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no exported icons in $folder"; exit 1; }
echo "$count exported icons match wrestool"
