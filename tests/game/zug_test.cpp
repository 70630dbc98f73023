/*
 * Tests how SpielWeiterfuehren and ZugkarteWaehlen drive play on a Spieltisch fixture, which
 * records what the display is asked to frame, show or ask. Computer seats play in turn until seat
 * 1, the human, is to play; that seat is only framed and offered the tip. A scripted computer
 * player checks that a suggestion breaking the duty to follow suit is replaced. A fake network
 * puts a remote human at seat 2: the host reminds that seat, asks whether to deregister it, and
 * afterwards the computer plays it.
 */
#include <gtest/gtest.h>

#include "game/spielen.h"
#include "game/stich.h"
#include "spieltisch.h"

namespace dozo::test {
namespace {

// A computer player that proposes a fixed slot (or none) and counts its calls.
struct Vorschlag : Computerspieler {
    int slot = 0;
    int aufrufe = 0;
    // Only calls with flag 0 write the rule code, so the tests below can see whether an accepted
    // suggestion's code reaches the table.
    int KarteWaehlen(Tisch& t, int flag) override {
        if (flag == 0) {
            ++aufrufe;
            t.Zensus.Regelcode = "X01";
        }
        return slot;
    }
};

TEST(SpielWeiterfuehren, MenschAmZugWirdNurGerahmt) {
    Spieltisch st;
    st.Austeilen({PikAs}, {PikNeun}, {PikKoenig}, {PikZehn});
    st.t.AmZug = 1;
    SpielWeiterfuehren(st.t);
    // No trick card and the ace still in hand show that the human's turn plays nothing; framing
    // seat 1 is the only effect.
    EXPECT_EQ(st.t.StichKartenzahl, 0);
    EXPECT_EQ(st.t.Platz(st.Slot(1, PikAs)).Kartenort, ImBlatt);
    EXPECT_EQ(st.anzeige.gerahmt, std::vector<int>{1});
}

TEST(SpielWeiterfuehren, SpieltBisDerMenschWiederDranIst) {
    Spieltisch st;
    st.Austeilen({PikAs, HerzNeun}, {PikNeun, HerzKoenig}, {PikKoenig, HerzAs}, {PikZehn, HerzZehn});
    st.t.AmZug = 2;
    SpielWeiterfuehren(st.t);
    // Seats 2, 3 and 4 each add one card, so the trick holds three when play stops at seat 1.
    EXPECT_EQ(st.t.StichKartenzahl, 3);
    EXPECT_EQ(st.t.AmZug, 1);
}

TEST(SpielWeiterfuehren, TipIsOfferedWheneverSeatOneIsToPlay) {
    // Seat 1 leads the first trick; seat 1 follows after three computer cards.
    for (const int amZug : {1, 2}) {
        Spieltisch st;
        st.Austeilen({PikAs, HerzNeun}, {PikNeun, HerzKoenig}, {PikKoenig, HerzAs}, {PikZehn, HerzZehn});
        st.t.AmZug = amZug;
        SpielWeiterfuehren(st.t);
        ASSERT_EQ(st.t.AmZug, 1);
        ASSERT_TRUE(st.anzeige.menue.count("m_tip")) << "led by " << amZug;
        EXPECT_TRUE(st.anzeige.menue["m_tip"]) << "led by " << amZug;
    }
}

TEST(SpielWeiterfuehren, VorschlagBrichtDieBedienpflichtNicht) {
    Spieltisch st;
    Vorschlag v;
    st.t.ports.computer = &v;
    st.Austeilen({PikAs, HerzNeun}, {HerzKoenig, PikNeun}, {PikKoenig}, {PikZehn});
    st.StichLegen(1, {PikAs});
    // Seat 1 led a spade and seat 2 holds PikNeun, so slot 0, seat 2's heart and seat 3's spade
    // are each refused for the only legal card, and the rule code stays empty.
    for (const int vorschlag : {0, st.Slot(2, HerzKoenig), st.Slot(3, PikKoenig)}) {
        v.slot = vorschlag;
        EXPECT_EQ(ZugkarteWaehlen(st.t), st.Slot(2, PikNeun));
        EXPECT_EQ(st.t.Zensus.Regelcode, "");
    }
    // A legal suggestion is taken as is, together with the rule code it set.
    v.slot = st.Slot(2, PikNeun);
    EXPECT_EQ(ZugkarteWaehlen(st.t), v.slot);
    EXPECT_EQ(st.t.Zensus.Regelcode, "X01");
}

TEST(SpielWeiterfuehren, TipSchlaegtVorOhneZuSpielen) {
    Spieltisch st;
    Vorschlag v;
    st.t.ports.computer = &v;
    st.Austeilen({PikAs, HerzNeun}, {PikNeun}, {PikKoenig}, {PikZehn});
    st.t.AmZug = 1;
    v.slot = st.Slot(1, HerzNeun);
    // With a tip requested, the suggestion is only pointed at: the card stays in hand and neither
    // the turn nor the trick moves.
    st.t.TipAngefordert = 1;
    SpielWeiterfuehren(st.t);
    EXPECT_EQ(st.anzeige.tippfeil, std::vector<int>{v.slot});
    EXPECT_EQ(st.t.Platz(v.slot).Kartenort, ImBlatt);
    EXPECT_EQ(st.t.AmZug, 1);
    EXPECT_EQ(st.t.StichKartenzahl, 0);
}

// The host's remote human at seat 2.
struct Gastnetz : Netz {
    std::vector<std::pair<std::string, std::string>> gesendet;
    std::vector<long long> erinnerungen;
    std::vector<long long> abgemeldet;
    int SendeServerdaten(Tisch& t, int sitz, const std::string& tag, const std::string& daten) override {
        // Only messages to the remote seat 2 are kept.
        if (sitz == 2) gesendet.emplace_back(tag, daten);
        return -1;
    }
    void SendeChatAnClient(Tisch& t, int sitz, const std::string& text) override {
        EXPECT_EQ(text, "*** Wir warten auf Dich !!! ***");
        erinnerungen.push_back(t.ports.zeit->Jetzt());
    }
    void Abmelden(Tisch& t, int sitz) override {
        abgemeldet.push_back(t.ports.zeit->Jetzt());
        // Turning the seat into a computer seat is what lets play go on after deregistration.
        t.Mitspieler[sitz].IstComputer = -1;
    }
};

struct Gasttisch : Spieltisch {
    Gastnetz netz;
    Gasttisch() {
        t.ports.netz = &netz;
        // The table is the host of a network game.
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = -1;
        t.Mitspieler[2].IstComputer = 0;
        t.Einst.Spielername[2] = "Bert";
        // Seat 2 holds two spades, so after its play the card left in hand shows which one was
        // played.
        Austeilen({PikAs}, {PikNeun, PikKoenig}, {PikDame}, {PikZehn});
        t.AmZug = 2;
    }
};

TEST(SpielWeiterfuehren, GastOhneAntwortWirdErinnertUndNachFrageAbgemeldet) {
    Gasttisch g;
    int frage = 0;
    g.anzeige.antwort = [&](const Tisch&) { return ++frage == 1 ? 0 : -1; };  // first No, then Yes
    SpielWeiterfuehren(g.t);
    ASSERT_FALSE(g.netz.gesendet.empty());
    EXPECT_EQ(g.netz.gesendet[0], (std::pair<std::string, std::string>{"Kart?", "2"}));
    std::vector<long long> erwartet;
    // Ten reminders on the table clock: 45000, 90000, and so on up to 450000.
    for (long long s = 45; s <= 450; s += 45) erwartet.push_back(s * 1000);
    EXPECT_EQ(g.netz.erinnerungen, erwartet);
    EXPECT_EQ(g.anzeige.fragen, (std::vector<std::string>(2, "Bert reagiert nicht! Möchten Sie dessen Rechner abmelden?")));
    // Deregistration follows the second answer, the Yes, at 480000.
    EXPECT_EQ(g.netz.abgemeldet, std::vector<long long>{480000});
    // Now a computer seat, it plays at once, and the others follow up to the human.
    EXPECT_EQ(g.t.Platz(g.Slot(2, PikKoenig)).Kartenort, ImBlatt);
    // After deregistration seats 2, 3 and 4 play, and play stops at the human seat 1.
    EXPECT_EQ(g.t.StichKartenzahl, 3);
    EXPECT_EQ(g.t.AmZug, 1);
}

TEST(SpielWeiterfuehren, KarteWaehrendDerFrageWirdGespielt) {
    Gasttisch g;
    const int koenig = g.Slot(2, PikKoenig);
    g.anzeige.antwort = [&](const Tisch&) {
        // A card that arrives while the question is open is played, even though the answer is Yes.
        g.t.Netz.EmpfangeneKarte[2] = koenig;
        return -1;
    };
    SpielWeiterfuehren(g.t);
    EXPECT_EQ(g.anzeige.fragen.size(), 1u);
    EXPECT_TRUE(g.netz.abgemeldet.empty());
    EXPECT_EQ(g.t.Platz(koenig).Kartenort, ImStich);
    // Seat 2 leads, so its king is the trick's first card.
    EXPECT_EQ(g.t.StichKarten[1], koenig);
}

// What arrives over the network is checked: another seat's card, an empty
// slot or a number outside the deal is not played, and no card is played in
// its place while the seat is the remote player's. Once the host removes the
// player, the computer plays the seat.
TEST(SpielWeiterfuehren, FremdeOderUngueltigeKarteVomGastZaehltNicht) {
    // Each value stands for one of the cases named in the comment above the test.
    for (const int fremd : {1, 18, -3, 99}) {
        Gasttisch g;
        const int neun = g.Slot(2, PikNeun);
        int frage = 0;
        g.anzeige.antwort = [&](const Tisch&) {
            if (++frage == 1) {
                g.t.Netz.EmpfangeneKarte[2] = fremd;
                return 0;
            }
            // At the second question nothing has been played, so no card was put in place of the
            // refused one.
            EXPECT_EQ(g.t.StichKartenzahl, 0) << fremd << ": nothing played meanwhile";
            return -1;
        };
        SpielWeiterfuehren(g.t);
        EXPECT_EQ(frage, 2) << fremd;
        EXPECT_EQ(g.netz.abgemeldet.size(), 1u) << fremd;
        // The computer, now playing seat 2, leads the nine, and seat 1's card is still in hand.
        EXPECT_EQ(g.t.StichKarten[1], neun) << fremd;
        EXPECT_EQ(g.t.Platz(1).Kartenort, ImBlatt) << fremd;
    }
}

}  // namespace
}  // namespace dozo::test
