#!/usr/bin/env bash
# Runs the tests of one build folder while other real work runs beside them:
# a second full ctest of another build folder, started again whenever it
# ends, or a parallel build of the project from scratch. Busy loops alone do
# not load a machine the way compilers, many short programs and sockets do.
#
#   scripts/belastet.sh [-b ctest|bau] [-j N] [-R regex] [ORDNER [NEBEN]]
#
#   ORDNER  the build folder whose tests count (default build)
#   NEBEN   -b ctest: the build folder whose tests run beside (default build-rel);
#           -b bau:   the folder the project is built in beside (default build-last,
#                     configured if it is not yet), cleaned before each round; a
#                     compiler cache compiles anew and only stores the results
#   -j N    ctest's parallel tests (and the build's jobs), default the cores
#   -R      only the tests matching this regex (in ORDNER; the load stays whole)
#
# Prints the tests passed and failed, the failed ones by name, the time and
# the load average while it ran; the logs stay in a folder it names. Exit
# status is that of the tests in ORDNER.
set -euo pipefail
cd "$(dirname "$0")/.."

beiher=ctest
jobs=$(nproc)
regex=()
while getopts "b:j:R:" o; do
  case $o in
    b) beiher=$OPTARG ;;
    j) jobs=$OPTARG ;;
    R) regex=(-R "$OPTARG") ;;
    *) echo "Aufruf: $0 [-b ctest|bau] [-j N] [-R regex] [ORDNER [NEBEN]]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
ordner=${1:-build}
case $beiher in
  ctest) neben=${2:-build-rel} ;;
  bau) neben=${2:-build-last} ;;
  *) echo "-b ctest oder -b bau" >&2; exit 2 ;;
esac
[ -f "$ordner/CTestTestfile.cmake" ] || { echo "$ordner ist kein gebauter Ordner" >&2; exit 2; }
if [ "$beiher" = ctest ] && [ ! -f "$neben/CTestTestfile.cmake" ]; then
  echo "$neben ist kein gebauter Ordner" >&2; exit 2
fi

logs=$(mktemp -d /tmp/belastet.XXXXXX)
export QT_QPA_PLATFORM=offscreen

# The work beside, in a process group of its own, so that it ends with the run.
nebenlauf() {
  local runde=0
  while :; do
    runde=$((runde + 1))
    if [ "$beiher" = ctest ]; then
      ctest --test-dir "$neben" -j"$jobs" >"$logs/neben-$runde.log" 2>&1 || true
    else
      [ -f "$neben/CMakeCache.txt" ] || cmake -S . -B "$neben" -G Ninja >/dev/null
      cmake --build "$neben" --target clean >/dev/null
      CCACHE_RECACHE=1 cmake --build "$neben" -j"$jobs" >"$logs/neben-$runde.log" 2>&1 || true
    fi
  done
}
setsid bash -c "$(declare -f nebenlauf); beiher=$beiher neben=$neben jobs=$jobs logs=$logs nebenlauf" &
neben_pid=$!

# The load average, once every five seconds.
( while :; do cut -d' ' -f1 /proc/loadavg; sleep 5; done ) >"$logs/last.txt" &
last_pid=$!

aufraeumen() {
  kill -- -"$neben_pid" 2>/dev/null || true
  kill "$last_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap aufraeumen EXIT

# The work beside gets a head start, so the tests meet the machine loaded.
sleep 20
beginn=$(date +%s)
status=0
ctest --test-dir "$ordner" -j"$jobs" --output-on-failure "${regex[@]}" >"$logs/tests.log" 2>&1 || status=$?
dauer=$(( $(date +%s) - beginn ))
aufraeumen
trap - EXIT

echo "Tests in $ordner neben $beiher in $neben, je -j$jobs, $(nproc) Kerne"
grep -E "tests passed|tests failed" "$logs/tests.log" || echo "keine Zusammenfassung von ctest"
sed -n '/The following tests FAILED/,$p' "$logs/tests.log" | grep -E '^\s+[0-9]+ - ' || true
echo "Zeit: ${dauer} s"
awk '{ s += $1; if (NR == 1 || $1 > m) m = $1; if (NR == 1 || $1 < k) k = $1 }
     END { if (NR) printf "Last (1 min): Mittel %.1f, min %.1f, max %.1f (%d Messungen)\n", s / NR, k, m, NR }' "$logs/last.txt"
runden=$(ls "$logs"/neben-*.log 2>/dev/null | wc -l)
echo "Daneben: $runden Runde(n) $beiher; Protokolle in $logs"
exit "$status"
