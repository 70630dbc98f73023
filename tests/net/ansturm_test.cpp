// Strangers in numbers at the host's game port, and a client the host turns
// away. The host's notices are the program's own queue, so a box that a
// socket's or timer's handler asks for would be seen as asked from there.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <sys/resource.h>

#include "fremder.h"
#include "game/programmtexte.h"
#include "net/netzport.h"
#include "table/mitteilungen.h"

namespace dozo {
namespace {

using test::Fremder;
using test::Warten;

constexpr int Anlauf = 10000;

// A host table whose boxes wait for the event loop as in the program, with
// its greeting and pump running fast.
struct Hostansturm {
    test::Hosttisch h;
    Mitteilungsschlange schlange{[] { return true; }};
    Hostansturm() {
        h.t.ports.mitteilungen = &schlange;
        h.port.Begruessung().setInterval(5);
        h.port.Pumpe().setInterval(5);
        h.port.Pumpe().start();
    }
    ~Hostansturm() {
        h.port.Pumpe().stop();
        h.port.Begruessung().stop();
        for (const std::string& r : h.a.rahmen) EXPECT_EQ(r, "") << "a box asked from a handler";
    }
    // Every socket the host took is freed but those of the players still
    // seated, and nothing is pending any more.
    bool AllesFrei(std::size_t sitzend = 0) {
        return Warten(
            [&] { return h.port.Freigegeben() + sitzend == h.port.Angenommen() && schlange.Wartend() == 0; }, Anlauf);
    }
    // Nothing of a player leaving: no box, no notice, no word to the others.
    void KeinAbschied(const std::string& was) {
        EXPECT_TRUE(h.a.boxen.empty()) << was << ": " << (h.a.boxen.empty() ? "" : h.a.boxen.front());
        EXPECT_TRUE(h.a.fragen.empty()) << was;
        for (const auto& [sitz, zeile] : h.chat) EXPECT_EQ(zeile.find("abgemeldet"), std::string::npos) << was;
        EXPECT_EQ(h.t.ports.chatverlauf->Text().find("abgemeldet"), std::string::npos) << was;
    }
};

struct Ansturm : ::testing::Test, Hostansturm {};

// A client of ours, seated under its name.
struct Gastspieler {
    Tisch t;
    test::Zeuge a;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    explicit Gastspieler(quint16 host, const std::string& name = "Bert") {
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &port;
        port.sofortBeenden = [] {};
        t.Netz.IstClient = -1;
        t.Netz.Netzspiel = -1;
        t.Einst.Spielername[1] = name;
        port.Verbinden("127.0.0.1", host);
    }
    // Works off what came and answers the name question once it came.
    void Antworten() {
        for (int i = 0; i < 40 && port.PufferAuswerten(1); ++i) {
        }
        if (t.Netz.NamensFrageErhalten == 0) return;
        t.Netz.NamensFrageErhalten = 0;
        port.SendeClientdaten(t, "Name:", t.Einst.Spielername[1]);
    }
    // The seat of the host's table that took the name, 0 while none.
    static int Sitz(const test::Hosttisch& h, const std::string& name) {
        for (int s = 2; s <= 4; ++s)
            if (h.t.Einst.Spielername[s] == name && h.t.Mitspieler[s].IstComputer == 0) return s;
        return 0;
    }
    bool Sitzt(const test::Hosttisch& h, const std::string& name = "Bert") {
        return Warten(
            [&] {
                Antworten();
                return Sitz(h, name) != 0;
            },
            Anlauf);
    }
};

TEST_F(Ansturm, TausendMalVerbindenUndSchliessen) {
    h.port.Begruessung().start();
    Fremder wirbel(h.Port(), Fremder::Wirbel{1000, "127.0.0.2"});
    ASSERT_TRUE(wirbel.Gewirbelt(60000));
    ASSERT_TRUE(AllesFrei()) << h.port.Freigegeben() << " of " << h.port.Angenommen();
    EXPECT_GT(h.port.Angenommen(), 0u);
    KeinAbschied("a thousand connections that close at once");
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 1);
    EXPECT_EQ(h.port.Beiseite(), 0u);
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(h.t.Mitspieler[s].IstComputer, -1) << s;
    // The table is as open as before, to the address that went silent so
    // often too: nobody is turned away for his address.
    Gastspieler g(h.Port());
    EXPECT_TRUE(g.Sitzt(h));
    const std::size_t vorher = h.port.Angenommen();
    Fremder noch(h.Port(), Fremder::Kreis{1, "127.0.0.2", 0});
    ASSERT_TRUE(Warten([&] { return h.port.Angenommen() == vorher + 1; }, Anlauf));
    EXPECT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 3; }, Anlauf)) << "taken onto a free seat";
}

