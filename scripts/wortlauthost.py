#!/usr/bin/env python3
"""A host of the network table written from the protocol's message tables
alone, on 127.0.0.1: nothing of this program's own (no chat key, nobody
beside the table, no refused name, no time limit).

    scripts/wortlauthost.py --port 7001 [--name Gastgeber] [--sagen TEXT] [--paare N --abstand MS]

Game connections on the port, chat connections on the port + 1. A game
connection takes the first of seat 3, 2, 4 that a computer plays; with three
players at the table it is closed at once. The greeting tick (every 2 s)
greets one waiting seat: "Netzt", "Serve", "CompN", the other seats' names,
the chat line "*** Willkommen in der Dozorudizo-Runde ***", "Einst" and
"Name?". The pump (every 0.5 s) cuts one message per seat; a "Name:" is taken
as it comes and relayed to the other players' seats with the chat line
"*** " + name + " hat sich angemeldet ***", never back to its sender. A chat
connection lands on the seat whose game connection was accepted last; each
arrival on it is one line, shown and relayed to the other players' seats. A
chat line has no terminator. With --sagen the host's player writes
"<" + name + "> " + TEXT to each seat once its name came. With --paare he
then writes N pairs of lines to it, "<" + name + "> Eins " + i and
"<" + name + "> Zwei " + i, the second --abstand ms after the first, one
pair every half second: two sends close together. A seat whose game
connection closes goes back to the computer; the others are told. SIGTERM
closes every connection and ends.

What it shows goes to stderr as the test driver's lines of the program do:
"TESTLAUF fenster frmAnmeldestatus" once it listens, "TESTLAUF sitze 1 ..."
whenever a seat changes, "TESTLAUF chat LINE" for each line in its chat.
"""
import argparse
import asyncio
import signal
import sys

ENDE = b"~&~"


def kodieren(text):
    return text.encode("cp1252", "replace")


def einst():
    """The rules message: 30 fields of 3 characters each, left-aligned, then 6
    blanks. Flags -1/0; the end conditions and the deadlines as numbers."""
    werte = [0] * 30
    werte[0] = -1   # Solis
    werte[20] = 1   # Abr_Option
    werte[21] = 0   # Ende_bei
    werte[22] = 12  # Ende_nach
    werte[28] = 4   # Limit
    werte[29] = 4   # Kontra
    return "".join(str(w).ljust(3) for w in werte) + " " * 6


class Sitz:
    def __init__(self, nummer):
        self.nummer = nummer
        self.name = f"Computer{nummer - 1}"
        self.spiel = None   # the writer of the game connection, None: the computer plays
        self.chat = None
        self.puffer = b""
        self.gruss_offen = False
        self.gesagt = False


