// The settings command and the apply sequence on a real main window.
#include "table/einstellungen/uebernehmen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "app/start.h"
#include "app/verdrahtung.h"
#include "game/karten.h"
#include "game/tisch.h"
#include "game/vorbehalt.h"
#include "hilfen.h"
#include "lobby/fenster/lobby.h"
#include "lobby/verbindung.h"
#include "settings/dienste.h"
#include "table/animation.h"
#include "table/hauptfenster.h"
#include "table/kartenbilder.h"
#include "table/programm.h"
#include "settings/registrierung.h"
#include "table/tischflaeche.h"

using namespace dozo;

namespace {

// What the host sent: seat, tag and payload, or seat and the chat line.
class Netzschreiber : public Netz {
public:
    int SendeServerdaten(Tisch&, int sitz, const std::string& tag, const std::string& daten) override {
        gesendet.push_back(std::to_string(sitz) + tag + daten);
        return -1;
    }
    void SendeChatAnClient(Tisch&, int sitz, const std::string& text) override {
        gesendet.push_back(std::to_string(sitz) + " " + text);
    }
    std::vector<std::string> gesendet;
};

Startoptionen Optionen() {
    Startoptionen o;
    o.prozessBeenden = [](int) {};
    o.neuStarten = [](const QString&) { return true; };
    o.zeitfaktor = 0.02;
    o.saat = 11;
    o.mitTon = false;
    o.bildschirm = QSize(1280, 1024);
    return o;
}

// A main window with a dealt table, seat 1 to move.
struct Einstellungstisch : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(p.FormLoad());
        f.resize(900, 700);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        KartenMischen(t);
        KartenbesitzerSetzen(t);
        KartenAufschluesseln(t);
        t.AmZug = 1;
        f.KartenAusteilen(t);
        ASSERT_NE(einstellungen, nullptr);
        t.ports.netz = &netz;
    }
    // Seat 3 plays a Herz solo, its caption on the table.
    void SoloVonSitz3() {
        for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = s == 3 ? Solist : KontraPartei;
        t.Spielart = 2;
        t.SoloSpiel = -1;
        SoloinfoSetzen(t, 2);
    }
    // The dialog is answered by the test's change to the live settings and "&Abbrechen",
    // so the apply sequence compares what the test changed.
    void BeimDialog(std::function<void()> aendern) {
        antworter.Bei("einstellform", [this, aendern](QWidget* w) {
            ++dialoge;
            aendern();
            KnopfDruecken(w, "&Abbrechen");
        });
    }
    EigenerOrdner ordner;
    Programm p{Optionen()};
    Einstellungsbefehl* einstellungen = &EinstellungenEinsetzen(p);
    Tisch& t = p.tisch();
    Hauptfenster& f = p.fenster();
    TischFlaeche& flaeche = f.Flaeche();
    Netzschreiber netz;
    Antworter antworter;
    int dialoge = 0;
};

TEST_F(Einstellungstisch, OfflineCardSizeDeckAndBackReachTheTable) {
    SoloVonSitz3();
    ASSERT_EQ(flaeche.Kartengroesse(), GrosseKarte);
    ASSERT_EQ(p.bilder().Deck(), 1);
    const int vorher = flaeche.Lage().RueckseiteSoll;
    ASSERT_EQ(vorher, 5 + 16) << "large backs at this size";
    BildschirmFoto("uebernehmen_1_vorher");
    BeimDialog([this] {
        t.Einst.Gk = 0;
        t.Einst.Kartenbild = 2;
        t.Einst.Rueckseite = 2;
    });
    f.Aktion("m_regeln")->setEnabled(true);
    f.Aktion("m_regeln")->trigger();
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(einstellungen->EinstellungenAktiv(), 0);
    EXPECT_DOUBLE_EQ(p.bilder().Kartenfaktor, 1.0);
    EXPECT_EQ(flaeche.Kartengroesse(), NormaleKarte);
    EXPECT_EQ(flaeche.Lage().karten[1].b, NormaleKarte.width()) << "laid out again for the small faces";
    EXPECT_EQ(p.bilder().Deck(), 2) << "the German pictures";
    EXPECT_EQ(flaeche.Lage().RueckseiteSoll, 2 + 16) << "the other hands show the new back";
    EXPECT_EQ(f.Bewegung().Solotext(), QString::fromUtf8("Spieler3 spielt ein\n Rot-Solo! "))
        << "the solo text names the suit in the words of the deck";
    BildschirmFoto("uebernehmen_2_nachher");

    // And back: large cards make the window at least 800 x 600 and lay it out anew.
    f.resize(640, 480);
    BeimDialog([this] { t.Einst.Gk = -1; });
    einstellungen->m_regeln_click();
    EXPECT_DOUBLE_EQ(p.bilder().Kartenfaktor, 1.3142858);
    EXPECT_EQ(flaeche.Lage().karten[1].b, GrosseKarte.width());
    EXPECT_GE(f.frameGeometry().width(), 800);
    EXPECT_GE(f.frameGeometry().height(), 600);
}

