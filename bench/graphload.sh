#!/usr/bin/env bash
# Load of the signal viewer under its own Xvfb: runs the built bench_graphformload (GraphForm fed by
# tools/headsetsim.py --stream through the real headset facade) and prints its report.
#
#   bash bench/graphload.sh [seconds]     (default 60)
#
# Settings (environment): BUILD_DIR (default build), XVFB_DISPLAY (default :172). Not run by the tests.
set -euo pipefail
SOURCE_DIR=@GRAPHLOAD_SOURCE_DIR@
DEFAULT_BUILD=@GRAPHLOAD_BUILD_DIR@
case "$SOURCE_DIR" in @*) SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd); DEFAULT_BUILD=$SOURCE_DIR/build ;; esac
SECONDS_TO_RUN=${1:-60}
BUILD_DIR=${BUILD_DIR:-$DEFAULT_BUILD}
XVFB_DISPLAY=${XVFB_DISPLAY:-:172}
WORK=$(mktemp -d)
chmod 700 "$WORK"
XVFB_PID=""
cleanup() {
  trap - EXIT
  [ -n "$XVFB_PID" ] && kill -TERM "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
Xvfb "$XVFB_DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
sleep 1
DISPLAY=$XVFB_DISPLAY XDG_RUNTIME_DIR=$WORK QT_QPA_PLATFORM=xcb TESSALINE_TOOLS_DIR=$SOURCE_DIR/tools \
  "$BUILD_DIR/bench/bench_graphformload" --seconds "$SECONDS_TO_RUN"
