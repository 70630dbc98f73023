// Every window of the program as a player meets it: no two captions of one
// window or menu mark the same letter, and at the smallest screen the
// program runs on each window fits (or scrolls) so that every button can be
// reached.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "game/karten.h"
#include "game/tisch.h"
#include "hilfen.h"
#include "lobby/fenster/dienstbox.h"
#include "lobby/fenster/ergebnisfenster.h"
#include "lobby/fenster/foyer.h"
#include "lobby/fenster/lobby.h"
#include "lobby/fenster/mitspielen.h"
#include "lobby/fenster/tischinfo.h"
#include "lobby/fenster/versionsfenster.h"
#include "lobby/listen.h"
#include "lobby/lobbywerte.h"
#include "lobby/verbindung.h"
#include "net/chat.h"
#include "net/fenster/chatfenster.h"
#include "net/fenster/ipdialog.h"
#include "net/fenster/netzanmeldung.h"
#include "net/fenster/netzinfo.h"
#include "net/fenster/wartefenster.h"
#include "settings/dienste.h"
#include "table/einstellungen/einstellform.h"
#include "table/einstellungen/rueckseitenwahl.h"
#include "table/anschrift.h"
#include "table/boxen.h"
#include "table/endbox.h"
#include "table/hauptfenster.h"
#include "table/hilfe.h"
#include "table/kartenbilder.h"
#include "table/kommentar.h"
#include "table/programmwerte.h"
#include "settings/registrierung.h"
#include "table/rufbox.h"
#include "table/solobox.h"
#include "table/spielinfo.h"
#include "table/stichanz.h"
#include "table/willkommen.h"

using namespace dozo;

namespace {

// The letter a caption marks, as Qt reads it ("&&" is a plain "&"); empty
// when it marks none.
QString Kuerzel(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Captions that mark the same letter, as "a: &Abbrechen | St&andard".
QStringList Doppelte(const QMultiMap<QString, QString>& marken) {
    QStringList aus;
    for (const QString& k : marken.uniqueKeys())
        if (marken.count(k) > 1) aus << k + ": " + QStringList(marken.values(k)).join(" | ");
    return aus;
}

// What one window shows at once: the captions of its shown controls (a
// label counts with its buddy, a tab with its page), the titles of its menu
// bar.
QMultiMap<QString, QString> Marken(QWidget* fenster) {
    QMultiMap<QString, QString> marken;
    auto merken = [&](const QString& text) {
        if (const QString k = Kuerzel(text); !k.isEmpty()) marken.insert(k, text);
    };
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->window() != fenster || !w->isVisibleTo(fenster)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // The tab bar's scroll arrows and the like carry no caption.
            merken(b->text());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy()) merken(l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            merken(g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) merken(t->tabText(i));
        } else if (auto* m = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : m->actions())
                if (a->isVisible()) merken(a->text());
        }
    }
    return marken;
}

// The collisions of a window in each of its tab pages.
QStringList Kollisionen(QWidget* fenster) {
    QStringList aus = Doppelte(Marken(fenster));
    for (QTabWidget* reiter : fenster->findChildren<QTabWidget*>()) {
        const int vorher = reiter->currentIndex();
        for (int i = 0; i < reiter->count(); ++i) {
            reiter->setCurrentIndex(i);
            for (const QString& d : Doppelte(Marken(fenster)))
                if (!aus.contains(d)) aus << d;
        }
        reiter->setCurrentIndex(vorher);
    }
    return aus;
}

// A menu with every item it may show, each shown at once.
QStringList Kollisionen(QMenu* menue) {
    QMultiMap<QString, QString> marken;
    for (QAction* a : menue->actions()) {
        if (a->isSeparator()) continue;
        if (const QString k = Kuerzel(a->text()); !k.isEmpty()) marken.insert(k, a->text());
    }
    return Doppelte(marken);
}

