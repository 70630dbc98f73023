#!/usr/bin/env python3
"""Whole network parties between copies of the program on 127.0.0.1.

Each party is a host and three clients that play themselves through their
windows (the VELOR_TESTLAUF switch). Every copy writes the tricks, the
settlement and the totals of each game in the host's seat numbers. The four
files are compared game by game; each trick is checked for the follow rule
and its winner. Optionally one client is killed (-9) or stopped for a while
at a random moment.

    scripts/partien.py --programm build/velor-dozorudizo-test --partien 4 --spiele 10
    scripts/partien.py --programm ... --varianten normal,einwurf --ausfall toeten

Exit status 0 when every party ended and no file differs from the host's
and no trick breaks a rule; the figures go to stdout.
"""
import argparse
import fcntl
import os
import random
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time

# Rule sets of the host, as its settings file holds them (-1 on, 0 off; the
# announcement deadlines Kontra and Limit 0 allow no announcement at all).
VARIANTEN = {
    "normal": {},
    "solo": {"DaBu_Solo": -1},
    "einwurf": {"Neunerwerfen": -1, "Koenigewerfen": -1, "Armut": -1},
    "ohneansagen": {"Kontra": 0, "Limit": 0},
    "zweiteschlaegt": {"HerzZehn": 0},
    "spaeteansagen": {"Kontra": 2, "Limit": 1},
}
# Rules that change the order of the cards beyond what this check knows; the
# winner of a trick is then not checked (the follow rule still is).
SONDERORDNUNG = {"Joker", "Zwei_Schweine", "Supersau"}


# The ports claimed so far; each lock is held until the script ends.
BELEGT = []


def freier_port():
    """A free pair of ports (the table's and its chat's), claimed as the test
    programs claim theirs: a lock file per pair for the life of the script, so
    that no test running beside it takes a pair it is about to listen on or
    counts on nobody listening on."""
    ordner = os.path.join(os.environ.get("TMPDIR") or "/tmp", "velor-dozorudizo-ports")
    os.makedirs(ordner, exist_ok=True)
    for _ in range(500):
        p = 20000 + 2 * random.randrange(5000)
        try:
            fd = os.open(os.path.join(ordner, str(p)), os.O_RDWR | os.O_CREAT | os.O_CLOEXEC, 0o666)
        except OSError:
            continue
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            os.close(fd)
            continue
        # Claimed; a pair some other program listens on stays claimed and is passed over.
        BELEGT.append(fd)
        try:
            with socket.socket() as a, socket.socket() as b:
                a.bind(("0.0.0.0", p))
                b.bind(("0.0.0.0", p + 1))
                return p
        except OSError:
            continue
    raise SystemExit("kein freier Port")


# --- Cards -----------------------------------------------------------------
# Code 1..24: suit (Karo, Herz, Pik, Kreuz) * 6 + rank (N B D K Z A); 25 joker.
def farbe(c):
    return (c - 1) // 6 + 1


def rang(c):
    return (c - 1) % 6 + 1  # 1 N, 2 B, 3 D, 4 K, 5 Z, 6 A


HERZ_ZEHN = 2 * 6 - 1  # Herz (2), Zehn (5)


def trumpf(c, art, solo):
    """The order value of a trump (higher beats lower), None for a plain card."""
    if c == 25:
        return 100
    f, r = farbe(c), rang(c)
    if art in (1, 2, 3, 4):
        if c == HERZ_ZEHN:
            return 90
        if r == 3:
            return 80 + f
        if r == 2:
            return 70 + f
        if f == art:
            return {6: 60, 5: 59, 4: 58, 1: 57}[r]
        return None
    if art == 5:
        return 70 + f if r == 2 else None
    if art == 6:
        return 80 + f if r == 3 else None
    if art == 7:
        return 80 + f if r == 3 else (70 + f if r == 2 else None)
    return None


def klasse(c, art, solo):
    return 0 if trumpf(c, art, solo) is not None else farbe(c)


def farbwert(c, art):
    # A plain card's order within its suit.
    return {6: 6, 5: 5, 4: 4, 3: 3, 2: 2, 1: 1}[rang(c)]


