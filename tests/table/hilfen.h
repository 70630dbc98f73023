#pragma once
// Helpers of the window tests: a private config folder per test, and a
// watcher that answers the boxes as they come up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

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
// answer for gets that answer once it is shown; every shown window's name is
// recorded.
class Antworter : public QObject {
public:
    using Antwort = std::function<void(QWidget*)>;
    Antworter() {
        connect(&timer_, &QTimer::timeout, this, [this] { Pruefen(); });
        timer_.start(2);
    }
    void Bei(const QString& name, Antwort a) { antworten_[name] = std::move(a); }
    const QStringList& Gesehen() const { return gesehen_; }
    int Anzahl(const QString& name) const { return gesehen_.count(name); }

private:
    void Pruefen() {
        // Rebuilt at every look, so a window that is gone (and a new one at
        // its address) is not taken for one already answered.
        QSet<QWidget*> jetzt;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            jetzt.insert(w);
            if (offen_.contains(w)) continue;
            gesehen_ << w->objectName();
            auto it = antworten_.find(w->objectName());
            if (it != antworten_.end()) {
                Antwort a = *it;
                QPointer<QWidget> ziel(w);
                QTimer::singleShot(0, w, [a, ziel] {
                    if (ziel && ziel->isVisible()) a(ziel);
                });
            }
        }
        offen_ = jetzt;
        // A modal window nobody answers would hold the test for good: after a
        // while it fails the test and is closed.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !antworten_.contains(modal->objectName())) {
            if (modal != unbekannt_) {
                unbekannt_ = modal;
                seit_.start();
            } else if (seit_.elapsed() > 5000) {
                ADD_FAILURE() << "unanswered window " << modal->objectName().toStdString();
                modal->close();
                unbekannt_ = nullptr;
            }
        }
    }
    QTimer timer_;
    QMap<QString, Antwort> antworten_;
    QSet<QWidget*> offen_;
    QStringList gesehen_;
    QWidget* unbekannt_ = nullptr;
    QElapsedTimer seit_;
};

// A picture of the screen (under X) or of the program's windows into the
// folder DOZO_FOTOORDNER names, for a look as a player would; nothing when unset.
void BildschirmFoto(const QString& name);

class Antworter;
// The answers a whole game asks for: the welcome window goes on, every
// question is answered "Nein", the marriage choice as offered, the end box
// goes on to the next game, an information box is confirmed.
void SpielboxenBeantworten(Antworter& a);

// Clicks the button of the widget whose text is the given one.
void KnopfDruecken(QWidget* w, const QString& text);
