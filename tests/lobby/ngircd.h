#pragma once
// ngircd from Debian as the lobby tests' IRC server: started on a free port
// of 127.0.0.1 with its own configuration, stopped with the object.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <string>

#include "prozess.h"

namespace dozo::test {

class Ngircd {
public:
    static QString Programm() {
        QString p = QStandardPaths::findExecutable("ngircd");
        if (p.isEmpty()) p = QStandardPaths::findExecutable("ngircd", {"/usr/sbin", "/usr/local/sbin"});
        return p;
    }
    // grenzen: lines of the configuration's [Limits] section, if any.
    bool Starten(const QString& grenzen = {}) {
        // A port someone outside the tests holds makes ngircd end at once:
        // it is tried again on another.
        for (int versuch = 0; versuch < 3; ++versuch) {
            port_ = FreierPort();
            const QString conf = dir_.path() + "/ngircd.conf";
            QFile f(conf);
            if (port_ == 0 || !f.open(QIODevice::WriteOnly)) return false;
            f.write(QString("[Global]\nName = irc.test.local\nInfo = Lobby test\nListen = 127.0.0.1\nPorts = %1\n"
                            "MotdPhrase = Test\n[Options]\nPAM = no\nIdent = no\nDNS = no\n")
                        .arg(port_)
                        .toUtf8());
            if (!grenzen.isEmpty()) f.write(("[Limits]\n" + grenzen).toUtf8());
            f.close();
            Ausgabe();
            proc_.start(Programm(), {"-n", "-f", conf});
            if (!proc_.waitForStarted(5000)) return false;
            if (BereitAmPort(proc_, port_, 15000)) return true;
            if (proc_.state() != QProcess::NotRunning) return false;
        }
        return false;
    }
    void Anhalten() { ProzessAnhalten(proc_); }
    // The server back on the port it had, as after an outage.
    bool Neustarten() {
        Anhalten();
        Ausgabe();
        proc_.start(Programm(), {"-n", "-f", dir_.path() + "/ngircd.conf"});
        if (!proc_.waitForStarted(5000)) return false;
        return BereitAmPort(proc_, port_, 15000);
    }
    ~Ngircd() { Anhalten(); }
    int Port() const { return port_; }
    // What ngircd said, for a start that failed.
    std::string Bericht() const {
        QFile f(dir_.path() + "/ngircd.log");
        const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll().right(20000) : QByteArray();
        return "exit " + std::to_string(proc_.exitCode()) + ": " + text.toStdString();
    }

private:
    // ngircd logs every connection on its console. A pipe nobody reads
    // (the tests run no event loop) fills after a few hundred of them, and
    // the server then stops in its next log line: into a file it goes.
    void Ausgabe() {
        proc_.setProcessChannelMode(QProcess::MergedChannels);
        proc_.setStandardInputFile(QProcess::nullDevice());
        proc_.setStandardOutputFile(dir_.path() + "/ngircd.log", QIODevice::Append);
    }

    QTemporaryDir dir_;
    QProcess proc_;
    int port_ = 0;
};

}  // namespace dozo::test