def gewinner(karten, aus, art, solo, herzzehn_erste):
    """karten: seat -> code, played from the leader on; the winning seat."""
    folge = [((aus - 1 + k) % 4) + 1 for k in range(4)]
    bester = folge[0]
    for s in folge[1:]:
        a, b = karten[bester], karten[s]
        ta, tb = trumpf(a, art, solo), trumpf(b, art, solo)
        if tb is not None and ta is None:
            bester = s
        elif tb is not None and ta is not None:
            if tb > ta or (tb == ta and a == HERZ_ZEHN and not herzzehn_erste):
                bester = s
        elif tb is None and ta is None and farbe(b) == farbe(a) and farbwert(b, art) > farbwert(a, art):
            bester = s
    return bester


# --- Result files ----------------------------------------------------------
STICH = re.compile(r"^stich (\d+) (\d+) aus (\d) an (\d) karten (\d+) (\d+) (\d+) (\d+)$")
WERTUNG = re.compile(r"^wertung (\d+) art (\d+) solo (\d)")


def spiele(zeilen):
    """game number -> the list of its lines (tricks, settlement, totals)."""
    g = {}
    for z in zeilen:
        teile = z.split(" ")
        if teile[0] in ("stich", "wertung", "punkte") and len(teile) > 1 and teile[1].isdigit():
            g.setdefault(int(teile[1]), []).append(z)
    return g


def pruefen(spiel, regeln):
    """The follow rule and the winners of one game's tricks; a list of faults."""
    fehler = []
    art, solo = 1, 0
    stiche = []
    for z in spiel:
        m = WERTUNG.match(z)
        if m:
            art, solo = int(m.group(2)), int(m.group(3))
        m = STICH.match(z)
        if m:
            n, aus, an = int(m.group(2)), int(m.group(3)), int(m.group(4))
            karten = {s: int(m.group(4 + s)) for s in range(1, 5)}
            stiche.append((n, aus, an, karten))
    # Each seat's hand: every card it played.
    hand = {s: [k[3][s] for k in stiche] for s in range(1, 5)}
    herzzehn_erste = int(regeln.get("HerzZehn", -1)) == -1
    sonder = any(int(regeln.get(r, 0)) == -1 for r in SONDERORDNUNG)
    for n, aus, an, karten in stiche:
        angespielt = klasse(karten[aus], art, solo)
        for s in range(1, 5):
            rest = hand[s][n - 1:]
            if klasse(karten[s], art, solo) != angespielt and any(klasse(c, art, solo) == angespielt for c in rest):
                fehler.append(f"Stich {n}: Sitz {s} bedient nicht")
        if not sonder:
            w = gewinner(karten, aus, art, solo, herzzehn_erste)
            if w != an:
                fehler.append(f"Stich {n}: gewonnen von {an}, erwartet {w}")
    for i in range(1, len(stiche)):
        if stiche[i][1] != stiche[i - 1][2]:
            fehler.append(f"Stich {stiche[i][0]}: spielt {stiche[i][1]} aus, gewonnen hat {stiche[i - 1][2]}")
    return fehler


# --- The rules in force ---------------------------------------------------
REGELN = re.compile(r"^TESTLAUF regeln (\d+) (.*)$", re.M)


def regeln_pruefen(name, text, regeln, bis_zum_ende):
    """Whether one copy played every game by the variant's rules: the values
    it reports at each game's end, and no announcement where none is allowed.
    A copy that played to the end must have reported. A list of faults."""
    fehler = []
    berichte = REGELN.findall(text)
    if regeln and bis_zum_ende and not berichte:
        fehler.append(f"{name}: meldet keine Regeln")
    for spiel, werte in berichte:
        gelesen = dict(w.split("=", 1) for w in werte.split())
        for k, v in regeln.items():
            if k not in gelesen:
                fehler.append(f"Spiel {spiel}: {name} kennt die Regel {k} nicht")
            elif int(gelesen[k]) != int(v):
                fehler.append(f"Spiel {spiel}: {name} spielt {k}={gelesen[k]} statt {v}")
    if int(regeln.get("Kontra", 1)) == 0 and "TESTLAUF ansage kontra/re" in text:
        fehler.append(f"{name}: sagt Kontra/Re an, obwohl keine Ansage erlaubt ist")
    if int(regeln.get("Limit", 1)) == 0 and "TESTLAUF ansage limit" in text:
        fehler.append(f"{name}: sagt ein Limit an, obwohl keines erlaubt ist")
    return fehler