TEST_F(Ansturm, WerNieSpielerWarGehtOhneWort) {
    Gastspieler bert(h.Port());
    ASSERT_TRUE(bert.Sitzt(h));
    struct Fall {
        const char* was;
        bool gegruesst;
    };
    for (const Fall fall : {Fall{"closes before its greeting", false}, Fall{"closes after its greeting", true}}) {
        h.port.Begruessung().stop();
        Fremder f(h.Port());
        ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 3; }, Anlauf)) << fall.was;
        const int sitz = h.port.ZuletztGesetzt();
        if (fall.gegruesst) {
            h.port.BegruessungsTick();
            ASSERT_TRUE(Warten([&] { return f.Lesen().contains("Name?x~&~"); })) << fall.was;
        } else {
            EXPECT_GT(h.port.BegruessungOffen(sitz), 0) << fall.was;
        }
        const std::size_t gelesen = bert.port.Empfangspuffer(1).size();
        ASSERT_TRUE(f.Schliessen());
        ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2; }, Anlauf)) << fall.was;
        h.port.Begruessung().start();
        test::Laufen(100);
        EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, -1) << fall.was;
        EXPECT_EQ(h.port.BegruessungOffen(sitz), 0) << fall.was;
        EXPECT_EQ(bert.port.Empfangspuffer(1).find("Name", gelesen), std::string::npos) << fall.was << ": the others are told nothing";
        KeinAbschied(fall.was);
    }
    EXPECT_TRUE(AllesFrei(1)) << "Bert's connection stays";
}

// Strangers that hold more connections than the process has descriptors
// for: the door rests while it has none, goes on once the system gives some
// again, and the table stays a network table without a word.
TEST_F(Ansturm, OhneDeskriptorenRuhtDieTuerUndNimmtDanachWieder) {
    rlimit vorher{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &vorher), 0);
    constexpr int Zahl = 40;
    Fremder reihe(h.Port(), Fremder::Reihe{Zahl, 20});
    ASSERT_TRUE(Warten([&] { return h.port.Angenommen() > 0; }, Anlauf));
    // As many descriptors as are open now, and a few.
    const auto offen = static_cast<rlim_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                         std::filesystem::directory_iterator{}));
    rlimit eng = vorher;
    eng.rlim_cur = std::min(vorher.rlim_cur, offen + 4);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &eng), 0);
    const bool gestockt = Warten([&] { return reihe.Gereiht(0); }, Anlauf) && h.port.Angenommen() < Zahl;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &vorher), 0);
    EXPECT_TRUE(gestockt) << "the door ran out of descriptors";
    EXPECT_TRUE(Warten([&] { return h.port.Angenommen() == Zahl; }, Anlauf)) << h.port.Angenommen();
    EXPECT_TRUE(h.port.LauschtNoch());
    EXPECT_EQ(h.t.Netz.Netzspiel, -1);
    KeinAbschied("the door out of descriptors");
}

// A named player who leaves is told of in a box, and the box is asked for
// after the socket's handler has returned, from the event loop.
TEST_F(Ansturm, DerAbschiedEinesSpielersKommtNachDemHandler) {
    auto bert = std::make_unique<Gastspieler>(h.Port());
    ASSERT_TRUE(bert->Sitzt(h));
    const int sitz = Gastspieler::Sitz(h, "Bert");
    bert.reset();
    ASSERT_TRUE(Warten([&] { return !h.a.boxen.empty(); }, Anlauf));
    EXPECT_EQ(h.a.boxen, std::vector<std::string>{"Die Verbindung wurde von Bert getrennt!"});
    EXPECT_EQ(h.a.rahmen, std::vector<std::string>{""});
    EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, -1);
    EXPECT_TRUE(AllesFrei());
}

