#!/usr/bin/env bash
# ./dozo.sh run   installs what is missing, builds and starts the program
# ./dozo.sh test  installs what is missing, builds and runs every test
# ./dozo.sh check runs each test program whole: shuffled with a few seeds, and
#                 once more built for AddressSanitizer and UBSan (own folder;
#                 DOZO_SANITIZER_LAUF=0 leaves that pass out)
set -euo pipefail
cd "$(dirname "$0")"

pakete=(g++ cmake ninja-build pkg-config googletest libgtest-dev libbenchmark-dev
        qt6-base-dev qt6-svg-dev qt6-multimedia-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
        kdegames-card-data-kf5 espeak-ng sox xvfb xauth python3 python3-aiosmtpd ngircd)

fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || fehlend+=("$p")
done
if ((${#fehlend[@]})); then
  echo "Installiere: ${fehlend[*]}"
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${fehlend[@]}"
fi

build=${BUILD_DIR:-build}
# A compiler cache, where there is one, spares a fresh build what it compiled before.
cache=(); command -v ccache >/dev/null && cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# A warning in the project's own files fails the build.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOZO_WERROR=ON "${cache[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

case "${1:-run}" in
  run)
    if [ -x "$build/velor-dozorudizo" ]; then
      exec "$build/velor-dozorudizo"
    fi
    echo "Das Programmfenster ist noch nicht gebaut; bisher gibt es den Simulator: $build/velor-sim --seed 1 --games 10"
    exit 1 ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)" ;;
  check)
    # ctest gives every test a process of its own; here each program runs
    # all its tests in one, where a timer, an event or a port one test left
    # behind meets the next. Several programs run side by side, one per core.
    export QT_QPA_PLATFORM=offscreen
    programme() { find "$(cd "$1" && pwd)/tests" -type f -perm -u+x -name 'test_*' | sort; }
    laufen() {  # program, then its arguments, in its folder as under ctest; the output only when it fails
      local log; log=$(mktemp)
      if (cd "$(dirname "$1")" && timeout 900 "$@") >"$log" 2>&1; then rm -f "$log"; echo "ok     $*"
      else echo "FEHLER $* (exit $?)"; tail -n 60 "$log"; rm -f "$log"; return 1; fi
    }
    export -f laufen
    fehler=0
    # In random order: no test may need what an earlier one left.
    for saat in ${DOZO_SAATEN:-7 11 23}; do
      programme "$build" | xargs -P "$(nproc)" -I{} bash -c \
        "laufen {} --gtest_shuffle --gtest_random_seed=$saat --gtest_brief=1" || fehler=1
    done
    # Once in order under the sanitizers, in a build of its own; a stack
    # object used after its function returned is caught as well. Its
    # warnings are the normal build's business: the sanitizers' code makes
    # the compiler guess at some that are not there.
    [ "${DOZO_SANITIZER_LAUF:-1}" = 0 ] && exit "$fehler"
    san=${SAN_DIR:-$build-san}
    cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
      -DDOZO_SANITIZER=ON -DDOZO_WERROR=OFF -DDOZO_BENCH=OFF "${cache[@]}" >/dev/null
    cmake --build "$san" -j"$(nproc)"
    export ASAN_OPTIONS=detect_stack_use_after_return=1:detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    programme "$san" | xargs -P "$(nproc)" -I{} bash -c "laufen {} --gtest_brief=1" || fehler=1
    exit "$fehler" ;;
  *) echo "Aufruf: $0 run|test|check" >&2; exit 2 ;;
esac