# --- A party ---------------------------------------------------------------
def starten(programm, ordner, name, art, werte, port, regeln, saat):
    cfg = os.path.join(ordner, name, "cfg")
    os.makedirs(os.path.join(cfg, "Velor Dozorudizo"), exist_ok=True)
    os.makedirs(os.path.join(cfg, "velor-dozorudizo"), exist_ok=True)
    with open(os.path.join(cfg, "Velor Dozorudizo", "Velor Dozorudizo.ini"), "w") as f:
        f.write(f"[Settings]\nServerport={port}\nNetzhinweis=nein\n")
    if regeln:
        with open(os.path.join(cfg, "velor-dozorudizo", "ridad301.ini"), "w") as f:
            f.write("[Optionen]\n" + "".join(f"{k}={v}\n" for k, v in regeln.items()))
    ergebnis = os.path.join(ordner, name, "ergebnis.txt")
    lauf = os.path.join(ordner, name, "lauf.ini")
    with open(lauf, "w") as f:
        f.write(f"art={art}\nname={name}\nergebnis={ergebnis}\n")
        for k, v in werte.items():
            f.write(f"{k}={v}\n")
    env = dict(os.environ, XDG_CONFIG_HOME=cfg, QT_QPA_PLATFORM="offscreen", VELOR_TESTLAUF=lauf,
               VELOR_TESTLAUF_SAAT=str(saat))
    fehler = open(os.path.join(ordner, name, "stderr.txt"), "wb")
    p = subprocess.Popen([programm], env=env, stdout=subprocess.DEVNULL, stderr=fehler)
    return {"name": name, "proc": p, "ergebnis": ergebnis, "stderr": fehler.name}


def stderr_text(lauf):
    try:
        with open(lauf["stderr"], "rb") as f:
            return f.read().decode("utf-8", "replace")
    except OSError:
        return ""


def fortschritt(alle):
    """What the copies did so far: the driver's lines but for its periodic
    state (tricks, windows, boxes, chat, rules) and which copies ended."""
    return tuple((sum(1 for z in stderr_text(l).splitlines()
                      if z.startswith("TESTLAUF ") and not z.startswith("TESTLAUF stand ")),
                  l["proc"].poll() is not None) for l in alle)


def letzter_stand(lauf):
    """The last periodic state line of a copy: where a hung one stands."""
    zeilen = [z for z in stderr_text(lauf).splitlines() if z.startswith("TESTLAUF stand ")]
    return zeilen[-1] if zeilen else "(kein Stand)"


