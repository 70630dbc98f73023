#!/usr/bin/env python3
"""How long a player's own lines take in a crowded lobby, on ngIRCd.

Starts ngIRCd on 127.0.0.1 (Debian's, its own configuration), fills it with
a crowd of bare tables and foyer people (tests/lobby/server/lobbyvolk.py),
and then, run after run, times four actions of programs that play
themselves through their windows (the VELOR_TESTLAUF switch, each with its
own config folder), from the click to what the server or the other side
shows of it:

  eroeffnen  a host's click on "Neuen Tisch eröffnen" to its join seen in the tables channel
  anfrage    a guest's click on the join button to the request's arrival at a host (a raw peer)
  ja         a host's "Ja" to a raw asker's request to the answer's arrival there
  chat       a foyer chat line's click to its arrival in the foyer (a raw peer)

    scripts/lobbytakt.py --programm build/velor-dozorudizo-test --tische 1200 --foyer 2000 --laeufe 5

Prints each run's times and, at the end, the slowest of each action. Exit
status 0 when every action of every run came within --ziel seconds.
"""
import argparse
import asyncio
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

HIER = os.path.dirname(os.path.abspath(__file__))
VOLK = os.path.join(HIER, "..", "tests", "lobby", "server", "lobbyvolk.py")
RAUM = "REVUVO300"
FOYER = "REVUVOFOYER"


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Programm:
    """One program with its own config folder; its stderr lines with the time they came."""

    def __init__(self, programm, name, irc_port, werte):
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        os.makedirs(os.path.join(d, "Velor Dozorudizo"))
        with open(os.path.join(d, "Velor Dozorudizo", "Velor Dozorudizo.ini"), "w") as f:
            f.write("[Settings]\nIRCServer=127.0.0.1\nIRCPort=%d\nServerport=%d\nNetzhinweis=nein\n"
                    % (irc_port, freier_port()))
        with open(os.path.join(d, "testlauf.ini"), "w") as f:
            f.write("[General]\nart=internet\nname=%s\nergebnis=%s\nzeitfaktor=1\nadresse=127.0.0.1\n"
                    % (name, os.path.join(d, "ergebnis.txt")))
            for k, v in werte.items():
                f.write("%s=%s\n" % (k, v))
        # Offscreen unless a platform is asked for (xcb under Xvfb, to count the drawing too).
        env = dict(os.environ, XDG_CONFIG_HOME=d, VELOR_TESTLAUF=os.path.join(d, "testlauf.ini"),
                   QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
        self.zeilen = []
        self.proc = subprocess.Popen([programm], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        threading.Thread(target=self._lesen, daemon=True).start()

    def _lesen(self):
        for z in self.proc.stderr:
            self.zeilen.append((time.monotonic(), z.decode(errors="replace").rstrip("\n")))

    def wann(self, anfang, ab=0.0):
        for t, z in list(self.zeilen):
            if t >= ab and z.startswith(anfang):
                return t
        return None

    def ende(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.dir.cleanup()


class Roh:
    """A raw IRC peer on its own thread's loop: what it reads, with the time."""

    def __init__(self, port, nick, kanaele):
        self.zeilen = []
        self.schleife = asyncio.new_event_loop()
        self.bereit = threading.Event()
        threading.Thread(target=self.schleife.run_until_complete, args=(self._lauf(port, nick, kanaele),),
                         daemon=True).start()
        if not self.bereit.wait(60):
            raise RuntimeError(nick + " not logged on")

    async def _lauf(self, port, nick, kanaele):
        self.leser, self.schreiber = await asyncio.open_connection("127.0.0.1", port)
        self.schreiber.write(("NICK %s\r\nUSER %s 0 * :%s\r\n" % (nick, nick, nick)).encode())
        angemeldet = False
        while True:
            z = await self.leser.readline()
            if not z:
                return
            t = time.monotonic()
            z = z.decode(errors="replace").rstrip("\r\n")
            if z.startswith("PING"):
                self.schreiber.write(("PONG" + z[4:] + "\r\n").encode())
                continue
            self.zeilen.append((t, z))
            if " 001 " in z and not angemeldet:
                angemeldet = True
                self.schreiber.write(("JOIN " + ",".join(kanaele) + "\r\n").encode())
            if angemeldet and " 366 " in z:
                self.bereit.set()

    def senden(self, zeile):
        self.schleife.call_soon_threadsafe(self.schreiber.write, (zeile + "\r\n").encode())

    def wann(self, teil, ab=0.0):
        for t, z in list(self.zeilen):
            if t >= ab and teil in z:
                return t
        return None


def warten(bedingung, frist):
    ende = time.monotonic() + frist
    while time.monotonic() < ende:
        w = bedingung()
        if w:
            return w
        time.sleep(0.02)
    return None


def lauf(a, port, zeuge, nummer):
    """One run: a host opens its table and says yes to a raw asker; a guest chats in the foyer and asks a raw host."""
    zeiten = {}
    host_nick, gast_nick = "Host%d" % nummer, "Gast%d" % nummer
    roh_host = Roh(port, "Roh%d" % nummer, ["+" + RAUM, "+" + FOYER])
    host = Programm(a.programm, host_nick, port, {"rolle": "gastgeber", "spieler": "4"})
    gast = Programm(a.programm, gast_nick, port,
                    {"rolle": "gast", "tisch": "Roh%d" % nummer, "foyerchat": "Hallo aus Lauf %d" % nummer})
    try:
        # The host's click, and its join as the tables channel sees it.
        klick = warten(lambda: host.wann("TESTLAUF meldung foyer tische"), a.frist)
        if klick:
            t = warten(lambda: next((tt for tt, z in list(zeuge.zeilen)
                                     if tt >= klick and z.startswith(":%s!" % host_nick) and " JOIN :+" + RAUM in z),
                                    None), a.frist)
            zeiten["eroeffnen"] = t - klick if t else None
        # The guest's chat line, and his request at the raw host.
        chat = warten(lambda: gast.wann("TESTLAUF meldung foyerchat"), a.frist)
        if chat:
            t = warten(lambda: next((tt for tt, z in list(zeuge.zeilen) if tt >= chat and z.startswith(
                ":%s!" % gast_nick) and "PRIVMSG +" + FOYER in z), None), a.frist)
            zeiten["chat"] = t - chat if t else None
        frage = warten(lambda: gast.wann("TESTLAUF meldung foyer tische"), a.frist)
        if frage:
            t = warten(lambda: roh_host.wann("LMXFMITSP", frage), a.frist)
            zeiten["anfrage"] = t - frage if t else None
        # A raw asker at the host's open table; the host's player says yes.
        if warten(lambda: host.wann("TESTLAUF fenster frmAnmeldestatus"), a.frist):
            frager = Roh(port, "Frag%d" % nummer, ["+" + FOYER])
            frager.senden("PRIVMSG %s :LMXFMITSP" % host_nick)
            ja = warten(lambda: host.wann("TESTLAUF meldung anfrage Frag%d" % nummer), a.frist)
            if ja:
                t = warten(lambda: frager.wann("LMXFOK", ja), a.frist)
                zeiten["ja"] = t - ja if t else None
        boxen = [z for _, z in host.zeilen + gast.zeilen if z.startswith("TESTLAUF meldung box")]
        return zeiten, boxen
    finally:
        host.ende()
        gast.ende()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--programm", required=True)
    p.add_argument("--tische", type=int, default=1200)
    p.add_argument("--foyer", type=int, default=2000)
    p.add_argument("--laeufe", type=int, default=5)
    p.add_argument("--ziel", type=float, default=3.0)
    p.add_argument("--frist", type=float, default=90.0)
    a = p.parse_args()
    port = freier_port()
    conf = tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False)
    conf.write("[Global]\nName = irc.test.local\nInfo = Lobbytakt\nListen = 127.0.0.1\nPorts = %d\nMotdPhrase = Test\n"
               "[Options]\nPAM = no\nIdent = no\nDNS = no\n[Limits]\nMaxConnectionsIP = 0\n" % port)
    conf.close()
    server = subprocess.Popen(["/usr/sbin/ngircd", "-n", "-f", conf.name], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    volk = None
    try:
        time.sleep(1)
        volk = subprocess.Popen([sys.executable, VOLK, str(port), "--tische", str(a.tische), "--foyer", str(a.foyer),
                                 "--frist", "600"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        zeile = volk.stdout.readline().decode()
        if not zeile.startswith("bereit"):
            print("the crowd was not made:", zeile)
            return 1
        print("crowd:", a.tische, "tables,", a.foyer, "in the foyer", flush=True)
        zeuge = Roh(port, "Zeuge", ["+" + RAUM, "+" + FOYER])
        arten = ["eroeffnen", "anfrage", "ja", "chat"]
        alle = {k: [] for k in arten}
        gut = True
        for n in range(1, a.laeufe + 1):
            zeiten, boxen = lauf(a, port, zeuge, n)
            print("run %d: " % n + "  ".join(
                "%s %s" % (k, "%.2f s" % zeiten[k] if zeiten.get(k) is not None else "-") for k in arten),
                  ("boxes: " + "; ".join(boxen)) if boxen else "", flush=True)
            for k in arten:
                w = zeiten.get(k)
                alle[k].append(w)
                gut = gut and w is not None and w <= a.ziel
        print("slowest: " + "  ".join("%s %s" % (k, "%.2f s" % max(v) if None not in v else "missing")
                                       for k, v in alle.items()))
        return 0 if gut else 1
    finally:
        if volk:
            volk.stdin.close()
            volk.wait(30)
        server.terminate()
        try:
            server.wait(30)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait(10)
        os.unlink(conf.name)


if __name__ == "__main__":
    sys.exit(main())
