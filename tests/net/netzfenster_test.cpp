// The windows of the network table: the new-partie dialog's modes, its name
// check and its connection attempt with "&Abbrechen"; the waiting window's
// seats and status line; the address dialog's list and choice; the chat
// window's send line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QTest>
#include <memory>
#include <optional>

#include "game/tisch.h"
#include "game/zeichensatz.h"
#include "hilfen.h"
#include "lobby/prozess.h"
#include "net/anmeldung.h"
#include "net/chat.h"
#include "net/fenster/chatfenster.h"
#include "net/fenster/ipdialog.h"
#include "net/fenster/netzanmeldung.h"
#include "net/fenster/netzinfo.h"
#include "net/fenster/wartefenster.h"
#include "net/hostparser.h"
#include "net/netzport.h"
#include "netzfenster.h"
#include "netzhilfen.h"
#include "settings/dienste.h"
#include "settings/registrierung.h"

// Failures show the text, not its characters one by one.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dozo {
namespace {

using netzfenster::Adressen;
using netzfenster::Beschriftung;
using netzfenster::Chatrahmen;
using netzfenster::Eintraege;
using netzfenster::IPRahmen;
using netzfenster::Programmrahmen;
using netzfenster::StummerHost;
using netzfenster::ToterPort;
using netzfenster::Warterahmen;

TEST(Netzanmeldung, AlleinGegenDenComputerIstVorgewaehlt) {
    Programmrahmen p;
    auto d = p.Dialog(p.Umgebung());
    EXPECT_EQ(d->windowTitle(), "Neue Partie beginnen");
    EXPECT_TRUE(d->Option(Startart::Lokal)->isChecked());
    for (Startart art : {Startart::Server, Startart::Client, Startart::Internet})
        EXPECT_FALSE(d->Option(art)->isChecked());
    EXPECT_EQ(p.t.Netz.IstServer, 0);
    EXPECT_EQ(p.t.Netz.IstClient, 0);
    EXPECT_EQ(d->Name()->text(), "Hans");
    EXPECT_FALSE(d->Adresse()->isEnabled());
    EXPECT_FALSE(Beschriftung(d.get(), d->Adresse())->isEnabled());
    EXPECT_EQ(d->Ok()->text(), "We&iter");
    EXPECT_EQ(d->Abbrechen()->text(), "&Beenden");
    EXPECT_TRUE(d->Ok()->isDefault());
    EXPECT_TRUE(d->IPAdresse()->text().startsWith("IP-Adresse: "));
    EXPECT_TRUE(d->IPAdresse()->text().contains("\nComputername: "));
}

TEST(Netzanmeldung, JedeStartartMitIhrenEingaben) {
    struct Fall {
        Startart art;
        int server, client, internet;
        bool adresse;
    };
    const Fall faelle[] = {
        {Startart::Server, -1, 0, 0, false},
        {Startart::Client, 0, -1, 0, true},
        {Startart::Internet, 0, 0, -1, false},
        {Startart::Lokal, 0, 0, 0, false},
        {Startart::Client, 0, -1, 0, true},
        {Startart::Server, -1, 0, 0, false},
    };
    Programmrahmen p;
    Anmeldeumgebung u = p.Umgebung();
    u.internet = [](Netzanmeldung&) { return true; };
    auto d = p.Dialog(u);
    // One dialog clicked through the modes in turn: each click undoes the one before.
    for (const Fall& f : faelle) {
        const int i = static_cast<int>(f.art);
        d->Option(f.art)->click();
        EXPECT_TRUE(d->Option(f.art)->isChecked()) << i;
        EXPECT_EQ(p.t.Netz.IstServer, f.server) << i;
        EXPECT_EQ(p.t.Netz.IstClient, f.client) << i;
        EXPECT_EQ(p.t.Netz.InternetModus, f.internet) << i;
        EXPECT_EQ(d->Adresse()->isEnabled(), f.adresse) << i;
        EXPECT_EQ(Beschriftung(d.get(), d->Adresse())->isEnabled(), f.adresse) << i;
        EXPECT_TRUE(d->Name()->isEnabled()) << i;
        EXPECT_TRUE(d->Regeln()->isEnabled()) << i;
        EXPECT_TRUE(d->Ok()->isEnabled()) << i;
    }
}

TEST(Netzanmeldung, EinstellungenMitDemEigenenZug) {
    Programmrahmen p;
    Anmeldeumgebung u = p.Umgebung();
    int amZug = 0;
    u.einstellungen = [&] { amZug = p.t.AmZug; };
    p.t.AmZug = 3;
    auto d = p.Dialog(u);
    EXPECT_EQ(d->Regeln()->text(), "&Einstellungen");
    d->Regeln()->click();
    // The settings treat the player as the one to move, and only while open.
    EXPECT_EQ(amZug, 1);
    EXPECT_EQ(p.t.AmZug, 3);
    EXPECT_TRUE(d->isVisible());
}

TEST(Netzanmeldung, NamensfeldMarkiertBeimKlick) {
    Programmrahmen p;
    auto d = p.Dialog(p.Umgebung());
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get(), 3000));
    d->Regeln()->setFocus();
    d->Name()->deselect();
    QTest::mouseClick(d->Name(), Qt::LeftButton, {}, QPoint(4, d->Name()->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->Name()->hasFocus());
    EXPECT_EQ(d->Name()->selectedText(), "Hans");
}

