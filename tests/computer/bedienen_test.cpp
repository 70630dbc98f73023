// Following a led plain suit: which of its two candidate cards (the most
// valuable and the cheapest of the suit) a seat plays, by position.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/stellung_folgen.h"
#include "computer/routinen.h"
#include "game/abfragen.h"

using namespace folgen;

namespace {

constexpr int Pik = 3;

struct Fall {
    const char* name;
    std::function<void(Stellung&)> aufbau;
    int karte;         // card code expected
    const char* code;  // rule code expected
};

void Pruefen(const std::vector<Fall>& faelle) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        f.aufbau(st);
        st.Fertig();
        const int s = st.t.AmZug;
        const int slot = st.Waehlen();
        ASSERT_GT(slot, 0);
        EXPECT_EQ(st.t.Platz(slot).Kartenort, dozo::ImBlatt);
        EXPECT_EQ(st.t.Platz(slot).Besitzer, s);
        EXPECT_EQ(st.t.Platz(slot).Kartencode, f.karte);
        EXPECT_EQ(st.Code(), f.code);
    }
}

void Hochzeit(Stellung& st) {
    st.t.HochzeitAktiv = -1;
    st.t.Klaerungsstich = 0;
    st.t.HochzeitBedingung = 6;
}

// Seat 2 holds the Pik ace and nine; seat 1 leads the Pik king. The other
// seats keep enough Pik cards that the second seat's look into the hands
// learns nothing.
void ZweiterMitAs(Stellung& st) {
    st.Hand(2, {PikAs, PikNeun, KaroNeun});
    st.Hand(1, {PikZehn, PikNeun, KaroBube});
    st.Hand(3, {PikKoenig, KreuzAs});
    st.Hand(4, {PikZehn, KreuzNeun});
    st.Legen(1, PikKoenig);
}

// Seat 2 holds the Pik ten and nine under a led Pik ace.
void ZweiterUnterAs(Stellung& st) {
    st.Hand(2, {PikZehn, PikNeun, KaroNeun});
    st.Hand(1, {PikKoenig, PikKoenig, KaroBube});
    st.Hand(3, {PikZehn, KreuzAs});
    st.Hand(4, {KreuzNeun, KreuzZehn});
    st.Legen(1, PikAs);
}

}  // namespace

