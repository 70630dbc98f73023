// Ruff or discard: the nailing test, the refiners of a ruff and the steps the
// dispatcher takes with a position routine's pick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/stellung_folgen.h"
#include "computer/stechen.h"
#include "game/abfragen.h"

using namespace folgen;

namespace {

constexpr int Pik = 3;

// Runs a routine and checks that every card it set aside is back.
template <class F>
int OhneSpuren(Stellung& st, F f) {
    const auto vorher = st.t.Spielblatt;
    const int r = f();
    EXPECT_EQ(st.t.Spielblatt, vorher) << "a card set aside was not put back";
    return r;
}

int Code(const Stellung& st, int slot) { return slot > 0 ? st.t.Platz(slot).Kartencode : 0; }

void Bereit(Stellung& st) {
    st.Fertig();
    st.Zensus();
    st.Folgewerte();
}

}  // namespace

TEST(NagelnMoeglich, ObDerHoechsteTrumpfDenStichSichert) {
    struct Fall {
        const char* name;
        std::function<void(Stellung&)> aufbau;
        bool moeglich;
        int karte;
    };
    // Seat 2 decides after seat 1's Pik king unless the case lays more.
    const std::vector<Fall> faelle = {
        {"the seat holds the highest trump in play",
         [](Stellung& st) {
             st.Hand(2, {KreuzDame, KaroNeun});
             st.Hand(3, {PikDame});
             st.Legen(1, PikKoenig);
         },
         true, KreuzDame},
        {"the top trump is elsewhere",
         [](Stellung& st) {
             st.Hand(2, {PikDame, KaroNeun});
             st.Hand(3, {KreuzDame});
             st.Legen(1, PikKoenig);
         },
         false, 0},
        {"a Dolle on top while the first Dolle beats the second",
         [](Stellung& st) {
             st.Hand(2, {HerzZehn, KaroNeun});
             st.Legen(1, PikKoenig);
         },
         false, HerzZehn},
        {"a Dolle on top, the second beats the first, no opponent holds the other",
         [](Stellung& st) {
             st.t.Regeln.HerzZehn = 0;
             st.Hand(2, {HerzZehn, KaroNeun});
             st.Hand(4, {KaroBube});
             st.Glaubt(2, {2, 1, 2, 2});
             st.Legen(1, PikKoenig);
         },
         true, HerzZehn},
        {"a Dolle on top, the second beats the first, an opponent still to play holds the other",
         [](Stellung& st) {
             st.t.Regeln.HerzZehn = 0;
             st.Hand(2, {HerzZehn, KaroNeun});
             st.Hand(4, {HerzZehn});
             st.Glaubt(2, {2, 1, 2, 2});
             st.Legen(1, PikKoenig);
         },
         false, HerzZehn},
        {"the second Dolle over the first one lying",
         [](Stellung& st) {
             st.t.Regeln.HerzZehn = 0;
             st.Hand(3, {HerzZehn, KaroNeun});
             st.Legen(1, PikKoenig);
             st.Legen(2, HerzZehn);
         },
         true, HerzZehn},
        {"the first Dolle lying beats the second",
         [](Stellung& st) {
             st.Hand(3, {HerzZehn, KaroNeun});
             st.Legen(1, PikKoenig);
             st.Legen(2, HerzZehn);
         },
         false, HerzZehn},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        f.aufbau(st);
        Bereit(st);
        const auto vorher = st.t.Spielblatt;
        const dozo::Nagelung n = dozo::NagelnMoeglich(st.t, st.t.AmZug, dozo::StichspitzeBestimmen(st.t).Rang);
        EXPECT_EQ(st.t.Spielblatt, vorher);
        EXPECT_EQ(n.Moeglich, f.moeglich);
        EXPECT_EQ(Code(st, n.Karte), f.karte);
    }
}

