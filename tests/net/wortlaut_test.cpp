// This program against peers built from the protocol's message tables alone
// (wortlaut.h), over the loopback address: its client at a host that relays
// a name only to the other seats and tells no chat key, and its host with
// clients that send nothing while their player chooses another name. A rule
// of this program that such a peer never meets shows here.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <functional>
#include <random>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "net/begruessung.h"
#include "net/chat.h"
#include "net/client.h"
#include "wortlaut.h"

namespace dozo {
namespace {

using test::Warten;
using test::Wortlautgast;
using test::Wortlauthost;

// What a step of the test does once its moment came: checked at every turn
// of the event loop while the program under test waits in its own loop.
struct Ablauf {
    QTimer takt;
    std::vector<std::pair<std::function<bool()>, std::function<void()>>> schritte;
    std::size_t naechster = 0;
    Ablauf() {
        takt.setInterval(2);
        QObject::connect(&takt, &QTimer::timeout, &takt, [this] {
            while (naechster < schritte.size() && schritte[naechster].first()) schritte[naechster++].second();
        });
        takt.start();
    }
    void Wenn(std::function<bool()> wann, std::function<void()> was) { schritte.emplace_back(std::move(wann), std::move(was)); }
    bool Fertig() const { return naechster == schritte.size(); }
};

// This program as a client: its table, its game connection with the pump
// running, and its start loop; the player's answer to the name box is the
// test's.
struct Unsergast {
    Tisch t;
    struct Anzeige : test::Zeuge {
        std::vector<std::string> namensboxen;
        std::string getippt;  // what the player types into the name box
        bool SpielernameErfragen(const Tisch&, const std::string& text, const std::string&, std::string& name) override {
            namensboxen.push_back(text);
            if (getippt.empty()) return false;
            name = getippt;
            return true;
        }
    } a;
    test::Lobbystand lobby;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    test::Chatzeuge chat;
    int beendet = 0;
    explicit Unsergast(const std::string& name) {
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &port;
        t.ports.lobby = &lobby;
        port.ChatSetzen(chat);
        port.sofortBeenden = [this] { ++beendet; };
        t.Netz.IstClient = -1;
        t.Netz.Netzspiel = -1;
        t.Einst.Spielername[1] = name;
        port.Pumpe().setInterval(5);
        port.Pumpe().start();
    }
};

std::vector<std::string> Namen(Wortlauthost::Sitz& p) {
    std::vector<std::string> n;
    for (const std::string& m : p.empfangen)
        if (m.rfind("Name:", 0) == 0) n.push_back(m.substr(5));
    return n;
}

// A guest of ours at a host that relays a name only to the other seats: the
// name question seated it, and whenever the host goes after it, the table is
// lost (the box, the end), never the "full table" of a turning away. A name
// that clashes is chosen anew without a word to such a host: it would take
// the empty one for the name.
TEST(Wortlauthost, UnserGastSitztUndErfaehrtVomVerlorenenTisch) {
    struct Fall {
        const char* was;
        std::string belegt;   // the name of host seat 2 before the guest comes
        bool spaeterer;       // a later player names himself after the guest
        bool lobby;           // a lobby table, its IRC connection up
        std::vector<std::string> namen;  // what the host was sent as the name
    };
    const Fall faelle[] = {
        {"named, then the host goes", "Computer1", false, false, {"Bert"}},
        {"a later player's name relayed", "Computer1", true, false, {"Bert"}},
        {"the name clashed and was chosen anew", "Bert", false, false, {"Berta"}},
        {"a lobby table", "Computer1", false, true, {"Bert"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Wortlauthost host;
        host.einst = EinstellungenText(Tisch().Einst);
        host.Platz(2).name = f.belegt;
        Unsergast c("Bert");
        c.a.getippt = "Berta";
        c.t.Netz.LobbySpiel = f.lobby ? -1 : 0;
        c.lobby.verbunden = f.lobby;
        c.a.antwort = 0;  // a lobby table's question: no way back, the program ends
        c.port.Verbinden("127.0.0.1", host.Port());
        std::unique_ptr<Wortlautgast> anna;
        Ablauf ablauf;
        ablauf.Wenn([&] { return !Namen(host.Platz(3)).empty(); }, [&] {
            if (f.spaeterer) anna = std::make_unique<Wortlautgast>(host.Port());
            else host.Gehen();
        });
        if (f.spaeterer) {
            ablauf.Wenn([&] { return anna->Hat("Name?x"); }, [&] { anna->Senden("Name:", "Anna"); });
            // The relay reached the guest and its table shows the name.
            ablauf.Wenn([&] { return c.t.Einst.Spielername[c.t.Netz.SitzUmrechnung[2]] == "Anna"; }, [&] { host.Gehen(); });
        }
        QTimer frist;
        frist.setSingleShot(true);
        QObject::connect(&frist, &QTimer::timeout, &frist, [&] { c.t.BeendenAngefordert = -1; });
        frist.start(15000);
        ClientAufStartWarten(c.t);
        ASSERT_TRUE(frist.isActive()) << "the start loop ended by the test's deadline";
        ASSERT_TRUE(ablauf.Fertig());
        ASSERT_TRUE(Warten([&] { return c.beendet == 1; }, 5000));
        EXPECT_FALSE(c.port.Abgewiesen()) << "the host had seated it";
        EXPECT_EQ(Namen(host.Platz(3)), f.namen) << "no empty name to a host that takes any";
        EXPECT_EQ(c.t.Netz.EigenerServerSitz, 3);
        EXPECT_EQ(c.t.Einst.Spielername[3], "Wirt") << "the host's seat, as its greeting told it";
        if (f.lobby) {
            ASSERT_EQ(c.a.fragen.size(), 1u);
            EXPECT_EQ(c.a.fragen[0].rfind("Die Verbindung zum Server ist unterbrochen!" + Zeilenumbruch, 0), 0u);
            EXPECT_TRUE(c.a.boxen.empty());
        } else {
            ASSERT_EQ(c.a.boxen.size(), 1u);
            EXPECT_EQ(c.a.boxen[0], "Die Verbindung zum Server ist unterbrochen!" + Zeilenumbruch + "Das Programm wird beendet!");
            EXPECT_TRUE(c.a.fragen.empty());
        }
        EXPECT_EQ(c.a.namensboxen.size(), f.belegt == "Bert" ? 1u : 0u);
    }
}

// A host of ours with two guests of the tables: names relayed to every seat
// (the sender's own too, which such a client takes as its own label), a
// guest whose player chooses another name in silence keeps the seat within
// his time for the name, and a guest who goes is replaced by the computer,
// which the other guest is told.
TEST(Wortlautgast, AnUnseremTischMitWortlautgaesten) {
    test::Hosttisch h;
    h.port.Begruessung().stop();
    std::string d;

    Wortlautgast anna(h.Port());
    ASSERT_TRUE(anna.Verbunden());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2; }));
    ASSERT_EQ(h.port.ZuletztGesetzt(), 3);
    h.port.BegruessungsTick();
    ASSERT_TRUE(anna.Erwarten("CompN", d));
    EXPECT_EQ(d, "3");
    ASSERT_TRUE(anna.Erwarten("Name?", d));
    anna.Senden("Name:", "Anna");
    ASSERT_TRUE(Warten([&] {
        h.port.PumpenTick();
        return h.t.Einst.Spielername[3] == "Anna";
    }));
    ASSERT_TRUE(anna.Erwarten("Name3", d));
    EXPECT_EQ(d, "Anna") << "its own label shows what it named itself";

