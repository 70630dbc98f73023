// Discarding: a seat that neither follows nor ruffs smears its Herz ace (a
// blank ace, so the smear card) or throws its Kreuz nine, by position.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/stellung_folgen.h"
#include "computer/routinen.h"
#include "computer/stechen.h"

using namespace folgen;

namespace {

// Suit numbers from the card code formula (Karo 1, Pik 3). They serve as the class index for Frei
// and for Wissen.Lage below.
constexpr int Karo = 1, Pik = 3;

// One scenario. aufbau fills hands, beliefs and the trick on a fresh Stellung; karte is the card
// code the choice must land on, and code is the Regelcode the routine must leave behind.
struct Fall {
    const char* name;
    std::function<void(Stellung&)> aufbau;
    int karte;  // card code
    const char* code;
};

// Each case gets its own Stellung, so nothing carries over between cases. spielart goes to the
// constructor, where 1 gives a normal game and any other value sets SoloSpiel to -1.
void Pruefen(const std::vector<Fall>& faelle, int spielart = 1) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st(spielart);
        f.aufbau(st);
        // Fertig has to follow aufbau, since it decodes the cards and lays the trick from what
        // Hand and Legen recorded; until then the table has no trick.
        st.Fertig();
        const int slot = st.Waehlen();
        // A slot of 0 means no card was chosen. The ASSERT then leaves Pruefen, so the later cases
        // of the list do not run.
        ASSERT_GT(slot, 0);
        EXPECT_EQ(st.t.Platz(slot).Kartencode, f.karte);
        EXPECT_EQ(st.Code(), f.code);
    }
}

// The deciding seat holds neither Pik nor trump: a blank Herz ace and a Kreuz nine.
void Abwerfer(Stellung& st, int sitz) { st.Hand(sitz, {HerzAs, KreuzNeun}); }

}  // namespace

// In every case seat 2 chooses between smearing the Herz ace and throwing the Kreuz nine; only the
// lead and seat 2's beliefs change.
TEST(Abwerfen, ZweiteHand) {
    // Seat 2 throws after seat 1's lead; seats 3 and 4 hold Pik and trump.
    auto tisch = [](Stellung& st, int ausspiel) {
        Abwerfer(st, 2);
        st.Hand(1, {PikNeun, KaroBube});
        st.Hand(3, {PikKoenig, HerzKoenig, KaroDame});
        st.Hand(4, {PikZehn, HerzNeun, KaroKoenig});
        // Legen takes seat 1's next free slot after the two hand cards and, as the first card
        // laid, makes seat 1 the leader.
        st.Legen(1, ausspiel);
    };
    // Glaubt lists seat 2's party guesses for seats 1 to 4. By the case names a 3 marks the
    // soloist, and a seat carrying seat 2's own number is its partner.
    Pruefen({
        {"the trick belongs to the other party", [&](Stellung& st) { tisch(st, PikKoenig); st.Glaubt(2, {2, 1, 1, 2}); },
         KreuzNeun, "ZH1.1"},
        {"the soloist leads the top card", [&](Stellung& st) { tisch(st, PikAs); st.Glaubt(2, {3, 1, 1, 1}); }, KreuzNeun,
         "ZH1.2a"},
        {"the soloist leads below the top card", [&](Stellung& st) { tisch(st, PikKoenig); st.Glaubt(2, {3, 1, 1, 1}); },
         HerzAs, "ZH1.2b"},
        {"partner leads below the top card", [&](Stellung& st) { tisch(st, PikKoenig); st.Glaubt(2, {1, 1, 2, 2}); },
         KreuzNeun, "ZH2.1"},
        {"partner's top card, the soloist in third seat void and out of trump",
         [&](Stellung& st) {
             // Seat 3 still holds the Pik king. Frei and OhneTrumpf only change what seat 2
             // believes, and that belief alone moves the answer between Herz ace and Kreuz nine
             // across the next three cases.
             tisch(st, PikAs);
             st.Glaubt(2, {1, 1, 2, 1});
             st.Frei(2, 3, Pik);
             st.OhneTrumpf(2, 3);
         },
         HerzAs, "ZH2.2a"},
        {"partner's top card, the soloist in third seat may ruff",
         [&](Stellung& st) {
             // Without OhneTrumpf, seat 3 is believed void in Pik but may still hold trump, so the
             // ace is kept back.
             tisch(st, PikAs);
             st.Glaubt(2, {1, 1, 2, 1});
             st.Frei(2, 3, Pik);
         },
         KreuzNeun, "ZH2.2b"},
        {"partner's top card, the soloist in third seat must follow",
         [&](Stellung& st) { tisch(st, PikAs); st.Glaubt(2, {1, 1, 2, 1}); }, HerzAs, "ZH2.2c"},
        {"partner's top card, the opponent behind void and out of trump",
         [&](Stellung& st) {
             // The same three steps as for seat 3 above, now for the opponent in fourth seat: void
             // and out of trump, void only, or neither.
             tisch(st, PikAs);
             st.Glaubt(2, {1, 1, 2, 2});
             st.Frei(2, 4, Pik);
             st.OhneTrumpf(2, 4);
         },
         HerzAs, "ZH2.3a"},
        {"partner's top card, the opponent behind may ruff",
         [&](Stellung& st) {
             tisch(st, PikAs);
             st.Glaubt(2, {1, 1, 2, 2});
             st.Frei(2, 4, Pik);
         },
         KreuzNeun, "ZH2.3b"},
        {"partner's top card, the opponent behind must follow",
         [&](Stellung& st) { tisch(st, PikAs); st.Glaubt(2, {1, 1, 2, 2}); }, HerzAs, "ZH2.3c"},
    });
}

