#!/usr/bin/env python3
"""Several real clients joining one host at the same moment, on 127.0.0.1.

A host and 2 to 6 clients, each a copy of the program that plays itself
through its windows (the VELOR_TESTLAUF switch, as in partien.py), each with
its own config folder. The clients reach the host through a relay that holds
their first connections and lets them all through within a few milliseconds
of each other; connections after that pass at once. A client that is turned
away answers the box and tries again at once, as the driver does.

Options: one client's bytes to the host delayed (a slow line), strangers
connecting to the host and closing again beside it (a churn), strangers in
rotation (one program that keeps silent connections open, each closed just
before its time for the name is up and opened again at once, as is each the
host turns away), the host quitting once the table has settled, and a host
as the protocol's tables write it (--wortlaut): scripts/wortlauthost.py in
place of the host program, with its greeting tick, its pump and its chat
(no key, no line ends), whose player writes a line to each guest once its
name came; each guest's chat is looked at for the welcome, the other guests'
notices and that line. The strangers come from another address than the
clients (--fremd-adresse), or from the clients' own (127.0.0.1), and from
one address or several in turn (--adressen); besides the churn and the
rotation, a flood of silent connections at a rate (--flut), each kept open
until the host closes it, and a burst of them at the moment the clients
come (--stoss). Clients of the message tables on raw sockets (--rohe) come
straight to the host: each opens its chat connection --chat-verzug seconds
after its game connection (a round trip; others' connections come between),
sends no key, and answers the name question at once, or, with --waehlt, its
name clashes with the host's and its player takes that many seconds to type
another, in which it sends nothing at all. Each client's seat time is
printed: the seconds from the relay letting the clients through (for a raw
client: from its connection) to its name standing on a seat.

    scripts/zutritt.py --programm build/velor-dozorudizo-test --clients 5 --laeufe 10
    scripts/zutritt.py --programm ... --clients 3 --langsam 2.5 --fremde 3000 --host-geht
    scripts/zutritt.py --programm ... --clients 5 --wortlaut --host-geht
    scripts/zutritt.py --programm ... --clients 3 --kreisende 4 --zeitfaktor 1 --laeufe 5
    scripts/zutritt.py --programm ... --clients 3 --flut 20 --adressen 6 --kreis-vorlauf 15 --zeitfaktor 1
    scripts/zutritt.py --programm ... --clients 0 --rohe 1 --chat-verzug 1 --flut 20 --zeitfaktor 1 --laeufe 10
    scripts/zutritt.py --programm ... --clients 0 --rohe 1 --waehlt 55 --flut 100 --zeitfaktor 1 --laeufe 5
    scripts/zutritt.py --programm ... --clients 3 --rohe 3 --stoss 600 --zeitfaktor 1 --laeufe 5

A run whose table forms takes about 5 s (the programs' start, the seating,
--ruhe seconds of a settled table); one whose table never forms ends at
--frist. Ten runs for each of 2 to 6 clients:

    for n in 2 3 4 5 6; do scripts/zutritt.py --programm build/velor-dozorudizo-test --clients $n --laeufe 10; done

Per run it prints who sat on which host seat, what each client was told in
its boxes (and how often), how many connections each made, whether its seat
names agree with the host's, and whether any program ended. Every wait has a
deadline. Exit status 0 when in every run every seat a client could have had
was taken by a client, every seated client sees the host's names and no
program ended before the host quit.
"""
import argparse
import asyncio
import os
import random
import re
import resource
import select
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # no cache folder beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from partien import freier_port, starten, stderr_text  # noqa: E402

SITZE = re.compile(r"^TESTLAUF sitze (\d) (.*)$", re.M)
BOX = re.compile(r"^TESTLAUF meldung (box|name) (.*)$", re.M)
CHAT = re.compile(r"^TESTLAUF chat (.*)$", re.M)
VOLL = "Der Tisch ist voll"
# The script's own descriptors bound the strangers it holds open at once.
resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)
HOECHSTENS_OFFEN = max(100, resource.getrlimit(resource.RLIMIT_NOFILE)[0] - 500)
WILLKOMMEN = "*** Willkommen in der Dozorudizo-Runde ***"
GASTGEBERZEILE = "<Gastgeber> Hallo vom Wortlaut"


def wortlauthost_starten(ordner, port):
    """The host of the message tables in place of the host program, in the
    same shape as partien.starten's copies."""
    os.makedirs(os.path.join(ordner, "Gastgeber"), exist_ok=True)
    fehler = open(os.path.join(ordner, "Gastgeber", "stderr.txt"), "wb")
    skript = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wortlauthost.py")
    p = subprocess.Popen([sys.executable, skript, "--port", str(port), "--sagen", GASTGEBERZEILE.split("> ", 1)[1]],
                         stdout=subprocess.DEVNULL, stderr=fehler)
    return {"name": "Gastgeber", "proc": p, "stderr": fehler.name}