TEST_F(Einstellungstisch, ARenamedPlayerIsRenamedInTheSoloAndTheMarriageText) {
    SoloVonSitz3();
    BeimDialog([this] { t.Einst.Spielername[3] = "Carla"; });
    einstellungen->m_regeln_click();
    EXPECT_EQ(f.Bewegung().Solotext(), QString::fromUtf8(" Carla spielt ein\n Herz-Solo! "));
    EXPECT_GE(flaeche.Lage().namen[3].b, QFontMetrics(flaeche.font()).horizontalAdvance("Carla"))
        << "the name label is laid out for the new name";

    // A marriage of seat 2, announced: its text follows the new name.
    t.Spieler[3].Partei = KontraPartei;
    t.SoloSpiel = 0;
    t.Spielart = 1;
    f.VertragZeigen(t, "");
    t.HochzeitWahl = {0, 2, 5};
    f.VertragZeigen(t, HochzeitText(t, 2, 5));
    ASSERT_TRUE(f.Bewegung().Partnertext().startsWith("Spieler2 heiratet"));
    BeimDialog([this] { t.Einst.Spielername[2] = "Bruno"; });
    einstellungen->m_regeln_click();
    EXPECT_TRUE(f.Bewegung().Partnertext().startsWith(" Bruno heiratet den Gewinner"))
        << f.Bewegung().Partnertext().toStdString();

    // Seat 1's own solo has no name in it: nothing to rewrite.
    t.Spieler[1].Partei = Solist;
    t.Spieler[2].Partei = KontraPartei;
    t.SoloSpiel = -1;
    t.Spielart = 3;
    SoloinfoSetzen(t, 3);
    const QString eigen = f.Bewegung().Solotext();
    BeimDialog([this] { t.Einst.Spielername[1] = "Ich"; });
    einstellungen->m_regeln_click();
    EXPECT_EQ(f.Bewegung().Solotext(), eigen);
}

TEST_F(Einstellungstisch, TheCommandRunsOnceAtATimeAndOnlyWhenSeatOneMayAct) {
    int zweiterAktiv = 0;
    BeimDialog([this, &zweiterAktiv] {
        zweiterAktiv = einstellungen->EinstellungenAktiv();
        // A second command while the first one runs returns at once.
        einstellungen->m_regeln_click();
    });
    einstellungen->m_regeln_click();
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(zweiterAktiv, -1);
    EXPECT_EQ(einstellungen->EinstellungenAktiv(), 0);

    t.AmZug = 3;  // a computer seat is to move: the dialog does not open
    einstellungen->m_regeln_click();
    ASSERT_TRUE(Nachgelaufen());  // a dialog shown would have been answered by now
    EXPECT_EQ(dialoge, 1);
    t.AmZug = 0;
    t.Netz.RegelnGeaendert = -1;
    einstellungen->m_regeln_click();
    EXPECT_EQ(dialoge, 2);
    EXPECT_EQ(t.Netz.RegelnGeaendert, 0) << "cleared when the dialog opens";

    // Offline a changed end of the partie only clears the flag: nobody to tell.
    BeimDialog([this] {
        t.Einst.Ende_nach = 8;
        t.Netz.PartieendeGeaendert = -1;
    });
    einstellungen->m_regeln_click();
    EXPECT_EQ(t.Netz.PartieendeGeaendert, 0);
    EXPECT_TRUE(netz.gesendet.empty());
}

