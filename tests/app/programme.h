#pragma once
// Copies of the test build's program that play themselves (the VELOR_TESTLAUF
// switch): each gets its own settings folder with its game port, a file of
// answers, and writes every trick and the totals of its games into a result
// file.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "lobby/prozess.h"

namespace dozo::test {

struct Programmlauf {
    QString name;
    QString ergebnis;  // the result file
    std::unique_ptr<QProcess> prozess;
    QByteArray ausgabe;  // what it wrote to stderr so far

    // Reads what the process wrote meanwhile.
    void Lesen() {
        if (prozess) ausgabe += prozess->readAllStandardError();
    }
    QStringList Zeilen() const {
        QFile f(ergebnis);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

class Programmtisch {
public:
    explicit Programmtisch(int port) : port_(port) {}
    ~Programmtisch() {
        for (auto& p : laeufe_)
            if (p->prozess && p->prozess->state() != QProcess::NotRunning) {
                p->prozess->kill();
                p->prozess->waitForFinished(3000);
            }
    }

    bool Bereit() const { return dir_.isValid() && port_ > 0; }

    // art: "server" or "client"; werte: further answers (spieler, spiele ...).
    Programmlauf& Starten(const QString& name, const QString& art, const QList<QPair<QString, QString>>& werte) {
        auto lauf = std::make_unique<Programmlauf>();
        const QString ordner = dir_.filePath(name);
        QDir().mkpath(ordner + "/cfg/Velor Dozorudizo");
        {
            QFile f(ordner + "/cfg/Velor Dozorudizo/Velor Dozorudizo.ini");
            f.open(QIODevice::WriteOnly);
            f.write(QString("[Settings]\nServerport=%1\nNetzhinweis=nein\n").arg(port_).toUtf8());
        }
        lauf->name = name;
        lauf->ergebnis = ordner + "/ergebnis.txt";
        {
            QFile f(ordner + "/lauf.ini");
            f.open(QIODevice::WriteOnly);
            // A player's name of its own ("name") lets two folders share one.
            bool eigenerName = false;
            for (const auto& [k, v] : werte) eigenerName = eigenerName || k == "name";
            QString text = QString("art=%1\nergebnis=%2\n").arg(art, lauf->ergebnis);
            if (!eigenerName) text += "name=" + name + "\n";
            for (const auto& [k, v] : werte) text += k + "=" + v + "\n";
            f.write(text.toUtf8());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", ordner + "/cfg");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELOR_TESTLAUF", ordner + "/lauf.ini");
        lauf->prozess = std::make_unique<QProcess>();
        lauf->prozess->setProcessEnvironment(env);
        lauf->prozess->setProcessChannelMode(QProcess::SeparateChannels);
        lauf->prozess->start(DOZO_PROGRAMM, {});
        lauf->prozess->waitForStarted(10000);
        laeufe_.push_back(std::move(lauf));
        return *laeufe_.back();
    }

    // Waits until every program has ended, or the time is up; `nebenbei` runs
    // at every look (to kill one, say). False when the time ran out.
    template <typename F>
    bool AlleBeendet(int ms, F nebenbei) {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) {
            bool alle = true;
            for (auto& p : laeufe_) {
                p->prozess->waitForFinished(20);
                p->Lesen();
                alle = alle && p->prozess->state() == QProcess::NotRunning;
            }
            nebenbei();
            if (alle) return true;
        }
        return false;
    }
    bool AlleBeendet(int ms) {
        return AlleBeendet(ms, [] {});
    }

    // The host listens once its waiting window is up: the clients may come.
    bool HostLauscht(int ms) {
        QElapsedTimer uhr;
        uhr.start();
        Programmlauf& host = *laeufe_.front();
        while (uhr.elapsed() < ms) {
            host.prozess->waitForReadyRead(50);
            host.Lesen();
            if (host.ausgabe.contains("TESTLAUF fenster frmAnmeldestatus\n")) return true;
            if (host.prozess->state() != QProcess::Running) return false;
        }
        return false;
    }

    // The last words of every program, for a failure: which one hung where
    // shows only in its own output.
    std::string Bericht(int zeichen = 2500) const {
        std::string r;
        for (const auto& p : laeufe_)
            r += "--- " + p->name.toStdString() + "\n" + p->ausgabe.right(zeichen).toStdString() + "\n";
        return r;
    }

private:
    QTemporaryDir dir_;
    int port_;
    std::vector<std::unique_ptr<Programmlauf>> laeufe_;
};

}  // namespace dozo::test