TEST(Netzanmeldung, InternetNurMitFoyer) {
    {
        Programmrahmen p;
        auto d = p.Dialog(p.Umgebung());
        EXPECT_FALSE(d->Option(Startart::Internet)->isEnabled());
        EXPECT_EQ(d->Option(Startart::Internet)->text(), "Live gegen Andere im Internet spielen");
        d->Option(Startart::Internet)->click();
        EXPECT_TRUE(d->Option(Startart::Lokal)->isChecked());
        EXPECT_EQ(p.t.Netz.InternetModus, 0);
    }
    {
        Programmrahmen p;
        p.BoxenMitschreiben();
        Anmeldeumgebung u = p.Umgebung();
        int foyer = 0;
        Netzanmeldung* gesehen = nullptr;
        u.internet = [&](Netzanmeldung& d) {
            ++foyer;
            gesehen = &d;
            p.reihenfolge << "foyer";
            return true;
        };
        auto d = p.Dialog(u);
        ASSERT_TRUE(d->Option(Startart::Internet)->isEnabled());
        d->Option(Startart::Internet)->click();
        // A refused name keeps the foyer closed.
        d->Name()->setText("Spieler1");
        d->Ok()->click();
        EXPECT_EQ(foyer, 0);
        EXPECT_EQ(p.texte.size(), 1u);
        d->Name()->setText("Hans");
        d->Ok()->click();
        EXPECT_EQ(foyer, 1);
        EXPECT_EQ(gesehen, d.get());
        // The network hint comes before the foyer.
        EXPECT_EQ(p.reihenfolge, QStringList({"hinweis", "foyer"}));
    }
}

TEST(Netzanmeldung, ZweiterDialogNachDemFoyerSpieltLokal) {
    Programmrahmen p;
    Anmeldeumgebung u = p.Umgebung();
    int foyer = 0;
    // The player leaves the foyer without a table: the dialog ends as a local game.
    u.internet = [&](Netzanmeldung&) {
        ++foyer;
        return true;
    };
    auto erster = p.Dialog(u);
    erster->Option(Startart::Internet)->click();
    erster->Ok()->click();
    ASSERT_EQ(foyer, 1);
    ASSERT_FALSE(erster->isVisible());
    erster.reset();

    // The next partie's dialog shows "lokal", and "&Weiter" plays locally.
    auto zweiter = p.Dialog(u);
    ASSERT_TRUE(zweiter->Option(Startart::Lokal)->isChecked());
    EXPECT_EQ(p.t.Netz.InternetModus, 0);
    zweiter->Ok()->click();
    EXPECT_EQ(foyer, 1) << "no second trip into the lobby";
    EXPECT_FALSE(zweiter->isVisible());
    EXPECT_EQ(zweiter->Antwort(), 0);
    EXPECT_EQ(p.t.Netz.Netzspiel, 0);
}

TEST(Netzanmeldung, NamenspruefungUeberWeiter) {
    const std::string ungueltig =
        " ist ungültig! Bitte nur Buchstaben und Zahlen eingeben!\nDas erste Zeichen muß ein Buchstabe sein!";
    struct Fall {
        Startart art;
        QString name, adresse;
        std::vector<std::string> boxen;
        QString danach;
    };
    const Fall faelle[] = {
        {Startart::Server, "", "", {"Der Name " + ungueltig, "Sie müssen einen Namen eingegeben!"}, ""},
        {Startart::Server, "Spieler1", "",
         {"Spieler1 ist kein gülter Name bei Netzwerkspielen! Bitte wählen Sie einen anderen Namen!"}, "Spieler1"},
        {Startart::Server, "COMPUTERx", "", {"COMPUTERx ist kein gültiger Name!"}, "COMPUTERx"},
        {Startart::Server, "Hans Peter", "", {"Der Name Hans Peter" + ungueltig}, "Hans Pete"},
        {Startart::Client, "Maximilian123", "", {"Bitte den Namen oder die IP des Servers angeben!"}, "Maximilia"},
        {Startart::Client, "Webmaster7", "gastgeber", {"Der Name Webmaster7" + ungueltig}, "Webmaster"},
    };
    for (const Fall& f : faelle) {
        Programmrahmen p;
        p.BoxenMitschreiben();
        auto d = p.Dialog(p.Umgebung());
        d->Option(f.art)->click();
        d->Name()->setText(f.name);
        d->Adresse()->setText(f.adresse);
        d->Ok()->click();
        EXPECT_EQ(p.texte, f.boxen) << f.name.toStdString();
        EXPECT_EQ(d->Name()->text(), f.danach) << f.name.toStdString();
        // Refused: the dialog stays with the chosen mode, nothing was opened.
        EXPECT_TRUE(d->isVisible()) << f.name.toStdString();
        EXPECT_TRUE(d->Option(f.art)->isChecked()) << f.name.toStdString();
        EXPECT_EQ(p.hinweise, 0) << f.name.toStdString();
        EXPECT_FALSE(p.netz.LauschtNoch()) << f.name.toStdString();
        EXPECT_EQ(p.t.Netz.Netzspiel, 0) << f.name.toStdString();
        EXPECT_EQ(p.timerGestartet, 0) << f.name.toStdString();
    }
}

