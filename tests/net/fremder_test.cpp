// Strangers on the wire: a raw socket in a process of its own (fremder.py)
// sends a real host what no client of ours would send, and plays a raw host
// to a real client. Whatever is refused leaves the table as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <sstream>

#include "fremder.h"
#include "game/frist.h"
#include "game/verlauf.h"
#include "net/begruessung.h"
#include "net/chat.h"
#include "net/client.h"
#include "net/hostparser.h"
#include "net/rahmen.h"

namespace dozo {
namespace {

using test::Fremder;
using test::Warten;

QByteArray Bytes(const std::string& s) { return QByteArray::fromStdString(s); }

// How long a stranger's process may take to start and connect, on a busy
// machine.
constexpr int Anlauf = 10000;

// One hostile case: what it is, the moment it comes in, the bytes on the wire.
struct Fremdfall {
    const char* was;
    std::function<void(Tisch&)> vorher;
    std::string bytes;
};
const auto nichts = [](Tisch&) {};

// A host table in its first trick with a stranger on seat 3. Seat 2 led a
// Herz card; seat 3 is to move and asked for its card. It holds the
// Herz-Dame (order 16, class 2) in slot 25 and clubs (order 2, class 4) in
// the other slots, so a club card does not follow suit.
struct Host {
    test::Hosttisch h;
    std::unique_ptr<Fremder> f;
    bool bereit = false;
    Host() {
        f = std::make_unique<Fremder>(h.Port());
        if (!Warten([&] { return h.t.Netz.SpielerVerbunden == 2; }, Anlauf) || h.port.ZuletztGesetzt() != 3) return;
        // It answered its greeting with a name: a player at the table.
        h.Benennen(3, "Bert");
        bereit = true;
        Tisch& t = h.t;
        t.Netz.Sitzungsstand = 2;
        t.Einst.Spielername = {"", "Gastgeber", "Computer1", "Bert", "Computer3"};
        t.Einst.Boxen = 0;
        t.Regeln.KontraReZugelassen = -1;
        t.Regeln.LimitZugelassen = -1;
        t.Regeln.Kontra = 5;
        t.Regeln.Limit = 5;
        t.Spieler[1].Partei = t.Spieler[2].Partei = RePartei;
        t.Spieler[3].Partei = t.Spieler[4].Partei = KontraPartei;
        for (int i = 1; i <= 48; ++i) t.Platz(i) = Kartenplatz{1, ImBlatt, (i - 1) / 12 + 1, 4, 1, 2, 0};
        t.Platz(25) = Kartenplatz{3, ImBlatt, 3, 2, Dame, 16, 3};
        t.Platz(13) = Kartenplatz{4, ImStich, 2, 2, Koenig, 8, 4};
        t.StichKartenzahl = 1;
        t.AngespielteFarbe = 2;
        t.AmZug = 3;
        h.port.OffeneFragen(3) = KartenFrage;
    }
    // What a refused message must leave as it was.
    std::string Zustand() const {
        const Tisch& t = h.t;
        const Netzwerte& w = t.Netz;
        std::ostringstream o;
        for (int s = 1; s <= 4; ++s)
            o << s << ':' << w.SoloAntwort[s] << '|' << w.EmpfangeneKarte[s] << '|' << w.HochzeitAntwort[s] << '|'
              << w.SitzBereit[s] << '|' << h.port.OffeneFragen(s) << '|' << t.Einst.Spielername[s] << '|'
              << t.Mitspieler[s].IstComputer << t.Mitspieler[s].WartetAufSpiel << '|' << t.Spieler[s].KontraAngesagt
              << t.Spieler[s].ReAngesagt << t.Spieler[s].Limitgebot << ';';
        for (int i = 25; i <= 36; ++i) o << t.Platz(i).Kartenort;
        o << '|' << w.WerferSitz << '|' << w.AlleBereit << '|' << w.SpielerVerbunden << '|'
          << t.Ansagefaktor << '|' << t.LimitAngesagt << '|' << t.AmZug << '|' << h.port.SitzVerbunden(3);
        return o.str();
    }
    // Sends the bytes and lets the pump work them off.
    void Schicken(const std::string& bytes) {
        const std::size_t vorher = h.port.Empfangspuffer(3).size();
        ASSERT_TRUE(f->Senden(Bytes(bytes)));
        Warten([&] { return h.port.Empfangspuffer(3).size() != vorher || !h.port.SitzVerbunden(3); }, Anlauf);
        for (int i = 0; i < 8; ++i) h.port.PumpenTick();
    }
};

struct Hostfall : ::testing::Test, Host {
    void SetUp() override { ASSERT_TRUE(bereit); }
};

TEST(Hostfremder, FremdeNachrichtenAendernNichts) {
    const Fremdfall faelle[] = {
        {"a card that does not follow suit", nichts, "Karte12#4~&~"},
        {"a card the seat does not hold", nichts, "Karte132#1~&~"},
        {"a card while no card is asked", [](Tisch& t) { static_cast<NetzPort&>(*t.ports.netz).OffeneFragen(3) = 0; }, "Karte116#2~&~"},
        {"Kontra before the first deal",
         [](Tisch& t) {
             t.Netz.Sitzungsstand = 3;
             for (int i = 1; i <= 48; ++i) t.Platz(i).Kartenort = Gespielt;
         },
         "Kontr1~&~"},
        {"a limit before the first deal", [](Tisch& t) { t.Netz.Sitzungsstand = 3; }, "Limit2~&~"},
        {"Kontra after the deadline", [](Tisch& t) { t.FertigeStiche = 6; }, "Kontr1~&~"},
        {"a limit after the deadline", [](Tisch& t) { t.FertigeStiche = 6; }, "Limit1~&~"},
        {"a limit where the rules allow none", [](Tisch& t) { t.Regeln.LimitZugelassen = 0; }, "Limit1~&~"},
        {"a second limit of the table", [](Tisch& t) { t.LimitAngesagt = -1; }, "Limit1~&~"},
        {"an announcement after the game", [](Tisch& t) { t.Folgeschritt = 1; }, "Kontr1~&~"},
        {"a solo answer nobody asked for", nichts, "AntwoSolo116~&~"},
        {"a throw-in nobody asked for", nichts, "Neune1~&~"},
        {"a marriage nobody asked for", nichts, "Hochz15~&~"},
        {"a name nobody asked for", nichts, "Name:Mallory~&~"},
        {"an unknown tag", nichts, "Xyzzy1~&~"},
        {"a late joiner's card and announcement",
         [](Tisch& t) {
             t.Mitspieler[3].IstComputer = -1;
             t.Mitspieler[3].WartetAufSpiel = -1;
         },
         "Karte116#2~&~Kontr1~&~CBerex~&~"},
    };
    for (const Fremdfall& fall : faelle) {
        Host x;
        ASSERT_TRUE(x.bereit);
        fall.vorher(x.h.t);
        const std::string vorher = x.Zustand();
        x.Schicken(fall.bytes);
        EXPECT_EQ(x.Zustand(), vorher) << fall.was;
        EXPECT_TRUE(x.h.port.Empfangspuffer(3).empty()) << fall.was << ": refused, not left waiting";
    }
}

TEST_F(Hostfall, AbgelehnteKarteWirdNeuErwartetDieRichtigeGilt) {
    const std::string vorher = Zustand();
    Schicken("Karte12#4~&~");
    EXPECT_EQ(Zustand(), vorher);
    EXPECT_EQ(h.port.OffeneFragen(3) & KartenFrage, KartenFrage) << "still asked for its card";
    Schicken("Karte116#2~&~");
    EXPECT_EQ(h.t.Netz.EmpfangeneKarte[3], 25);
    EXPECT_EQ(h.port.Abgelehnt(3), 0);
}

TEST_F(Hostfall, WerImmerWiederAbgelehntWirdEntferntUndDerComputerSpielt) {
    for (int i = 1; i < NetzPort::MaxAbgelehnt; ++i) Schicken("Karte12#4~&~");
    EXPECT_TRUE(h.port.SitzVerbunden(3)) << "a few refusals are borne";
    Schicken("Karte12#4~&~");
    EXPECT_EQ(h.t.Mitspieler[3].IstComputer, -1);
    EXPECT_EQ(h.t.Einst.Spielername[3], "Computer2");
    EXPECT_FALSE(h.port.SitzVerbunden(3));
    EXPECT_EQ(h.t.Netz.EmpfangeneKarte[3], 0) << "no card of the stranger's was played";
    ASSERT_FALSE(h.a.boxen.empty());
    EXPECT_EQ(h.a.boxen.back(), "Die Verbindung zu Spieler Bert wurde getrennt!");
}

TEST_F(Hostfall, AnsageWartetBisDerSitzAmZugIst) {
    // The client is to move at its own table while this host still shows
    // the last trick: its Kontra waits, and so does its card behind it.
    h.t.AmZug = 2;
    h.port.OffeneFragen(3) = 0;
    Schicken("Kontr1~&~Karte116#2~&~");
    EXPECT_EQ(h.t.Spieler[3].KontraAngesagt, 0);
    EXPECT_EQ(h.port.Empfangspuffer(3), "Kontr1~&~Karte116#2~&~");
    h.t.AmZug = 3;
    h.port.OffeneFragen(3) = KartenFrage;
    for (int i = 0; i < 3; ++i) h.port.PumpenTick();
    EXPECT_EQ(h.t.Spieler[3].KontraAngesagt, -1);
    EXPECT_EQ(h.t.Ansagefaktor, 2);
    EXPECT_EQ(h.t.Netz.EmpfangeneKarte[3], 25);
}

TEST_F(Hostfall, LimitZurRechtenZeitGilt) {
    Schicken("Limit2~&~");
    EXPECT_EQ(h.t.Spieler[3].Limitgebot, 60);
    EXPECT_EQ(h.t.LimitAngesagt, -1);
}

TEST_F(Hostfall, GleicheBytesGleicheNachrichtenWieAuchGeteilt) {
    // The blank after a terminator goes whether it comes with the
    // terminator or with the next message.
    ASSERT_TRUE(f->Senden(Bytes("Kontr1~&~")));
    ASSERT_TRUE(Warten([&] { return !h.port.Empfangspuffer(3).empty(); }));
    ASSERT_TRUE(f->Senden(Bytes(" Limit2~&~")));
    ASSERT_TRUE(Warten([&] { return h.port.Empfangspuffer(3).ends_with("Limit2~&~"); }));
    for (int i = 0; i < 3; ++i) h.port.PumpenTick();
    EXPECT_EQ(h.t.Spieler[3].KontraAngesagt, -1);
    EXPECT_EQ(h.t.Spieler[3].Limitgebot, 60) << "\" Limit2\" would have been refused";
}

// The host's player, asked at the end of a wait for a remote human: every
// answer is written down with the moment of the question.
struct Gastgeberfrage : test::Zeuge {
    Zeit* zeit = nullptr;
    std::deque<int> antworten;  // -1 "Ja", 0 "Nein"; "Ja" once they are used up
    std::vector<long long> wann;
    std::function<void()> gefragt;
    int JaNeinFrage(const Tisch&, const std::string& text) override {
        fragen.push_back(text);
        wann.push_back(zeit->Jetzt());
        if (gefragt) gefragt();
        if (antworten.empty()) return -1;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
};

// Each wait of the host for a remote human asks the host's player once its
// limit is over, as the wait for a card does: "Nein" waits on for as long
// again and asks again, "Ja" removes the player and a computer player takes
// the seat. The clock runs a thousand times fast, so four minutes pass in a
// quarter of a second.
TEST(Hostfremder, JedesWartenAufDenSpielerFragtDenGastgeber) {
    struct Fall {
        const char* was;
        std::function<void(Tisch&)> warten;
    };
    const Fall faelle[] = {
        {"the ready handshake",
         [](Tisch& t) {
             t.Netz.AlleBereit = 0;
             WarteAufAlleBereit(t);
         }},
        {"the solo question", [](Tisch& t) { WarteAufClientantwort(t, 3, "Solo1"); }},
        {"a throw-in or marriage question",
         [](Tisch& t) { AntwortAbwarten(t, 3, [&t] { return t.Netz.WerferSitz != 99; }); }},
    };
    const std::string frage = "Bert reagiert nicht! Möchten Sie dessen Rechner abmelden?";
    for (const Fall& fall : faelle) {
        Host x;
        ASSERT_TRUE(x.bereit);
        QtZeit schnell(&x.h.t.BeendenAngefordert, {}, 0.001);
        Gastgeberfrage gastgeber;
        gastgeber.zeit = &schnell;
        gastgeber.antworten = {0, 0, -1};
        x.h.t.ports.zeit = &schnell;
        x.h.t.ports.anzeige = &gastgeber;
        x.h.t.Netz.WerferSitz = 99;
        const long long start = schnell.Jetzt();
        fall.warten(x.h.t);
        EXPECT_EQ(gastgeber.fragen, std::vector<std::string>(3, frage)) << fall.was;
        ASSERT_EQ(gastgeber.wann.size(), 3u) << fall.was;
        EXPECT_GE(gastgeber.wann[0] - start, Antwortfrist) << fall.was;
        EXPECT_GE(gastgeber.wann[1] - gastgeber.wann[0], Antwortfrist) << fall.was << ": Nein waits as long again";
        EXPECT_GE(gastgeber.wann[2] - gastgeber.wann[1], Antwortfrist) << fall.was;
        EXPECT_EQ(x.h.t.Mitspieler[3].IstComputer, -1) << fall.was;
        EXPECT_FALSE(x.h.port.SitzVerbunden(3)) << fall.was;
        EXPECT_EQ(x.h.t.Einst.Spielername[3], "Computer2") << fall.was;
        EXPECT_TRUE(gastgeber.boxen.empty()) << fall.was << ": the host's player removed him, no box tells him so";
        x.h.t.ports.zeit = &x.h.zeit;
        x.h.t.ports.anzeige = &x.h.a;
    }
}

// "Nein", and the player gets ready a moment later: the wait ends with his
// answer, and he plays on.
TEST_F(Hostfall, NachNeinZaehltDieSpaeteAntwort) {
    QtZeit schnell(&h.t.BeendenAngefordert, {}, 0.001);
    Gastgeberfrage gastgeber;
    gastgeber.zeit = &schnell;
    gastgeber.antworten = {0};
    // Sent once the box is closed again.
    gastgeber.gefragt = [&] { QTimer::singleShot(0, [&] { EXPECT_TRUE(f->Senden(Bytes("CBerex~&~"))); }); };
    h.t.ports.zeit = &schnell;
    h.t.ports.anzeige = &gastgeber;
    h.t.Netz.AlleBereit = 0;
    h.port.Pumpe().start(1);
    WarteAufAlleBereit(h.t);
    h.port.Pumpe().stop();
    EXPECT_EQ(gastgeber.fragen.size(), 1u);
    EXPECT_EQ(h.t.Netz.SitzBereit[3], -1);
    EXPECT_EQ(h.t.Netz.AlleBereit, -1);
    EXPECT_EQ(h.t.Mitspieler[3].IstComputer, 0);
    EXPECT_TRUE(h.port.SitzVerbunden(3));
    h.t.ports.zeit = &h.zeit;
    h.t.ports.anzeige = &h.a;
}

TEST_F(Hostfall, EineAntwortInDerFristBeendetDasWartenOhneEntfernen) {
    QtZeit schnell(&h.t.BeendenAngefordert, {}, 0.001);
    h.t.ports.zeit = &schnell;
    h.port.OffeneFragen(3) |= SoloFrage;
    ASSERT_TRUE(f->Senden(Bytes("AntwoSolo10 ~&~")));
    ASSERT_TRUE(Warten([&] { return !h.port.Empfangspuffer(3).empty(); }));
    h.port.Pumpe().start(1);
    WarteAufClientantwort(h.t, 3, "Solo1");
    h.port.Pumpe().stop();
    EXPECT_EQ(h.t.Netz.SoloAntwort[3], "Solo10 ");
    EXPECT_EQ(h.t.Mitspieler[3].IstComputer, 0);
    h.t.ports.zeit = &h.zeit;
}

// --- Who may take a seat ------------------------------------------------------------

TEST(Hostannahme, WerSichSetzenDarf) {
    struct Fall {
        const char* was;
        bool lobby;
        bool zugelassen;
        long long alter;  // ms since the lobby let the address in
        int stand;
        int nachzuegler;
        bool sitzt;
    };
    const Fall faelle[] = {
        {"a LAN table before the start", false, false, 0, 3, 0, true},
        {"a LAN table during the game", false, false, 0, 2, 0, false},
        {"a lobby table: an address the lobby did not let in", true, false, 0, 3, -1, false},
        {"a lobby table: an address let in just now", true, true, 0, 3, -1, true},
        {"a lobby table: let in more than a minute ago", true, true, 61000, 3, -1, false},
        {"a running lobby table with late joiners", true, true, 0, 2, -1, true},
        {"a running lobby table whose late joiners were switched off", true, true, 0, 2, 0, false},
    };
    for (const Fall& fall : faelle) {
        test::Hosttisch h;
        h.t.Netz.LobbySpiel = fall.lobby ? -1 : 0;
        h.t.Netz.Sitzungsstand = fall.stand;
        h.t.Netz.NachzueglerErlaubt = fall.nachzuegler;
        if (fall.zugelassen) h.port.BeitrittZulassen(h.t, "127.0.0.1");
        h.zeit.Stellen(fall.alter);
        Fremder f(h.Port());
        ASSERT_TRUE(f.Bereit()) << fall.was;
        // The host decides as it takes the connection from its listener.
        ASSERT_TRUE(Warten([&] { return h.port.Angenommen() == 1; }, Anlauf)) << fall.was;
        EXPECT_EQ(h.t.Netz.SpielerVerbunden == 2, fall.sitzt) << fall.was;
    }
}

// An open lobby table at which the one player its lobby let in sits.
struct Lobbytisch : ::testing::Test {
    test::Hosttisch h;
    std::unique_ptr<Fremder> erster;
    void SetUp() override {
        h.t.Netz.LobbySpiel = -1;
        h.t.Netz.NachzueglerErlaubt = -1;
        h.port.BeitrittZulassen(h.t, "127.0.0.1");
        erster = std::make_unique<Fremder>(h.Port());
        ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2; }, Anlauf));
    }
};