// The name's time runs out while its name is being applied, and a tick of
// the greeting comes in the middle of it (the game's waits turn the event
// loop): the name is taken, the seat stays its player's.
TEST(Namensfrist, LaeuftNichtAbWaehrendDerNameAnkommt) {
    test::Hosttisch h;
    test::Stellzeit& zeit = h.zeit;
    Gastspieler g(h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2 && g.port.ClientVerbunden(); }, Anlauf));
    h.port.Begruessung().stop();
    const int sitz = h.port.ZuletztGesetzt();
    h.port.BegruessungsTick();
    ASSERT_TRUE(h.port.Namenlos(sitz));
    int mitten = 0;
    h.port.chatfensterZeigen = [&] {
        ++mitten;
        zeit.Stellen(NetzPort::Namensfrist + 1);
        h.port.BegruessungsTick();
    };
    ASSERT_TRUE(Warten([&] {
        g.Antworten();
        h.port.PumpenTick();
        return h.t.Einst.Spielername[sitz] == "Bert";
    }, Anlauf));
    EXPECT_EQ(mitten, 1);
    EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, 0);
    EXPECT_TRUE(h.port.SitzVerbunden(sitz));
    EXPECT_FALSE(h.port.Namenlos(sitz));
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2);
}

// Silent strangers from the players' own address fill the room that silence
// may take, on every seat and beside the table: past it a newcomer is turned
// away while all of them were asked a moment ago; once that moment is over,
// the one asked longest ago makes room, and a real player is seated.
TEST(Ansturmtisch, StummeHaltenKeinenEchtenFern) {
    Hostansturm x;
    test::Stellzeit& zeit = x.h.zeit;
    // The least room a host has, whatever its descriptors.
    ASSERT_GE(x.h.port.Raum(), NetzPort::MaxNamenlose);
    x.h.port.RaumBegrenzen(NetzPort::MaxNamenlose);
    x.h.port.Begruessung().start();
    const int zahl = static_cast<int>(NetzPort::MaxNamenlose) + 4;
    Fremder stumme(x.h.Port(), Fremder::Kreis{zahl, "127.0.0.1", 1 << 30});
    ASSERT_TRUE(Warten([&] { return x.h.port.Angenommen() == static_cast<std::size_t>(zahl); }, Anlauf));
    ASSERT_TRUE(Warten([&] { return stumme.Zu(0) == static_cast<int>(NetzPort::MaxNamenlose); }, Anlauf))
        << "past the room the last ones are turned away";
    EXPECT_EQ(x.h.t.Netz.SpielerVerbunden, 4);
    EXPECT_EQ(x.h.port.Beiseite(), NetzPort::MaxNamenlose - 3);
    ASSERT_TRUE(Warten([&] { return x.h.port.AlleBegruesst() && x.h.port.Namenlos(4); }, Anlauf));
    {
        Gastspieler frueh(x.h.Port());
        EXPECT_TRUE(Warten([&] { return frueh.port.Abgewiesen(); }, Anlauf)) << "nobody asked a moment ago makes room";
    }
    zeit.Stellen(NetzPort::Schonzeit);
    Gastspieler g(x.h.Port());
    EXPECT_TRUE(g.Sitzt(x.h));
    EXPECT_NE(g.t.Netz.EigenerServerSitz, 0);
    EXPECT_EQ(x.h.t.Netz.SpielerVerbunden, 4);
    EXPECT_EQ(stumme.Zu(0), static_cast<int>(NetzPort::MaxNamenlose) - 1)
        << "one made room: the holder asked first, whose seat the player took";
    x.KeinAbschied("silent strangers");
}

