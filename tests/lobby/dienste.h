#pragma once
// The real servers of the online services' tests, each on a free port of
// 127.0.0.1, started by the test and stopped with it: Python's http.server
// serving a temporary folder, a web server that keeps silent, and aiosmtpd
// writing every mail it takes into a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <string>

#include "prozess.h"

namespace dozo::test {

// Debian's own Python: the first one on the PATH may lack Debian's modules.
inline const char* const Python = "/usr/bin/python3";

inline void DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(inhalt);
}

inline QByteArray DateiLesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One server process; ready once its port takes a connection.
class Dienst {
public:
    bool Starten(const QStringList& argumente) {
        // A port someone outside the tests holds ends the server at once:
        // it is tried again on another.
        for (int versuch = 0; versuch < 3; ++versuch) {
            port_ = FreierPort();
            if (port_ == 0) return false;
            QStringList a = argumente;
            for (QString& s : a) s.replace("%PORT%", QString::number(port_));
            proc_.setProcessChannelMode(QProcess::MergedChannels);
            proc_.start(Python, a);
            if (!proc_.waitForStarted(5000)) return false;
            if (BereitAmPort(proc_, port_, 10000)) return true;
            if (proc_.state() != QProcess::NotRunning) return false;
        }
        return false;
    }
    void Anhalten() { ProzessAnhalten(proc_); }
    ~Dienst() { Anhalten(); }
    int Port() const { return port_; }
    std::string Adresse() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Bericht() { return proc_.readAll().toStdString(); }

private:
    QProcess proc_;
    int port_ = 0;
};

inline bool PythonModulDa(const char* modul) {
    QProcess p;
    p.start(Python, {"-c", QString("import %1").arg(modul)});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// http.server over a temporary folder that the test fills.
class Webserver : public Dienst {
public:
    bool Starten() { return Dienst::Starten({"-m", "http.server", "%PORT%", "--bind", "127.0.0.1", "--directory", dir_.path()}); }
    void Datei(const QString& pfad, const QByteArray& inhalt) { DateiSchreiben(dir_.path() + pfad, inhalt); }
    QString Ordner() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// An HTTP proxy that serves the files of a folder whatever host is asked
// for, and notes every URL it was asked for.
class Vermittler : public Dienst {
public:
    bool Starten(const QString& ordner) {
        return Dienst::Starten({QString(DOZO_TESTSERVER) + "/vermittler.py", "%PORT%", ordner, dir_.path() + "/log"});
    }
    QStringList Angefragt() const {
        return QString::fromUtf8(DateiLesen(dir_.path() + "/log")).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
};

// A web server that answers only after the given seconds.
class LangsamerServer : public Dienst {
public:
    bool Starten(int sekunden) {
        return Dienst::Starten({QString(DOZO_TESTSERVER) + "/langsam.py", "%PORT%", QString::number(sekunden)});
    }
};

// aiosmtpd; every mail it took lies in Ordner() as mailNNN.eml, its
// envelope (greeting name, sender, recipients) beside it.
class Postfach : public Dienst {
public:
    bool Starten(const QStringList& abgelehnt = {}) {
        return Dienst::Starten(QStringList{QString(DOZO_TESTSERVER) + "/postfach.py", "%PORT%", dir_.path()} +
                               abgelehnt);
    }
    QString Ordner() const { return dir_.path(); }
    QStringList Mails() const { return QDir(dir_.path()).entryList({"*.eml"}, QDir::Files, QDir::Name); }
    QByteArray Mail(int i) const { return DateiLesen(dir_.path() + "/" + Mails().value(i)); }
    QByteArray Umschlag(int i) const {
        QString n = Mails().value(i);
        n.replace(".eml", ".umschlag");
        return DateiLesen(dir_.path() + "/" + n);
    }

private:
    QTemporaryDir dir_;
};

}  // namespace dozo::test