    // The second one's player wanted "Anna" too: its client knows the name
    // from the greeting, asks the player, and sends nothing meanwhile.
    Wortlautgast bruno(h.Port());
    ASSERT_TRUE(bruno.Verbunden());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 3; }));
    ASSERT_EQ(h.port.ZuletztGesetzt(), 2);
    h.port.BegruessungsTick();
    ASSERT_TRUE(bruno.Erwarten("Name?", d));
    EXPECT_TRUE(bruno.Hat("Name3Anna"));
    h.zeit.Stellen(NetzPort::Namensfrist - 1);
    for (int i = 0; i < 5; ++i) h.port.PumpenTick();
    test::Laufen(50);
    EXPECT_EQ(bruno.s.state(), QAbstractSocket::ConnectedState) << "within his time he keeps the seat";
    bruno.Senden("Name:", "Bruno");
    ASSERT_TRUE(Warten([&] {
        h.port.PumpenTick();
        return h.t.Einst.Spielername[2] == "Bruno";
    }));
    ASSERT_TRUE(anna.Erwarten("Name2", d));
    EXPECT_EQ(d, "Bruno");
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 3);

    // Anna goes: the computer takes her seat, and Bruno's table is told.
    anna.s.disconnectFromHost();
    ASSERT_TRUE(Warten([&] { return h.t.Mitspieler[3].IstComputer == -1; }));
    ASSERT_TRUE(Warten([&] { return bruno.Hat("Name3Computer2"); }));
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2);
    ASSERT_TRUE(Warten([&] { return !h.a.boxen.empty(); }));
    EXPECT_NE(h.a.boxen.back().find("Anna"), std::string::npos) << h.a.boxen.back();
}

