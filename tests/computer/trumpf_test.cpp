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
#include "game/bedienen.h"

using namespace dozo;
using namespace dozo::test;

namespace {

// The seat's beliefs: 0 unknown, 1 Kontra, 2 Re, 3 soloist.
constexpr int O = 0, K = 1, R = 2, S = 3;

// One row of a choice table: a label shown through SCOPED_TRACE, a setup that lays out hands and
// trick, and the two results Pruefen compares after the chooser has run.
struct Fall {
    const char* name;
    // Builds the hands and the trick and returns the state with the census
    // taken for the deciding seat.
    std::function<Tisch&(Stellung&)> aufbau;
    // Expected card as Name renders the chosen slot, for example "KaA"; it is compared as a
    // string, so a different card of the same name would still pass.
    const char* karte;
    // Expected Zensus.Regelcode after the choice. It pins the rule that produced the card, so rows
    // that end on the same card, such as the "Ka9" rows coded ZH029 and ZH018, still check
    // different branches.
    const char* code;
};

// Runs the choice of each case; the card must follow suit and the deal must
// be as it was before.
void Pruefen(const std::vector<Fall>& faelle, const std::function<int(Tisch&)>& waehlen = Trumpf_bedienen) {
    // Every row gets a fresh Stellung, so a rule setting, pig or marriage flag set by one setup
    // never reaches the next row.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        Tisch& t = f.aufbau(st);
        // The deal is copied before the chooser runs and compared with == at the end; a chooser
        // that plays cards on trial must put every one back, or the last check of the row fails.
        const auto vorher = t.Spielblatt;
        // The seat to move is saved as well, because a trial play that advances the turn without
        // undoing it would leave the table at the wrong seat.
        const int amZug = t.AmZug;
        const int karte = waehlen(t);
        EXPECT_EQ(Name(t, karte), f.karte);
        // Read after waehlen returns, so it holds the last code the chooser wrote into the census
        // while deciding.
        EXPECT_EQ(t.Zensus.Regelcode, f.code);
        // KarteErlaubt judges the card on the table as left after the choice, so a card that fails
        // to follow the led trump fails the row even when name and code match.
        EXPECT_TRUE(KarteErlaubt(t, karte));
        EXPECT_EQ(t.AmZug, amZug);
        EXPECT_TRUE(t.Spielblatt == vorher) << "the deal changed";
    }
}

// Seat 1 leads, seat 2 decides; seats 3 and 4 hold what is given.
Tisch& Zweiter(Stellung& st, const char* h1, const char* h2, const char* h3, const char* h4, const char* lead,
               std::array<int, 5> glaube, std::array<int, 5> parteien) {
    // Hands are dealt and parties set before Folgen lays the lead for deciding seat 2; seat 2's
    // beliefs are written last, on the table Folgen returns.
    st.Hand(1, h1).Hand(2, h2).Hand(3, h3).Hand(4, h4);
    st.Parteien(parteien);
    Tisch& t = st.Folgen(2, lead);
    // Index 0 of both arrays is unused; entries 1 to 4 belong to seats 1 to 4 and use the O, K, R
    // and S values declared above.
    st.Glauben(2, glaube);
    return t;
}

// The partner in first seat already knows the second seat as Re, so the
// club-queen step of a hidden Re seat stays out of the way.
Tisch& ReBekannt(Stellung& st, Tisch& t) {
    // The table comes back untouched so the call can wrap Zweiter: Zweiter runs first as the
    // argument, and only then is seat 1's row overwritten to count seats 1 and 2 as Re.
    st.Glauben(1, {0, R, R, O, O});
    return t;
}

