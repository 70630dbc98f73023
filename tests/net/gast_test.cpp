// An honest player at a table where strangers come and go: its chat
// survives strangers on the chat port and a lost chat connection, and its
// person may take as long as needed to choose another name. The host is a
// real host table on the loopback address, the client a real client's game
// connection, chat and start loop; the strangers are raw sockets
// (fremder.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "fremder.h"
#include "game/verlauf.h"
#include "net/chat.h"
#include "net/client.h"
#include "net/hostparser.h"
#include "net/sitze.h"

namespace dozo {
namespace {

using test::Fremder;
using test::Warten;

// How long a stranger's process may take to start and connect, on a busy
// machine.
constexpr int Anlauf = 10000;

// A host table with its table chat listening beside the game port.
struct Gastgeber {
    test::Hosttisch h;
    test::Stellzeit& zeit = h.zeit;
    Chat chat{h.t};
    Gastgeber() {
        h.port.Begruessung().stop();
        h.port.ChatAnschliessen(chat);
        EXPECT_TRUE(chat.Lauschen(0, "127.0.0.1"));
    }
    bool Zeigt(const std::string& zeile) const {
        return h.t.ports.chatverlauf->Text().find("\r\n" + zeile) != std::string::npos;
    }
};

// A client program's network side: its game connection, its chat and its
// table; the player's answer to the name box is the test's.
struct Gast {
    Tisch t;
    struct Anzeige : test::Zeuge {
        std::function<bool(std::string&)> nameWaehlen;
        std::vector<std::string> namensboxen;
        bool SpielernameErfragen(const Tisch&, const std::string& text, const std::string&, std::string& name) override {
            namensboxen.push_back(text);
            return nameWaehlen && nameWaehlen(name);
        }
    } a;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    Chat chat{t};
    int beendet = 0;
    Gast(const std::string& name, const Gastgeber& g) {
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &port;
        port.ChatAnschliessen(chat);
        port.sofortBeenden = [this] { ++beendet; };
        t.Netz.IstClient = -1;
        t.Netz.Netzspiel = -1;
        t.Einst.Spielername[1] = name;
        port.Verbinden("127.0.0.1", g.h.Port());
        chat.Verbinden("127.0.0.1", g.chat.Lauschport());
    }
    bool Steht() const { return port.ClientVerbunden() && chat.ClientVerbunden(); }
    // Works off what the host sent; answers the name question with the own name.
    bool Antworten() {
        for (int i = 0; i < 40 && port.PufferAuswerten(1); ++i) {
        }
        if (t.Netz.NamensFrageErhalten == 0) return false;
        t.Netz.NamensFrageErhalten = 0;
        return port.SendeClientdaten(t, "Name:", t.Einst.Spielername[1]) == -1;
    }
    bool Zeigt(const std::string& zeile) const {
        return t.ports.chatverlauf->Text().find("\r\n" + zeile) != std::string::npos;
    }
    // Still at the table: nothing ended it and nothing was shown in a box.
    bool AmTisch() const {
        return beendet == 0 && a.beendet == 0 && a.boxen.empty() && t.Netz.Netzspiel == -1 &&
               t.BeendenAngefordert == 0 && port.ClientVerbunden();
    }
};

constexpr const char* Willkommen = "*** Willkommen in der Dozorudizo-Runde ***";

// A real client greeted on the seat, its name taken and its chat paired;
// the greeting's welcome, sent before the chat connection brought its key,
// has come over it.
int Setzen(Gastgeber& g, Gast& c) {
    g.h.port.BegruessungsTick();
    EXPECT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }));
    EXPECT_TRUE(c.Antworten());
    int sitz = 0;
    EXPECT_TRUE(Warten([&] {
        g.h.port.PumpenTick();
        for (int s = 2; s <= 4; ++s)
            if (g.h.t.Einst.Spielername[s] == c.t.Einst.Spielername[1]) sitz = s;
        return sitz != 0;
    }));
    if (sitz != 0) {
        EXPECT_TRUE(Warten([&] { return g.chat.SitzVerbunden(sitz); }, Anlauf));
        EXPECT_TRUE(Warten([&] { return c.Zeigt(Willkommen); }, Anlauf));
    }
    return sitz;
}

// Three silent strangers on the seats 2 to 4, each greeted with the name
// question; folge takes their seats in the order they came.
void SitzeBesetzen(Gastgeber& g, std::vector<std::unique_ptr<Fremder>>& fremde, std::vector<int>& folge) {
    fremde.resize(5);
    for (int i = 0; i < 3; ++i) {
        auto neu = std::make_unique<Fremder>(g.h.Port());
        ASSERT_TRUE(Warten([&] { return g.h.t.Netz.SpielerVerbunden == 2 + i; }, Anlauf));
        folge.push_back(g.h.port.ZuletztGesetzt());
        fremde[static_cast<std::size_t>(folge.back())] = std::move(neu);
    }
    for (int i = 0; i < 3; ++i) g.h.port.BegruessungsTick();
}

