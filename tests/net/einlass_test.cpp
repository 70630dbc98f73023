// A connection's way to a seat, without sockets: the host's admission and
// the client's reading of its own place, driven event by event on a clock
// the test sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/einlass.h"

namespace dozo {
namespace {

using Stand = Einlass::Stand;
using Antwort = Einlass::Antwort;
using Einsatz = Einlass::Einsatz;

constexpr long long B = Einlass::Bedenkzeit;

// A seat's holder: greeted at 0, and what became of its name since.
struct Halter {
    Einlass e;
    Einlass::Nr halter = 0;
    Einlass::Nr daneben = 0;
    Halter() {
        halter = e.Ankunft(3);
        e.Begruesst(halter, 0);
        daneben = e.Ankunft(0);
        e.Begruesst(daneben, 100, e.Zuweisen(100));
    }
};

TEST(Einlass, EinNameWirdGenommenAbgelehntOderBedacht) {
    struct Fall {
        const char* was;
        std::vector<bool> namen;  // per answer: the empty name (true) or a refused one
        Antwort letzte;
        Stand stand;
    };
    const Fall faelle[] = {
        {"a refused name is asked again", {false}, Antwort::Fragen, Stand::Waehlt},
        {"the empty name waits for the person", {true}, Antwort::Warten, Stand::Waehlt},
        {"the empty one, then a refused name", {true, false}, Antwort::Fragen, Stand::Waehlt},
        {"the fifth refusal in a row closes it", {true, false, true, false, true}, Antwort::Schliessen, Stand::Waehlt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Einlass e;
        const Einlass::Nr nr = e.Ankunft(2);
        EXPECT_EQ(e.StandVon(nr), Stand::Angekommen);
        EXPECT_EQ(e.Abgelehnt(nr, 0, false), Antwort::Warten) << "before its greeting nothing is asked";
        e.Begruesst(nr, 0);
        Antwort a = Antwort::Warten;
        for (std::size_t i = 0; i < f.namen.size(); ++i) a = e.Abgelehnt(nr, 1000 * static_cast<long long>(i), f.namen[i]);
        EXPECT_EQ(a, f.letzte);
        EXPECT_EQ(e.StandVon(nr), f.stand);
        EXPECT_TRUE(e.OhneNamen(2));
        e.Genommen(nr);
        EXPECT_EQ(e.StandVon(nr), Stand::Sitzt);
        EXPECT_FALSE(e.OhneNamen(2));
        EXPECT_EQ(e.Namenlose(), 0u);
        EXPECT_EQ(e.Aeltester(10 * B), 0u) << "a player at the table is never pushed out";
    }
}

TEST(Einlass, FristenMitDerUhr) {
    const auto wartetNie = [](Einlass::Nr) { return false; };
    const auto wartetImmer = [](Einlass::Nr) { return true; };
    Einlass e;
    const Einlass::Nr stumm = e.Ankunft(3);
    const Einlass::Nr waehler = e.Ankunft(2);
    e.Begruesst(stumm, 0);
    e.Begruesst(waehler, 0);
    e.Abgelehnt(waehler, 5000, true);
    EXPECT_TRUE(e.Abgelaufen(Einlass::Namensfrist - 1, wartetNie).empty());
    EXPECT_EQ(e.Abgelaufen(Einlass::Namensfrist, wartetNie), std::vector<Einlass::Nr>{stumm});
    EXPECT_TRUE(e.Abgelaufen(Einlass::Namensfrist, wartetImmer).empty()) << "a name that came in time is not late";
    // A second answer does not lengthen the time to choose.
    e.Abgelehnt(waehler, 100000, false);
    EXPECT_EQ(e.Abgelaufen(5000 + Einlass::Waehlfrist - 1, wartetNie), std::vector<Einlass::Nr>{stumm});
    EXPECT_EQ(e.Abgelaufen(5000 + Einlass::Waehlfrist, wartetNie), (std::vector<Einlass::Nr>{stumm, waehler}));
    EXPECT_TRUE(e.Bedenkt(2, 5000 + B - 1));
    EXPECT_FALSE(e.Bedenkt(2, 5000 + B));
}

// At the bound the oldest connection without a name goes; one whose person
// chooses keeps his place for the Bedenkzeit against anyone, and after it
// goes in his turn.
TEST(Einlass, AmRandGehtDerAeltesteAusserEinemDerBedenkt) {
    Einlass e;
    std::vector<Einlass::Nr> waehler;
    for (int s : {3, 2, 4}) {
        waehler.push_back(e.Ankunft(s));
        e.Begruesst(waehler.back(), 0);
        e.Abgelehnt(waehler.back(), 1000 * s, true);
    }
    const Einlass::Nr neu = e.Ankunft(0);
    EXPECT_EQ(e.Namenlose(), Einlass::MaxNamenlose);
    EXPECT_EQ(e.Aeltester(7000), neu) << "the newcomer, not a chooser within his time";
    e.Begruesst(neu, 7000, e.Zuweisen(7000));
    EXPECT_EQ(e.Aeltester(2000 + B), waehler[1]) << "seat 2's time is over first";
    EXPECT_EQ(e.Aeltester(4000 + B), waehler[0]) << "then the oldest of them";
    e.Weg(neu);
    EXPECT_EQ(e.Aeltester(1000), 0u) << "three who choose, nobody else: nobody goes";
}

// One beside the table names itself for the seat its greeting told, in every
// order against what its holder does meanwhile.
TEST(Einlass, BeiseiteGegenDenHalterInJederReihenfolge) {
    struct Fall {
        const char* was;
        int halter;  // 0 silent, 1 named itself first, 2 chooses, 3 gone
        long long wann;
        bool zulaessig;
        Einsatz einsatz;
    };
    const Fall faelle[] = {
        {"a silent holder gives way", 0, 2000, true, Einsatz::Setzen},
        {"a silent holder gives way also to a name it must refuse", 0, 2000, false, Einsatz::Setzen},
        {"the holder named itself first: turned away", 1, 2000, true, Einsatz::Abweisen},
        {"a chooser keeps his seat within his time", 2, 1000 + B - 1, true, Einsatz::Warten},
        {"past it the newcomer's name takes the seat", 2, 1000 + B, true, Einsatz::Setzen},
        {"a name that does not fit is refused beside a chooser", 2, 2000, false, Einsatz::Ablehnen},
        {"and also past his time", 2, 1000 + B, false, Einsatz::Ablehnen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Halter h;
        EXPECT_EQ(h.e.Erzaehlt(h.daneben), 3);
        if (f.halter == 1) h.e.Genommen(h.halter);
        if (f.halter == 2) h.e.Abgelehnt(h.halter, 1000, true);
        EXPECT_EQ(h.e.Benannt(h.daneben, f.wann, f.zulaessig, false), f.einsatz);
        if (f.einsatz != Einsatz::Setzen) continue;
        h.e.Eingesetzt(h.daneben);
        EXPECT_EQ(h.e.AufSitz(3), h.daneben);
        EXPECT_FALSE(h.e.Bekannt(h.halter)) << "the holder it pushed out is gone";
        EXPECT_EQ(h.e.Beiseite(), 0u);
        EXPECT_EQ(h.e.StandVon(h.daneben), Stand::Begruesst);
    }
    // The holder left before the name came: the free seat takes it, a seat
    // that is gone altogether turns it away.
    for (const bool frei : {true, false}) {
        Halter h;
        h.e.Weg(h.halter);
        EXPECT_EQ(h.e.Benannt(h.daneben, 2000, true, frei), frei ? Einsatz::Setzen : Einsatz::Abweisen);
    }
}

TEST(Einlass, JederBeiseiteBekommtSeinenSitz) {
    Einlass e;
    for (int s : {3, 2, 4}) e.Begruesst(e.Ankunft(s), 0);
    e.Abgelehnt(e.AufSitz(3), 0, true);
    std::vector<int> erzaehlt;
    for (int i = 0; i < 4; ++i) {
        const Einlass::Nr nr = e.Ankunft(0);
        ASSERT_EQ(e.Ungegruesst(), std::vector<Einlass::Nr>{nr});
        const int sitz = e.Zuweisen(1000);
        e.Begruesst(nr, 1000, sitz);
        erzaehlt.push_back(sitz);
    }
    // The silent holders' seats first, the chooser's after them, then again.
    EXPECT_EQ(erzaehlt, (std::vector<int>{2, 4, 3, 2}));
    for (int s : {3, 2, 4}) e.Genommen(e.AufSitz(s));
    EXPECT_EQ(e.Zuweisen(1000), 0) << "no seat without a name is left";
}

// The client reads its place from what the host sends: ">" a name it sent
// (">" alone the empty one), "<" a message of the host's.
TEST(Eintritt, DerNameIstGenommenWennDerDrahtEsSagt) {
    struct Fall {
        const char* was;
        std::vector<std::string> ablauf;
        Eintritt::Stand stand;
    };
    const std::vector<std::string> gruss = {"<Netzt2", "<Serve3Wirt", "<CompN3", "<Name2Computer1", "<Einst 1"};
    const Fall faelle[] = {
        {"greeted, not asked", {}, Eintritt::Stand::Begruesst},
        {"asked", {"<Name?x"}, Eintritt::Stand::Gefragt},
        {"its player chooses", {"<Name?x", ">"}, Eintritt::Stand::Waehlt},
        {"named, no answer yet", {"<Name?x", ">", ">Gast"}, Eintritt::Stand::Benannt},
        {"a relay before the own name says nothing", {"<Name?x", "<Name4Anna", ">Gast"}, Eintritt::Stand::Benannt},
        {"refused: names and the question again", {"<Name?x", ">Gast", "<Name4Gast", "<Name?x"}, Eintritt::Stand::Gefragt},
        {"a relay after the own name", {"<Name?x", ">Gast", "<Name4Anna"}, Eintritt::Stand::AmTisch},
        {"the game after the own name", {"<Name?x", ">Gast", "<NeuePx"}, Eintritt::Stand::AmTisch},
        {"refused, then named anew", {"<Name?x", ">Gast", "<Name?x", ">", ">Gustav"}, Eintritt::Stand::Benannt},
        {"taken stays taken", {"<Name?x", ">Gast", "<Name4Anna", ">Gast", "<Verte"}, Eintritt::Stand::AmTisch},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Eintritt e;
        EXPECT_EQ(e.StandJetzt(), Eintritt::Stand::Verbunden);
        EXPECT_TRUE(e.Abgewiesen()) << "a close before any greeting turns it away";
        for (const std::string& g : gruss) e.Empfangen(g.substr(1));
        for (const std::string& x : f.ablauf) {
            if (x[0] == '<') e.Empfangen(x.substr(1));
            else e.NameGesendet(x.size() == 1);
        }
        EXPECT_EQ(e.StandJetzt(), f.stand);
        EXPECT_EQ(e.Abgewiesen(), f.stand != Eintritt::Stand::AmTisch) << "a close now";
        e.Neu();
        EXPECT_EQ(e.StandJetzt(), Eintritt::Stand::Verbunden);
    }
}

}  // namespace
}  // namespace dozo
