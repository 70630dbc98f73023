#!/usr/bin/env python3
"""How soon the foyer's lists come on servers that answer a bare NAMES otherwise.

A scripted IRC server on 127.0.0.1 plays one kind of server, with a round
trip of its own before every answer:

  ngircd    the bare NAMES answered with every channel, then "366 *"
  ende      answered with "366 *" alone
  last      the hybrid family's 263 (too busy) and "366 *"
  zuviele   half the answer, then 416 (too many)
  still     no answer at all
  hybrid    263 and "366 *", and a NAMES of several channels answered for the first alone

It holds --tische tables (hosts W0.., each with one guest S0.. at its own
channel) and --frei free guests F0.. in the foyer. The program plays itself
(build/velor-dozorudizo-test, VELOR_TESTLAUF, its own config folder) into the
foyer and stays there. Each run prints, in seconds from the welcome, when
the tables list was whole, when the people list was (every free guest, no
seated one) and when "Neuen Tisch eröffnen" was on, and whether a seated
guest was ever shown as free:

    scripts/namenlauf.py --programm build/velor-dozorudizo-test --tische 50 --art alle --laeufe 2

With --luecken the foyer is full instead (--tische 1200 --frei 17599 gives
20,000 people) on the ngircd kind: once the lists are in, a burst of 5,000
QUITs and 5,000 JOINs, and the answer to the program's next NAMES names
everybody again; the longest stand-still of the program's event loop is
printed for the burst and for that first names reply (the driver's fine
timer, gaps past 10 ms). --last N keeps N busy processes beside it.
Every run has a deadline (--frist).
"""
import argparse
import asyncio
import multiprocessing
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lobbytakt import Programm, freier_port  # noqa: E402

ARTEN = ["ngircd", "ende", "last", "zuviele", "still", "hybrid"]


def zeilen(nick, kanal, namen):
    """353 lines of at most about 400 bytes of names each."""
    aus, zeile = [], []
    laenge = 0
    for n in namen:
        if laenge > 400:
            aus.append(":irc.test 353 %s = %s :%s\r\n" % (nick, kanal, " ".join(zeile)))
            zeile, laenge = [], 0
        zeile.append(n)
        laenge += len(n) + 1
    if zeile:
        aus.append(":irc.test 353 %s = %s :%s\r\n" % (nick, kanal, " ".join(zeile)))
    return "".join(aus)


