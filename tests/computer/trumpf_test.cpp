// Following a trump lead: which trump a computer seat plays by its position
// in the trick and the rule that chose it, and the refiners of that choice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/stellung.h"
#include "computer/routinen.h"
#include "computer/trumpf.h"
#include "game/abfragen.h"
#include "game/stich.h"

using namespace dozo;
using namespace dozo::test;

namespace {

// The seat's beliefs: 0 unknown, 1 Kontra, 2 Re, 3 soloist.
constexpr int O = 0, K = 1, R = 2, S = 3;

struct Fall {
    const char* name;
    // Builds the hands and the trick and returns the state with the census
    // taken for the deciding seat.
    std::function<Tisch&(Stellung&)> aufbau;
    const char* karte;
    const char* code;
};

// Runs the choice of each case; the card must follow suit and the deal must
// be as it was before.
void Pruefen(const std::vector<Fall>& faelle, const std::function<int(Tisch&)>& waehlen = Trumpf_bedienen) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        Tisch& t = f.aufbau(st);
        const auto vorher = t.Spielblatt;
        const int amZug = t.AmZug;
        const int karte = waehlen(t);
        EXPECT_EQ(Name(t, karte), f.karte);
        EXPECT_EQ(t.Zensus.Regelcode, f.code);
        EXPECT_TRUE(KarteErlaubt(t, karte));
        EXPECT_EQ(t.AmZug, amZug);
        EXPECT_TRUE(t.Spielblatt == vorher) << "the deal changed";
    }
}

// Seat 1 leads, seat 2 decides; seats 3 and 4 hold what is given.
Tisch& Zweiter(Stellung& st, const char* h1, const char* h2, const char* h3, const char* h4, const char* lead,
               std::array<int, 5> glaube, std::array<int, 5> parteien) {
    st.Hand(1, h1).Hand(2, h2).Hand(3, h3).Hand(4, h4);
    st.Parteien(parteien);
    Tisch& t = st.Folgen(2, lead);
    st.Glauben(2, glaube);
    return t;
}

// The partner in first seat already knows the second seat as Re, so the
// club-queen step of a hidden Re seat stays out of the way.
Tisch& ReBekannt(Stellung& st, Tisch& t) {
    st.Glauben(1, {0, R, R, O, O});
    return t;
}

TEST(TrumpfBedienen, ZweitePositionPartnerVorn) {
    Pruefen({
        {"partner's Dolle above every other trump: smear",
         [](Stellung& st) -> Tisch& {
             return Zweiter(st, "PiK KrK", "KaA Ka9 PiB", "KaB Kr9 Pi9", "HeB He9 HeK", "He10", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "KaA", "ZH01"},
        {"partner's Pik queen cannot be beaten: cheapest trump",
         [](Stellung& st) -> Tisch& {
             return Zweiter(st, "PiK KrK", "Ka9 KaK HeB", "KrD Kr9 Pi9", "HeD He9 HeK", "PiD", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "Ka9", "ZH029"},
        {"fox led by the partner, not sure: the club queen takes it",
         [](Stellung& st) -> Tisch& {
             return ReBekannt(st, Zweiter(st, "PiK KrK", "KrD Ka9 KaK", "He10 Kr9 Pi9", "HeD He9 HeK", "KaA",
                                          {0, R, R, O, O}, {0, R, R, K, K}));
         },
         "KrD", "ZH015"},
        {"no fox, a jack beats the partner: take over to lead",
         [](Stellung& st) -> Tisch& {
             return Zweiter(st, "PiK KrK", "HeB PiD Kr9", "He10 KrA Pi9", "HeD He9 HeK", "Ka9", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "HeB", "ZH017"},
        {"only counting trumps: the cheaper one, though it is a counter",
         [](Stellung& st) -> Tisch& {
             return Zweiter(st, "PiK KrK", "Ka10 KaA Kr9", "He10 KrA Pi9", "HeD He9 HeK", "KaK", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "Ka10", "ZH020"},
        {"not sure, cheapest trump is no counter",
         [](Stellung& st) -> Tisch& {
             return Zweiter(st, "PiK KrK", "Ka9 KaA PiD", "He10 KrA Pi9", "HeD He9 HeK", "KaK", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "Ka9", "ZH018"},
        {"sure with the top club queen and ten eyes lying: nail",
         [](Stellung& st) -> Tisch& {
             return ReBekannt(st, Zweiter(st, "PiK KrK", "KrD Ka9 HeB", "PiD Kr9 Pi9", "HeD He9 HeK", "Ka10",
                                          {0, R, R, O, O}, {0, R, R, K, K}));
         },
         "KrD", "ZH02"},
        {"second Dolle beats the first, no Dolle elsewhere: nail because the cheapest is a counter",
         [](Stellung& st) -> Tisch& {
             st.t.Regeln.HerzZehn = 0;
             return Zweiter(st, "PiK KrK", "He10 KaA Kr9", "PiD KrA Pi9", "HeD He9 HeK", "Ka9", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "He10", "ZH009"},
        {"two aces to lead after taking the trick: nail",
         [](Stellung& st) -> Tisch& {
             return ReBekannt(st, Zweiter(st, "PiK He9", "KrD Ka9 PiA KrA", "PiD Pi9 Kr9", "HeD PiK KrK", "KaK",
                                          {0, R, R, O, O}, {0, R, R, K, K}));
         },
         "KrD", "ZH006"},
        {"one ace only: cheapest trump",
         [](Stellung& st) -> Tisch& {
             return ReBekannt(st, Zweiter(st, "PiK KrA", "KrD Ka9 PiA He9", "PiD Pi9 Kr9", "HeD PiK KrK", "KaK",
                                          {0, R, R, O, O}, {0, R, R, K, K}));
         },
         "Ka9", "ZH008"},
    });
}

}  // namespace