def partie(args, variante, ausfall, saat, nummer):
    rnd = random.Random(saat)
    regeln = VARIANTEN[variante]
    ordner = tempfile.mkdtemp(prefix="partie-", dir=args.ordner)
    port = freier_port()
    spiele_n = args.spiele
    # The host gives its clients the time a real table gives them: they are
    # programs starting on this machine, busy or not, and its own pauses run
    # at their length with it (or slower, in step with a slower pace asked
    # for every copy). The clients keep their fast pauses unless a pace is
    # asked; the game must not depend on either.
    tempo = {"zeitfaktor": args.zeitfaktor} if getattr(args, "zeitfaktor", None) else {}
    host_tempo = {"zeitfaktor": max(1.0, 4 * args.zeitfaktor) if tempo else 1}
    host = starten(args.programm, ordner, "Gastgeber", "server", {"spieler": 4, "spiele": spiele_n, **host_tempo},
                   port, regeln, saat)
    beginn = time.time()
    while "TESTLAUF fenster frmAnmeldestatus" not in stderr_text(host):
        if host["proc"].poll() is not None or time.time() - beginn > args.frist:
            host["proc"].kill()
            host["proc"].wait()
            return {"ende": False, "grund": "der Gastgeber lauscht nicht", "spiele": 0, "abweichungen": 0,
                    "regelfehler": 0, "ordner": ordner}
        time.sleep(0.05)
    gaeste = []
    for i in range(1, 4):
        gaeste.append(starten(args.programm, ordner, f"Gast{i}", "client",
                              {"host": "127.0.0.1", "spiele": spiele_n, **tempo}, port, {}, saat))
    alle = [host] + gaeste
    opfer = rnd.choice(gaeste) if ausfall != "keiner" else None
    # The moment: a random trick of a random game.
    moment = (rnd.randint(1, max(1, spiele_n - 1)), rnd.randint(1, 12))
    getan, fortgesetzt = False, False
    halt_bis = 0.0
    # The party has no time of its own: a busy machine plays it slower. It
    # has hung when no copy has moved on for the deadline (a stopped one
    # holds the others up, so its halt does not count).
    stand, zuletzt = None, time.time()
    while time.time() - zuletzt < args.frist:
        jetzt = fortschritt(alle)
        if jetzt != stand or (getan and ausfall == "anhalten" and not fortgesetzt):
            stand, zuletzt = jetzt, time.time()
        if all(l["proc"].poll() is not None for l in alle):
            break
        # The driver reports its progress at its ticks: a trick may be skipped.
        if opfer and not getan and any((int(g), int(n)) >= moment for g, n in
                                       re.findall(r"TESTLAUF stiche (\d+) (\d+)\n", stderr_text(opfer))):
            if ausfall == "toeten":
                opfer["proc"].send_signal(signal.SIGKILL)
            else:
                opfer["proc"].send_signal(signal.SIGSTOP)
                halt_bis = time.time() + rnd.uniform(2, args.halt)
            getan = True
        if getan and ausfall == "anhalten" and not fortgesetzt and time.time() >= halt_bis:
            opfer["proc"].send_signal(signal.SIGCONT)
            fortgesetzt = True
        time.sleep(0.05)
    beendet = all(l["proc"].poll() is not None for l in alle)
    haenger = {l["name"]: letzter_stand(l) for l in alle if l["proc"].poll() is None}
    for l in alle:
        if l["proc"].poll() is None:
            l["proc"].send_signal(signal.SIGCONT)
            l["proc"].kill()
        l["proc"].wait()

    def lesen(l):
        try:
            with open(l["ergebnis"], encoding="utf-8") as f:
                return f.read().splitlines()
        except OSError:
            return None

    h = lesen(host)
    ergebnis = {"ende": beendet, "grund": "" if beendet else f"{args.frist:g} s ohne Fortschritt", "spiele": 0,
                "abweichungen": 0, "regelfehler": 0, "ordner": ordner,
                "meldungen": [f"{n} hing: {z}" for n, z in haenger.items()]}
    if h is None:
        ergebnis["ende"] = False
        ergebnis["grund"] = "keine Ergebnisdatei des Gastgebers"
        return ergebnis
    hs = spiele(h)
    ergebnis["spiele"] = len(hs)
    # What was played: solos by kind, and the throw-ins the seats chose.
    ergebnis["soli"] = sum(1 for z in h if WERTUNG.match(z) and WERTUNG.match(z).group(3) == "1")
    ergebnis["einwuerfe"] = sum(stderr_text(l).count("TESTLAUF einwurf ") for l in alle)
    ergebnis["ansagen"] = sum(stderr_text(l).count("TESTLAUF ansage ") for l in alle)
    if len(hs) != spiele_n:
        ergebnis["ende"] = False
        ergebnis["grund"] = f"{len(hs)} statt {spiele_n} Spiele"
    for g, zeilen in sorted(hs.items()):
        for f in pruefen(zeilen, regeln):
            ergebnis["regelfehler"] += 1
            ergebnis["meldungen"].append(f"Spiel {g}: {f}")
    # The host's rules reach every client with the first deal.
    for l in alle:
        getoetet = l is opfer and ausfall == "toeten"
        for f in regeln_pruefen(l["name"], stderr_text(l), regeln, not getoetet):
            ergebnis["regelfehler"] += 1
            ergebnis["meldungen"].append(f)
    for l in gaeste:
        if l is opfer and ausfall == "toeten":
            continue
        z = lesen(l)
        if z is None:
            ergebnis["ende"] = False
            ergebnis["grund"] = f"keine Ergebnisdatei von {l['name']}"
            continue
        gs = spiele(z)
        for g in sorted(set(hs) | set(gs)):
            if hs.get(g) != gs.get(g):
                ergebnis["abweichungen"] += 1
                ergebnis["meldungen"].append(f"Spiel {g}: {l['name']} weicht ab")
    ergebnis["ausfall"] = f"{ausfall} {opfer['name'] if opfer else ''}".strip() if getan or not opfer else \
        f"{ausfall} (nicht erreicht)"
    return ergebnis


