#!/bin/sh
# Runs a fuzzer for a fixed number of inputs from a fresh copy of the seeds,
# so a crash fails the test and every run starts alike.
#   run_fuzzer.sh FUZZER SEED_FOLDER SEED_PATTERN WORK_FOLDER RUNS MAX_LENGTH
set -eu
fuzzer=$1 seeds=$2 pattern=$3 work=$4 runs=$5 max_length=$6
rm -rf "$work"
mkdir -p "$work"
cp "$seeds"/$pattern "$work"/
exec "$fuzzer" -seed=1 -runs="$runs" -max_len="$max_length" -rss_limit_mb=1024 -malloc_limit_mb=256 \
  -artifact_prefix="$work/" "$work"
