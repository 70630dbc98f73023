#!/usr/bin/env bash
# Makes the program's sound file "dedaderi.wav": one wave file (48 kHz, mono,
# 16 bit) with every clip at its fixed stretch and silence between. The spoken
# clips come from espeak-ng's German voice, the effects are synthesised by sox.
# A clip longer than its stretch is sped up until it fits.
#
#   scripts/tondatei.sh OUTPUT.wav
set -euo pipefail

ziel=${1:?Aufruf: tondatei.sh AUSGABE.wav}
for p in espeak-ng sox soxi; do
  command -v "$p" >/dev/null || { echo "tondatei.sh: $p fehlt" >&2; exit 1; }
done

rate=48000
sox_=(sox -R -D -V1)  # repeatable noise, no dither: the silence stays zero
form=(-r "$rate" -c 1 -b 16 -e signed-integer)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# --- The stretches (milliseconds) -----------------------------------------
# Clips 1..57 end at these hundredths of a second and start 10 ms after the
# end of the clip before; the clips from 58 on and the card sound lie where
# the overrides put them. The program plays exactly these stretches.
enden=(89 174 250 398 543 688 794 929 1071 1145 1228 1362 1474 1572 1663
       1780 1907 2052 2130 2246 2319 2397 2471 2556 2649 2723 2842 2953 3041 3126
       3210 3293 3384 3467 3558 3667 3778 4131 4274 4493 4593 4692 4746 4923 5057
       5172 5247 5322 5372 5478 5560 5810 5811 5930 6128 6164 6214)
declare -A von bis
for ((n = 1; n <= 57; n++)); do
  bis[$n]=$((enden[n - 1] * 10))
  if ((n == 1)); then von[$n]=0; else von[$n]=$((enden[n - 2] * 10 + 10)); fi
done
ueberschrieben="48:52570:52870 53:52480:52980 58:1:1 59:62150:63100 60:63120:63160 61:63190:64900 62:64910:65610"
for u in $ueberschrieben; do
  IFS=: read -r n a b <<<"$u"
  von[$n]=$a
  bis[$n]=$b
done

# --- What each clip says ---------------------------------------------------
declare -A text=(
  [1]="Rechts" [2]="Links" [3]="Gegenüber"
  [4]="unter dreißig" [5]="unter sechzig" [6]="unter neunzig" [7]="kein Stich"
  [8]="Hochzeit!" [10]="Kontra!" [11]="Re!"
  [12]="Zwei Sonderpunkte" [13]="Ein Sonderpunkt"
  [14]="Gefangener Fuchs!" [15]="Gefangene Füchse!" [16]="Fuchs im letzten Stich!"
  [17]="Karlchen Müller!" [18]="Doppel-Karlchen!" [19]="Dozorudizo!"
  [20]="Fuchs im Stich!"
  [21]="Karo-Solo" [22]="Herz-Solo" [23]="Pik-Solo" [24]="Kreuz-Solo"
  [25]="Buben-Solo" [26]="Damen-Solo" [27]="Damen-Buben-Solo" [28]="Solo ohne Trumpf"
  [29]="spielt ein"
  [30]="Schellen-Solo" [31]="Rot-Solo" [32]="Grün-Solo" [33]="Eichel-Solo"
  [34]="Unter-Solo" [35]="Ober-Solo" [36]="Ober-Unter-Solo"
  [37]="Fehlbedient!" [38]="Hochzeit geklärt!" [39]="Zwei Füchse im Stich!"
  [40]="Geschlagene Dolle im Stich!" [41]="Herzstich!" [42]="Rotstich!"
  [44]="hat Schweine!" [46]="Gefangene Dolle!" [47]="Schwein!"
  [50]="Partie verloren!" [51]="Partie gewonnen!" [52]="Armut!"
  [56]="Gewonnen!" [57]="Verloren!"
)
# Effects: the card (clip 53 plays it too, with the silence around it), the
# icon flash, a new deal, a join request at a lobby table, a chat line.
effekte="48:karte 49:blitz 55:austeilen 61:mitspielwunsch 62:chatzeile"

# --- Making one clip -------------------------------------------------------
sprechen() {  # text, output
  espeak-ng -v de -s 165 -w "$tmp/roh.wav" "$1"
  # Without the silence espeak-ng leaves at both ends.
  "${sox_[@]}" "$tmp/roh.wav" "${form[@]}" "$2" \
    silence 1 0.005 0.1% reverse silence 1 0.005 0.1% reverse
}