TEST_F(Einstellungstisch, AHostAppliesAtTheTimerTickAndTellsItsRemotePlayers) {
    t.Netz.Netzspiel = -1;
    t.Netz.IstServer = -1;
    t.Netz.Sitzungsstand = 2;
    t.AmZug = 3;  // a host may open the settings whoever is to move
    t.Mitspieler[2].IstComputer = 0;
    t.Mitspieler[3].IstComputer = -1;
    t.Mitspieler[4].IstComputer = 0;
    Einstellungsbefehl& b = *einstellungen;
    b.m_regeln_click();
    ASSERT_NE(b.Dialog(), nullptr);
    EXPECT_TRUE(b.Dialog()->isVisible()) << "modeless: play goes on";
    EXPECT_EQ(b.EinstellungenAktiv(), 0);
    Einstellform* erster = b.Dialog();
    b.m_regeln_click();
    EXPECT_EQ(b.Dialog(), erster) << "the open dialog comes to the front, no second one";

    // The user changes the number of games and the back, then closes.
    auto* spiele = erster->findChild<QComboBox*>("comb_spiele");
    ASSERT_NE(spiele, nullptr);
    spiele->setCurrentIndex(1);  // 8 games
    b.Arbeitskopie().Rueckseite = 7;
    const int vorher = flaeche.Lage().RueckseiteSoll;
    KnopfDruecken(erster, QString::fromUtf8("&Schließen"));
    EXPECT_EQ(t.Einst.Ende_nach, 8);
    EXPECT_TRUE(b.Timer2().isActive());
    EXPECT_EQ(flaeche.Lage().RueckseiteSoll, vorher) << "nothing reaches the table before the tick";
    Abwarten([&b] { return !b.Timer2().isActive(); }, 10000);
    EXPECT_FALSE(b.Timer2().isActive()) << "the tick that applied stops the timer";
    EXPECT_EQ(t.Netz.EinstellungenAnstehend, 0);
    EXPECT_EQ(t.Netz.PartieendeGeaendert, 0);
    EXPECT_EQ(flaeche.Lage().RueckseiteSoll, 7 + 16);
    const std::vector<std::string> erwartet{
        "2Abrec2", "2EndeB30", "2EndeN8", "2 Bedingungen für Partieende wurden vom Server geändert!",
        "4Abrec2", "4EndeB30", "4EndeN8", "4 Bedingungen für Partieende wurden vom Server geändert!"};
    EXPECT_EQ(netz.gesendet, erwartet) << "every remote human seat, no computer seat";
}

TEST_F(Einstellungstisch, AClientTakesTheHostsEndOfPartieAndNewRulesReopenTheDialog) {
    t.Netz.Netzspiel = -1;
    t.Netz.IstClient = -1;
    Einstellungsbefehl& b = *einstellungen;
    b.m_regeln_click();
    EXPECT_EQ(b.Dialog(), nullptr) << "neither the host's rules came nor may the client play";

    t.Netz.ServerRegelnErhalten = -1;
    b.m_regeln_click();
    ASSERT_NE(b.Dialog(), nullptr);
    EXPECT_EQ(t.Netz.ServerRegelnErhalten, 0);
    QPointer<Einstellform> erster = b.Dialog();
    // New rules of the host while it is open: closed and shown again with them.
    t.Netz.ServerRegelnErhalten = -1;
    b.m_regeln_click();
    Abwarten([&erster] { return erster.isNull(); });
    EXPECT_TRUE(erster.isNull());
    ASSERT_NE(b.Dialog(), nullptr);
    EXPECT_TRUE(b.Dialog()->isVisible());
    b.DialogSchliessen();

    t.Einst.Abr_Option = 2;
    t.Netz.ServerAbrOption = 1;
    t.Netz.ServerEndeBei = 50;
    t.Netz.ServerEndeNach = 16;
    b.EinstUebernehmen();
    EXPECT_EQ(t.Einst.Abr_Option, 1);
    EXPECT_EQ(t.Einst.Ende_bei, 50);
    EXPECT_EQ(t.Einst.Ende_nach, 16);
    EXPECT_EQ(t.Netz.ServerAbrOption, 0);
    EXPECT_EQ(t.Netz.ServerEndeBei, 0);
    EXPECT_EQ(t.Netz.ServerEndeNach, 0);
}

TEST_F(Einstellungstisch, TheTimerDoesNothingWithoutChangesPending) {
    t.Netz.Netzspiel = -1;
    Einstellungsbefehl& b = *einstellungen;
    b.Timer2().start();
    b.Timer2Tick();
    EXPECT_TRUE(b.Timer2().isActive()) << "nothing pending: it keeps running";
    t.Netz.EinstellungenAnstehend = -1;
    t.Netz.Netzspiel = 0;
    b.Timer2Tick();
    EXPECT_TRUE(b.Timer2().isActive()) << "no network game: nothing applied";
    EXPECT_EQ(t.Netz.EinstellungenAnstehend, -1);
    b.Timer2().stop();
}

}  // namespace

