#pragma once
// Helpers of the window tests: a private config folder per test, and a
// watcher that answers the boxes as they come up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace dozo {
struct Tisch;
class Programm;
}  // namespace dozo

// Points the INI folder and the settings store at a fresh temporary folder,
// so nothing of the user's is read or written.
class EigenerOrdner {
public:
    EigenerOrdner() {
        qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }
    QString Pfad() const { return dir_.path(); }
    QString IniDatei() const { return dir_.path() + "/velor-dozorudizo/ridad301.ini"; }
    QString RegistryDatei() const { return dir_.path() + "/Velor Dozorudizo/Velor Dozorudizo.ini"; }
    // The bytes of a file as they lie on disk (empty when missing).
    static QByteArray Lesen(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void IniSchreiben(const QByteArray& inhalt) const {
        QDir().mkpath(dir_.path() + "/velor-dozorudizo");
        QFile f(IniDatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

private:
    QTemporaryDir dir_;
};

// Watches the top-level windows: every window whose object name it has an
// answer for gets that answer each time it is shown; every shown window's name
// is recorded. It listens for the show event itself, so a box shown, closed and
// shown again in quick succession is seen (and answered) twice.
class Antworter : public QObject {
public:
    using Antwort = std::function<void(QWidget*)>;
    Antworter();
    ~Antworter() override;
    void Bei(const QString& name, Antwort a) { antworten_[name] = std::move(a); }
    const QStringList& Gesehen() const { return gesehen_; }
    int Anzahl(const QString& name) const { return gesehen_.count(name); }

    // How long a modal window nobody answers may stand before it fails the
    // test and is closed.
    static constexpr int Geduld = 10000;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Gezeigt(QWidget* w);
    QMap<QString, Antwort> antworten_;
    QStringList gesehen_;
    // Counts each window's showings; an answer is for the showing it was
    // queued at, never for a later one.
    QHash<QWidget*, quint64> zeigungen_;
};

// A picture of the screen (under X) or of the program's windows into the
// folder DOZO_FOTOORDNER names, for a look as a player would; nothing when unset.
void BildschirmFoto(const QString& name);

// The answers a whole game asks for: the welcome window goes on, every
// question is answered "Nein", the marriage choice as offered, the end box
// goes on to the next game, an information box is confirmed.
void SpielboxenBeantworten(Antworter& a);

// Lets the events queued so far run: a zero timer armed now fires after
// every one armed or posted before it, so once it has, whatever they were to
// bring has come. The marker of "nothing arrived"; false if it never fires.
bool Nachgelaufen();

// Turns the event loop until the condition holds, for five seconds at most;
// whether it came, the comparison after it says (the wait of Qt's QTRY_
// macros, for a gtest comparison).
template <class Bedingung>
void Abwarten(Bedingung bedingung, int ms = 5000) {
    static_cast<void>(QTest::qWaitFor(bedingung, ms));
}

// Shuffles and deals a game reset before: the hands sorted, seat 1 first to
// move. hand1 replaces seat 1's codes before the cards are given out.
void Geben(dozo::Tisch& t, const std::vector<int>& hand1 = {});

// Quiets the offscreen platform, which says for every dialog what it cannot
// do: that is noise in a test's output.
void PlattformhinweiseStill();

// Seat 1 is to move at the table, and the trick before is off it.
bool Sitz1AmZug(const dozo::Tisch& t);

// Waits, five seconds at most, until no window of that object name is shown:
// a box of the same kind opened next is a new showing then, not the old one.
bool Fort(const QString& name);

// The window program started quiet for a test: no process end, no sound,
// deal seed 5, its settings command in place and its form loaded.
std::unique_ptr<dozo::Programm> FensterprogrammStarten();

// Clicks the button of the widget whose text is the given one.
void KnopfDruecken(QWidget* w, const QString& text);
