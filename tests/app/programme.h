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
    // The driver's lines so far but for its periodic state: each trick,
    // window, box and chat line is a step of the program.
    int schritte = 0;

    // Reads what the process wrote meanwhile.
    void Lesen() {
        if (!prozess) return;
        ausgabe += prozess->readAllStandardError();
        for (qsizetype ende; (ende = ausgabe.indexOf('\n', gezaehlt_)) >= 0; gezaehlt_ = ende + 1) {
            const QByteArrayView zeile(ausgabe.constData() + gezaehlt_, ende - gezaehlt_);
            if (zeile.startsWith("TESTLAUF ") && !zeile.startsWith("TESTLAUF stand ")) ++schritte;
        }
    }
    QStringList Zeilen() const {
        QFile f(ergebnis);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    qsizetype gezaehlt_ = 0;  // the output's lines counted so far end here
};

// Waits until the program wrote the text, or the time is up.
inline bool Geschrieben(Programmlauf& p, const QByteArray& text, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        p.prozess->waitForReadyRead(50);
        p.Lesen();
        if (p.ausgabe.contains(text)) return true;
        if (p.prozess->state() != QProcess::Running) return false;
    }
    return false;
}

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
            // A host gives its clients the time a real table gives them, unless
            // the test says otherwise: they are programs starting on this
            // machine, busy or not, and a driver's fast clock would shrink their
            // time for the name to a guess at its speed. The clients keep their
            // fast pauses.
            bool eigeneZeit = false;
            for (const auto& [k, v] : werte) {
                eigenerName = eigenerName || k == "name";
                eigeneZeit = eigeneZeit || k == "zeitfaktor";
            }
            QString text = QString("art=%1\nergebnis=%2\n").arg(art, lauf->ergebnis);
            if (!eigenerName) text += "name=" + name + "\n";
            for (const auto& [k, v] : werte) text += k + "=" + v + "\n";
            if (art == "server" && !eigeneZeit) text += "zeitfaktor=1\n";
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

    // Waits until every program has ended; `nebenbei` runs at every look (to
    // kill one, say). The programs have no time of their own for the whole
    // of it, a busy machine plays slower: false when none of them took a
    // step or ended for `stillstand` ms.
    template <typename F>
    bool AlleBeendet(int stillstand, F nebenbei) {
        QElapsedTimer uhr;
        uhr.start();
        long long stand = -1;
        while (uhr.elapsed() < stillstand) {
            bool alle = true;
            long long jetzt = 0;
            for (auto& p : laeufe_) {
                p->prozess->waitForFinished(20);
                p->Lesen();
                const bool beendet = p->prozess->state() == QProcess::NotRunning;
                alle = alle && beendet;
                jetzt += p->schritte + (beendet ? 1 : 0);
            }
            if (jetzt != stand) {
                stand = jetzt;
                uhr.restart();
            }
            nebenbei();
            if (alle) return true;
        }
        return false;
    }
    bool AlleBeendet(int ms) {
        return AlleBeendet(ms, [] {});
    }

    // Waits until the condition holds, reading every program's output as it
    // comes. As above, the deadline follows the programs: false when none of
    // them took a step or ended for `stillstand` ms before it held.
    template <typename F>
    bool Bis(F bedingung, int stillstand) {
        QElapsedTimer uhr;
        uhr.start();
        long long stand = -1;
        while (uhr.elapsed() < stillstand) {
            long long jetzt = 0;
            for (auto& p : laeufe_) {
                p->prozess->waitForFinished(20);
                p->Lesen();
                jetzt += p->schritte + (p->prozess->state() == QProcess::NotRunning ? 1 : 0);
            }
            if (jetzt != stand) {
                stand = jetzt;
                uhr.restart();
            }
            if (bedingung()) return true;
        }
        return false;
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
