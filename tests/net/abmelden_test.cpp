// A player leaves the host's table; the host's table commands.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>
#include <map>
#include <memory>

#include "net/chat.h"
#include "net/client.h"
#include "net/eintritt.h"
#include "net/hostparser.h"
#include "net/rahmen.h"
#include "table/mitteilungen.h"
#include "netzhilfen.h"

namespace dozo {
namespace {

using test::Gast;
using test::Hosttisch;
using test::Warten;

// Clients on seats 3 and 2, greeted and named, the game running.
struct Verlassen : ::testing::Test {
    Hosttisch h;
    std::unique_ptr<Gast> drei, zwei;
    void SetUp() override {
        drei = std::make_unique<Gast>(h.Port());
        ASSERT_EQ(h.Hinzu(*drei), 3);
        h.Benennen(3, "Bert");
        zwei = std::make_unique<Gast>(h.Port());
        ASSERT_EQ(h.Hinzu(*zwei), 2);
        h.Benennen(2, "Anna");
        // What their coming wrote and sent is not what the tests look at.
        h.chat.clear();
        h.t.ports.chatverlauf->Ersetzen("");
        h.t.Netz.Sitzungsstand = 2;
    }
};

TEST_F(Verlassen, VerloreneVerbindungGibtDenSitzDemComputer) {
    h.port.OffeneFragen(3) = KartenFrage;
    drei.reset();  // Bert closes his program
    ASSERT_TRUE(Warten([&] { return h.t.Mitspieler[3].IstComputer == -1; }));
    ASSERT_EQ(h.a.boxen.size(), 1u);
    EXPECT_EQ(h.a.boxen[0], "Die Verbindung wurde von Bert getrennt!");
    EXPECT_EQ(h.t.Einst.Spielername[3], "Computer2");
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2);
    EXPECT_EQ(std::as_const(h.port).OffeneFragen(3), 0);
    EXPECT_FALSE(h.port.SitzVerbunden(3));
    EXPECT_EQ(h.port.ChatSchluessel(3), "") << "its chat's pairing went with its record";
    EXPECT_EQ(h.t.ports.chatverlauf->Text(), "\r\n*** Bert ist abgemeldet ****");
    EXPECT_EQ(h.chat, (std::vector<std::pair<int, std::string>>{{2, "*** Bert ist abgemeldet! ***"}}));
    ASSERT_TRUE(Warten([&] { return zwei->empfangen.contains("Name3Computer2~&~"); }));
    EXPECT_EQ(h.t.Netz.Netzspiel, -1) << "Anna still plays";

    // The computer plays the seat: nothing more is sent to it or read from it.
    EXPECT_EQ(h.port.SendeServerdaten(h.t, 3, "Kart?", "3"), 0);
    h.port.Abmelden(3, true);
    EXPECT_EQ(h.a.boxen.size(), 1u) << "a second removal shows nothing";
}

TEST_F(Verlassen, LetzterSpielerEinesLanTischsBeendetDasNetzspiel) {
    int chatZu = 0, programmTimerZu = 0;
    h.port.chatfensterSchliessen = [&] { ++chatZu; };
    h.port.timerStoppen = [&] { ++programmTimerZu; };
    // The table's timers run as the network setup started them.
    for (QTimer* z : {&h.port.Pumpe(), &h.port.Begruessung(), &h.port.Einstellungstimer()}) z->start();
    h.port.Abmelden(3, false);
    EXPECT_EQ(h.t.Netz.Netzspiel, -1);
    EXPECT_TRUE(h.port.Pumpe().isActive()) << "Anna still plays";
    EXPECT_EQ(programmTimerZu, 0);
    zwei.reset();
    ASSERT_TRUE(Warten([&] { return h.t.Mitspieler[2].IstComputer == -1; }));
    EXPECT_EQ(h.t.Einst.Spielername[2], "Computer1");
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 1);
    EXPECT_EQ(h.t.Netz.Netzspiel, 0);
    EXPECT_EQ(h.a.statusleiste, std::vector<bool>{false});
    EXPECT_EQ(h.a.netzbild, std::vector<bool>{false});
    EXPECT_EQ(h.t.Menues.Automatik.Aktiv, -1) << "\"Automatisch spielen\" is available again";
    EXPECT_GE(chatZu, 1);
    // The offline table wakes no timer: the port's stopped, and the
    // program's own one with them.
    EXPECT_FALSE(h.port.Pumpe().isActive());
    EXPECT_FALSE(h.port.Begruessung().isActive());
    EXPECT_FALSE(h.port.Einstellungstimer().isActive());
    EXPECT_EQ(programmTimerZu, 1);
}