TEST(Netzanmeldung, GespeicherterNameUeberDreizehnZeichen) {
    Programmrahmen p;
    p.BoxenMitschreiben();
    p.reg.Schreiben("StartNick", "Maximilian1234");
    auto d = p.Dialog(p.Umgebung());
    // Stored by an earlier run, the name comes whole; only typing is limited.
    EXPECT_EQ(d->Name()->text(), "Maximilian1234");
    d->Option(Startart::Server)->click();
    d->Ok()->click();
    EXPECT_EQ(p.texte, std::vector<std::string>{"Bitte nicht mehr als 13 Zeichen für Ihren Namen eingeben!"});
    EXPECT_TRUE(d->isVisible());
    d->Name()->clear();
    QTest::keyClicks(d->Name(), "Abcdefghijklmnop");
    EXPECT_EQ(d->Name()->text(), "Abcdefghijklm");
}

TEST(Netzanmeldung, LokalNimmtJedenNamen) {
    for (const QString& name : {QString(""), QString("Spieler1"), QString("Computer"), QString("Hans Peter")}) {
        Programmrahmen p;
        p.BoxenMitschreiben();
        auto d = p.Dialog(p.Umgebung());
        d->Name()->setText(name);
        d->Ok()->click();
        EXPECT_TRUE(p.texte.empty()) << name.toStdString();
        EXPECT_FALSE(d->isVisible()) << name.toStdString();
        EXPECT_EQ(d->Antwort(), 0);
        EXPECT_EQ(p.t.Netz.Netzspiel, 0);
        EXPECT_EQ(p.hinweise, 0);
        // An empty name leaves the one before.
        EXPECT_EQ(p.t.Einst.Spielername[1], name.isEmpty() ? "Hans" : name.toStdString());
    }
}

TEST(Netzanmeldung, HostNurAmLoopbackWarntUndLauschtDoch) {
    Programmrahmen p;
    p.BoxenMitschreiben();
    p.t.Einst.Netzadapter = "127.0.0.1";
    auto d = p.Dialog(p.Umgebung());
    d->Option(Startart::Server)->click();
    d->Name()->setText("Hans");
    d->Ok()->click();
    EXPECT_EQ(p.texte, std::vector<std::string>{"Warnung: Es besteht zur Zeit keine Netzwerkverbindung!"});
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->Antwort(), 0);
    EXPECT_EQ(p.hinweise, 1);
    EXPECT_EQ(p.timerGestartet, 1);
    EXPECT_TRUE(p.netz.LauschtNoch());
    EXPECT_EQ(p.netz.Lauschport(), p.t.Einst.Serverport);
    EXPECT_EQ(p.chat.Lauschport(), p.t.Einst.Serverport + 1);
    EXPECT_EQ(p.t.Netz.Netzspiel, -1);
    EXPECT_EQ(p.t.Netz.SpielerVerbunden, 1);
    EXPECT_EQ(p.t.Einst.Spielername, (std::array<std::string, 5>{"", "Hans", "Computer1", "Computer2", "Computer3"}));
}

TEST(Netzanmeldung, BelegterPortLaesstDenDialogOffen) {
    for (int belegt : {0, 1}) {
        Programmrahmen p;
        p.BoxenMitschreiben();
        p.t.Einst.Netzadapter = "127.0.0.1";
        QTcpServer fremd;
        ASSERT_TRUE(fremd.listen(QHostAddress("127.0.0.1"), static_cast<quint16>(p.t.Einst.Serverport + belegt)));
        auto d = p.Dialog(p.Umgebung());
        d->Option(Startart::Server)->click();
        d->Ok()->click();
        ASSERT_FALSE(p.texte.empty()) << belegt;
        EXPECT_EQ(p.texte.back().rfind("Während der Verbindungsaufnahme ist folgender Fehler aufgetreten: \n\n<", 0), 0u)
            << p.texte.back();
        EXPECT_TRUE(d->isVisible()) << belegt;
        EXPECT_EQ(p.t.Netz.Netzspiel, 0) << belegt;
        EXPECT_FALSE(p.netz.LauschtNoch()) << belegt;
        EXPECT_EQ(p.timerGestartet, 0) << belegt;
        EXPECT_TRUE(d->Ok()->isEnabled()) << belegt;
        EXPECT_EQ(d->Abbrechen()->text(), "&Beenden");
    }
}

