#!/usr/bin/env bash
# Installs a build as a distribution's package does (prefix /usr under a
# DESTDIR) and checks what a desktop and a software centre read from it: the
# desktop entry and the AppStream data pass their validators with every
# notice counted, the program, icon and manual page they name are there, and
# the data lies where the program looks for it from its own folder and where
# the manual page says it lies. Then the same for a build of its own with the
# folders Debian gives games (bin folder games/, data folder share/games/),
# and `reuse lint` over the source tree.
#   scripts/einbau.sh <build folder> <scratch folder>
# The second build lies in <build folder>-spiele, built with the first one's
# compiler and flags and the launcher in $DOZO_STARTER (ccache).
set -euo pipefail
build=$(cd "$1" && pwd)
ziel=$2
quelle=$(cd "$(dirname "$0")/.." && pwd)
cmake=${CMAKE:-cmake}
rm -rf "$ziel"
mkdir -p "$ziel"
fehler=0
falsch() { echo "FEHLER: $*" >&2; fehler=1; }

for werkzeug in desktop-file-validate appstreamcli groff reuse; do
  command -v "$werkzeug" >/dev/null || { echo "FEHLER: $werkzeug fehlt (./dozo.sh test installiert es)" >&2; exit 1; }
done

# A value of a build's configuration.
wert() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# Installs build $1 under the DESTDIR $2 and checks it.
pruefen() {
  local b=$1 d=$2
  rm -rf "$d"
  DESTDIR="$d" "$cmake" --install "$b" --prefix /usr >/dev/null
  local usr=$d/usr bin teile mandir kennung weg
  bin=$(wert "$b" DOZO_BINORDNER)
  teile=$(wert "$b" DOZO_TEILORDNER)
  mandir=$(wert "$b" DOZO_MANORDNER)
  kennung=$(wert "$b" DOZO_KENNUNG)
  weg=$(wert "$b" DOZO_DATENWEG)
  local desktop=$usr/$teile/applications/$kennung.desktop
  local metainfo=$usr/$teile/metainfo/$kennung.metainfo.xml
  [ -f "$desktop" ] || { falsch "$desktop fehlt"; return; }
  [ -f "$metainfo" ] || { falsch "$metainfo fehlt"; return; }

  desktop-file-validate "$desktop" || falsch "desktop-file-validate: $desktop"
  # No notice lowered, none left, down to the pedantic ones.
  local bericht
  if ! bericht=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
    falsch "appstreamcli validate: $metainfo"
  fi
  if grep -Eq '^[EWIP]: ' <<<"$bericht"; then falsch "appstreamcli validate: $bericht"; fi
  # The component is named as the desktop entry, which names its icon so too.
  grep -q "<id>$kennung</id>" "$metainfo" || falsch "die AppStream-Daten heißen nicht $kennung"
  grep -q "<launchable type=\"desktop-id\">$kennung.desktop</launchable>" "$metainfo" \
    || falsch "die AppStream-Daten nennen $kennung.desktop nicht"

  # What the entry names is installed.
  local programm symbol
  programm=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$usr/$bin/$programm" ] || falsch "Exec=$programm ist nicht in $bin/"
  symbol=$(sed -n 's/^Icon=//p' "$desktop")
  [ "$symbol" = "$kennung" ] || falsch "Icon=$symbol ist nicht $kennung"
  [ -f "$usr/$teile/icons/hicolor/scalable/apps/$symbol.svg" ] || falsch "Icon=$symbol: kein SVG im Thema hicolor"
  local g png groesse
  for g in 16 22 24 32 48 64 128 256; do
    png=$usr/$teile/icons/hicolor/${g}x${g}/apps/$symbol.png
    if [ ! -f "$png" ]; then falsch "Icon=$symbol: $png fehlt"; continue; fi
    # Width and height from the PNG header: the picture is the size of its folder.
    groesse=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$groesse" = "${g}x${g}" ] || falsch "$png ist $groesse groß"
  done

  # The manual page formats without a warning.
  local man=$usr/$mandir/man6/velor-dozorudizo.6 warnungen
  if [ -f "$man" ]; then
    warnungen=$(groff -k -man -Tutf8 -ww -z "$man" 2>&1) || falsch "groff: $man"
    [ -z "$warnungen" ] || falsch "groff: $warnungen"
    # It names the data folder this installation filled, whatever the
    # build was configured with.
    local genannt
    genannt=$(sed -n 's|^\.I \(/.*/velor-dozorudizo/\)$|\1|p' "$man")
    [ "$genannt" = "/usr/$(wert "$b" DOZO_DATENORDNER)/" ] \
      || falsch "$man nennt den Datenordner ${genannt:-nicht}, nicht /usr/$(wert "$b" DOZO_DATENORDNER)/"
    [ -f "$d$genannt/help/inhalt.txt" ] || falsch "$man nennt $genannt, dort liegen keine Hilfeseiten"
  else
    falsch "$man fehlt"
  fi

  # The data where the program looks: the way built into it, from its folder.
  [ -n "$weg" ] || falsch "$b kennt keinen Weg zu den Daten"
  grep -qaF -- "$weg" "$usr/$bin/$programm" || falsch "$programm sucht seine Daten nicht in $weg"
  [ -f "$usr/$bin/$weg/help/inhalt.txt" ] || falsch "die Hilfeseiten fehlen in $bin/$weg"
  [ -d "$usr/$(wert "$b" DOZO_DATENORDNER)/help" ] || falsch "die Hilfeseiten fehlen im Datenordner"
  if [ -f "$b/data/dedaderi.wav" ] && [ ! -f "$usr/$bin/$weg/dedaderi.wav" ]; then
    falsch "die Tondatei fehlt in $bin/$weg"
  fi
  rm -rf "$d"
}