// The stranger on the seat answers the name question with the empty name,
// as a client does while its player chooses another, and the host has
// taken it as that.
void LeerAntworten(Gastgeber& g, Fremder& f, int sitz) {
    QByteArray gelesen;
    ASSERT_TRUE(Warten([&] {
        gelesen += f.Lesen();
        return gelesen.contains("Name?x~&~");
    }));
    ASSERT_TRUE(f.Senden("Name:~&~"));
    ASSERT_TRUE(Warten([&] {
        g.h.port.PumpenTick();
        return g.h.port.Waehlt(sitz);
    }));
}

// Lines go both ways between the host and the seat's client.
void ChatGeht(Gastgeber& g, Gast& c, int sitz, const std::string& marke) {
    g.chat.SendeChatAnClient(sitz, "*** " + marke + " ***");
    EXPECT_TRUE(Warten([&] { return c.Zeigt("*** " + marke + " ***"); }, Anlauf)) << marke;
    const std::string zeile = "<" + c.t.Einst.Spielername[1] + "> " + marke;
    EXPECT_TRUE(c.chat.SendeChatAnServer(zeile)) << marke;
    EXPECT_TRUE(Warten([&] { return g.Zeigt(zeile); }, Anlauf)) << marke;
}

// --- The chat and the strangers ---------------------------------------------------------

// Silent strangers hold every seat and every place for a chat key when a
// real player comes; more strangers come after its chat connection. The
// player still gets a seat and a chat that works both ways.
TEST(Gastchat, FremdeAmChatportNehmenDemSpielerDenChatNicht) {
    Gastgeber g;
    std::vector<std::unique_ptr<Fremder>> fremde;
    for (int i = 0; i < 3; ++i) fremde.push_back(std::make_unique<Fremder>(g.h.Port()));
    ASSERT_TRUE(Warten([&] { return g.h.t.Netz.SpielerVerbunden == 4; }, Anlauf));
    for (std::size_t i = 0; i < Chat::MaxOffen; ++i) {
        fremde.push_back(std::make_unique<Fremder>(g.chat.Lauschport()));
        ASSERT_TRUE(fremde.back()->Bereit());
    }
    // The strangers are greeted before the player comes.
    for (int i = 0; i < 3; ++i) g.h.port.BegruessungsTick();
    ASSERT_TRUE(g.h.port.AlleBegruesst());
    Gast c("Bert", g);
    ASSERT_TRUE(Warten([&] { return g.h.port.Beiseite() == 1 && c.Steht(); }, Anlauf));
    g.h.port.Begruessung().stop();
    // Its chat waits for the key of its greeting; strangers that come
    // meanwhile push it out too.
    for (std::size_t i = 0; i < Chat::MaxOffen; ++i) {
        fremde.push_back(std::make_unique<Fremder>(g.chat.Lauschport()));
        ASSERT_TRUE(fremde.back()->Bereit());
    }
    test::Laufen(300);
    // Greeted beside the table with the first silent seat, half the
    // strangers' time for the name after them; its name takes the seat
    // once the silent holder's time is over.
    g.zeit.Vorstellen(NetzPort::Namensfrist / 2);
    g.h.port.BegruessungsTick();
    ASSERT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }));
    ASSERT_TRUE(c.Antworten());
    g.zeit.Vorstellen(NetzPort::Namensfrist / 2 + 1);
    ASSERT_TRUE(Warten([&] {
        g.h.port.PumpenTick();
        return g.h.t.Einst.Spielername[3] == "Bert";
    }));
    ASSERT_TRUE(Warten([&] { return g.chat.SitzVerbunden(3); }, Anlauf));
    EXPECT_TRUE(Warten([&] { return c.Zeigt(Willkommen); }, Anlauf)) << "greeted beside the table, welcomed at it";
    ChatGeht(g, c, 3, "trotz Fremden");
    EXPECT_TRUE(c.AmTisch());
    EXPECT_FALSE(c.Zeigt(Chat::Unterbrochen));
}

