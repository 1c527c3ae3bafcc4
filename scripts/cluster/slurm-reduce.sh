#!/usr/bin/env bash
# The job that lexorin-cluster submits to run once every task of the array
# has succeeded: merges the reports of the slices, in the order of the
# slices, into one report, and leaves lexorin's exit code in
# WORK/status/merge.
#
#   sbatch --dependency=afterok:ARRAY slurm-reduce.sh LEXORIN WORK REPORT SLICES
set -u

lexorin=$1
work=$2
report=$3
slices=$4

parts=()
for ((k = 0; k < slices; k++)); do parts+=("$work/parts/part-$(printf %05d "$k").json"); done

"$lexorin" --merge "$report" "${parts[@]}" </dev/null
code=$?
echo "$code" >"$work/status/merge.new" && mv "$work/status/merge.new" "$work/status/merge"
exit "$code"