TEST(FarbeBedienen, ZweiteHand) {
    Pruefen({
        {"partner in fourth seat void, soloist leads, my card beats it",
         [](Stellung& st) {
             ZweiterMitAs(st);
             st.Glaubt(2, {3, 1, 1, 1});
             st.Frei(2, 4, Pik);
         },
         PikAs, "ZH01"},
        {"soloist's ace, both partners void and out of trump",
         [](Stellung& st) {
             ZweiterUnterAs(st);
             st.Glaubt(2, {3, 1, 1, 1});
             st.Frei(2, 3, Pik);
             st.Frei(2, 4, Pik);
             st.OhneTrumpf(2, 3);
             st.OhneTrumpf(2, 4);
         },
         PikNeun, "ZH04"},
        {"fourth seat an opponent who may ruff: the cheapest first",
         [](Stellung& st) {
             ZweiterMitAs(st);
             st.Glaubt(2, {1, 1, 2, 2});
             st.Frei(2, 4, Pik);
         },
         PikNeun, "ZH0125"},
        {"fourth seat an opponent, void but out of trump: take it high",
         [](Stellung& st) {
             ZweiterMitAs(st);
             st.Glaubt(2, {1, 1, 2, 2});
             st.Frei(2, 4, Pik);
             st.OhneTrumpf(2, 4);
         },
         PikAs, "ZH0126"},
        {"all opponents behind me must follow: take it with the top card",
         [](Stellung& st) {
             ZweiterMitAs(st);
             st.Glaubt(2, {2, 1, 2, 2});
         },
         PikAs, "ZH0026"},
        {"partner in third seat, opponent behind who must follow",
         [](Stellung& st) {
             ZweiterMitAs(st);
             st.Glaubt(2, {2, 1, 1, 2});
         },
         PikAs, "ZH0124"},
        {"the top card lies for an opponent: the cheapest",
         [](Stellung& st) {
             ZweiterUnterAs(st);
             st.Glaubt(2, {2, 1, 1, 2});
         },
         PikNeun, "ZH0138"},
        {"partner led the top card, partner in fourth seat: smear",
         [](Stellung& st) {
             ZweiterUnterAs(st);
             st.Glaubt(2, {1, 1, 2, 1});
         },
         PikZehn, "ZH0019"},
        {"partner led below the top card: the cheapest",
         [](Stellung& st) {
             st.Hand(2, {PikKoenig, PikNeun, KaroNeun});
             st.Hand(1, {PikKoenig, PikNeun});
             st.Hand(3, {PikAs, KreuzAs});
             st.Hand(4, {PikAs, KreuzNeun});
             st.Legen(1, PikZehn);
             st.Glaubt(2, {1, 1, 2, 1});
         },
         PikNeun, "ZH0020"},
        {"marriage not yet clarified, I announced it: a dowry for the trick",
         [](Stellung& st) {
             ZweiterUnterAs(st);
             Hochzeit(st);
             st.Glaubt(2, {0, 2, 0, 0});
         },
         PikZehn, "ZH0136"},
        {"marriage not yet clarified, somebody else announced it",
         [](Stellung& st) {
             ZweiterUnterAs(st);
             Hochzeit(st);
             st.Glaubt(2, {0, 1, 0, 0});
         },
         PikNeun, "ZH0137"},
    });
}

TEST(FarbeBedienen, DritteHand) {
    // Seat 3 decides; seat 1 led, seat 2 played; seat 4 is still to play.
    auto partnerSticht = [](Stellung& st) {
        st.Hand(3, {PikZehn, PikNeun});
        st.Hand(1, {PikKoenig, KreuzNeun});
        st.Hand(4, {KreuzAs, HerzKoenig});
        st.Hand(2, {KreuzKoenig});
        st.Legen(1, PikAs);
        st.Legen(2, KaroNeun);
        st.Glaubt(3, {2, 1, 1, 2});
        st.Frei(3, 4, Pik);
    };
    Pruefen({
        {"partner ruffed, no trump left outside: smear",
         [&](Stellung& st) {
             partnerSticht(st);
             // What an earlier decision of another seat left in the census.
             st.t.Zensus.HoechsterFremdtrumpf = dozo::DolleRang;
         },
         PikZehn, "DH0032"},
        {"partner ruffed low, fourth seat void and may over-ruff",
         [&](Stellung& st) {
             partnerSticht(st);
             st.Hand(4, KaroBube);
         },
         PikNeun, "DH0034"},
        {"partner ruffed low, fourth seat out of trump",
         [&](Stellung& st) {
             partnerSticht(st);
             st.Hand(4, KaroBube);
             st.OhneTrumpf(3, 4);
         },
         PikZehn, "DH0140"},
        {"an opponent ruffed",
         [&](Stellung& st) {
             partnerSticht(st);
             st.Glaubt(3, {1, 2, 1, 2});
         },
         PikNeun, "DH0248"},
        {"partner lies the top card, fourth seat must follow",
         [](Stellung& st) {
             st.Hand(3, {PikZehn, PikNeun});
             st.Hand(4, {PikKoenig, KreuzNeun});
             st.Hand(2, {KreuzKoenig});
             st.Legen(1, PikAs);
             st.Legen(2, PikKoenig);
             st.Glaubt(3, {1, 2, 1, 2});
         },
         PikZehn, "DH0001"},
        {"partner lies the top card, fourth seat has thrown Pik before",
         [](Stellung& st) {
             st.Hand(3, {PikZehn, PikNeun});
             st.Hand(4, {PikKoenig, KreuzNeun});
             st.Hand(2, {KreuzKoenig});
             st.Legen(1, PikAs);
             st.Legen(2, PikKoenig);
             st.Glaubt(3, {1, 2, 1, 2});
             st.t.Wissen.FehlAbwuerfe[4][Pik] = 1;
         },
         PikNeun, "DH0002"},
        {"opponent's trick, my top card beats it and the last seat must follow",
         [](Stellung& st) {
             st.Hand(3, {PikAs, PikNeun});
             st.Hand(4, {PikKoenig, KreuzNeun});
             st.Hand(2, {KreuzKoenig});
             st.Legen(1, PikKoenig);
             st.Legen(2, PikNeun);
             st.Glaubt(3, {2, 2, 1, 1});
         },
         PikAs, "DH0150"},
        {"opponent's trick I cannot take",
         [](Stellung& st) {
             st.Hand(3, {PikZehn, PikNeun});
             st.Hand(4, {PikKoenig, KreuzNeun});
             st.Hand(2, {KreuzKoenig});
             st.Legen(1, PikAs);
             st.Legen(2, PikNeun);
             st.Glaubt(3, {2, 2, 1, 1});
         },
         PikNeun, "DH0247"},
        {"marriage not yet clarified, I announced it",
         [](Stellung& st) {
             st.Hand(3, {PikZehn, PikNeun});
             st.Hand(4, {PikKoenig, KreuzNeun});
             st.Hand(2, {KreuzKoenig});
             st.Legen(1, PikAs);
             st.Legen(2, PikNeun);
             Hochzeit(st);
             st.Glaubt(3, {0, 0, 2, 0});
         },
         PikZehn, "DH0236"},
    });
}

