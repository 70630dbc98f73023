#include "messung.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "game/tisch.h"
#include "net/fenster/netzanmeldung.h"
#include "table/hauptfenster.h"
#include "table/programm.h"
#include "table/tischflaeche.h"

namespace dozo {

namespace {

long long Wanduhr() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Resident memory in kB from /proc.
long SpeicherKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:")) return zeile.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The first paint of the table is the first shown window; the first paint
// with the hands on it follows the first deal.
class ErsterAnstrich : public QObject {
public:
    explicit ErsterAnstrich(Programm& p) : p_(p) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint) return QObject::eventFilter(o, e);
        if (zeit == 0) {
            zeit = Wanduhr();
            std::fprintf(stderr, "MESSUNG fenster_ns=%lld\n", zeit);
        }
        if (!gemeldet && p_.fenster().Flaeche().HaendeGezeigt()) {
            gemeldet = true;
            // Reported after this paint has drawn the faces; whatever waits
            // then (the solo question) is ended with the program.
            QTimer::singleShot(0, [this] {
                std::fprintf(stderr, "MESSUNG speicher_kb=%ld\n", SpeicherKb());
                p_.SubPrgBeenden(-1);
            });
        }
        return QObject::eventFilter(o, e);
    }
    long long zeit = 0;
    bool gemeldet = false;

private:
    Programm& p_;
};

// Every new partie begins with the dialog "Neue Partie beginnen"; the
// measurement takes a local game there, as a player alone would.
class LokalesSpiel : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == "frmNetzanmeldung") {
            QPointer<Netzanmeldung> d(static_cast<Netzanmeldung*>(o));
            // Once the dialog's own show has run: it sets its options there.
            QTimer::singleShot(0, this, [d] {
                if (!d || !d->isVisible()) return;
                d->Option(Startart::Lokal)->click();
                d->Ok()->click();
            });
        }
        return QObject::eventFilter(o, e);
    }
};

ErsterAnstrich* anstrich = nullptr;

}  // namespace

bool MessungGewuenscht() { return !qEnvironmentVariableIsEmpty("VELOR_MESSUNG"); }

void MessungVorbereiten(Programm& p) {
    anstrich = new ErsterAnstrich(p);
    p.fenster().Flaeche().installEventFilter(anstrich);
    qApp->installEventFilter(new LokalesSpiel(qApp));
}

}  // namespace dozo