TEST(TrumpfBedienen, ZweitePositionPartnerVorn) {
    // In every row below seat 1 and seat 2 share a party both in the parties array and in seat 2's
    // own belief row.
    Pruefen({
        {"partner's Dolle above every other trump: smear",
         [](Stellung& st) -> Tisch& {
             return Zweiter(st, "PiK KrK", "KaA Ka9 PiB", "KaB Kr9 Pi9", "HeB He9 HeK", "He10", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "KaA", "ZH01"},
        {"partner's Pik queen cannot be beaten: cheapest trump",
         [](Stellung& st) -> Tisch& {
             // Seat 2's Ka9 KaK HeB holds nothing above the partner's PiD, so it spends its
             // cheapest trump rather than a counter.
             return Zweiter(st, "PiK KrK", "Ka9 KaK HeB", "KrD Kr9 Pi9", "HeD He9 HeK", "PiD", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "Ka9", "ZH029"},
        {"fox led by the partner, not sure: the club queen takes it",
         [](Stellung& st) -> Tisch& {
             // Seat 3 behind holds He10, so the fox KaA the partner led is at risk and seat 2
             // takes it with its KrD.
             return ReBekannt(st, Zweiter(st, "PiK KrK", "KrD Ka9 KaK", "He10 Kr9 Pi9", "HeD He9 HeK", "KaA",
                                          {0, R, R, O, O}, {0, R, R, K, K}));
         },
         "KrD", "ZH015"},
        {"no fox, a jack beats the partner: take over to lead",
         [](Stellung& st) -> Tisch& {
             // The lead Ka9 is no fox and seat 2's HeB beats it, so seat 2 takes over to come on
             // lead; PiD stays back.
             return Zweiter(st, "PiK KrK", "HeB PiD Kr9", "He10 KrA Pi9", "HeD He9 HeK", "Ka9", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "HeB", "ZH017"},
        {"only counting trumps: the cheaper one, though it is a counter",
         [](Stellung& st) -> Tisch& {
             // Seat 2's trumps here are only Ka10 and KaA, as Kr9 is no trump; the cheaper Ka10
             // goes although it counts. The next row swaps in Ka9 and PiD and yields ZH018
             // instead.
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
             // The ten eyes of Ka10 already lie in the trick and no seat holds a Dolle, so KrD is
             // the top trump and nails the trick.
             return ReBekannt(st, Zweiter(st, "PiK KrK", "KrD Ka9 HeB", "PiD Kr9 Pi9", "HeD He9 HeK", "Ka10",
                                          {0, R, R, O, O}, {0, R, R, K, K}));
         },
         "KrD", "ZH02"},
        {"second Dolle beats the first, no Dolle elsewhere: nail because the cheapest is a counter",
         [](Stellung& st) -> Tisch& {
             // HerzZehn 0 is the rule under which the second Dolle beats the first, as the rule
             // test below shows; it is set on the table before dealing.
             st.t.Regeln.HerzZehn = 0;
             return Zweiter(st, "PiK KrK", "He10 KaA Kr9", "PiD KrA Pi9", "HeD He9 HeK", "Ka9", {0, K, K, O, O},
                            {0, K, K, R, R});
         },
         "He10", "ZH009"},
        {"two aces to lead after taking the trick: nail",
         [](Stellung& st) -> Tisch& {
             // This row and the next differ only in KrA moving from seat 2 to seat 1 in exchange
             // for He9: with two aces to lead after the trick seat 2 nails it with KrD (ZH006),
             // with one it plays Ka9 (ZH008).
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


// Raises the seat's Karo aces to pigs, as the pig view of the card choice
// does, and takes the census again.
void Schweine(Stellung& st, int hirt) {
    // The slot range of seat hirt is walked inclusively, and only slots whose code is the Karo ace
    // are raised, so a hand "KaA KaA PiK" gets two pigs and PiK keeps its rank.
    for (int i = st.t.ErsterSlot(hirt); i <= st.t.LetzterSlot(hirt); ++i)
        if (st.t.Platz(i).Kartencode == KaroAsCode) st.t.Platz(i).Rangwert = SchweinRang;
    // The holder is recorded beside the raised ranks, so the chooser can tell whether the pigs lie
    // with a seat already played or still to come.
    st.t.Schweinebesitzer = hirt;
    // The census from Folgen was taken with the old ranks; taking it again makes the chooser see
    // the pigs.
    st.ZensusErheben();
}

// Marks a running marriage with no clarifying trick yet and condition 7, the value the
// party-knowledge tests use for a marriage decided by the first trump trick. It is applied to a
// table already laid.
void Hochzeitsstich(Tisch& t) {
    t.HochzeitAktiv = -1;
    t.Klaerungsstich = 0;
    t.HochzeitBedingung = 7;
}

TEST(TrumpfBedienen, ZweitePositionGegnerVorn) {
    Pruefen({
        {"top trump already lies: cheapest trump",
         [](Stellung& st) -> Tisch& {
             // The He10 led is already the top trump, so nothing seat 2 holds can win it and the
             // cheapest trump Ka9 goes.
             return Zweiter(st, "PiK KrK", "Ka9 PiD HeB", "KrD Kr9 Pi9", "HeD He9 HeK", "He10", {0, R, K, O, O},
                            {0, R, K, R, K});
         },
         "Ka9", "ZH031"},
        {"cannot beat, no soloist: cheapest trump",
         [](Stellung& st) -> Tisch& {
             // Seat 3 holds the He10 above the led KrD, but this is no solo, so seat 2 throws its
             // cheapest trump, ZH079.
             return Zweiter(st, "PiK KrK", "Ka9 PiD HeB", "He10 Kr9 Pi9", "HeD He9 HeK", "KrD", {0, R, K, O, O},
                            {0, R, K, R, K});
         },
         "Ka9", "ZH079"},
        {"cannot beat the soloist, third seat can: smear",
         [](Stellung& st) -> Tisch& {
             // SoloSpiel -1 together with seat 1 marked S in beliefs and parties makes seat 1 the
             // soloist. Seat 3 behind holds KrD above the led PiD, so the smear KaA goes on for
             // it.
             st.t.SoloSpiel = -1;
             return Zweiter(st, "PiK KrK", "Ka9 KaA HeB", "KrD Kr9 Pi9", "He9 HeK KrA", "PiD", {0, S, K, K, K},
                            {0, S, K, K, K});
         },
         "KaA", "ZH077"},
        {"cannot beat the soloist, nobody after can: cheapest trump",
         [](Stellung& st) -> Tisch& {
             st.t.SoloSpiel = -1;
             // Same as the row above except that KrD now lies with the soloist in seat 1 instead
             // of seat 3, so no one after seat 2 can beat PiD and Ka9 is kept cheap.
             return Zweiter(st, "KrD KrK", "Ka9 KaA HeB", "Kr9 Pi9 PiK", "He9 HeK KrA", "PiD", {0, S, K, K, K},
                            {0, S, K, K, K});
         },
         "Ka9", "ZH078"},
        {"fox led, nobody after can beat the highest trump: catch it",
         [](Stellung& st) -> Tisch& {
             // Seat 1 keeps KrD itself, so no seat after seat 2 can beat PiD and seat 2 catches
             // the fox with it; the next row moves KrD to seat 3 and seat 2 plays Ka9.
             return Zweiter(st, "KrD PiK", "PiD Ka9 HeB", "Kr9 Pi9 HeK", "He9 KrK Ka10", "KaA", {0, O, K, O, O},
                            {0, R, K, K, R});
         },
         "PiD", "ZH073"},
        {"fox led, the third seat can beat the highest trump: cheapest trump",
         [](Stellung& st) -> Tisch& {
             return Zweiter(st, "PiK KrK", "PiD Ka9 HeB", "KrD Pi9 HeK", "He9 Kr9 Ka10", "KaA", {0, O, K, O, O},
                            {0, K, K, R, R});
         },
         "Ka9", "ZH072"},
        {"sure with ten eyes lying: nail",
         [](Stellung& st) -> Tisch& {
             // Seat 2 believes seat 1 Kontra and itself Re; the ten eyes of the led Ka10 lie in
             // the trick, and KrD is the top trump left, so it nails.
             return Zweiter(st, "PiK KrK", "KrD Ka9 HeB", "PiD Kr9 Pi9", "HeD He9 HeK", "Ka10", {0, K, R, O, O},
                            {0, K, R, R, K});
         },
         "KrD", "ZH035"},
        {"the pig holder led and keeps only pigs above the Dolle: the Dolle goes now",
         [](Stellung& st) -> Tisch& {
             st.t.Regeln.HerzZehn = 0;
             // Seat 1 leads PiD, and then Schweine raises its two Karo aces to pigs and takes the
             // census again; the Dolle rule is second-beats-first, so seat 2 plays He10 now.
             Tisch& t = Zweiter(st, "KaA KaA PiK", "He10 Ka9 HeB", "KrD Kr9 Pi9", "HeD He9 HeK", "PiD",
                                {0, R, K, O, O}, {0, R, K, R, K});
             Schweine(st, 1);
             return t;
         },
         "He10", "ZH0055"},
        {"one trump beside the Dolle, the next higher no counter: the Dolle",
         [](Stellung& st) -> Tisch& {
             st.t.Regeln.HerzZehn = 0;
             // Seat 2 holds He10 and HeD beside the non-trump Kr9, so one trump sits beside the
             // Dolle and the Dolle is played on the KaB.
             return Zweiter(st, "PiK KrK", "He10 HeD Kr9", "PiD Kr9 Pi9", "Ka9 He9 HeK", "KaB", {0, R, K, O, O},
                            {0, R, K, R, K});
         },
         "He10", "ZH0050"},
        {"sure, next higher no counter and trumps enough: the next higher",
         [](Stellung& st) -> Tisch& {
             st.t.Regeln.HerzZehn = 0;
             // Adding Ka9 to the hand above gives seat 2 trumps enough to spend HeD, the next
             // trump above the led KaB, and keep the Dolle.
             return Zweiter(st, "PiK KrK", "He10 HeD Ka9 Kr9", "PiD Pi9 KrA", "KaK He9 HeK", "KaB",
                            {0, R, K, O, O}, {0, R, K, R, K});
         },
         "HeD", "ZH0054"},
        {"marriage trick, sure, not the marriage holder: nail",
         [](Stellung& st) -> Tisch& {
             // The trick is laid first and only then marked as the marriage trick; seat 2's own
             // row says Kontra, so it is not the marriage holder and nails the trick with KrD.
             Tisch& t = Zweiter(st, "PiK KrK", "KrD Ka9 HeB", "PiD Kr9 Pi9", "HeD He9 HeK", "KaK", {0, O, K, O, O},
                                {0, R, K, K, K});
             Hochzeitsstich(t);
             return t;
         },
         "KrD", "ZH047"},
    });
}

// A club queen led against a Kontra seat under the first Dolle rule in force:
// the seat takes it with its Dolle to show itself to its partner. The rule in
// force counts, not the live setting changed since the deal.
TEST(TrumpfBedienen, AlteMitDolleUebernehmenLiestDieRegelnDesSpiels) {
    // Builds a setup with the rule in force (Regeln) and the live setting (Einst) given
    // separately; the two rows swap the values, so the expected card follows Regeln alone. The
    // inner lambda captures both ints by value, so they outlive the outer call.
    auto aufbau = [](int regel, int einstellung) {
        return [=](Stellung& st) -> Tisch& {
            st.t.Regeln.HerzZehn = regel;
            st.t.Einst.HerzZehn = einstellung;
            // Seat 2 holds the joker above its He10, and seat 1, Re, leads KrD.
            Tisch& t = Zweiter(st, "PiK KrK", "He10 Jo Ka9", "KrD Kr9 Pi9", "HeD He9 HeK", "KrD", {0, O, K, O, O},
                               {0, R, K, R, K});
            // Seat 4's row names only itself, so it does not yet know seat 2 as its partner.
            st.Glauben(4, {0, O, O, O, K});
            return t;
        };
    };
    Pruefen({
        {"first beats second in force, live setting changed", aufbau(-1, 0), "He10", "ZH033"},
        {"second beats first in force, live setting changed", aufbau(0, -1), "Ka9", "ZH060"},
    });
}

// As written, a seat holding the last Dolle as top trump is never sure of the
// trick under "Erste schlägt Zweite", although under that rule a Dolle played
// now cannot be beaten by the other one played later. The seat therefore
// keeps its Dolle and throws its cheapest trump onto a trick of ten eyes it
// could have won. The heuristic looks inverted; it stays as written.
TEST(TrumpfBedienen, DolleAlsHoechsterTrumpfGiltUnterErsteSchlaegtZweiteNieAlsSicher) {
    Pruefen({
        {"first beats second: the Dolle is held back",
         [](Stellung& st) -> Tisch& {
             // HerzZehn -1 is first-beats-second; seat 4, still to play, holds the other He10, yet
             // seat 2 plays Ka9 under ZH074.
             st.t.Regeln.HerzZehn = -1;
             return Zweiter(st, "PiK KrK", "He10 Ka9 HeB", "PiD Kr9 Pi9", "He10 He9 HeK", "Ka10", {0, R, K, O, O},
                            {0, R, K, R, K});
         },
         "Ka9", "ZH074"},
    });
}


// Seat 1 leads and seat 2 plays, seat 3 decides; seat 4 plays last.
Tisch& Dritter(Stellung& st, const char* h1, const char* h2, const char* h3, const char* h4, const char* stich,
               std::array<int, 5> glaube, std::array<int, 5> parteien) {
    // Set up in the same order as Zweiter; the trick string holds the cards of seats 1 and 2 in
    // playing order.
    st.Hand(1, h1).Hand(2, h2).Hand(3, h3).Hand(4, h4);
    st.Parteien(parteien);
    Tisch& t = st.Folgen(3, stich);
    st.Glauben(3, glaube);
    return t;
}

// Seats 1 to 3 have played, seat 4 decides.
Tisch& Vierter(Stellung& st, const char* h1, const char* h2, const char* h3, const char* h4, const char* stich,
               std::array<int, 5> glaube, std::array<int, 5> parteien) {
    // The trick string holds three cards, those of seats 1 to 3 in playing order, before seat 4's
    // choice.
    st.Hand(1, h1).Hand(2, h2).Hand(3, h3).Hand(4, h4);
    st.Parteien(parteien);
    Tisch& t = st.Folgen(4, stich);
    st.Glauben(4, glaube);
    return t;
}

TEST(TrumpfBedienen, VierteHand) {
    // In the solo rows seats 1 to 3 and all beliefs are fixed, with seat 1 the soloist; only the
    // trick and seat 4's hand vary, so the rows differ in where the partner's winning card lies
    // and how high it is.
    auto solo = [](const char* stich, const char* h4) {
        return [=](Stellung& st) -> Tisch& {
            st.t.SoloSpiel = -1;
            return Vierter(st, "PiK KrK", "Pi9 KrA", "Kr9 HeK", h4, stich, {0, S, K, K, K}, {0, S, K, K, K});
        };
    };
    Pruefen({
        {"opponent winning below the smear trump: smear it on",
         [](Stellung& st) -> Tisch& {
             return Vierter(st, "PiK KrK", "Pi9 KrA", "Kr9 HeK", "KaA HeB Pi9", "Ka9 KaK Ka10", {0, O, O, R, K},
                            {0, K, K, R, R});
         },
         "KaA", "HH06"},
        {"opponent's club queen cannot be beaten: cheapest trump",
         [](Stellung& st) -> Tisch& {
             return Vierter(st, "PiK KrK", "Pi9 KrA", "Kr9 HeK", "Ka9 HeB Pi9", "Ka10 KaK KrD", {0, O, O, R, K},
                            {0, K, K, R, R});
         },
         "Ka9", "HH018"},
        {"opponent's Pik queen: take it with the next higher",
         [](Stellung& st) -> Tisch& {
             // PiD wins the trick and seat 4 holds KrD, the next higher trump, so it takes over;
             // in the row above the KrD already lies in the trick and seat 4 throws Ka9.
             return Vierter(st, "PiK KrK", "Pi9 KrA", "Kr9 HeK", "KrD Ka9 Pi9", "Ka10 KaK PiD", {0, O, O, K, R},
                            {0, R, R, K, K});
         },
         "KrD", "HH015"},
        {"Re seat, marriage trick it cannot take: smear",
         [](Stellung& st) -> Tisch& {
             // Hochzeitsstich is applied after the trick is laid; seat 4 holds no trump that beats
             // the He10 in the trick, so it smears its Ka10.
             Tisch& t = Vierter(st, "PiK KrK", "Pi9 KrA", "Kr9 HeK", "Ka10 HeB Pi9", "Ka9 KaK He10",
                                {0, O, O, O, R}, {0, K, K, K, R});
             Hochzeitsstich(t);
             return t;
         },
         "Ka10", "HH016"},
        {"partner winning in the normal game: smear",
         [](Stellung& st) -> Tisch& {
             return Vierter(st, "PiK KrK", "Pi9 KrA", "Kr9 HeK", "KaA HeB Pi9", "Ka9 KrD KaK", {0, O, K, O, K},
                            {0, R, K, R, K});
         },
         "KaA", "HH01"},
        {"solo: the partner who would sit before the soloist wins: smear", solo("Ka9 KaK PiD", "KaA HeB Pi9"), "KaA",
         "HH05"},
        {"solo: the partner after the soloist wins high: take over", solo("KaK PiD Ka9", "KaA KrD Pi9"), "KrD",
         "HH03"},
        {"solo: the partner after the soloist wins high, no higher trump: smear", solo("KaK PiD Ka9", "KaA HeB Pi9"),
         "KaA", "HH004"},
        {"solo: the partner after the soloist wins low: take over with the smear trump",
         solo("Ka9 KaK HeK", "KaA HeB Pi9"), "KaA", "HH02"},
    });
}

// The Dolle thrown as the cheapest trump while the fox would be the smear
// trump: a remark comes first, then the rule.
TEST(TrumpfBedienen, VierteHandOpfertDieDolleMitHinweis) {
    // The remark is collected in a Mitschrift hung on the explanation port, with Programmmodus set
    // to 1 before the choice runs.
    Stellung st;
    Mitschrift m;
    st.t.ports.erklaerung = &m;
    st.t.Programmmodus = 1;
    // Seat 4 holds only He10 and the fox KaA as trumps against a trick topped by the joker, so the
    // remark about giving up the Dolle is written before the rule code HH018.
    Tisch& t = Vierter(st, "PiK KrK", "Pi9 KrA", "Kr9 HeK", "He10 KaA", "Ka9 KaK Jo", {0, O, O, R, K},
                       {0, K, K, R, R});
    const int karte = Trumpf_bedienen(t);
    EXPECT_EQ(Name(t, karte), "He10");
    EXPECT_EQ(t.Zensus.Regelcode, "HH018");
    const std::vector<std::string> texte = m.Texte(Kanal::Box);
    // ASSERT stops the test here if fewer than two Box texts were written, so the indexing below
    // never runs past the vector.
    ASSERT_GE(texte.size(), 2u);
    EXPECT_EQ(texte[0],
              "Mld.(Trumpf_bedienen):HH017 Was soll ich tun? Sonderpunkt opfern oder H10 aufheben? Opfere vorerst H10 "
              "ohne nachzudenken!");
    // rfind with start 0 returns 0 only when the text begins with the prefix, so this checks the
    // HH018 remark's prefix and nothing after it.
    EXPECT_EQ(texte[1].rfind("Mld.(Trumpf_bedienen):HH018 ", 0), 0u) << texte[1];
}

TEST(TrumpfBedienen, DritteHand) {
    // Only Risikolaune differs between the two rows built here: 15 gives the next smear trump Ka10
    // (DH0184), 14 gives HeD (DH0287). Seat 2's He10 tops seat 1's Ka9, and seat 3 holds the fox
    // KaA.
    auto fuchsAufDolle = [](int laune) {
        return [=](Stellung& st) -> Tisch& {
            st.t.Wissen.Risikolaune = laune;
            return Dritter(st, "PiD KrB PiK", "HeB Pi9", "KaA HeD Ka10", "Jo He9 HeK", "Ka9 He10", {0, O, O, K, K},
                           {0, R, R, K, K});
        };
    };
    Pruefen({
        {"partner winning above every other trump: smear",
         [](Stellung& st) -> Tisch& {
             return Dritter(st, "PiK KrK", "Ka9 Pi9", "KaA HeB Kr9", "HeD He9 HeK", "KrD KaK", {0, R, O, R, O},
                            {0, R, K, R, K});
         },
         "KaA", "DH01"},
        {"partner winning, fourth seat a partner too: smear",
         [](Stellung& st) -> Tisch& {
             return Dritter(st, "PiK KrK", "He10 Pi9", "KaA HeB Kr9", "KrD He9 HeK", "KaK PiD", {0, O, K, K, K},
                            {0, R, K, K, K});
         },
         "KaA", "DH02"},
        {"partner winning, cannot beat: cheapest trump",
         [](Stellung& st) -> Tisch& {
             return Dritter(st, "PiK KrK", "He10 Pi9", "Ka9 HeB Kr9", "KrD He9 HeK", "KaK PiD", {0, O, K, K, R},
                            {0, R, K, K, R});
         },
         "Ka9", "DH025"},
        {"partner winning, smear trump beats it and the fourth seat has no trump: smear",
         [](Stellung& st) -> Tisch& {
             Tisch& t = Dritter(st, "PiK KrK", "He10 Pi9", "KaA Ka9 Kr9", "He9 HeK KrA", "Ka10 KaK",
                                {0, K, O, K, R}, {0, K, R, K, R});
             // Seat 3 is told that seat 4 is out of trump, as in the party-knowledge tests, after
             // the table is laid; seat 3 may then smear KaA without fear of seat 4 overtrumping.
             t.Wissen.TrumpfFrei[3][4] = -1;
             return t;
         },
         "KaA", "DH04"},
        {"partner winning, not sure, next higher a jack: third man high",
         [](Stellung& st) -> Tisch& {
             // With HeB the next trump above the partner's PiD, seat 3 goes high with it (DH08);
             // the next row replaces PiD in seat 3's hand with KaA and leaves KrD with seat 4.
             return Dritter(st, "PiK KrK", "He10 Pi9", "PiD HeB Kr9", "KrD He9 HeK", "KaK Ka9", {0, K, O, K, R},
                            {0, K, R, K, R});
         },
         "HeB", "DH08"},
        {"partner winning, not sure, next higher the fox: cheapest trump",
         [](Stellung& st) -> Tisch& {
             return Dritter(st, "PiK KrK", "He10 Pi9", "KaA HeB Kr9", "KrD He9 HeK", "Ka10 KaK", {0, K, O, K, R},
                            {0, K, R, K, R});
         },
         "HeB", "DH09"},
        {"partner's fox, not sure: the club queen",
         [](Stellung& st) -> Tisch& {
             Tisch& t = Dritter(st, "PiK KrK", "He10 Pi9", "KrD HeB Ka10", "He10 He9 HeK", "KaA Ka9",
                                {0, R, O, R, K}, {0, R, K, R, K});
             // Seat 1 already counts seat 3 as Re, so only seat 3's own doubt leads it to take the
             // partner's fox with KrD.
             st.Glauben(1, {0, R, O, R, O});
             return t;
         },
         "KrD", "ZH019"},
        {"partner's fox, not sure, no club queen: a trump at random",
         [](Stellung& st) -> Tisch& {
             // Without a club queen the seat falls back to a trump picked at random; the census
             // code for that is "ALL", and the expected card is the one this deal yields.
             return Dritter(st, "PiK KrK", "He10 Pi9", "HeB Ka10 Kr9", "He10 He9 HeK", "KaA Ka9", {0, K, O, K, R},
                            {0, K, R, K, R});
         },
         "HeB", "ALL"},
        {"top trump lies in the opponent's trick: cheapest trump",
         [](Stellung& st) -> Tisch& {
             // The He10 already lies in the opponent's trick, so seat 3 cannot win and throws its
             // cheapest trump.
             return Dritter(st, "PiK KrK", "KrD Pi9", "Ka9 HeB Kr9", "PiD He9 HeK", "Ka10 He10", {0, O, O, K, O},
                            {0, R, K, K, R});
         },
         "Ka9", "DH033"},
        {"fox on the opponent's Dolle for the partner behind: the next smear trump instead",
         fuchsAufDolle(15), "Ka10", "DH0184"},
        {"the same in a mood too timid to count on the partner", fuchsAufDolle(14), "HeD", "DH0287"},
        {"cannot beat, fourth seat no partner: cheapest trump",
         [](Stellung& st) -> Tisch& {
             return Dritter(st, "PiK KrK", "KrD Pi9", "Ka9 HeB Kr9", "He10 He9 HeK", "Ka10 PiD", {0, O, O, K, O},
                            {0, R, R, K, K});
         },
         "Ka9", "DH0288"},
        {"opponent winning, smear trump beats it, partner behind: take it with the smear trump",
         [](Stellung& st) -> Tisch& {
             // Seat 4 is Kontra like seat 3 by belief and party; seat 3's smear KaA beats the
             // opponent's KaK.
             return Dritter(st, "PiK KrK", "KrD Pi9", "KaA Ka9 Kr9", "He10 He9 HeK", "Ka10 KaK", {0, O, O, K, K},
                            {0, R, R, K, K});
         },
         "KaA", "DH034"},
        {"opponent winning, sure, next higher no counter: take it cheaply",
         [](Stellung& st) -> Tisch& {
             // Seat 3 holds the joker above the other trumps, so it is sure and takes the trick
             // cheaply with HeB (DH042); the next row has PiD in place of the joker and gives
             // DH044.
             return Dritter(st, "PiK KrK", "Pi9 KrA", "Jo HeB Kr9", "PiD He9 HeK", "KaK Ka9", {0, O, O, K, O},
                            {0, R, R, K, K});
         },
         "HeB", "DH042"},
        {"opponent winning, not sure, next higher no counter",
         [](Stellung& st) -> Tisch& {
             return Dritter(st, "PiK KrK", "Pi9 KrA", "PiD HeB Kr9", "KrD He9 HeK", "KaK Ka9", {0, O, O, K, O},
                            {0, R, R, K, K});
         },
         "HeB", "DH044"},
    });
}

// The club queen led, the Kontra seat sure with the joker above its Dolle:
// it takes the queen with the Dolle, unless it has nothing to lead, a trump
// of under three eyes to throw and the deal's coin falls (seat 3's second
// card a Pik card).
TEST(TrumpfBedienen, DrittePositionAlteUebernehmenOderMuenze) {
    auto aufbau = [](const char* hand) {
        return [=](Stellung& st) -> Tisch& {
            // Only seat 3's hand varies; seat 4's row names only itself, as in the earlier Dolle
            // takeover test.
            Tisch& t = Dritter(st, "PiK KrK", "Pi9 KrA", hand, "PiD He9 HeK", "KrD KaK", {0, O, O, K, O},
                               {0, R, R, K, K});
            st.Glauben(4, {0, O, O, O, K});
            return t;
        };
    };
    // The first two rows differ only in seat 3's second card, Kr9 against Pi9, which switches the
    // coin from DH050 to DH051; the third adds KrA, and the code stays DH050 with He10.
    Pruefen({
        {"no coin", aufbau("Jo Kr9 He10 Ka9"), "He10", "DH050"},
        {"coin falls", aufbau("Jo Pi9 He10 Ka9"), "Ka9", "DH051"},
        {"coin falls, an ace to lead: the ace probe leaves the rule's code", aufbau("Jo Pi9 He10 Ka9 KrA"), "He10",
         "DH050"},
    });
}

// The pig holder has played to this trick; the joker lies with a seat that
// has played too. Neither can come into the trick any more, so the seat's
// Dolle (second beats first, no other Dolle out) is the top trump and nails
// a trick worth nine eyes or more.
TEST(TrumpfBedienen, SchweineUndJokerSchonGespieltZaehlenNichtMehrAlsHoechsterTrumpf) {
    Pruefen({
        {"third seat, pigs and joker behind",
         [](Stellung& st) -> Tisch& {
             st.t.Regeln.HerzZehn = 0;
             // Seat 2, the pig holder, has already played PiD and seat 1 holds the joker; Schweine
             // runs after the trick is laid so that seat 2's remaining Karo aces become pigs.
             Tisch& t = Dritter(st, "Jo PiK", "KaA KaA Kr9", "He10 KaK HeB", "Ka9 Pi9 KrA", "Ka10 PiD",
                                {0, O, O, K, O}, {0, R, R, K, K});
             Schweine(st, 2);
             return t;
         },
         "He10", "DH060"},
        {"the same with the joker still to come in fourth seat: not sure",
         [](Stellung& st) -> Tisch& {
             st.t.Regeln.HerzZehn = 0;
             // Seat 4 now holds the joker and is still to play, so the seat is not sure and gives
             // KaK (DH0182).
             Tisch& t = Dritter(st, "Pi9 PiK", "KaA KaA Kr9", "He10 KaK HeB", "Jo Ka9 KrA", "Ka10 PiD",
                                {0, O, O, K, O}, {0, R, R, K, K});
             Schweine(st, 2);
             return t;
         },
         "KaK", "DH0182"},
    });
}

// The highest common trump value: the pig holder's pigs and a joker already
// played no longer count; the joker of a seat still to play does.
TEST(TrumpfBedienen, HoechsterKommenderTrumpf) {
    struct Fall {
        const char *name, *h1, *h4;
        int erwartet;
    };
    // Same table as the pig test above; with the joker already played the top value is DolleRang,
    // with the joker still to come from seat 4 it is SchweinRang.
    for (const Fall& f : {Fall{"joker with the leader", "Jo PiK", "Ka9 Pi9 KrA", DolleRang},
                          Fall{"joker with the fourth seat", "Pi9 PiK", "Jo Ka9 KrA", SchweinRang}}) {
        SCOPED_TRACE(f.name);
        Stellung st;
        st.Hand(1, f.h1).Hand(2, "KaA KaA Kr9").Hand(3, "He10 KaK HeB").Hand(4, f.h4);
        Tisch& t = st.Folgen(3, "Ka10 PiD");
        Schweine(st, 2);
        const auto vorher = t.Spielblatt;
        EXPECT_EQ(HoechsterKommenderTrumpf(t), f.erwartet);
        // HoechsterKommenderTrumpf must also leave the deal as it was.
        EXPECT_TRUE(t.Spielblatt == vorher);
    }
}


// A refiner asked with the seat's card named by pick: the card it proposes
// instead ("-" for none). It must leave the deal as it found it.
struct Verfeinerung {
    const char* name;
    std::function<Tisch&(Stellung&)> aufbau;
    // Name of a card in the hand of the seat to move; Verfeinern turns it into a slot with
    // st.Slot.
    const char* pick;
    // Name of the proposed card, or "-" when the refiner proposes none.
    const char* erwartet;
};

void Verfeinern(const std::vector<Verfeinerung>& faelle, const std::function<int(Tisch&, int)>& routine) {
    for (const Verfeinerung& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        Tisch& t = f.aufbau(st);
        // The pick is looked up in the hand of the seat on turn, so the name must be one of that
        // seat's cards.
        const int pick = st.Slot(t.AmZug, f.pick);
        // ASSERT leaves Verfeinern at once, so a pick not found in the hand also skips the rows
        // after it.
        ASSERT_GT(pick, 0);
        const auto vorher = t.Spielblatt;
        // The refiner gets the table and the picked slot; its returned slot is rendered by Name
        // and compared with the expected name.
        EXPECT_EQ(Name(t, routine(t, pick)), f.erwartet);
        EXPECT_TRUE(t.Spielblatt == vorher) << "the deal changed";
    }
}

TEST(TrumpfVerfeinern, HoehereFigurNehmen) {
    auto zweiter = [](const char* hand, std::array<int, 5> glaube) {
        return [=](Stellung& st) -> Tisch& {
            // Only seat 2's hand and beliefs vary; the lead is always Ka9, and seats 1 and 2 are
            // both Kontra by the parties array.
            return Zweiter(st, "PiK KrK", hand, "He10 Kr9 Pi9", "HeD He9 HeK", "Ka9", glaube, {0, K, K, R, R});
        };
    };
    // A refiner proposes the next higher figure only in second seat, with more than three trumps,
    // the same eyes and never up to the club queen; each "-" row breaks one of these conditions.
    Verfeinern(
        {
            {"the next higher jack", zweiter("KaB HeB PiD KrD Kr9", {0, O, O, O, O}), "KaB", "HeB"},
            {"Karo queen: the next higher queen", zweiter("KaD HeD PiB KrB Kr9", {0, O, O, O, O}), "KaD", "HeD"},
            {"never up to the club queen", zweiter("PiD KrD PiB KrB", {0, O, O, O, O}), "PiD", "-"},
            {"three trumps only", zweiter("KaB HeB PiD Kr9", {0, O, O, O, O}), "KaB", "-"},
            {"friend in third seat, foe in fourth", zweiter("KaB HeB PiD KrD Kr9", {0, O, K, K, R}), "KaB", "-"},
            {"different eyes", zweiter("KaB KaD PiD KrD Kr9", {0, O, O, O, O}), "KaB", "-"},
            {"not in second seat",
             [](Stellung& st) -> Tisch& {
                 // Seat 3 decides here, so the same hand as the first row yields no proposal.
                 return Dritter(st, "PiK KrK", "Kr9 Pi9", "KaB HeB PiD KrD", "HeD He9 HeK", "Ka9 KaK",
                                {0, O, O, O, O}, {0, K, K, R, R});
             },
             "KaB", "-"},
            {"a jacks solo",
             [](Stellung& st) -> Tisch& {
                 // Spielart 5 with SoloSpiel -1 sets up the solo this row names; seat 4 is the
                 // soloist in the parties array.
                 st.t.Spielart = 5;
                 st.t.SoloSpiel = -1;
                 return Zweiter(st, "PiK KrK", "KaB HeB PiB KrB Kr9", "He10 Kr9 Pi9", "HeD He9 HeK", "Ka9",
                                {0, O, O, O, O}, {0, K, K, K, S});
             },
             "KaB", "-"},
        },
        HoehereFigurNehmen);
}

TEST(TrumpfVerfeinern, FuchsBeiBluffZurueckhalten) {
    auto zweiter = [](const char* hand, std::array<int, 5> parteien) {
        return [=](Stellung& st) -> Tisch& {
            // Seat 2 always believes seat 1 a partner; the parties vary, and where seat 1 is
            // really Re the belief is false and the fox is held back.
            return Zweiter(st, "PiK KrK", hand, "He10 Kr9 Pi9", "HeD He9 HeK", "Ka9", {0, K, K, O, O}, parteien);
        };
    };
    Verfeinern(
        {
            {"both foxes: neither goes to the seeming partner", zweiter("KaA KaA PiD HeB", {0, R, K, K, R}), "KaA",
             "HeB"},
            {"one fox: the next smear trump", zweiter("KaA Ka10 PiD HeB", {0, R, K, K, R}), "KaA", "Ka10"},
            {"the winner really is the partner", zweiter("KaA Ka10 PiD HeB", {0, K, K, R, R}), "KaA", "-"},
            {"two trumps only", zweiter("KaA HeB Kr9", {0, R, K, K, R}), "KaA", "-"},
        },
        FuchsBeiBluffZurueckhalten);
}

TEST(TrumpfVerfeinern, DolleNichtBlankLassen) {
    auto zweiter = [](const char* lead, const char* h4) {
        return [=](Stellung& st) -> Tisch& {
            // Seat 2 holds KaK beside its He10 and Kr9; only the lead and seat 4's hand vary, and
            // the third row gives seat 4 KaD instead of the other He10.
            return Zweiter(st, "PiK KrK", "KaK He10 Kr9", "PiD Kr9 Pi9", h4, lead, {0, R, K, O, O},
                           {0, R, K, R, K});
        };
    };
    Verfeinern(
        {
            {"the pick takes the trick: keep it", zweiter("Ka9", "He10 He9 HeK"), "KaK", "KaK"},
            {"the pick cannot, the Dolle can: the Dolle", zweiter("KaA", "He10 He9 HeK"), "KaK", "He10"},
            {"the other Dolle is gone", zweiter("KaA", "KaD He9 HeK"), "KaK", "-"},
        },
        DolleNichtBlankLassen);
}

// Fourth seat in the penultimate trick with two trumps. Seats 1 to 3 keep one
// card each for the last trick; seat 1 is of the other party.
Tisch& Vorletzter(Stellung& st, const char* h1, const char* h2, const char* h3, const char* h4, const char* stich,
                  int unsereAugen = 0) {
    // Seat 4 believes seat 1 Re and itself Kontra; by the parties array seats 2 and 4 are Kontra.
    Tisch& t = Vierter(st, h1, h2, h3, h4, stich, {0, R, O, O, K}, {0, R, K, R, K});
    // Seat 2 is seat 4's partner, so its Stichaugen stand for the eyes the own party has taken;
    // rows with 100 or 90 change whether a stage is gained.
    t.Spieler[2].Stichaugen = unsereAugen;
    return t;
}

// Whatever way the routine leaves, the pick it set aside is back in the hand.
TEST(TrumpfVerfeinern, VorletztenStichAbwaegen) {
    // Strings and eyes are captured by value, so each setup still holds them when Verfeinern calls
    // it later.
    auto mit = [](const char* h1, const char* h2, const char* h3, const char* h4, const char* stich, int augen = 0) {
        return [=](Stellung& st) -> Tisch& { return Vorletzter(st, h1, h2, h3, h4, stich, augen); };
    };
    Verfeinern(
        {
            {"cannot win with the top trump: keep it for the last trick", mit("Pi9", "KrD", "Kr9", "He10 Ka9", "Jo KaK Ka10"),
             "He10", "Ka9"},
            {"cannot win, the other trump is the top one left", mit("Pi9", "Kr9", "HeK", "He10 KrD", "Jo KaK Ka10"),
             "He10", "-"},
            {"wins, nobody else holds a trump as high as the other card",
             mit("Pi9", "Kr9", "HeK", "He10 KrD", "KaK Ka9 KaB"), "He10", "-"},
            {"wins, the trick is worth more than the last one", mit("KrD", "Kr9", "HeK", "He10 Ka9", "Ka10 KaA KaK"),
             "He10", "-"},
            {"wins, the last trick's top trump is with the own party", mit("Pi9", "KrD", "HeK", "He10 Ka9", "KaK Ka9 KaB"),
             "He10", "-"},
            {"wins, no fox lying: play the other card now", mit("KrD", "PiA", "KrA", "He10 Ka9", "KaK HeB Ka9"), "He10",
             "Ka9"},
            {"one fox, a stage more with the last trick: give the fox up",
             mit("KrD", "PiA", "KrA", "He10 Ka9", "KaA Ka9 KaK"), "He10", "Ka9"},
            {"one fox, the same stage either way: rescue it",
             mit("KrD", "PiA", "KrA", "He10 Ka9", "KaA Ka9 KaK", 100), "He10", "He10"},
            {"two foxes, stages differ, neither trick wins the game: rescue them",
             mit("He10", "PiA", "KrA", "Jo Ka9", "KaA KaA KaK"), "Jo", "Jo"},
            {"two foxes, only the last trick wins the game: give them up",
             mit("He10", "PiA", "KrA", "Jo Ka9", "KaA KaA KaK", 90), "Jo", "Ka9"},
            {"not the penultimate trick",
             [](Stellung& st) -> Tisch& {
                 // Seat 4 holds three cards, so this is not the penultimate trick and the routine
                 // proposes nothing.
                 return Vierter(st, "KrD Pi9", "PiA Pi9", "KrA Kr9", "He10 Ka9 Kr9", "KaK HeB Ka9", {0, R, O, O, K},
                                {0, R, K, R, K});
             },
             "He10", "-"},
        },
        [](Tisch& t, int pick) { return VorletztenStichAbwaegen(t, t.AmZug, pick); });
}

}  // namespace