// One admission, one seat: the name taken uses it up, not a connection
// from the address that keeps silent (a stranger behind the player's
// address, who must not keep him out).
TEST_F(Lobbytisch, EineZulassungGiltFuerEinenSitz) {
    Fremder zweiter(h.Port());
    ASSERT_TRUE(zweiter.Bereit());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 3; }, Anlauf)) << "the silent first used nothing up";
    h.port.BegruessungsTick();
    QByteArray gelesen;
    ASSERT_TRUE(Warten([&] {
        gelesen += zweiter.Lesen();
        return gelesen.contains("Name?x~&~");
    }));
    ASSERT_TRUE(zweiter.Senden("Name:Anna~&~"));
    ASSERT_TRUE(Warten([&] {
        h.port.PumpenTick();
        return h.t.Einst.Spielername[2] == "Anna";
    }, Anlauf));
    Fremder dritter(h.Port());
    ASSERT_TRUE(dritter.Bereit());
    ASSERT_TRUE(Warten([&] { return h.port.Angenommen() == 3; }, Anlauf));
    EXPECT_TRUE(Warten([&] { return dritter.Geschlossen(); }, Anlauf)) << "the admission went with the name";
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 3);
}

TEST_F(Lobbytisch, KeineWeiterenSpielerSchliesstDenLauscherAuchMitSpielern) {
    h.a.antwort = -1;
    h.port.KeineSpielerKlick();
    EXPECT_FALSE(h.port.LauschtNoch());
    EXPECT_EQ(h.t.Netz.NachzueglerErlaubt, 0);
    EXPECT_EQ(h.t.Netz.Netzspiel, -1) << "the players at the table play on";
}