// The host drops a seat's chat connection (a proxy on the way, say): the
// client builds it again and the chat goes on, without a word. With the
// host's chat gone for good, the chat window says so, a line typed then is
// not sent, and the client plays on; once the host's chat is back, a line
// typed builds the chat again.
TEST(Gastchat, VerloreneChatverbindungBeendetNichtsUndWirdNeuAufgebaut) {
    Gastgeber g;
    Gast c("Bert", g);
    ASSERT_TRUE(Warten([&] { return g.h.t.Netz.SpielerVerbunden == 2 && c.Steht(); }, Anlauf));
    const int sitz = Setzen(g, c);
    ChatGeht(g, c, sitz, "vorher");

    g.chat.SitzSchliessen(sitz);
    ASSERT_TRUE(Warten([&] { return !c.chat.Verbunden(); }, Anlauf));
    ASSERT_TRUE(Warten([&] { return g.chat.SitzVerbunden(sitz); }, Anlauf)) << "paired again with its key";
    ChatGeht(g, c, sitz, "wieder da");
    EXPECT_FALSE(c.Zeigt(Chat::Unterbrochen));

    const quint16 chatport = g.chat.Lauschport();
    g.chat.LauschenBeenden();
    g.chat.SitzSchliessen(sitz);
    ASSERT_TRUE(Warten([&] { return c.Zeigt(Chat::Unterbrochen); }, Anlauf + Chat::MaxVersuche * Chat::Wiederholtakt));
    EXPECT_FALSE(c.chat.Verbunden());
    EXPECT_FALSE(c.chat.SendeChatAnServer("<Bert> hallo"));
    EXPECT_TRUE(c.Zeigt(Chat::NichtGesendet));
    test::Laufen(2 * Chat::Wiederholtakt);
    EXPECT_TRUE(c.AmTisch()) << "the game goes on over its own connection";
    EXPECT_TRUE(g.h.port.SitzVerbunden(sitz));
    EXPECT_EQ(g.h.t.Mitspieler[sitz].IstComputer, 0);

    // The host's chat listens again: the next line typed tries again.
    ASSERT_TRUE(g.chat.Lauschen(chatport, "127.0.0.1"));
    EXPECT_FALSE(c.chat.SendeChatAnServer("<Bert> noch einmal"));
    ASSERT_TRUE(Warten([&] { return g.chat.SitzVerbunden(sitz); }, Anlauf));
    ChatGeht(g, c, sitz, "zurueck");
    EXPECT_TRUE(c.AmTisch());
}

// --- The name question ---------------------------------------------------------------------

// Host "Anna", client "anna": the client's player is asked for another
// name, and takes 20 seconds on the host's clock, twice the time a silent
// connection has. The client is not thrown off, and the name it chose
// takes the seat.
TEST(Gastname, WerEinenAnderenNamenWaehltWirdNichtHinausgeworfen) {
    Gastgeber g;
    g.h.t.Einst.Spielername[1] = "Anna";
    Gast c("anna", g);
    ASSERT_TRUE(Warten([&] { return g.h.t.Netz.SpielerVerbunden == 2 && c.Steht(); }, Anlauf));
    const int sitz = g.h.port.ZuletztGesetzt();
    bool saessen = false;
    c.a.nameWaehlen = [&](std::string& name) {
        // The box is open: the client's answer of the moment is with the host.
        EXPECT_TRUE(Warten([&] {
            g.h.port.PumpenTick();
            return g.h.port.Waehlt(sitz) && g.h.port.Empfangspuffer(sitz).empty();
        }));
        g.zeit.Vorstellen(2 * NetzPort::Namensfrist);
        for (int i = 0; i < 3; ++i) {
            g.h.port.PumpenTick();
            g.h.port.BegruessungsTick();
        }
        test::Laufen(100);
        saessen = g.h.port.SitzVerbunden(sitz) && g.h.port.Namenlos(sitz);
        name = "Berta";
        return true;
    };
    g.h.port.BegruessungsTick();
    c.port.Pumpe().start(5);
    g.h.port.Pumpe().start(5);
    // The start loop ends once the host has the name.
    QTimer ende;
    QObject::connect(&ende, &QTimer::timeout, [&] {
        if (g.h.t.Einst.Spielername[sitz] == "Berta") c.t.BeendenAngefordert = -1;
    });
    ende.start(5);
    QTimer notbremse;
    QObject::connect(&notbremse, &QTimer::timeout, [&] { c.t.BeendenAngefordert = -1; });
    notbremse.start(Anlauf);
    ClientAufStartWarten(c.t);
    c.port.Pumpe().stop();
    g.h.port.Pumpe().stop();
    EXPECT_TRUE(saessen) << "the seat is kept while the box is open";
    ASSERT_EQ(c.a.namensboxen.size(), 1u);
    EXPECT_EQ(c.a.namensboxen[0],
              "Der Spielername anna wird bereits verwendet oder ist ungültig!\r\nBitte einen anderen Namen wählen!");
    EXPECT_EQ(g.h.t.Einst.Spielername[sitz], "Berta");
    EXPECT_EQ(c.t.Einst.Spielername[1], "Berta");
    EXPECT_EQ(g.h.t.Mitspieler[sitz].IstComputer, 0);
    EXPECT_FALSE(g.h.port.Namenlos(sitz));
    EXPECT_TRUE(g.h.port.SitzVerbunden(sitz));
    EXPECT_TRUE(g.h.a.boxen.empty());
    EXPECT_TRUE(g.Zeigt("*** Berta hat sich angemeldet! ***"));
    EXPECT_EQ(c.beendet, 0);
    EXPECT_TRUE(c.a.boxen.empty());
    EXPECT_TRUE(c.port.ClientVerbunden());
}