# --- The relay ---------------------------------------------------------------
class Relais:
    """Per client a pair of listening ports (game and chat) that forward to the
    host's pair. The clients' first game connections are held until every
    client has one (or the hold's deadline passes) and are then let through
    together; each client's connections reach the host in the order it made
    them, so its chat connection follows its game connection as it would.
    With a slow client every chunk it sends reaches the host `verzug` seconds
    late (in order)."""

    def __init__(self, hostport, clients, langsam, verzug, haltefrist, wortlaut=False, paarweise=False):
        self.hostport = hostport
        self.wortlaut = wortlaut
        # A client's game and chat connection reach the host as a pair, the
        # next game connection after them (a host that puts a chat
        # connection on the seat accepted last would cross those of clients
        # let through at once).
        self.paarweise = paarweise
        self.paar_offen = None  # the client whose chat connection is awaited
        self.am_tisch = 0  # game connections through to the host (--wortlaut)
        self.abgewiesen = [0] * clients
        self.ports = [freier_port() for _ in range(clients)]
        self.langsam = langsam
        self.verzug = verzug
        self.haltefrist = haltefrist
        self.verbindungen = [0] * clients
        self.gehalten = set()
        self.freigegeben_um = None
        self.loop = asyncio.new_event_loop()
        self.faden = threading.Thread(target=self._laufen, daemon=True)
        self.bereit = threading.Event()
        self.aufgaben = set()

    def starten(self):
        self.faden.start()
        if not self.bereit.wait(10):
            raise SystemExit("das Relais lauscht nicht")

    def lauschen_beenden(self):
        """No new connections (a host gone refuses them); those made go on."""
        fertig = threading.Event()

        def zu():
            for srv in self._server:
                srv.close()
            fertig.set()
        self.loop.call_soon_threadsafe(zu)
        fertig.wait(5)

    def stoppen(self):
        self.loop.call_soon_threadsafe(self._ende.set)
        self.faden.join(10)

    def _laufen(self):
        asyncio.set_event_loop(self.loop)
        self.loop.run_until_complete(self._haupt())

    async def _haupt(self):
        self._ende = asyncio.Event()
        self._frei = asyncio.Event()
        self._reihe = [asyncio.Lock() for _ in self.ports]
        self._paar = asyncio.Lock()
        server = self._server = []
        for i, p in enumerate(self.ports):
            for kanal in (0, 1):
                server.append(await asyncio.start_server(
                    lambda r, w, i=i, k=kanal: self._verbindung(i, k, r, w), "127.0.0.1", p + kanal))
        self.bereit.set()
        frist = asyncio.create_task(self._haltefrist())
        await self._ende.wait()
        frist.cancel()
        for s in server:
            s.close()
        offen = list(self.aufgaben)
        for a in offen:
            a.cancel()
        # Each connection closes its sockets on the loop before the loop ends.
        if offen:
            await asyncio.wait(offen, timeout=5)

    async def _haltefrist(self):
        await asyncio.sleep(self.haltefrist)
        self._freigeben()

    def _freigeben(self):
        if not self._frei.is_set():
            self.freigegeben_um = time.time()
            self._frei.set()

    async def _verbindung(self, i, kanal, leser, schreiber):
        aufgabe = asyncio.current_task()
        self.aufgaben.add(aufgabe)
        try:
            async with self._reihe[i]:
                if kanal == 0:
                    self.verbindungen[i] += 1
                    self.gehalten.add(i)
                    if len(self.gehalten) == len(self.ports):
                        self._freigeben()
                await self._frei.wait()
                # A table of three takes nobody more: the connection closes
                # before any greeting.
                gezaehlt = self.wortlaut and kanal == 0
                if gezaehlt and self.am_tisch >= 3:
                    self.abgewiesen[i] += 1
                    schreiber.close()
                    return
                # The seat is the connection's from here, before the host
                # answers: those let through together count each other.
                if gezaehlt:
                    self.am_tisch += 1
                if self.paarweise and kanal == 0:
                    await self._paar_beginnen(i)
                try:
                    h_leser, h_schreiber = await asyncio.wait_for(
                        asyncio.open_connection("127.0.0.1", self.hostport + kanal), 10)
                except (OSError, asyncio.TimeoutError):
                    if gezaehlt:
                        self.am_tisch -= 1
                    schreiber.close()
                    return
                finally:
                    if self.paarweise and kanal == 1:
                        self._paar_enden(i)
            verzug = self.verzug if i == self.langsam else 0.0
            try:
                await asyncio.gather(self._pumpen(leser, h_schreiber, verzug),
                                     self._pumpen(h_leser, schreiber, 0.0, gezaehlt))
            finally:
                if gezaehlt:
                    self.am_tisch -= 1
        except asyncio.CancelledError:
            pass
        finally:
            schreiber.close()
            self.aufgaben.discard(aufgabe)

    async def _paar_beginnen(self, i):
        await self._paar.acquire()
        self.paar_offen = i

        async def spaetestens():
            await asyncio.sleep(2)
            self._paar_enden(i)
        asyncio.ensure_future(spaetestens())

    def _paar_enden(self, i):
        if self.paar_offen == i and self._paar.locked():
            self.paar_offen = None
            self._paar.release()

    async def _pumpen(self, leser, schreiber, verzug, wortlaut=False):
        """Copies one direction; with a delay each chunk goes `verzug` seconds
        after it came, in order, and the close follows the last chunk. With
        `wortlaut` (the host's game messages to a client) the chat key and
        the relay of the client's own seat's name stay behind; every other
        message goes as it came, byte for byte."""
        warteschlange = asyncio.Queue()
        rest = b""
        eigener = None

        def sieben(daten):
            nonlocal rest, eigener
            rest += daten
            raus = b""
            while b"~&~" in rest:
                nachricht, rest = rest.split(b"~&~", 1)
                if nachricht.startswith(b"CompN") and len(nachricht) == 6 and eigener is None:
                    eigener = nachricht[5:6]
                if nachricht.startswith(b"Chatk") or (eigener and nachricht[:5] == b"Name" + eigener):
                    continue
                raus += nachricht + b"~&~"
            return raus

        async def senden():
            while True:
                um, daten = await warteschlange.get()
                rest = um - time.monotonic()
                if rest > 0:
                    await asyncio.sleep(rest)
                if daten is None:
                    break
                schreiber.write(daten)
                try:
                    await schreiber.drain()
                except OSError:
                    break
            try:
                schreiber.close()
            except OSError:
                pass

        sender = asyncio.create_task(senden())
        try:
            while True:
                try:
                    daten = await leser.read(65536)
                except OSError:
                    daten = b""
                if wortlaut and daten:
                    daten = sieben(daten)
                    if not daten:
                        continue
                await warteschlange.put((time.monotonic() + verzug, daten or None))
                if not daten:
                    break
            await sender
        finally:
            sender.cancel()