TEST(Hostannahme, VersagenderLauscherSchliesstDieSitzeDerClients) {
    test::Hosttisch h;
    Fremder f(h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2; }, Anlauf));
    h.port.LauschFehler();
    EXPECT_EQ(h.t.Mitspieler[3].IstComputer, -1);
    EXPECT_FALSE(h.port.SitzVerbunden(3));
    EXPECT_EQ(h.port.ChatSchluessel(3), "") << "its chat's pairing went with its record";
    EXPECT_EQ(h.t.Netz.Netzspiel, 0);
}

// --- The chat connection -------------------------------------------------------------

struct Chatfall : ::testing::Test {
    test::Hosttisch h;
    Chat chat{h.t};
    void SetUp() override {
        h.port.ChatAnschliessen(chat);
        ASSERT_TRUE(chat.Lauschen(0, "127.0.0.1"));
    }
};

TEST_F(Chatfall, NurMitSpielverbindungUndSchluessel) {
    // A chat connection alone gets no seat.
    {
        Fremder nurChat(chat.Lauschport());
        ASSERT_TRUE(nurChat.Senden("<Gastgeber> hallo"));
        // Its address is looked at once it had its moment: the clock moves
        // with the wait.
        ASSERT_TRUE(Warten([&] {
            h.zeit.Stellen(h.zeit.Jetzt() + 10);
            return nurChat.Geschlossen();
        }, Anlauf));
        for (int s = 2; s <= 4; ++s) EXPECT_FALSE(chat.SitzVerbunden(s));
        EXPECT_TRUE(h.t.ports.chatverlauf->Text().empty());
    }
    Fremder spiel(h.Port());
    // The greeting, which clears the seat's name until the client gives its
    // own, runs on the host's tick after the seat is taken: the name below
    // must come after it.
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2 && h.port.AlleBegruesst(); }, Anlauf));
    const std::string schluessel = h.port.ChatSchluessel(3);
    ASSERT_TRUE(SchluesselForm(schluessel));
    // The wrong key: closed at once.
    {
        Fremder falsch(chat.Lauschport());
        ASSERT_TRUE(falsch.Bereit());
        ASSERT_TRUE(falsch.Senden("0000000000000000<Bert> hallo"));
        ASSERT_TRUE(Warten([&] { return falsch.Geschlossen(); }, Anlauf));
        EXPECT_FALSE(chat.SitzVerbunden(3));
        EXPECT_TRUE(h.t.ports.chatverlauf->Text().empty());
    }
    Fremder richtig(chat.Lauschport());
    h.t.Einst.Spielername[3] = "Bert";
    EXPECT_TRUE(richtig.Senden(Bytes(schluessel + "<Gastgeber> ich bin der Gastgeber\r\n")));
    ASSERT_TRUE(Warten([&] { return chat.SitzVerbunden(3) && !h.t.ports.chatverlauf->Text().empty(); }, Anlauf));
    EXPECT_EQ(h.t.ports.chatverlauf->Text(), "\r\n<Bert> <Gastgeber> ich bin der Gastgeber")
        << "a line speaks for its writer";
    // A second chat connection of the same peer does not take the first one's place.
    Fremder zweiter(chat.Lauschport());
    ASSERT_TRUE(zweiter.Bereit());
    ASSERT_TRUE(zweiter.Senden(Bytes(schluessel)));
    ASSERT_TRUE(Warten([&] { return zweiter.Geschlossen(); }, Anlauf));
    EXPECT_TRUE(chat.SitzVerbunden(3));
    EXPECT_TRUE(richtig.Senden("<Bert> noch da\r\n"));
    EXPECT_TRUE(Warten([&] { return h.t.ports.chatverlauf->Text().find("<Bert> noch da") != std::string::npos; }, Anlauf));
}

