// Ruff or discard by position: a seat void in the led plain suit chooses
// between its candidate cards; the card and the rule that chose it, per
// position in the trick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/stellung.h"
#include "computer/stechen.h"
#include "game/abfragen.h"
#include "game/bedienen.h"

using namespace dozo;
using namespace dozo::test;

namespace {

// Belief and party values stored per seat in the glaube and parteien arrays, where index 0 is
// unused and 1 to 4 are the seats. The cases that use all O are the ones named "own party
// unknown".
constexpr int O = 0, K = 1, R = 2;
// Suit index into the last dimension of Wissen.FarbeFrei. The look-into-the-hands test reads seat
// 2's knowledge about Pik through it.
constexpr int Pik = 3;

// One table-driven case. The builder sets up a fresh position, and the two expected strings are
// compared against what the routine returns and records.
struct Fall {
    const char* name;
    // Receives an empty Stellung and must return the table it built there. Pruefen calls it once
    // per case, so every case starts from a fresh position.
    std::function<Tisch&(Stellung&)> aufbau;
    const char* karte;  // "-" for no proposal
    // Expected rule code. It is empty in every case that expects "-", because the routine then
    // records no code.
    const char* code;
};

// Runs each case through the given position routine and checks the card, the rule code, legality
// and that the deal is left untouched.
void Pruefen(const std::vector<Fall>& faelle, int (*routine)(Tisch&)) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        Tisch& t = f.aufbau(st);
        // The deal is copied before the call so that the last check can catch a routine that
        // changes the cards while it searches.
        const auto vorher = t.Spielblatt;
        // Cleared so that only the code written by this call is compared, not one left over from
        // building the position.
        t.Zensus.Regelcode.clear();
        const int karte = routine(t);
        EXPECT_EQ(Name(t, karte), f.karte);
        EXPECT_EQ(t.Zensus.Regelcode, f.code);
        // Legality is checked only for a positive result, so a case with no proposal skips it.
        if (karte > 0) {
            EXPECT_TRUE(KarteErlaubt(t, karte));
        }
        EXPECT_TRUE(t.Spielblatt == vorher) << "the deal changed";
    }
}

// The hands, the cards lying from the leader on, and the deciding seat's beliefs.
Tisch& Lage(Stellung& st, int sitz, std::array<const char*, 4> haende, const char* liegend, std::array<int, 5> glaube,
            std::array<int, 5> parteien = {0, O, O, O, O}) {
    // Seat s takes haende[s-1]. The array is zero-based while seats run from 1 to 4.
    for (int s = 1; s <= 4; ++s) st.Hand(s, haende[static_cast<std::size_t>(s - 1)]);
    st.Parteien(parteien);
    // Folgen returns the table with the deciding seat to move after the lying cards. The beliefs
    // are applied to that same seat afterwards.
    Tisch& t = st.Folgen(sitz, liegend);
    st.Glauben(sitz, glaube);
    return t;
}

// Marks seat x as void in the led suit in the knowledge of the seat to move, and optionally as
// void in trump as well. It reads AmZug and AngespielteFarbe, so it must run after Lage has played
// the lying cards. With trumpffrei false the seat is void in the suit but may still ruff.
void Frei(Tisch& t, int x, bool trumpffrei) {
    t.Wissen.FarbeFrei[t.AmZug][x][t.AngespielteFarbe] = -1;
    if (trumpffrei) t.Wissen.TrumpfFrei[t.AmZug][x] = -1;
}

// Puts the table into the state that the cases describe as a pending marriage. It writes the table
// directly, so it must run after Lage.
void Hochzeit(Tisch& t) {
    t.HochzeitAktiv = -1;
    t.Klaerungsstich = 0;
    t.HochzeitBedingung = 5;
}

