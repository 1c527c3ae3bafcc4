#!/usr/bin/env bash
# The cluster scripts of scripts/cluster/ on a real Slurm cluster of one node
# that this test starts itself, in a scratch folder: munged, slurmctld and
# slurmd on this machine with a slurm.conf made here (the node is this host
# with the processors this test may use, ports of their own), stopped at the
# end by their pids. 2,000 texts graded in 8 slices as an array job and merged
# must give byte for byte the report and the pages of one --out run over them,
# also when some texts fail (one missing, one a PDF): their slices' reports
# are complete, the merged report lists them, and the wrapper names them and
# ends with 1. A slice that broke (lexorin killed, no report) must keep the
# merge job from running and make the wrapper fail, naming that slice and a
# log that is there. Awkward names (a WORK with % and ", a list saved on
# Windows) change nothing; a WORK whose logs Slurm cannot name is refused.
set -euo pipefail
cd "$(dirname "$0")/.."
export PATH=$PATH:/usr/sbin:/sbin

if [ "$(id -u)" -ne 0 ]; then
  echo "test-cluster: SKIPPED: the daemons of the one-node Slurm cluster run only as root here"
  exit 0
fi
bash scripts/install-deps.sh
for daemon in munged slurmctld slurmd sbatch; do
  command -v "$daemon" >/dev/null || { echo "test-cluster: SKIPPED: no $daemon after install-deps"; exit 0; }
done

bash scripts/build-default.sh lexorin lexorin_corpus
lexorin=$PWD/build/default/lexorin
wrapper=$PWD/scripts/cluster/lexorin-cluster

scratch=$(mktemp -d)
chmod 755 "$scratch"  # munged wants its socket's folder open to all
export SLURM_CONF=$scratch/slurm.conf
pids=()

