#!/usr/bin/python3
"""A stranger on the network table's wire, driven line by line from stdin.

    fremder.py verbinden PORT    connects to 127.0.0.1:PORT (a host's listener)
    fremder.py verbinden PORT taub
                                 the same, but it never reads (a slow reader
                                 whose receive window is small)
    fremder.py lauschen          listens on a free port of 127.0.0.1, prints
                                 "port N", and takes one connection (a host)

Commands, one a line:
    senden HEX    sends the bytes
    lesen         prints "gelesen HEX" with all bytes received since the last
    warten MS     sleeps
    zu            closes the connection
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


def main():
    uhr = threading.Timer(FRIST, lambda: os._exit(0))
    uhr.daemon = True
    uhr.start()
    art = sys.argv[1]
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

    def lesen():
        while True:
            try:
                teil = s.recv(65536)
            except OSError:
                return
            if not teil:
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
        elif befehl == "zu":
            s.close()
            print("ok", flush=True)
    os._exit(0)


if __name__ == "__main__":
    main()