// Game type 5 is handed to Pruefen below, so SoloSpiel is -1 and RangfolgeSetzen ranks by that
// type. The two cases differ only in where the Kreuz jack lies.
TEST(Abwerfen, ZweiteHandTrumpfsoloDesSolisten) {
    // Buben solo: the soloist leads the Pik jack; a higher jack is out.
    Pruefen(
        {
            {"a partner behind can over-trump",
             [](Stellung& st) {
                 Abwerfer(st, 2);
                 // Seat 1 keeps nothing after leading, so the Kreuz jack sits with seat 3, whom
                 // seat 2 believes a partner.
                 st.Hand(3, {KreuzBube, HerzKoenig});
                 st.Hand(4, {PikNeun, HerzNeun});
                 st.Legen(1, PikBube);
                 st.Glaubt(2, {3, 1, 1, 1});
             },
             HerzAs, "ZH1.2c"},
            {"the higher jack is the soloist's own",
             [](Stellung& st) {
                 Abwerfer(st, 2);
                 // Here seat 1, the believed soloist, keeps the Kreuz jack itself.
                 st.Hand(1, {KreuzBube});
                 st.Hand(3, {KaroBube, HerzKoenig});
                 st.Hand(4, {PikNeun, HerzNeun});
                 st.Legen(1, PikBube);
                 st.Glaubt(2, {3, 1, 1, 1});
             },
             KreuzNeun, "ZH1.2d"},
        },
        5);
}

// The first ZweiteHand case without the Herz cards of seats 3 and 4, now also checking the
// explanation text.
TEST(Abwerfen, ZweiteHandSchreibtInsHinweisfeld) {
    Stellung st;
    // Programmmodus 1 is set in each test of this file that expects an explanation text.
    st.t.Programmmodus = 1;
    Abwerfer(st, 2);
    st.Hand(1, {PikNeun, KaroBube});
    st.Hand(3, {PikKoenig, KaroDame});
    st.Hand(4, {PikZehn, KaroKoenig});
    st.Legen(1, PikKoenig);
    st.Glaubt(2, {2, 1, 1, 2});
    st.Fertig();
    st.Waehlen();
    bool gefunden = false;
    // Unlike Enthaelt, this loop also requires the Label channel, so the same text on another
    // channel would not count.
    for (const auto& m : st.meldungen.liste)
        if (m.kanal == dozo::Kanal::Label && m.text == "Zweithand: Werfe Kleinste ab, da der Stich noch der Gegenpartei gehört!")
            gefunden = true;
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(st.Code(), "ZH1.1");
}

