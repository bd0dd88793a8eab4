#!/bin/sh
# Runs the fuzzer for a fixed number of inputs from a fresh copy of the seeds,
# so a crash fails the test and every run starts alike.
#   run_fuzzer.sh FUZZER SEED_FOLDER WORK_FOLDER RUNS
set -eu
fuzzer=$1 seeds=$2 work=$3 runs=$4
rm -rf "$work"
mkdir -p "$work"
cp "$seeds"/* "$work"/
exec "$fuzzer" -seed=1 -runs="$runs" -max_len=4096 -rss_limit_mb=1024 -malloc_limit_mb=64 \
  -artifact_prefix="$work/" "$work"