// The program's windows, each made as the program makes it.
struct Fensterwelt {
    Fensterwelt() {
        haupt.setObjectName("hfo");
        haupt.resize(640, 480);
        haupt.show();
        programm.HilfeVerfuegbar = -1;
        for (int i = 1; i <= 48; ++i) t.Platz(i).Kartencode = 1 + i % 24;
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, 1);
        t.Einst.Spielername = {"", "Hans", "Computer1", "Computer2", "Computer3"};
    }
    struct Fenster {
        QString name;
        std::function<std::unique_ptr<QWidget>()> machen;
    };
    std::vector<Fenster> Alle() {
        auto warten = [this](bool client) {
            t.Netz.IstClient = client ? -1 : 0;
            t.Netz.IstServer = client ? 0 : -1;
            t.Netz.LobbySpiel = -1;
            return std::make_unique<Wartefenster>(t, lobbybefehle, &haupt);
        };
        auto netzanmeldung = [this](Startart art) {
            return [this, art]() -> std::unique_ptr<QWidget> {
                t.Netz.IstServer = art == Startart::Server ? -1 : 0;
                t.Netz.IstClient = art == Startart::Client ? -1 : 0;
                Anmeldeumgebung u;
                u.einstellungen = [] {};
                u.internet = [](Netzanmeldung&) { return true; };
                auto d = std::make_unique<Netzanmeldung>(t, u, &haupt);
                d->findChild<QAbstractButton*>(QString("optClientOrServer%1").arg(static_cast<int>(art)))->click();
                return d;
            };
        };
        auto mitGrund = [](std::unique_ptr<QWidget> w) { return w; };
        // The chat window of a lobby table: the host also sees whether the
        // foyer's lines are ignored.
        auto lobbychat = [this](bool client) {
            return [this, client]() -> std::unique_ptr<QWidget> {
                t.Netz.LobbySpiel = -1;
                t.Netz.IstClient = client ? -1 : 0;
                t.Netz.IstServer = client ? 0 : -1;
                return std::make_unique<Chatfenster>(t, chat, &reg, &haupt);
            };
        };
        // The solo options take the deck's words.
        auto solo = [this](int deck) {
            return [this, deck]() -> std::unique_ptr<QWidget> {
                t.Einst.Kartenbild = deck;
                return std::make_unique<SoloBox>(t, bilder, &haupt, true);
            };
        };
        return {
            {"welcome", [this] { return std::make_unique<WillkommenFenster>(t, &haupt, true, WillkommenAngebot{true, true}); }},
            {"info", [this] { return std::make_unique<WillkommenFenster>(t, &haupt, false); }},
            {"settings", [this] {
                 Einstellumgebung u;
                 u.programm = &programm;
                 return std::make_unique<Einstellform>(t, dienste, &haupt, u);
             }},
            {"backs", [this] { return std::make_unique<Rueckseitenwahl>(t, kopie, &haupt, &haupt, &bilder, [] {}); }},
            {"new partie, local", netzanmeldung(Startart::Lokal)},
            {"new partie, host", netzanmeldung(Startart::Server)},
            {"new partie, client", netzanmeldung(Startart::Client)},
            {"new partie, internet", netzanmeldung(Startart::Internet)},
            {"network hint", [this] { return std::make_unique<Netzinfo>(t, reg, &haupt); }},
            {"host waiting", [warten] { return warten(false); }},
            {"client waiting", [warten] { return warten(true); }},
            {"address", [this] {
                 return std::make_unique<IPDialog>(t, dienste, std::vector<LokaleAdresse>{{"", "203.0.113.5"}}, &haupt);
             }},
            {"chat", [this] { return std::make_unique<Chatfenster>(t, chat, &reg, &haupt); }},
            {"chat, lobby host", lobbychat(false)},
            {"chat, lobby client", lobbychat(true)},
            {"foyer", [this] { return std::make_unique<Foyerfenster>(t, dienste, irc, reg, &haupt); }},
            {"table information", [this] { return std::make_unique<Tischinfofenster>(&haupt, "x"); }},
            {"join wish", [this] { return std::make_unique<Mitspielwunsch>(&haupt); }},
            {"bulletin", [this] { return std::make_unique<Meldungsfenster>(t, &haupt, "Neu"); }},
            {"version check", [this] { return std::make_unique<Versionsfenster>(t, dienste, &haupt, &reg); }},
            {"results", [this] { return std::make_unique<Ergebnisfenster>(t, dienste, &haupt, "/nirgends"); }},
            {"service question", [this] {
                 return std::make_unique<Zeilenbox>(&haupt, "x", QMessageBox::Question, "Titel", "Text?", true);
             }},
            {"solo question", [this] { return std::make_unique<SoloFrageBox>(t, &haupt, true); }},
            {"solo dialog, French deck", solo(1)},
            {"solo dialog, German deck", solo(2)},
            {"marriage dialog", [this] { return std::make_unique<RufBox>(t, &haupt, true); }},
            {"yes/no", [this] { return std::make_unique<JaNeinBox>(t, &haupt, true); }},
            {"info box", [this] { return std::make_unique<InfoBox>(t, &haupt); }},
            {"wrong card", [this] { return std::make_unique<FehlbedientBox>(t, &haupt); }},
            {"end of game", [this] { return std::make_unique<Endbox>(t, &haupt, "Re gewinnt", "1 Punkt", "Stand", 0); }},
            {"last trick", [this] { return std::make_unique<Stichanzeige>(t, bilder, &haupt); }},
            {"comment", [this] { return std::make_unique<KommentarBox>(t, &haupt, true); }},
            {"contact", [this] { return std::make_unique<AnschriftBox>(t, &haupt); }},
            {"game information", [this] { return std::make_unique<SpielinfoFenster>(t, &haupt); }},
            {"main window", [this, mitGrund] { return mitGrund(std::make_unique<Hauptfenster>(t, bilder, &programm)); }},
        };
    }
    EigenerOrdner ordner;
    Tisch t;
    Programmwerte programm;  // as the start leaves them: the help is there
    Einstellungen kopie;  // the settings dialog's edit copy
    QWidget haupt;
    Kartenbilder bilder;
    Registrierung reg{"Velor Dozorudizo"};
    Dienstwerte dienste;
    Lobbywerte lobby;
    IRCVerbindung irc{t, lobby, dienste};
    Chat chat{t};
    // The waiting window of a lobby table: the lobby's connection is up.
    struct Lobbybefehle : Wartebefehle {
        bool LobbyOffen() const override { return true; }
    } lobbybefehle;
};

