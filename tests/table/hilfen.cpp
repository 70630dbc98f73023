#include "hilfen.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "app/verdrahtung.h"
#include "game/karten.h"
#include "game/pausen.h"
#include "game/tisch.h"
#include "table/programm.h"

Antworter::Antworter() {
    qApp->installEventFilter(this);
    // Windows already open count as shown now.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) Gezeigt(w);
}

Antworter::~Antworter() { qApp->removeEventFilter(this); }

bool Antworter::eventFilter(QObject* o, QEvent* e) {
    // Only the showings the program asks for; the window system's own (a
    // window restored from the task bar) are not a new box.
    if (e->type() == QEvent::Show && !e->spontaneous() && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow()) Gezeigt(w);
    }
    return false;
}

void Antworter::Gezeigt(QWidget* w) {
    gesehen_ << w->objectName();
    const quint64 zeigung = ++zeigungen_[w];
    QPointer<QWidget> ziel(w);
    // Answered once the showing is done and the box waits in its own loop;
    // the answer is looked up then, so one given after the show still counts.
    QTimer::singleShot(0, this, [this, ziel, zeigung] {
        if (!ziel || !ziel->isVisible() || zeigungen_.value(ziel) != zeigung) return;
        auto it = antworten_.find(ziel->objectName());
        if (it != antworten_.end()) {
            Antwort a = *it;
            const bool vorher = ::testing::Test::HasFatalFailure();
            a(ziel);
            // An answer that failed an assertion left before it answered:
            // its window would hold the test for good, so it is closed.
            if (!vorher && ::testing::Test::HasFatalFailure() && ziel && ziel->isVisible() &&
                zeigungen_.value(ziel) == zeigung)
                ziel->close();
        } else if (ziel->isModal()) {
            // A modal window nobody answers would hold the test for good:
            // after a while it fails the test and is closed.
            QTimer::singleShot(Geduld, this, [this, ziel, zeigung] {
                if (!ziel || !ziel->isVisible() || zeigungen_.value(ziel) != zeigung) return;
                if (antworten_.contains(ziel->objectName())) return;
                ADD_FAILURE() << "unanswered window " << ziel->objectName().toStdString();
                ziel->close();
            });
        }
    });
}

bool Nachgelaufen() {
    QObject kontext;
    bool gelaufen = false;
    QTimer::singleShot(0, &kontext, [&gelaufen] { gelaufen = true; });
    QElapsedTimer uhr;
    uhr.start();
    while (!gelaufen && uhr.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return gelaufen;
}

void Geben(dozo::Tisch& t, const std::vector<int>& hand1) {
    using namespace dozo;
    KartenMischen(t);
    for (std::size_t k = 0; k < hand1.size(); ++k) t.Platz(static_cast<int>(k) + 1).Kartencode = hand1[k];
    KartenbesitzerSetzen(t);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    HandSortieren(t, 1);
    t.Vorhandspieler = 1;
    t.AmZug = 1;
    t.Austeilstand = 1;
    KartenAusteilen(t);
}

namespace {
void Meldungen(QtMsgType typ, const QMessageLogContext& k, const QString& text) {
    if (text.startsWith("This plugin does not support")) return;
    if (text.contains("XDG_RUNTIME_DIR")) return;
    qt_message_output(typ, k, text);
}
}  // namespace

void PlattformhinweiseStill() { qInstallMessageHandler(Meldungen); }

bool Sitz1AmZug(const dozo::Tisch& t) { return t.AmZug == 1 && t.StichKartenzahl < 4 && t.Folgeschritt == 0; }

bool Fort(const QString& name) {
    return QTest::qWaitFor(
        [&name] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == name) return false;
            return true;
        },
        5000);
}

std::unique_ptr<dozo::Programm> FensterprogrammStarten() {
    using namespace dozo;
    Startoptionen o;
    o.prozessBeenden = [](int) {};
    o.mitTon = false;
    o.saat = 5;
    auto p = std::make_unique<Programm>(o);
    EinstellungenEinsetzen(*p);
    EXPECT_TRUE(p->FormLoad());
    return p;
}

void KnopfDruecken(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible()) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << w->objectName().toStdString();
}

void BildschirmFoto(const QString& name) {
    if (qEnvironmentVariableIsEmpty("DOZO_FOTOORDNER")) return;
    // Under X a window is exposed once the window manager has put its frame
    // round it and mapped it; only then does the screen show it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << name.toStdString();
        }
    QCoreApplication::processEvents();
    const QString pfad = qEnvironmentVariable("DOZO_FOTOORDNER") + "/" + name + ".png";
    QPixmap bild;
    if (QGuiApplication::platformName() == "xcb") bild = QGuiApplication::primaryScreen()->grabWindow(0);
    if (bild.isNull()) {
        // Offscreen there is no screen: the main window first, the boxes over it.
        bild = QPixmap(1280, 1024);
        bild.fill(Qt::darkGray);
        QPainter m(&bild);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "hfo") m.drawPixmap(w->pos(), w->grab());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() != "hfo") m.drawPixmap(w->pos(), w->grab());
    }
    EXPECT_TRUE(bild.save(pfad)) << pfad.toStdString();
}

void SpielboxenBeantworten(Antworter& a) {
    a.Bei("Willkommen", [](QWidget* w) { KnopfDruecken(w, "&Weiter"); });
    for (const char* frage : {"msg_solo", "msg_jn", "JaNein"})
        a.Bei(frage, [](QWidget* w) { KnopfDruecken(w, "&Nein"); });
    a.Bei("rufbox", [](QWidget* w) { w->findChild<QPushButton*>("kn_ok")->click(); });
    a.Bei("Endbox", [](QWidget* w) { w->findChild<QPushButton*>("Entscheidung1")->click(); });
    // A box shown without its button closes by itself.
    a.Bei("msg_info", [](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == "&OK" && b->isVisible()) b->click();
    });
}