TEST(FarbeBedienen, VierteHand) {
    // Seat 4 decides with Pik ace and nine after Pik king, Pik nine and a card of seat 3.
    auto hinterhand = [](Stellung& st, int dritte) {
        st.Hand(4, {PikAs, PikNeun});
        st.Hand(1, {KreuzNeun});
        st.Hand(2, {KreuzKoenig});
        st.Hand(3, {KreuzAs});
        st.Legen(1, PikKoenig);
        st.Legen(2, PikNeun);
        st.Legen(3, dritte);
    };
    Pruefen({
        {"partner ruffed: the ace goes onto it",
         [&](Stellung& st) {
             hinterhand(st, KaroBube);
             st.Glaubt(4, {1, 1, 2, 2});
         },
         PikAs, "HH-Partner"},
        {"opponent's trick that my ace beats", [&](Stellung& st) {
             hinterhand(st, PikNeun);
             st.Glaubt(4, {1, 1, 1, 2});
         },
         PikAs, "HH-Hoechste"},
        {"opponent's trick that I cannot beat", [&](Stellung& st) {
             hinterhand(st, PikAs);
             st.Glaubt(4, {1, 1, 1, 2});
         },
         PikNeun, "HH-Kleinste"},
        {"opponent ruffed", [&](Stellung& st) {
             hinterhand(st, KaroBube);
             st.Glaubt(4, {1, 1, 1, 2});
         },
         PikNeun, "HH-Gestochen"},
        {"marriage open: take the untrumped trick as high as I can", [&](Stellung& st) {
             hinterhand(st, PikNeun);
             Hochzeit(st);
             st.Glaubt(4, {0, 0, 0, 1});
         },
         PikAs, "HH03"},
        {"marriage open: cannot beat it", [&](Stellung& st) {
             hinterhand(st, PikAs);
             Hochzeit(st);
             st.Glaubt(4, {0, 0, 0, 1});
         },
         PikNeun, "HH07"},
        {"marriage open: ruffed", [&](Stellung& st) {
             hinterhand(st, KaroBube);
             Hochzeit(st);
             st.Glaubt(4, {0, 0, 0, 1});
         },
         PikNeun, "HH08"},
        {"marriage open, I announced it: the ace even on a trick I cannot take", [&](Stellung& st) {
             hinterhand(st, PikAs);
             Hochzeit(st);
             st.Glaubt(4, {0, 0, 0, 2});
         },
         PikAs, "HH02"},
    });
}

