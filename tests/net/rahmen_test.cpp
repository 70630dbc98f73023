// The frame of a game message, the receive buffers and the half-second pump.
#include <gtest/gtest.h>

#include "net/hostparser.h"
#include "net/rahmen.h"
#include "netzhilfen.h"

namespace dozo {
namespace {

using test::Gast;
using test::Hosttisch;
using test::Warten;

// NachrichtSchneiden cuts the text before the first "~&~" into the message, drops the terminator
// and any blanks that follow it, and keeps the rest. For "Name:A b~&~ ~&~" the blank after the
// first terminator goes, so the rest is "~&~", which gives an empty message on the next cut.
TEST(Rahmen, SchneidenNimmtDieErsteNachrichtUndLaesstDenRest) {
    struct Fall {
        std::string puffer, nachricht, rest;
    };
    const Fall faelle[] = {
        {"CBerex~&~", "CBerex", ""},
        {"Kontr~&~", "Kontr", ""},                       // a tag with nothing behind it
        {"Kontr1~&~Limi", "Kontr1", "Limi"},             // an incomplete message stays
        {"Kontr1~&~   Limit2~&~", "Kontr1", "Limit2~&~"},  // leading blanks of the rest go
        {"Name:A b~&~ ~&~", "Name:A b", "~&~"},
    };
    for (const Fall& f : faelle) {
        std::string puffer = f.puffer, nachricht;
        ASSERT_TRUE(NachrichtSchneiden(puffer, nachricht)) << f.puffer;
        EXPECT_EQ(nachricht, f.nachricht) << f.puffer;
        EXPECT_EQ(puffer, f.rest) << f.puffer;
    }
    // "~&" is only part of a terminator, so nothing is cut: the call returns false and leaves both
    // the buffer and the old message untouched.
    std::string ohne = "Kontr1~&", nachricht = "alt";
    EXPECT_FALSE(NachrichtSchneiden(ohne, nachricht));
    EXPECT_EQ(ohne, "Kontr1~&");
    EXPECT_EQ(nachricht, "alt");
}

// The messages of a stream fed in the given pieces.
std::vector<std::string> Nachrichten(const std::vector<std::string>& stuecke) {
    std::string puffer, nachricht;
    std::vector<std::string> n;
    for (const std::string& s : stuecke) {
        // Each piece is appended and then every complete message is cut before the next piece
        // comes, as a receiver does after each read; the recorded stream must never trip the
        // buffer's bound.
        EXPECT_TRUE(PufferAnhaengen(puffer, s));
        while (NachrichtSchneiden(puffer, nachricht)) n.push_back(nachricht);
    }
    return n;
}

// Whatever TCP does with a stream, the same bytes give the same messages:
// every split of a recorded stream into two pieces, and into three, gives
// the message list of the whole. The stream is a greeting and the start of
// play, with blanks behind terminators, an empty payload and a payload
// that ends in a blank.
TEST(Rahmen, JedeTeilungGibtDieselbenNachrichten) {
    // " ~&~" after a terminator yields an empty message, because its blank goes with the
    // terminator before it. "AntwoSolo10 " keeps its own trailing blank. The two blanks at the end
    // give no message.
    const std::string strom =
        "Netzt2~&~Serve3Gastgeber~&~CompN3~&~ Name2Anna~&~   Name4Computer3~&~Name?x~&~Kontr~&~"
        "Kontr1~&~ Limit2~&~AntwoSolo10 ~&~ ~&~Karte116#2~&~  ";
    const std::vector<std::string> ganz = Nachrichten({strom});
    ASSERT_EQ(ganz, (std::vector<std::string>{"Netzt2", "Serve3Gastgeber", "CompN3", "Name2Anna", "Name4Computer3",
                                              "Name?x", "Kontr", "Kontr1", "Limit2", "AntwoSolo10 ", "",
                                              "Karte116#2"}));
    // i and j run up to the stream's length, so empty pieces at the front, middle and end are
    // tried too. The inner loop asserts, so the first bad split stops the test instead of flooding
    // it with failures.
    for (std::size_t i = 0; i <= strom.size(); ++i) {
        EXPECT_EQ(Nachrichten({strom.substr(0, i), strom.substr(i)}), ganz) << "split at " << i;
        for (std::size_t j = i; j <= strom.size(); ++j)
            ASSERT_EQ(Nachrichten({strom.substr(0, i), strom.substr(i, j - i), strom.substr(j)}), ganz)
                << "split at " << i << " and " << j;
    }
    // And byte by byte.
    std::vector<std::string> bytes;
    // With one byte a piece, each terminator arrives over three appends.
    for (char c : strom) bytes.emplace_back(1, c);
    EXPECT_EQ(Nachrichten(bytes), ganz);
}

TEST(Rahmen, PufferIstBeschraenkt) {
    std::string p;
    // Exactly MaxOffeneNachricht open bytes are still accepted, and one more is refused.
    EXPECT_TRUE(PufferAnhaengen(p, std::string(MaxOffeneNachricht, 'a')));
    EXPECT_FALSE(PufferAnhaengen(p, "a")) << "text without a terminator past the bound";
    // Everything up to "~&~" is complete, so the open tail after the append is only the 100 'b'.
    std::string q = std::string(MaxOffeneNachricht, 'a') + "~&~";
    EXPECT_TRUE(PufferAnhaengen(q, std::string(100, 'b'))) << "only the open tail counts";
    std::string voll;
    bool passt = true;
    // The messages are appended but never cut, so the buffer grows until an append is refused; the
    // 10000 cap ends the loop if none is.
    for (int i = 0; passt && i < 10000; ++i) passt = PufferAnhaengen(voll, "CBerex~&~");
    EXPECT_FALSE(passt) << "a flood of complete messages is refused too";
    // The buffer may pass MaxPuffer by at most one 9-byte "CBerex~&~".
    EXPECT_LE(voll.size(), MaxPuffer + 9);
}

// Leading blanks are skipped and reading stops at the first non-number ("7#2" gives 7, "1e" gives
// 1). No number gives 0, halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), and too large
// a value stops at the int maximum.
TEST(Rahmen, ZahlenWieVal) {
    const std::pair<const char*, int> faelle[] = {
        {"x", 0},   {"", 0},     {" 12", 12},  {"-1", -1},        {"7#2", 7},
        {"2.5", 2}, {"3.5", 4},  {"1e", 1},    {"99999999999999", 2147483647},
    };
    for (auto [text, wert] : faelle) EXPECT_EQ(NetzZahl(text), wert) << text;
}

struct Pumpe : ::testing::Test {
    Hosttisch h;
    // Seats 2..4 played by remote humans whose buffers are filled by hand.
    void OhneVerbindung() {
        // Zero marks a seat as a human, though these seats have no socket behind them.
        for (int s = 2; s <= 4; ++s) h.t.Mitspieler[s].IstComputer = 0;
    }
};

TEST_F(Pumpe, TeiltNachrichtenUeberPaketeUndEineProTakt) {
    Gast g(h.Port());
    const int sitz = h.Hinzu(g);
    ASSERT_EQ(sitz, 3);
    // A solo question counts as awaited from seat 3, so its "Antwo" answer below is taken into
    // SoloAntwort.
    h.port.OffeneFragen(3) = SoloFrage;
    const std::string& puffer = h.port.Empfangspuffer(3);

    g.Senden("CBerex~&~Antwo");
    // The second packet is sent only after this first one is seen whole in the buffer, and "Antwo"
    // stays there as an open tail.
    ASSERT_TRUE(Warten([&] { return puffer == "CBerex~&~Antwo"; }));
    g.Senden("Solo10 ~&~");
    ASSERT_TRUE(Warten([&] { return puffer == "CBerex~&~AntwoSolo10 ~&~"; }));

    // The first tick handles only "CBerex", which marks seat 3 ready with -1.
    h.port.PumpenTick();
    EXPECT_EQ(h.t.Netz.SitzBereit[3], -1);
    EXPECT_EQ(h.t.Netz.SoloAntwort[3], "") << "only one message per tick";
    h.port.PumpenTick();
    EXPECT_EQ(h.t.Netz.SoloAntwort[3], "Solo10 ");
    EXPECT_TRUE(puffer.empty());
    // With the buffer empty there is nothing to evaluate, and the call returns false.
    EXPECT_FALSE(h.port.PufferAuswerten(3));
}

TEST_F(Pumpe, LiestSitze2Bis4NurMenschenUndNurWennDerTischAktivIst) {
    OhneVerbindung();
    for (int s = 2; s <= 4; ++s) h.port.Sitzpuffer(s) = "CBerex~&~CBerex~&~";
    h.t.Mitspieler[4].IstComputer = -1;  // taken over by the computer

    // An inactive table and an open info box each hold the tick back. The unchanged buffers below
    // show that neither tick read anything.
    h.a.aktiv = false;
    h.port.PumpenTick();
    h.a.aktiv = true;
    h.a.infobox = true;
    h.port.PumpenTick();
    h.a.infobox = false;
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(h.port.Empfangspuffer(s), "CBerex~&~CBerex~&~") << s;

    // Each human seat gives up one message per tick.
    h.port.PumpenTick();
    EXPECT_EQ(h.port.Empfangspuffer(2), "CBerex~&~");
    EXPECT_EQ(h.port.Empfangspuffer(3), "CBerex~&~");
    EXPECT_EQ(h.port.Empfangspuffer(4), "CBerex~&~CBerex~&~") << "a computer seat is not read";

    // With Netzspiel 0 the tick reads no seat at all.
    h.t.Netz.Netzspiel = 0;
    h.port.PumpenTick();
    EXPECT_EQ(h.port.Empfangspuffer(2), "CBerex~&~") << "nothing outside a network game";
}

TEST(PumpeDesClients, HaeltKartenZurueckSolangeDieEigeneUnterwegsIst) {
    for (const std::string kopf : {"Karte216#2~&~", "Kart?3~&~", "NoPasx~&~"}) {
        Hosttisch h;
        h.t.Netz.IstServer = 0;
        h.t.Netz.IstClient = -1;
        h.t.Netz.KarteUnterwegs = -1;
        // On a client the host's messages land in buffer 1.
        h.port.VomHost(kopf + "Karte216#2~&~");
        if (kopf == "NoPasx~&~") {
            EXPECT_TRUE(h.port.PufferAuswerten(1)) << "other messages go on";
            EXPECT_EQ(h.port.Empfangspuffer(1), "Karte216#2~&~");
        } else {
            // While its own card is under way, a buffer that starts with a card message ("Karte"
            // or "Kart?") is held back whole.
            EXPECT_FALSE(h.port.PufferAuswerten(1)) << kopf;
            EXPECT_EQ(h.port.Empfangspuffer(1), kopf + "Karte216#2~&~");
        }
    }
}

TEST_F(Pumpe, EinFlutenderGastWirdGetrennt) {
    Gast g(h.Port());
    const int sitz = h.Hinzu(g);
    h.Benennen(sitz, "Flut");
    // Ten bytes past the bound without a terminator: the seat falls back to the computer, its
    // buffer is emptied, one box names the player and the guest is disconnected.
    g.Senden(QByteArray(static_cast<int>(MaxOffeneNachricht) + 10, 'a'));
    ASSERT_TRUE(Warten([&] { return h.t.Mitspieler[sitz].IstComputer == -1; }));
    EXPECT_TRUE(h.port.Empfangspuffer(sitz).empty());
    ASSERT_EQ(h.a.boxen.size(), 1u);
    EXPECT_EQ(h.a.boxen[0], "Die Verbindung zu Spieler Flut wurde getrennt!");
    EXPECT_TRUE(Warten([&] { return g.s.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(Pumpe, SendenAnComputerNichtsAnNachzueglerSchon) {
    Gast g(h.Port());
    const int sitz = h.Hinzu(g);
    h.t.Mitspieler[sitz].IstComputer = -1;
    // No message goes to a computer seat, and the call returns 0.
    EXPECT_EQ(h.port.SendeServerdaten(h.t, sitz, "Kart?", "3"), 0);
    h.t.Mitspieler[sitz].WartetAufSpiel = -1;
    // A late joiner waiting for the next game is still sent to, and the call returns -1.
    EXPECT_EQ(h.port.SendeServerdaten(h.t, sitz, "Lfdsp", "7"), -1);
    ASSERT_TRUE(Warten([&] { return !g.empfangen.isEmpty(); }));
    // The loop runs a little longer so that a stray "Kart?" would have arrived too.
    test::Laufen(50);
    EXPECT_EQ(g.empfangen, "Lfdsp7~&~");
    EXPECT_TRUE(h.a.boxen.empty());
}

TEST_F(Pumpe, SendefehlerZeigtEineBoxUndDasSpielGehtWeiter) {
    OhneVerbindung();
    // Seat 2 counts as a remote human but has no connection.
    EXPECT_EQ(h.port.SendeServerdaten(h.t, 2, "Kart?", "2"), 0);
    ASSERT_EQ(h.a.boxen.size(), 1u);
    EXPECT_EQ(h.a.boxen[0].rfind("Netzwerkfehler ", 0), 0u) << h.a.boxen[0];
    EXPECT_EQ(h.port.OffeneFragen(2), 0) << "a question that did not go out is not awaited";
    EXPECT_EQ(h.a.beendet, 0);
}

TEST_F(Pumpe, ClientEndetNachSendefehler) {
    h.t.Netz.IstServer = 0;
    h.t.Netz.IstClient = -1;
    // No connection to the host exists, so the send fails; on a client this ends the program.
    EXPECT_EQ(h.port.SendeClientdaten(h.t, "CBere", "x"), 0);
    EXPECT_EQ(h.a.boxen.size(), 1u);
    EXPECT_EQ(h.a.beendet, 1);
    EXPECT_EQ(h.t.Netz.Netzspiel, 0) << "so the shutdown asks no question";
}

TEST_F(Pumpe, FenstertextWirdAlsWindows1252Gesendet) {
    Gast g(h.Port());
    const int sitz = h.Hinzu(g);
    h.port.SendeServerdaten(h.t, sitz, "Name2", "Jürgen");
    ASSERT_TRUE(Warten([&] { return g.empfangen.endsWith("~&~"); }));
    // The "ü" goes as the single byte 0xFC, not as two UTF-8 bytes.
    EXPECT_EQ(g.empfangen, QByteArray("Name2J\xfcrgen~&~"));
}

}  // namespace
}  // namespace dozo