// A client's attempt at a host that does not answer, ended by the player.
TEST(Netzanmeldung, AbbrechenBeendetDenVerbindungsversuch) {
    enum Weg { Knopf, Escape, Schliessfeld };
    for (Weg weg : {Knopf, Escape, Schliessfeld}) {
        Programmrahmen p;
        p.BoxenMitschreiben();
        p.t.Einst.Serverport = ToterPort();
        p.reg.Schreiben("Netzhinweis", "nein");
        auto d = p.Dialog(p.Umgebung());
        d->Option(Startart::Client)->click();
        d->Name()->setText("Hans");
        d->Adresse()->setText("Tisch [IP=127.0.0.1]");
        std::optional<QString> status, knopf;
        bool okWaehrend = true, nameWaehrend = true;
        QObject::connect(d->findChild<QStatusBar*>("StatusBar"), &QStatusBar::messageChanged, d.get(),
                         [&, weg](const QString& text) {
                             if (text.isEmpty() || status) return;
                             status = text;
                             knopf = d->Abbrechen()->text();
                             okWaehrend = d->Ok()->isEnabled();
                             nameWaehrend = d->Name()->isEnabled();
                             // The player acts as soon as the attempt is on the
                             // screen, before the refusal of the dead port comes.
                             if (weg == Knopf) d->Abbrechen()->click();
                             if (weg == Escape) QTest::keyClick(d.get(), Qt::Key_Escape);
                             if (weg == Schliessfeld) d->close();
                         });
        QElapsedTimer uhr;
        uhr.start();
        d->Ok()->click();
        EXPECT_LT(uhr.elapsed(), 5000) << weg;
        EXPECT_EQ(status.value_or(""), "Verbinde mit Rechner 127.0.0.1, Port " + QString::number(p.t.Einst.Serverport) +
                                           ". Bitte warten ...")
            << weg;
        EXPECT_EQ(knopf.value_or(""), "&Abbrechen") << weg;
        EXPECT_FALSE(okWaehrend) << weg;
        EXPECT_FALSE(nameWaehrend) << weg;
        // Ended without the unreachable box; the dialog is as before the attempt.
        EXPECT_TRUE(p.texte.empty()) << weg;
        EXPECT_TRUE(d->isVisible()) << weg;
        EXPECT_EQ(d->Abbrechen()->text(), "&Beenden") << weg;
        EXPECT_TRUE(d->Ok()->isEnabled()) << weg;
        EXPECT_TRUE(d->Name()->isEnabled()) << weg;
        EXPECT_TRUE(d->Adresse()->isEnabled()) << weg;
        EXPECT_FALSE(d->Option(Startart::Internet)->isEnabled()) << weg;
        EXPECT_TRUE(d->Status().isEmpty()) << weg;
        EXPECT_EQ(p.t.Netz.Netzspiel, 0) << weg;
        EXPECT_FALSE(p.netz.ClientVerbunden()) << weg;
        EXPECT_EQ(p.timerGestartet, 0) << weg;
        if (weg == Knopf) {
            // Now the same button ends the program.
            d->Abbrechen()->click();
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(d->Antwort(), 2);
        }
    }
}

// A refused game or chat connection is reported as soon as the socket
// tells, not after the ten seconds a silent host is given.
TEST(Netzanmeldung, AbgewiesenerRechnerWirdSofortGemeldet) {
    for (bool spielVerbunden : {false, true}) {
        Programmrahmen p;
        p.BoxenMitschreiben();
        std::optional<StummerHost> host;
        if (spielVerbunden) {
            host.emplace();
            p.t.Einst.Serverport = host->port;
        } else {
            p.t.Einst.Serverport = ToterPort();
        }
        p.reg.Schreiben("Netzhinweis", "nein");
        auto d = p.Dialog(p.Umgebung());
        d->Option(Startart::Client)->click();
        d->Name()->setText("Hans");
        d->Adresse()->setText("127.0.0.1");
        QElapsedTimer uhr;
        uhr.start();
        d->Ok()->click();
        EXPECT_LT(uhr.elapsed(), 5000) << spielVerbunden;
        EXPECT_EQ(p.texte, std::vector<std::string>{"Der Rechner 127.0.0.1 konnte nicht erreicht werden!"})
            << spielVerbunden;
        EXPECT_EQ(p.symbole, QList<QMessageBox::Icon>{QMessageBox::NoIcon}) << spielVerbunden;
        EXPECT_TRUE(d->isVisible()) << spielVerbunden;
        EXPECT_EQ(d->Abbrechen()->text(), "&Beenden") << spielVerbunden;
        EXPECT_TRUE(d->Ok()->isEnabled()) << spielVerbunden;
        EXPECT_EQ(p.t.Netz.Netzspiel, 0) << spielVerbunden;
        EXPECT_FALSE(p.netz.ClientVerbunden()) << spielVerbunden;
        EXPECT_EQ(p.timerGestartet, 0) << spielVerbunden;
        // Only an address that led to a connection is kept for next time.
        EXPECT_EQ(p.reg.Lesen("Verbindung1", "-"), "-") << spielVerbunden;
        // No game connection is left open without its chat.
        if (spielVerbunden) {
            EXPECT_TRUE(host->Getrennt());
        }
    }
}