TEST(Chatverlauf, BleibtBeschraenkt) {
    Tisch t;
    for (int i = 0; i < 5000; ++i) ChatZeileAnhaengen(t, "<Mallory> " + std::string(100, 'x') + std::to_string(i));
    EXPECT_LE(t.ports.chatverlauf->Text().size(), MaxChatverlauf);
    EXPECT_EQ(t.ports.chatverlauf->Text().rfind("\r\n<Mallory> ", 0), 0u) << "only whole lines are kept";
    EXPECT_NE(t.ports.chatverlauf->Text().find("4999"), std::string::npos) << "the newest line is kept";

    // The foyer's log handed over to the table keeps the bound as well.
    std::string foyer;
    for (int i = 0; i < 500; ++i) foyer += "\r\n<Zora> " + std::string(100, 'y') + std::to_string(i);
    t.ports.chatverlauf->Ersetzen(foyer);
    EXPECT_LE(t.ports.chatverlauf->Text().size(), MaxChatverlauf);
    EXPECT_EQ(t.ports.chatverlauf->Text().rfind("\r\n<Zora> ", 0), 0u);
    EXPECT_TRUE(t.ports.chatverlauf->Text().ends_with("y499"));
}

// --- Connections that never give their name -------------------------------------------

// A real client's game connection and parser, answering the greeting's
// name question as its start loop does.
struct Echter {
    Tisch t;
    test::Zeuge a;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    explicit Echter(quint16 host) {
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &port;
        port.sofortBeenden = [] {};
        t.Netz.IstClient = -1;
        t.Netz.Netzspiel = -1;
        t.Einst.Spielername[1] = "Bert";
        port.Verbinden("127.0.0.1", host);
    }
    // Works off what the host sent; answers the name question once.
    bool Antworten() {
        for (int i = 0; i < 40 && port.PufferAuswerten(1); ++i) {
        }
        if (t.Netz.NamensFrageErhalten == 0) return false;
        t.Netz.NamensFrageErhalten = 0;
        return port.SendeClientdaten(t, "Name:", t.Einst.Spielername[1]) == -1;
    }
};

