#!/usr/bin/env bash
# Start benchmark of the program window: the time from the start of the
# process to the first paint of the table, and the memory in use once the
# first deal is on the table. Runs the program several times in a virtual X
# server (or offscreen when there is none) with its own empty config folder
# and the welcome window switched off; the program itself takes a local game
# in "Neue Partie beginnen". Prints each run and the median. A run that has
# not reported after FRIST seconds (60 by default) is ended and the script
# fails.
#   bench/start.sh [runs]        BUILD_DIR=build by default
set -euo pipefail
cd "$(dirname "$0")/.."
programm=${BUILD_DIR:-build}/velor-dozorudizo-test
laeufe=${1:-7}
frist=${FRIST:-60}
[ -x "$programm" ] || { echo "Programm fehlt: $programm (erst bauen)" >&2; exit 2; }

lauf() {
  local ordner
  ordner=$(mktemp -d)
  mkdir -p "$ordner/velor-dozorudizo"
  printf '[Optionen]\r\nWillkommen= 0\r\n' >"$ordner/velor-dozorudizo/ridad301.ini"
  local start
  start=$(date +%s%N)
  local ausgabe rc=0
  ausgabe=$(XDG_CONFIG_HOME="$ordner" VELOR_MESSUNG=1 timeout -k 5 "$frist" "$programm" 2>&1 >/dev/null) || rc=$?
  rm -rf "$ordner"
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "Lauf nach $frist s abgebrochen:" >&2; echo "$ausgabe" >&2; return 1
  fi
  local fenster speicher
  fenster=$(sed -n 's/^MESSUNG fenster_ns=//p' <<<"$ausgabe")
  speicher=$(sed -n 's/^MESSUNG speicher_kb=//p' <<<"$ausgabe")
  [ -n "$fenster" ] && [ -n "$speicher" ] || { echo "Lauf ohne Messwerte:" >&2; echo "$ausgabe" >&2; return 1; }
  echo "$(( (fenster - start) / 1000000 )) $(( speicher / 1024 ))"
}

if command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
  # One X server for all runs, so its own start is not counted.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env DISPLAY_GESETZT=1 "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

zeiten=(); speicher=()
for ((i = 1; i <= laeufe; i++)); do
  ergebnis=$(lauf) || exit 1
  read -r ms mb <<<"$ergebnis"
  echo "Lauf $i: erstes Fenster nach $ms ms, Speicher nach dem ersten Geben $mb MB"
  zeiten+=("$ms"); speicher+=("$mb")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "Median: erstes Fenster nach $(median "${zeiten[@]}") ms, Speicher $(median "${speicher[@]}") MB (Ziel: unter 300 ms, unter 80 MB)"