pruefen "$build" "$ziel/usr-bau"

# The folders of Debian's games, in a build of the program alone beside the
# first, configured as it is (so a compiler cache gives back its objects).
spiele=$build-spiele
art=$(wert "$build" CMAKE_BUILD_TYPE)
gross=$(tr '[:lower:]' '[:upper:]' <<<"$art")
starter=()
[ -n "${DOZO_STARTER:-}" ] && starter=(-DCMAKE_CXX_COMPILER_LAUNCHER="$DOZO_STARTER")
"$cmake" -S "$quelle" -B "$spiele" -G "$(wert "$build" CMAKE_GENERATOR)" \
  -DCMAKE_CXX_COMPILER="$(wert "$build" CMAKE_CXX_COMPILER)" "${starter[@]}" -DCMAKE_BUILD_TYPE="$art" \
  -DCMAKE_CXX_FLAGS="$(wert "$build" CMAKE_CXX_FLAGS)" \
  -DCMAKE_CXX_FLAGS_"$gross"="$(wert "$build" CMAKE_CXX_FLAGS_"$gross")" \
  -DDOZO_WERROR="$(wert "$build" DOZO_WERROR)" -DDOZO_SANITIZER="$(wert "$build" DOZO_SANITIZER)" \
  -DDOZO_TESTS=OFF -DDOZO_BENCH=OFF -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games >/dev/null
if ! "$cmake" --build "$spiele" -j2 >"$ziel/bau.txt" 2>&1; then
  tail -n 40 "$ziel/bau.txt" >&2
  falsch "der Bau in $spiele"
fi
[ "$(wert "$spiele" DOZO_DATENWEG)" = ../share/games/velor-dozorudizo ] \
  || falsch "der Weg zu den Daten ist $(wert "$spiele" DOZO_DATENWEG)"
pruefen "$spiele" "$ziel/usr-spiele"

# Every file of the tree names its copyright and licence, in a way tools read.
reuse --root "$quelle" lint >"$ziel/reuse.txt" 2>&1 || { cat "$ziel/reuse.txt" >&2; falsch "reuse lint"; }

rm -rf "$ziel"
exit "$fehler"