// The pump removes a player whose messages keep being refused: the seat is
// the computer's before the box about him shows, and the box waits until
// the pump's step has returned.
TEST_F(Verlassen, VonDerPumpeEntferntGehtDerSitzVorDerBoxAnDenComputer) {
    Mitteilungsschlange schlange{[] { return true; }};
    h.t.ports.mitteilungen = &schlange;
    std::vector<int> sitzBeiBox;
    std::vector<bool> imSchritt;
    h.a.beiBox = [&] {
        sitzBeiBox.push_back(h.t.Mitspieler[3].IstComputer);
        imSchritt.push_back(schlange.Lage().Haelt());
    };
    for (int i = 0; i < NetzPort::MaxAbgelehnt; ++i) h.port.Sitzpuffer(3) += "Xyzzy1~&~";
    h.port.Pumpe().start(1);
    ASSERT_TRUE(Warten([&] { return !h.a.boxen.empty(); }));
    h.port.Pumpe().stop();
    EXPECT_EQ(h.a.boxen, std::vector<std::string>{"Die Verbindung zu Spieler Bert wurde getrennt!"});
    EXPECT_EQ(sitzBeiBox, std::vector<int>{-1}) << "the computer's already";
    EXPECT_EQ(imSchritt, std::vector<bool>{false}) << "shown after the pump's step, not inside it";
}

TEST_F(Verlassen, LetzterSpielerEinesOffenenLobbytischs) {
    h.t.Netz.LobbySpiel = -1;
    h.lobby.verbunden = true;
    h.t.Netz.NachzueglerErlaubt = -1;
    h.port.Abmelden(3, false);
    h.port.Abmelden(2, false);
    EXPECT_EQ(h.t.Netz.Netzspiel, -1) << "the table keeps listening";
    EXPECT_EQ(h.a.status.back(), "Bereit und warte auf Mitspieler");
    EXPECT_EQ(h.a.statusleiste.back(), true);
    EXPECT_EQ(h.a.lauschen.back(), true) << "\"Warte auf Mitspieler\" shows again";
    EXPECT_TRUE(h.port.LauschtNoch());
    h.port.BeitrittZulassen(h.t, "127.0.0.1");
    Gast neu(h.Port());
    EXPECT_EQ(h.Hinzu(neu), 3);
    EXPECT_EQ(h.t.Mitspieler[3].WartetAufSpiel, -1);
}

TEST_F(Verlassen, AbgerisseneVerbindungZeigtEineBox) {
    // Torn off without an orderly close: still one box, one removal.
    drei->s.abort();
    ASSERT_TRUE(Warten([&] { return h.t.Mitspieler[3].IstComputer == -1; }));
    ASSERT_EQ(h.a.boxen.size(), 1u) << h.a.boxen.back();
    EXPECT_EQ(h.t.Einst.Spielername[3], "Computer2");
}