// Raises the rank of each KaroAsCode card in the holder's slots to SchweinRang and records the
// holder.
void Schweine(Stellung& st, int hirt) {
    for (int i = st.t.ErsterSlot(hirt); i <= st.t.LetzterSlot(hirt); ++i)
        if (st.t.Platz(i).Kartencode == KaroAsCode) st.t.Platz(i).Rangwert = SchweinRang;
    st.t.Schweinebesitzer = hirt;
    // The census is taken again after the ranks have changed, so that it reflects the raised card.
    st.ZensusErheben();
}

// Second seat: seat 1 leads, seat 2 holds no card of the led suit. Seats 3
// and 4 keep cards of it and a trump unless a case says otherwise.
TEST(StechenOderAbwerfen, ZweitePosition) {
    // Builds a case builder for seat 2 deciding after seat 1 has led. Seat 1 keeps Kr10 KrA, and
    // seats 3 and 4 default to hands that hold Pik and a trump. The inner lambda captures by value
    // because Pruefen calls it only after zh has returned.
    auto zh = [](const char* h2, std::array<int, 5> glaube, std::function<void(Tisch&)> dazu = nullptr,
                 const char* lead = "PiA", const char* h3 = "Pi9 PiK HeD", const char* h4 = "Pi10 He9 KaK") {
        return [=](Stellung& st) -> Tisch& {
            Tisch& t = Lage(st, 2, {"Kr10 KrA", h2, h3, h4}, lead, glaube);
            if (dazu) dazu(t);
            return t;
        };
    };
    Pruefen(
        {
            {"own party unknown, fourth seat can ruff: smear", zh("HeA Ka9 KaA", {0, O, O, O, O}, [](Tisch& t) {
                 Frei(t, 4, false);
             }),
             "HeA", "ZH1622"},
            {"the same with trumps only: the practically most valuable trump",
             zh("KaA Ka9 HeB", {0, O, O, O, O}, [](Tisch& t) { Frei(t, 4, false); }), "KaA", "ZH1623"},
            {"own party unknown, nobody behind void: ruff high", zh("HeA Ka9 KaA", {0, O, O, O, O}), "KaA", "ZH1624"},
            {"pending marriage, Herz led, nailing possible: nail",
             zh("KrD Ka9 Pi9", {0, O, O, O, O}, Hochzeit, "HeK", "He9 PiK Kr9", "HeA He9 KrK"), "KrD", "ZH1525"},
            {"pending marriage, no nail: the just-higher trump",
             zh("Ka9 Ka10 Kr9", {0, O, O, O, O}, Hochzeit, "HeK", "He10 He9 Kr9", "HeA He9 KrK"), "Ka10", "ZH1528"},
            {"pending marriage, no higher trump: the cheapest plain card",
             zh("Ka9 Kr9", {0, O, O, O, O}, Hochzeit, "HeK", "He10 He9 Kr9", "HeA He9 KrK"), "Kr9", "ZH1529"},
            {"pending marriage, trumps only: the practically least valuable trump",
             zh("Ka9 KaK", {0, O, O, O, O}, Hochzeit, "HeK", "He10 He9 Kr9", "HeA He9 KrK"), "Ka9", "ZH1531"},
            {"opponent led, partner third, fourth must follow: ruff high",
             zh("HeA Ka9 KaA", {0, R, K, K, R}), "KaA", "ZH1509"},
            {"opponent led, both behind void without trump: ruff high", zh("HeA Ka9 KaA", {0, R, K, R, R}, [](Tisch& t) {
                 // Seats 3 and 4 are both void in the led suit and in trump, so neither can follow
                 // or ruff.
                 Frei(t, 3, true);
                 Frei(t, 4, true);
             }),
             "KaA", "ZH0050"},
            {"third seat can ruff, no nail, few eyes: throw the cheapest plain card",
             zh("HeA Ka9 KaA", {0, R, K, R, R}, [](Tisch& t) { Frei(t, 3, false); }, "Pi9"), "HeA", "ZH258"},
            {"third seat can ruff, nail, ten eyes lying: nail",
             zh("He9 Ka9 He10", {0, R, K, R, R},
                [](Tisch& t) {
                    // This is the only case that changes the HerzZehn rule setting. Seat 3 is
                    // again void in Pik and may ruff.
                    t.Regeln.HerzZehn = 0;
                    Frei(t, 3, false);
                },
                "PiA", "Pi9 PiK KrD", "Pi10 He9 KrK"),
             "He10", "ZH069"},
            {"opponents behind must follow: ruff high, but not with the fox when the suit is short",
             zh("HeA Ka9 KaA HeB", {0, R, K, R, R}, nullptr, "PiA", "Pi9 Kr9", "Pi10 KrK"), "HeB", "ZH0580"},
            {"opponents behind must follow, suit long: ruff high", zh("HeA Ka9 KaA", {0, R, K, R, R}, nullptr, "PiA",
                                                                       "Pi9 PiK PiD", "Pi10 Pi10 KrK"),
             "KaA", "ZH582"},
            {"partner led the top card of the suit: smear", zh("HeA Ka9 KaA", {0, K, K, R, R}), "HeA", "ZH0037"},
            {"partner led below the top card of the suit: ruff high",
             zh("HeA Ka9 KaA", {0, K, K, R, R}, nullptr, "PiK", "Pi9 PiA Kr9"), "KaA", "ZH0039"},
            {"partner led, third void without trump, fourth a partner: no proposal",
             zh("HeA Ka9 KaA", {0, K, K, R, K}, [](Tisch& t) { Frei(t, 3, true); }), "-", ""},
            {"partner led, fourth void and may ruff: ruff small to be over-ruffed",
             zh("HeA Ka9 KaA", {0, K, K, R, R}, [](Tisch& t) { Frei(t, 4, false); }), "Ka9", "ZH0036"},
        },
        StechenOderAbwerfenZH);
}