TEST(Namenlose, DreiStummeHaltenDenTischNichtUndEinEchterBekommtSeinenSitz) {
    test::Hosttisch h;
    test::Stellzeit& zeit = h.zeit;
    h.port.Begruessung().stop();
    std::vector<std::unique_ptr<Fremder>> stumme;
    for (int i = 0; i < 3; ++i) {
        stumme.push_back(std::make_unique<Fremder>(h.Port()));
        ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2 + i; }, Anlauf));
    }
    // Every open seat is held by one without a name: a real player who
    // comes now waits beside the table.
    Echter c(h.Port());
    ASSERT_TRUE(Warten([&] { return h.port.Beiseite() == 1 && c.port.ClientVerbunden(); }, Anlauf));
    h.port.Begruessung().stop();
    // One tick greets them all, the seats' and the one beside the table,
    // which is told the first silent seat as any client is greeted.
    h.port.BegruessungsTick();
    EXPECT_TRUE(h.port.AlleBegruesst());
    ASSERT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }));
    EXPECT_EQ(c.port.Empfangspuffer(1).rfind("Netzt", 0), 0u) << "the greeting begins as every greeting";
    EXPECT_NE(c.port.Empfangspuffer(1).find("~&~CompN3~&~"), std::string::npos);
    // Greeted and silent: every seat keeps a name, none is empty.
    EXPECT_EQ(h.t.Einst.Spielername, (std::array<std::string, 5>{"", "Gastgeber", "Computer1", "Computer2", "Computer3"}));
    ASSERT_TRUE(c.Antworten());
    EXPECT_EQ(c.t.Netz.EigenerServerSitz, 3);
    // An answer beats silence: the name takes the seat at once, within the
    // silent holder's time, and he goes without a word.
    ASSERT_TRUE(Warten([&] {
        h.port.PumpenTick();
        return h.t.Einst.Spielername[3] == "Bert";
    }));
    EXPECT_TRUE(Warten([&] { return stumme[0]->Geschlossen(); }, Anlauf));
    EXPECT_EQ(h.port.Beiseite(), 0u);
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 4);
    // The other holders may be persons choosing a name: they stay for their
    // Schweigefrist, past it they go without a word.
    zeit.Stellen(NetzPort::Schweigefrist - 1);
    h.port.PumpenTick();
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 4) << "within their time they stay";
    for (std::size_t i = 1; i < stumme.size(); ++i) EXPECT_FALSE(stumme[i]->Geschlossen()) << i;
    zeit.Stellen(NetzPort::Schweigefrist);
    h.port.PumpenTick();
    for (auto& f : stumme) EXPECT_TRUE(Warten([&] { return f->Geschlossen(); }, Anlauf));
    EXPECT_EQ(h.t.Mitspieler[3].IstComputer, 0);
    EXPECT_TRUE(h.port.SitzVerbunden(3));
    EXPECT_FALSE(h.port.Namenlos(3));
    EXPECT_EQ(h.port.Beiseite(), 0u);
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2);
    for (int s : {2, 4}) {
        EXPECT_FALSE(h.port.SitzVerbunden(s)) << s;
        EXPECT_EQ(h.t.Mitspieler[s].IstComputer, -1) << s;
    }
    EXPECT_TRUE(h.a.boxen.empty()) << "nobody was at the table: no box";
    EXPECT_EQ(h.t.ports.chatverlauf->Text().find("abgemeldet"), std::string::npos);
    EXPECT_EQ(h.t.Einst.Spielername, (std::array<std::string, 5>{"", "Gastgeber", "Computer1", "Bert", "Computer3"}));
    // Its client learns that its name was taken.
    ASSERT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name3Bert~&~") != std::string::npos; }));
    zeit.Vorstellen(2 * NetzPort::Namensfrist);
    h.port.PumpenTick();
    EXPECT_TRUE(h.port.SitzVerbunden(3)) << "a named player has no name deadline";
}

// One beside the table that keeps silent after its greeting is closed at
// its Schweigefrist, and one that says anything but its name at once; the
// seat's holder keeps the seat meanwhile.
TEST(Namenlose, WerBeiseiteNichtsOderAnderesSagtGeht) {
    for (const bool redet : {false, true}) {
        SCOPED_TRACE(redet);
        test::Hosttisch h;
        test::Stellzeit& zeit = h.zeit;
        h.port.Begruessung().stop();
        std::vector<std::unique_ptr<Fremder>> stumme;
        for (int i = 0; i < 3; ++i) stumme.push_back(std::make_unique<Fremder>(h.Port()));
        ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 4; }, Anlauf));
        Fremder daneben(h.Port());
        ASSERT_TRUE(Warten([&] { return h.port.Beiseite() == 1; }, Anlauf));
        for (int i = 0; i < 4; ++i) h.port.BegruessungsTick();
        ASSERT_TRUE(Warten([&] { return daneben.Lesen().contains("Name?x~&~"); }));
        if (redet) {
            ASSERT_TRUE(daneben.Senden(Bytes("CBerex~&~")));
            ASSERT_TRUE(Warten([&] {
                h.port.PumpenTick();
                return h.port.Beiseite() == 0;
            }));
        } else {
            zeit.Stellen(NetzPort::Schweigefrist - 1);
            h.port.BegruessungsTick();
            EXPECT_EQ(h.port.Beiseite(), 1u);
            zeit.Stellen(NetzPort::Schweigefrist);
            h.port.BegruessungsTick();
            EXPECT_EQ(h.port.Beiseite(), 0u);
        }
        EXPECT_TRUE(Warten([&] { return daneben.Geschlossen(); }, Anlauf));
        if (redet) {
            EXPECT_EQ(h.t.Netz.SpielerVerbunden, 4) << "the holders keep their seats within their time";
        }
        EXPECT_TRUE(h.a.boxen.empty());
    }
}

