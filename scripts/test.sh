#!/usr/bin/env bash
# Builds both builds and runs every test layer; ends with "N passed, N failed, N skipped".
#   native unit tests, the same under ASan+UBSan and under TSan, the fuzz targets,
#   then Orvanel.exe and the Wine tests on a private two-monitor X server, and the end-to-end
#   tests at 144 DPI on a 2880 x 1800 screen and on two monitors.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
fuzz_runs=${ORV_FUZZ_RUNS:-200000}

bash scripts/setup.sh || { echo "0 passed, 1 failed, 0 skipped"; exit 1; }
source scripts/desktop.sh
trap orv_desktop_stop EXIT

passed=0
failed=0
skipped=0
broken=()
mkdir -p build
: >build/passed-again.txt

ctest_counts() { # $1 = ctest log; "failed total", nothing when ctest counted no tests
  grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$1" | tail -1 |
    sed -E 's/.*passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/'
}

count_ctest() { # $1 = ctest log, $2 = how many of its failed tests passed when run again
  local counts f t s
  counts=$(ctest_counts "$1")
  [ -n "$counts" ] || return
  read -r f t <<<"$counts"
  # ctest counts a skipped test as passed; its list of tests that did not run names them.
  s=$(grep -cE "^[[:space:]]*[0-9]+ - .* \(Skipped\)$" "$1")
  passed=$((passed + t - f - s + ${2:-0}))
  failed=$((failed + f - ${2:-0}))
  skipped=$((skipped + s))
}

# The end-to-end tests drive real windows on a desktop without a window manager, and under Wine 8
# with libX11 1.8 a process that loads a cursor while its capture threads read the screen can hang
# in Xlib (e2e::ParkPointer). A test that fails is run once more on the same desktop; one that
# passes then counts as passed and is named in the line before the last.
run_failed_again() { # $1 = preset dir; prints how many of the failed tests passed the second time
  local log="$1/ctest-again.log" names
  ctest --test-dir "$1" --output-on-failure --timeout 300 --rerun-failed >"$log" 2>&1
  names=$(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+ +Passed.*/\1/p' "$log")
  echo "== run again: the failed tests once more" >&2
  grep -vE "^ +[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed" "$log" >&2
  if [ -n "$names" ]; then
    echo "${names}" | wc -l
    printf '%s\n' $names >>"$root/build/passed-again.txt"
  else
    echo 0
  fi
}

build() { # $1 = preset
  echo "== build $1"
  mkdir -p build
  if ! cmake --preset "$1" >"build/$1.log" 2>&1 || ! cmake --build --preset "$1" -j "$jobs" >>"build/$1.log" 2>&1; then
    tail -40 "build/$1.log"
    broken+=("$1")
    failed=$((failed + 1))
    return 1
  fi
}

run_ctest() { # $1 = preset dir, rest = ctest args
  local dir=$1; shift
  local log="$dir/ctest.log"
  local status again=0 counted
  ctest --test-dir "$dir" --output-on-failure --timeout 300 "$@" >"$log" 2>&1
  status=$?
  grep -vE "^ +[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed" "$log"
  counted=$(ctest_counts "$log")
  counted=${counted%% *} # the failed tests ctest counted; empty when it counted none
  if [ "$status" -ne 0 ] && [ "${counted:-0}" -eq 0 ]; then
    # A ctest that fails without counting a failed test (a crash, a discovery error) fails the run.
    failed=$((failed + 1))
  elif [ "$status" -ne 0 ] && [ "${ORV_RUN_AGAIN:-0}" = 1 ]; then
    again=$(run_failed_again "$dir")
  fi
  count_ctest "$log" "$again"
}

for preset in native native-asan native-tsan; do
  if build "$preset"; then
    echo "== unit tests ($preset)"
    run_ctest "build/$preset" -j "$jobs" -L unit
  fi
done

if build fuzz; then
  for target in build/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="build/fuzz/corpus-$name"
    rm -rf "$corpus" && mkdir -p "$corpus"
    seeds="tests/data/$(sed -E 's/_fuzz$//' <<<"$name")"
    echo "== fuzz $name ($fuzz_runs runs)"
    if "$target" -runs="$fuzz_runs" -max_len=1024 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) >"build/fuzz/$name.log" 2>&1; then
      passed=$((passed + 1))
    else
      tail -30 "build/fuzz/$name.log"
      failed=$((failed + 1))
    fi
  done
fi

if build windows; then
  # A panel at the top of the screen, as most desktops have: stored places are kept in work-area
  # coordinates, which then differ from the screen's.
  export ORV_TOP_PANEL=40
  orv_desktop_start dual
  echo "== Wine tests"
  ORV_RUN_AGAIN=1 run_ctest build/windows -L wine -E 'Dpi144'
  orv_desktop_stop
  unset ORV_TOP_PANEL
  # The end-to-end checks at 150 %: Wine's one DPI is fixed when the prefix is made.
  echo "== end-to-end at 144 DPI"
  export ORV_EXPECT_DPI=144
  orv_desktop_start hidpi
  ORV_RUN_AGAIN=1 run_ctest build/windows -L wine -R 'Dpi144E2E[.]'
  orv_desktop_stop
  orv_desktop_start dual 144
  ORV_RUN_AGAIN=1 run_ctest build/windows -L wine -R 'Dpi144DualE2E[.]'
  orv_desktop_stop
  unset ORV_EXPECT_DPI
fi

if [ -s build/passed-again.txt ]; then
  echo "passed only when run again: $(sort -u build/passed-again.txt | paste -sd ' ')"
fi
echo "${passed} passed, ${failed} failed, ${skipped} skipped"
[ "$failed" -eq 0 ] && [ ${#broken[@]} -eq 0 ]