# --- Strangers ---------------------------------------------------------------
def adressen(von, zahl):
    """`zahl` addresses of the loopback, the first `von` (127.0.0.x, x on)."""
    kopf, _, x = von.rpartition(".")
    return [f"{kopf}.{int(x) + i}" for i in range(zahl)]


def churn(port, anzahl, halt, stopp, von):
    """Raw connections to the host that open and close, `anzahl` of them,
    from the addresses `von` in turn; a few stay open a moment without a
    word."""
    rnd = random.Random(port)
    for k in range(anzahl):
        if stopp.is_set():
            return
        s = socket.socket()
        s.settimeout(2)
        try:
            s.bind((von[k % len(von)], 0))
            s.connect(("127.0.0.1", port))
            if rnd.random() < 0.1:
                time.sleep(rnd.uniform(0, halt))
        except OSError:
            pass
        finally:
            s.close()


def still_verbinden(port, von, zahlen):
    """One connection to the host from the next of the addresses `von`, left
    without a word and not blocking; None when it could not be made. Counts
    every attempt."""
    s = socket.socket()
    s.settimeout(2)
    try:
        s.bind((von[zahlen["verbindungen"] % len(von)], 0))
        s.connect(("127.0.0.1", port))
        s.setblocking(False)
    except OSError:
        s.close()
        s = None
    zahlen["verbindungen"] += 1
    return s


def kreisen(port, anzahl, halt, stopp, von, zahlen, ende_um):
    """`anzahl` silent connections to the host from the addresses `von` in
    turn: each
    closes `halt` seconds after it came and comes again at once, and so does
    each that the host closed (turned away, or closed for its silence).
    Counts the connections made and those the host closed before their
    time. Bounded by the stop, the run's deadline and a count."""
    offen = []  # [socket, opened at]

    def zu_vom_host(s):
        try:
            return s.recv(65536) == b""
        except BlockingIOError:
            return False
        except OSError:
            return True

    while not stopp.is_set() and time.time() < ende_um and zahlen["verbindungen"] < 200000:
        jetzt = time.monotonic()
        for eintrag in list(offen):
            s, seit = eintrag
            vom_host = zu_vom_host(s)
            if vom_host or jetzt - seit >= halt:
                if vom_host:
                    zahlen["vom_host_zu"] += 1
                s.close()
                offen.remove(eintrag)
        while len(offen) < anzahl:
            s = still_verbinden(port, von, zahlen)
            if s:
                offen.append([s, time.monotonic()])
        time.sleep(0.02)
    for s, _ in offen:
        s.close()


def fluten(port, rate, halt, stopp, von, zahlen, ende_um):
    """Silent connections to the host, `rate` a second, from the addresses
    `von` in turn: each stays open without a word until the host closes it
    or `halt` seconds have passed. Counts those made, those the host closed
    and those turned away before any greeting (closed with nothing sent).
    Bounded by the stop, the run's deadline and the sockets held."""
    offen = []  # [socket, opened at, bytes received]
    naechste = time.monotonic()
    while not stopp.is_set() and time.time() < ende_um:
        jetzt = time.monotonic()
        for eintrag in list(offen):
            s, seit, erhalten = eintrag
            zu = False
            try:
                daten = s.recv(65536)
                if daten:
                    eintrag[2] += len(daten)
                else:
                    zu = True
            except BlockingIOError:
                pass
            except OSError:
                zu = True
            if zu:
                zahlen["vom_host_zu"] += 1
                if eintrag[2] == 0:
                    zahlen["abgewiesen"] += 1
            if zu or jetzt - seit >= halt:
                s.close()
                offen.remove(eintrag)
        while naechste <= jetzt and len(offen) < HOECHSTENS_OFFEN:
            s = still_verbinden(port, von, zahlen)
            if s:
                offen.append([s, time.monotonic(), 0])
            naechste += 1.0 / rate
        time.sleep(min(0.01, max(0.0, naechste - time.monotonic())))
    for s, _, _ in offen:
        s.close()


# --- Clients of the message tables -------------------------------------------
def schneiden(puffer):
    """The messages complete in the bytes, and the rest; blanks that begin
    the text after a terminator are dropped."""
    nachrichten = []
    while b"~&~" in puffer:
        n, puffer = puffer.split(b"~&~", 1)
        nachrichten.append(n)
        puffer = puffer.lstrip(b" ")
    return nachrichten, puffer