TEST(NagelnMoeglich, SchweineDesHirtenImStichZaehlenNicht) {
    // Seat 1 holds both pigs and has already led: seat 2 nails with the
    // highest trump besides them. When the holder is still to play, it cannot.
    for (const int hirt : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "pig holder seat " << hirt);
        Stellung st;
        const std::vector<int> schweine = st.Hand(hirt, {KaroAs, KaroAs});
        st.Hand(2, {KreuzDame, KaroNeun});
        st.Hand(3, {PikDame});
        st.Legen(1, PikKoenig);
        st.Fertig();
        for (int s : schweine) st.t.Platz(s).Rangwert = dozo::SchweinRang;
        st.t.Schweinebesitzer = hirt;
        st.Folgewerte();
        const auto vorher = st.t.Spielblatt;
        const dozo::Nagelung n = dozo::NagelnMoeglich(st.t, 2, dozo::StichspitzeBestimmen(st.t).Rang);
        EXPECT_EQ(st.t.Spielblatt, vorher);
        EXPECT_EQ(n.Moeglich, hirt == 1);
        EXPECT_EQ(Code(st, n.Karte), hirt == 1 ? KreuzDame : 0);
    }
}

TEST(NagelnMoeglich, EinJokerDerNochKommtBleibtImSpiel) {
    // The pig holder has led and keeps one raised Karo-As; the joker, of the
    // same order, is still to come from seat 4. Setting aside "the two highest
    // cards of pig order" would drop the joker and call the Kreuz-Dame sure.
    Stellung st;
    const std::vector<int> schwein = st.Hand(1, {KaroAs});
    st.Hand(2, {KreuzDame, KaroNeun});
    st.Hand(3, {PikDame});
    st.Hand(4, {Joker});
    st.Legen(1, PikKoenig);
    st.Fertig();
    st.t.Platz(schwein[0]).Rangwert = dozo::SchweinRang;
    st.t.Schweinebesitzer = 1;
    st.Folgewerte();
    const auto vorher = st.t.Spielblatt;
    const dozo::Nagelung n = dozo::NagelnMoeglich(st.t, 2, dozo::StichspitzeBestimmen(st.t).Rang);
    EXPECT_EQ(st.t.Spielblatt, vorher);
    EXPECT_FALSE(n.Moeglich);
}

