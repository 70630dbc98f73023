#pragma once
// A stranger on the wire: the script fremder.py in a process of its own,
// which opens a raw socket to a host (or listens as a raw host) and sends
// whatever bytes the test gives it, split as the test splits them.
#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

#include "netzhilfen.h"

namespace dozo::test {

class Fremder {
public:
    // Connects to the host's listener on the port.
    explicit Fremder(quint16 port) { Starten({"verbinden", QString::number(port)}); }
    // Connects, and never reads what it is sent.
    struct Taub {};
    Fremder(quint16 port, Taub) { Starten({"verbinden", QString::number(port), "taub"}); }
    // Connects (from the address von) and closes at once, n times;
    // Gewirbelt() waits for the end.
    struct Wirbel {
        int n;
        const char* von = "127.0.0.1";
    };
    Fremder(quint16 port, Wirbel w) { Starten({"wirbeln", QString::number(port), QString::number(w.n), w.von}); }
    bool Gewirbelt(int ms) {
        if (!Warten([this] { return p_.canReadLine() || p_.state() != QProcess::Running; }, ms)) return false;
        return p_.readLine().trimmed().startsWith("fertig");
    }
    // n silent connections, ms apart, each kept open; Gereiht(ms) waits
    // until all were made (or failed).
    struct Reihe {
        int n;
        int ms;
    };
    Fremder(quint16 port, Reihe r) { Starten({"reihe", QString::number(port), QString::number(r.n), QString::number(r.ms)}); }
    bool Gereiht(int ms) { return Gewirbelt(ms); }
    // N silent connections from the address von, each closed and opened
    // again at once when it is ms old on the test's clock, and every one
    // the host closed opened again: Zu(t) closes and tells how many stay
    // open, Auf(t) opens and tells how many it opened so far (-1: no answer).
    struct Kreis {
        int n;
        const char* von;
        int ms;
    };
    Fremder(quint16 port, Kreis k) {
        Starten({"kreisen", QString::number(port), QString::number(k.n), k.von, QString::number(k.ms)});
    }
    int Zu(long long t) { return Zahl(Befehl("zu " + std::to_string(t)), "offen "); }
    int Auf(long long t) { return Zahl(Befehl("auf " + std::to_string(t)), "ok "); }
    // A host that turns every game connection away at once and keeps the
    // chat connections on the next port open; Port() tells where.
    struct Abweisend {};
    explicit Fremder(Abweisend) {
        Starten({"abweisen"});
        const std::string zeile = Antwort();
        if (zeile.rfind("port ", 0) == 0) port_ = static_cast<quint16>(std::stoi(zeile.substr(5)));
    }
    // Listens as a host; Port() tells where.
    Fremder() {
        Starten({"lauschen"});
        const std::string zeile = Antwort();
        if (zeile.rfind("port ", 0) == 0) port_ = static_cast<quint16>(std::stoi(zeile.substr(5)));
    }
    ~Fremder() {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(3000)) p_.kill();
        p_.waitForFinished(1000);
    }
    quint16 Port() const { return port_; }
    bool Laeuft() const { return p_.state() == QProcess::Running; }

    // Sends the bytes in one write of the socket.
    bool Senden(const QByteArray& bytes) { return Befehl("senden " + bytes.toHex().toStdString()) == "ok"; }
    // Everything received since the last call.
    QByteArray Lesen() {
        const std::string a = Befehl("lesen");
        if (a.rfind("gelesen", 0) != 0) return {};
        return QByteArray::fromHex(QByteArray::fromStdString(a.substr(7)).trimmed());
    }
    bool Schliessen() { return Befehl("zu") == "ok"; }
    // Whether the other side closed the connection (a reading stranger only).
    bool Geschlossen() { return Befehl("ende") == "ende ja"; }
    // Answers once the script runs its commands: its connection stands.
    bool Bereit() { return Befehl("warten 0") == "ok"; }

private:
    void Starten(QStringList argumente) {
        const std::filesystem::path skript = std::filesystem::path(DOZO_QUELLORDNER) / "tests" / "net" / "fremder.py";
        argumente.prepend(QString::fromStdString(skript.string()));
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start("/usr/bin/python3", argumente);
        p_.waitForStarted(5000);
    }
    static int Zahl(const std::string& zeile, const std::string& vorn) {
        return zeile.rfind(vorn, 0) == 0 ? std::stoi(zeile.substr(vorn.size())) : -1;
    }
    std::string Befehl(const std::string& zeile) {
        p_.write(QByteArray::fromStdString(zeile + "\n"));
        return Antwort();
    }
    // The script's next line; the event loop turns meanwhile, so a host or
    // client of the test in this process goes on working.
    std::string Antwort() {
        if (!Warten([this] { return p_.canReadLine() || p_.state() != QProcess::Running; }, 10000)) return {};
        return p_.readLine().trimmed().toStdString();
    }

    QProcess p_;
    quint16 port_ = 0;
};

}  // namespace dozo::test