def rohgast(port, name, neuer, verzug, waehlt, aus, stopp, ende_um):
    """A client of the message tables on raw sockets: its game connection,
    its chat connection `verzug` seconds later without a key, and its
    answer to the name question, at once or, when its name clashes with one
    the greeting told (or is a computer's), `waehlt` seconds later with the
    name `neuer`, nothing sent meanwhile. Writes into `aus` what became of
    it, in seconds from its connection."""
    beginn = time.time()
    aus["beginn"] = beginn
    aus.update({"gruss": None, "frage": None, "antwort": None, "spiel_zu": None, "chat_zu": None,
                "willkommen": None, "chat_offen": None, "name": name})
    try:
        spiel = socket.create_connection(("127.0.0.1", port), timeout=5)
    except OSError:
        aus["spiel_zu"] = 0.0
        return
    spiel.setblocking(False)
    chat = None
    puffer = b""
    chatdaten = b""
    namen = []
    antwort_um = None
    while time.time() < ende_um and not stopp.is_set():
        jetzt = time.time() - beginn
        if chat is None and jetzt >= verzug and aus["spiel_zu"] is None:
            try:
                chat = socket.create_connection(("127.0.0.1", port + 1), timeout=5)
                chat.setblocking(False)
                aus["chat_offen"] = jetzt
            except OSError:
                aus["chat_zu"] = jetzt
        if antwort_um is not None and jetzt >= antwort_um and aus["antwort"] is None:
            try:
                spiel.sendall(("Name:" + neuer + "~&~").encode("cp1252"))
            except OSError:
                pass
            aus["antwort"] = jetzt
        lesen = [x for x in (spiel, chat) if x is not None]
        if not lesen:
            break
        # poll, not select: under a flood its descriptors are past select's range.
        warte = select.poll()
        for x in lesen:
            warte.register(x, select.POLLIN)
        nummern = {fd for fd, _ in warte.poll(50)}
        bereit = [x for x in lesen if x.fileno() in nummern]
        # What the run's end closes is not the host's doing.
        if stopp.is_set():
            break
        for x in bereit:
            try:
                daten = x.recv(65536)
            except BlockingIOError:
                continue
            except OSError:
                daten = b""
            if x is chat:
                if not daten:
                    aus["chat_zu"] = time.time() - beginn
                    chat.close()
                    chat = None
                    continue
                chatdaten += daten
                if aus["willkommen"] is None and WILLKOMMEN.encode("cp1252") in chatdaten:
                    aus["willkommen"] = time.time() - beginn
                continue
            if not daten:
                aus["spiel_zu"] = time.time() - beginn
                spiel.close()
                spiel = None
                if chat is not None:
                    chat.close()
                    chat = None
                break
            nachrichten, puffer = schneiden(puffer + daten)
            for n in nachrichten:
                text = n.decode("cp1252", "replace")
                if text.startswith("Netzt") and aus["gruss"] is None:
                    aus["gruss"] = time.time() - beginn
                elif text.startswith("Serve"):
                    namen.append(text[6:])
                elif re.fullmatch(r"Name[234].*", text):
                    namen.append(text[5:])
                elif text.startswith("Name?") and aus["frage"] is None:
                    aus["frage"] = time.time() - beginn
                    # Its own name against the names it was told, as the
                    # tables' client checks it before it answers.
                    gross = name.upper()
                    klasch = not name or gross[:8] == "COMPUTER" or any(gross == m.upper() for m in namen)
                    antwort_um = aus["frage"] + (waehlt if klasch else 0.0)
                    if not klasch:
                        neuer = name
        if spiel is None:
            break
    for x in (spiel, chat):
        if x is not None:
            x.close()


def stossen(port, zahl, von, stopp, zahlen, halt, ende_um):
    """`zahl` silent connections within a second, each held until the host
    closes it or `halt` seconds have passed."""
    offen = []
    beginn = time.monotonic()
    for k in range(zahl):
        if stopp.is_set():
            break
        s = still_verbinden(port, von, zahlen)
        if s:
            offen.append(s)
        ziel = beginn + (k + 1) / zahl
        if ziel > time.monotonic():
            time.sleep(ziel - time.monotonic())
    while not stopp.is_set() and time.time() < ende_um and offen and time.monotonic() - beginn < halt:
        for s in list(offen):
            try:
                if s.recv(65536) == b"":
                    zahlen["vom_host_zu"] += 1
                    s.close()
                    offen.remove(s)
            except BlockingIOError:
                pass
            except OSError:
                zahlen["vom_host_zu"] += 1
                s.close()
                offen.remove(s)
        time.sleep(0.05)
    for s in offen:
        s.close()


# --- A run -------------------------------------------------------------------
def sitze(text):
    """The last seat line of a copy: {host seat: (name, person)} and its own host seat."""
    zeilen = SITZE.findall(text)
    if not zeilen:
        return None, 0
    eigener, rest = zeilen[-1]
    plaetze = {}
    for feld in rest.split(" "):
        s, _, name = feld.partition(":")
        mensch = name.endswith("*")
        plaetze[int(s)] = (name.rstrip("*"), mensch)
    return plaetze, int(eigener)