namespace {

TEST_F(Einstellungstisch, TheWelcomeWindowsSettingsRunTheCommand) {
    t.Einst.Iconen = 0;
    BeimDialog([this] {
        t.Einst.Iconen = -1;
        t.Einst.Rueckseite = 4;
    });
    f.EinstellungenZeigen(t);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(einstellungen->IconenBeimOeffnen(), 0);
    EXPECT_EQ(flaeche.Lage().RueckseiteSoll, 4 + 16);
}

// The online settings are the program's, not the table's: the program's
// command shows and changes the record the start hands to the lobby and the
// network windows, and gives the store the user's own lobby server while the
// version file's stands in for it this run.
TEST_F(Einstellungstisch, TheDialogWorksOnTheProgramsOnlineSettings) {
    Dienstwerte& d = p.dienste();
    d.ProxyServer = "alt:8080";
    d.IRCServer = "irc.versionsdatei.test";
    QString gezeigt;
    antworter.Bei("einstellform", [&gezeigt](QWidget* w) {
        auto* proxy = w->findChild<QLineEdit*>("txtProxy");
        gezeigt = proxy->text();
        proxy->setText("neu:3128");
        QFocusEvent weg(QEvent::FocusOut);
        QApplication::sendEvent(proxy, &weg);
        w->findChild<QCheckBox*>("chkIP")->setChecked(true);
        KnopfDruecken(w, QString::fromUtf8("&Schließen"));
    });
    einstellungen->m_regeln_click();
    EXPECT_EQ(gezeigt, "alt:8080");
    EXPECT_EQ(d.ProxyServer, "neu:3128");
    EXPECT_EQ(d.IPErfragen, -1);
    EXPECT_EQ(d.IRCServer, "irc.versionsdatei.test");
    EXPECT_EQ(p.registrierung().Lesen("IRCServer", ""), QString::fromLatin1(StandardIRCServer));
    EXPECT_EQ(p.registrierung().Lesen("IPErfragen", ""), "True");
}

// The program as it starts (its lobby, its settings command, its network
// table): "&Schließen" takes the network adapter of the edit copy only while
// the lobby connection is closed; while it stands, the lobby table's address
// stays live and the store keeps the player's own adapter.
TEST(Programmeinstellungen, AdapterNurBeiGeschlossenerLobby) {
    struct Fall {
        const char* was;
        bool lobby;
        const char* live;
        const char* gespeichert;
    };
    const Fall faelle[] = {
        {"lobby closed", false, "10.0.0.1", "10.0.0.1"},
        {"lobby connected", true, "10.0.0.9", "-"},
    };
    for (const Fall& f : faelle) {
        EigenerOrdner ordner;
        Programmteile teile(Optionen());
        Programm& p = *teile.programm;
        ASSERT_TRUE(p.FormLoad()) << f.was;
        Tisch& t = p.tisch();
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        QTcpSocket& irc = teile.lobby->Verbindung().IRCSock();
        if (f.lobby) {
            irc.connectToHost(QHostAddress::LocalHost, server.serverPort());
            ASSERT_TRUE(irc.waitForConnected(10000)) << f.was;
        }
        t.Einst.Netzadapter = "10.0.0.1";
        Antworter antworter;
        int gezeigt = 0;
        antworter.Bei("einstellform", [&](QWidget* w) {
            ++gezeigt;
            // Meanwhile the lobby table was bound to the lobby connection's address.
            t.Einst.Netzadapter = "10.0.0.9";
            w->findChild<QCheckBox*>("speichern_jn")->setChecked(true);
            w->findChild<QCheckBox*>("animation")->toggle();
            KnopfDruecken(w, QString::fromUtf8("&Schließen"));
        });
        ASSERT_NE(p.Einstellungen(), nullptr);
        p.Einstellungen()->m_regeln_click();
        ASSERT_EQ(gezeigt, 1) << f.was;
        EXPECT_EQ(t.Einst.Netzadapter, f.live) << f.was;
        EXPECT_EQ(p.registrierung().Lesen("Netzadapter", "-").toStdString(), f.gespeichert) << f.was;
        irc.abort();
    }
}

}  // namespace