TEST(Netzanmeldung, AbbrechenWaehrendDerChatverbindung) {
    Programmrahmen p;
    p.BoxenMitschreiben();
    StummerHost host;
    p.t.Einst.Serverport = host.port;
    p.reg.Schreiben("Netzhinweis", "nein");
    auto d = p.Dialog(p.Umgebung());
    d->Option(Startart::Client)->click();
    d->Name()->setText("Hans");
    d->Adresse()->setText("127.0.0.1");
    bool spielVerbunden = false;
    // Before the chat's refusal, which follows the game connection at once.
    host.beiVerbindung = [&] {
        QTimer::singleShot(0, d.get(), [&] {
            spielVerbunden = p.netz.ClientVerbunden();
            d->Abbrechen()->click();
        });
    };
    QElapsedTimer uhr;
    uhr.start();
    d->Ok()->click();
    EXPECT_TRUE(spielVerbunden);
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_TRUE(p.texte.empty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Abbrechen()->text(), "&Beenden");
    EXPECT_TRUE(d->Ok()->isEnabled());
    EXPECT_TRUE(d->Name()->isEnabled());
    EXPECT_EQ(p.t.Netz.Netzspiel, 0);
    EXPECT_FALSE(p.netz.ClientVerbunden());
    EXPECT_EQ(p.timerGestartet, 0);
    EXPECT_TRUE(host.Getrennt());
}

// --- The waiting window ------------------------------------------------------------

TEST(Wartefenster, SitzeWennSpielerKommenUndGehen) {
    struct Schritt {
        int sitz;
        std::string name;
        std::vector<QString> sitze;
    };
    const Schritt schritte[] = {
        {3, "Grete", {"Du selbst", "Dein PC", "Grete", "Dein PC"}},
        {2, "Otto", {"Du selbst", "Otto", "Grete", "Dein PC"}},
        {4, "Lisa", {"Du selbst", "Otto", "Grete", "Lisa"}},
        // Abmelden names a seat given back "Computer" + number.
        {3, "Computer2", {"Du selbst", "Otto", "Dein PC", "Lisa"}},
        {2, "Computer1", {"Du selbst", "Dein PC", "Dein PC", "Lisa"}},
    };
    Warterahmen r(false);
    EXPECT_EQ(r.w->windowTitle(), "Auf Mitspieler warten");
    EXPECT_EQ(r.Sitze(), (std::vector<QString>{"Du selbst", "Dein PC", "Dein PC", "Dein PC"}));
    for (const Schritt& s : schritte) {
        r.t.Einst.Spielername[static_cast<std::size_t>(s.sitz)] = s.name;
        r.w->NamenZeigen();
        EXPECT_EQ(r.Sitze(), s.sitze) << s.name;
    }
}

TEST(Wartefenster, ClientSiehtSichSelbstUndDenGastgeber) {
    Warterahmen r(true);
    EXPECT_EQ(r.w->Starten()->text(), "&Beenden");
    EXPECT_FALSE(r.w->Weitere()->isVisible());
    EXPECT_EQ(r.w->Status(), "Warte bis Spiel vom Server gestartet wird ...");
    r.t.Einst.Spielername = {"", "Otto", "Computer1", "Gastgeber", "Computer3"};
    r.w->NamenZeigen();
    EXPECT_EQ(r.Sitze(), (std::vector<QString>{"Otto", "Dein PC", "Gastgeber", "Dein PC"}));
}

TEST(Wartefenster, Statuszeile) {
    Warterahmen r(false);
    EXPECT_EQ(r.w->Status(), "Warte auf Mitspieler ...");
    EXPECT_EQ(r.w->Starten()->text(), "&Spiel starten");
    EXPECT_FALSE(r.w->Weitere()->isVisible());
    // The greeting shows its line and gives the one before back.
    const std::string vorher = r.w->StatusSetzen("Anmeldung läuft! Bitte warten...");
    EXPECT_EQ(vorher, "Warte auf Mitspieler ...");
    EXPECT_EQ(r.w->Status(), "Anmeldung läuft! Bitte warten...");
    EXPECT_EQ(r.w->StatusSetzen(vorher), "Anmeldung läuft! Bitte warten...");
    EXPECT_EQ(r.w->Status(), "Warte auf Mitspieler ...");
}

