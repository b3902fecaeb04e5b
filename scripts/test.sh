#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. This is exactly what CI runs.
#
# Stages, in this order; all of them run unless some are named:
#   build  the normal build and every test
#   asan   the whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)
#   fuzz   the fuzz targets, built with clang (build-fuzz), each for FUZZ_SECONDS (default 60)
# Quick local runs: `scripts/test.sh build`, `scripts/test.sh build asan`, or SKIP_STAGES="fuzz" scripts/test.sh.
# JOBS (default: every core) bounds parallel compiling, tests and fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DIR=$PWD

ALL_STAGES="build asan fuzz"
STAGES=${*:-$ALL_STAGES}
for s in $STAGES ${SKIP_STAGES:-}; do
  case " $ALL_STAGES " in *" $s "*) ;; *) echo "test.sh: unknown stage '$s' (stages: $ALL_STAGES)" >&2; exit 2 ;; esac
done
wanted() { case " $STAGES " in *" $1 "*) case " ${SKIP_STAGES:-} " in *" $1 "*) return 1 ;; esac; return 0 ;; esac; return 1; }

JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
TIMINGS=()
stage_done() { TIMINGS+=("$1: $(( SECONDS - $2 )) s"); echo "== stage $1 passed in $(( SECONDS - $2 )) s"; }

# A later stage's compile runs at low priority beside the tests of the stage before it, which mostly
# wait on their peers; the later stage then waits for it and shows its output only when it failed.
BG_PIDS=()
kill_tree() {
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
configure_asan() { cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_SANITIZE=ON -DTESSALINE_BENCH=OFF >/dev/null; }
configure_fuzz() { CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_FUZZ=ON >/dev/null; }
compile_in_background() {
  local name=$1 dir=$2
  mkdir -p "$dir"
  ( "configure_$name" && nice -n 15 cmake --build "$dir" -j"$JOBS" ) >"$dir/compile.log" 2>&1 &
  eval "COMPILE_PID_$name=$!"
  BG_PIDS+=($!)
}
# Waits for a compile started above, or compiles now when none was started.
compiled() {
  local name=$1 dir=$2 pid
  eval "pid=\${COMPILE_PID_$name:-}"
  if [ -z "$pid" ]; then
    "configure_$name" && cmake --build "$dir" -j"$JOBS"
    return
  fi
  if ! wait "$pid"; then
    cat "$dir/compile.log"
    echo "== the $name compile failed" >&2
    return 1
  fi
  tail -n 1 "$dir/compile.log"
}

bash scripts/setup.sh

# A private runtime folder and one Xvfb server for the tests that need a real display.
RUNTIME_DIR=$(mktemp -d)
chmod 700 "$RUNTIME_DIR"
export XDG_RUNTIME_DIR="$RUNTIME_DIR"
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  for pid in "${BG_PIDS[@]}"; do kill_tree "$pid"; done
  rm -rf "$RUNTIME_DIR"
}
trap cleanup EXIT
start_xvfb() {
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
      Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      break
    fi
  done
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
}
if wanted build || wanted asan; then
  start_xvfb
fi

if wanted build; then
  start=$SECONDS
  BUILD_DIR=${BUILD_DIR:-build}
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" -j"$JOBS"
  if wanted asan; then compile_in_background asan build-asan; fi
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS"
  stage_done build "$start"
fi

# Sanitizer reports stop the test. Leak checking needs whole stacks: Debian's Qt is built without frame
# pointers, so the fast unwinder stops inside Qt and a third-party suppression could not match; the
# slow unwinder is used for the headless tests. It deadlocks inside Mesa's llvmpipe (its JIT allocates
# while the unwinder holds the frame-table lock), and with fast stacks the leaks of the unloaded GL
# driver and of libdbus cannot be told from ours, so the display tests, and the headless ones that load
# the GL driver ("// needs: gl"), run without leak checking.
ASAN_COMMON="halt_on_error=1:print_stacktrace=1:detect_stack_use_after_return=1:strict_init_order=1"
SANITIZER_ENV=(
  "ASAN_OPTIONS=$ASAN_COMMON:detect_leaks=1:fast_unwind_on_malloc=0"
  "LSAN_OPTIONS=suppressions=$SOURCE_DIR/fuzz/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
)
DISPLAY_SANITIZER_ENV=(
  "ASAN_OPTIONS=$ASAN_COMMON:detect_leaks=0"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
)
# The fuzzers allocate in every run: fast stacks, and leaks are checked by libFuzzer itself.
FUZZ_ENV=(
  "ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=$SOURCE_DIR/fuzz/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$SOURCE_DIR/fuzz/ubsan.supp"
)

