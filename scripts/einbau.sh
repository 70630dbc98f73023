#!/usr/bin/env bash
# Installs a build as a distribution's package does (prefix /usr under a
# DESTDIR) and checks what a desktop and a software centre read from it: the
# desktop entry and the AppStream data pass their validators, the program,
# icon and manual page they name are there.
#   scripts/einbau.sh <build folder> <scratch folder>
set -euo pipefail
build=$1
ziel=$2
rm -rf "$ziel"
mkdir -p "$ziel"
fehler=0
falsch() { echo "FEHLER: $*" >&2; fehler=1; }

for werkzeug in desktop-file-validate appstreamcli groff; do
  command -v "$werkzeug" >/dev/null || { echo "FEHLER: $werkzeug fehlt (./dozo.sh test installiert es)" >&2; exit 1; }
done

DESTDIR="$ziel" "${CMAKE:-cmake}" --install "$build" --prefix /usr >/dev/null
usr=$ziel/usr
desktop=$usr/share/applications/velor-dozorudizo.desktop
metainfo=$usr/share/metainfo/velor-dozorudizo.metainfo.xml

desktop-file-validate "$desktop" || falsch "desktop-file-validate: $desktop"
# The component's name is the desktop entry's, which is the window class the
# program gives its windows; the project has no domain of its own for a
# reverse-DNS name, so that one notice is no failure.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" \
  || falsch "appstreamcli validate: $metainfo"

# What the entry names is installed.
programm=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$usr/bin/$programm" ] || falsch "Exec=$programm ist nicht in bin/"
symbol=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$usr/share/icons/hicolor/scalable/apps/$symbol.svg" ] || falsch "Icon=$symbol: kein SVG im Thema hicolor"
for g in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${g}x${g}/apps/$symbol.png
  if [ ! -f "$png" ]; then falsch "Icon=$symbol: $png fehlt"; continue; fi
  # Width and height from the PNG header: the picture is the size of its folder.
  groesse=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$groesse" = "${g}x${g}" ] || falsch "$png ist $groesse groß"
done
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" \
  || falsch "die AppStream-Daten nennen $(basename "$desktop") nicht"

# The manual page formats without a warning.
man=$usr/share/man/man6/velor-dozorudizo.6
if [ -f "$man" ]; then
  warnungen=$(groff -k -man -Tutf8 -ww -z "$man" 2>&1) || falsch "groff: $man"
  [ -z "$warnungen" ] || falsch "groff: $warnungen"
else
  falsch "$man fehlt"
fi
[ -d "$usr/share/velor-dozorudizo/help" ] || falsch "die Hilfeseiten fehlen"

rm -rf "$ziel"
exit "$fehler"
