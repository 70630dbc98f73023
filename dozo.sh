#!/usr/bin/env bash
# ./dozo.sh run   installs what building and playing need, builds and starts the program
# ./dozo.sh test  installs that and the test tools, builds and runs every test
# ./dozo.sh check runs each test program whole: shuffled with a few seeds, and
#                 once more built for AddressSanitizer and UBSan (own folder;
#                 DOZO_SANITIZER_LAUF=0 leaves that pass out)
set -euo pipefail
cd "$(dirname "$0")"

# What playing needs: the Qt libraries and plugins, Qt's German texts, the
# card decks. The run build builds the program, so it needs a compiler, the
# Qt headers, and espeak-ng and sox for the sound file. The tests add their
# libraries and tools: a virtual display, python with an SMTP server, an IRC
# server, the validators of the desktop entry and the AppStream data, and
# reuse, which reads the tree's copyright and licences.
laufzeit=(libqt6widgets6 libqt6network6 libqt6svg6 libqt6multimedia6 qt6-qpa-plugins qt6-translations-l10n
          kdegames-card-data-kf5)
bauen=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-multimedia-dev espeak-ng sox)
pruefen=(googletest libgtest-dev libbenchmark-dev xvfb xauth python3 python3-aiosmtpd ngircd
         desktop-file-utils appstream reuse ccache)

auftrag=${1:-run}
pakete=("${laufzeit[@]}" "${bauen[@]}")
case "$auftrag" in test|check) pakete+=("${pruefen[@]}") ;; esac

da() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
fehlend=()
for p in "${pakete[@]}"; do da "$p" || fehlend+=("$p"); done
if ((${#fehlend[@]})); then
  echo "Installiere: ${fehlend[*]}"
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  # Installing starts no system service: the tests start their own IRC
  # server on 127.0.0.1, and no machine should get one listening on the
  # network from ngircd's package. During the installation a policy
  # file (where there is none yet) denies every start; afterwards a newly
  # installed ngircd is disabled, so it does not start at the next boot
  # either. An ngircd that was there before is left as it was.
  politik=/usr/sbin/policy-rc.d
  eigene_politik=0
  if [ ! -e "$politik" ]; then
    trap '$sudo_cmd rm -f "$politik"' EXIT
    printf '#!/bin/sh\n# dozo.sh: no service starts while it installs packages\nexit 101\n' \
      | $sudo_cmd tee "$politik" >/dev/null
    $sudo_cmd chmod 755 "$politik"
    eigene_politik=1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${fehlend[@]}"
  if ((eigene_politik)); then $sudo_cmd rm -f "$politik"; trap - EXIT; fi
  if [[ " ${fehlend[*]} " == *" ngircd "* ]]; then
    if [ -d /run/systemd/system ]; then
      $sudo_cmd systemctl disable --now ngircd.service >/dev/null 2>&1 || true
    elif command -v update-rc.d >/dev/null; then
      $sudo_cmd update-rc.d ngircd disable >/dev/null 2>&1 || true
    fi
  fi
fi

build=${BUILD_DIR:-build}
# A compiler cache, where there is one, spares a fresh build what it compiled before.
# The install check builds the program a second time in another folder, for
# Debian's game folders: paths are taken relative to the source folder and
# the build folder is left out of the key, so that build comes from the cache.
cache=()
if command -v ccache >/dev/null; then
  cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
# The tests and benchmarks are built for test and check, and by run where
# their libraries are installed (so run and test share one build folder
# without building it anew each time); run builds the program either way.
teile=(-DDOZO_TESTS=ON -DDOZO_BENCH=ON)
if [ "$auftrag" = run ]; then
  teile=(-DDOZO_TESTS=OFF -DDOZO_BENCH=OFF)
  da libgtest-dev && teile[0]=-DDOZO_TESTS=ON
  da libbenchmark-dev && teile[1]=-DDOZO_BENCH=ON
fi
# A warning in the project's own files fails the build.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOZO_WERROR=ON "${teile[@]}" "${cache[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

case "$auftrag" in
  run)
    if [ -x "$build/velor-dozorudizo" ]; then
      exec "$build/velor-dozorudizo"
    fi
    # Only a build folder set up by hand with -DDOZO_GUI=OFF has no program window.
    echo "Das Programmfenster ist nicht gebaut: $build ist mit DOZO_GUI=OFF eingerichtet. Den Simulator gibt es: $build/velor-sim --seed 1 --games 10"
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