def ablage_argumente(a):
    """The deadline and the parties' folders, shared with the repeat check; parses."""
    a.add_argument("--frist", type=float, default=120,
                   help="Sekunden, die eine Partie ohne Fortschritt hängen darf (ein Stich, ein Fenster, ein Ende)")
    a.add_argument("--behalten", action="store_true", help="die Ordner der Partien nicht löschen")
    a.add_argument("--ordner", default=None,
                   help="wo die Ordner der Partien liegen (sonst im temporären Ordner, den andere aufräumen mögen)")
    args = a.parse_args()
    if args.ordner:
        os.makedirs(args.ordner, exist_ok=True)
    return args


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--programm", required=True)
    a.add_argument("--partien", type=int, default=1, help="Partien je Variante")
    a.add_argument("--spiele", type=int, default=4, help="Spiele je Partie")
    a.add_argument("--varianten", default=",".join(VARIANTEN))
    a.add_argument("--ausfall", default="keiner", choices=["keiner", "toeten", "anhalten", "gemischt"],
                   help="gemischt: jede Partie zufällig keiner, toeten oder anhalten")
    a.add_argument("--halt", type=float, default=10, help="höchstens so viele Sekunden angehalten")
    a.add_argument("--saat", type=int, default=1)
    a.add_argument("--zeitfaktor", type=float, help="die Pausen jeder Kopie so viel mal so lang (sonst 0.25)")
    args = ablage_argumente(a)
    rnd = random.Random(args.saat)
    summe = {"partien": 0, "spiele": 0, "abweichungen": 0, "regelfehler": 0, "unvollendet": 0, "soli": 0,
             "einwuerfe": 0, "ansagen": 0}
    nummer = 0
    for variante in args.varianten.split(","):
        if variante not in VARIANTEN:
            raise SystemExit(f"unbekannte Variante {variante}")
        for _ in range(args.partien):
            nummer += 1
            ausfall = args.ausfall if args.ausfall != "gemischt" else rnd.choice(["keiner", "toeten", "anhalten"])
            e = partie(args, variante, ausfall, args.saat * 1000 + nummer, nummer)
            summe["partien"] += 1
            summe["spiele"] += e["spiele"]
            summe["abweichungen"] += e["abweichungen"]
            summe["regelfehler"] += e["regelfehler"]
            summe["soli"] += e.get("soli", 0)
            summe["einwuerfe"] += e.get("einwuerfe", 0)
            summe["ansagen"] += e.get("ansagen", 0)
            if not e["ende"]:
                summe["unvollendet"] += 1
            print(f"Partie {nummer} {variante} {e.get('ausfall', '')}: {e['spiele']} Spiele "
                  f"({e.get('soli', 0)} Soli, {e.get('einwuerfe', 0)} Einwürfe, {e.get('ansagen', 0)} Ansagen), "
                  f"{e['abweichungen']} Abweichungen, {e['regelfehler']} Regelfehler"
                  + ("" if e["ende"] else f", nicht beendet ({e['grund']}) {e['ordner']}"), flush=True)
            for m in e.get("meldungen", [])[:10]:
                print("  " + m)
            if e["ende"] and not e["abweichungen"] and not e["regelfehler"] and not args.behalten:
                subprocess.run(["rm", "-rf", e["ordner"]])
    print(f"Summe: {summe['partien']} Partien, {summe['spiele']} Spiele, {summe['abweichungen']} Abweichungen, "
          f"{summe['regelfehler']} Regelfehler, {summe['unvollendet']} nicht beendet; "
          f"{summe['soli']} Soli, {summe['einwuerfe']} Einwürfe, {summe['ansagen']} Ansagen der Spieler")
    return 0 if not summe["abweichungen"] and not summe["regelfehler"] and not summe["unvollendet"] else 1


if __name__ == "__main__":
    sys.exit(main())
