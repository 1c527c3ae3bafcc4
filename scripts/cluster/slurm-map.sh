#!/usr/bin/env bash
# One task of the job array that lexorin-cluster submits: grades slice
# $SLURM_ARRAY_TASK_ID of the list into its own report and folder of pages,
#   WORK/slices/NNNNN.txt      the slice's texts, one path a line (read)
#   WORK/parts/part-NNNNN.json its report, which the merge job takes
#   WORK/pages/NNNNN/          the four outputs of each of its texts
#   WORK/status/NNNNN.failed   lexorin's line for each of its texts that failed
#   WORK/status/NNNNN          lexorin's exit code and the slice's outcome,
#                              "complete" or "broken", for the wrapper to read
# A slice whose report lexorin wrote is complete, even when some of its texts
# failed: the report lists them under "failed", as one run over the whole
# list would, so the task succeeds and the merge takes the report. A slice
# without its report (lexorin found no word lists or another run in the
# folder, was killed, did not start, or had no text it could grade, for it
# writes no report of no text) broke: the task fails with lexorin's code and
# the merge, which Slurm runs only when every task has succeeded, is not run.
#
#   sbatch --array=0-K slurm-map.sh LEXORIN WORK
set -u

lexorin=$1
work=$2
slice=$(printf %05d "$SLURM_ARRAY_TASK_ID")
part=$work/parts/part-$slice.json
status=$work/status/$slice
account=$status.account  # lexorin's messages, until they are in the log

mapfile -t texts <"$work/slices/$slice.txt"
# Given processors of its own, the task grades on that many workers instead
# of one per processor of the node, which it may share with other tasks.
jobs=()
[ -z "${SLURM_CPUS_PER_TASK:-}" ] || jobs=(--jobs "$SLURM_CPUS_PER_TASK")

# A report of an earlier try of this task (Slurm requeues a task whose node
# was lost) says nothing of this one.
rm -f "$part"
"$lexorin" --report "$part" "${jobs[@]}" --out "$work/pages/$slice" -- "${texts[@]}" </dev/null 2>"$account"
code=$?
cat "$account" >&2

# lexorin ends with 0 to 3 on its own (3 above 2 above 1, each naming what
# failed), and with 128 + N when signal N ended it. It writes the report
# whole or not at all, after every text, so a report there is complete.
if [ "$code" -le 3 ] && [ -s "$part" ]; then outcome=complete; else outcome=broken; fi
# lexorin names each text that failed on a line of its own: the path as it
# was given, "：" and why.
SLICE=$work/slices/$slice.txt LC_ALL=C awk 'BEGIN { while ((getline text < ENVIRON["SLICE"]) > 0) texts[text] = 1 }
  { rest = $0; before = 0
    while ((at = index(rest, "：")) > 0) {
      if (substr($0, 1, before + at - 1) in texts) { print; next }
      before += at + 2; rest = substr(rest, at + 3)
    } }' "$account" >"$status.failed" &&
  echo "$code $outcome" >"$status.new" && mv "$status.new" "$status" || exit 1
rm -f "$account"
[ "$outcome" = complete ] || exit $((code ? code : 1))