TEST(FarbeBedienen, OhneTrumpfNimmtDieHintereMitDerKnappHoeheren) {
    // In a game without trump the top card of a suit keeps its worth.
    Stellung st(8);
    st.Hand(4, {PikAs, PikZehn, PikNeun});
    st.Hand(1, {KreuzNeun});
    st.Hand(2, {KreuzKoenig});
    st.Hand(3, {KreuzAs});
    st.Legen(1, PikKoenig);
    st.Legen(2, PikNeun);
    st.Legen(3, PikDame);
    st.Glaubt(4, {3, 1, 1, 1});
    st.Fertig();
    int slot = st.Waehlen();
    EXPECT_EQ(st.t.Platz(slot).Kartencode, PikZehn);
    EXPECT_EQ(st.Code(), "HH14");

    // When the seat's best card is not the top card, it is simply played.
    Stellung zwei(8);
    zwei.Hand(4, {PikZehn, PikNeun});
    zwei.Hand(1, {PikAs});
    zwei.Hand(2, {KreuzKoenig});
    zwei.Hand(3, {KreuzAs});
    zwei.Legen(1, PikKoenig);
    zwei.Legen(2, PikNeun);
    zwei.Legen(3, PikDame);
    zwei.Glaubt(4, {3, 1, 1, 1});
    zwei.Fertig();
    slot = zwei.Waehlen();
    EXPECT_EQ(zwei.t.Platz(slot).Kartencode, PikZehn);
    EXPECT_EQ(zwei.Code(), "HH-Hoechste");
}

TEST(FarbeBedienen, ZweiteHandSiehtInDieFolgendenHaende) {
    // Both seats behind are believed opponents and one Pik card is left
    // outside: the seat learns where it is.
    struct Blick {
        const char* name;
        bool dritterHat;
    };
    for (const Blick b : {Blick{"third seat holds the last Pik", true}, Blick{"fourth seat holds it", false}}) {
        SCOPED_TRACE(b.name);
        Stellung st;
        st.Hand(2, {PikAs, PikNeun});
        st.Hand(b.dritterHat ? 3 : 4, PikZehn);
        st.Hand(3, KreuzNeun);
        st.Hand(4, KreuzNeun);
        st.Legen(1, PikKoenig);
        st.Glaubt(2, {2, 1, 2, 2});
        st.Fertig();
        st.Waehlen();
        EXPECT_EQ(st.t.Wissen.FarbeFrei[2][4][Pik], b.dritterHat ? -1 : 0);
        EXPECT_EQ(st.t.Wissen.FarbeFrei[2][3][Pik], b.dritterHat ? 0 : -1);
    }
}