// One program keeps four silent connections from another address in
// rotation: each closes just before its time for the name is up and comes
// back at once, and so does each that the host turns away. A player who
// tries again at a person's pace is seated within five seconds of the
// host's clock, which the test moves on in the pump's steps: his answer
// takes a seat from a silent holder.
TEST(Ansturmtisch, StummeImWechselHaltenKeinenEchtenFern) {
    test::Hosttisch h;
    // The greeting runs on the test's steps.
    h.port.Begruessung().setInterval(24 * 3600 * 1000);
    Fremder kreis(h.Port(), Fremder::Kreis{4, "127.0.0.2", 9000});
    ASSERT_TRUE(Warten([&] { return h.port.Angenommen() == 4; }, Anlauf));
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 4);
    EXPECT_EQ(h.port.Beiseite(), 1u);
    h.port.BegruessungsTick();
    std::unique_ptr<Gastspieler> bert;
    bool gefragt = false;
    int versuche = 0;
    int geoeffnet = 4;
    int abgewiesen = 0;
    long long naechster = 1000;
    long long gesetzt = -1;
    // The connections the host still holds, and whether the player's is one.
    const auto offen = [&] { return static_cast<int>(h.port.Angenommen() - h.port.Freigegeben()); };
    const auto bertOffen = [&] { return bert && !bert->port.Abgewiesen() ? 1 : 0; };
    for (long long t = 500; t <= 30000 && gesetzt < 0; t += 500) {
        SCOPED_TRACE(t);
        h.zeit.Stellen(t);
        // The strangers first, as a program that answers every close at
        // once: those of their age close, and the host sees them go; then
        // each comes again.
        int bleiben = -1;
        ASSERT_TRUE(Warten([&] {
            bleiben = kreis.Zu(t);
            return bleiben >= 0 && offen() == bleiben + bertOffen();
        }, Anlauf));
        geoeffnet = kreis.Auf(t);
        ASSERT_GE(geoeffnet, 0);
        ASSERT_TRUE(Warten([&] { return h.port.Angenommen() == static_cast<std::size_t>(geoeffnet + versuche); }, Anlauf));
        // The player tries again some seconds after the table was full.
        if ((!bert || bert->port.Abgewiesen()) && t >= naechster) {
            if (bert) ++abgewiesen;
            bert.reset();
            bert = std::make_unique<Gastspieler>(h.Port());
            ++versuche;
            gefragt = false;
            naechster = t + 3000;
            ASSERT_TRUE(Warten([&] { return h.port.Angenommen() == static_cast<std::size_t>(geoeffnet + versuche); }, Anlauf));
        }
        if (t % 2000 == 0) h.port.BegruessungsTick();
        // Once greeted, its client answers the question.
        if (bert && !gefragt && !bert->port.Abgewiesen()) {
            gefragt = Warten([&] {
                for (int i = 0; i < 40 && bert->port.PufferAuswerten(1); ++i) {
                }
                return bert->t.Netz.NamensFrageErhalten != 0 || bert->port.Abgewiesen();
            }, t % 2000 == 0 ? 2000 : 0) && bert->t.Netz.NamensFrageErhalten != 0;
            if (gefragt) {
                bert->t.Netz.NamensFrageErhalten = 0;
                ASSERT_EQ(bert->port.SendeClientdaten(bert->t, "Name:", "Bert"), -1);
                ASSERT_TRUE(Warten([&] { return bert->port.Unversandt(1) == 0; }));
            }
        }
        Warten([&] {
            h.port.PumpenTick();
            return Gastspieler::Sitz(h, "Bert") != 0;
        }, gefragt ? 200 : 0);
        if (Gastspieler::Sitz(h, "Bert") != 0) gesetzt = t;
    }
    ASSERT_GE(gesetzt, 0) << versuche << " tries, " << abgewiesen << " turned away";
    EXPECT_LE(gesetzt, 5000);
    EXPECT_EQ(h.a.beendet, 0);
    EXPECT_EQ(bert->a.beendet, 0);
    EXPECT_TRUE(h.a.boxen.empty());
    EXPECT_FALSE(h.port.Namenlos(Gastspieler::Sitz(h, "Bert")));
    std::cout << "[          ] seated at " << gesetzt << " ms of the host's clock after " << versuche << " tries\n";
}

