#!/usr/bin/env bash
# Load of the chat program on the whole road: runs the built Tessaline under its own Xvfb with the
# three simulators (scripts/run.sh, nothing rebuilt) and samples the program's /proc entries.
#
#   bash bench/chatload.sh [minutes]     (default 60; e.g. 2 for a short run)
#   bash bench/chatload.sh --calibration [minutes]
#
# --calibration: the administration program instead (scripts/run.sh admin, the same simulators),
# taken from its start window into the calibration with a click on "Старт" once the headset is
# connected; it runs the saved scheme's calibration (by default 18 targets of 5 cycles, a rest every
# 6). The figures are the same but the epoch latency, which only the chat program writes; the CPU
# counts the sample intervals in which flashes were shown.
#
# Reports, every SAMPLE_S seconds (default 10): CPU use of the chat process over that interval in %
# of one core (utime + stime from /proc/<pid>/stat) and its resident memory (VmRSS); at the end the
# mean CPU use from the first flashing cycle on (the classifier simulator's first new-cycle packet;
# it chooses cell 0 after CHOOSE_AFTER packets, so the program flashes and selects throughout), and
# the resident memory at the first and last sample and its largest value; and each flash's recorded
# onset against the window flush that put its frame on the screen (median, 95th percentile, largest),
# each epoch's latency from its flash's onset to its send to the classifier (the same figures), and
# the frames drawn per flash (scene renderings and window flushes), from the timing lines the program
# writes to the file named by TESSALINE_ONSET_TIMING (only this tool sets it; the program writes
# nothing otherwise).
# Settings (environment): BUILD_DIR (default build), XVFB_DISPLAY (default :171), SAMPLE_S.
# Not run by the tests.
set -euo pipefail
# The copy CMake puts into the build tree knows both trees; the source copy finds its own.
SOURCE_DIR=@CHATLOAD_SOURCE_DIR@
DEFAULT_BUILD=@CHATLOAD_BUILD_DIR@
case "$SOURCE_DIR" in @*) SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd); DEFAULT_BUILD=$SOURCE_DIR/build ;; esac
cd "$SOURCE_DIR"
MODE=chat
PROGRAM=Tessaline
RUN_ARGS=()
if [ "${1:-}" = --calibration ]; then
  MODE=calibration
  PROGRAM=TessalineAdmin
  RUN_ARGS=(admin -noupdates)
  shift
fi
MINUTES=${1:-60}
SAMPLE_S=${SAMPLE_S:-10}
BUILD_DIR=${BUILD_DIR:-$DEFAULT_BUILD}
XVFB_DISPLAY=${XVFB_DISPLAY:-:171}
WORK=$(mktemp -d)
chmod 700 "$WORK"
export XDG_RUNTIME_DIR=$WORK
RUN_DIR=$WORK/run
XVFB_PID=""
RUN_PID=""