if wanted asan; then
  start=$SECONDS
  compiled asan build-asan
  if wanted fuzz; then compile_in_background fuzz build-fuzz; fi
  asan_failed=0
  # The tests with an X server of their own hold no lock any other test takes: they run beside both
  # groups (the road alone takes minutes), their output shown when they end.
  own_log=build-asan/own-display.log
  env "${DISPLAY_SANITIZER_ENV[@]}" ctest --test-dir build-asan --output-on-failure -L owndisplay >"$own_log" 2>&1 &
  own_pid=$!
  BG_PIDS+=($own_pid)
  env "${SANITIZER_ENV[@]}" ctest --test-dir build-asan --output-on-failure -j"$JOBS" -LE 'display|gl' || asan_failed=1
  env "${DISPLAY_SANITIZER_ENV[@]}" ctest --test-dir build-asan --output-on-failure -j"$JOBS" -L 'display|gl' -LE owndisplay \
    || asan_failed=1
  wait "$own_pid" || asan_failed=1
  cat "$own_log"
  [ "$asan_failed" -eq 0 ] || { echo "== stage asan: sanitizer tests failed" >&2; exit 1; }
  stage_done asan "$start"
fi

# Each target starts from its committed seeds in fuzz/corpus/<target>/ and writes what it finds to a
# scratch corpus, so the seeds stay as committed. A crash, leak, hang or sanitizer report fails the run.
run_fuzzer() {
  local bin=$1 name work status
  name=$(basename "$bin")
  work=$(mktemp -d "${TMPDIR:-/tmp}/tessaline-$name.XXXXXX")
  mkdir -p "$work/corpus" "$work/artifacts" "$SOURCE_DIR/fuzz/corpus/$name"
  status=0
  (cd "$work" && env "${FUZZ_ENV[@]}" "$bin" -max_total_time="$FUZZ_SECONDS" -timeout=10 -print_final_stats=1 \
     -artifact_prefix="$work/artifacts/" "$work/corpus" "$SOURCE_DIR/fuzz/corpus/$name") >"$work/log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
    echo "== fuzz target $name FAILED (exit $status); its log ends:"
    tail -n 60 "$work/log"
    for input in "$work/artifacts"/*; do
      [ -e "$input" ] || continue
      echo "== input $(basename "$input") ($(stat -c %s "$input") bytes), kept at $input; base64:"
      base64 "$input" | head -c 16384
      echo
      od -A x -t x1z -v "$input" | head -n 64
    done
    return 1
  fi
  echo "== fuzz target $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/log" | cut -d' ' -f2) runs, no fault"
  rm -rf "$work"
}

if wanted fuzz; then
  start=$SECONDS
  compiled fuzz build-fuzz
  results=$(mktemp -d)
  started=0 pids=()
  # One binary per harness source; a binary left in build-fuzz by a removed harness is not run.
  for src in fuzz/fuzz_*.cpp; do
    bin=build-fuzz/fuzz/$(basename "$src" .cpp)
    [ -x "$bin" ] || { echo "== fuzz target $bin was not built" >&2; exit 1; }
    while [ $((started - $(ls "$results" | wc -l))) -ge "$JOBS" ]; do sleep 1; done
    (run_fuzzer "$SOURCE_DIR/$bin" && touch "$results/$(basename "$bin").ok" || touch "$results/$(basename "$bin").failed") &
    pids+=($!)
    started=$((started + 1))
  done
  # Only the fuzzers: the Xvfb server is a child of this shell too.
  wait "${pids[@]}"
  failed="" ran=0
  for r in "$results"/*; do
    [ -e "$r" ] || continue
    ran=$((ran + 1))
    case "$r" in *.failed) failed+="$(basename "$r" .failed) " ;; esac
  done
  rm -rf "$results"
  if [ "$ran" -eq 0 ]; then echo "== no fuzz target was built" >&2; exit 1; fi
  if [ -n "$failed" ]; then echo "== fuzz targets failed: $failed" >&2; exit 1; fi
  stage_done fuzz "$start"
fi

echo "== all stages passed: ${TIMINGS[*]/%/;}"