TEST(Kuerzel, ReadAsQtReadsThem) {
    EXPECT_EQ(Kuerzel("&Weiter"), "w");
    EXPECT_EQ(Kuerzel("St&andard"), "a");
    EXPECT_EQ(Kuerzel("Kontra && Re"), "");
    EXPECT_EQ(Kuerzel("A && B &Cxx"), "c");
    EXPECT_EQ(Kuerzel("&I&nhalt"), "i");
    EXPECT_EQ(Kuerzel("ohne"), "");
}

TEST(Kuerzel, NoTwoCaptionsOfAWindowMarkTheSameLetter) {
    Fensterwelt welt;
    for (const auto& f : welt.Alle()) {
        std::unique_ptr<QWidget> w = f.machen();
        w->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(Kollisionen(w.get()).join("\n").toStdString(), "") << f.name.toStdString();
        w->close();
    }
}

// The menus with every item they may show, also those shown only at a
// network table, and each text the game gives an item in its turn.
TEST(Kuerzel, NoTwoItemsOfAMenuMarkTheSameLetter) {
    Fensterwelt welt;
    Hauptfenster f(welt.t, welt.bilder);
    const char* const menues[] = {"m_spiel", "m_limit", "m_hilfe", "m_server", "m_netzspieler", "m_vermutung"};
    const char* const kontra[] = {"&Kontra geben", "&Re ausrufen", "Kontra gegeben", "Re ausgerufen", "Kontra/Re geben"};
    const char* const automatik[] = {" &Automatisch spielen ", "&Automatik abbrechen"};
    for (const char* name : menues) {
        QMenu* m = f.Menue(name);
        ASSERT_TRUE(m) << name;
        for (QAction* a : m->actions()) a->setVisible(true);
        for (const char* k : kontra)
            for (const char* a : automatik) {
                if (QAction* e = f.Aktion("m_kontra_geben")) e->setText(QString::fromUtf8(k));
                if (QAction* e = f.Aktion("m_allein_weiterspielen")) e->setText(QString::fromUtf8(a));
                EXPECT_EQ(Kollisionen(m).join("\n").toStdString(), "") << name << " with " << k << ", " << a;
            }
    }
    EXPECT_EQ(Kollisionen(&f).join("\n").toStdString(), "") << "menu bar";
}