cleanup() {
  trap - EXIT
  [ -n "$RUN_PID" ] && kill -TERM "$RUN_PID" 2>/dev/null && wait "$RUN_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill -TERM "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb "$XVFB_DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
sleep 1
ONSETS=$WORK/onsets.txt
DISPLAY=$XVFB_DISPLAY RUN_SKIP_BUILD=1 BUILD_DIR=$BUILD_DIR RUN_DIR=$RUN_DIR TESSALINE_ONSET_TIMING=$ONSETS \
  bash scripts/run.sh "${RUN_ARGS[@]}" >"$WORK/run.log" 2>&1 &
RUN_PID=$!

APP=""
for _ in $(seq 1 300); do
  APP=$(pgrep -P "$RUN_PID" -x "$PROGRAM" || true)
  [ -n "$APP" ] && break
  sleep 0.1
done
[ -n "$APP" ] || { cat "$WORK/run.log"; echo "chatload: $PROGRAM did not start" >&2; exit 1; }

# The start window enables "Старт" a second after the headset is connected (some 8 s of its timers):
# clicked (centred in its bottom row) until the calibration window has been built.
if [ "$MODE" = calibration ]; then
  ADMIN_LOG=$RUN_DIR/logs/$(date +%Y_%m_%d).log
  for _ in $(seq 1 60); do
    grep -q 'Окно калибровки создано!' "$ADMIN_LOG" 2>/dev/null && break
    DISPLAY=$XVFB_DISPLAY xdotool mousemove 960 1030 click 1 >/dev/null 2>&1 || true
    sleep 1
  done
  grep -q 'Окно калибровки создано!' "$ADMIN_LOG" 2>/dev/null ||
    { tail -20 "$ADMIN_LOG"; echo "chatload: the calibration did not open" >&2; exit 1; }
fi

HZ=$(getconf CLK_TCK)
ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$APP/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP/status"; }
flashing() { grep -q 'type=300' "$RUN_DIR/classifiersim.log" 2>/dev/null; }
# The calibration: flashes were shown since the sample before.
flash_lines() { grep -c '^[0-9]' "$ONSETS" 2>/dev/null || true; }
last_flashes=0
if [ "$MODE" = calibration ]; then
  flashing() {
    local n
    n=$(flash_lines)
    [ "${n:-0}" -gt "$last_flashes" ] || return 1
    last_flashes=${n:-0}
  }
fi

echo "chatload: $PROGRAM pid $APP ($MODE), $MINUTES min, a sample every $SAMPLE_S s"
printf '%8s %8s %10s %s\n' "t (s)" "CPU %" "RSS (MiB)" "phase"
start=$(date +%s.%N)
last_t=$start
last_ticks=$(ticks)
busy_ticks=0
busy_s=0
first_rss=""
max_rss=0
rss=0
end=$(echo "$start + $MINUTES * 60" | bc)
while [ "$(echo "$(date +%s.%N) < $end" | bc)" = 1 ]; do
  sleep "$SAMPLE_S"
  [ -r "/proc/$APP/stat" ] || { echo "chatload: $PROGRAM ended early" >&2; tail -20 "$WORK/run.log"; exit 1; }
  now=$(date +%s.%N)
  t=$(ticks)
  rss=$(rss_kb)
  [ -n "$first_rss" ] || first_rss=$rss
  [ "$rss" -gt "$max_rss" ] && max_rss=$rss
  cpu=$(echo "scale=1; 100 * ($t - $last_ticks) / $HZ / ($now - $last_t)" | bc)
  phase=start-up
  if flashing; then
    phase=flashing
    busy_ticks=$((busy_ticks + t - last_ticks))
    busy_s=$(echo "$busy_s + $now - $last_t" | bc)
  fi
  printf '%8.0f %8s %10.1f %s\n' "$(echo "$now - $start" | bc)" "$cpu" "$(echo "scale=1; $rss / 1024" | bc)" "$phase"
  last_t=$now
  last_ticks=$t
done
if [ "$MODE" = calibration ]; then
  echo "chatload: calibration epochs the classifier received (types 10, 11): $(
    grep -c 'type=1[01] ' "$RUN_DIR/classifiersim.log" || true)"
else
selections=$(grep -c '^ANSWER' "$RUN_DIR/classifiersim.log" || true)
flashes=$(grep -c 'type=0 ' "$RUN_DIR/classifiersim.log" || true)
echo "chatload: stimulus packets $flashes, classifier choices $selections"
fi
if [ "$busy_s" != 0 ]; then
  echo "chatload: mean CPU while flashing$([ "$MODE" = chat ] && echo " and selecting"): $(echo "scale=1; 100 * $busy_ticks / $HZ / $busy_s" | bc) % of one core over $(printf '%.0f' "$busy_s") s"
fi
echo "chatload: resident memory first $((first_rss / 1024)) MiB, last $((rss / 1024)) MiB, largest $((max_rss / 1024)) MiB"
# Timing lines: flash step, scene rendered, flush begun, flush ended (ms on the EEG clock, to the
# microsecond) and the recorded onset (whole ms). Each column of differences is summarised.
stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "no flashes"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    i = int(0.95 * NR + 0.999); if (i < 1) i = 1
    printf "median %.2f ms, 95th percentile %.2f ms, largest %.2f ms (%d flashes)\n", m, v[i], v[NR], NR }'
}
if [ -s "$ONSETS" ]; then
  echo "chatload: recorded onset against the end of the flush that showed the flash (|onset - end|): $(
    awk '/^[0-9]/ { d = $5 - $4; print d < 0 ? -d : d }' "$ONSETS" | stats)"
  echo "chatload: recorded onset after the start of that flush: $(awk '/^[0-9]/ { print $5 - $3 }' "$ONSETS" | stats)"
  echo "chatload: recorded onset after the flash step (where the time used to be taken): $(
    awk '/^[0-9]/ { print $5 - $1 }' "$ONSETS" | stats)"
  # Epoch lines: "epoch", the flash's onset and the send, on the EEG clock. The floor is half a
  # window (1000 ms at 500 samples a second, W = 1000) and one delivery (100 ms).
  if grep -q '^epoch' "$ONSETS"; then
  echo "chatload: epoch latency, from the flash's onset to the send to the classifier (floor 1100 ms): $(
    awk '/^epoch/ { print $3 - $2 }' "$ONSETS" | stats)"
  fi
  # The counts of a flash line are the frames since the line before, so the first line is left out.
  awk '/^[0-9]/ && NF >= 8 { if (n++) { scenes += $7; flushes += $8 } }
    END { if (n > 1) printf "chatload: frames drawn per flash: %.2f scene renderings, %.2f window flushes (%d flashes)\n",
      scenes / (n - 1), flushes / (n - 1), n - 1 }' "$ONSETS"
else
  echo "chatload: no flash onset timing was written"
fi