// A host that turns the client away before any greeting: the player is told
// so and is back in the network setup; the program goes on.
TEST(Abweisung, ZurueckInDieAnmeldung) {
    Fremder host(Fremder::Abweisend{});
    ASSERT_NE(host.Port(), 0);
    Tisch t;
    test::Zeuge a;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    Mitteilungsschlange schlange{[] { return true; }};
    t.ports.anzeige = &a;
    t.ports.zeit = &zeit;
    t.ports.netz = &port;
    t.ports.mitteilungen = &schlange;
    int beendet = 0, anmeldungen = 0;
    port.sofortBeenden = [&] { ++beendet; };
    port.anmeldungZeigen = [&] {
        // The second time the player ends the dialog; until then the
        // program went on.
        EXPECT_EQ(beendet, 0);
        if (++anmeldungen > 1) return 2;
        t.Netz.IstClient = -1;
        t.Netz.Netzspiel = -1;
        port.Verbinden("127.0.0.1", host.Port());
        EXPECT_TRUE(Warten([&] { return port.ClientVerbunden(); }, Anlauf));
        return 0;
    };
    port.TischEinrichten(t);
    EXPECT_EQ(anmeldungen, 2) << "back in the network setup";
    EXPECT_EQ(a.boxen, std::vector<std::string>{"Der Tisch ist voll oder nimmt zur Zeit keine Mitspieler an!" +
                                                Zeilenumbruch + "Bitte versuchen Sie es später noch einmal."});
    EXPECT_EQ(a.rahmen, std::vector<std::string>{""});
    EXPECT_EQ(a.beendet, 0);
    EXPECT_EQ(beendet, 1) << "only by the player's own choice";
    EXPECT_EQ(t.Netz.Netzspiel, 0);
}

// The box of a failed connection ends that connection, not the one that
// holds its place by the time the box shows: the player tried again
// meanwhile, and the new connection stays.
TEST(Clientfehler, DieBoxEndetDieVerbindungDieFehlte) {
    quint16 zu = 0;
    {
        QTcpServer frei;
        ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
        zu = frei.serverPort();
    }
    Fremder host;
    ASSERT_NE(host.Port(), 0);
    Tisch t;
    test::Zeuge a;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    bool vorne = true;  // a box is in front
    Mitteilungsschlange schlange{[&] { return !vorne; }};
    t.ports.anzeige = &a;
    t.ports.zeit = &zeit;
    t.ports.netz = &port;
    t.ports.mitteilungen = &schlange;
    int beendet = 0;
    port.sofortBeenden = [&] { ++beendet; };
    t.Netz.IstClient = -1;
    t.Netz.Netzspiel = -1;
    port.Verbinden("127.0.0.1", zu);
    ASSERT_TRUE(Warten([&] { return schlange.Wartend() == 1; }, Anlauf)) << "the refused connection's box";
    port.Verbinden("127.0.0.1", host.Port());
    ASSERT_TRUE(Warten([&] { return port.ClientVerbunden(); }, Anlauf));
    vorne = false;
    schlange.Nachsehen();
    ASSERT_TRUE(Warten([&] { return a.boxen.size() == 1; }, Anlauf));
    EXPECT_EQ(a.boxen[0].rfind("Fehler! Die Verbindung zum Server ist unterbrochen!", 0), 0u) << a.boxen[0];
    EXPECT_EQ(beendet, 1);
    // The new connection still carries what is sent on it.
    EXPECT_EQ(port.SendeClientdaten(t, "Chat:", "noch da"), -1);
    QByteArray gelesen;
    EXPECT_TRUE(Warten([&] { return (gelesen += host.Lesen()).contains("noch da"); }, Anlauf)) << gelesen.toStdString();
    EXPECT_EQ(a.boxen.size(), 1u);
}

}  // namespace
}  // namespace dozo