// The pig holder leads the Dolle with its last pig still in hand: that pig
// cannot come in this trick, a joker of a seat yet to play can. Seat 2
// believes the leader its partner and the seats behind the other party.
TEST(Abwerfen, ZweiteHandSchweinehirtFuehrtDieDolle) {
    // viertesBlatt is seat 4's first card: the Joker gives the first case, the Karo nine the
    // second.
    auto tisch = [](Stellung& st, int viertesBlatt) {
        // Switches the pig rule on and makes seat 1 the pig holder who has shown its pigs.
        st.t.Regeln.Zwei_Schweine = -1;
        st.t.Schweinebesitzer = 1;
        st.t.Spieler[1].SchweineGezeigt = 1;
        st.Hand(1, {KaroAs, KaroBube});
        // Seat 2 holds no Herz ace here. Its high discard is the Pik ace, as the second case
        // expects.
        st.Hand(2, {PikAs, KreuzNeun});
        st.Hand(3, {KaroDame, HerzKoenig});
        st.Hand(4, {viertesBlatt, PikNeun});
        st.Legen(1, HerzZehn);
        st.Glaubt(2, {1, 1, 2, 2});
    };
    Pruefen({
        {"a joker behind can still beat the Dolle", [&](Stellung& st) { tisch(st, Joker); }, KreuzNeun, "ZH2.1"},
        {"above the Dolle only the holder's own pig", [&](Stellung& st) { tisch(st, KaroNeun); }, PikAs, "ZH2.3c"},
    });
}

TEST(Abwerfen, DritteHandGegnerFuehrt) {
    // Seat 3 throws; seat 1 led, seat 2 played; seat 4 is still to play.
    auto tisch = [](Stellung& st, int erste, int zweite) {
        // In all but the first case seat 3 believes {2,2,1,1}: seats 1 and 2 are the other party
        // and seat 4 its friend. By the case names, the Karo nine as second card is a ruff.
        Abwerfer(st, 3);
        st.Hand(1, {PikNeun, KaroBube});
        st.Hand(2, {HerzKoenig, KreuzKoenig});
        st.Hand(4, {PikZehn, HerzNeun, KaroKoenig});
        st.Legen(1, erste);
        st.Legen(2, zweite);
    };
    Pruefen({
        {"neither the winner nor the last seat is a friend",
         [&](Stellung& st) { tisch(st, PikKoenig, KaroNeun); st.Glaubt(3, {2, 2, 1, 2}); }, KreuzNeun, "DH030"},
        {"ruffed, friend behind void and out of trump",
         [&](Stellung& st) {
             tisch(st, PikKoenig, KaroNeun);
             st.Glaubt(3, {2, 2, 1, 1});
             st.Frei(3, 4, Pik);
             st.OhneTrumpf(3, 4);
         },
         KreuzNeun, "DH017"},
        {"ruffed low, friend behind void and may over-ruff",
         [&](Stellung& st) {
             tisch(st, PikKoenig, KaroNeun);
             st.Glaubt(3, {2, 2, 1, 1});
             st.Frei(3, 4, Pik);
         },
         KreuzNeun, "DH020"},
        {"ruffed with the top trump",
         [&](Stellung& st) {
             // The Kreuz queen in place of the Karo nine is the top-trump ruff of the case name.
             tisch(st, PikKoenig, KreuzDame);
             st.Glaubt(3, {2, 2, 1, 1});
             st.Frei(3, 4, Pik);
         },
         KreuzNeun, "DH018"},
        {"ruffed, friend behind must follow",
         [&](Stellung& st) { tisch(st, PikKoenig, KaroNeun); st.Glaubt(3, {2, 2, 1, 1}); }, KreuzNeun, "DH016"},
        {"the opponent's Pik wins, friend behind void and may ruff",
         [&](Stellung& st) {
             // Seat 1's Pik ace stands over seat 2's Pik nine, so the opponent wins the trick in
             // the next three cases.
             tisch(st, PikAs, PikNeun);
             st.Glaubt(3, {2, 2, 1, 1});
             st.Frei(3, 4, Pik);
         },
         HerzAs, "DH029"},
        {"the opponent's Pik wins, friend behind void and out of trump",
         [&](Stellung& st) {
             tisch(st, PikAs, PikNeun);
             st.Glaubt(3, {2, 2, 1, 1});
             st.Frei(3, 4, Pik);
             st.OhneTrumpf(3, 4);
         },
         KreuzNeun, "DH028"},
        {"the opponent's top Pik, friend behind must follow",
         [&](Stellung& st) { tisch(st, PikAs, PikNeun); st.Glaubt(3, {2, 2, 1, 1}); }, KreuzNeun, "DH024"},
        {"the opponent's Pik below the friend's ten",
         [&](Stellung& st) { tisch(st, PikKoenig, PikNeun); st.Glaubt(3, {2, 2, 1, 1}); }, HerzAs, "DH026"},
    });
}

