#!/usr/bin/env python3
"""One network party played twice under the same seed, at two paces.

The party of partien.py (a host and three clients on 127.0.0.1) is played
once with the pauses of every copy at one pace and once at another, so that
the self-play drivers ask their computer players at other moments of the
clock. The game decides what each seat sees and draws, not the clock: every
copy must write the same results file, byte for byte, both times, but for
the boxes a copy was shown on its way to a seat before the first game (the
three guests ask at once, and which of them the host turns away while it
greets another is a race of their connections, not of the party).

    scripts/wiederholung.py --programm build/velor-dozorudizo-test --spiele 2

Exit status 0 when both parties ended and every file of the second equals
the first's; the first differing line of each file that differs goes to
stdout.
"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import partien  # noqa: E402

NAMEN = ["Gastgeber", "Gast1", "Gast2", "Gast3"]


def lesen(ordner, name):
    try:
        with open(os.path.join(ordner, name, "ergebnis.txt"), "rb") as f:
            zeilen = f.read().split(b"\n")
    except OSError:
        return None
    erste = next((i for i, z in enumerate(zeilen) if z.startswith(b"stich ")), len(zeilen))
    return b"\n".join([z for z in zeilen[:erste] if not z.startswith(b"box ")] + zeilen[erste:])


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--programm", required=True)
    a.add_argument("--spiele", type=int, default=2)
    a.add_argument("--variante", default="normal", choices=sorted(partien.VARIANTEN))
    a.add_argument("--saat", type=int, default=7)
    a.add_argument("--tempi", default="0.25,0.4",
                   help="die beiden Zeitfaktoren der Pausen (kleiner als 0.25 kürzt auch die Fristen der Gäste)")
    args = partien.ablage_argumente(a)
    args.halt = 0
    laeufe = []
    for tempo in (float(x) for x in args.tempi.split(",")):
        args.zeitfaktor = tempo
        e = partien.partie(args, args.variante, "keiner", args.saat, 1)
        print(f"Zeitfaktor {tempo}: {e['spiele']} Spiele, {e['abweichungen']} Abweichungen, "
              f"{e['regelfehler']} Regelfehler" + ("" if e["ende"] else f", nicht beendet ({e['grund']})")
              + f" {e['ordner']}", flush=True)
        for m in e.get("meldungen", [])[:10]:
            print("  " + m)
        laeufe.append(e)
    gut = all(e["ende"] and not e["abweichungen"] and not e["regelfehler"] for e in laeufe)
    erster = laeufe[0]["ordner"]
    for l in laeufe[1:]:
        for name in NAMEN:
            x, y = lesen(erster, name), lesen(l["ordner"], name)
            if x is not None and x == y:
                continue
            gut = False
            if x is None or y is None:
                print(f"{name}: keine Ergebnisdatei")
                continue
            zx, zy = x.decode("utf-8", "replace").splitlines(), y.decode("utf-8", "replace").splitlines()
            i = next((i for i in range(min(len(zx), len(zy))) if zx[i] != zy[i]), min(len(zx), len(zy)))
            print(f"{name}: Zeile {i + 1} weicht ab:\n  {zx[i] if i < len(zx) else '(Ende)'}\n"
                  f"  {zy[i] if i < len(zy) else '(Ende)'}")
    print("gleich" if gut else "verschieden")
    if gut and not args.behalten:
        for e in laeufe:
            shutil.rmtree(e["ordner"], ignore_errors=True)
    return 0 if gut else 1


if __name__ == "__main__":
    sys.exit(main())
