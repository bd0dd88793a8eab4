#!/bin/sh
# Runs window tests on other screens than the test display's 1280 x 1024 at
# 96 DPI: each in a Wine virtual desktop of the size, with the prefix's DPI
# set for the run (and taken away after), since the common dialogs take the
# system's DPI. Run serially: the DPI is the whole prefix's meanwhile.
# Usage: run_on_screens.sh STATE_DIR "PROGRAM.exe GTEST_FILTER" ...
set -u
state=$1; shift
. "$state/env"
key='HKCU\Control Panel\Desktop'
failed=0

# run_one DPI SIZE PROGRAM FILTER
run_one() {
  out=$(wine explorer "/desktop=quenby$2,$2" "$(winepath -w "$3")" "--gtest_filter=$4" 2>/dev/null)
  if echo "$out" | grep -q '^\[  PASSED  \]' && ! echo "$out" | grep -q '^\[  FAILED  \]'; then
    echo "passed at $1 DPI on $2: $(basename "$3") $4"
  else
    echo "$out"
    echo "FAILED at $1 DPI on $2: $(basename "$3") $4"
    failed=1
  fi
}

for dpi in 96 144; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  for size in 1280x1024 1366x768; do
    for run in "$@"; do
      # shellcheck disable=SC2086 # program and filter, split on the space
      run_one "$dpi" "$size" $run
    done
  done
done
wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1
exit $failed