// At a table that takes late joiners a newcomer's name is refused, and a
// deal begins while his player chooses another: he is sent nothing of it
// and the host waits for nobody. With his name taken he waits on; the next
// deal is his, and the host waits for his answer to it.
TEST(Gastname, WerBeimSpielbeginnEinenNamenWaehltSpieltAbDemNaechstenSpiel) {
    Gastgeber g;
    Tisch& t = g.h.t;
    t.Einst.Spielername[1] = "Anna";
    t.Netz.LobbySpiel = -1;
    t.Netz.NachzueglerErlaubt = -1;
    t.Netz.Sitzungsstand = 2;
    t.Spielnummer = 4;
    g.h.port.BeitrittZulassen(t, "127.0.0.1");
    Gast c("anna", g);
    ASSERT_TRUE(Warten([&] { return t.Netz.SpielerVerbunden == 2 && c.Steht(); }, Anlauf));
    const int sitz = g.h.port.ZuletztGesetzt();
    // Each deal has a deadline: a host that waits for a seat that is no
    // player's waits until it.
    const auto geben = [&] {
        QTimer notbremse;
        notbremse.setSingleShot(true);
        QObject::connect(&notbremse, &QTimer::timeout, [&] { t.BeendenAngefordert = -1; });
        notbremse.start(Anlauf);
        g.h.port.SpielHandshake(t);
        const bool gewartet = t.BeendenAngefordert != 0;
        t.BeendenAngefordert = 0;
        return !gewartet;
    };
    bool ohneWarten = false, ohneSpiel = false;
    c.a.nameWaehlen = [&](std::string& name) {
        // The box is open and the host has the answer of the moment.
        EXPECT_TRUE(Warten([&] {
            g.h.port.PumpenTick();
            return g.h.port.Waehlt(sitz) && g.h.port.Empfangspuffer(sitz).empty();
        }));
        // What the deal sends him stays unread in his buffer.
        c.port.Pumpe().stop();
        ohneWarten = geben();
        test::Laufen(50);
        const std::string& gekommen = c.port.Empfangspuffer(1);
        ohneSpiel = gekommen.find("Lfdsp") == std::string::npos && gekommen.find("SBere") == std::string::npos;
        c.port.Pumpe().start(5);
        name = "Berta";
        return true;
    };
    g.h.port.BegruessungsTick();
    c.port.Pumpe().start(5);
    g.h.port.Pumpe().start(5);
    QTimer ende;
    QObject::connect(&ende, &QTimer::timeout, [&] {
        if (t.Einst.Spielername[sitz] == "Berta") c.t.BeendenAngefordert = -1;
    });
    ende.start(5);
    QTimer notbremse;
    QObject::connect(&notbremse, &QTimer::timeout, [&] { c.t.BeendenAngefordert = -1; });
    notbremse.start(Anlauf);
    ClientAufStartWarten(c.t);
    c.port.Pumpe().stop();
    g.h.port.Pumpe().stop();
    notbremse.stop();
    c.t.BeendenAngefordert = 0;
    ASSERT_EQ(c.a.namensboxen.size(), 1u);
    EXPECT_TRUE(ohneWarten) << "the host waited for one who chose his name";
    ASSERT_EQ(t.Einst.Spielername[sitz], "Berta");
    EXPECT_EQ(t.Mitspieler[sitz].WartetAufSpiel, -1) << "named, he waits for the next deal";
    EXPECT_EQ(t.Mitspieler[sitz].IstComputer, -1);
    EXPECT_TRUE(ohneSpiel) << "nothing of the deal is sent to him";

    // The next deal is his: the host asks him and waits for his answer.
    QTimer antworten;
    bool geantwortet = false;
    QObject::connect(&antworten, &QTimer::timeout, [&] {
        if (!geantwortet && c.port.Empfangspuffer(1).find("SBerex~&~") != std::string::npos &&
            c.port.Empfangspuffer(1).find("Lfdsp4~&~") != std::string::npos) {
            geantwortet = true;
            c.port.SendeClientdaten(c.t, "CBere", "x");
        }
        g.h.port.PumpenTick();
    });
    antworten.start(5);
    EXPECT_TRUE(geben()) << c.port.Empfangspuffer(1);
    EXPECT_EQ(t.Mitspieler[sitz].IstComputer, 0);
    EXPECT_EQ(t.Mitspieler[sitz].WartetAufSpiel, 0);
    EXPECT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("ABerex~&~") != std::string::npos; }, Anlauf));
    EXPECT_TRUE(g.h.a.boxen.empty());
    EXPECT_EQ(c.beendet, 0);
}