// The foyer shows "Tisch von Gastgeber" whole in its list, "Tisch Gastgeber"
// whole as the recipient, and its buttons with room beside their captions.
TEST(Fensterbild, TheFoyerShowsTheTableNamesWhole) {
    Fensterwelt welt;
    Foyerfenster f(welt.t, welt.dienste, welt.irc, welt.reg, &welt.haupt);
    welt.lobby.Leute.Beitritt(Lobbykanal::Tische, "Gastgeber");
    ListenBilden(welt.lobby);
    welt.lobby.Tischrunde++;
    f.Zeichnen();
    f.show();
    QCoreApplication::processEvents();
    Zeilenliste* liste = f.lstSpieler();
    ASSERT_EQ(liste->Zeilen(), 1);
    EXPECT_FALSE(liste->horizontalScrollBar()->isVisible());
    const QModelIndex erste = liste->model()->index(0, 0);
    EXPECT_LE(liste->fontMetrics().horizontalAdvance(liste->Text(0)), liste->visualRect(erste).width());
    EXPECT_LE(liste->visualRect(erste).right(), liste->viewport()->width());
    QRadioButton* tisch = f.optEmpfaenger(2);
    EXPECT_EQ(tisch->text(), "Tisch Gastgeber");
    EXPECT_GE(tisch->width(), tisch->sizeHint().width());
    EXPECT_LE(tisch->geometry().right(), tisch->parentWidget()->contentsRect().right());
    for (QPushButton* k : {f.cmdAnmelden(), f.cmdTischInfo(), f.cmdSelbstWarten(), f.cmdAbbruch()})
        EXPECT_GE(k->width(), k->sizeHint().width() + 8) << k->text().toStdString();
    BildschirmFoto("foyer_tischname");
    f.Schliessen();
}

// Every window, the message boxes among them, is as wide as a title bar
// needs for its whole title, also once a box has laid itself out anew.
TEST(Fensterbild, EveryWindowShowsItsWholeTitle) {
    Fensterwelt welt;
    welt.t.Einst.Gk = 0;  // no large cards to be asked about on a small screen
    Titelwacht wacht;
    auto pruefen = [](QWidget* w, const QString& name) {
        EXPECT_GE(w->width(), Titelbreite(w)) << name.toStdString() << ": " << w->windowTitle().toStdString();
    };
    for (const auto& f : welt.Alle()) {
        std::unique_ptr<QWidget> w = f.machen();
        w->show();
        QCoreApplication::processEvents();
        pruefen(w.get(), f.name);
        if (f.name == "game information") BildschirmFoto("titel_spielinfo");
        w->close();
    }
    // A message box fixes its size when it is shown and when its text changes.
    QMessageBox box(QMessageBox::Information, "Velor Dozorudizo-Spielbeschreibung", "Kurz", QMessageBox::Ok,
                    &welt.haupt);
    box.show();
    QCoreApplication::processEvents();
    pruefen(&box, "description");
    BildschirmFoto("titel_spielbeschreibung");
    box.setText("Kurz.");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    pruefen(&box, "description, new text");
    box.close();
}