class Wortlauthost:
    def __init__(self, args):
        self.args = args
        self.sitze = {s: Sitz(s) for s in (2, 3, 4)}
        self.angenommen = 0  # the seat whose game connection was accepted last
        self.gezeigt = None
        self.ende = asyncio.Event()

    def zeigen(self, zeile):
        sys.stderr.write(zeile + "\n")
        sys.stderr.flush()

    def sitze_zeigen(self):
        text = "1 1:" + self.args.name.replace(" ", "_") + " " + " ".join(
            f"{s}:{p.name.replace(' ', '_')}{'*' if p.spiel else ''}" for s, p in sorted(self.sitze.items()))
        if text != self.gezeigt:
            self.gezeigt = text
            self.zeigen("TESTLAUF sitze " + text)

    def senden(self, sitz, tag, daten):
        p = self.sitze[sitz]
        if p.spiel:
            p.spiel.write(kodieren(tag + daten) + ENDE)

    def chat_senden(self, sitz, text):
        p = self.sitze[sitz]
        if p.spiel and p.chat:
            p.chat.write(kodieren(text))

    def begruessen(self, s):
        k = {2: 4, 3: 3, 4: 2}[s]
        self.senden(s, "Netzt", "1")
        self.senden(s, "Serve", f"{k}{self.args.name}")
        self.senden(s, "CompN", str(s))
        for o in (2, 3, 4):
            if o != s:
                self.senden(s, f"Name{o}", self.sitze[o].name)
        self.chat_senden(s, "*** Willkommen in der Dozorudizo-Runde ***")
        self.senden(s, "Einst", einst())
        self.senden(s, "Name?", "x")

    async def takt(self):
        while not self.ende.is_set():
            await asyncio.sleep(2.0)
            for s in (3, 2, 4):
                if self.sitze[s].gruss_offen:
                    self.sitze[s].gruss_offen = False
                    self.begruessen(s)
                    break

    async def pumpe(self):
        while not self.ende.is_set():
            await asyncio.sleep(0.5)
            for s in (2, 3, 4):
                p = self.sitze[s]
                if not p.spiel or ENDE not in p.puffer:
                    continue
                nachricht, p.puffer = p.puffer.split(ENDE, 1)
                p.puffer = p.puffer.lstrip(b" ")
                text = nachricht.decode("cp1252", "replace")
                if text.startswith("Name:"):
                    self.benannt(s, text[5:])

    def benannt(self, s, name):
        p = self.sitze[s]
        p.name = name
        self.sitze_zeigen()
        self.zeigen(f"TESTLAUF chat *** {name} hat sich angemeldet! ***")
        for o in (2, 3, 4):
            if o != s and self.sitze[o].spiel:
                self.senden(o, f"Name{s}", name)
                self.chat_senden(o, f"*** {name} hat sich angemeldet ***")
        if self.args.sagen and not p.gesagt:
            p.gesagt = True
            zeile = f"<{self.args.name}> {self.args.sagen}"
            self.zeigen("TESTLAUF chat " + zeile)
            self.chat_senden(s, zeile)
        if self.args.paare:
            asyncio.get_running_loop().create_task(self.paare(s))

    async def paare(self, s):
        for i in range(self.args.paare):
            await asyncio.sleep(0.5)
            self.chat_senden(s, f"<{self.args.name}> Eins {i}")
            if self.args.abstand > 0:
                await asyncio.sleep(self.args.abstand / 1000)
            self.chat_senden(s, f"<{self.args.name}> Zwei {i}")

    async def spielverbindung(self, leser, schreiber):
        frei = next((s for s in (3, 2, 4) if not self.sitze[s].spiel), 0)
        if not frei:
            schreiber.close()
            return
        p = self.sitze[frei]
        p.spiel, p.puffer, p.gruss_offen, p.gesagt = schreiber, b"", True, False
        self.angenommen = frei
        self.sitze_zeigen()
        try:
            while True:
                daten = await leser.read(65536)
                if not daten:
                    break
                p.puffer += daten
        except OSError:
            pass
        finally:
            if p.spiel is schreiber:
                self.abmelden(frei)
            schreiber.close()

    def abmelden(self, s):
        p = self.sitze[s]
        name = p.name
        p.spiel, p.gruss_offen = None, False
        if p.chat:
            p.chat.close()
            p.chat = None
        p.name = f"Computer{s - 1}"
        self.sitze_zeigen()
        for o in (2, 3, 4):
            if o != s and self.sitze[o].spiel:
                self.senden(o, f"Name{s}", p.name)
                self.chat_senden(o, f"*** {name} ist abgemeldet! ***")

    async def chatverbindung(self, leser, schreiber):
        s = self.angenommen or next((o for o in (3, 2, 4) if not self.sitze[o].chat), 0)
        if not s:
            schreiber.close()
            return
        p = self.sitze[s]
        if p.chat:
            p.chat.close()
        p.chat = schreiber
        try:
            while True:
                daten = await leser.read(65536)
                if not daten:
                    break
                zeile = daten.decode("cp1252", "replace")
                self.zeigen("TESTLAUF chat " + zeile)
                for o in (2, 3, 4):
                    if o != s and self.sitze[o].spiel:
                        self.chat_senden(o, zeile)
        except OSError:
            pass
        finally:
            if p.chat is schreiber:
                p.chat = None
            schreiber.close()

    async def laufen(self):
        spiel = await asyncio.start_server(self.spielverbindung, "127.0.0.1", self.args.port)
        chat = await asyncio.start_server(self.chatverbindung, "127.0.0.1", self.args.port + 1)
        loop = asyncio.get_running_loop()
        loop.add_signal_handler(signal.SIGTERM, self.ende.set)
        loop.add_signal_handler(signal.SIGINT, self.ende.set)
        self.zeigen("TESTLAUF fenster frmAnmeldestatus")
        self.sitze_zeigen()
        aufgaben = [asyncio.create_task(self.takt()), asyncio.create_task(self.pumpe())]
        await self.ende.wait()
        spiel.close()
        chat.close()
        for p in self.sitze.values():
            for w in (p.chat, p.spiel):
                if w:
                    w.close()
        for a in aufgaben:
            a.cancel()
        await asyncio.sleep(0.2)


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--port", type=int, required=True)
    a.add_argument("--name", default="Gastgeber")
    a.add_argument("--sagen", default="", help="die Zeile des Gastgebers an jeden, sobald sein Name kam")
    a.add_argument("--paare", type=int, default=0, help="so viele Zeilenpaare an jeden, sobald sein Name kam")
    a.add_argument("--abstand", type=float, default=0, help="ms zwischen den Zeilen eines Paares")
    args = a.parse_args()
    asyncio.run(Wortlauthost(args).laufen())
    return 0


if __name__ == "__main__":
    sys.exit(main())