// Whatever way a player leaves by, nothing of his connection stays for the
// one who takes his seat next: no question he was asked, no bytes he left
// half sent, not his chat key, not his refusals.
TEST(Abmelden, WerDenSitzDanachNimmtBeginntOhneDenStandDesVorigen) {
    struct Tisch3 {
        Hosttisch h;
        std::unique_ptr<Gast> drei, zwei;
    };
    struct Fall {
        const char* was;
        std::function<void(Tisch3&)> gehen;
    };
    const Fall faelle[] = {
        {"he closes his program", [](Tisch3& x) { x.drei.reset(); }},
        {"his connection is torn off", [](Tisch3& x) { x.drei->s.abort(); }},
        {"the host removes him", [](Tisch3& x) { x.h.port.Abmelden(3, false); }},
        {"he floods the host",
         [](Tisch3& x) { x.drei->Senden(QByteArray(static_cast<int>(MaxOffeneNachricht) + 10, 'a')); }},
        {"his messages keep being refused",
         [](Tisch3& x) {
             x.h.port.Sitzpuffer(3).insert(0, "Xyzzy1~&~Xyzzy1~&~Xyzzy1~&~Xyzzy1~&~Xyzzy1~&~");
             for (int i = 0; i < NetzPort::MaxAbgelehnt; ++i) x.h.port.PufferAuswerten(3);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Tisch3 x;
        Hosttisch& h = x.h;
        x.drei = std::make_unique<Gast>(h.Port());
        ASSERT_EQ(h.Hinzu(*x.drei), 3);
        h.Benennen(3, "Bert");
        x.zwei = std::make_unique<Gast>(h.Port());
        ASSERT_EQ(h.Hinzu(*x.zwei), 2);
        h.Benennen(2, "Anna");
        const std::string alterSchluessel = h.port.ChatSchluessel(3);
        h.port.OffeneFragen(3) = KartenFrage;
        x.drei->Senden("Karte1");
        ASSERT_TRUE(Warten([&] { return h.port.Empfangspuffer(3) == "Karte1"; }));

        f.gehen(x);
        ASSERT_TRUE(Warten([&] { return h.t.Mitspieler[3].IstComputer == -1; }));
        EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2) << "the host and Anna";
        EXPECT_EQ(std::as_const(h.port).OffeneFragen(3), 0);
        EXPECT_EQ(std::as_const(h.port).Empfangspuffer(3), "");

        Gast neu(h.Port());
        ASSERT_EQ(h.Hinzu(neu), 3);
        EXPECT_EQ(h.t.Netz.SpielerVerbunden, 3);
        EXPECT_EQ(std::as_const(h.port).OffeneFragen(3), 0);
        EXPECT_EQ(std::as_const(h.port).Empfangspuffer(3), "");
        EXPECT_FALSE(h.port.ChatSchluessel(3).empty());
        EXPECT_NE(h.port.ChatSchluessel(3), alterSchluessel);
        EXPECT_EQ(h.port.Abgelehnt(3), 0);
        h.Benennen(3, "Cora");
        EXPECT_EQ(h.port.SendeServerdaten(h.t, 3, "Kart?", "3"), -1) << "the newcomer is sent to";
        EXPECT_TRUE(Warten([&] { return neu.empfangen.contains("Kart?3~&~"); }));
    }
}

TEST(Abmelden, DerTischchatGehtMitDerSpielverbindung) {
    Hosttisch h;
    Chat chat(h.t);
    ASSERT_TRUE(chat.Lauschen(0, "127.0.0.1"));
    h.port.ChatAnschliessen(chat);
    auto spiel = std::make_unique<Gast>(h.Port());
    const int sitz = h.Hinzu(*spiel);
    Gast plaudern(chat.Lauschport());
    ASSERT_TRUE(plaudern.Verbunden());
    plaudern.Senden(QByteArray::fromStdString(h.port.ChatSchluessel(sitz)));
    ASSERT_TRUE(Warten([&] { return chat.SitzVerbunden(sitz); }));
    h.port.BegruessungsTick();
    ASSERT_TRUE(Warten([&] { return plaudern.empfangen.contains("Willkommen in der Dozorudizo-Runde"); }));
    spiel->Senden("Name:Carl~&~");
    ASSERT_TRUE(Warten([&] {
        h.port.PumpenTick();
        return h.t.Einst.Spielername[sitz] == "Carl";
    }));
    spiel.reset();
    ASSERT_TRUE(Warten([&] { return plaudern.s.state() == QAbstractSocket::UnconnectedState; }))
        << "the chat connection of a removed player is closed too";
    EXPECT_FALSE(chat.SitzVerbunden(sitz));
    EXPECT_NE(h.t.ports.chatverlauf->Text().find("ist abgemeldet ****"), std::string::npos);
}

TEST(Abmelden, SitzVierHeisstComputer3) {
    Hosttisch h;
    for (int s = 2; s <= 4; ++s) h.port.OhneVerbindungSitzend(s);
    h.t.Einst.Spielername[4] = "Cora";
    h.a.antwort = -1;
    h.port.SpielerAbmeldenKlick(4);
    EXPECT_EQ(h.a.fragen, std::vector<std::string>{"Möchten Sie Cora wirklich abmelden?"});
    EXPECT_EQ(h.t.Einst.Spielername[4], "Computer3");
    EXPECT_EQ(h.t.Mitspieler[4].IstComputer, -1);
    h.a.antwort = 0;
    h.t.Einst.Spielername[2] = "Anna";
    h.port.SpielerAbmeldenKlick(2);
    EXPECT_EQ(h.t.Mitspieler[2].IstComputer, 0) << "No keeps the player";
}

TEST(Netzstart, PieptSolangeEineBegruessungOffenIstUndStartetDanach) {
    Hosttisch h;
    Gast g(h.Port());
    h.Hinzu(g);
    h.port.NetzstartKlick();
    EXPECT_EQ(h.a.piepen, 1);
    EXPECT_EQ(h.t.Netz.Sitzungsstand, 3);
    h.port.BegruessungsTick();
    h.port.NetzstartKlick();
    EXPECT_EQ(h.t.Netz.Sitzungsstand, 2);
    EXPECT_EQ(h.a.status.back(), "Spiel gestartet! Bitte warten...");
    EXPECT_FALSE(h.port.LauschtNoch()) << "a LAN table takes nobody once it plays";
    EXPECT_FALSE(h.port.Begruessung().isActive());
}

// Fault mended: the host's first game waited for a ready answer that a client
// sends only before the later games, so a table never reached its first deal.
TEST(Netzstart, DasErsteSpielBeginntMitDemStartOhneBereitmeldung) {
    Hosttisch h;
    quint16 port = 0;
    std::unique_ptr<Gast> g;
    bool fenster = false;
    // The new-partie dialog opens the table; the client joins while the waiting window shows.
    h.port.anmeldungZeigen = [&] {
        EXPECT_TRUE(h.port.Lauschen(0, "127.0.0.1"));
        port = h.port.Lauschport();
        h.t.Netz.Netzspiel = -1;
        h.port.Pumpe().start();
        return 0;
    };
    h.port.wartefensterZeigen = [&] {
        fenster = true;
        g = std::make_unique<Gast>(port);
    };
    h.port.wartefensterSchliessen = [&] { fenster = false; };
    h.port.Begruessung().setInterval(100);
    h.port.Pumpe().setInterval(20);
    QTimer start;
    bool gesendet = false;
    QObject::connect(&start, &QTimer::timeout, &start, [&] {
        // "&Spiel starten" once the player has been greeted and named itself.
        if (!g || !g->empfangen.contains("Name?x~&~")) return;
        if (!gesendet) {
            g->Senden("Name:Carl~&~");
            gesendet = true;
        } else if (h.t.Einst.Spielername[h.port.ZuletztGesetzt()] == "Carl") {
            h.t.Netz.SofortStarten = -1;
        }
    });
    start.start(10);
    h.port.TischEinrichten(h.t);
    EXPECT_EQ(h.t.Netz.Sitzungsstand, 2);
    EXPECT_EQ(h.t.Netz.Netzspiel, -1);
    EXPECT_FALSE(fenster) << "the waiting window closes when the game starts";
    ASSERT_TRUE(g);
    for (const std::string& m : g->Nachrichten()) {
        EXPECT_NE(m, "SBerex") << "no ready handshake before the first deal";
        EXPECT_NE(m, "ABerex");
    }
    // The later games have their ready handshake.
    QTimer bereit;
    QObject::connect(&bereit, &QTimer::timeout, &bereit, [&] {
        if (g->empfangen.contains("SBerex~&~") && !g->empfangen.contains("CBere")) g->Senden("CBerex~&~");
    });
    bereit.start(10);
    h.port.SpielHandshake(h.t);
    EXPECT_EQ(h.t.Netz.AlleBereit, -1);
    ASSERT_TRUE(Warten([&] { return g->empfangen.contains("ABerex~&~"); }));
}

// Between the games the host tells its player what it waits for, and the
// settings may be changed while the others get ready.
TEST(Netzstart, ZwischenDenSpielenSagtDerGastgeberWorauf) {
    for (const bool neuePartie : {true, false}) {
        SCOPED_TRACE(neuePartie);
        Hosttisch h;
        Gast g(h.Port());
        h.Hinzu(g);
        h.port.BegruessungsTick();
        ASSERT_TRUE(Warten([&] { return g.empfangen.contains("Name?x~&~"); }));
        g.empfangen.clear();
        h.t.Netz.Sitzungsstand = 2;
        h.t.NeuePartieMelden = neuePartie ? -1 : 0;
        h.a.menue["m_regeln"] = false;
        h.a.status.clear();
        // What the host's player saw while the client got ready.
        std::vector<std::string> status;
        bool regeln = false;
        QTimer bereit;
        QObject::connect(&bereit, &QTimer::timeout, [&] {
            h.port.PumpenTick();
            if (!g.empfangen.contains("SBerex~&~") || g.empfangen.contains("CBere")) return;
            status = h.a.status;
            regeln = h.a.menue["m_regeln"];
            g.Senden("CBerex~&~");
        });
        bereit.start(10);
        h.port.SpielHandshake(h.t);
        ASSERT_TRUE(Warten([&] { return g.empfangen.contains("ABerex~&~"); }));
        std::vector<std::string> erwartet{"Warte bis alle Mitspieler bereit sind..."};
        if (neuePartie) erwartet.insert(erwartet.begin(), "Neue Partie wird gestartet...");
        EXPECT_EQ(status, erwartet);
        EXPECT_TRUE(regeln) << "the settings command is enabled during the wait";
        EXPECT_EQ(g.Nachrichten().front(), neuePartie ? "NeuePx" : "SBerex");
    }
}

// A host greets nobody while its player has a box open. A late joiner waits
// for its seat meanwhile: while the host's player thinks ten minutes over
// the solo question no time-out box comes, and the table is joined.
TEST(Netzstart, EinNachzueglerWartetSolangeDerGastgeberInEinerBoxSitzt) {
    // A clock that jumps to the next planned event.
    struct Sprunguhr : Zeit {
        std::multimap<long long, std::function<void()>> plan;
        bool WartenBis(const std::function<bool()>& bedingung, int ms) override {
            const long long ende = ms < 0 ? LLONG_MAX : Jetzt() + ms;
            while (!bedingung()) {
                auto it = plan.begin();
                if (it == plan.end() || it->first > ende) {
                    if (ms < 0) return false;
                    Vorstellen(ende - Jetzt());
                    return bedingung();
                }
                if (it->first > Jetzt()) Vorstellen(it->first - Jetzt());
                auto f = std::move(it->second);
                plan.erase(it);
                f();
            }
            return true;
        }
    } uhr;
    struct Anzeige : test::Zeuge {
        std::vector<long long> zeitBoxen;
        Zeit* uhr = nullptr;
        int NochmalVersuchenFrage(const Tisch&, const std::string&) override {
            zeitBoxen.push_back(uhr->Jetzt());
            return 2;
        }
        void ProgrammSofortBeenden(Tisch&) override {}
    } a;
    a.uhr = &uhr;
    Tisch t;
    NetzPort port{t};
    t.ports.anzeige = &a;
    t.ports.zeit = &uhr;
    t.ports.netz = &port;
    t.Netz.IstClient = -1;
    port.anmeldungZeigen = [&t] {
        t.Netz.Netzspiel = -1;
        return 0;
    };
    // The host's messages, read as a connection of their own would read them.
    Eintritt gruss;
    uhr.plan.emplace(10 * 60000, [&t, &gruss] { VerarbeiteServerdaten(t, gruss, "CompN2"); });
    uhr.plan.emplace(10 * 60000 + 5000, [&t, &gruss] { VerarbeiteServerdaten(t, gruss, "Vorha1"); });
    port.TischEinrichten(t);
    EXPECT_TRUE(a.zeitBoxen.empty()) << a.zeitBoxen.front();
    EXPECT_EQ(t.Netz.EigenerServerSitz, 2);
    EXPECT_EQ(t.Netz.Sitzungsstand, 2);
    EXPECT_EQ(t.BeendenAngefordert, 0);
}

// A late joiner plays from the first deal after its name was taken. One
// whose name is still to come, or whose name was refused and who chooses
// another, is sent nothing of the deal, the computer plays his seat and the
// host waits for nobody; the deal after his name was taken is his.
// Fault mended: the newcomer who chose another name was made a player at
// the next deal, sent it as "Computer2", and the host waited for his 180 s.
TEST(Netzstart, NachzueglerSpieltAbDemErstenSpielNachSeinemNamen) {
    struct Fall {
        const char* was;
        const char* antwort;  // to the name question before the deal; none when null
        bool spielt;          // at that deal
    };
    for (const Fall& f : {Fall{"named", "Name:Bert~&~", true}, Fall{"no name yet", nullptr, false},
                          Fall{"refused, chooses", "Name:Gastgeber~&~", false},
                          Fall{"empty, chooses", "Name:~&~", false}}) {
        SCOPED_TRACE(f.was);
        Hosttisch h;
        h.t.Netz.LobbySpiel = -1;
        h.t.Netz.NachzueglerErlaubt = -1;
        h.t.Netz.Sitzungsstand = 2;
        h.port.BeitrittZulassen(h.t, "127.0.0.1");
        Gast g(h.Port());
        const int sitz = h.Hinzu(g);
        h.port.BegruessungsTick();
        ASSERT_TRUE(Warten([&] { return g.empfangen.contains("Name?x~&~"); }));
        // The answer read: a name taken, or its person choosing.
        const auto antworten = [&](const char* antwort) {
            g.Senden(antwort);
            const bool bert = std::string(antwort) == "Name:Bert~&~";
            ASSERT_TRUE(Warten([&] {
                h.port.PumpenTick();
                return bert ? h.t.Einst.Spielername[sitz] == "Bert" : h.port.Waehlt(sitz);
            }));
        };
        // What it was sent of a deal: the names and questions that answer
        // its own name may still be on their way.
        const auto spielnachrichten = [&] {
            std::vector<std::string> n;
            for (const std::string& m : g.Nachrichten())
                if (m.rfind("Name", 0) != 0) n.push_back(m);
            return n;
        };
        if (f.antwort) antworten(f.antwort);
        EXPECT_EQ(h.t.Mitspieler[sitz].WartetAufSpiel, -1) << "it waits until a deal";
        EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, -1);
        h.t.Spielnummer = 4;
        h.t.Vorhandspieler = 2;
        h.t.Mitspieler[1].Gesamtpunkte = 12;
        h.t.Mitspieler[3].Gesamtpunkte = -12;
        // A player is ready once asked; a seat that is none never answers.
        QTimer bereit;
        QObject::connect(&bereit, &QTimer::timeout, &bereit, [&] {
            if (h.t.Mitspieler[sitz].IstComputer == 0 && g.empfangen.contains("SBerex~&~") && !g.empfangen.contains("CBere"))
                g.Senden("CBerex~&~");
            h.port.PumpenTick();
        });
        bereit.start(10);
        QTimer notbremse;
        notbremse.setSingleShot(true);
        QObject::connect(&notbremse, &QTimer::timeout, &notbremse, [&] { h.t.BeendenAngefordert = -1; });
        notbremse.start(3000);
        const auto geben = [&] {
            g.empfangen.clear();
            h.port.SpielHandshake(h.t);
            EXPECT_EQ(h.t.BeendenAngefordert, 0) << "the host waited";
            h.t.BeendenAngefordert = 0;
        };
        geben();
        const std::vector<std::string> spiel{"Lfdsp4", "Gpkt112", "Gpkt20", "Gpkt3-12", "Gpkt40", "Vorha2", "SBerex", "ABerex"};
        if (f.spielt) {
            EXPECT_EQ(h.t.Mitspieler[sitz].WartetAufSpiel, 0);
            EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, 0);
            ASSERT_TRUE(Warten([&] { return g.empfangen.contains("ABerex~&~"); }));
            EXPECT_EQ(spielnachrichten(), spiel);
            EXPECT_TRUE(h.port.Begruessung().isActive()) << "an open lobby table goes on greeting";
            continue;
        }
        EXPECT_EQ(h.t.Mitspieler[sitz].WartetAufSpiel, -1);
        EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, -1);
        test::Laufen(50);
        EXPECT_TRUE(spielnachrichten().empty()) << g.empfangen.toStdString();
        // Its name taken, it still waits for the next deal, which is its.
        antworten("Name:Bert~&~");
        EXPECT_EQ(h.t.Mitspieler[sitz].WartetAufSpiel, -1);
        notbremse.start(3000);
        geben();
        EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, 0);
        ASSERT_TRUE(Warten([&] { return g.empfangen.contains("ABerex~&~"); }));
        EXPECT_EQ(spielnachrichten(), spiel);
    }
}