// The host's "Warte auf Mitspieler" reads in both of its blinking colours.
TEST(Fensterbild, TheWaitingLabelReadsInBothPhases) {
    auto hell = [](QColor c) {
        auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    auto kontrast = [&](QColor a, QColor b) {
        const double x = hell(a), y = hell(b);
        return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
    };
    Fensterwelt welt;
    Hauptfenster f(welt.t, welt.bilder);
    f.show();
    f.LauschenZeigen(welt.t, true);
    auto* lab = f.findChild<QLabel*>("labLauschen");
    ASSERT_TRUE(lab);
    Lobby lobby(welt.t, welt.dienste, &f, welt.reg);
    for (int phase = 0; phase < 2; ++phase) {
        const QPalette p = lab->palette();
        EXPECT_TRUE(lab->autoFillBackground());
        EXPECT_GE(kontrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.0) << phase;
        lobby.LauschenBlinken(welt.t);
    }
    EXPECT_EQ(lab->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// At 640 x 480 the settings dialog shows its tab bar and its button row on
// the screen, and only the page scrolls, up and down, not sideways; the
// table lets the main window stay on it.
TEST(Fensterbild, ASmallScreenKeepsEveryButtonInReach) {
    Fensterwelt welt;
    welt.t.Einst.Gk = 0;  // no large cards to be asked about on a small screen
    Einstellumgebung u;
    u.bildschirm = QSize(640, 480);
    Einstellform d(welt.t, welt.dienste, &welt.haupt, u);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_LE(d.width(), 640 - 8);
    EXPECT_LE(d.height(), 480 - 30);
    auto imBild = [&d](const QWidget* w) {
        return w->isVisible() && d.rect().contains(QRect(w->mapTo(&d, QPoint()), w->size()));
    };
    for (const char* k : {"Command1", "Command2", "Command4", "Command3", "speichern_jn"}) {
        QWidget* w = d.findChild<QWidget*>(k);
        ASSERT_TRUE(w) << k;
        EXPECT_TRUE(imBild(w)) << k;
    }
    auto* reiter = d.findChild<QTabWidget*>("TabStrip1");
    ASSERT_TRUE(reiter);
    bool gerollt = false;
    for (int i = 1; i <= 6; ++i) {
        reiter->setCurrentIndex(i - 1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(imBild(reiter->tabBar())) << "page " << i;
        auto* rolle = d.findChild<QScrollArea*>(QString("Rolle(%1)").arg(i));
        ASSERT_TRUE(rolle) << i;
        EXPECT_TRUE(imBild(rolle)) << "page " << i;
        EXPECT_FALSE(rolle->horizontalScrollBar()->isVisible()) << "page " << i;
        gerollt = gerollt || rolle->verticalScrollBar()->isVisible();
    }
    EXPECT_TRUE(gerollt) << "the rules do not fit 480 pixels";
    reiter->setCurrentIndex(0);
    BildschirmFoto("einstellungen_640x480");
    static_cast<QDialog&>(d).reject();

    // On a large screen the pages stand whole, as they always did.
    const QSize schirm = QGuiApplication::primaryScreen()->availableGeometry().size();
    if (schirm.width() < 800 || schirm.height() < 700) return;
    Einstellform gross(welt.t, welt.dienste, &welt.haupt, Einstellumgebung{});
    gross.show();
    QCoreApplication::processEvents();
    auto* grosseReiter = gross.findChild<QTabWidget*>("TabStrip1");
    for (int i = 1; i <= 6; ++i) {
        grosseReiter->setCurrentIndex(i - 1);
        QCoreApplication::processEvents();
        auto* r = gross.findChild<QScrollArea*>(QString("Rolle(%1)").arg(i));
        EXPECT_FALSE(r->verticalScrollBar()->isVisible()) << "page " << i;
        EXPECT_FALSE(r->horizontalScrollBar()->isVisible()) << "page " << i;
    }
    static_cast<QDialog&>(gross).reject();
}

}  // namespace