synth() {  # output, sox synth arguments and effects ...
  local aus=$1
  shift
  "${sox_[@]}" -n "${form[@]}" "$aus" "$@"
}

karte() {
  synth "$1" synth 0.07 pinknoise fade q 0.002 0.07 0.06 highpass 1200 lowpass 6000 gain -4
}

effekt() {  # name, output
  case $1 in
    karte) karte "$2" ;;
    blitz) synth "$2" synth 0.36 sine 700:2400 fade q 0.01 0.36 0.2 gain -8 ;;
    austeilen)
      karte "$tmp/k.wav"
      synth "$tmp/p.wav" trim 0 0.11
      local teile=()
      for ((i = 0; i < 10; i++)); do teile+=("$tmp/k.wav" "$tmp/p.wav"); done
      "${sox_[@]}" "${teile[@]}" "$2"
      ;;
    mitspielwunsch)
      synth "$tmp/d1.wav" synth 0.6 pluck E5 fade 0 0.6 0.3 gain -4
      synth "$tmp/d2.wav" synth 0.9 pluck C5 fade 0 0.9 0.5 gain -4
      "${sox_[@]}" "$tmp/d1.wav" "$tmp/d2.wav" "$2"
      ;;
    chatzeile)
      synth "$tmp/c1.wav" synth 0.08 sine 1320 fade q 0.005 0.08 0.03 gain -10
      synth "$tmp/c2.wav" trim 0 0.06
      synth "$tmp/c3.wav" synth 0.14 sine 1760 fade q 0.005 0.14 0.08 gain -10
      "${sox_[@]}" "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/c3.wav" "$2"
      ;;
    *) echo "tondatei.sh: unbekannter Effekt $1" >&2; exit 1 ;;
  esac
}

proben() { echo $(($1 * rate / 1000)); }  # milliseconds -> samples

# Puts the sound of clip n into exactly its stretch: 10 ms of silence before
# it, at least 20 ms after it, sped up when it would not fit.
einpassen() {  # n, sound, output
  local n=$1 ein=$2 aus=$3
  local laenge=$((bis[$n] - von[$n]))
  local platz=$((laenge - 30))
  local dauer
  dauer=$(soxi -D "$ein")
  local faktor
  faktor=$(awk -v d="$dauer" -v p="$platz" 'BEGIN { f = d * 1000 / p; if (f > 1) printf "%.4f", f * 1.02; else print "" }')
  if [[ -n $faktor ]]; then
    "${sox_[@]}" "$ein" "$tmp/schnell.wav" tempo -s "$faktor"
    ein=$tmp/schnell.wav
  fi
  "${sox_[@]}" "$ein" "$aus" pad 0.01 "$(awk -v l="$laenge" 'BEGIN { printf "%.3f", l / 1000 }')" \
    trim 0 "$(proben "$laenge")s"
}

# --- Laying the clips out --------------------------------------------------
declare -A quelle
for n in "${!text[@]}"; do
  sprechen "${text[$n]}" "$tmp/sprache_$n.wav"
  quelle[$n]=$tmp/sprache_$n.wav
done
for e in $effekte; do
  IFS=: read -r n name <<<"$e"
  effekt "$name" "$tmp/effekt_$n.wav"
  quelle[$n]=$tmp/effekt_$n.wav
done

teile=()
zeiger=0  # milliseconds laid out so far
for n in $(for k in "${!quelle[@]}"; do echo "${von[$k]} $k"; done | sort -n | cut -d' ' -f2); do
  if ((von[$n] < zeiger)); then
    echo "tondatei.sh: Clip $n überlappt den vorigen" >&2
    exit 1
  fi
  if ((von[$n] > zeiger)); then
    synth "$tmp/stille_$n.wav" trim 0 "$(proben $((von[$n] - zeiger)))s"
    teile+=("$tmp/stille_$n.wav")
  fi
  einpassen "$n" "${quelle[$n]}" "$tmp/clip_$n.wav"
  teile+=("$tmp/clip_$n.wav")
  zeiger=${bis[$n]}
done

mkdir -p "$(dirname "$ziel")"
# Written beside the target and renamed, so a broken run leaves no half file.
"${sox_[@]}" "${teile[@]}" "$ziel.neu.wav"
mv -f "$ziel.neu.wav" "$ziel"