TEST(UeberFuchsStechen, GibtUeberDemFuchsZu) {
    struct Fall {
        const char* name;
        std::function<void(Stellung&)> aendern;
        int erwartet;  // card code; 0 no proposal; -1 the pick itself
    };
    const std::vector<Fall> faelle = {
        {"an opponent behind may drop the fox", [](Stellung&) {}, KaroBube},
        {"the suit is led for the first time", [](Stellung& st) { st.t.Wissen.FarbeAngespielt[Pik] = 1; }, 0},
        {"a silent marriage is on", [](Stellung& st) { st.t.StilleHochzeit = 3; }, 0},
        {"the fox is with a partner", [](Stellung& st) { st.Glaubt(2, {2, 1, 1, 2}); }, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        const int pick = st.Hand(2, {KaroNeun, KaroBube, KreuzNeun})[0];
        st.Hand(3, {KaroAs, KreuzKoenig});
        st.Hand(4, {KaroKoenig, PikNeun});
        st.Legen(1, PikKoenig);
        st.Glaubt(2, {2, 1, 2, 2});
        st.Fertig();
        st.t.Wissen.FarbeAngespielt[Pik] = 2;
        f.aendern(st);
        st.Zensus();
        st.Folgewerte();
        const int r = OhneSpuren(st, [&] { return dozo::UeberFuchsStechen(st.t, pick); });
        EXPECT_EQ(Code(st, r), f.erwartet);
    }

    // Without a trump above the fox the pick stands as it is.
    Stellung st;
    const int pick = st.Hand(2, {KaroNeun, KaroKoenig, KreuzNeun})[0];
    st.Hand(3, {KaroAs, KreuzKoenig});
    st.Legen(1, PikKoenig);
    st.Glaubt(2, {2, 1, 2, 2});
    st.Fertig();
    st.t.Wissen.FarbeAngespielt[Pik] = 2;
    st.Zensus();
    st.Folgewerte();
    EXPECT_EQ(dozo::UeberFuchsStechen(st.t, pick), pick);
}

TEST(UebertrumpfenVermeiden, SchwelleUndNageln) {
    // Seat 2 would ruff the Pik king with its Karo ten; seat 3, an opponent
    // without Pik, may over-ruff with the Karo jack.
    struct Fall {
        const char* name;
        std::function<void(Stellung&)> aendern;
        int ausspiel;  // the card seat 1 leads
        int erwartet;  // card code, 0 no proposal
    };
    const std::vector<Fall> faelle = {
        {"over-ruff threat: the cheapest trump", [](Stellung&) {}, PikKoenig, KaroNeun},
        {"style plus mood 97 still checks", [](Stellung& st) { st.Laune(95); }, PikKoenig, KaroNeun},
        {"style plus mood 98 does not", [](Stellung& st) { st.Laune(96); }, PikKoenig, 0},
        {"four Pik cards outside: no check", [](Stellung& st) { st.Hand(1, PikNeun); }, PikKoenig, 0},
        {"averaged eyes of exactly 4 do not nail", [](Stellung& st) { st.Hand(2, KreuzDame); }, PikKoenig, KaroNeun},
        {"averaged eyes above 4 nail", [](Stellung& st) { st.Hand(2, KreuzDame); }, PikAs, KreuzDame},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        const int pick = st.Hand(2, {KaroZehn, KaroNeun, KreuzNeun})[0];
        st.Hand(3, {KaroBube, KreuzKoenig});
        st.Hand(4, {PikNeun, PikZehn});
        st.Hand(1, {f.ausspiel == PikAs ? PikKoenig : PikAs});
        st.Glaubt(2, {2, 1, 2, 2});
        f.aendern(st);
        st.Legen(1, f.ausspiel);
        Bereit(st);
        const int r = OhneSpuren(st, [&] { return dozo::UebertrumpfenVermeiden(st.t, pick); });
        EXPECT_EQ(Code(st, r), f.erwartet);
    }
}

TEST(UebertrumpfenVermeiden, LaesstAbsichtlichNiedrigenTrumpfStehen) {
    // A partner's higher trump already wins: the seat means something by its
    // pick and keeps it.
    Stellung st;
    st.t.Programmmodus = 1;
    const int pick = st.Hand(3, {KaroZehn, KaroNeun, KreuzNeun})[0];
    st.Hand(4, {KaroBube, KreuzKoenig});
    st.Legen(1, PikKoenig);
    st.Legen(2, KaroAs);
    st.Glaubt(3, {2, 1, 1, 2});
    Bereit(st);
    EXPECT_EQ(dozo::UebertrumpfenVermeiden(st.t, pick), 0);
    EXPECT_TRUE(st.meldungen.Enthaelt(
        "Wäre mit dem bisher ausgewählten Trumpf sowieso nicht höher als der aktuelle Stich, weil bereits höhere "
        "Trümpfe gespielt wurden! Nehme daher an, daß ich mit dem Werfen der bisher ausgewählten Trumpfkarte eine "
        "Absicht verfolge und ändere dieses Vorhaben daher lieber nicht!"));
}

TEST(AlteBeimStechenZeigen, ZeigtDemUnwissendenPartnerDieAlte) {
    struct Fall {
        const char* name;
        std::function<void(Stellung&)> aendern;
        int pickIndex;  // 0 Karo nine, 1 Karo ten, 2 Karo queen
        int erwartet;
    };
    const std::vector<Fall> faelle = {
        {"a partner does not know me yet", [](Stellung&) {}, 0, KreuzDame},
        {"every partner knows", [](Stellung& st) { st.t.Wissen.ParteiVermutung[3][2] = 2; }, 0, 0},
        {"Re already announced", [](Stellung& st) { st.t.Spieler[2].ReAngesagt = -1; }, 0, 0},
        {"an announced marriage not yet clarified", [](Stellung& st) { st.t.HochzeitAktiv = -1; }, 0, 0},
        {"a counting trump is no occasion", [](Stellung&) {}, 1, 0},
        {"a queen shows it even with many trumps",
         [](Stellung& st) { st.Hand(2, {KaroBube, HerzBube, PikBube}); }, 2, KreuzDame},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        const std::vector<int> hand = st.Hand(2, {KaroNeun, KaroZehn, KaroDame, KreuzDame});
        st.Hand(3, {KreuzDame, KreuzNeun});
        st.Legen(1, PikKoenig);
        st.Parteien({1, 2, 2, 1});
        st.Glaubt(2, {0, 2, 0, 0});
        f.aendern(st);
        Bereit(st);
        const int r = OhneSpuren(st, [&] { return dozo::AlteBeimStechenZeigen(st.t, hand[static_cast<std::size_t>(f.pickIndex)]); });
        EXPECT_EQ(Code(st, r), f.erwartet);
    }
}

TEST(TrumpfaugenRetten, NimmtInHinterhandDenWertvollenTrumpf) {
    struct Fall {
        const char* name;
        std::function<void(Stellung&)> aendern;
        int erwartet;
    };
    const std::vector<Fall> faelle = {
        {"opponents hold higher trumps I cannot pull", [](Stellung&) {}, KaroZehn},
        {"own party unknown", [](Stellung& st) { st.t.Wissen.ParteiVermutung[4][4] = 0; }, 0},
        {"every opponent known without trump",
         [](Stellung& st) {
             st.OhneTrumpf(4, 1);
             st.OhneTrumpf(4, 2);
         },
         0},
        {"far more trumps than the others", [](Stellung& st) { st.Hand(4, {KaroBube, HerzBube}); }, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        const int pick = st.Hand(4, {KaroNeun, KaroZehn, KreuzNeun})[0];
        st.Hand(1, {KreuzDame, PikDame});
        st.Legen(1, PikKoenig);
        st.Legen(2, PikNeun);
        st.Legen(3, PikNeun);
        st.Glaubt(4, {1, 1, 2, 2});
        f.aendern(st);
        Bereit(st);
        const int r = OhneSpuren(st, [&] { return dozo::TrumpfaugenRetten(st.t, pick); });
        EXPECT_EQ(Code(st, r), f.erwartet);
    }
}

TEST(LetztenStichRetten, HebtDenHoechstenTrumpfFuerDenLetztenStichAuf) {
    struct Fall {
        const char* name;
        std::function<void(Stellung&)> aendern;
        int zweiterHaelt;  // the card seat 2 keeps for the last trick
        int erwartet;      // card code of the result
    };
    const std::vector<Fall> faelle = {
        {"more eyes left outside than lie in the trick", [](Stellung&) {}, PikAs, KreuzNeun},
        {"the trick is worth more than what is left", [](Stellung&) {}, PikNeun, KreuzDame},
        {"not the penultimate trick", [](Stellung& st) { st.t.FertigeStiche = 9; }, PikAs, KreuzDame},
        {"a believed partner may still hold trump", [](Stellung& st) { st.Glaubt(4, {2, 1, 1, 2}); }, PikAs, KreuzDame},
        {"own party unknown: partners are not asked", [](Stellung& st) { st.Glaubt(4, {0, 0, 0, 0}); }, PikAs, KreuzNeun},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        const int pick = st.Hand(4, {KreuzDame, KreuzNeun})[0];
        st.Hand(1, {KaroNeun});
        st.Hand(2, {f.zweiterHaelt});
        st.Hand(3, {PikNeun});
        st.Legen(1, HerzKoenig);
        st.Legen(2, HerzNeun);
        st.Legen(3, HerzNeun);
        st.t.FertigeStiche = 10;
        st.Glaubt(4, {1, 1, 1, 2});
        f.aendern(st);
        Bereit(st);
        const int r = OhneSpuren(st, [&] { return dozo::LetztenStichRetten(st.t, 4, pick); });
        EXPECT_EQ(Code(st, r), f.erwartet);
    }
}

TEST(SchweinehirtEndspielPruefen, WennDerHirtNurNochSchweineHat) {
    // Seat 1 holds both pigs and nothing else after this trick; it led the
    // Herz king. Seat 4 decides last.
    struct Fall {
        const char* name;
        std::array<int, 4> parteien;
        int dritte;    // seat 3's card
        int pick;      // card code of the pick
        int stiche;    // tricks finished
        int erwartet;  // card code of the result
    };
    const std::vector<Fall> faelle = {
        {"holder and winner are partners", {2, 1, 1, 2}, HerzNeun, PikNeun, 9, PikNeun},
        {"holder a partner, an opponent wins: ruff just so", {2, 1, 1, 2}, HerzAs, PikNeun, 9, KaroBube},
        {"holder a partner, cannot over-ruff: the cheapest card", {2, 1, 1, 2}, KreuzDame, PikAs, 9, PikNeun},
        {"holder an opponent, my partner wins: my most valuable card", {1, 2, 2, 2}, HerzAs, PikNeun, 9, PikAs},
        {"holder an opponent who wins: my most valuable trump", {1, 2, 2, 2}, HerzNeun, PikNeun, 9, KaroBube},
        {"holder keeps more than pigs", {2, 1, 1, 2}, HerzAs, PikNeun, 8, PikNeun},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        const std::vector<int> schweine = st.Hand(1, {KaroAs, KaroAs});
        const std::vector<int> hand = st.Hand(4, {KaroBube, PikNeun, PikAs});
        st.Legen(1, HerzKoenig);
        st.Legen(2, HerzNeun);
        st.Legen(3, f.dritte);
        st.Parteien(f.parteien);
        st.t.FertigeStiche = f.stiche;
        st.Fertig();
        for (int s : schweine) st.t.Platz(s).Rangwert = dozo::SchweinRang;
        st.t.Schweinebesitzer = 1;
        st.Folgewerte();
        const int pick = f.pick == PikAs ? hand[2] : hand[1];
        const int r = OhneSpuren(st, [&] { return dozo::SchweinehirtEndspielPruefen(st.t, pick); });
        EXPECT_EQ(Code(st, r), f.erwartet);
    }
}

TEST(StechwahlVerfeinern, HinterhandStichtStattZaehlerAbzuwerfen) {
    // Seat 4 cannot follow Pik; an opponent's card wins. It holds the Kreuz
    // ten and king and one trump.
    struct Fall {
        const char* name;
        int trumpf;     // the seat's one trump
        bool eigeneBekannt;
        int stichwert;
        int pick;      // card code of the pick
        int erwartet;  // card code of the result
    };
    const std::vector<Fall> faelle = {
        {"30 eyes in the trick", KaroNeun, true, 30, KreuzZehn, KaroNeun},
        {"29 eyes in the trick", KaroNeun, true, 29, KreuzZehn, KreuzZehn},
        {"a pick of 4 eyes is no counter", KaroNeun, true, 30, KreuzKoenig, KreuzKoenig},
        {"the cheapest trump is itself a counter", KaroZehn, true, 30, KreuzZehn, KreuzZehn},
        {"own party unknown", KaroNeun, false, 30, KreuzZehn, KreuzZehn},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        const std::vector<int> hand = st.Hand(4, {KreuzZehn, KreuzKoenig, f.trumpf});
        st.Hand(1, {KaroBube});
        st.Legen(1, PikKoenig);
        st.Legen(2, PikNeun);
        st.Legen(3, PikAs);
        st.Glaubt(4, {1, 1, 2, f.eigeneBekannt ? 1 : 0});
        Bereit(st);
        st.t.Zensus.Stichwert = f.stichwert;
        st.t.Zensus.Regelcode = "HH-Platzhalter";
        const int pick = f.pick == KreuzZehn ? hand[0] : hand[1];
        const int r = OhneSpuren(st, [&] { return dozo::StechwahlVerfeinern(st.t, pick, 0, 0); });
        EXPECT_EQ(Code(st, r), f.erwartet);
        EXPECT_EQ(st.Code(), f.erwartet == f.pick ? "HH-Platzhalter" : "HH-Dozorudizo");
    }
}

namespace {

// Seat 2 cannot follow the Herz king and would ruff with its fox; it holds
// `truempfe` trumps and a single Kreuz ace it would lead.
struct HerzFall {
    Stellung st;
    int fuchs = 0;
    explicit HerzFall(int truempfe) {
        const std::vector<int> trumpf = {KaroAs, KaroZehn, KaroKoenig, KaroBube, HerzBube,
                                         PikBube, KreuzBube, KaroDame, HerzDame, KaroNeun};
        for (int i = 0; i < truempfe; ++i) {
            const int slot = st.Hand(2, trumpf[static_cast<std::size_t>(i)]);
            if (i == 0) fuchs = slot;
        }
        st.Hand(2, KreuzAs);
        st.Hand(3, {HerzZehn, HerzZehn, PikNeun});
        st.Hand(4, {KreuzNeun, KreuzKoenig});
        st.Legen(1, HerzKoenig);
        st.Glaubt(2, {2, 1, 2, 2});
        st.Laune(96);  // no over-ruff check
        Bereit(st);
    }
};

}  // namespace

TEST(StechwahlVerfeinern, HerzNichtMitDemFuchsBeiLangerTrumpffarbe) {
    for (const int truempfe : {10, 9}) {
        SCOPED_TRACE(testing::Message() << truempfe << " trumps");
        HerzFall h(truempfe);
        Stellung& st = h.st;
        const int m0 = dozo::SchmiertrumpfWaehlen(st.t, 2);
        ASSERT_EQ(m0, h.fuchs);
        const int r = OhneSpuren(st, [&] { return dozo::StechwahlVerfeinern(st.t, h.fuchs, 0, m0); });
        EXPECT_EQ(Code(st, r), truempfe == 10 ? KaroZehn : KaroAs);
    }
}

TEST(StechwahlVerfeinern, SolistenfallGreiftNurBeiIrrtumUeberDieEigenePartei) {
    // The soloist's exception asks the free-playing rule, which never answers
    // for the soloist itself: the seat that believes itself the soloist (and
    // so is one) keeps its ruff. Only a seat whose belief about itself is
    // wrong would take the exception.
    for (const int wahrePartei : {3, 1}) {
        SCOPED_TRACE(testing::Message() << "true party " << wahrePartei);
        Stellung st;
        st.t.SoloSpiel = -1;
        const int pick = st.Hand(2, {KaroZehn, KaroKoenig, KaroNeun, KaroBube, HerzBube, PikBube, KaroDame})[0];
        st.Hand(2, KreuzNeun);
        st.Hand(3, {HerzZehn, KreuzDame, KreuzNeun, KreuzKoenig, KreuzKoenig});
        st.Hand(4, {KreuzZehn, KreuzZehn, KreuzAs, KreuzAs});
        st.Legen(1, HerzKoenig);
        st.Parteien({1, wahrePartei, 1, 1});
        st.Glaubt(2, {1, 3, 1, 1});
        st.Laune(96);
        Bereit(st);
        const int m0 = dozo::SchmiertrumpfWaehlen(st.t, 2);
        ASSERT_EQ(m0, pick);
        const int r = OhneSpuren(st, [&] { return dozo::StechwahlVerfeinern(st.t, pick, 0, m0); });
        EXPECT_EQ(Code(st, r), wahrePartei == 3 ? KaroZehn : KreuzNeun);
    }
}

TEST(StechwahlVerfeinern, EinVorschlagAusserhalbDerHandIstKeiner) {
    Stellung st;
    st.Hand(2, {KaroNeun, KreuzNeun});
    const int fremd = st.Hand(3, KaroBube);
    st.Legen(1, PikKoenig);
    Bereit(st);
    EXPECT_EQ(dozo::StechwahlVerfeinern(st.t, fremd, 0, 0), 0);
    EXPECT_EQ(dozo::StechwahlVerfeinern(st.t, 0, 0, 0), 0);
    const int gespielt = st.t.StichKarten[1];
    EXPECT_EQ(dozo::StechwahlVerfeinern(st.t, gespielt, 0, 0), 0);
}

TEST(SchweinehirtEndspielPruefen, VergleichtTrumpfUndFarbkarteNachRangwert) {
    // "Ruff, the partner with the pigs takes the rest" looks for a trump whose
    // order value is above the winning card's, also when that card is a plain
    // Herz ace (16): the Karo king (4) would take the trick, but by the
    // numbers it does not beat it, and the seat throws its cheapest card.
    Stellung st;
    const std::vector<int> schweine = st.Hand(1, {KaroAs, KaroAs});
    const std::vector<int> hand = st.Hand(4, {KaroKoenig, PikNeun, PikAs});
    st.Legen(1, HerzKoenig);
    st.Legen(2, HerzNeun);
    st.Legen(3, HerzAs);
    st.Parteien({2, 1, 1, 2});
    st.t.FertigeStiche = 9;
    st.Fertig();
    for (int s : schweine) st.t.Platz(s).Rangwert = dozo::SchweinRang;
    st.t.Schweinebesitzer = 1;
    st.Folgewerte();
    EXPECT_EQ(Code(st, dozo::SchweinehirtEndspielPruefen(st.t, hand[2])), PikNeun);
}