// Seat 3's choice follows the coins. If the friend behind can over-trump, coin A gives the Kreuz
// nine and no coin A the Herz ace. If it cannot, coin B gives the Herz ace and no coin B the Kreuz
// nine.
TEST(Abwerfen, DritteHandSolistSpieltTrumpf) {
    // Karo solo: the soloist leads the Kreuz queen, a partner threw a nine.
    // Exactly one higher trump is out; the coins of the deal decide.
    struct Fall {
        const char* name;
        bool hhHatDolle;  // else the soloist holds it
        bool muenzeA, muenzeB, netz;
        int karte;
        const char* code;
    };
    const std::vector<Fall> faelle = {
        {"friend behind can over-trump, coin A", true, true, false, false, KreuzNeun, "DH014"},
        {"friend behind can over-trump, no coin A", true, false, false, false, HerzAs, "DH014A"},
        {"friend behind can over-trump, coin A, network game", true, true, false, true, HerzAs, "DH014A"},
        {"friend behind cannot over-trump, coin B", false, false, true, false, HerzAs, "DH015"},
        {"friend behind cannot over-trump, no coin B", false, false, false, false, KreuzNeun, "DH015A"},
        {"friend behind cannot over-trump, coin B, network game", false, false, true, true, KreuzNeun, "DH015A"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        // SoloSpiel is set by hand while Spielart stays 1, so Fertig still ranks the cards as in
        // the normal game.
        st.t.SoloSpiel = -1;
        Abwerfer(st, 3);
        // When hhHatDolle is false the Herz ten goes to seat 1, and seat 4 gets the Karo king
        // instead.
        st.Hand(1, {f.hhHatDolle ? PikNeun : HerzZehn});
        st.Hand(2, {HerzKoenig});
        st.Hand(4, {f.hhHatDolle ? HerzZehn : KaroKoenig, HerzNeun});
        st.Legen(1, KreuzDame);
        st.Legen(2, KaroNeun);
        st.Glaubt(3, {3, 1, 1, 1});
        // Muenzen rewrites only the card codes of slots 26 and 27, which NaechsterSlot never hands
        // out, so calling it after the hands changes no hand.
        st.Muenzen(f.muenzeA, f.muenzeB);
        // Per the expected results, the network flag cancels the coin: coin A then gives DH014A
        // just as no coin A does, and coin B gives DH015A just as no coin B does.
        if (f.netz) st.t.Netz.Netzspiel = -1;
        st.Fertig();
        const int slot = st.Waehlen();
        EXPECT_EQ(st.t.Platz(slot).Kartencode, f.karte);
        EXPECT_EQ(st.Code(), f.code);
    }
}

// The same table as in DritteHandGegnerFuehrt; only seat 3's beliefs and, once, an extra card of
// seat 4 differ.
TEST(Abwerfen, DritteHandPartnerFuehrt) {
    auto tisch = [](Stellung& st, int erste, int zweite) {
        Abwerfer(st, 3);
        st.Hand(1, {PikNeun, KaroBube});
        st.Hand(2, {HerzKoenig, KreuzKoenig});
        st.Hand(4, {PikZehn, HerzNeun, KaroKoenig});
        st.Legen(1, erste);
        st.Legen(2, zweite);
    };
    Pruefen({
        {"partner ruffed, partner behind too",
         [&](Stellung& st) { tisch(st, PikKoenig, KaroNeun); st.Glaubt(3, {2, 1, 1, 1}); }, HerzAs, "DH006"},
        {"partner ruffed low, opponent behind void and may over-ruff",
         [&](Stellung& st) {
             tisch(st, PikKoenig, KaroNeun);
             st.Glaubt(3, {2, 1, 1, 2});
             st.Frei(3, 4, Pik);
         },
         KreuzNeun, "DH013"},
        {"partner ruffed with the top trump, opponent behind void",
         [&](Stellung& st) {
             tisch(st, PikKoenig, KreuzDame);
             st.Glaubt(3, {2, 1, 1, 2});
             st.Frei(3, 4, Pik);
         },
         HerzAs, "DH012"},
        {"partner ruffed, opponent behind void and out of trump",
         [&](Stellung& st) {
             tisch(st, PikKoenig, KaroNeun);
             st.Glaubt(3, {2, 1, 1, 2});
             st.Frei(3, 4, Pik);
             st.OhneTrumpf(3, 4);
         },
         HerzAs, "DH011"},
        {"partner ruffed, opponent behind must follow",
         [&](Stellung& st) { tisch(st, PikKoenig, KaroNeun); st.Glaubt(3, {2, 1, 1, 2}); }, HerzAs, "DH010"},
        {"trump led, partner's trump, opponent behind can over-trump",
         [&](Stellung& st) {
             tisch(st, KaroBube, KreuzDame);
             // The single-card overload puts the Herz ten in seat 4's next free slot, after the
             // three cards from tisch. That card is what lets the opponent behind over-trump.
             st.Hand(4, HerzZehn);
             st.Glaubt(3, {2, 1, 1, 2});
         },
         KreuzNeun, "DH008"},
        {"trump led, partner's trump, opponent behind cannot",
         [&](Stellung& st) { tisch(st, KaroBube, KreuzDame); st.Glaubt(3, {2, 1, 1, 2}); }, HerzAs, "DH009"},
        {"partner's Pik below the top", [&](Stellung& st) { tisch(st, PikKoenig, PikNeun); st.Glaubt(3, {1, 2, 1, 2}); },
         KreuzNeun, "DH005"},
        {"partner's top Pik, opponent behind void and may ruff",
         [&](Stellung& st) {
             tisch(st, PikAs, PikNeun);
             st.Glaubt(3, {1, 2, 1, 2});
             st.Frei(3, 4, Pik);
         },
         KreuzNeun, "DH004"},
        {"partner's top Pik, partner behind void",
         [&](Stellung& st) {
             // With seat 4 believed a partner ({1,2,1,1}), its Pik void is no threat, so the ace
             // goes in.
             tisch(st, PikAs, PikNeun);
             st.Glaubt(3, {1, 2, 1, 1});
             st.Frei(3, 4, Pik);
         },
         HerzAs, "DH003"},
        {"partner's top Pik, opponent behind void and out of trump",
         [&](Stellung& st) {
             tisch(st, PikAs, PikNeun);
             st.Glaubt(3, {1, 2, 1, 2});
             st.Frei(3, 4, Pik);
             st.OhneTrumpf(3, 4);
         },
         HerzAs, "DH002"},
        {"partner's top Pik, opponent behind must follow",
         [&](Stellung& st) { tisch(st, PikAs, PikNeun); st.Glaubt(3, {1, 2, 1, 2}); }, HerzAs, "DH001"},
    });
}

// Seat 4 plays last, so the whole trick already lies. The cases vary only belief, trump holder,
// trick count and eyes.
TEST(Abwerfen, VierteHand) {
    // Seat 4 throws after Pik ace, Pik nine and Pik nine; seat 1 keeps the
    // only trump left outside.
    struct Fall {
        const char* name;
        std::array<int, 4> glaube;
        int trumpfBei;     // seat holding the one trump outside
        int stiche;        // tricks finished
        int gezaehlt;      // eyes already won by all seats together
        int karte;
        const char* code;
        const char* text;  // expected explanation, empty: not checked
    };
    const std::vector<Fall> faelle = {
        {"opponent's trick", {2, 1, 1, 1}, 1, 3, 0, KreuzNeun, "HH002",
         "Mld.(abwerfen):HH002 Werfe in HH Kleinste ab, da der Stich nicht meiner Partei gehört!"},
        {"partner's trick", {1, 2, 2, 1}, 1, 3, 0, HerzAs, "HH001",
         "Mld.(abwerfen):HH001 Werfe in HH Höchste ab, da der Stich meiner Partei gehört!"},
        {"penultimate trick: the ace saved for the partner's last trick", {1, 2, 2, 1}, 1, 10, 100, KreuzNeun, "HH002",
         "Mld.(abwerfen):HH002 Werfe in HH nur Kleinste ab, da der letzte Stich meinem Partner mit meinem "
         "aufgesparten Zähler einen Dozorudizo(!) bringen wird!"},
        {"penultimate trick, 201 eyes already counted", {1, 2, 2, 1}, 1, 10, 190, HerzAs, "HH001", ""},
        {"penultimate trick, an opponent keeps the last trump", {1, 2, 2, 1}, 2, 10, 100, HerzAs, "HH001", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        st.t.Programmmodus = 1;
        Abwerfer(st, 4);
        // When trumpfBei is 2, the Karo nine lies in seat 2's hand and Legen puts the Pik nine in
        // the slot after it.
        st.Hand(f.trumpfBei, KaroNeun);
        st.Hand(3, KreuzKoenig);
        st.Legen(1, PikAs);
        st.Legen(2, PikNeun);
        st.Legen(3, PikNeun);
        st.Glaubt(4, f.glaube);
        // With 48 cards there are 12 tricks, so 10 finished makes this trick the penultimate one
        // named in the cases.
        st.t.FertigeStiche = f.stiche;
        // The whole count goes on seat 1, since the field stands for the eyes of all seats
        // together. 190 plus the 11 of the Pik ace and two nines in this trick gives the 201 of
        // the case name.
        st.t.Spieler[1].Stichaugen = f.gezaehlt;
        st.Fertig();
        const int slot = st.Waehlen();
        EXPECT_EQ(st.t.Platz(slot).Kartencode, f.karte);
        EXPECT_EQ(st.Code(), f.code);
        // An empty text starts with a zero character, which skips the message check.
        if (*f.text) {
            EXPECT_TRUE(st.meldungen.Enthaelt(f.text));
        }
    }
}

TEST(Abwerfen, LiestFrischeWerteStattEinesAltenZensus) {
    // Seat 3 is asked directly, with a census left from an earlier decision
    // that still names a trump in play. No trump is in any hand, and the
    // routine must see that.
    Stellung st;
    Abwerfer(st, 3);
    st.Hand(1, {PikNeun});
    st.Hand(4, {PikZehn, HerzNeun});
    st.Legen(1, PikKoenig);
    st.Legen(2, KaroNeun);
    st.Glaubt(3, {2, 2, 1, 1});
    st.Frei(3, 4, Pik);
    st.Fertig();
    // Written after Fertig and without Zensus, these Karo figures are a stale census claiming the
    // Dolle and three Karo cards still in play. The expected Kreuz nine and DH022 show the routine
    // does not act on them.
    st.t.Wissen.Lage[Karo].HoechsteImSpiel = dozo::DolleRang;
    st.t.Wissen.Lage[Karo].NochImSpiel = 3;
    // abwerfen is called directly, not through Waehlen, so the trick leader and trick eyes that
    // the follow dispatcher would set are filled in here first.
    st.Folgewerte();
    const int slot = dozo::abwerfen(st.t);
    EXPECT_EQ(st.t.Platz(slot).Kartencode, KreuzNeun);
    EXPECT_EQ(st.Code(), "DH022");
}

TEST(Abwerfen, NurTruempfeGebenKeineKarte) {
    // Holding only trumps there is neither a smear card nor a cheapest plain
    // card; the routine proposes nothing and says so before the last trick.
    for (const int stiche : {3, 11}) {
        // Of 12 tricks, 11 finished makes this the last one; only with 3 is the helpless message
        // expected.
        SCOPED_TRACE(testing::Message() << stiche << " tricks finished");
        Stellung st;
        st.t.Programmmodus = 1;
        st.Hand(3, {KaroNeun, KreuzDame});
        st.Hand(4, {PikZehn});
        st.Legen(1, PikKoenig);
        st.Legen(2, PikNeun);
        st.Glaubt(3, {2, 2, 1, 1});
        st.t.FertigeStiche = stiche;
        st.Fertig();
        // The census is taken here, in the order the steps before the choice run, so the routine
        // sees seat 3 holding only trumps.
        st.Zensus();
        st.Folgewerte();
        // 0 is the answer for no card, and the Regelcode then stays empty.
        EXPECT_EQ(dozo::abwerfen(st.t), 0);
        EXPECT_EQ(st.Code(), "");
        EXPECT_EQ(st.meldungen.Enthaelt(
                      "Ratlos beim  A b w e r f e n !  Erbitte entsprechende Datei mit dem gespeicherten Spiel!"),
                  stiche == 3);
    }
}