class Server:
    def __init__(self, art, tische, frei, umlauf, luecken):
        self.art, self.umlauf, self.luecken = art, umlauf / 1000.0, luecken
        self.wirte = ["W%d" % i for i in range(tische)]
        self.sitzende = ["S%d" % i for i in range(tische)]
        self.freie = ["F%d" % i for i in range(frei)]
        self.willkommen = None
        self.nick = "*"
        self.schwall_bei = None   # when the burst went
        self.namen_bei = None     # when the names reply after it went
        self.schreiber = None
        self.fertig = asyncio.Event()

    def foyer(self):
        return [self.nick] + self.wirte + self.sitzende + self.freie

    def ganz(self):
        n = self.nick
        a = zeilen(n, "+REVUVOFOYER", self.foyer()) + zeilen(n, "+REVUVO300", self.wirte)
        for w, s in zip(self.wirte, self.sitzende):
            a += ":irc.test 353 %s = +REVUVO%s :%s %s\r\n" % (n, w, w, s)
        return a

    def ende(self, kanal):
        return ":irc.test 366 %s %s :End of NAMES list\r\n" % (self.nick, kanal)

    def antwort(self, zeile):
        n = self.nick
        teile = zeile.split(" ")
        befehl = teile[0].upper()
        if befehl == "NICK":
            self.nick = teile[1]
            self.willkommen = time.monotonic()
            return ":irc.test 001 %s :Willkommen\r\n" % self.nick
        if befehl == "JOIN" and teile[1] == "+REVUVOFOYER":
            return ":%s!u@h JOIN :+REVUVOFOYER\r\n" % n + zeilen(n, "+REVUVOFOYER", self.foyer()) + self.ende("+REVUVOFOYER")
        if befehl == "TIME":
            return ":irc.test 391 %s irc.test :Zeit\r\n" % n
        if befehl != "NAMES":
            return ""
        if len(teile) == 1:
            if self.luecken and self.schwall_bei is not None and self.namen_bei is None:
                self.namen_bei = time.monotonic()
                return self.ganz() + self.ende("*")
            if self.art == "ngircd":
                return self.ganz() + self.ende("*")
            if self.art == "ende":
                return self.ende("*")
            if self.art in ("last", "hybrid"):
                return ":irc.test 263 %s NAMES :Server load is temporarily too heavy\r\n" % n + self.ende("*")
            if self.art == "zuviele":
                g = self.ganz().split("\r\n")
                return "\r\n".join(g[: len(g) // 2]) + "\r\n:irc.test 416 %s NAMES :output too large, truncated\r\n" % n
            return ""
        a = ""
        kanaele = teile[1].split(",")
        for k in kanaele[:1] if self.art == "hybrid" else kanaele:
            if k == "+REVUVOFOYER":
                a += zeilen(n, k, self.foyer())
            elif k == "+REVUVO300":
                a += zeilen(n, k, self.wirte)
            elif k.upper().startswith("+REVUVOW"):
                i = int(k[8:])
                a += ":irc.test 353 %s = %s :W%d S%d\r\n" % (n, k, i, i)
            a += self.ende(k)
        return a

    async def kunde(self, leser, schreiber):
        self.schreiber = schreiber
        try:
            while True:
                zeile = await leser.readline()
                if not zeile:
                    break
                text = zeile.decode("latin-1").strip("\r\n")
                a = self.antwort(text)
                if a:
                    await asyncio.sleep(self.umlauf)
                    schreiber.write(a.encode("latin-1"))
                    await schreiber.drain()
        except (asyncio.CancelledError, ConnectionError):
            pass
        finally:
            schreiber.close()

    async def schwall(self):
        n = []
        for i in range(5000):
            g = self.freie[i * 3 % len(self.freie)]
            n.append(":%s!g@h QUIT :weg\r\n:Neu%d!n@h JOIN :+REVUVOFOYER\r\n" % (g, i))
        self.schwall_bei = time.monotonic()
        self.schreiber.write("".join(n).encode())
        await self.schreiber.drain()


def listen_auswerten(s, zeilen):
    """When the tables, the people and the button were there, and whether a seated guest showed as free."""
    tische = leute = knopf = None
    sitzender = False
    frei = set(s.freie)
    for t, z in zeilen:
        if not z.startswith("TESTLAUF foyerlisten "):
            continue
        rest = z[len("TESTLAUF foyerlisten tische "):]
        t_teil, _, l_teil = rest.partition(" leute ")
        an = l_teil.endswith(" knopf")
        if an:
            l_teil = l_teil[: -len(" knopf")]
        tl = [x for x in t_teil.split(",") if x]
        ll = set(x for x in l_teil.split(",") if x)
        if any(x.startswith("S") and x[1:].isdigit() for x in ll):
            sitzender = True
        if tische is None and len(tl) == len(s.wirte):
            tische = t
        if leute is None and frei <= ll and not any(x.startswith("S") and x[1:].isdigit() for x in ll):
            leute = t
        if knopf is None and an:
            knopf = t
    w = s.willkommen
    rel = lambda x: None if x is None or w is None else round(x - w, 2)
    return rel(tische), rel(leute), rel(knopf), sitzender


async def ein_lauf(a, art, busy):
    s = Server(art, a.tische, a.frei, a.umlauf, a.luecken)
    port = freier_port()
    srv = await asyncio.start_server(s.kunde, "127.0.0.1", port, limit=1 << 20)
    p = Programm(a.programm, "Bob", port, {"rolle": "gast", "bleiben": "ja", "luecken": "ja" if a.luecken else "nein"})
    try:
        frist = time.monotonic() + a.frist
        if not a.luecken:
            while time.monotonic() < frist:
                await asyncio.sleep(0.2)
                t, l, k, _ = listen_auswerten(s, list(p.zeilen))
                if t is not None and l is not None and k is not None:
                    break
            t, l, k, sitz = listen_auswerten(s, list(p.zeilen))
            print("%-8s tische %5s s  leute %5s s  knopf %5s s  sitzender-frei %s"
                  % (art, t, l, k, "JA" if sitz else "nein"), flush=True)
            return {"tische": t, "leute": l, "knopf": k, "sitz": sitz}
        # The full foyer: lists in, then the burst, then the next names reply.
        while time.monotonic() < frist:
            await asyncio.sleep(0.5)
            if any(z.startswith("TESTLAUF foyerlisten tische %d leute " % a.tische) and " knopf 1" in z
                   for _, z in list(p.zeilen)):
                break
        await asyncio.sleep(2)
        await s.schwall()
        while time.monotonic() < frist and s.namen_bei is None:
            await asyncio.sleep(0.5)
        await asyncio.sleep(5)
        luecken = [(t, float(z.split()[2])) for t, z in list(p.zeilen) if z.startswith("TESTLAUF luecke ")]
        # A gap is told when it ended: it belongs to the phase it ended in.
        def laengste(von, bis):
            g = [ms for t, ms in luecken if von is not None and von <= t <= bis]
            return max(g) if g else 0.0
        schwall = laengste(s.schwall_bei, s.schwall_bei + 3 if s.schwall_bei else 0)
        namen = laengste(s.namen_bei, (s.namen_bei or 0) + 3)
        print("luecken  last %-3d schwall %6.1f ms  erste-namensantwort %6.1f ms  %s"
              % (busy, schwall, namen, "" if s.namen_bei else "(keine Namensfrage gekommen)"), flush=True)
        return {"schwall": schwall, "namen": namen}
    finally:
        p.ende()
        srv.close()


def beschaeftigt(bis):
    while time.monotonic() < bis:
        pass


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--programm", required=True)
    p.add_argument("--tische", type=int, default=50)
    p.add_argument("--frei", type=int, default=None, help="free guests (default: as many as tables)")
    p.add_argument("--art", default="alle", help="one of %s, or alle" % ", ".join(ARTEN))
    p.add_argument("--umlauf", type=float, default=30.0, help="the server's round trip, ms")
    p.add_argument("--laeufe", type=int, default=1)
    p.add_argument("--frist", type=float, default=120.0, help="seconds a run may take")
    p.add_argument("--luecken", action="store_true")
    p.add_argument("--last", type=int, default=0, help="busy processes beside the program")
    a = p.parse_args()
    if a.frei is None:
        a.frei = a.tische
    arten = ["ngircd"] if a.luecken else (ARTEN if a.art == "alle" else [a.art])
    helfer = []
    if a.last:
        bis = time.monotonic() + a.frist * a.laeufe * len(arten) + 30
        helfer = [multiprocessing.Process(target=beschaeftigt, args=(bis,), daemon=True) for _ in range(a.last)]
        for h in helfer:
            h.start()
    try:
        for _ in range(a.laeufe):
            for art in arten:
                asyncio.run(ein_lauf(a, art, a.last))
    finally:
        for h in helfer:
            h.terminate()
            h.join()


if __name__ == "__main__":
    main()