// In the penultimate trick, with the pig holder having led and one pig left,
// the eyes of the trumps count more than their rank.
TEST(StechenOderAbwerfen, ZweitePositionVorletzterStichGegenSchweinehirt) {
    // Every seat but seat 2 holds one card, and seat 2 holds two, which gives the penultimate
    // trick. Seat 1 led PiA and keeps KaA, which Schweine turns into the pig.
    Pruefen({{"pig holder led",
              [](Stellung& st) -> Tisch& {
                  Tisch& t = Lage(st, 2, {"KaA", "He10 HeB", "Pi9", "PiK"}, "PiA", {0, R, K, R, R});
                  // Runs after Lage because it changes ranks in the hand that was already dealt,
                  // and then retakes the census.
                  Schweine(st, 1);
                  return t;
              },
              "He10", "ZH1629"}},
            StechenOderAbwerfenZH);
}

// The second seat looks into the hands behind it: with one foreign card of
// the led suit left it always learns who is void, with two only in a calm
// mood and style, with three never. Seat 3 holds no Pik.
TEST(StechenOderAbwerfen, ZweitePositionSiehtInDieHaende) {
    // A local case type that shadows the namespace-level Fall. Each entry gives seat 4's hand, the
    // risk mood and whether seat 2 should mark seat 3 void in Pik.
    struct Fall {
        const char* name;
        const char* h4;
        int laune;
        bool erkannt;
    };
    // Seat 3 holds no Pik, so the number of foreign Pik cards equals the Pik in seat 4's hand: 1,
    // 2, 2 and 3. The two middle cases differ only in mood, 87 against 88, one on each side of the
    // threshold.
    for (const Fall& f : {Fall{"one foreign card", "Pi10 KrK", 100, true},
                          Fall{"two foreign cards, calm", "Pi10 Pi9", 87, true},
                          Fall{"two foreign cards, daring", "Pi10 Pi9", 88, false},
                          Fall{"three foreign cards", "Pi10 Pi9 PiK", 0, false}}) {
        SCOPED_TRACE(f.name);
        Stellung st;
        Tisch& t = Lage(st, 2, {"Kr10 KrA", "HeA Ka9 KaA", "Kr9 He9", f.h4}, "PiA", {0, R, K, R, R});
        t.Wissen.Risikolaune = f.laune;  // style 2, no trick finished: calm below 88
        // No finished tricks, which the mood threshold in the comment above depends on.
        t.FertigeStiche = 0;
        // Only the knowledge it writes is checked here; the card it proposes is ignored.
        StechenOderAbwerfenZH(t);
        // Marking uses -1, the same value Frei writes.
        EXPECT_EQ(t.Wissen.FarbeFrei[2][3][Pik] == -1, f.erkannt);
        // Must stay 0 in every case, because a seat that still holds Pik may never be marked void
        // in it.
        EXPECT_EQ(t.Wissen.FarbeFrei[2][4][Pik], 0) << "seat 4 holds Pik";
    }
}