// A guest of the tables at a host of ours whose player takes half a minute
// to choose another name, on the host's clock: when a name of the greeting
// holds his own (his client then sends nothing at all), when the host
// refuses what he sent and asks again, and when he never chooses. Silence
// is no stranger's sign: he keeps his seat and his connection through his
// time, nobody at the table is told anything, and the name he chooses
// takes the seat. The wire shows names as its code page carries them: a
// host whose name holds an em space is "Bo?b" there, and "Bo?b" is his
// name for every seat.
TEST(Wortlautgast, WerWaehltBehaeltSeinenSitzSolangeErWaehlt) {
    struct Fall {
        const char* was;
        std::string gastgeber;  // the host's own name
        std::string name;       // the bytes the guest's player wants
        bool pruefen;           // its client checks the name against the greeting's
        long long bedenkt;      // how long its player takes for another; never when negative
        std::string gesendet;   // what it sent when it was asked
    };
    const Fall faelle[] = {
        {"the greeting holds his name", "Anna", "ANNA", true, 30000, ""},
        {"the host's name, as the wire shows it, is his", "Bo\xe2\x80\x83" "b", "Bo?b", true, 30000, ""},
        {"the host refuses what he sent: a blank of another kind", "Anna Lena", "Anna\xa0Lena", true, 30000,
         "Anna\xa0Lena"},
        {"a client that does not look, and a name the wire shows alike", "Bo\xe2\x80\x83" "b", "Bo?b", false, 30000,
         "Bo?b"},
        {"he never chooses", "Anna", "Anna", true, -1, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        test::Hosttisch h;
        h.port.Begruessung().stop();
        h.t.Einst.Spielername[1] = f.gastgeber;
        test::Wortlautwaehler gast(h.Port(), f.name, "Berta", [&] { return h.zeit.Jetzt(); }, f.bedenkt, f.pruefen);
        ASSERT_TRUE(gast.Verbunden());
        ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2; }));
        const int sitz = h.port.ZuletztGesetzt();
        h.port.BegruessungsTick();
        std::string d;
        ASSERT_TRUE(gast.Erwarten("Name?", d));
        // He answers what he was asked, or his player begins to choose.
        const auto schritt = [&](long long jetzt) {
            h.zeit.Stellen(jetzt);
            gast.Weiter();
            test::Laufen(20);
            for (int i = 0; i < 3; ++i) h.port.PumpenTick();
            h.port.BegruessungsTick();
            test::Laufen(20);
            gast.Weiter();
        };
        schritt(0);
        EXPECT_EQ(gast.Gesendet(), f.gesendet);
        ASSERT_TRUE(Warten([&] {
            gast.Weiter();
            return gast.Waehlt();
        })) << "his player chooses another name";
        for (const long long jetzt : {3000LL, 8000LL, 9500LL, 12000LL, 29999LL}) {
            schritt(jetzt);
            EXPECT_TRUE(h.port.Namenlos(sitz)) << jetzt << " ms: he keeps his seat";
            EXPECT_EQ(gast.s.state(), QAbstractSocket::ConnectedState) << jetzt << " ms";
            EXPECT_TRUE(gast.Waehlt()) << jetzt << " ms";
        }
        EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2);
        if (f.bedenkt < 0) {
            // A stranger for all the table knows: it goes at its time, without a word.
            schritt(NetzPort::Schweigefrist - 1);
            EXPECT_TRUE(h.port.Namenlos(sitz));
            schritt(NetzPort::Schweigefrist);
            EXPECT_FALSE(h.port.SitzVerbunden(sitz));
            EXPECT_TRUE(gast.Geschlossen());
            EXPECT_EQ(h.t.Netz.SpielerVerbunden, 1);
            EXPECT_TRUE(h.a.boxen.empty());
            continue;
        }
        schritt(30000);
        EXPECT_EQ(gast.Gesendet(), "Berta");
        ASSERT_TRUE(Warten([&] {
            h.port.PumpenTick();
            return h.t.Einst.Spielername[sitz] == "Berta";
        }));
        ASSERT_TRUE(gast.Erwarten("Name" + std::to_string(sitz), d));
        EXPECT_EQ(d, "Berta") << "the host's relay tells him his name was taken";
        EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, 0);
        EXPECT_TRUE(h.port.SitzVerbunden(sitz));
        EXPECT_TRUE(h.a.boxen.empty());
        if (!f.gesendet.empty()) {
            EXPECT_TRUE(gast.Hat("Name?x")) << "asked again";
        }
    }
}