// Strangers that answer the name question with the empty name and then
// keep silent look like players who choose a name: they keep their seats
// past the name's time. But a real player who wants a seat gets one, from
// a silent holder first, else, once their time to think is over, from one
// of them.
TEST(Gastname, WerNurLeereNamenSchicktHaeltKeinenSitzGegenEinenEchten) {
    struct Fall {
        const char* was;
        std::vector<int> waehlen;  // the seats whose stranger answers with the empty name
        bool daneben;              // one more beside the table answers so
        int sitz;                  // the seat the real player gets
    };
    const Fall faelle[] = {
        {"every holder answered, and their name's time is over", {2, 3, 4}, false, 3},
        {"seat 3 answered, 2 and 4 kept silent past their time", {3}, false, 2},
        {"every holder answered, and so did one beside the table", {2, 3, 4}, true, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Gastgeber g;
        std::vector<std::unique_ptr<Fremder>> fremde;
        std::vector<int> folge;
        ASSERT_NO_FATAL_FAILURE(SitzeBesetzen(g, fremde, folge));
        for (int s : f.waehlen) ASSERT_NO_FATAL_FAILURE(LeerAntworten(g, *fremde[s], s));
        if (f.waehlen.size() == 3) {
            g.zeit.Stellen(2 * NetzPort::Namensfrist);
            g.h.port.PumpenTick();
            for (int s = 2; s <= 4; ++s) EXPECT_TRUE(g.h.port.SitzVerbunden(s)) << s << ": an answer lifts the name's time";
        }
        std::unique_ptr<Fremder> daneben;
        if (f.daneben) {
            // Its empty name does not push out a holder who answered too.
            daneben = std::make_unique<Fremder>(g.h.Port());
            ASSERT_TRUE(Warten([&] { return g.h.port.Beiseite() == 1; }, Anlauf));
            g.h.port.BegruessungsTick();
            QByteArray gelesen;
            ASSERT_TRUE(Warten([&] {
                gelesen += daneben->Lesen();
                return gelesen.contains("Name?x~&~");
            }));
            EXPECT_TRUE(gelesen.contains("CompN3~&~"));
            ASSERT_TRUE(daneben->Senden("Name:~&~"));
            Warten([&] {
                g.h.port.PumpenTick();
                return false;
            }, 500);
            g.zeit.Vorstellen(2 * NetzPort::Namensfrist);
            g.h.port.PumpenTick();
            EXPECT_EQ(g.h.port.Beiseite(), 1u) << "it waits on beside the table";
            EXPECT_FALSE(daneben->Geschlossen());
            EXPECT_TRUE(g.h.port.SitzVerbunden(3));
            EXPECT_FALSE(fremde[3]->Geschlossen());
            // It leaves without a trace, and makes room beside the table.
            daneben.reset();
            ASSERT_TRUE(Warten([&] { return g.h.port.Beiseite() == 0; }, Anlauf));
        }
        // Within their time to think the choosers keep their seats against
        // anyone; past it, a real player may take one.
        if (f.waehlen.size() == 3) g.zeit.Vorstellen(NetzPort::Bedenkzeit);
        // Every seat is held by one without a name: the real player waits
        // beside the table for a seat of theirs.
        Gast c("Bert", g);
        ASSERT_TRUE(Warten([&] { return c.Steht() && g.h.port.Beiseite() == 1; }, Anlauf));
        // A silent holder keeps his seat within his time for the name.
        if (f.waehlen.size() < 3) g.zeit.Vorstellen(NetzPort::Namensfrist);
        const int sitz = Setzen(g, c);
        EXPECT_EQ(sitz, f.sitz);
        EXPECT_TRUE(g.h.port.SitzVerbunden(sitz));
        EXPECT_EQ(g.h.t.Mitspieler[sitz].IstComputer, 0);
        for (int s : f.waehlen) {
            if (s != sitz) {
                EXPECT_TRUE(g.h.port.SitzVerbunden(s)) << s << ": the others who answered stay";
            }
        }
        EXPECT_TRUE(g.h.a.boxen.empty());
        EXPECT_TRUE(c.AmTisch());
    }
}

// At the bound of connections without a name the silent one greeted
// longest ago makes room, not an older one whose player is choosing another
// name.
TEST(Gastname, AnDerGrenzeGehtDerStummeVorDemWaehlenden) {
    Gastgeber g;
    // A room of four: the seats' three strangers and one beside the table.
    g.h.port.RaumBegrenzen(4);
    std::vector<std::unique_ptr<Fremder>> fremde;
    std::vector<int> folge;  // the seats in the order their strangers came
    ASSERT_NO_FATAL_FAILURE(SitzeBesetzen(g, fremde, folge));
    const int waehlt = folge[0], stumm = folge[1];
    ASSERT_NO_FATAL_FAILURE(LeerAntworten(g, *fremde[static_cast<std::size_t>(waehlt)], waehlt));
    // The fourth without a name, beside the table: the bound is reached.
    Fremder daneben(g.h.Port());
    ASSERT_TRUE(Warten([&] { return g.h.port.Beiseite() == 1; }, Anlauf));
    // One more, past the silent ones' time for the name: somebody has to go.
    g.zeit.Vorstellen(NetzPort::Namensfrist);
    Fremder neu(g.h.Port());
    ASSERT_TRUE(Warten([&] { return fremde[static_cast<std::size_t>(stumm)]->Geschlossen(); }, Anlauf));
    EXPECT_FALSE(fremde[static_cast<std::size_t>(waehlt)]->Geschlossen());
    EXPECT_TRUE(g.h.port.SitzVerbunden(waehlt));
    EXPECT_TRUE(g.h.a.boxen.empty());
}

// Who answered with the empty name has a person's time to choose, not a
// seat for ever: at the bound no newcomer pushes it out within the
// Bedenkzeit after its answer; past it the oldest such holder makes room as
// a silent one would; and without a name by the Waehlfrist it is closed.
// Nobody at the table learns of any of it.
TEST(Gastname, WerWaehltHatBedenkzeitAberKeinenSitzFuerImmer) {
    Gastgeber g;
    // A room of four: the seats' three strangers and one beside the table.
    g.h.port.RaumBegrenzen(4);
    std::vector<std::unique_ptr<Fremder>> fremde;
    std::vector<int> folge;  // the seats in the order their strangers came
    ASSERT_NO_FATAL_FAILURE(SitzeBesetzen(g, fremde, folge));
    const long long erste = g.zeit.Jetzt();
    for (int s : folge) ASSERT_NO_FATAL_FAILURE(LeerAntworten(g, *fremde[s], s));
    const long long letzte = g.zeit.Jetzt();
    // The clock set to a moment after the answers, ms on the host's clock.
    const auto stellen = [&](long long jetzt) { g.zeit.Stellen(jetzt); };
    const auto zu = [](test::Gast& x) {
        return Warten([&] { return x.s.state() == QAbstractSocket::UnconnectedState; }, Anlauf);
    };
    // One that comes beside the table starts the greetings: they stay the
    // test's, so that no name's time begins on its own.
    const auto ohneGruss = [&] { g.h.port.Begruessung().stop(); };

    // A second before the first answer's Bedenkzeit is over: the newcomer
    // at the bound pushes out the one beside the table that was greeted and
    // kept silent past its time for the name, no holder.
    stellen(erste + NetzPort::Bedenkzeit - 2000 - NetzPort::Namensfrist);
    test::Gast daneben(g.h.Port());
    ASSERT_TRUE(Warten([&] { return g.h.port.Beiseite() == 1; }, Anlauf));
    ohneGruss();
    g.h.port.BegruessungsTick();
    stellen(erste + NetzPort::Bedenkzeit - 1000);
    test::Gast zweiter(g.h.Port());
    EXPECT_TRUE(zu(daneben));
    ohneGruss();
    for (int s : folge) EXPECT_TRUE(g.h.port.SitzVerbunden(s)) << s;

    // Past the last answer's Bedenkzeit the oldest holder makes room, and
    // the newcomer takes its seat.
    stellen(letzte + NetzPort::Bedenkzeit + 1000);
    test::Gast dritter(g.h.Port());
    EXPECT_TRUE(Warten([&] { return fremde[folge[0]]->Geschlossen(); }, Anlauf));
    EXPECT_TRUE(Warten([&] { return g.h.port.ZuletztGesetzt() == folge[0]; }, Anlauf));
    ohneGruss();
    EXPECT_EQ(zweiter.s.state(), QAbstractSocket::ConnectedState);
    for (int s : {folge[1], folge[2]}) EXPECT_TRUE(g.h.port.Namenlos(s) && g.h.port.SitzVerbunden(s)) << s;

    // Just before the Waehlfrist of the first answer the other two are
    // still there; after the last one's they are closed.
    stellen(erste + NetzPort::Waehlfrist - 1000);
    g.h.port.PumpenTick();
    for (int s : {folge[1], folge[2]}) EXPECT_TRUE(g.h.port.SitzVerbunden(s)) << s;
    stellen(letzte + NetzPort::Waehlfrist + 1000);
    g.h.port.PumpenTick();
    for (int s : {folge[1], folge[2]}) {
        EXPECT_TRUE(Warten([&] { return fremde[s]->Geschlossen(); }, Anlauf)) << s;
        EXPECT_EQ(g.h.t.Mitspieler[s].IstComputer, -1) << s;
    }
    EXPECT_TRUE(g.h.a.boxen.empty());
    EXPECT_EQ(g.h.t.ports.chatverlauf->Text().find("abgemeldet"), std::string::npos);
}

// Two of one name at once: the host takes the one it reads first and answers
// the other at once with the seat names and the name question again, so its
// player is asked for another; meanwhile the host shows its seat as the
// computer's, never as taken.
TEST(Gastname, ZweiMitEinemNamenDerZweiteWirdGleichNeuGefragt) {
    Gastgeber g;
    Gast erster("Zwilling", g);
    ASSERT_TRUE(Warten([&] { return g.h.t.Netz.SpielerVerbunden == 2 && erster.Steht(); }, Anlauf));
    const int sitzErster = g.h.port.ZuletztGesetzt();
    Gast zweiter("Zwilling", g);
    ASSERT_TRUE(Warten([&] { return g.h.t.Netz.SpielerVerbunden == 3 && zweiter.Steht(); }, Anlauf));
    const int sitzZweiter = g.h.port.ZuletztGesetzt();
    g.h.port.BegruessungsTick();
    g.h.port.BegruessungsTick();
    for (Gast* c : {&erster, &zweiter})
        ASSERT_TRUE(Warten([&] { return c->port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }, Anlauf));
    ASSERT_TRUE(erster.Antworten());
    ASSERT_TRUE(zweiter.Antworten());
    // Both names reach the host before its pump reads either; it reads seat
    // 2 before seat 3, so the order is the seats'.
    ASSERT_TRUE(Warten([&] {
        return g.h.port.Empfangspuffer(sitzErster).find("~&~") != std::string::npos &&
               g.h.port.Empfangspuffer(sitzZweiter).find("~&~") != std::string::npos;
    }, Anlauf));
    g.h.port.PumpenTick();
    const int genommen = std::min(sitzErster, sitzZweiter);
    const int abgelehnt = std::max(sitzErster, sitzZweiter);
    Gast& doppelt = abgelehnt == sitzErster ? erster : zweiter;
    EXPECT_EQ(g.h.t.Einst.Spielername[genommen], "Zwilling");
    EXPECT_EQ(g.h.t.Einst.Spielername[abgelehnt], netzsitz::Computername(abgelehnt)) << "not shown as taken";
    EXPECT_TRUE(g.h.port.Namenlos(abgelehnt));
    const std::string frage = "Name" + std::to_string(genommen) + "Zwilling~&~";
    ASSERT_TRUE(Warten([&] {
        const std::string& p = doppelt.port.Empfangspuffer(1);
        const std::size_t name = p.find(frage);
        return name != std::string::npos && p.find("Name?x~&~", name) != std::string::npos;
    }, Anlauf)) << doppelt.port.Empfangspuffer(1);
    // Its start loop now knows the other's name and asks its player.
    for (int i = 0; i < 10 && doppelt.port.PufferAuswerten(1); ++i) {
    }
    EXPECT_EQ(doppelt.t.Netz.NamensFrageErhalten, -1) << "asked again";
    EXPECT_FALSE(NameZulaessig(doppelt.t, 1, "Zwilling"));
    EXPECT_TRUE(g.h.a.boxen.empty());
    EXPECT_TRUE(doppelt.AmTisch());
}

// Who moves onto his seat from beside the table learns the seat names as
// the host has them, also a name taken after his greeting.
// The real client waits beside the table for seat 3, whose holder was
// greeted first; it is greeted half the holder's time for the name later.
void BeiseiteBegruessen(Gastgeber& g, Gast& c) {
    ASSERT_TRUE(Warten([&] { return c.Steht() && g.h.port.Beiseite() == 1; }, Anlauf));
    g.h.port.Begruessung().stop();
    g.zeit.Vorstellen(NetzPort::Namensfrist / 2);
    g.h.port.BegruessungsTick();
    ASSERT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }, Anlauf));
    ASSERT_NE(c.port.Empfangspuffer(1).find("CompN3~&~"), std::string::npos) << "told the holder's seat";
}