// Third seat: seats 1 and 2 have played, seat 4 plays last.
TEST(StechenOderAbwerfen, DrittePosition) {
    // Case builder for seat 3 deciding after seats 1 and 2 have played the two lying cards. Seats
    // 1 and 2 keep fixed hands, and seat 4 defaults to a hand without Pik.
    auto dh = [](const char* h3, const char* liegend, std::array<int, 5> glaube,
                 std::function<void(Tisch&)> dazu = nullptr, const char* h4 = "HeA HeK KaB") {
        return [=](Stellung& st) -> Tisch& {
            Tisch& t = Lage(st, 3, {"Pi9 Kr9", "PiK KrK", h3, h4}, liegend, glaube);
            if (dazu) dazu(t);
            return t;
        };
    };
    // Seat 4 void in the led suit but still able to ruff, as most third-seat cases need.
    auto hhFrei = [](Tisch& t) { Frei(t, 4, false); };
    Pruefen(
        {
            {"opponent ruffed, partner behind can over-ruff: smear",
             dh("HeA Ka9 KaA", "PiA KaK", {0, R, R, K, K}, hhFrei, "He9 HeK KrD"), "HeA", "DH152"},
            {"opponent ruffed, partner behind cannot: over-ruff just higher",
             dh("HeA Ka9 KaA", "PiA KaK", {0, R, R, K, K}, hhFrei, "He9 HeK Ka9"), "KaA", "DH163"},
            {"opponent ruffed, opponent behind void, nail, 14 eyes: throw small",
             dh("HeA Ka9 KrD", "Pi10 KaK", {0, K, K, R, K}, hhFrei), "HeA", "DH465"},
            {"the same with 15 eyes: nail", dh("HeA Ka9 KrD", "PiA KaK", {0, K, K, R, K}, hhFrei), "KrD", "DH464"},
            {"opponent ruffed, opponent behind may follow: over-ruff just higher",
             dh("HeA Ka9 KaA", "PiA KaK", {0, R, R, K, R}, nullptr, "Pi10 HeK KaB"), "KaA", "DH668"},
            {"unruffed, partner behind holds a higher card of the suit: smear",
             dh("HeA Ka9 KaA", "PiK Pi9", {0, R, R, K, K}, nullptr, "PiA HeK KrA"), "HeA", "DH92"},
            {"unruffed, partner behind cannot take it: ruff high",
             dh("HeA Ka9 KaA", "PiA Pi9", {0, R, R, K, K}, nullptr, "Pi10 HeK KrA"), "KaA", "DH94"},
            {"unruffed, marriage announcer: smear for a partner",
             dh("HeA Ka9 KaA", "PiA Pi9", {0, K, K, R, O}, Hochzeit), "HeA", "DH86"},
            {"ruffed, marriage pending, nail: nail to marry",
             dh("HeA Ka9 KrD", "PiA KaK", {0, O, O, O, O}, Hochzeit), "KrD", "DH119"},
            {"partner winning, the only trump the fox, the highest left: smear",
             dh("HeA KaA", "PiA Pi9", {0, R, O, R, O}, nullptr, "HeA HeK KrA"), "HeA", "DH78"},
            {"partner winning, the only trump the fox, higher trumps out: ruff with it",
             dh("HeA KaA", "PiA Pi9", {0, R, O, R, O}, nullptr, "He9 HeK KrD"), "KaA", "DH82"},
            {"partner ruffed, one trump, fourth void and unable to over-ruff: no proposal",
             dh("HeA Ka9", "Pi9 PiD", {0, O, R, R, K}, hhFrei, "He9 HeK Ka10"), "-", ""},
            {"partner ruffed, fourth void and able to over-ruff, no nail: throw small under the code of the fourth",
             dh("HeA Ka9 KaA", "Pi9 PiD", {0, O, R, R, K}, hhFrei, "He9 HeK KrD"), "HeA", "DH42"},
            {"partner winning unruffed, fourth void, nail, few eyes, an opponent nearly as long in trumps: throw small",
             dh("He9 KrD Ka9", "Pi9 PiK", {0, O, R, R, K}, hhFrei), "He9", "DH25"},
            {"the same with a counter as the only plain card: the cheapest trump",
             dh("HeA KrD Ka9", "Pi9 PiK", {0, O, R, R, K}, hhFrei), "Ka9", "DH027"},
            {"the same with no opponent as long in trumps",
             [](Stellung& st) -> Tisch& {
                 // Built directly because seat 2 keeps PiK KaK instead of the fixed PiK KrK from
                 // dh, and seat 4 gets HeA HeK KrA.
                 Tisch& t = Lage(st, 3, {"Pi9 Kr9", "PiK KaK", "He9 KrD Ka9", "HeA HeK KrA"}, "Pi9 PiK",
                                 {0, O, R, R, K});
                 Frei(t, 4, false);
                 return t;
             },
             "Ka9", "DH024"},
            {"partner winning unruffed below the top card, fourth must follow: ruff high",
             dh("HeA Ka9 KaA", "Pi9 PiK", {0, O, R, R, K}, nullptr, "PiA HeK KrA"), "KaA", "DH20"},
            {"partner winning with the top card, fourth must follow: smear",
             dh("HeA Ka9 KaA", "Pi9 PiA", {0, O, R, R, K}, nullptr, "Pi10 HeK KrA"), "HeA", "DH18"},
        },
        StechenOderAbwerfenDH);
}