// Fault mended: the host cleared the ready marks when its handshake began, so
// a client that was ready first and had answered already was waited for in vain.
TEST(Netzstart, FruehesBereitGehtNichtVerloren) {
    Hosttisch h;
    Gast g(h.Port());
    const int sitz = h.Hinzu(g);
    h.port.BegruessungsTick();
    h.t.Netz.Sitzungsstand = 2;
    g.Senden("CBerex~&~");
    ASSERT_TRUE(Warten([&] { return !h.port.Empfangspuffer(sitz).empty(); }));
    h.port.PumpenTick();
    ASSERT_EQ(h.t.Netz.AlleBereit, -1);
    // Without the early answer the wait would never end: the test ends it.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, &notbremse, [&] { h.t.BeendenAngefordert = -1; });
    notbremse.start(3000);
    h.port.SpielHandshake(h.t);
    EXPECT_EQ(h.t.BeendenAngefordert, 0);
    ASSERT_TRUE(Warten([&] { return g.empfangen.contains("ABerex~&~"); }));
}

TEST(Netzstart, OhneMitspielerSpieltDerLanTischAlleinDerOffeneLobbytischWartet) {
    for (bool lobby : {false, true}) {
        Hosttisch h;
        h.t.Netz.LobbySpiel = lobby ? -1 : 0;
        h.t.Netz.NachzueglerErlaubt = lobby ? -1 : 0;
        h.t.Netz.Sitzungsstand = 2;
        h.port.SpielHandshake(h.t);
        EXPECT_EQ(h.t.Netz.Netzspiel, lobby ? -1 : 0) << lobby;
        EXPECT_EQ(h.port.LauschtNoch(), lobby) << lobby;
    }
}