// Half a name that never ends holds nothing: the start deals to the named
// player only, and the seat of the half message is the computer's.
TEST(Namenlose, HalbeNachrichtBeimStart) {
    test::Hosttisch h;
    h.port.Begruessung().stop();
    Echter c(h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2 && c.port.ClientVerbunden(); }, Anlauf));
    h.port.BegruessungsTick();
    ASSERT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }));
    ASSERT_TRUE(c.Antworten());
    ASSERT_TRUE(Warten([&] {
        h.port.PumpenTick();
        return h.t.Einst.Spielername[3] == "Bert";
    }));
    Fremder halb(h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 3; }, Anlauf));
    h.port.BegruessungsTick();
    ASSERT_TRUE(halb.Senden(Bytes("Name:Hal")));
    ASSERT_TRUE(Warten([&] { return h.port.Empfangspuffer(2) == "Name:Hal"; }));
    // Seat 4 taken by a silent one, and one more beside the table with half
    // its name.
    Fremder stumm(h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 4; }, Anlauf));
    h.port.BegruessungsTick();
    Fremder daneben(h.Port());
    ASSERT_TRUE(Warten([&] { return h.port.Beiseite() == 1; }, Anlauf));
    h.port.BegruessungsTick();
    ASSERT_TRUE(Warten([&] { return daneben.Lesen().contains("Name?x~&~"); }));
    ASSERT_TRUE(daneben.Senden(Bytes("Name:Ha")));
    h.port.NetzstartKlick();
    EXPECT_EQ(h.t.Netz.Sitzungsstand, 2) << "the start is not held";
    EXPECT_EQ(h.port.Beiseite(), 0u);
    EXPECT_TRUE(Warten([&] { return daneben.Geschlossen() && stumm.Geschlossen(); }, Anlauf));
    EXPECT_EQ(h.t.Mitspieler[4].IstComputer, -1);
    EXPECT_EQ(h.t.Mitspieler[2].IstComputer, -1);
    EXPECT_FALSE(h.port.SitzVerbunden(2));
    EXPECT_EQ(h.t.Einst.Spielername[2], "Computer1");
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2);
    EXPECT_TRUE(h.a.boxen.empty());
    EXPECT_EQ(h.t.Einst.Spielername, (std::array<std::string, 5>{"", "Gastgeber", "Computer1", "Bert", "Computer3"}));
    EXPECT_EQ(h.t.Mitspieler[3].IstComputer, 0) << "the named player is dealt to";
    EXPECT_TRUE(h.port.SitzVerbunden(3));
}

// The greeting shows the host's rules just before it asks for the name. A
// player who reads them longer than the name's time is no stranger: the
// client answers the question behind the rules window, and a name that came
// while the host's player had a window in front still counts as in time.
TEST(Namenlose, HinterEinemFensterKommtDerNameRechtzeitig) {
    test::Hosttisch h;
    test::Stellzeit& zeit = h.zeit;
    h.port.Begruessung().stop();
    Echter c(h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2 && c.port.ClientVerbunden(); }, Anlauf));
    h.port.BegruessungsTick();
    ASSERT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }));
    // Everything before the question is taken, then the rules window comes to the front.
    for (int i = 0; i < 40 && c.port.Empfangspuffer(1).rfind("Name?", 0) != 0; ++i) c.port.PufferAuswerten(1);
    ASSERT_EQ(c.port.Empfangspuffer(1).rfind("Name?", 0), 0u);
    c.a.aktiv = false;
    c.port.PumpenTick();
    EXPECT_EQ(c.t.Netz.NamensFrageErhalten, -1) << "the question passes the window";
    // Nothing else does.
    c.port.VomHost("Chat?x~&~");
    c.port.PumpenTick();
    EXPECT_EQ(c.port.Empfangspuffer(1), "Chat?x~&~");

    // The host's player has a window in front when the answer comes.
    h.a.aktiv = false;
    ASSERT_TRUE(c.port.SendeClientdaten(c.t, "Name:", "Bert") == -1);
    const int sitz = h.port.ZuletztGesetzt();
    ASSERT_TRUE(Warten([&] { return h.port.Empfangspuffer(sitz) == "Name:Bert~&~"; }));
    zeit.Stellen(NetzPort::Namensfrist + 1);
    h.port.PumpenTick();
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2) << "the name came in time";
    h.a.aktiv = true;
    h.port.PumpenTick();
    EXPECT_EQ(h.t.Einst.Spielername[sitz], "Bert");
    EXPECT_TRUE(h.a.boxen.empty());
}

// --- A peer that stops reading ----------------------------------------------------------

// What waits unsent toward a peer that reads nothing stays within the bound,
// however much the table has to say; past it the peer is removed as a
// vanished player is. Measured by the bound, not by time.
TEST(Langsamleser, SpielverbindungBleibtBeschraenktUndDerSpielerWirdEntfernt) {
    test::Hosttisch h;
    Fremder taub(h.Port(), Fremder::Taub{});
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2; }, Anlauf));
    const int sitz = h.port.ZuletztGesetzt();
    h.port.Begruessung().stop();
    h.Benennen(sitz, "Bert");
    const std::string daten(90, 'x');
    long long hoechstens = 0;
    // A sequence of sends that takes no input between them, as a deal does;
    // the removal follows from the event loop.
    bool abgelehnt = false;
    for (int i = 0; i < 1000000 && !abgelehnt; ++i) {
        abgelehnt = h.port.SendeServerdaten(h.t, sitz, "Xyzzy", daten) == 0;
        hoechstens = std::max<long long>(hoechstens, h.port.Unversandt(sitz));
    }
    EXPECT_TRUE(abgelehnt);
    EXPECT_EQ(h.port.SendeServerdaten(h.t, sitz, "Xyzzy", daten), 0) << "nothing more is queued";
    Warten([&] { return h.t.Mitspieler[sitz].IstComputer != 0; });
    EXPECT_LE(hoechstens, MaxUnversandt);
    EXPECT_GT(hoechstens, MaxUnversandt / 2) << "the peer really stopped reading";
    EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, -1);
    EXPECT_FALSE(h.port.SitzVerbunden(sitz));
    EXPECT_EQ(h.t.Einst.Spielername[sitz], "Computer" + std::to_string(sitz - 1));
    EXPECT_EQ(h.a.boxen, std::vector<std::string>{"Die Verbindung zu Spieler Bert wurde getrennt!"})
        << "one box, and none for the sends refused meanwhile";
    EXPECT_EQ(h.t.Netz.Netzspiel, -1) << "the table goes on";
}

