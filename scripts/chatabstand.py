#!/usr/bin/env python3
"""Two chat lines sent close together by a peer that ends no line, on
127.0.0.1: how many pairs the program shows as two lines.

    scripts/chatabstand.py --programm build/velor-dozorudizo-test [--abstaende 0,5,30,90] [--paare 10]

Two directions, each for every gap in --abstaende (milliseconds):
- gast: the program as a client at scripts/wortlauthost.py, whose player
  writes --paare pairs of lines to it ("<Gastgeber> Eins i", then
  "<Gastgeber> Zwei i" the gap later), a pair every half second.
- host: the program as a host, with two raw clients as the protocol's
  tables have them (no chat key, no line ends): Rudi writes the pairs, Gerda
  only listens. Counted are the pairs the host shows as two lines, and the
  pairs that reach Gerda as two arrivals (what a receiver that takes each
  arrival as a line shows).

Each program copy plays itself through its windows (the VELOR_TESTLAUF
switch, as in partien.py), with its own config folder; every wait has a
deadline. Prints one line per direction and gap: shown as two of N, joined,
missing. Exit status 0 when every pair sent 5 ms or more apart was shown as
two lines.
"""
import argparse
import os
import re
import select
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # no cache folder beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from partien import freier_port, starten, stderr_text  # noqa: E402

CHAT = re.compile(r"^TESTLAUF chat (.*)$", re.M)
ENDE = b"~&~"


def zaehlen(zeilen, wer, paare):
    """Pairs shown as two lines, joined into one, and missing."""
    zwei = verbunden = 0
    for i in range(paare):
        eins, zwei_ = f"<{wer}> Eins {i}", f"<{wer}> Zwei {i}"
        if eins in zeilen and zwei_ in zeilen:
            zwei += 1
        elif any(eins in z and zwei_ in z for z in zeilen):
            verbunden += 1
    return zwei, verbunden, paare - zwei - verbunden


def warten(bedingung, frist):
    ende = time.time() + frist
    while time.time() < ende:
        if bedingung():
            return True
        time.sleep(0.05)
    return False


def beenden(p):
    if p.poll() is None:
        p.terminate()
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def gast(args, abstand):
    """The program as a client of the tables' host."""
    ordner = tempfile.mkdtemp(prefix="chatabstand-", dir=args.ordner)
    port = freier_port()
    fehler = open(os.path.join(ordner, "host.txt"), "wb")
    skript = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wortlauthost.py")
    host = subprocess.Popen([sys.executable, skript, "--port", str(port), "--paare", str(args.paare),
                             "--abstand", str(abstand)], stdout=subprocess.DEVNULL, stderr=fehler)
    try:
        if not warten(lambda: "frmAnmeldestatus" in open(fehler.name, errors="replace").read(), args.frist):
            return None
        g = starten(args.programm, ordner, "Bert", "client", {"host": "127.0.0.1", "spiele": 1}, port, {}, 0)
        try:
            letzte = f"Zwei {args.paare - 1}"
            warten(lambda: letzte in stderr_text(g), args.frist + args.paare * 0.6)
            time.sleep(0.3)
            return zaehlen(CHAT.findall(stderr_text(g)), "Gastgeber", args.paare)
        finally:
            beenden(g["proc"])
    finally:
        beenden(host)