// Fourth seat: only the trick's winner matters.
TEST(StechenOderAbwerfen, VierteHand) {
    // Case builder for seat 4 deciding after three lying cards. Seats 1 to 3 keep fixed hands.
    auto hh = [](const char* h4, const char* liegend, std::array<int, 5> glaube,
                 std::function<void(Tisch&)> dazu = nullptr) {
        return [=](Stellung& st) -> Tisch& {
            Tisch& t = Lage(st, 4, {"Pi9 Kr9", "PiK KrK", "Pi10 He9", h4}, liegend, glaube);
            if (dazu) dazu(t);
            return t;
        };
    };
    Pruefen(
        {
            {"opponent ruffed: over-ruff with the lowest trump above it", hh("HeA KaA HeB KrD", "PiA KaK Pi9", {0, R, O, O, K}),
             "KaA", "HH36"},
            {"opponent ruffed too high: the cheapest plain card although trumps are held",
             hh("HeA Ka9 KaA", "PiA KrD Pi9", {0, O, R, O, K}), "HeA", "HH38"},
            {"the same with trumps only", hh("Ka9 KaA", "PiA KrD Pi9", {0, O, R, O, K}), "Ka9", "HH39"},
            {"opponent unruffed: ruff high", hh("HeA Ka9 KaA", "PiA Pi9 PiK", {0, R, O, O, K}), "KaA", "HH33"},
            {"own party unknown: never smear", hh("HeA Ka9 KaA", "PiA Pi9 PiK", {0, O, O, O, O}), "KaA", "HH33"},
            {"marriage announcer smears onto the opponent's trick",
             hh("HeK Ka9 KaA", "PiA Pi9 PiK", {0, K, O, O, R}, Hochzeit), "HeK", "HH24"},
            {"partner winning: smear", hh("HeA Ka9 KaA", "PiA Pi9 PiK", {0, K, O, O, K}), "HeA", "HH01"},
            {"partner winning, trumps only", hh("Ka9 KaA", "PiA Pi9 PiK", {0, K, O, O, K}), "KaA", "HH04"},
            {"partner winning, one trump no fox: smear", hh("HeA Ka9", "PiA Pi9 PiK", {0, K, O, O, K}), "HeA", "HH07"},
            {"partner winning, the fox the only trump and the highest: keep it",
             hh("HeA KaA", "PiA Pi9 PiK", {0, K, O, O, K}), "HeA", "HH10"},
            {"partner winning, the fox alone, higher trumps out: ruff with it",
             [](Stellung& st) -> Tisch& {
                 // Built directly because seat 1 keeps Pi9 KrD instead of the fixed Pi9 Kr9 from
                 // hh.
                 return Lage(st, 4, {"Pi9 KrD", "PiK KrK", "Pi10 He9", "HeA KaA"}, "PiA Pi9 PiK", {0, K, O, O, K});
             },
             "KaA", "HH17"},
        },
        StechenOderAbwerfenHH);
}