// The chat relay: one player opens its chat and stops reading, another
// writes as fast as it can. The host keeps no more than the bound for the
// slow one, removes it, and the writer plays on.
TEST(Langsamleser, ChatweitergabeBleibtBeschraenkt) {
    test::Hosttisch h;
    // Nobody is greeted by the tick while the table fills: the seats are
    // greeted and named below, as players at the table.
    h.a.aktiv = false;
    Chat chat{h.t};
    h.port.ChatAnschliessen(chat);
    ASSERT_TRUE(chat.Lauschen(0, "127.0.0.1"));
    Fremder spielLangsam(h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2; }, Anlauf));
    ASSERT_EQ(h.port.ZuletztGesetzt(), 3);
    Fremder chatLangsam(chat.Lauschport(), Fremder::Taub{});
    ASSERT_TRUE(chatLangsam.Senden(Bytes(h.port.ChatSchluessel(3))));
    ASSERT_TRUE(Warten([&] { return chat.SitzVerbunden(3); }, Anlauf));
    Fremder spielSchnell(h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 3; }, Anlauf));
    ASSERT_EQ(h.port.ZuletztGesetzt(), 2);
    Fremder chatSchnell(chat.Lauschport());
    ASSERT_TRUE(chatSchnell.Senden(Bytes(h.port.ChatSchluessel(2))));
    ASSERT_TRUE(Warten([&] { return chat.SitzVerbunden(2); }, Anlauf));
    h.port.Begruessung().stop();
    h.Benennen(2, "Schnell");
    h.Benennen(3, "Langsam");

    std::string block;
    for (int i = 0; i < 200; ++i) block += "<Schnell> " + std::string(400, 'a' + i % 26) + "\r\n";
    long long hoechstens = 0;
    for (int runde = 0; runde < 400 && h.t.Mitspieler[3].IstComputer == 0; ++runde) {
        ASSERT_TRUE(chatSchnell.Senden(Bytes(block)));
        Warten([&] {
            hoechstens = std::max<long long>(hoechstens, chat.Unversandt(3));
            return h.t.Mitspieler[3].IstComputer != 0;
        }, 20);
    }
    EXPECT_LE(hoechstens, MaxUnversandt);
    EXPECT_EQ(h.t.Mitspieler[3].IstComputer, -1) << "the slow reader is removed";
    EXPECT_FALSE(h.port.SitzVerbunden(3));
    EXPECT_FALSE(chat.SitzVerbunden(3));
    ASSERT_FALSE(h.a.boxen.empty());
    EXPECT_EQ(h.a.boxen.front(), "Die Verbindung zu Spieler Langsam wurde getrennt!");
    EXPECT_EQ(h.t.Mitspieler[2].IstComputer, 0) << "the writer plays on";
    EXPECT_TRUE(h.port.SitzVerbunden(2));
    EXPECT_TRUE(chat.SitzVerbunden(2));
}

// --- A raw host and a real client ------------------------------------------------------

// A client table connected to the raw host, greeted and in the middle of its
// first trick: it sits at host seat 3, seat 2 (local 4) led, and the client
// is to move.
struct Clientfall : ::testing::Test {
    Tisch t;
    test::Zeuge a;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    std::unique_ptr<Fremder> host;
    void SetUp() override {
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &port;
        port.sofortBeenden = [] {};
        t.Netz.IstClient = -1;
        t.Netz.Netzspiel = -1;
        t.Einst.Spielername[1] = "Bert";
        host = std::make_unique<Fremder>();
        ASSERT_NE(host->Port(), 0);
        port.Verbinden("127.0.0.1", host->Port());
        ASSERT_TRUE(Warten([&] { return port.ClientVerbunden(); }, Anlauf));
        Schicken("Netzt5~&~Serve3Gastgeber~&~CompN3~&~");
        ASSERT_EQ(t.Netz.EigenerServerSitz, 3);
        t.Netz.Sitzungsstand = 2;
        t.Netz.ErsterAusspielerErhalten = -1;
        t.Netz.WerfenEntschieden = -1;
        for (int i = 1; i <= 48; ++i) t.Platz(i) = Kartenplatz{1, ImBlatt, (i - 1) / 12 + 1, 4, 1, 2, 0};
        t.Platz(37) = Kartenplatz{4, ImStich, 4, 2, Koenig, 8, 4};
        t.StichKartenzahl = 1;
        t.AngespielteFarbe = 2;
        t.AmZug = 1;
        t.Vorhandspieler = 4;
    }
    std::string Zustand() const {
        const Netzwerte& w = t.Netz;
        std::ostringstream o;
        o << t.AmZug << '|' << t.Vorhandspieler << '|' << w.Sitzungsstand << '|' << w.ZugFreigegeben << '|'
          << w.SoloFrageErhalten << '|' << w.ErsterAusspielerErhalten << '|' << w.WerfenFrage << '|'
          << w.WerfenEntschieden << '|' << w.NeuGeben << '|' << w.SitzBereit[1] << '|' << w.AlleBereit << '|'
          << w.WarteAufNaechstes << '|' << w.NamensFrageErhalten << '|' << w.EigenerServerSitz << '|'
          << t.Einst.Netztempo << '|' << t.Einst.Solis << '|' << t.Spielnummer << '|' << t.Spielart << '|';
        for (int i = 1; i <= 48; ++i) o << t.Platz(i).Kartencode << t.Platz(i).Kartenort;
        for (int s = 1; s <= 4; ++s) o << t.Einst.Spielername[s] << t.Mitspieler[s].Gesamtpunkte;
        return o.str();
    }
    void Schicken(const std::string& bytes) {
        const std::size_t vorher = port.Empfangspuffer(1).size();
        ASSERT_TRUE(host->Senden(Bytes(bytes)));
        Warten([&] { return port.Empfangspuffer(1).size() != vorher; }, Anlauf);
        for (int i = 0; i < 8; ++i) port.PumpenTick();
    }
};