TEST(FarbeBedienen, ZweiterBlickHaengtVonLauneUndStichzahlAb) {
    // Everybody unknown (counts as equal beliefs), two Pik cards outside, the
    // fourth seat holds none: only the second look can find that out, and it
    // is taken while Risikolaune < FertigeStiche + 92.
    struct Fall {
        int laune, stiche, erwartet;
    };
    for (const Fall f : {Fall{95, 3, 0}, Fall{95, 4, -1}, Fall{50, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << "Risikolaune " << f.laune << ", tricks " << f.stiche);
        Stellung st;
        st.Hand(2, {PikAs, PikNeun});
        st.Hand(1, PikZehn);
        st.Hand(3, {PikZehn, KreuzNeun});
        st.Hand(4, KreuzNeun);
        st.Legen(1, PikKoenig);
        st.t.FertigeStiche = f.stiche;
        st.Fertig();
        st.Laune(f.laune);
        st.Waehlen();
        EXPECT_EQ(st.t.Wissen.FarbeFrei[2][4][Pik], f.erwartet);
        EXPECT_EQ(st.t.Wissen.FarbeFrei[2][3][Pik], 0);
    }
}

TEST(FarbeBedienen, ErklaerungstexteStehenProRegel) {
    Stellung st;
    st.t.Programmmodus = 1;
    ZweiterMitAs(st);
    st.Glaubt(2, {1, 1, 2, 2});
    st.Frei(2, 4, Pik);
    st.Fertig();
    st.Waehlen();
    EXPECT_TRUE(st.meldungen.Enthaelt(
        "Mld.ZH0125 HH ist nicht in meiner Partei(Feind?) und droht zu stechen - Werfe daher (erstmal) meine Kleinste der Farbe!"));

    Stellung mitgift;
    mitgift.t.Programmmodus = 1;
    ZweiterUnterAs(mitgift);
    Hochzeit(mitgift);
    mitgift.Glaubt(2, {0, 2, 0, 0});
    mitgift.Fertig();
    mitgift.Waehlen();
    EXPECT_TRUE(mitgift.meldungen.Enthaelt(
        "Mld.(stechen_oder_abwerfen).ZH0136 Stich gehört zwar Feind. Er oder der Gewinner des Stichs wird aber zum "
        "Freund werden, wenn ich ihm quasi als Mitgift eine Hohe zu seinem (unseren) Stich zulege Ich bin der Ausrufer "
        "der Hochzeit!"));
}

TEST(FarbeBedienen, LiestNurKartenDerEigenenHand) {
    // A census left by another seat's decision names slots the seat does not
    // hold; the routine plays from its own hand all the same.
    Stellung st;
    const std::vector<int> eigene = st.Hand(4, {PikAs, PikNeun});
    const int fremd = st.Hand(3, PikZehn);
    st.Hand(1, KreuzNeun);
    st.Hand(2, KreuzNeun);
    st.Legen(1, PikKoenig);
    st.Legen(2, PikNeun);
    st.Legen(3, PikKoenig);
    st.Glaubt(4, {1, 1, 1, 2});
    st.Fertig();
    st.t.Wissen.Lage[Pik].EigeneHoechste = fremd;
    st.t.Wissen.Lage[Pik].EigeneNiedrigste = 0;
    st.t.Wissen.Lage[Pik].HoechsteImSpiel = dozo::DolleRang;
    st.Folgewerte();
    const int slot = dozo::FarbeBedienen(st.t);
    EXPECT_EQ(slot, eigene[0]);
    EXPECT_EQ(st.Code(), "HH-Hoechste");
}

TEST(FarbeBedienen, RegelMitWenigerAlsZweiKartenImSpielHatNurEineKarte) {
    // The "fewer than 2 cards of the suit in all hands" branch of the second
    // seat counts the seat's own cards too: it can only hold when the seat's
    // one card of the suit is all that is left, so its "cheapest" card is its
    // ace. And then the census has already marked both seats behind void in
    // the suit, so the full choice never reaches the branch at all.
    auto aufbau = [](Stellung& st) {
        st.Hand(2, {PikAs, KaroNeun});
        st.Hand(1, {KaroBube});
        st.Hand(3, {KreuzNeun});
        st.Hand(4, {KreuzKoenig});
        st.Legen(1, PikKoenig);
        st.Glaubt(2, {0, 0, 0, 1});
        st.Fertig();
    };
    Stellung direkt;
    aufbau(direkt);
    direkt.Folgewerte();
    const int slot = dozo::FarbeBedienen(direkt.t);
    EXPECT_EQ(direkt.t.Platz(slot).Kartencode, PikAs);
    EXPECT_EQ(direkt.Code(), "ZH0024");

    Stellung voll;
    aufbau(voll);
    voll.Waehlen();
    EXPECT_EQ(voll.t.Wissen.FarbeFrei[2][4][Pik], -1);
    EXPECT_NE(voll.Code(), "ZH0024");
}
