#!/usr/bin/python3
"""A stranger on the network table's wire, driven line by line from stdin.

    fremder.py verbinden PORT    connects to 127.0.0.1:PORT (a host's listener)
    fremder.py verbinden PORT taub
                                 the same, but it never reads (a slow reader
                                 whose receive window is small)
    fremder.py lauschen          listens on a free port of 127.0.0.1, prints
                                 "port N", and takes one connection (a host)
    fremder.py abweisen [HEX [MS [NACH]]]
                                 listens on two free ports N and N+1 of
                                 127.0.0.1 (a host's game and chat ports),
                                 prints "port N", closes every game connection
                                 at once (a host that turns a client away), or
                                 after sending it the bytes HEX and waiting MS
                                 milliseconds (one that greets it first), and
                                 keeps the chat connections open; with NACH
                                 it waits for the client's name ("Name:" with
                                 a name) first, then sends the bytes NACH
                                 ("-" for none) and waits the MS
    fremder.py wirbeln PORT N [VON]
                                 connects to 127.0.0.1:PORT (from the address
                                 VON) and closes at once, N times, then
                                 prints "fertig N"
    fremder.py reihe PORT N MS   connects to 127.0.0.1:PORT N times, MS
                                 milliseconds apart, and keeps every
                                 connection open and silent; then prints
                                 "fertig N"
    fremder.py kreisen PORT N VON MS
                                 keeps N silent connections to 127.0.0.1:PORT
                                 from the address VON (one program that
                                 rotates its strangers), each to be closed
                                 once it is MS old on the test's clock and
                                 opened again at once; takes the commands
                                 "zu T" (closes those MS old at the test's
                                 time T, forgets those the host closed, and
                                 prints "offen M" with those it holds) and
                                 "auf T" (opens every one closed, and prints
                                 "ok C" with the connections opened so far)

Commands, one a line:
    senden HEX    sends the bytes
    lesen         prints "gelesen HEX" with all bytes received since the last
    warten MS     sleeps
    zu            closes the connection
    ende          prints "ende ja" once the other side closed, else "ende nein"
Every command is answered with a line ("ok" or "gelesen ..."), so the test
knows it ran. The script ends at the end of its input, and by itself after
60 seconds at the latest, so that no test leaves it behind.
"""
import os
import socket
import sys
import threading
import time

FRIST = 60.0


def wirbeln(port, n, von):
    for _ in range(n):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            s.bind((von, 0))
            s.connect(("127.0.0.1", port))
        except OSError:
            pass
        s.close()
    print("fertig", n, flush=True)


def reihe(port, n, ms):
    offen = []
    for _ in range(n):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            s.connect(("127.0.0.1", port))
            offen.append(s)
        except OSError:
            s.close()
        time.sleep(ms / 1000.0)
    print("fertig", n, flush=True)
    return offen


def kreisen(port, n, von, ms):
    plaetze = []  # [socket or None, opened at, closed by the host]
    geoeffnet = 0

    def oeffnen(t):
        nonlocal geoeffnet
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind((von, 0))
        zu = threading.Event()
        try:
            s.connect(("127.0.0.1", port))
        except OSError:
            zu.set()
        geoeffnet += 1

        def lesen():
            while True:
                try:
                    if not s.recv(65536):
                        break
                except OSError:
                    break
            zu.set()

        threading.Thread(target=lesen, daemon=True).start()
        return [s, t, zu]

    def schliessen(p):
        try:
            p[0].shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        p[0].close()
        p[0] = None

    plaetze = [oeffnen(0) for _ in range(n)]
    for zeile in sys.stdin:
        befehl, _, rest = zeile.strip().partition(" ")
        t = int(rest or 0)
        if befehl == "zu":
            for p in plaetze:
                if p[0] is not None and (p[2].is_set() or t - p[1] >= ms):
                    schliessen(p)
            print("offen", sum(1 for p in plaetze if p[0] is not None), flush=True)
        elif befehl == "auf":
            for i, p in enumerate(plaetze):
                if p[0] is None:
                    plaetze[i] = oeffnen(t)
            print("ok", geoeffnet, flush=True)
        else:
            print("ok", flush=True)
    os._exit(0)


