// A connection's way to a seat, without sockets: the host's admission and
// the client's reading of its own place, driven event by event on a clock
// the test sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <vector>

#include <QTcpSocket>

#include "game/ports.h"
#include "net/einlass.h"
#include "net/client.h"
#include "net/eintritt.h"
#include "net/hostparser.h"
#include "net/raum.h"
#include "netzhilfen.h"

namespace dozo {
namespace {

using Stand = Einlass::Stand;
using Antwort = Einlass::Antwort;
using Einsatz = Einlass::Einsatz;

constexpr long long B = Einlass::Bedenkzeit;

// A seat's holder: greeted at 0 (or not yet), and what became of its name since.
struct Halter {
    Einlass e;
    Einlass::Nr halter = 0;
    Einlass::Nr daneben = 0;
    explicit Halter(bool gegruesst = true) {
        halter = e.Ankunft(3);
        if (gegruesst) e.Begruesst(halter, 0);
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
        {"the fifth refused name in a row closes it", {true, false, true, false, false, true, false, false},
         Antwort::Schliessen, Stand::Waehlt},
        {"empty names alone close nothing: the time to choose does", {true, true, true, true, true, true},
         Antwort::Warten, Stand::Waehlt},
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
    }
}

// Refusals are counted once, names and other messages alike: a client of
// ours sends what its table allows. One it took starts the count again.
TEST(Einlass, AbgelehntesZaehltEinmal) {
    struct Fall {
        const char* was;
        std::string folge;  // n a refused name, x any other refused message, a one taken
        bool geht;
        int zahl;  // the refusals in a row it has then
    };
    const Fall faelle[] = {
        {"four refusals", "xxxx", false, 4},
        {"five others", "xxxxx", true, 5},
        {"names and others alike", "xnxnx", true, 5},
        {"one taken starts anew", "xxxxaxxxx", false, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Einlass e;
        const Einlass::Nr nr = e.Ankunft(2);
        e.Begruesst(nr, 0);
        bool geht = false;
        for (const char c : f.folge) {
            if (c == 'n') geht = e.Abgelehnt(nr, 0, false) == Antwort::Schliessen;
            if (c == 'x') geht = e.Verworfen(nr);
            if (c == 'a') e.Angenommen(nr);
        }
        EXPECT_EQ(geht, f.geht);
        EXPECT_EQ(e.Verworfene(nr), f.zahl);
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
    EXPECT_TRUE(e.Abgelaufen(Einlass::Schweigefrist - 1, wartetNie).empty());
    EXPECT_EQ(e.Abgelaufen(Einlass::Schweigefrist, wartetNie), std::vector<Einlass::Nr>{stumm});
    EXPECT_TRUE(e.Abgelaufen(Einlass::Schweigefrist, wartetImmer).empty()) << "a name that came in time is not late";
    // A second empty answer does not lengthen the time to choose.
    e.Abgelehnt(waehler, 50000, true);
    EXPECT_EQ(e.Abgelaufen(5000 + Einlass::Waehlfrist - 1, wartetNie), std::vector<Einlass::Nr>{stumm});
    EXPECT_EQ(e.Abgelaufen(5000 + Einlass::Waehlfrist, wartetNie), (std::vector<Einlass::Nr>{stumm, waehler}));
    EXPECT_TRUE(e.Bedenkt(2, 5000 + B - 1));
    EXPECT_FALSE(e.Bedenkt(2, 5000 + B));
}

// A seat's holder asked for his name, by what he answered and when, at a
// moment of the clock: whether the clock closes him, and what a name for
// his seat from beside the table does. Silence is no sign of a stranger (a
// client of the message tables sends nothing while its player chooses),
// so the clock leaves him his Schweigefrist; but silence holds no seat
// against one beside the table who answers. An answer, empty or refused,
// gives him a chooser's time from then on.
TEST(Einlass, WerGefragtIstBehaeltSeineZeit) {
    enum Art { Leer, Abgelehnt, Genommen };
    struct Fall {
        const char* was;
        std::vector<std::pair<long long, Art>> antworten;
        long long jetzt;
        bool geschlossen;
        Einsatz name;  // a fitting name for his seat from beside the table
    };
    constexpr long long N = Einlass::Namensfrist;
    constexpr long long S = Einlass::Schweigefrist;
    constexpr long long W = Einlass::Waehlfrist;
    ASSERT_LT(N, 12000);
    ASSERT_GT(S, 30000);
    const Fall faelle[] = {
        {"silent, at 3 s: kept, but an answer takes his seat", {}, 3000, false, Einsatz::Setzen},
        {"silent, at 8 s", {}, 8000, false, Einsatz::Setzen},
        {"silent, at 9.5 s", {}, 9500, false, Einsatz::Setzen},
        {"silent, at 12 s", {}, 12000, false, Einsatz::Setzen},
        {"silent, at 30 s", {}, 30000, false, Einsatz::Setzen},
        {"silent, just before his Schweigefrist", {}, S - 1, false, Einsatz::Setzen},
        {"silent, at his Schweigefrist", {}, S, true, Einsatz::Setzen},
        {"a refused name at 2 s, at 30 s", {{2000, Abgelehnt}}, 30000, false, Einsatz::Warten},
        {"a refused name at 9.5 s, at 12 s", {{9500, Abgelehnt}}, 12000, false, Einsatz::Warten},
        {"a refused name at 50 s, past the question's Schweigefrist", {{50000, Abgelehnt}}, S + 10000, false,
         Einsatz::Warten},
        {"a refused name, at the end of his Bedenkzeit", {{2000, Abgelehnt}}, 2000 + B, false, Einsatz::Setzen},
        {"a refused name, just before his Waehlfrist", {{2000, Abgelehnt}}, 2000 + W - 1, false, Einsatz::Setzen},
        {"a refused name, at his Waehlfrist", {{2000, Abgelehnt}}, 2000 + W, true, Einsatz::Setzen},
        {"the empty name at 2 s, at 30 s", {{2000, Leer}}, 30000, false, Einsatz::Warten},
        {"the empty name at 50 s, past the question's Schweigefrist", {{50000, Leer}}, S + 10000, false, Einsatz::Warten},
        {"the empty name, then a refused one: a Bedenkzeit from the refusal", {{2000, Leer}, {40000, Abgelehnt}},
         40000 + B - 1, false, Einsatz::Warten},
        {"the empty name, then a refused one, at the refusal's Bedenkzeit", {{2000, Leer}, {40000, Abgelehnt}},
         40000 + B, false, Einsatz::Setzen},
        {"the empty name, then more: the first one's Bedenkzeit", {{2000, Leer}, {40000, Leer}}, 2000 + B, false,
         Einsatz::Setzen},
        {"a refused name late in his Waehlfrist: a Bedenkzeit after it", {{2000, Leer}, {W, Abgelehnt}},
         W + B - 1, false, Einsatz::Warten},
        {"and closed at its end", {{2000, Leer}, {W, Abgelehnt}}, W + B, true, Einsatz::Setzen},
        {"the empty name, at his Waehlfrist", {{2000, Leer}}, 2000 + W, true, Einsatz::Setzen},
        {"named", {{2000, Genommen}}, 10 * W, false, Einsatz::Abweisen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Halter h;
        for (const auto& [wann, art] : f.antworten) {
            if (art == Genommen) h.e.Genommen(h.halter);
            else h.e.Abgelehnt(h.halter, wann, art == Leer);
        }
        const std::vector<Einlass::Nr> vorbei = h.e.Abgelaufen(f.jetzt, [](Einlass::Nr) { return false; });
        EXPECT_EQ(std::find(vorbei.begin(), vorbei.end(), h.halter) != vorbei.end(), f.geschlossen);
        EXPECT_EQ(h.e.Benannt(h.daneben, f.jetzt, true, false), f.name);
    }
}

// At the bound one connection without a name makes room, or none may.
// Each connection of a case: its seat (0 beside the table), when its
// greeting went out (-1 not yet), when it answered with the empty name (-1
// never), whether its name was taken, whether its name waits to be read.
TEST(Einlass, WerAmRandPlatzMacht) {
    struct Verbindung {
        int sitz;
        long long gegruesst = -1;
        long long gewaehlt = -1;
        bool genommen = false;
        bool wartet = false;
        const char* adresse = "10.0.0.1";
    };
    struct Fall {
        const char* was;
        std::vector<Verbindung> da;
        long long jetzt;
        int geht;  // the index of the one that makes room, -1 none
    };
    constexpr const char* F = "10.0.0.9";
    constexpr long long A = Einlass::Namensfrist;
    constexpr long long K = Einlass::Schonzeit;
    const Fall faelle[] = {
        {"whose greeting is still to go stays", {{3}, {2}, {4}, {0}}, 10 * B, -1},
        {"asked a moment ago stays", {{3, 0}, {2, 0}, {4, 0}, {0, 100}}, K - 1, -1},
        {"the one asked longest ago goes within his time for the name", {{3, 200}, {2, 0}, {4, 100}, {0, 300}}, K + 300, 1},
        {"and past it", {{3, 200}, {2, 0}, {4, 100}, {0, 300}}, A + 200, 1},
        {"on a seat or beside the table alike", {{3, 200}, {2, 150}, {4, 100}, {0, 0}}, K, 3},
        {"a name that waits to be read is no silence", {{3, 0, -1, false, true}, {2, 10}, {4}, {0}}, A + 20, 1},
        {"a chooser within his Bedenkzeit stays", {{3, 0, 100}, {2, 0, 200}, {4, 0, 300}, {0}}, 100 + B - 1, -1},
        {"past it, the oldest chooser", {{3, 0, 300}, {2, 0, 100}, {4, 0, 200}, {0}}, 300 + B, 0},
        {"a silent one before an older chooser", {{3, 0, 100}, {2, 1000}, {4}, {0}}, 100 + B + A, 1},
        {"a named player never", {{3, 0, 100, true}, {2, 0, -1, true}, {4, 0, -1, true}, {0}}, 10 * B, -1},
        // A person who takes his time to choose sends nothing: one of few
        // at his address, while a flood holds many at theirs.
        {"the longest silent of the address that holds the most",
         {{3, 0}, {2, 100, -1, false, false, F}, {4, 200, -1, false, false, F}, {0, 300, -1, false, false, F}}, K + 300, 1},
        {"of addresses that hold as many, the longest silent",
         {{3, 0}, {2, 100, -1, false, false, F}, {4, 200, -1, false, false, F}, {0, 300}}, K + 300, 0},
        {"its own named and waiting ones count as nameless only while nameless",
         {{3, 0}, {2, 0, -1, true, false, F}, {4, 100, -1, false, false, F}, {0, 50}}, K + 300, 0},
        {"an address whose many only just came or were just asked gives up none",
         {{3, 0}, {2, 2000, -1, false, false, F}, {4, 2100, -1, false, false, F}, {0, -1, -1, false, false, F}}, K + 300, 0},
        {"even past his time for the name",
         {{3, 0}, {2, 5000, -1, false, false, F}, {4, 5100, -1, false, false, F}, {0, -1, -1, false, false, F}}, A + 5000, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Einlass e;
        std::vector<Einlass::Nr> nrn;
        std::vector<Einlass::Nr> warten;
        for (const Verbindung& v : f.da) {
            Anschluss a;
            a.adresse = v.adresse;
            nrn.push_back(e.Ankunft(v.sitz, std::move(a)));
            if (v.gegruesst >= 0) e.Begruesst(nrn.back(), v.gegruesst, v.sitz == 0 ? e.Zuweisen(v.gegruesst) : 0);
            if (v.gewaehlt >= 0) e.Abgelehnt(nrn.back(), v.gewaehlt, true);
            if (v.genommen) e.Genommen(nrn.back());
            if (v.wartet) warten.push_back(nrn.back());
        }
        const Einlass::Nr geht =
            e.Raeumen(f.jetzt, [&](Einlass::Nr nr) { return std::find(warten.begin(), warten.end(), nr) != warten.end(); });
        EXPECT_EQ(geht, f.geht < 0 ? 0 : nrn[static_cast<std::size_t>(f.geht)]);
    }
}

// The room follows the descriptors the process may hold: half of what its
// own needs leave (a chat connection may wait with each), never below what
// any machine gives nor above what its memory should hold.
TEST(Raum, FolgtDenDeskriptoren) {
    constexpr std::size_t U = Einlass::MaxNamenlose, O = Einlass::HoechsterRaum;
    const struct {
        std::size_t grenze, raum;
    } faelle[] = {{0, U}, {256, U}, {1024, U}, {4096, 1792}, {20000, O}, {1 << 20, O}, {std::numeric_limits<std::size_t>::max(), O}};
    for (const auto& f : faelle) EXPECT_EQ(RaumFuer(f.grenze, U, O), f.raum) << f.grenze;
    // Raised at start to the hard limit, which the soft one then is.
    rlimit r{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &r), 0);
    ASSERT_TRUE(DeskriptorenAnheben());
    if (r.rlim_max != RLIM_INFINITY) {
        EXPECT_EQ(Deskriptorgrenze(), static_cast<std::size_t>(r.rlim_max));
    }
}

// One beside the table names itself for the seat its greeting told, in every
// order against what its holder does meanwhile.
TEST(Einlass, BeiseiteGegenDenHalterInJederReihenfolge) {
    struct Fall {
        const char* was;
        int halter;  // 0 silent, 1 named itself first, 2 chooses, 3 its greeting still to go
        long long wann;
        bool zulaessig;
        Einsatz einsatz;
    };
    constexpr long long N = Einlass::Namensfrist;
    const Fall faelle[] = {
        {"an answer beats a silent holder within his time", 0, 150, true, Einsatz::Setzen},
        {"also a name the seat must refuse", 0, 2000, false, Einsatz::Setzen},
        {"and one not greeted yet", 3, 200, true, Einsatz::Setzen},
        {"a silent holder past his time gives way", 0, N, true, Einsatz::Setzen},
        {"also to a name it must refuse", 0, N, false, Einsatz::Setzen},
        {"the holder named itself first: turned away", 1, 2000, true, Einsatz::Abweisen},
        {"a chooser keeps his seat within his time", 2, 1000 + B - 1, true, Einsatz::Warten},
        {"past it the newcomer's name takes the seat", 2, 1000 + B, true, Einsatz::Setzen},
        {"a name that does not fit is refused beside a chooser", 2, 2000, false, Einsatz::Ablehnen},
        {"and also past his time", 2, 1000 + B, false, Einsatz::Ablehnen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Halter h(f.halter != 3);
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

    // The holder silent longest is told first, one not asked yet last: an
    // answer pushes out a stranger rather than a player whose answer may
    // be on its way.
    Einlass f;
    f.Begruesst(f.Ankunft(3), 500);
    f.Begruesst(f.Ankunft(2), 100);
    f.Ankunft(4);
    erzaehlt.clear();
    for (int i = 0; i < 3; ++i) {
        const Einlass::Nr nr = f.Ankunft(0);
        const int sitz = f.Zuweisen(1000);
        f.Begruesst(nr, 1000, sitz);
        erzaehlt.push_back(sitz);
    }
    EXPECT_EQ(erzaehlt, (std::vector<int>{2, 3, 4}));

    // Two players of one address, a flood from another between them: they
    // are told seats of their own, whatever the flood was told.
    for (const int zwischen : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(zwischen);
        Einlass g;
        const auto von = [](const char* adresse) {
            Anschluss a;
            a.adresse = adresse;
            return a;
        };
        for (int s : {3, 2, 4}) g.Begruesst(g.Ankunft(s, von("10.0.0.9")), 0);
        std::vector<int> seine;
        for (int spieler = 0; spieler < 2; ++spieler) {
            const Einlass::Nr nr = g.Ankunft(0, von("10.0.0.1"));
            seine.push_back(g.Zuweisen(1000, nr));
            g.Begruesst(nr, 1000, seine.back());
            for (int k = 0; k < zwischen; ++k) {
                const Einlass::Nr fremd = g.Ankunft(0, von("10.0.0.9"));
                g.Begruesst(fremd, 1000, g.Zuweisen(1000, fremd));
            }
        }
        EXPECT_NE(seine[0], seine[1]);
    }
}

// The client reads its place from what the host sends: ">" a name it sent
// (">" alone the empty one), "<" a message of the host's.
// A connection's record goes where the connection goes: from beside the
// table onto its told seat, out in one piece when it is forgotten, and a
// seat holds one record only.
TEST(Einlass, DerDatensatzGehtMitDerVerbindung) {
    Einlass e;
    const auto mit = [](std::string puffer, std::string schluessel) {
        Anschluss a;
        a.puffer = std::move(puffer);
        a.schluessel = std::move(schluessel);
        return a;
    };
    const Einlass::Nr halter = e.Ankunft(3, mit("", "H"));
    e.Begruesst(halter, 0);
    const Einlass::Nr daneben = e.Ankunft(0, mit("Name:Anna~&~Karte", "D"));
    e.Begruesst(daneben, 0, e.Zuweisen(0));
    ASSERT_EQ(e.Erzaehlt(daneben), 3);
    EXPECT_EQ(e.Besetzt(), 1);
    EXPECT_EQ(e.Daneben(), std::vector<Einlass::Nr>{daneben});
    EXPECT_EQ(e.AmSitz(3)->schluessel, "H");

    // The holder gives way: his record comes out whole, and nothing of it
    // is left on the seat.
    const Anschluss weg = e.Weg(halter);
    EXPECT_EQ(weg.schluessel, "H");
    EXPECT_EQ(e.AmSitz(3), nullptr);
    EXPECT_EQ(e.Weg(halter).schluessel, "") << "forgotten once";

    e.Eingesetzt(daneben);
    EXPECT_EQ(e.SitzVon(daneben), 3);
    ASSERT_NE(e.AmSitz(3), nullptr);
    EXPECT_EQ(e.AmSitz(3)->schluessel, "D");
    EXPECT_EQ(e.AmSitz(3)->puffer, "Name:Anna~&~Karte") << "what it sent beside the table comes with it";
    EXPECT_TRUE(e.Daneben().empty());
    e.Genommen(daneben);

    // A seat a test plays by hand is a seated player's, not a nameless one.
    e.Sitzend(2).puffer = "Solo1~&~";
    EXPECT_FALSE(e.OhneNamen(2));
    EXPECT_EQ(e.Namenlose(), 0u);
    EXPECT_EQ(&e.Sitzend(2), e.AmSitz(2)) << "one record a seat";

    const std::vector<Anschluss> alle = e.AllesWeg();
    EXPECT_EQ(alle.size(), 2u);
    EXPECT_EQ(e.Besetzt(), 0);
    EXPECT_EQ(e.AmSitz(2), nullptr);
}

// Where a seat stands, from its record: a table without late joiners gives
// the seat to its newcomer at once (the start closes him unless his name
// was taken); at one with late joiners he waits for the first deal after
// his name was taken, whatever came before.
TEST(Einlass, DerPlatzFolgtDemNamenUndDemGeben) {
    using P = Einlass::Platz;
    struct Fall {
        const char* was;
        bool wartet;
        bool gegeben_vor_dem_namen;  // a deal while it has no name yet
        bool benannt;
        P vor, nach;  // before the deal after the name (or after none), after it
    };
    for (const Fall& f : {Fall{"before the game", false, false, true, P::Spielt, P::Spielt},
                          Fall{"late, named", true, false, true, P::Wartet, P::Spielt},
                          Fall{"late, a deal while choosing, then named", true, true, true, P::Wartet, P::Spielt},
                          Fall{"late, never named", true, true, false, P::Wartet, P::Wartet}}) {
        SCOPED_TRACE(f.was);
        Einlass e;
        EXPECT_EQ(e.PlatzVon(3), P::Frei);
        const Einlass::Nr nr = e.Ankunft(3, {}, f.wartet);
        e.Begruesst(nr, 0);
        if (f.gegeben_vor_dem_namen) {
            e.Abgelehnt(nr, 0, false);
            EXPECT_FALSE(e.Mitspielen(3)) << "a deal is no player's without his name";
        }
        if (f.benannt) e.Genommen(nr);
        EXPECT_EQ(e.PlatzVon(3), f.vor);
        e.Mitspielen(3);
        EXPECT_EQ(e.PlatzVon(3), f.nach);
        e.Weg(nr);
        EXPECT_EQ(e.PlatzVon(3), P::Frei);
    }
    // One from beside the table takes its seat as a newcomer on it would.
    Einlass e;
    e.Ankunft(3, {}, true);
    const Einlass::Nr daneben = e.Ankunft(0, {}, true);
    e.Begruesst(daneben, 0, 3);
    e.Eingesetzt(daneben, true);
    EXPECT_EQ(e.PlatzVon(3), P::Wartet);
    e.Genommen(daneben);
    EXPECT_TRUE(e.Mitspielen(3));
    EXPECT_EQ(e.PlatzVon(3), P::Spielt);
}

// A record is written by its events only: its bytes, its questions and its
// way out, each once.
TEST(Einlass, DerDatensatzFolgtSeinenEreignissen) {
    QTcpSocket s;
    Einlass e;
    Anschluss a;
    a.s = &s;
    const Einlass::Nr nr = e.Ankunft(3, std::move(a));
    EXPECT_TRUE(e.Empfangen(nr, "  Name:Anna~&~Kar"));
    std::string nachricht;
    EXPECT_TRUE(e.Schneiden(nr, nachricht));
    EXPECT_EQ(nachricht, "Name:Anna");
    EXPECT_FALSE(e.Schneiden(nr, nachricht)) << "half a message stays";
    EXPECT_EQ(e.AmSitz(3)->puffer, "Kar");
    EXPECT_FALSE(e.Empfangen(nr, std::string(1 << 20, 'x'))) << "beyond every message of ours";
    EXPECT_EQ(e.AmSitz(3)->puffer, "") << "and not read";

    e.Gefragt(nr, "Kart?");
    e.Gefragt(nr, "Solo?");
    e.Beantwortet(nr, KartenFrage);
    EXPECT_EQ(e.AmSitz(3)->fragen, SoloFrage);

    using A = Anschluss::Ausgang;
    EXPECT_EQ(e.AmSitz(3)->ausgang, A::Offen);
    EXPECT_TRUE(e.Verlieren(nr));
    EXPECT_FALSE(e.Verlieren(nr)) << "its removal is arranged once";
    EXPECT_EQ(e.AmSitz(3)->ausgang, A::Verloren);
    EXPECT_EQ(e.Schliessen(nr), &s);
    EXPECT_EQ(e.Schliessen(nr), nullptr) << "its socket is disposed of once";
    e.Getrennt(nr);
    EXPECT_EQ(e.AmSitz(3)->ausgang, A::Geschlossen) << "closed here, it was not the other side's";
    EXPECT_FALSE(e.Verlieren(nr));

    // Beside the table its greeting's line waits for its seat and the
    // chat connection paired there.
    const Einlass::Nr daneben = e.Ankunft(0);
    EXPECT_EQ(e.ChatGruss(daneben, "Willkommen", true), "") << "no chat connection is paired beside the table";
    e.Getrennt(daneben);
    EXPECT_EQ(e.Verbindung(daneben)->ausgang, A::Getrennt);
    e.Begruesst(daneben, 0, 2);
    e.Eingesetzt(daneben);
    QTcpSocket chat;
    std::string gruss;
    EXPECT_EQ(e.ChatGepaart(daneben, &chat, gruss), nullptr);
    EXPECT_EQ(gruss, "Willkommen");
    EXPECT_EQ(e.ChatGepaart(daneben, &chat, gruss), &chat);
    EXPECT_EQ(gruss, "") << "once";
}

TEST(Eintritt, DerNameIstGenommenWennDerDrahtEsSagt) {
    struct Fall {
        const char* was;
        std::vector<std::string> ablauf;
        Eintritt::Stand stand;
    };
    // A host of ours tells the chat key in its greeting.
    const std::vector<std::string> gruss = {"<Netzt2", "<Serve3Wirt", "<CompN3", "<Chatk0123456789abcdef",
                                            "<Name2Computer1", "<Einst 1"};
    const Fall faelle[] = {
        {"greeted, not asked", {}, Eintritt::Stand::Begruesst},
        {"asked", {"<Name?x"}, Eintritt::Stand::Gefragt},
        {"its player chooses", {"<Name?x", ">"}, Eintritt::Stand::Waehlt},
        {"named, no answer yet", {"<Name?x", ">", ">Gast"}, Eintritt::Stand::Benannt},
        {"a relay before the own name says nothing", {"<Name?x", "<Name4Anna", ">Gast"}, Eintritt::Stand::Benannt},
        {"the own seat's relay before the name says nothing", {"<Name?x", "<Name3Gast", ">Gast"}, Eintritt::Stand::Benannt},
        {"refused: names and the question again", {"<Name?x", ">Gast", "<Name4Gast", "<Name?x"}, Eintritt::Stand::Gefragt},
        {"another seat's relay after the own name is no answer", {"<Name?x", ">Gast", "<Name4Anna", "<Name2Bert"},
         Eintritt::Stand::Benannt},
        {"nor is anything else of the host's", {"<Name?x", ">Gast", "<NeuePx", "<Einst 1"}, Eintritt::Stand::Benannt},
        {"the own seat's relay confirms", {"<Name?x", ">Gast", "<Name4Anna", "<Name3Gast"}, Eintritt::Stand::AmTisch},
        {"the empty name is never confirmed", {"<Name?x", ">", "<Name3Gast"}, Eintritt::Stand::Waehlt},
        {"a second own seat is not believed", {"<CompN4", "<Name?x", ">Gast", "<Name4Gast"}, Eintritt::Stand::Benannt},
        {"refused, then named anew", {"<Name?x", ">Gast", "<Name?x", ">", ">Gustav"}, Eintritt::Stand::Benannt},
        {"taken stays taken", {"<Name?x", ">Gast", "<Name3Gast", "<Name?x", ">Gast", "<Verte"}, Eintritt::Stand::AmTisch},
        {"a key of another form tells no host of ours", {"<Chatkxyz", "<Name?x", ">Gast"}, Eintritt::Stand::Benannt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Eintritt e;
        EXPECT_EQ(e.StandJetzt(), Eintritt::Stand::Verbunden);
        EXPECT_TRUE(e.VorDemTisch()) << "a close before any greeting turns it away";
        for (const std::string& g : gruss) e.Empfangen(g.substr(1));
        for (const std::string& x : f.ablauf) {
            if (x[0] == '<') e.Empfangen(x.substr(1));
            else e.NameGesendet(x.size() == 1);
        }
        EXPECT_EQ(e.StandJetzt(), f.stand);
        EXPECT_EQ(e.VorDemTisch(), f.stand != Eintritt::Stand::AmTisch) << "a close now";
        EXPECT_TRUE(e.HostMitSchluessel());
        e.Neu();
        EXPECT_EQ(e.StandJetzt(), Eintritt::Stand::Verbunden);
        EXPECT_FALSE(e.HostMitSchluessel());
    }
}

// A host that tells no chat key keeps nobody beside its table: whom it asks
// for a name it has seated, and it relays a name only to the other seats.
// A key before the own seat is none of the greeting's.
TEST(Eintritt, EinHostOhneSchluesselSetztMitDerNamensfrage) {
    struct Fall {
        const char* was;
        std::vector<std::string> ablauf;
        Eintritt::Stand stand;
    };
    const Fall faelle[] = {
        {"greeted, not asked", {"<Netzt1", "<Serve3Wirt", "<CompN3", "<Name2Computer1"}, Eintritt::Stand::Begruesst},
        {"asked", {"<Netzt1", "<Serve3Wirt", "<CompN3", "<Einst 1", "<Name?x"}, Eintritt::Stand::AmTisch},
        {"asked and named, no relay to its own seat", {"<CompN3", "<Name?x", ">Gast", "<Name4Anna"},
         Eintritt::Stand::AmTisch},
        {"a key before the own seat", {"<Chatk0123456789abcdef", "<CompN3", "<Name?x"}, Eintritt::Stand::AmTisch},
        {"asked before any own seat", {"<Netzt1", "<Name?x"}, Eintritt::Stand::Gefragt},
        {"an own seat the table has not", {"<CompN1", "<Name?x"}, Eintritt::Stand::Gefragt},
        {"a first own seat of two digits", {"<CompN33", "<CompN4", "<Name?x", ">Gast", "<Name4Gast"},
         Eintritt::Stand::AmTisch},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Eintritt e;
        for (const std::string& x : f.ablauf) {
            if (x[0] == '<') e.Empfangen(x.substr(1));
            else e.NameGesendet(x.size() == 1);
        }
        EXPECT_EQ(e.StandJetzt(), f.stand);
        EXPECT_FALSE(e.HostMitSchluessel());
    }
}

// The connection and the parser read the own seat alike: a "CompN" one of
// them refuses, the other refuses too, and the first both take holds, so the
// relay that confirms is the one of the seat the table was turned by.
TEST(Eintritt, DerEigeneSitzIstDerDesParsers) {
    const std::vector<std::vector<std::string>> folgen = {
        {"CompN1", "CompN3"}, {"CompN33", "CompN3"}, {"CompN", "CompN4"},
        {"CompN3", "CompN4"}, {"CompN 2", "CompN2"}, {"CompN5", "CompNx", "CompN2"}};
    for (const auto& folge : folgen) {
        SCOPED_TRACE(folge.front());
        Tisch t;
        test::Zeuge a;
        t.ports.anzeige = &a;
        t.Netz.IstClient = -1;
        Eintritt e;
        for (const std::string& m : folge) VerarbeiteServerdaten(t, e, m);
        const int eigener = t.Netz.EigenerServerSitz;
        ASSERT_NE(eigener, 0);
        e.Empfangen("Chatk0123456789abcdef");
        e.Empfangen("Name?x");
        e.NameGesendet(false);
        for (int s = 2; s <= 4; ++s)
            if (s != eigener) e.Empfangen("Name" + std::to_string(s) + "Gast");
        EXPECT_EQ(e.StandJetzt(), Eintritt::Stand::Benannt);
        e.Empfangen("Name" + std::to_string(eigener) + "Gast");
        EXPECT_EQ(e.StandJetzt(), Eintritt::Stand::AmTisch);
    }
}

// The client's record is written by its events only: the host's bytes, the
// messages cut off them, its socket handed back once, and a new attempt
// starts without anything of the last.
TEST(Eintritt, DerDatensatzFolgtSeinenEreignissen) {
    QTcpSocket s, anderer;
    Eintritt e;
    e.Verbinden(&s);
    EXPECT_EQ(e.Socket(), &s);
    EXPECT_TRUE(e.Eingang("  Name?x~&~  Net"));
    std::string nachricht;
    EXPECT_TRUE(e.Schneiden(nachricht));
    EXPECT_EQ(nachricht, "Name?x");
    EXPECT_FALSE(e.Schneiden(nachricht)) << "half a message stays";
    EXPECT_EQ(e.Puffer(), "Net");
    EXPECT_FALSE(e.Eingang(std::string(1 << 20, 'x'))) << "beyond every message of ours";
    EXPECT_EQ(e.Puffer(), "") << "and not read";
    EXPECT_EQ(e.Loesen(&anderer), nullptr) << "another socket is none of its own";
    EXPECT_EQ(e.Socket(), &s);
    EXPECT_EQ(e.Loesen(&s), &s);
    EXPECT_EQ(e.Loesen(), nullptr) << "handed back once";
    e.Eingang("Chatk0123456789abcdef~&~");
    e.Empfangen("CompN3");
    e.Empfangen("Chatk0123456789abcdef");
    ASSERT_TRUE(e.HostMitSchluessel());
    e.Verbinden(&anderer);
    EXPECT_EQ(e.Socket(), &anderer);
    EXPECT_EQ(e.Puffer(), "");
    EXPECT_FALSE(e.HostMitSchluessel());
    EXPECT_EQ(e.StandJetzt(), Eintritt::Stand::Verbunden);
}

// The chat key is the connection's: the host tells it once, after the own
// seat; the parser takes what the connection took; a new attempt starts
// without the last one's key.
TEST(Eintritt, DerChatschluesselGehoertZurVerbindung) {
    const std::string k1 = "0123456789abcdef", k2 = "fedcba9876543210";
    struct Fall {
        const char* was;
        std::vector<std::string> folge;
        std::string schluessel;
        bool letzterAngenommen;  // the parser's answer to the last "Chatk"
    };
    const Fall faelle[] = {
        {"the key after the seat", {"Netzt2", "CompN3", "Chatk" + k1}, k1, true},
        {"a key before the seat", {"Netzt2", "Chatk" + k1, "CompN3"}, "", false},
        {"a key before the seat, then the greeting's", {"Chatk" + k1, "CompN3", "Chatk" + k2}, k2, true},
        {"a second key", {"CompN3", "Chatk" + k1, "Chatk" + k2}, k1, false},
        {"the same key twice", {"CompN3", "Chatk" + k1, "Chatk" + k1}, k1, false},
        {"a malformed key", {"CompN3", "Chatk0123456789ABCDEF"}, "", false},
        {"a short key, then a sound one", {"CompN3", "Chatk0123", "Chatk" + k2}, k2, true},
        {"an empty key", {"CompN3", "Chatk"}, "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Tisch t;
        test::Zeuge a;
        t.ports.anzeige = &a;
        t.Netz.IstClient = -1;
        Eintritt e;
        bool angenommen = false;
        for (const std::string& m : f.folge) {
            const bool ja = VerarbeiteServerdaten(t, e, m);
            if (m.rfind("Chatk", 0) == 0) angenommen = ja;
        }
        EXPECT_EQ(e.Schluessel(), f.schluessel);
        EXPECT_EQ(angenommen, f.letzterAngenommen);
        EXPECT_EQ(e.HostMitSchluessel(), !f.schluessel.empty());
    }
    // The next attempt knows no key until its own greeting tells one; one
    // before its own seat is refused although the last connection had a seat.
    Tisch t;
    test::Zeuge a;
    t.ports.anzeige = &a;
    t.Netz.IstClient = -1;
    Eintritt e;
    for (const std::string& m : {std::string("CompN3"), "Chatk" + k1, std::string("Name?x")}) VerarbeiteServerdaten(t, e, m);
    ASSERT_EQ(e.Schluessel(), k1);
    e.Verbinden(nullptr);
    EXPECT_TRUE(e.Schluessel().empty());
    EXPECT_FALSE(e.HostMitSchluessel());
    EXPECT_FALSE(e.Socket());
    t.Netz.EigenerServerSitz = 0;  // the setup's reset before a new attempt
    EXPECT_FALSE(VerarbeiteServerdaten(t, e, "Chatk" + k2));
    EXPECT_TRUE(e.Schluessel().empty());
    EXPECT_TRUE(VerarbeiteServerdaten(t, e, "CompN2"));
    EXPECT_TRUE(VerarbeiteServerdaten(t, e, "Chatk" + k2));
    EXPECT_EQ(e.Schluessel(), k2);
}

}  // namespace
}  // namespace dozo