TEST(Gastname, WerVonBeiseiteKommtKenntDieNamenDerSitze) {
    Gastgeber g;
    std::vector<std::unique_ptr<Fremder>> fremde;
    std::vector<int> folge;
    ASSERT_NO_FATAL_FAILURE(SitzeBesetzen(g, fremde, folge));
    Gast c("Bert", g);
    ASSERT_NO_FATAL_FAILURE(BeiseiteBegruessen(g, c));
    // Seat 2's holder names himself after the newcomer's greeting.
    ASSERT_TRUE(fremde[2]->Senden("Name:Hanna~&~"));
    ASSERT_TRUE(Warten([&] {
        g.h.port.PumpenTick();
        return g.h.t.Einst.Spielername[2] == "Hanna";
    }, Anlauf));
    ASSERT_TRUE(c.Antworten());
    g.zeit.Vorstellen(NetzPort::Namensfrist / 2 + 1);
    ASSERT_TRUE(Warten([&] {
        g.h.port.PumpenTick();
        return g.h.t.Einst.Spielername[3] == "Bert";
    }, Anlauf));
    ASSERT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name3Bert~&~") != std::string::npos; }, Anlauf));
    for (int i = 0; i < 40 && c.port.PufferAuswerten(1); ++i) {
    }
    for (int k : {1, 2, 4})
        EXPECT_EQ(c.t.Einst.Spielername[c.t.Netz.SitzUmrechnung[k]], g.h.t.Einst.Spielername[k]) << k;
    EXPECT_TRUE(c.AmTisch());
}

