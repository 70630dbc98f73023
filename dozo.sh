#!/usr/bin/env bash
# ./dozo.sh run   installs what is missing, builds and starts the program
# ./dozo.sh test  installs what is missing, builds and runs every test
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
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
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
  *) echo "Aufruf: $0 run|test" >&2; exit 2 ;;
esac