bool Zeigt(const Tisch& t, const std::string& zeile) {
    return t.ports.chatverlauf->Text().find("\r\n" + zeile) != std::string::npos;
}

// A guest of ours at such a host hears its chat, whose lines have no end:
// the greeting's welcome, a later player's notice and that player's line,
// and what it writes itself reaches the host and the other player as one
// line each, without a line end. Lines that follow each other closely, the
// next as soon as the one before has shown, are lines of their own.
TEST(Wortlauthost, UnserGastChattetAmTisch) {
    Wortlauthost host;
    host.einst = EinstellungenText(Tisch().Einst);
    Unsergast c("Bert");
    Chat chat(c.t);
    c.port.ChatAnschliessen(chat);
    c.t.ports.chatverlauf = &chat.Verlauf();
    c.port.Verbinden("127.0.0.1", host.Port());
    chat.Verbinden("127.0.0.1", host.ChatPort());
    std::unique_ptr<Wortlautgast> anna;
    Ablauf ablauf;
    ablauf.Wenn([&] { return Zeigt(c.t, "*** Willkommen in der Dozorudizo-Runde ***"); },
                [&] { host.SendeChat(3, "<Wirt> Hallo Bert"); });
    ablauf.Wenn([&] { return !Namen(host.Platz(3)).empty(); },
                [&] { anna = std::make_unique<Wortlautgast>(host.Port(), host.ChatPort()); });
    ablauf.Wenn([&] { return anna->Hat("Name?x"); }, [&] { anna->Senden("Name:", "Anna"); });
    ablauf.Wenn([&] { return Zeigt(c.t, "*** Anna hat sich angemeldet ***"); }, [&] { anna->Plaudern("<Anna> hallo"); });
    ablauf.Wenn([&] { return Zeigt(c.t, "<Anna> hallo"); }, [&] { anna->Plaudern("<Anna> noch was"); });
    ablauf.Wenn([&] { return Zeigt(c.t, "<Anna> noch was"); }, [&] { chat.SendeChatAnServer("<Bert> servus"); });
    ablauf.Wenn([&] { return anna->ChatZeigt("<Bert> servus", 0); }, [&] { host.Gehen(); });
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, &frist, [&] { c.t.BeendenAngefordert = -1; });
    frist.start(20000);
    ClientAufStartWarten(c.t);
    ASSERT_TRUE(frist.isActive()) << "the start loop ended by the test's deadline: " << c.t.ports.chatverlauf->Text();
    ASSERT_TRUE(ablauf.Fertig());
    EXPECT_TRUE(Zeigt(c.t, "*** Willkommen in der Dozorudizo-Runde ***")) << c.t.ports.chatverlauf->Text();
    for (const char* z : {"*** Willkommen in der Dozorudizo-Runde ***\r\n", "<Wirt> Hallo Bert\r\n", "<Anna> hallo\r\n"})
        EXPECT_TRUE(Zeigt(c.t, z)) << "a line of its own: " << c.t.ports.chatverlauf->Text();
    EXPECT_EQ(host.Platz(3).chatzeilen, std::vector<std::string>{"<Bert> servus"}) << "one send, one line, no end";
    EXPECT_EQ(anna->chatzeilen.back(), "<Bert> servus");
}