// A fallback card of a pair reports its own code with the first card's
// reason and the pair's remark.
TEST(StechenOderAbwerfen, ErsatzkarteMeldetIhrenEigenenCode) {
    Stellung st;
    // Collects the explanations that the routine sends through the erklaerung port.
    Mitschrift m;
    st.t.ports.erklaerung = &m;
    // Set together with the port before the position is built, as in the second part below.
    st.t.Programmmodus = 1;
    // The same position as the fourth-seat case "partner winning, trumps only", which expects KaA
    // and HH04.
    Tisch& t = Lage(st, 4, {"Pi9 Kr9", "PiK KrK", "Pi10 He9", "Ka9 KaA"}, "PiA Pi9 PiK", {0, K, O, O, K});
    EXPECT_EQ(Name(t, StechenOderAbwerfenHH(t)), "KaA");
    ASSERT_FALSE(m.eintraege.empty());
    // The last entry carries HH04, not the code of the card that the pair's first rule picked.
    EXPECT_EQ(m.eintraege.back().code, "HH04");
    EXPECT_EQ(m.eintraege.back().text,
              "Mld.(stechen_oder_abwerfen).HH04 Werfe in HH Höchste ab, da der Stich meiner Partei gehört! Nehme prakt. "
              "werth. Trumpf anstatt zu Buttern, weil ich nur noch Trumpf habe!");

    Stellung st2;
    // Shares the same Mitschrift, so back() below is the entry from this second call, appended
    // after the first.
    st2.t.ports.erklaerung = &m;
    st2.t.Programmmodus = 1;
    // The same position as the second-seat case "the same with trumps only", with seat 4 void in
    // Pik and able to ruff.
    Tisch& t2 = Lage(st2, 2, {"Kr10 KrA", "KaA Ka9 HeB", "Pi9 PiK HeD", "Pi10 He9 KaK"}, "PiA", {0, O, O, O, O});
    Frei(t2, 4, false);
    EXPECT_EQ(Name(t2, StechenOderAbwerfenZH(t2)), "KaA");
    // The text begins with ZH1623, then gives the smearing reason followed by the same trumps-only
    // remark that ends the HH04 text.
    EXPECT_EQ(m.eintraege.back().text,
              "Mld.(stechen_oder_abwerfen).ZH1623 Buttere in ZH! Verlasse mich auf meine Partner in DH und HH! "
              "Wenigstens einer von ihnen hat die ausgespielte Farbe nicht und kann noch stechen! Nehme prakt. werth. "
              "Trumpf anstatt zu Buttern, weil ich nur noch Trumpf habe!");
}

}  // namespace