def meldungen(text):
    """What a copy was told: each box text (shortened) with its count, in the order first shown."""
    zaehler = {}
    for art, z in BOX.findall(text):
        kurz = ("Namensfrage: " if art == "name" else "") + z[:70]
        zaehler[kurz] = zaehler.get(kurz, 0) + 1
    return zaehler


def lauf(args, nummer):
    ordner = tempfile.mkdtemp(prefix="zutritt-", dir=args.ordner)
    port = freier_port()
    rnd = random.Random(args.saat * 1000 + nummer)
    n = args.clients
    beginn = time.time()
    # The host never starts the game (more players than seats): the table
    # keeps taking and turning away joiners for the whole run.
    zeit = {"zeitfaktor": args.zeitfaktor} if args.zeitfaktor else {}
    if args.wortlaut:
        host = wortlauthost_starten(ordner, port)
    else:
        host = starten(args.programm, ordner, "Gastgeber", "server", {"spieler": 9, "spiele": 1, **zeit}, port, {}, 0)
    aus = {"ordner": ordner, "fehler": []}
    while "TESTLAUF fenster frmAnmeldestatus" not in stderr_text(host):
        if host["proc"].poll() is not None or time.time() - beginn > args.frist:
            host["proc"].kill()
            host["proc"].wait()
            aus["fehler"].append("der Gastgeber lauscht nicht")
            return aus
        time.sleep(0.05)
    stopp = threading.Event()
    # The strangers in rotation hold the table before the clients come.
    kreis = None
    kreiszahlen = {"verbindungen": 0, "vom_host_zu": 0}
    von = adressen(args.fremd_adresse, args.adressen)
    if args.kreisende > 0:
        kreis = threading.Thread(target=kreisen, args=(port, args.kreisende, args.kreis_halt, stopp, von,
                                                       kreiszahlen, time.time() + args.frist + 60), daemon=True)
        kreis.start()
    flut = None
    flutzahlen = {"verbindungen": 0, "vom_host_zu": 0, "abgewiesen": 0}
    if args.flut > 0:
        flut = threading.Thread(target=fluten, args=(port, args.flut, args.flut_halt, stopp, von, flutzahlen,
                                                     time.time() + args.frist + 60), daemon=True)
        flut.start()
    if kreis or flut:
        time.sleep(args.kreis_vorlauf)
    langsam = rnd.randrange(n) if args.langsam > 0 and n > 0 else -1
    stoss = None
    stosszahlen = {"verbindungen": 0, "vom_host_zu": 0}
    if args.stoss > 0:
        stoss = threading.Thread(target=stossen, args=(port, args.stoss, von, stopp, stosszahlen, args.flut_halt,
                                                       time.time() + args.frist + 60), daemon=True)
        stoss.start()
    # The host of the tables is itself what the relay's sieve made of ours.
    relais = Relais(port, n, langsam, args.langsam, args.haltefrist, paarweise=args.wortlaut)
    relais.starten()
    if n == 0:
        relais._freigeben()
    rohe = []
    for i in range(args.rohe):
        r = {"nummer": i + 1}
        eigen = f"Roh{i + 1}"
        # A chooser's name is the host's: his player has to type another.
        t = threading.Thread(target=rohgast, args=(port, "Gastgeber" if args.waehlt > 0 else eigen, eigen,
                                                   args.chat_verzug, args.waehlt, r, stopp,
                                                   time.time() + args.frist + 60), daemon=True)
        r["faden"] = t
        rohe.append(r)
    gaeste = []
    for i in range(n):
        g = starten(args.programm, ordner, f"Gast{i + 1}", "client", {"host": "127.0.0.1", "spiele": 1, **zeit},
                    relais.ports[i], {}, 0)
        gaeste.append(g)
    alle = [host] + gaeste
    for k, r in enumerate(rohe):
        if k:
            time.sleep(args.roh_abstand)
        r["faden"].start()
    fremde = None
    if args.fremde > 0:
        fremde = threading.Thread(target=churn, args=(port, args.fremde, 0.5, stopp, von), daemon=True)
        fremde.start()

    # Settled: every seat a client can have is a client's whose copy sees the
    # host's names, for `ruhe` seconds. The deadline ends the wait either way.
    frei = min(n + args.rohe, 3)
    ruhig_seit = None
    gesetzt_um = None
    # When each client's name first stood on a seat of the host's.
    sass_um = {}
    ende_um = time.time() + args.frist
    while time.time() < ende_um:
        h, _ = sitze(stderr_text(host))
        namen = {s: v[0] for s, v in (h or {}).items()}
        sitzend = [g for g in gaeste if h and any(re.fullmatch(re.escape(g["name"]) + "2*", v[0]) for v in h.values())]
        for g in sitzend:
            sass_um.setdefault(g["name"], time.time())
        rohsitzend = [r for r in rohe if h and any(v[0] == f"Roh{r['nummer']}" for v in h.values())]
        for r in rohsitzend:
            r.setdefault("sass_um", time.time())
        einig = all(sitze(stderr_text(g))[0] and {s: v[0] for s, v in sitze(stderr_text(g))[0].items()} == namen
                    for g in sitzend)
        if len(sitzend) + len(rohsitzend) == frei and einig:
            gesetzt_um = gesetzt_um or time.time()
            ruhig_seit = ruhig_seit or time.time()
            if time.time() - ruhig_seit >= args.ruhe:
                break
        else:
            ruhig_seit = None
        if host["proc"].poll() is not None:
            break
        time.sleep(0.1)
    aus["sitzzeit"] = (gesetzt_um - relais.freigegeben_um) if gesetzt_um and relais.freigegeben_um else None
    vorher_beendet = {l["name"]: l["proc"].poll() for l in alle if l["proc"].poll() is not None}
    # What each was told while the table formed; what follows the host's end is apart.
    vorher_text = {l["name"]: stderr_text(l) for l in alle}
    stopp.set()

    # The host quits: every client is told, and the clients end.
    if args.host_geht and host["proc"].poll() is None:
        host["proc"].send_signal(signal.SIGTERM)
        relais.lauschen_beenden()
        frist = time.time() + args.nachfrist
        while time.time() < frist and any(l["proc"].poll() is None for l in alle):
            time.sleep(0.1)
    nach_ende = {l["name"]: l["proc"].poll() for l in gaeste}
    # The clients first: a host killed before them would tell them its end.
    for l in gaeste + [host]:
        if l["proc"].poll() is None:
            l["proc"].kill()
        l["proc"].wait()
    relais.stoppen()
    if fremde:
        fremde.join(5)
    if kreis:
        kreis.join(5)
    if flut:
        flut.join(5)
    if stoss:
        stoss.join(5)
    for r in rohe:
        if r["faden"].is_alive():
            r["faden"].join(5)
    aus["stoss"] = stosszahlen if stoss else None
    aus["rohe"] = []
    for r in rohe:
        b = r.get("beginn")
        e = {k: r.get(k) for k in ("nummer", "gruss", "frage", "antwort", "spiel_zu", "chat_zu", "willkommen",
                                   "chat_offen")}
        e["sitzzeit"] = r["sass_um"] - b if "sass_um" in r and b else None
        aus["rohe"].append(e)
        name = f"Roh{r['nummer']}"
        if e["spiel_zu"] is not None and e["sitzzeit"] is None:
            wann = "vor der Begrüßung" if e["gruss"] is None else f"{e['spiel_zu'] - (e['frage'] or 0):.1f} s nach der Frage"
            aus["fehler"].append(f"{name}: Spielverbindung vom Gastgeber geschlossen, {wann} (sein Programm endete)")
        elif e["sitzzeit"] is None:
            aus["fehler"].append(f"{name} saß nicht")
        if e["sitzzeit"] is not None and e["chat_zu"] is not None:
            aus["fehler"].append(f"{name}: Chat vom Gastgeber geschlossen nach {e['chat_zu']:.1f} s (sein Programm spielt nicht weiter)")
        elif e["sitzzeit"] is not None and e["willkommen"] is None:
            aus["fehler"].append(f"{name} saß ohne die Begrüßung in seinem Chat")
    aus["kreis"] = kreiszahlen if kreis else None
    aus["flut"] = flutzahlen if flut else None

    h, _ = sitze(vorher_text["Gastgeber"])
    aus["host"] = h or {}
    aus["gaeste"] = []
    for i, g in enumerate(gaeste):
        text = vorher_text[g["name"]]
        danach = stderr_text(g)[len(text):] if args.host_geht else ""
        eigen, eigener = sitze(text)
        # A name the driver changed after a clash ends in 2s.
        sitz = next((s for s, v in aus["host"].items() if re.fullmatch(re.escape(g["name"]) + "2*", v[0])), 0)
        einig = None
        if sitz and eigen is not None:
            einig = {s: v[0] for s, v in eigen.items()} == {s: v[0] for s, v in aus["host"].items()}
        chat = CHAT.findall(text)
        aus["gaeste"].append({
            "chat": {"willkommen": WILLKOMMEN in chat, "gastgeber": GASTGEBERZEILE in chat,
                     "anmeldungen": sum(1 for z in chat if z.endswith(" hat sich angemeldet ***"))}
            if args.wortlaut else None,
            "name": g["name"], "sitz": sitz, "eigener": eigener, "einig": einig,
            "sitzzeit": (sass_um[g["name"]] - relais.freigegeben_um)
            if g["name"] in sass_um and relais.freigegeben_um else None,
            "gesagt": meldungen(text), "verbindungen": relais.verbindungen[i],
            "abgewiesen": relais.abgewiesen[i],
            "beendet": vorher_beendet.get(g["name"]), "langsam": i == langsam,
            "danach": meldungen(danach), "endete_danach": nach_ende[g["name"]] if args.host_geht else None,
        })
    aus["host_beendet"] = vorher_beendet.get("Gastgeber")
    if aus["host_beendet"] is not None:
        aus["fehler"].append(f"der Gastgeber endete von selbst ({aus['host_beendet']})")
    gesessen = sum(1 for g in aus["gaeste"] if g["sitz"]) + sum(1 for r in rohe if "sass_um" in r)
    if gesessen < frei:
        aus["fehler"].append(f"{gesessen} von {frei} Sitzen mit Gästen besetzt")
    for g in aus["gaeste"]:
        if g["beendet"] is not None:
            aus["fehler"].append(f"{g['name']} endete ({g['beendet']}), " +
                                 ("auf Sitz " + str(g["sitz"]) if g["sitz"] else "ohne je gesessen zu haben"))
        if args.host_geht and g["sitz"] and any(VOLL in t for t in g["danach"]):
            aus["fehler"].append(f"{g['name']} saß und hört nach dem Ende des Gastgebers \"{VOLL}\"")
        if args.host_geht and g["sitz"] and g["endete_danach"] is None:
            aus["fehler"].append(f"{g['name']} saß und läuft {args.nachfrist:g} s nach dem Ende des Gastgebers noch")
        if g["einig"] is False:
            aus["fehler"].append(f"{g['name']} sieht andere Namen als der Gastgeber")
        if g["chat"] is not None and g["sitz"] and not (g["chat"]["willkommen"] and g["chat"]["gastgeber"]):
            aus["fehler"].append(f"{g['name']} saß und sah den Chat des Gastgebers nicht ganz")
    aus["dauer"] = time.time() - beginn
    return aus