# Cancels what is left of the test's jobs, then stops the daemons, the last
# started first, each by its pid.
stop_cluster() {
  if [ ${#pids[@]} -gt 1 ]; then
    local jobs
    jobs=$(squeue -h -o %A 2>/dev/null || true)
    [ -z "$jobs" ] || scancel $jobs 2>/dev/null || true
    for _ in $(seq 50); do [ -z "$(squeue -h -o %A 2>/dev/null)" ] && break; sleep 0.2; done
  fi
  local k pid
  for ((k = ${#pids[@]} - 1; k >= 0; k--)); do
    pid=${pids[k]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
finish() {
  local code=$?
  stop_cluster
  if [ "$code" != 0 ]; then
    for log in "$scratch"/*.log; do
      [ -e "$log" ] || continue
      echo "--- $log (last lines)"
      tail -n 20 "$log"
    done
  fi
  rm -rf "$scratch"
  exit "$code"
}
trap finish EXIT
die() { echo "test-cluster: FAILED: $*" >&2; exit 1; }

# Two ports next to each other that nothing on this machine listens on.
port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
for _ in $(seq 100); do
  port=$((20000 + RANDOM % 40000))
  port_taken "$port" || port_taken $((port + 1)) || break
done

host=$(hostname -s)
mkdir -p "$scratch/state" "$scratch/spool" "$scratch/run"
cat >"$SLURM_CONF" <<EOF
ClusterName=lexorintest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$scratch/munge.socket
# No cgroups in a container: processes tracked by their parents, tasks not bound.
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
MailProg=/bin/true
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
StateSaveLocation=$scratch/state
SlurmdSpoolDir=$scratch/spool
SlurmctldPidFile=$scratch/run/slurmctld.pid
SlurmdPidFile=$scratch/run/slurmd.pid
NodeName=$host NodeAddr=127.0.0.1 CPUs=$(nproc)
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF

mungekey --create --keyfile="$scratch/munge.key" >/dev/null
munged --foreground --key-file="$scratch/munge.key" --socket="$scratch/munge.socket" \
  --pid-file="$scratch/run/munged.pid" --seed-file="$scratch/munged.seed" >"$scratch/munged.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$scratch/munge.socket" ] && break; sleep 0.2; done
[ -S "$scratch/munge.socket" ] || die "munged did not start"
slurmctld -D >"$scratch/slurmctld.log" 2>&1 &
pids+=($!)
slurmd -D >"$scratch/slurmd.log" 2>&1 &
pids+=($!)
for _ in $(seq 150); do [ "$(sinfo -h -n "$host" -o %T 2>/dev/null)" = idle ] && break; sleep 0.2; done
[ "$(sinfo -h -n "$host" -o %T 2>/dev/null)" = idle ] || die "the node did not come up: $(sinfo 2>&1)"
echo "test-cluster: one-node cluster up: $host, $(nproc) processors, ports $port and $((port + 1))"

# The texts: the benchmark's set of many texts (prose, synthetic English, GBK
# Chinese, of sizes over two orders of magnitude), 2,000 of them in 8 MiB.
prose_sources=()
while IFS= read -r f; do prose_sources+=("$f"); done < <(
  { find /usr/share/common-licenses -type f 2>/dev/null
    find /usr/share/doc -name copyright -type f 2>/dev/null; } | LC_ALL=C sort)
build/default/lexorin_corpus texts 2000 8M "$scratch/texts" "${prose_sources[@]}"
ls "$scratch"/texts/*.txt >"$scratch/list"
cd "$scratch"

# The reference: one run over the whole list.
mapfile -t texts <list
"$lexorin" --report whole.json --out whole -- "${texts[@]}" </dev/null 2>whole.err ||
  die "the run over the whole list failed: $(tail -n 3 whole.err)"

echo "test-cluster: 2,000 texts in 8 slices"
"$wrapper" --slices 8 --poll 0.5 --lexorin "$lexorin" list work merged.json </dev/null >ok.out 2>&1 ||
  die "the wrapper failed: $(cat ok.out)"
cat ok.out
cmp whole.json merged.json || die "the merged report differs from the report of the whole run"
for k in 0 1 2 3 4 5 6 7; do
  part=work/parts/part-0000$k.json
  [ "$(cat work/status/0000$k)" = "0 complete" ] || die "slice $k: status $(cat work/status/0000$k)"
  texts_in_part=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["texts"]))' "$part")
  [ "$texts_in_part" = 250 ] || die "slice $k: $part does not hold 250 texts"
done
[ -z "$(ls work/parts | grep -v '^part-0000[0-7]\.json$')" ] || die "parts beyond the 8 slices: $(ls work/parts)"
(cd whole && md5sum -- *) | sort >whole.sums
(cd work/pages && md5sum -- */*) | sed 's|  [0-9]*/|  |' | sort >work.sums
cmp whole.sums work.sums || die "the slices' pages differ from those of the whole run"

echo "test-cluster: texts that fail: one missing (slice 3), one a PDF (slice 5)"
printf '%%PDF-1.4\n%%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n' >texts/scan.pdf
sed -e "$((3 * 250 + 17))s|.*|$scratch/no-such-text.txt|" -e "$((5 * 250 + 100))s|.*|$scratch/texts/scan.pdf|" list >bad-list
mapfile -t texts <bad-list
code=0
"$lexorin" --report bad-whole.json --out bad-whole -- "${texts[@]}" </dev/null 2>bad-whole.err || code=$?
[ "$code" = 1 ] || die "the run over the list with two bad texts ended with $code: $(tail -n 3 bad-whole.err)"
failed_names=$(python3 -c 'import json, sys; print(" ".join(t["name"] for t in json.load(open(sys.argv[1]))["failed"]))' bad-whole.json)
[ "$failed_names" = "no-such-text.txt scan.pdf" ] || die "the whole run's report lists as failed: $failed_names"
code=0
"$wrapper" --slices 8 --poll 0.5 --lexorin "$lexorin" bad-list bad bad.json </dev/null >bad.out 2>&1 || code=$?
cat bad.out
[ "$code" = 1 ] || die "with two texts failed the wrapper ended with $code"
[ -e bad.json ] && [ "$(cat bad/status/merge)" = 0 ] || die "the merge did not run"
cmp bad-whole.json bad.json || die "the merged report differs from that of one run over the list"
for k in 3 5; do
  [ "$(cat bad/status/0000$k)" = "1 complete" ] || die "slice $k: status $(cat bad/status/0000$k)"
done
grep -qxF "lexorin-cluster: 2 of 2000 texts failed:" bad.out || die "the wrapper does not count the texts that failed"
grep -qF "  $scratch/no-such-text.txt：无法打开输入文件。" bad.out || die "the wrapper does not name the missing text"
grep -qF "  $scratch/texts/scan.pdf：这是 PDF 文档" bad.out || die "the wrapper does not name the PDF"
grep -q 'lists the texts that failed under "failed"' bad.out || die "the wrapper does not point to the report's failed"
! grep -q '^lexorin-cluster: slice' bad.out || die "the wrapper names slices as broken: $(cat bad.out)"

echo "test-cluster: a slice that broke stops the merge"
# Stand-ins for lexorin that break on slice 3 only, each as a slice can:
# lexorin killed after its report was written, or ended without one (as
# without its word lists). The WORK has a % in it, so the log the wrapper
# points to must be found where Slurm wrote it.
breaks=(
  "crash|137|\"$lexorin\" \"\$@\"; kill -KILL \$\$"
  "no-report|1|echo 'stand-in: no word lists' >&2; exit 1"
)
for case_ in "${breaks[@]}"; do
  IFS='|' read -r name want body <<<"$case_"
  printf '#!/usr/bin/env bash\n[ "$SLURM_ARRAY_TASK_ID" != 3 ] || { %s; }\nexec "%s" "$@"\n' "$body" "$lexorin" >"stand-in-$name"
  chmod +x "stand-in-$name"
  work="broken-$name-%a%%"
  code=0
  "$wrapper" --slices 8 --poll 0.5 --lexorin "$scratch/stand-in-$name" bad-list "$work" "broken-$name.json" \
    </dev/null >"broken-$name.out" 2>&1 || code=$?
  cat "broken-$name.out"
  [ "$code" = "$want" ] || die "$name: the wrapper ended with $code, not $want"
  grep -q "^lexorin-cluster: slice 3 failed with exit code $want (see .*):" "broken-$name.out" ||
    die "$name: the wrapper does not name slice 3"
  [ "$(grep -c '^lexorin-cluster: slice' "broken-$name.out")" = 1 ] || die "$name: the wrapper names slices that did not break"
  log=$(sed -n 's/^lexorin-cluster: slice 3 .*(see \(.*\)):$/\1/p' "broken-$name.out")
  [ "$log" = "$scratch/$work/logs/map-00003.out" ] && [ -s "$log" ] || die "$name: the wrapper points at a log that is not there: $log"
  grep -qF "  $scratch/texts/scan.pdf：这是 PDF 文档" "broken-$name.out" || die "$name: the wrapper does not name the PDF"
  [ ! -e "broken-$name.json" ] && [ ! -e "$work/logs/merge.out" ] && [ ! -e "$work/status/merge" ] ||
    die "$name: the merge job ran although slice 3 broke"
  merge_job=$(sed -n 's/.*merge job \([0-9]*\)$/\1/p' "broken-$name.out")
  scontrol show job "$merge_job" | grep -q 'JobState=CANCELLED Reason=DependencyNeverSatisfied' ||
    die "$name: the merge job was not cancelled for its dependency: $(scontrol show job "$merge_job")"
done

echo "test-cluster: a WORK with % and \", a report with \" in its folder and name, a list saved on Windows"
# The list with CR LF line ends and a UTF-8 byte order mark, as Notepad saves it.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' list; } >windows-list
work='odd %a %5a %% "run"'
mkdir 'report "folder"'
"$wrapper" --slices 8 --poll 0.5 --lexorin "$lexorin" windows-list "$work" 'report "folder"/merged "1".json' \
  </dev/null >odd.out 2>&1 || die "the wrapper failed: $(cat odd.out)"
cat odd.out
! grep -q 'texts failed' odd.out || die "texts of the list saved on Windows failed"
cmp whole.json 'report "folder"/merged "1".json' || die "the merged report differs from the report of the whole run"
for k in 0 1 2 3 4 5 6 7; do
  [ -s "$work/logs/map-0000$k.out" ] || die "no log of slice $k in $work/logs: $(ls "$work/logs")"
done
[ -e "$work/logs/merge.out" ] && [ "$(ls "$work/logs" | wc -l)" = 9 ] || die "the logs are not where they belong: $(ls "$work/logs")"
(cd "$work/pages" && md5sum -- */*) | sed 's|  [0-9]*/|  |' | sort >odd.sums
cmp whole.sums odd.sums || die "the slices' pages differ from those of the whole run"

echo "test-cluster: the wrapper stopped while the tasks run"
printf '#!/bin/sh\nexec sleep 60\n' >slow-lexorin
chmod +x slow-lexorin
"$wrapper" --slices 8 --poll 0.2 --lexorin "$scratch/slow-lexorin" list slow slow.json </dev/null >slow.out 2>&1 &
wrapper_pid=$!
for _ in $(seq 100); do [ -n "$(squeue -h -t RUNNING -o %A)" ] && break; sleep 0.1; done
kill -TERM "$wrapper_pid"
code=0
wait "$wrapper_pid" || code=$?
[ "$code" = 130 ] && grep -q 'interrupted; jobs .* cancelled' slow.out || die "stopped, the wrapper ended with $code: $(cat slow.out)"
for _ in $(seq 50); do [ -z "$(squeue -h -o %A)" ] && break; sleep 0.2; done
[ -z "$(squeue -h -o %A)" ] || die "jobs left in the queue after the wrapper was stopped: $(squeue)"

echo "test-cluster: what is refused before anything is submitted"
# A WORK of an earlier run; a WORK with a backslash, which makes Slurm drop
# its patterns.
refusals=(
  "work|again.json|work is not empty"
  'back\slash|again.json|WORK may not hold a backslash'
)
for case_ in "${refusals[@]}"; do
  IFS='|' read -r work report message <<<"$case_"
  code=0
  "$wrapper" --slices 8 --lexorin "$lexorin" list "$work" "$report" </dev/null >refused.out 2>&1 || code=$?
  [ "$code" = 2 ] && grep -qF "$message" refused.out && [ ! -e "$report" ] ||
    die "$work $report was not refused (exit $code): $(cat refused.out)"
  [ "$work" = work ] || [ ! -e "$work" ] || die "$work was made although the run was refused"
  [ -z "$(squeue -h -o %A)" ] || die "jobs submitted although the run was refused: $(squeue)"
done

echo "test-cluster: passed"
