#!/usr/bin/env bash
# Runs the chat program with no hardware: the headset, the web service and the classifier are the
# simulators in tools/, on free ports of 127.0.0.1.
#
#   bash scripts/run.sh [arguments of the chat program, e.g. -debugtab]
#   bash scripts/run.sh admin [arguments of the administration program]
#
# "admin" lays the working folder out as an installation (the programs, their translations, icon,
# start scripts and "deployment.ini" side by side) and starts TessalineAdmin there; the simulators
# stay until the chat or game program it starts has ended too. The classifier simulator also
# answers over HTTP, named by "deployment.ini" and by the web-service simulator's classifier list.
#
# Installs what is missing, builds what is out of date, starts the three simulators, writes the
# working folder's config.cfg for them and starts Tessaline in that folder. When the program ends, or
# on Ctrl-C, the simulators are ended and the script says where the log and the working folder are.
# The exit code is the program's.
#
# Settings (environment):
#   BUILD_DIR      build tree (default: build, from the source root)
#   RUN_DIR        working folder, kept between runs (default: $BUILD_DIR/run)
#   TESSALINE_BIN  the program (default: $BUILD_DIR/chat/Tessaline)
#   CHOOSE_AFTER   the classifier chooses cell 0 (the start cell) after this many packets naming it in
#                  each flashing cycle (default: 5)
#   RUN_CONFIG     further configuration fields, e.g. "language=0 soundsOff=1" (tessalineconfig --list)
#   JOBS           parallel build jobs (default: every core)
#   RUN_SKIP_BUILD 1: run the build tree as it stands (no setup, configure or build), as the tests do
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DIR=$PWD
MODE=chat
if [ "${1:-}" = admin ]; then
  MODE=admin
  shift
fi

