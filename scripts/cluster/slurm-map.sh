#!/usr/bin/env bash
# One task of the job array that lexorin-cluster submits: grades slice
# $SLURM_ARRAY_TASK_ID of the list into its own report and folder of pages,
#   WORK/slices/NNNNN.txt      the slice's texts, one path a line (read)
#   WORK/parts/part-NNNNN.json its report, which the merge job takes
#   WORK/pages/NNNNN/          the four outputs of each of its texts
#   WORK/status/NNNNN          lexorin's exit code, for the wrapper to read
# and ends with lexorin's exit code, so that a slice with a text that failed
# fails the task and the merge that depends on the array is not run.
#
#   sbatch --array=0-K slurm-map.sh LEXORIN WORK
set -u

lexorin=$1
work=$2
slice=$(printf %05d "$SLURM_ARRAY_TASK_ID")

mapfile -t texts <"$work/slices/$slice.txt"
# Given processors of its own, the task grades on that many workers instead
# of one per processor of the node, which it may share with other tasks.
jobs=()
[ -z "${SLURM_CPUS_PER_TASK:-}" ] || jobs=(--jobs "$SLURM_CPUS_PER_TASK")

"$lexorin" --report "$work/parts/part-$slice.json" "${jobs[@]}" --out "$work/pages/$slice" -- "${texts[@]}" </dev/null
code=$?
echo "$code" >"$work/status/$slice.new" && mv "$work/status/$slice.new" "$work/status/$slice"
exit "$code"
