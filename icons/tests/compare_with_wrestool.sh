#!/bin/sh
# Compares the group icons our loader listed with what icoutils' wrestool lists
# for the same module, in order.
#   compare_with_wrestool.sh LIST MODULE
set -eu
list=$1
module=$2
expected=$(wrestool -l -t14 "$module" | sed -n "s/.*--name=\([^ ]*\) .*/\1/p" | tr -d "'" | uniq)
actual=$(tr -d '\r' <"$list")
if [ "$expected" != "$actual" ]; then
  echo "group icons differ from wrestool's list:"
  printf '%s\n' "$expected" >"$list.wrestool"
  diff "$list.wrestool" "$list" || true
  exit 1
fi
echo "$(printf '%s\n' "$actual" | wc -l) group icons match wrestool"
