#!/usr/bin/env python3
"""A crowd in the lobby of an IRC server, for the tests and the
measurements: bare tables (hosts in the tables channel), people in the
foyer, some of them seated at a table's own channel. Each is a connection
of its own that logs on, joins and answers the server's pings.

    lobbyvolk.py PORT --tische 700 [--foyer 2000] [--sitzend 300] [--raum REVUVO300]

Prints "bereit" once everybody has joined and stays until its input closes
or it is ended. Exit status 1 when the crowd could not be made within
--frist seconds.
"""
import argparse
import asyncio
import sys


def foyerkanal(raum):
    return raum[:6] + "FOYER"


async def person(port, nick, kanaele, fertig, sperre):
    # ngIRCd takes new connections slowly: one refused or reset on the way
    # in is tried again, a few times.
    for versuch in range(6):
        try:
            # One that hangs on its way in is given up and tried anew, under
            # a nick of its own (the server may still hold the first).
            name = nick if versuch == 0 else "%s%d" % (nick[:7], versuch)
            async with sperre:
                leser, schreiber = await asyncio.wait_for(anmelden(port, name, kanaele), 30)
            break
        except (ConnectionError, OSError, asyncio.TimeoutError):
            if versuch == 5:
                raise
            await asyncio.sleep(1 + versuch)
    fertig.append(nick)
    while True:
        zeile = await leser.readline()
        if not zeile:
            return
        if zeile.startswith(b"PING"):
            schreiber.write(b"PONG" + zeile[4:])


async def anmelden(port, nick, kanaele):
    leser, schreiber = await asyncio.open_connection("127.0.0.1", port)
    schreiber.write(f"NICK {nick}\r\nUSER {nick} 0 * :{nick}\r\n".encode())
    while True:
        zeile = await leser.readline()
        if not zeile:
            raise ConnectionError(nick + ": closed before the welcome")
        if b" 433 " in zeile:
            raise ConnectionError(nick + ": nick still taken")
        if zeile.startswith(b"PING"):
            schreiber.write(b"PONG" + zeile[4:])
        elif b" 001 " in zeile:
            break
    schreiber.write(("JOIN " + ",".join(kanaele) + "\r\n").encode())
    offen = set(k.upper() for k in kanaele)
    while offen:
        zeile = await leser.readline()
        if not zeile:
            raise ConnectionError(nick + ": closed while joining")
        if zeile.startswith(b"PING"):
            schreiber.write(b"PONG" + zeile[4:])
        teile = zeile.decode(errors="replace").split()
        if len(teile) >= 5 and teile[1] == "366":
            offen.discard(teile[3].upper())
    return leser, schreiber


async def eingabe_zu():
    schleife = asyncio.get_running_loop()
    await schleife.run_in_executor(None, sys.stdin.read)


async def haupt(a):
    sperre = asyncio.Semaphore(a.gleichzeitig)
    fertig = []
    raum = "+" + a.raum
    foyer = "+" + foyerkanal(a.raum)
    leute = []
    for i in range(a.tische):
        leute.append(("W%04d" % i, [raum]))
    for i in range(a.foyer):
        kanaele = [foyer]
        if i < a.sitzend and a.tische:
            kanaele.append("+" + a.raum[:6] + "W%04d" % (i % a.tische))
        leute.append(("F%04d" % i, kanaele))
    aufgaben = [asyncio.create_task(person(a.port, n, k, fertig, sperre)) for n, k in leute]
    schleife = asyncio.get_running_loop()
    ende = schleife.time() + a.frist
    while len(fertig) < len(leute):
        for t in aufgaben:
            if t.done() and t.exception():
                print("fehler", t.exception(), flush=True)
                return 1
        if schleife.time() > ende:
            print("fehler frist", len(fertig), "von", len(leute), flush=True)
            return 1
        await asyncio.sleep(0.2)
    print("bereit", len(fertig), flush=True)
    await eingabe_zu()
    return 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("port", type=int)
    p.add_argument("--tische", type=int, default=0)
    p.add_argument("--foyer", type=int, default=0)
    p.add_argument("--sitzend", type=int, default=0)
    p.add_argument("--raum", default="REVUVO300")
    p.add_argument("--gleichzeitig", type=int, default=150)
    p.add_argument("--frist", type=float, default=180)
    a = p.parse_args()
    sys.exit(asyncio.run(haupt(a)))


if __name__ == "__main__":
    main()