absolute() { case "$1" in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$SOURCE_DIR/$1" ;; esac; }
BUILD_DIR=$(absolute "${BUILD_DIR:-build}")
RUN_DIR=$(absolute "${RUN_DIR:-$BUILD_DIR/run}")
TESSALINE_BIN=$(absolute "${TESSALINE_BIN:-$BUILD_DIR/chat/Tessaline}")
CHOOSE_AFTER=${CHOOSE_AFTER:-5}
JOBS=${JOBS:-$(nproc)}
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
# The simulator's account (tools/websim.py defaults), given to both sides.
SIM_LOGIN=user
SIM_PASSWORD=secret

say() { echo "run.sh: $*" >&2; }
fail() { say "$*"; exit 1; }

if [ "${RUN_SKIP_BUILD:-0}" != 1 ]; then
  bash scripts/setup.sh
  cmake -S . -B "$BUILD_DIR" >/dev/null
  cmake --build "$BUILD_DIR" -j"$JOBS"
fi

CONFIG_TOOL=$BUILD_DIR/tools/tessalineconfig
[ -x "$CONFIG_TOOL" ] || fail "the configuration tool $CONFIG_TOOL was not built"
[ -x "$TESSALINE_BIN" ] || fail "the chat program $TESSALINE_BIN is missing: the build made no Tessaline program"
ADMIN_BIN=$BUILD_DIR/admin/TessalineAdmin
if [ "$MODE" = admin ]; then
  [ -x "$ADMIN_BIN" ] || fail "the administration program $ADMIN_BIN is missing"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  fail "no display: run it in a desktop session, or under Xvfb (xvfb-run -a -s '-screen 0 1920x1080x24' bash scripts/run.sh)"
fi
mkdir -p "$RUN_DIR"

# The simulators end at the end of their standard input: they read one fifo, which this script
# holds open for writing on descriptor 3 until the end.
FIFO_DIR=$(mktemp -d)
mkfifo "$FIFO_DIR/stdin"
SIM_PIDS=()
SIM_NAMES=()
APP_PID=""
LAUNCHED_PID=""
PROGRAM_LOGS=$(dirname "$TESSALINE_BIN")/logs
[ "$MODE" = admin ] && PROGRAM_LOGS=$RUN_DIR/logs

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    say "interrupted: stopping Tessaline"
    kill -TERM "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
  fi
  if [ -n "$LAUNCHED_PID" ] && kill -0 "$LAUNCHED_PID" 2>/dev/null; then
    say "interrupted: stopping the program the administration program started ($LAUNCHED_PID)"
    kill -TERM "$LAUNCHED_PID" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$LAUNCHED_PID" 2>/dev/null || break; sleep 0.1; done
  fi
  exec 3>&-
  local i pid
  for i in "${!SIM_PIDS[@]}"; do
    pid=${SIM_PIDS[$i]}
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      say "${SIM_NAMES[$i]} did not end with its input; stopping it"
      kill -TERM "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$FIFO_DIR"
  if [ ${#SIM_PIDS[@]} -gt 0 ]; then
    say "simulators ended; their output: ${SIM_NAMES[*]/%/.log} in the working folder"
    say "program log: $PROGRAM_LOGS"
    say "working folder: $RUN_DIR"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start_simulator() {
  local name=$1
  shift
  # Never holding the fifo's writing end itself (descriptor 3, once open), or no simulator would see its end.
  "$PYTHON" "tools/$name.py" --host 127.0.0.1 --port 0 "$@" <"$FIFO_DIR/stdin" >"$RUN_DIR/$name.log" 2>&1 3>&- &
  SIM_PIDS+=($!)
  SIM_NAMES+=("$name")
}
start_simulator headsetsim --stream
start_simulator classifiersim --choose 0 --after "$CHOOSE_AFTER" --http-port 0
exec 3>"$FIFO_DIR/stdin"

wait_ready() {
  local i=$1 log="$RUN_DIR/${SIM_NAMES[$1]}.log"
  for _ in $(seq 1 150); do
    grep -qx READY "$log" 2>/dev/null && return 0
    kill -0 "${SIM_PIDS[$i]}" 2>/dev/null || break
    sleep 0.1
  done
  fail "${SIM_NAMES[$i]} did not start; its output ($log):
$(cat "$log" 2>/dev/null)"
}
# The port of a "LISTENING [label] <port>" line.
port_of() { sed -n "s/^LISTENING ${2:+$2 }\([0-9][0-9]*\)\$/\1/p" "$RUN_DIR/$1.log" | head -n 1; }
for i in "${!SIM_PIDS[@]}"; do wait_ready "$i"; done
HEADSET_PORT=$(port_of headsetsim)
CLASSIFIER_PORT=$(port_of classifiersim udp)
CLASSIFIER_URL="http://127.0.0.1:$(port_of classifiersim http)/classify/"
# The web service offers the classifier simulator as its one classifier.
printf '{"classifiers": [{"id": 1, "url": "%s", "description": "classifiersim"}]}\n' "$CLASSIFIER_URL" \
  >"$RUN_DIR/websim_data.json"
start_simulator websim --login "$SIM_LOGIN" --password "$SIM_PASSWORD" --data "$RUN_DIR/websim_data.json"
wait_ready $((${#SIM_PIDS[@]} - 1))
WEB_PORT=$(port_of websim)
CLIENT_PORT=$("$PYTHON" -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
for p in "$HEADSET_PORT" "$WEB_PORT" "$CLASSIFIER_PORT" "$CLIENT_PORT"; do
  [ -n "$p" ] || fail "a simulator named no port; see $RUN_DIR/*.log"
done

# shellcheck disable=SC2086  # RUN_CONFIG is a list of words
"$CONFIG_TOOL" --dir "$RUN_DIR" deviceKind=4 headsetAddress="127.0.0.1:$HEADSET_PORT" \
  webServiceAddress="http://127.0.0.1:$WEB_PORT" login="$SIM_LOGIN" password="$SIM_PASSWORD" \
  classifierAddress=127.0.0.1 classifierPort="$CLASSIFIER_PORT" clientAddress=127.0.0.1 clientPort="$CLIENT_PORT" \
  useHttp=0 eegEmulation=0 webServiceEmulation=0 classifierEmulation=0 ${RUN_CONFIG:-}

# The program looks up its translations and icon in the working folder.
rm -f "$RUN_DIR"/*.qm
for qm in "$BUILD_DIR"/chat/*.qm; do
  [ -e "$qm" ] && cp "$qm" "$RUN_DIR/"
done
ICON=$(find "$BUILD_DIR/chat" "$SOURCE_DIR/resources" -name tessaline.ico -print -quit 2>/dev/null || true)
[ -n "$ICON" ] && cp "$ICON" "$RUN_DIR/"

say "headset 127.0.0.1:$HEADSET_PORT, web service http://127.0.0.1:$WEB_PORT, classifier 127.0.0.1:$CLASSIFIER_PORT (UDP), $CLASSIFIER_URL (HTTP)"

if [ "$MODE" = chat ]; then
  say "starting $TESSALINE_BIN in $RUN_DIR"
  (cd "$RUN_DIR" && exec "$TESSALINE_BIN" "$@") 3>&- &
  APP_PID=$!
  status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  say "Tessaline ended with exit code $status"
  exit "$status"
fi

# An installation: each program looks beside itself for its log folder and "deployment.ini", and the
# administration program starts the others through the start scripts in its working folder.
place() { ln -f "$1" "$2" 2>/dev/null || cp -f "$1" "$2"; }
place "$ADMIN_BIN" "$RUN_DIR/TessalineAdmin"
place "$TESSALINE_BIN" "$RUN_DIR/Tessaline"
GAME_BIN=$BUILD_DIR/game/TessalineGame
[ -x "$GAME_BIN" ] && place "$GAME_BIN" "$RUN_DIR/TessalineGame"
for qm in "$BUILD_DIR"/admin/*.qm; do
  [ -e "$qm" ] && cp "$qm" "$RUN_DIR/"
done
cp "$BUILD_DIR/admin/run_chat.sh" "$BUILD_DIR/admin/run_game.sh" "$RUN_DIR/"
printf '[classifier]\ndefault_address=%s\n' "$CLASSIFIER_URL" >"$RUN_DIR/deployment.ini"

ADMIN_LOG=$RUN_DIR/logs/$(date +%Y_%m_%d).log
LOG_MARK=$(stat -c %s "$ADMIN_LOG" 2>/dev/null || echo 0)
say "starting $RUN_DIR/TessalineAdmin in $RUN_DIR"
(cd "$RUN_DIR" && exec ./TessalineAdmin "$@") 3>&- &
APP_PID=$!
status=0
wait "$APP_PID" || status=$?
ADMIN_PID=$APP_PID
APP_PID=""
say "TessalineAdmin ended with exit code $status"

# A program it started holds "tessaline.lock" (its pid on the first line) once the admin's lock is free.
if tail -c +"$((LOG_MARK + 1))" "$ADMIN_LOG" 2>/dev/null | grep -q "Запуск файла: "; then
  for _ in $(seq 1 150); do
    pid=$(head -n 1 "$RUN_DIR/tessaline.lock" 2>/dev/null || true)
    if [ -n "$pid" ] && [ "$pid" != "$ADMIN_PID" ] && kill -0 "$pid" 2>/dev/null; then
      LAUNCHED_PID=$pid
      break
    fi
    sleep 0.1
  done
  if [ -n "$LAUNCHED_PID" ]; then
    say "the started program runs as $LAUNCHED_PID; the simulators stay until it ends"
    while kill -0 "$LAUNCHED_PID" 2>/dev/null; do sleep 0.5; done
    LAUNCHED_PID=""
  else
    say "no started program took the lock"
  fi
fi
exit "$status"