TEST_F(Clientfall, NachrichtenZurFalschenZeitAendernNichts) {
    const Fremdfall faelle[] = {
        {"the first player in the middle of a trick", nichts, "Vorha2~&~"},
        {"the rules in the middle of a game", nichts, "Einst" + EinstellungenText(Einstellungen{}) + "~&~"},
        {"a card question while another seat is to move", [](Tisch& t) { t.AmZug = 2; }, "Kart?3~&~"},
        {"a card question once the own card lies", [](Tisch& t) { t.Platz(1).Kartenort = ImStich; }, "Kart?3~&~"},
        {"a card question between games", [](Tisch& t) { t.FertigeStiche = 12; }, "Kart?3~&~"},
        {"a solo question during the tricks", nichts, "Solo?x~&~"},
        {"a reservation during the tricks", nichts, "Vorbe36~&~"},
        {"a throw-in during the tricks", nichts, "Neun?x~&~Neune2~&~NoPasx~&~"},
        {"the host's ready during the tricks", nichts, "SBerex~&~ABerex~&~"},
        {"totals and game number during the tricks", nichts, "Lfdsp7~&~Gpkt1120~&~"},
        {"a greeting once the seat is known", nichts, "Netzt9~&~Serve2Mallory~&~Waitex~&~"},
        {"a name question during the game", nichts, "Name?x~&~"},
        {"a deal during the game", nichts, "Verte" + std::string(96, '1') + "~&~"},
        {"a card before the first player is known", [](Tisch& t) { t.Netz.ErsterAusspielerErhalten = 0; },
         "Karte216#2~&~"},
    };
    for (const Fremdfall& fall : faelle) {
        SetUp();
        if (HasFatalFailure()) return;
        fall.vorher(t);
        const std::string vorher = Zustand();
        Schicken(fall.bytes);
        EXPECT_EQ(Zustand(), vorher) << fall.was;
        EXPECT_TRUE(port.Empfangspuffer(1).empty()) << fall.was;
        port.AllesSchliessen();
        host.reset();
        t = Tisch{};
    }
}

TEST_F(Clientfall, DieKartenfrageAmEigenenZug) {
    Schicken("Kart?3~&~");
    EXPECT_EQ(t.Netz.ZugFreigegeben, -1);
}

TEST_F(Clientfall, VorhandImHandschlagGilt) {
    t.Netz.Sitzungsstand = 3;
    Schicken("Vorha2~&~");
    EXPECT_EQ(t.Netz.Sitzungsstand, 2);
    EXPECT_EQ(t.AmZug, 4) << "host seat 2 sits right of host seat 3";
}

TEST_F(Clientfall, NeuePartieFlutHaeltDenVerlaufKlein) {
    std::string flut;
    for (int i = 0; i < 2000; ++i) flut += "NeuePx~&~";
    ASSERT_TRUE(host->Senden(Bytes(flut)));
    ASSERT_TRUE(Warten([&] { return port.Empfangspuffer(1).size() >= flut.size() - 100; }));
    for (int i = 0; i < 2000; ++i) port.PufferAuswerten(1);
    EXPECT_LE(t.ports.chatverlauf->Text().size(), MaxChatverlauf);
}

TEST_F(Clientfall, ChatSchluesselGehtAufDieChatverbindung) {
    // A chat listener of the raw host.
    Fremder chathost;
    Chat chat(t);
    port.ChatAnschliessen(chat);
    chat.Verbinden("127.0.0.1", chathost.Port());
    ASSERT_TRUE(Warten([&] { return chat.ClientVerbunden(); }, Anlauf));
    Schicken("Chatk0123456789abcdef~&~");
    QByteArray gelesen;
    ASSERT_TRUE(Warten([&] {
        gelesen += chathost.Lesen();
        return !gelesen.isEmpty();
    }));
    EXPECT_EQ(gelesen, "0123456789abcdef");
    // Closing the chat ends nothing of the game.
    ASSERT_TRUE(chathost.Schliessen());
    test::Laufen(300);
    EXPECT_EQ(t.Netz.Netzspiel, -1);
    EXPECT_EQ(a.beendet, 0);
}

// --- The client's waits and its one-second timer -------------------------------------------

struct Clientwarten : ::testing::Test {
    Tisch t;  // headless: its clock moves only when a wait gives up
    struct Frager : test::Zeuge {
        int fragen = 0;
        int sofort = 0;
        int NochmalVersuchenFrage(const Tisch&, const std::string&) override {
            ++fragen;
            return 2;
        }
        void ProgrammSofortBeenden(Tisch&) override { ++sofort; }
    } a;
    void SetUp() override {
        t.ports.anzeige = &a;
        t.Netz.IstClient = -1;
        t.Netz.Netzspiel = -1;
    }
};

TEST_F(Clientwarten, AufAlleBereitFragtNachDerFrist) {
    WarteAufAlleBereit(t);
    EXPECT_EQ(a.fragen, 1);
    EXPECT_EQ(a.sofort, 1);
}

TEST_F(Clientwarten, NeuePartieBeendetDieWarten) {
    t.Netz.WeiterOption = 1;
    WarteAufSoloanfrage(t, 120);
    WarteAufServerBereit(t, 60);
    WarteAufAlleBereit(t);
    EXPECT_EQ(a.fragen, 0);
    EXPECT_EQ(t.BeendenAngefordert, 0);
}

TEST_F(Clientwarten, ZeitgeberStartetNichtsMittenInEinemStart) {
    t.Netz.WeiterOption = 1;
    t.SpielstartLaeuft = -1;
    WeiteroptionTick(t);
    EXPECT_EQ(t.Netz.WeiterOption, 1) << "left for the tick after the start";
    t.SpielstartLaeuft = 0;
    t.NeuePartieLaeuft = -1;
    WeiteroptionTick(t);
    EXPECT_EQ(t.Netz.WeiterOption, 1);
}

}  // namespace
}  // namespace dozo