args_host_geht = [False]


def drucken(nummer, a):
    zeit = f"{a['sitzzeit']:.1f} s bis alle saßen" if a.get("sitzzeit") is not None else "nicht alle saßen"
    print(f"Lauf {nummer}: {'gut' if not a['fehler'] else 'FEHLER'}, {zeit}, {a.get('dauer', 0):.0f} s", flush=True)
    if a.get("kreis"):
        print(f"  Fremde im Kreis: {a['kreis']['verbindungen']} Verbindungen, "
              f"{a['kreis']['vom_host_zu']} vom Gastgeber vor ihrer Zeit geschlossen")
    if a.get("flut"):
        print(f"  Stumme Flut: {a['flut']['verbindungen']} Verbindungen, {a['flut']['vom_host_zu']} vom Gastgeber "
              f"geschlossen, davon {a['flut']['abgewiesen']} vor jeder Begrüßung")
    if a.get("stoss"):
        print(f"  Stoß: {a['stoss']['verbindungen']} stumme Verbindungen in einer Sekunde, "
              f"{a['stoss']['vom_host_zu']} vom Gastgeber geschlossen")
    for r in a.get("rohe", []):
        def t(x):
            return "-" if x is None else f"{x:.1f} s"
        print(f"  Roh{r['nummer']} (Tabellen-Client): Begrüßung {t(r['gruss'])}, Frage {t(r['frage'])}, "
              f"Antwort {t(r['antwort'])}, Sitz {t(r['sitzzeit'])}; Chat geöffnet {t(r['chat_offen'])}, "
              f"Willkommen {t(r['willkommen'])}, Chat vom Gastgeber zu {t(r['chat_zu'])}, "
              f"Spiel vom Gastgeber zu {t(r['spiel_zu'])}")
    if a.get("host"):
        print("  Gastgeber: " + " ".join(f"{s}:{n}{'*' if m else ''}" for s, (n, m) in sorted(a["host"].items())))
    for g in a.get("gaeste", []):
        wo = f"Sitz {g['sitz']}" if g["sitz"] else "ohne Sitz"
        zusatz = " (langsame Leitung)" if g["langsam"] else ""
        ende = "" if g["beendet"] is None else f", beendet ({g['beendet']})"
        einig = "" if g["einig"] is None else (", Namen wie der Gastgeber" if g["einig"] else ", ANDERE NAMEN")
        voll = f", {g['abgewiesen']} vom vollen Tisch abgewiesen" if g["abgewiesen"] else ""
        sitzzeit = f" nach {g['sitzzeit']:.1f} s" if g.get("sitzzeit") is not None else ""
        print(f"  {g['name']}{zusatz}: {wo}{sitzzeit}, {g['verbindungen']} Verbindungen{voll}{einig}{ende}")
        if g.get("chat") is not None:
            c = g["chat"]
            print(f"    Chat: Willkommen {'ja' if c['willkommen'] else 'nein'}, Zeile des Gastgebers "
                  f"{'ja' if c['gastgeber'] else 'nein'}, {c['anmeldungen']} Anmeldungen anderer")
        for text, zahl in g["gesagt"].items():
            print(f"      {zahl}x {text}")
        if args_host_geht[0]:
            ende = "läuft weiter" if g["endete_danach"] is None else f"endete ({g['endete_danach']})"
            print(f"    nach dem Ende des Gastgebers: {ende}" + ("" if g["danach"] else ", nichts gesagt"))
            for text, zahl in g["danach"].items():
                print(f"      {zahl}x {text}")
    for f in a["fehler"]:
        print("  ! " + f)


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--programm", required=True)
    a.add_argument("--clients", type=int, default=3, help="2 bis 6 Gäste")
    a.add_argument("--laeufe", type=int, default=1)
    a.add_argument("--langsam", type=float, default=0,
                   help="die Bytes eines zufälligen Gasts zum Gastgeber so viele Sekunden verzögert")
    a.add_argument("--fremde", type=int, default=0, help="so viele fremde Verbindungen auf und zu, neben den Gästen")
    a.add_argument("--kreisende", type=int, default=0,
                   help="so viele stumme Verbindungen eines Programms im Kreis (jede schließt nach --kreis-halt "
                        "Sekunden und kommt sofort wieder)")
    a.add_argument("--kreis-halt", type=float, default=9,
                   help="so lange hält jede Verbindung im Kreis (die Namensfrist des Gastgebers ist 10 s mal --zeitfaktor)")
    a.add_argument("--zeitfaktor", type=float, default=0,
                   help="die Uhr der Programme (1: wirkliche Zeit; ohne: die des Testlaufs, viermal so schnell)")
    a.add_argument("--kreis-vorlauf", type=float, default=3,
                   help="so viele Sekunden vor den Gästen beginnen die Fremden im Kreis")
    a.add_argument("--fremd-adresse", default="127.0.0.2",
                   help="die (erste) Adresse, von der die Fremden kommen; 127.0.0.1 ist die der Gäste")
    a.add_argument("--adressen", type=int, default=1,
                   help="die Fremden kommen der Reihe nach von so vielen Adressen ab --fremd-adresse")
    a.add_argument("--flut", type=float, default=0,
                   help="so viele stumme Verbindungen je Sekunde, jede offen, bis der Gastgeber sie schließt "
                        "oder --flut-halt Sekunden vergangen sind")
    a.add_argument("--flut-halt", type=float, default=60, help="so lange hält jede Verbindung der Flut höchstens")
    a.add_argument("--stoss", type=int, default=0,
                   help="so viele stumme Verbindungen binnen einer Sekunde, als die Gäste kommen")
    a.add_argument("--rohe", type=int, default=0, help="so viele Clients nach den Tabellen auf rohen Sockets")
    a.add_argument("--roh-abstand", type=float, default=0.5, help="Sekunden zwischen zwei rohen Clients")
    a.add_argument("--chat-verzug", type=float, default=0.2,
                   help="so viele Sekunden nach seiner Spielverbindung öffnet ein roher Client seinen Chat")
    a.add_argument("--waehlt", type=float, default=0,
                   help="der Name eines rohen Clients ist der des Gastgebers: sein Spieler tippt so viele "
                        "Sekunden einen anderen, und er sendet so lange nichts")
    a.add_argument("--host-geht", action="store_true", help="der Gastgeber beendet sich, wenn der Tisch steht")
    a.add_argument("--wortlaut", action="store_true",
                   help="ein Gastgeber nach dem Wortlaut des Protokolls (scripts/wortlauthost.py): ohne "
                        "Chatschlüssel, Chatzeilen ohne Ende, ohne den eigenen Namen zurück, niemand neben dem Tisch")
    a.add_argument("--frist", type=float, default=60, help="Sekunden, bis alle sitzen müssen")
    a.add_argument("--ruhe", type=float, default=3, help="so lange muss der besetzte Tisch so bleiben")
    a.add_argument("--haltefrist", type=float, default=20,
                   help="so lange hält das Relais die ersten Verbindungen höchstens zurück")
    a.add_argument("--nachfrist", type=float, default=30, help="so lange dürfen die Gäste nach dem Gastgeber enden")
    a.add_argument("--saat", type=int, default=1)
    a.add_argument("--behalten", action="store_true", help="die Ordner der Läufe nicht löschen")
    a.add_argument("--ordner", default=None, help="wo die Ordner der Läufe liegen")
    args = a.parse_args()
    if not (2 if args.rohe == 0 else 0) <= args.clients <= 6:
        raise SystemExit("--clients: 2 bis 6 (0 bis 6 mit --rohe)")
    if not 1 <= args.adressen <= 200:
        raise SystemExit("--adressen: 1 bis 200")
    if args.ordner:
        os.makedirs(args.ordner, exist_ok=True)
    args_host_geht[0] = args.host_geht
    schlecht = 0
    dauer = []
    sitzzeiten = []
    voll = 0
    rohe = []
    for nummer in range(1, args.laeufe + 1):
        e = lauf(args, nummer)
        drucken(nummer, e)
        dauer.append(e.get("dauer", 0))
        sitzzeiten += [g["sitzzeit"] for g in e.get("gaeste", []) if g.get("sitzzeit") is not None]
        voll += sum(z for g in e.get("gaeste", []) for t, z in g["gesagt"].items() if VOLL in t)
        rohe += e.get("rohe", [])
        if e["fehler"]:
            schlecht += 1
            print(f"  Ordner: {e['ordner']}")
        elif not args.behalten:
            subprocess.run(["rm", "-rf", e["ordner"]])
    if sitzzeiten:
        print(f"Gäste: gesetzt nach {min(sitzzeiten):.1f} bis {max(sitzzeiten):.1f} s, "
              f"{voll}x \"{VOLL} …\" gesagt")
    if rohe:
        sassen = [r for r in rohe if r["sitzzeit"] is not None]
        chat = [r for r in sassen if r["willkommen"] is not None and r["chat_zu"] is None]
        vorher = sum(1 for r in rohe if r["spiel_zu"] is not None and r["gruss"] is None)
        print(f"Tabellen-Clients: {len(sassen)} von {len(rohe)} saßen, {len(chat)} mit ihrem Chat bis zum Ende, "
              f"{vorher} vor der Begrüßung geschlossen")
        for r in rohe:
            if r["spiel_zu"] is not None and r["sitzzeit"] is None and r["frage"] is not None:
                print(f"  Roh{r['nummer']}: {r['spiel_zu'] - r['frage']:.1f} s nach seiner Frage geschlossen")
    print(f"Summe: {args.laeufe} Läufe mit {args.clients} Gästen, {schlecht} mit Fehlern; "
          f"im Mittel {sum(dauer) / max(1, len(dauer)):.0f} s je Lauf", flush=True)
    return 0 if schlecht == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