// A guest of the tables at our host: its chat connection sends no key and
// is paired with its seat once its name is taken; it gets the table's lines
// as its sends, without a line end, and its own lines are shown and relayed.
TEST(Wortlautgast, ChattetAnUnseremTisch) {
    test::Chathost c;
    test::Hosttisch& h = c.h;
    Chat& chat = c.chat;
    std::string d;
    // The clock moves while the test waits: the host's moments pass as a
    // person's would.
    const auto warten = [&](const std::function<bool()>& bis) {
        return Warten([&] {
            h.zeit.Stellen(h.zeit.Jetzt() + 20);
            h.port.PumpenTick();
            return bis();
        }, 10000);
    };
    Wortlautgast anna(h.Port(), chat.Lauschport());
    ASSERT_TRUE(warten([&] { return h.t.Netz.SpielerVerbunden == 2; }));
    h.port.BegruessungsTick();
    ASSERT_TRUE(anna.Erwarten("Name?", d));
    EXPECT_FALSE(chat.SitzVerbunden(3)) << "not before its name";
    anna.Senden("Name:", "Anna");
    ASSERT_TRUE(warten([&] { return chat.SitzVerbunden(3); }));
    ASSERT_TRUE(anna.ChatZeigt("*** Willkommen in der Dozorudizo-Runde ***")) << "the greeting's line, as one send";

    Wortlautgast bruno(h.Port(), chat.Lauschport());
    ASSERT_TRUE(warten([&] { return h.t.Netz.SpielerVerbunden == 3; }));
    h.port.BegruessungsTick();
    ASSERT_TRUE(bruno.Erwarten("Name?", d));
    bruno.Senden("Name:", "Bruno");
    ASSERT_TRUE(warten([&] { return chat.SitzVerbunden(2); }));
    ASSERT_TRUE(anna.ChatZeigt("*** Bruno hat sich angemeldet ***"));
    // Two sends to one receiver that takes each arrival as a line: the
    // next goes once the one before was read.
    ASSERT_TRUE(bruno.ChatZeigt("*** Willkommen in der Dozorudizo-Runde ***"));

    anna.Plaudern("<Anna> hallo");
    ASSERT_TRUE(warten([&] { return Zeigt(h.t, "<Anna> hallo"); })) << h.t.ports.chatverlauf->Text();
    ASSERT_TRUE(bruno.ChatZeigt("<Anna> hallo")) << ::testing::PrintToString(bruno.chatzeilen);
    chat.SendeChatAnClient(3, "<Gastgeber> willkommen");
    ASSERT_TRUE(anna.ChatZeigt("<Gastgeber> willkommen"));
    test::Laufen(50);
    EXPECT_EQ(std::count(bruno.chatzeilen.begin(), bruno.chatzeilen.end(), "<Anna> hallo"), 1);
    EXPECT_EQ(std::count(anna.chatzeilen.begin(), anna.chatzeilen.end(), "<Anna> hallo"), 0) << "not back to its writer";

    // Two sends close together, the next as soon as the one before has
    // shown, on a clock that does not move: each is a line at once, and
    // the first is not joined with the second.
    const auto gezeigt = [&](const std::string& z) { return Warten([&] { return Zeigt(h.t, z); }, 5000); };
    const std::size_t bisher = bruno.chatzeilen.size();
    anna.Plaudern("<Anna> eins");
    ASSERT_TRUE(gezeigt("<Anna> eins")) << h.t.ports.chatverlauf->Text();
    anna.Plaudern("<Anna> zwei");
    ASSERT_TRUE(gezeigt("<Anna> zwei")) << h.t.ports.chatverlauf->Text();
    EXPECT_EQ(h.t.ports.chatverlauf->Text().find("<Anna> eins<"), std::string::npos);
    // What goes to such a peer goes one send a line, the next only after a
    // gap: the second of two written at once waits its turn.
    const std::size_t annaBisher = anna.chatzeilen.size();
    chat.SendeChatAnClient(3, "<Gastgeber> eins");
    chat.SendeChatAnClient(3, "<Gastgeber> zwei");
    EXPECT_EQ(chat.Unversandt(3), static_cast<qint64>(std::string("<Gastgeber> zwei").size())) << "not sent at once";
    // Whether TCP keeps them apart is the machine's: they come whole and in order.
    const auto folge = [](const Wortlautgast& g, std::size_t ab) {
        std::string f;
        for (std::size_t i = ab; i < g.chatzeilen.size(); ++i) f += g.chatzeilen[i];
        return f;
    };
    EXPECT_TRUE(Warten([&] { return folge(bruno, bisher) == "<Anna> eins<Anna> zwei"; }, 5000)) << folge(bruno, bisher);
    EXPECT_TRUE(Warten([&] { return folge(anna, annaBisher) == "<Gastgeber> eins<Gastgeber> zwei"; }, 5000))
        << folge(anna, annaBisher);
}

}  // namespace
}  // namespace dozo