TEST(Servermenue, NurFuerDenGastgeberEinesLobbytischs) {
    Hosttisch h;
    EXPECT_FALSE(h.port.ServermenueOeffnen(true));
    h.t.Netz.LobbySpiel = -1;
    h.t.Netz.NachzueglerErlaubt = -1;
    h.t.AmZug = 1;
    h.t.Mitspieler[2].WartetAufSpiel = -1;
    h.t.Einst.Spielername[2] = "Anna";
    auto m = h.port.ServermenueOeffnen(false);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->keineSpieler);
    EXPECT_TRUE(m->foyer) << "the host is alone and to move";
    EXPECT_FALSE(m->spieler[2]) << "labLauschen leaves the player items as they were";
    m = h.port.ServermenueOeffnen(true);
    EXPECT_TRUE(m->spieler[2]);
    EXPECT_EQ(m->texte[2], "Anna abmelden");
    EXPECT_FALSE(m->spieler[3]);
    EXPECT_FALSE(h.port.NamenmenueOeffnen(2)) << "not for a waiting late joiner";
    h.t.Mitspieler[3].IstComputer = 0;
    EXPECT_TRUE(h.port.NamenmenueOeffnen(3));
    EXPECT_EQ(h.port.AngeklickterSitz, 3);
}

TEST(Servermenue, ZurueckInsFoyerNurAlleinUndAmZug) {
    struct Fall {
        const char* was;
        int verbunden, amZug, nachzuegler;
        bool foyer;
    };
    // One table through its moments in turn: what was shown before never
    // carries over to the next opening of the menu.
    const Fall faelle[] = {
        {"alone and to move", 1, 1, -1, true},
        {"a player sat down", 2, 1, -1, false},
        {"alone again", 1, 1, -1, true},
        {"alone, the computer to move", 1, 3, -1, false},
        {"alone and to move once more", 1, 1, -1, true},
        {"no further players admitted", 1, 1, 0, false},
    };
    Hosttisch h;
    h.t.Netz.LobbySpiel = -1;
    for (const Fall& f : faelle) {
        h.t.Netz.SpielerVerbunden = f.verbunden;
        h.t.AmZug = f.amZug;
        h.t.Netz.NachzueglerErlaubt = f.nachzuegler;
        for (bool netzbild : {false, true}) {
            const auto m = h.port.ServermenueOeffnen(netzbild);
            ASSERT_TRUE(m) << f.was;
            EXPECT_EQ(m->foyer, f.foyer) << f.was << (netzbild ? " (labserver)" : " (labLauschen)");
            EXPECT_EQ(m->keineSpieler, f.nachzuegler == -1) << f.was;
        }
        // The click itself asks the same, for a menu that stayed open meanwhile.
        EXPECT_EQ(h.port.FoyerErlaubt(), f.foyer) << f.was;
    }
}

TEST(Servermenue, KeineWeiterenSpieler) {
    Hosttisch h;
    int abgemeldet = 0;
    h.port.lobbyAbmelden = [&] { ++abgemeldet; };
    h.t.Netz.LobbySpiel = -1;
    h.t.Netz.NachzueglerErlaubt = -1;
    h.port.KeineSpielerKlick();
    EXPECT_EQ(abgemeldet, 0) << "answered No";
    h.a.antwort = -1;
    h.port.KeineSpielerKlick();
    EXPECT_EQ(abgemeldet, 1);
    EXPECT_EQ(h.t.Netz.NachzueglerErlaubt, 0);
    EXPECT_EQ(h.t.Netz.Netzspiel, 0) << "the host was alone";
    EXPECT_FALSE(h.port.LauschtNoch());
}

}  // namespace
}  // namespace dozo