def abweisen(gruss, ms, nach=None):
    while True:
        spiel = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        spiel.bind(("127.0.0.1", 0))
        port = spiel.getsockname()[1]
        chat = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            chat.bind(("127.0.0.1", port + 1))
            break
        except OSError:
            spiel.close()
            chat.close()
    spiel.listen(8)
    chat.listen(8)
    offen = []

    def chats():
        while True:
            c, _ = chat.accept()
            offen.append(c)

    threading.Thread(target=chats, daemon=True).start()
    print("port", port, flush=True)

    def schliessen(c):
        try:
            if gruss:
                c.sendall(gruss)
            if nach is not None:
                # The whole client's name, an empty one does not count.
                gelesen = b""
                c.settimeout(FRIST)
                while True:
                    stueck = c.recv(4096)
                    if not stueck:
                        break
                    gelesen += stueck
                    teile = gelesen.split(b"~&~")[:-1]
                    if any(t.startswith(b"Name:") and len(t) > 5 for t in teile):
                        break
                c.sendall(nach)
            if gruss:
                time.sleep(ms / 1000.0)
            c.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        c.close()

    def spiele():
        while True:
            c, _ = spiel.accept()
            threading.Thread(target=schliessen, args=(c,), daemon=True).start()

    threading.Thread(target=spiele, daemon=True).start()
    for _ in sys.stdin:
        print("ok", flush=True)
    os._exit(0)


def main():
    uhr = threading.Timer(FRIST, lambda: os._exit(0))
    uhr.daemon = True
    uhr.start()
    art = sys.argv[1]
    if art == "wirbeln":
        wirbeln(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] if len(sys.argv) > 4 else "127.0.0.1")
        for _ in sys.stdin:
            print("ok", flush=True)
        os._exit(0)
    if art == "reihe":
        offen = reihe(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]))
        for _ in sys.stdin:
            print("ok", flush=True)
        os._exit(0)
    if art == "kreisen":
        kreisen(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], int(sys.argv[5]))
    if art == "abweisen":
        gruss = bytes.fromhex(sys.argv[2]) if len(sys.argv) > 2 else b""
        nach = None
        if len(sys.argv) > 4:
            nach = b"" if sys.argv[4] == "-" else bytes.fromhex(sys.argv[4])
        abweisen(gruss, int(sys.argv[3]) if len(sys.argv) > 3 else 0, nach)
    taub = len(sys.argv) > 3 and sys.argv[3] == "taub"
    if art == "verbinden":
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        if taub:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.settimeout(FRIST)
        s.connect(("127.0.0.1", int(sys.argv[2])))
    else:
        lauscher = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        lauscher.bind(("127.0.0.1", 0))
        lauscher.listen(1)
        lauscher.settimeout(FRIST)
        print("port", lauscher.getsockname()[1], flush=True)
        s, _ = lauscher.accept()
        lauscher.close()
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    empfangen = bytearray()
    sperre = threading.Lock()
    geschlossen = threading.Event()

    def lesen():
        while True:
            try:
                teil = s.recv(65536)
            except OSError:
                geschlossen.set()
                return
            if not teil:
                geschlossen.set()
                return
            with sperre:
                empfangen.extend(teil)

    if not taub:
        threading.Thread(target=lesen, daemon=True).start()
    for zeile in sys.stdin:
        befehl, _, rest = zeile.strip().partition(" ")
        if befehl == "senden":
            try:
                s.sendall(bytes.fromhex(rest))
                print("ok", flush=True)
            except OSError:
                print("fehler", flush=True)
        elif befehl == "lesen":
            with sperre:
                daten = bytes(empfangen)
                empfangen.clear()
            print("gelesen", daten.hex(), flush=True)
        elif befehl == "warten":
            time.sleep(int(rest) / 1000.0)
            print("ok", flush=True)
        elif befehl == "ende":
            print("ende", "ja" if geschlossen.is_set() else "nein", flush=True)
        elif befehl == "zu":
            # The reading thread still holds the socket: without the
            # shutdown the close would wait for it, and no FIN would go.
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()
            print("ok", flush=True)
    os._exit(0)


if __name__ == "__main__":
    main()
