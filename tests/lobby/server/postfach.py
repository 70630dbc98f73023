"""A mail server for the tests: aiosmtpd on 127.0.0.1, every mail it takes
written as its own file into a folder, exactly as it came after DATA.

    postfach.py PORT FOLDER [REFUSED_RECIPIENT ...]

A recipient named on the command line gets 550 to its RCPT. The server
prints "bereit" once it listens and runs until it is terminated.
"""
import os
import signal
import sys
import threading

from aiosmtpd.controller import Controller


class Ablage:
    def __init__(self, ordner, abgelehnt):
        self.ordner = ordner
        self.abgelehnt = set(abgelehnt)
        self.zahl = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.abgelehnt:
            return "550 Empfaenger unbekannt"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.zahl += 1
        name = os.path.join(self.ordner, "mail%03d" % self.zahl)
        with open(name + ".tmp", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(name + ".umschlag", "w") as f:
            f.write("%s\n%s\n%s\n" % (session.host_name, envelope.mail_from, " ".join(envelope.rcpt_tos)))
        os.rename(name + ".tmp", name + ".eml")
        return "250 Nachricht angenommen"


def main():
    port = int(sys.argv[1])
    ablage = Ablage(sys.argv[2], sys.argv[3:])
    controller = Controller(ablage, hostname="127.0.0.1", port=port, decode_data=False)
    controller.start()
    print("bereit", flush=True)
    ende = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: ende.set())
    signal.signal(signal.SIGINT, lambda *a: ende.set())
    ende.wait()
    controller.stop()


if __name__ == "__main__":
    main()