class Rohgast:
    """A client on raw sockets as the tables write it: game connection, then
    its chat connection at once; answers the name question; each arrival on
    the chat is one line."""

    def __init__(self, port, name):
        self.name = name
        self.spiel = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.chat = socket.create_connection(("127.0.0.1", port + 1), timeout=10)
        for s in (self.spiel, self.chat):
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.puffer = b""
        self.ankuenfte = []
        self.gefragt = False
        self.aus = False
        threading.Thread(target=self._lesen, daemon=True).start()

    def _lesen(self):
        while not self.aus:
            # Whatever is there is read the moment it came: one read, one arrival.
            try:
                bereit, _, _ = select.select([self.spiel, self.chat], [], [], 0.2)
            except (OSError, ValueError):
                return
            for s in bereit:
                try:
                    d = s.recv(65536)
                except OSError:
                    return
                if not d:
                    return
                if s is self.chat:
                    self.ankuenfte.append(d.decode("cp1252", "replace"))
                    continue
                self.puffer += d
                while ENDE in self.puffer:
                    m, self.puffer = self.puffer.split(ENDE, 1)
                    self.puffer = self.puffer.lstrip(b" ")
                    if m == b"Name?x" and not self.gefragt:
                        self.gefragt = True
                        self.spiel.sendall(b"Name:" + self.name.encode("cp1252") + ENDE)

    def plaudern(self, text):
        self.chat.sendall(text.encode("cp1252"))

    def schliessen(self):
        self.aus = True
        for s in (self.spiel, self.chat):
            s.close()


def host(args, abstand):
    """The program as a host of two clients of the tables."""
    ordner = tempfile.mkdtemp(prefix="chatabstand-", dir=args.ordner)
    port = freier_port()
    h = starten(args.programm, ordner, "Gastgeber", "server", {"spieler": 9, "spiele": 1}, port, {}, 0)
    gaeste = []
    try:
        if not warten(lambda: "TESTLAUF fenster frmAnmeldestatus" in stderr_text(h), args.frist):
            return None
        willkommen = "*** Willkommen in der Dozorudizo-Runde ***"
        for name in ("Rudi", "Gerda"):
            g = Rohgast(port, name)
            gaeste.append(g)
            # Its chat is paired once its name is taken: the welcome comes then.
            if not warten(lambda: any(willkommen in a for a in g.ankuenfte), args.frist):
                return None
        rudi, gerda = gaeste
        time.sleep(0.5)
        for i in range(args.paare):
            rudi.plaudern(f"<Rudi> Eins {i}")
            if abstand > 0:
                time.sleep(abstand / 1000)
            rudi.plaudern(f"<Rudi> Zwei {i}")
            time.sleep(0.5)
        letzte = f"<Rudi> Zwei {args.paare - 1}"
        warten(lambda: letzte in stderr_text(h) and any(letzte in a for a in gerda.ankuenfte), 5)
        time.sleep(0.3)
        return (zaehlen(CHAT.findall(stderr_text(h)), "Rudi", args.paare),
                zaehlen(list(gerda.ankuenfte), "Rudi", args.paare))
    finally:
        for g in gaeste:
            g.schliessen()
        beenden(h["proc"])


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--programm", required=True, help="das Programm mit dem Testschalter")
    a.add_argument("--abstaende", default="0,5,30,90", help="ms zwischen den Zeilen eines Paares")
    a.add_argument("--paare", type=int, default=10)
    a.add_argument("--richtung", choices=("beide", "gast", "host"), default="beide")
    a.add_argument("--frist", type=float, default=30, help="Sekunden, bis ein Tisch stehen muss")
    a.add_argument("--ordner", default=None, help="wohin die Läufe ihre Dateien legen")
    args = a.parse_args()
    def bericht(r):
        z, v, f = r
        return f"{z} von {args.paare} als zwei Zeilen, {v} verbunden, {f} fehlen"

    gut = True
    for abstand in (float(x) for x in args.abstaende.split(",")):
        for richtung, lauf in (("gast", gast), ("host", host)):
            if args.richtung not in ("beide", richtung):
                continue
            r = lauf(args, abstand)
            if r is None:
                print(f"{richtung} {abstand:g} ms: kein Tisch")
                gut = False
                continue
            # The host's own lines, then (as host) what reached the listening guest.
            teile = [r] if richtung == "gast" else list(r)
            text = bericht(teile[0]) + "".join(f"; weitergereicht {bericht(t)}" for t in teile[1:])
            print(f"{richtung} {abstand:g} ms: {text}")
            gut = gut and (abstand < 5 or all(t[0] == args.paare for t in teile))
    return 0 if gut else 1


if __name__ == "__main__":
    sys.exit(main())