// One waits beside the table for the seat of a greeted holder without a
// name. Whoever names himself first takes the seat: an answer beats
// silence, within the holder's time too. The one who loses is turned away
// before its name was taken: a client says so and goes back to the setup, it
// does not take it for the table's end.
TEST(Gastname, BeiseiteUndHalterBenennenSichInJederReihenfolge) {
    for (const bool halterZuerst : {true, false}) {
        SCOPED_TRACE(halterZuerst ? "the holder's name first" : "the newcomer's first, within the holder's time");
        Gastgeber g;
        std::vector<std::unique_ptr<Fremder>> fremde;
        std::vector<int> folge;
        ASSERT_NO_FATAL_FAILURE(SitzeBesetzen(g, fremde, folge));
        Fremder& halter = *fremde[3];
        QByteArray gelesen;
        ASSERT_TRUE(Warten([&] {
            gelesen += halter.Lesen();
            return gelesen.contains("Name?x~&~");
        }));
        Gast c("Bert", g);
        ASSERT_NO_FATAL_FAILURE(BeiseiteBegruessen(g, c));
        if (halterZuerst) {
            ASSERT_TRUE(halter.Senden("Name:Hanna~&~"));
            ASSERT_TRUE(Warten([&] {
                g.h.port.PumpenTick();
                return g.h.t.Einst.Spielername[3] == "Hanna";
            }, Anlauf));
        }
        ASSERT_TRUE(c.Antworten());
        ASSERT_TRUE(Warten([&] {
            g.h.port.PumpenTick();
            return g.h.port.Beiseite() == 0;
        }, Anlauf));
        if (halterZuerst) {
            EXPECT_EQ(g.h.t.Einst.Spielername[3], "Hanna");
            EXPECT_TRUE(Warten([&] { return c.port.Abgewiesen(); }, Anlauf)) << "turned away, though named";
        } else {
            EXPECT_EQ(g.h.t.Einst.Spielername[3], "Bert");
            // The host's close reaches the scripted peer when the loop runs.
            EXPECT_TRUE(Warten([&] { return halter.Geschlossen(); }, Anlauf));
            test::Laufen(100);
            EXPECT_FALSE(c.port.Abgewiesen());
            EXPECT_TRUE(c.AmTisch());
        }
        EXPECT_EQ(c.beendet, 0);
        EXPECT_TRUE(c.a.boxen.empty());
        EXPECT_TRUE(g.h.a.boxen.empty());
    }
}

}  // namespace
}  // namespace dozo