// A client that joins a running partie reads in its waiting window that it
// waits for the next game, whether the host's word comes after the window
// or before it; one that joins before the start waits for the start.
TEST(Wartefenster, NachzueglerWartetAufDasNaechsteSpiel) {
    struct Fall {
        const char* name;
        bool nachzuegler, fensterZuerst;
        QString status;
    } faelle[] = {
        {"late, the window first", true, true, QString::fromUtf8("Warte auf nächstes Spiel...")},
        {"late, the word first", true, false, QString::fromUtf8("Warte auf nächstes Spiel...")},
        {"before the start", false, true, "Warte bis Spiel vom Server gestartet wird ..."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::Hosttisch h;
        if (f.nachzuegler) {
            h.t.Netz.LobbySpiel = -1;
            h.t.Netz.NachzueglerErlaubt = -1;
            h.t.Netz.Sitzungsstand = 2;
            h.port.BeitrittZulassen(h.t, "127.0.0.1");
        }
        Tisch t;
        test::Zeuge a;
        QtZeit zeit{&t.BeendenAngefordert};
        NetzPort port{t};
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &port;
        t.Netz.Netzspiel = -1;
        t.Netz.IstClient = -1;
        t.Einst.Spielername[1] = "Bert";
        QWidget haupt;
        Wartebefehle ohneProgramm;
        std::unique_ptr<Wartefenster> w;
        port.wartefensterStatus = [&w](const std::string& text) { return w ? w->StatusSetzen(text) : std::string(); };
        auto zeigen = [&] {
            w = std::make_unique<Wartefenster>(t, ohneProgramm, &haupt);
            w->show();
        };
        port.Verbinden("127.0.0.1", h.Port());
        ASSERT_TRUE(test::Warten([&] { return h.t.Netz.SpielerVerbunden == 2 && port.ClientVerbunden(); }));
        h.port.BegruessungsTick();
        ASSERT_TRUE(test::Warten([&] { return port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }));
        // One message at a time, as the pump takes them; the window comes
        // once the own seat is known, as the game start shows it.
        for (int i = 0; i < 20 && port.PufferAuswerten(1); ++i)
            if (f.fensterZuerst && !w && t.Netz.EigenerServerSitz != 0) zeigen();
        ASSERT_EQ(t.Netz.WarteAufNaechstes, f.nachzuegler ? -1 : 0);
        if (!w) zeigen();
        EXPECT_EQ(w->Status(), f.status);
        port.AllesSchliessen();
    }
}

TEST(Wartefenster, SchliessfeldWieDerKnopf) {
    {
        Warterahmen r(false);
        r.w->close();
        EXPECT_EQ(r.t.Netz.SofortStarten, -1);
        EXPECT_FALSE(r.w->isVisible());
        EXPECT_EQ(r.b.ende, 0);
    }
    {
        // On a client the end command asks; the window stays while the player stays.
        Warterahmen r(true);
        r.w->close();
        EXPECT_EQ(r.b.ende, 1);
        EXPECT_EQ(r.t.Netz.SofortStarten, 0);
        EXPECT_TRUE(r.w->isVisible());
    }
}

// Esc on a control of the waiting window does nothing: it neither hides the
// program as the boss key nor closes the window.
TEST(Wartefenster, EscAufEinemKnopfIstNichtDerChef) {
    for (bool client : {false, true}) {
        Warterahmen r(client);
        r.w->Starten()->setFocus();
        QTest::keyClick(r.w->Starten(), Qt::Key_Escape);
        EXPECT_EQ(r.b.boss, 0) << client;
        EXPECT_TRUE(r.w->isVisible()) << client;
        EXPECT_EQ(r.t.Netz.SofortStarten, 0) << client;
        EXPECT_EQ(r.b.ende, 0) << client;
    }
}

// The start without late joiners stops the lobby's timer, on the host as on a
// client (whose box is never ticked); a host that admits them keeps it going.
TEST(Wartefenster, StartOhneNachzueglerHaeltDieLobbyAn) {
    struct Fall {
        bool client, weitere;
        int nachzuegler, angehalten, ende, sofort;
    };
    const Fall faelle[] = {{false, true, -1, 0, 0, -1}, {false, false, 0, 1, 0, -1}, {true, false, 0, 1, 1, 0}};
    for (const Fall& f : faelle) {
        Warterahmen r(f.client);
        r.w->Weitere()->setChecked(f.weitere);
        r.w->StartenKlick();
        EXPECT_EQ(r.t.Netz.NachzueglerErlaubt, f.nachzuegler) << f.client << f.weitere;
        EXPECT_EQ(r.b.angehalten, f.angehalten) << f.client << f.weitere;
        EXPECT_EQ(r.b.ende, f.ende) << f.client << f.weitere;
        EXPECT_EQ(r.t.Netz.SofortStarten, f.sofort) << f.client << f.weitere;
    }
}

// A host that admits late joiners says so in the main window when it starts,
// on the local network (where the ticked box is hidden) as at a lobby table;
// one that does not, and a client, leave the main window's status alone.
TEST(Wartefenster, DerGastgeberZeigtSeinenStandBeimStart) {
    struct Fall {
        const char* name;
        bool client, lobby, weitere, zeigt;
    };
    const Fall faelle[] = {
        {"host on the local network", false, false, true, true},
        {"host of a lobby table", false, true, true, true},
        {"lobby host without late joiners", false, true, false, false},
        {"client", true, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Warterahmen r(f.client, f.lobby);
        EXPECT_EQ(r.w->Weitere()->isVisibleTo(r.w.get()), f.lobby && !f.client);
        r.w->Weitere()->setChecked(f.weitere);
        r.w->StartenKlick();
        const test::Zeuge& a = r.anzeige;
        if (f.zeigt) {
            EXPECT_EQ(a.status, std::vector<std::string>{"Bereit für weitere Spieler"});
            EXPECT_EQ(a.statusleiste, std::vector<bool>{true});
            EXPECT_EQ(a.lauschen, std::vector<bool>{true});
        } else {
            EXPECT_TRUE(a.status.empty());
            EXPECT_TRUE(a.statusleiste.empty());
            EXPECT_TRUE(a.lauschen.empty());
        }
    }
}

// Each seat's box shows its name whole, however wide its letters.
TEST(Wartefenster, NamenStehenGanzInIhrenKaesten) {
    for (const char* name : {"WWWWWWWWW", "WWWWWWWWWWWWW", "Ann", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"}) {
        Warterahmen r(true);
        r.t.Einst.Spielername = {"", name, "Computer1", name, name};
        r.w->NamenZeigen();
        QCoreApplication::processEvents();
        for (int s : {1, 3, 4}) {
            const QLabel* l = r.w->Sitz(s);
            EXPECT_EQ(l->text(), QString(name));
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << name << " seat " << s;
        }
    }
}

// --- The address dialog ------------------------------------------------------------

TEST(IPDialog, ListeOhnePrivateAdressenUndDieWahl) {
    IPRahmen r;
    auto d = r.Dialog(Adressen);
    EXPECT_EQ(d->windowTitle(), "Externe IP-Adresse");
    EXPECT_EQ(Eintraege(d->Liste()),
              QStringList({"DNS: router.example.net  IP: 203.0.113.5", "DNS:   IP: 198.51.100.7"}));
    // Proposed and stored at once: a cancel keeps it.
    EXPECT_EQ(d->Adresse()->text(), "203.0.113.5");
    EXPECT_EQ(r.dienste.EigeneIP, "203.0.113.5");
    d->Liste()->setCurrentIndex(1);
    EXPECT_EQ(d->Adresse()->text(), "198.51.100.7");
    d->Liste()->setCurrentIndex(0);
    EXPECT_EQ(d->Adresse()->text(), "203.0.113.5");
    // A typed address gives way when the shown entry is chosen again.
    d->Adresse()->setText("198.51.100.99");
    emit d->Liste()->activated(0);
    EXPECT_EQ(d->Adresse()->text(), "203.0.113.5");
    d->Liste()->setCurrentIndex(1);
    d->Ok()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->Abgebrochen());
    EXPECT_EQ(r.dienste.EigeneIP, "198.51.100.7");
}

TEST(IPDialog, AbbrechenBehaeltDenVorschlag) {
    enum Weg { Knopf, Escape, Schliessfeld };
    for (Weg weg : {Knopf, Escape, Schliessfeld}) {
        IPRahmen r;
        auto d = r.Dialog(Adressen);
        d->Adresse()->setText("198.51.100.99");
        if (weg == Knopf) d->Abbrechen()->click();
        if (weg == Escape) QTest::keyClick(d->Adresse(), Qt::Key_Escape);
        if (weg == Schliessfeld) d->close();
        EXPECT_FALSE(d->isVisible()) << weg;
        // Escape is the cancel button; only the frame leaves without cancelling.
        EXPECT_EQ(d->Abgebrochen(), weg != Schliessfeld) << weg;
        // The box is not read: the proposal stored at load stays.
        EXPECT_EQ(r.dienste.EigeneIP, "203.0.113.5") << weg;
    }
}

TEST(IPDialog, EchoDerVersionspruefungBleibt) {
    struct Fall {
        std::string vorher;
        QString box, danach;
    };
    const Fall faelle[] = {
        {"198.51.100.200", "198.51.100.200", "198.51.100.200"},
        // A private address from before gives way to the first listed one.
        {"192.168.1.4", "203.0.113.5", "203.0.113.5"},
        {"", "203.0.113.5", "203.0.113.5"},
    };
    for (const Fall& f : faelle) {
        IPRahmen r;
        r.dienste.EigeneIP = f.vorher;
        auto d = r.Dialog(Adressen);
        EXPECT_EQ(d->Adresse()->text(), f.box) << f.vorher;
        d->Ok()->click();
        EXPECT_EQ(r.dienste.EigeneIP, f.danach.toStdString()) << f.vorher;
    }
}

TEST(IPDialog, OkPrueftDieEingabe) {
    struct Fall {
        QString eingabe;
        bool angenommen;
        std::string eigeneIP;
    };
    const Fall faelle[] = {
        {"198.51.100.7", true, "198.51.100.7"},
        // An empty box leaves the address as it was.
        {"", true, "10.9.9.9"},
        {"gastgeber.de", false, "10.9.9.9"},
        {"1.2.3.4.5", false, "10.9.9.9"},
        {"...", false, "10.9.9.9"},
        {"300.1.1.1", false, "10.9.9.9"},
        // Forms a joiner could not read back.
        {"010.1.2.3", false, "10.9.9.9"},
        {"255.255.255.255", false, "10.9.9.9"},
    };
    for (const Fall& f : faelle) {
        IPRahmen r;
        QStringList texte;
        r.boxen.Bei("msg_ip", [&texte](QWidget* w) {
            auto* b = static_cast<QMessageBox*>(w);
            texte << b->text();
            b->button(QMessageBox::Ok)->click();
        });
        r.dienste.EigeneIP = "10.9.9.9";
        // A computer with only private addresses lists nothing.
        auto d = r.Dialog({{"localhost", "127.0.0.1"}, {"", "192.168.0.2"}});
        EXPECT_EQ(d->Liste()->count(), 0);
        d->Adresse()->setText(f.eingabe);
        d->Ok()->click();
        EXPECT_EQ(d->isVisible(), !f.angenommen) << f.eingabe.toStdString();
        EXPECT_EQ(texte, f.angenommen ? QStringList() : QStringList{"Die angegebene IP-Adresse ist ungültig!"})
            << f.eingabe.toStdString();
        EXPECT_EQ(r.dienste.EigeneIP, f.eigeneIP) << f.eingabe.toStdString();
        EXPECT_FALSE(d->Abgebrochen());
    }
}

// --- The chat window ---------------------------------------------------------------

TEST(Chatfenster, EigeneZeileInDenVerlauf) {
    Chatrahmen r;
    ChatfensterZeigen(*r.f);
    EXPECT_EQ(r.f->windowTitle(), "Chat");
    EXPECT_EQ(r.f->size(), QSize(250, 150));
    EXPECT_FALSE(r.f->Abschicken()->isEnabled());
    r.f->Eingabe()->setEditText("Hallo und Gut Blatt!");
    EXPECT_TRUE(r.f->Abschicken()->isEnabled());
    r.f->Abschicken()->click();
    EXPECT_EQ(r.t.ports.chatverlauf->Text(), "\r\n<Hans> Hallo und Gut Blatt!");
    EXPECT_EQ(r.f->Verlauf()->toPlainText(), "<Hans> Hallo und Gut Blatt!");
    EXPECT_TRUE(r.f->Eingabe()->currentText().isEmpty());
    EXPECT_FALSE(r.f->Abschicken()->isEnabled());
    // Its close box is refused: only the program closes it.
    r.f->close();
    EXPECT_TRUE(r.f->isVisible());
}

// The input takes as much as the others receive of the line, and no more:
// what the sender sees is what the receiving end keeps of the bytes, for a
// short name and the longest, umlauts (one byte each on the wire) too.
TEST(Chatfenster, EingabeNimmtWasDieZeileTraegt) {
    for (const std::string& name : {std::string("Hans"), std::string(MaxNamenlaenge, 'W')}) {
        SCOPED_TRACE(name);
        Chatrahmen r;
        r.t.Einst.Spielername[1] = name;
        ChatfensterZeigen(*r.f);
        QString lang;
        for (int i = 0; i < 300; ++i) lang += QString::fromUtf8("gä");
        r.f->Eingabe()->setEditText(lang);
        r.f->Abschicken()->click();
        const std::string zeile = r.t.ports.chatverlauf->Text().substr(2);
        EXPECT_EQ(Zeichenzahl(zeile), MaxChatzeile);
        EXPECT_EQ(zeile.rfind("<" + name + "> gägä", 0), 0u);
        Chatzeilen empfang;
        std::vector<std::string> zeilen;
        empfang.Aufnehmen(dozo::Chatrahmen(zeile), zeilen);
        ASSERT_EQ(zeilen.size(), 1u);
        EXPECT_EQ(ChatzeileBereinigen(AusAnsi(zeilen[0])), zeile);
    }
}

TEST(Chatfenster, F2StartetNurDenWartendenGastgeber) {
    struct Fall {
        int server, client, stand, sofort;
    };
    const Fall faelle[] = {{-1, 0, 3, -1}, {-1, 0, 2, 0}, {0, -1, 3, 0}};
    for (const Fall& f : faelle) {
        Chatrahmen r;
        r.t.Netz.IstServer = f.server;
        r.t.Netz.IstClient = f.client;
        r.t.Netz.Sitzungsstand = f.stand;
        ChatfensterZeigen(*r.f);
        // Typed while the input line has the focus.
        QTest::keyClick(r.f->Eingabe()->lineEdit(), Qt::Key_F2);
        EXPECT_EQ(r.t.Netz.SofortStarten, f.sofort) << f.server << " " << f.stand;
    }
}

// --- The network hint -------------------------------------------------------------

TEST(Netzinfo, HakenEntscheidetObErWiederkommt) {
    struct Fall {
        bool haken;
        bool knopf;  // closed by "&Schließen", else from its frame
        const char* wert;
    };
    const Fall faelle[] = {{true, true, "nein"}, {false, true, "ja"}, {true, false, "nein"}, {false, false, "ja"}};
    for (const Fall& f : faelle) {
        EigenerOrdner ordner;
        Tisch t;
        Registrierung reg("Velor Dozorudizo");
        Antworter boxen;
        bool gesehen = false;
        boxen.Bei("frmNetzinfo", [&](QWidget* w) {
            gesehen = true;
            auto* d = static_cast<Netzinfo*>(w);
            EXPECT_EQ(d->windowTitle(), "Velor Dozorudizo- Netzwerkspiele");
            EXPECT_TRUE(d->Haken()->isChecked());
            d->Haken()->setChecked(f.haken);
            if (f.knopf)
                KnopfDruecken(d, QString::fromUtf8("&Schließen"));
            else
                d->close();
        });
        NetzinfoZeigen(t, reg, nullptr);
        EXPECT_TRUE(gesehen);
        EXPECT_EQ(reg.Lesen("Netzhinweis", "-"), f.wert) << f.haken << f.knopf;
    }
}

}  // namespace
}  // namespace dozo
