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

own=$(mktemp -d) || exit 1
trap 'rm -rf "$own"' EXIT
# Slurm ends a job with SIGTERM (its time limit, scancel): the folder goes too.
trap 'exit 143' TERM
# lexorin takes no path that holds a double quote (it hands its arguments on
# as one quoted command line): such a folder is reached through a link of a
# plain name in the job's own folder. The wrapper refuses such a report name.
reach() {
  case $1 in
    *'"'*) ln -s "$1" "$own/$2" && echo "$own/$2" ;;
    *) echo "$1" ;;
  esac
}
from=$(reach "$work/parts" parts) || exit 1
into=$(reach "$(dirname "$report")" report) || exit 1

parts=()
for ((k = 0; k < slices; k++)); do parts+=("$from/part-$(printf %05d "$k").json"); done

"$lexorin" --merge "$into/$(basename "$report")" "${parts[@]}" </dev/null
code=$?
echo "$code" >"$work/status/merge.new" && mv "$work/status/merge.new" "$work/status/merge"
exit "$code"
