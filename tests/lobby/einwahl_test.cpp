// The lobby's two waits for the server's word, each one owner: the logon of
// the own nick (welcome, refusal, refusal for good, a new nick, the end) and
// the opening of an own table (echo, cancel, time). What each event does in
// each state, and generated runs of them in any order.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lobby/einwahl.h"
#include "lobby/eroeffnung.h"

namespace dozo {
namespace {

using E = Einwahlstand;

enum class Antwort { Beginnen, Willkommen, Abgelehnt, Verweigert, NeuerNick, Beenden };
constexpr Antwort AlleAntworten[] = {Antwort::Beginnen,   Antwort::Willkommen, Antwort::Abgelehnt,
                                     Antwort::Verweigert, Antwort::NeuerNick,  Antwort::Beenden};

void Anwenden(Einwahl& e, Antwort a) {
    switch (a) {
        case Antwort::Beginnen: e.Beginnen(); return;
        case Antwort::Willkommen: e.Willkommen(); return;
        case Antwort::Abgelehnt: e.Abgelehnt(); return;
        case Antwort::Verweigert: e.Verweigert(436); return;
        case Antwort::NeuerNick: e.NeuerNick(); return;
        case Antwort::Beenden: e.Beenden(); return;
    }
}

// The state each answer leads to from each state: the table the logon's
// wait and the foyer read.
E Nach(E von, Antwort a) {
    switch (a) {
        case Antwort::Beginnen: return E::Wartet;
        // A welcome stands for the connection, whenever it comes.
        case Antwort::Willkommen: return E::Angenommen;
        // Only the nick awaited can be refused; a refusal after the welcome
        // (a nick changed in the chat) or while another is chosen is none.
        case Antwort::Abgelehnt: return von == E::Wartet ? E::Abgelehnt : von;
        case Antwort::Verweigert: return von == E::Wartet || von == E::Abgelehnt ? E::Verweigert : von;
        case Antwort::NeuerNick: return von == E::Abgelehnt ? E::Wartet : von;
        case Antwort::Beenden: return E::Keine;
    }
    return von;
}

TEST(Einwahl, ZustandUndEreignis) {
    const std::pair<const char*, std::vector<Antwort>> zustaende[] = {
        {"none", {}},
        {"waiting", {Antwort::Beginnen}},
        {"refused", {Antwort::Beginnen, Antwort::Abgelehnt}},
        {"welcomed", {Antwort::Beginnen, Antwort::Willkommen}},
        {"refused for good", {Antwort::Beginnen, Antwort::Verweigert}},
    };
    for (const auto& [name, weg] : zustaende) {
        for (Antwort a : AlleAntworten) {
            SCOPED_TRACE(std::string(name) + ", answer " + std::to_string(static_cast<int>(a)));
            Einwahl e;
            for (Antwort w : weg) Anwenden(e, w);
            const E vorher = e.Stand();
            Anwenden(e, a);
            EXPECT_EQ(e.Stand(), Nach(vorher, a));
            EXPECT_EQ(e.Angenommen(), e.Stand() == E::Angenommen);
            EXPECT_EQ(e.Fehler(), e.Stand() == E::Verweigert ? 436 : 0);
        }
    }
}

// Seeded runs of every answer in any order follow the table, and what the
// others read of it (welcomed, the numeric) is derived from its state.
TEST(Einwahl, ErzeugteLaeufe) {
    for (unsigned saat = 1; saat <= 2000; ++saat) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        std::mt19937 zufall(saat);
        Einwahl e;
        E erwartet = E::Keine;
        for (int schritt = 0; schritt < 40; ++schritt) {
            const Antwort a = AlleAntworten[zufall() % std::size(AlleAntworten)];
            erwartet = Nach(erwartet, a);
            Anwenden(e, a);
            EXPECT_EQ(e.Stand(), erwartet);
            EXPECT_EQ(e.Angenommen(), erwartet == E::Angenommen);
            EXPECT_EQ(e.Fehler() != 0, erwartet == E::Verweigert);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

using O = Eroeffnungsstand;

enum class Ereignis { Beginnen, Echo, Abbruch, Ablauf, Erledigt };
constexpr Ereignis AlleEreignisse[] = {Ereignis::Beginnen, Ereignis::Echo, Ereignis::Abbruch, Ereignis::Ablauf,
                                       Ereignis::Erledigt};

// Whether the event changed the state.
bool Anwenden(Eroeffnung& o, Ereignis e) {
    switch (e) {
        case Ereignis::Beginnen: return o.Beginnen();
        case Ereignis::Echo: return o.Echo();
        case Ereignis::Abbruch: return o.Abbruch();
        case Ereignis::Ablauf: return o.Ablauf();
        case Ereignis::Erledigt: {
            const O vorher = o.Stand();
            o.Erledigt();
            return o.Stand() != vorher;
        }
    }
    return false;
}

O Ende(Ereignis e) {
    switch (e) {
        case Ereignis::Echo: return O::Offen;
        case Ereignis::Abbruch: return O::Abgebrochen;
        case Ereignis::Ablauf: return O::Abgelaufen;
        default: return O::Wartet;
    }
}

// A waiting opening ends once, by the first event that ends it; an ended
// one is left alone until it is done with; a new one starts only then, and
// an echo that none awaits opens nothing.
TEST(Tischoeffnung, ZustandUndEreignis) {
    const std::pair<const char*, std::vector<Ereignis>> zustaende[] = {
        {"none", {}},
        {"waiting", {Ereignis::Beginnen}},
        {"open", {Ereignis::Beginnen, Ereignis::Echo}},
        {"cancelled", {Ereignis::Beginnen, Ereignis::Abbruch}},
        {"time over", {Ereignis::Beginnen, Ereignis::Ablauf}},
    };
    for (const auto& [name, weg] : zustaende) {
        for (Ereignis e : AlleEreignisse) {
            SCOPED_TRACE(std::string(name) + ", event " + std::to_string(static_cast<int>(e)));
            Eroeffnung o;
            int enden = 0;
            o.beiEnde = [&] { ++enden; };
            for (Ereignis w : weg) ASSERT_TRUE(Anwenden(o, w));
            const O vorher = o.Stand();
            const int endenVorher = enden;
            const bool geaendert = Anwenden(o, e);
            if (e == Ereignis::Erledigt) {
                EXPECT_EQ(o.Stand(), vorher == O::Wartet ? O::Wartet : O::Keine);
                EXPECT_EQ(geaendert, vorher != O::Keine && vorher != O::Wartet);
            } else if (e == Ereignis::Beginnen) {
                EXPECT_EQ(geaendert, vorher == O::Keine) << "a second opening while one is not done with";
                EXPECT_EQ(o.Stand(), vorher == O::Keine ? O::Wartet : vorher);
            } else {
                EXPECT_EQ(geaendert, vorher == O::Wartet);
                EXPECT_EQ(o.Stand(), vorher == O::Wartet ? Ende(e) : vorher);
            }
            EXPECT_EQ(enden - endenVorher, vorher == O::Wartet && e != Ereignis::Beginnen && e != Ereignis::Erledigt ? 1 : 0);
            EXPECT_EQ(o.Wartet(), o.Stand() == O::Wartet);
            EXPECT_EQ(o.Laeuft(), o.Stand() != O::Keine);
        }
    }
}

// Seeded runs: every opening ends once, as its first ending event says.
TEST(Tischoeffnung, ErzeugteLaeufe) {
    for (unsigned saat = 1; saat <= 2000; ++saat) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        std::mt19937 zufall(saat);
        Eroeffnung o;
        int enden = 0, begonnen = 0;
        o.beiEnde = [&] { ++enden; };
        std::optional<O> erwartet;
        for (int schritt = 0; schritt < 40; ++schritt) {
            const Ereignis e = AlleEreignisse[zufall() % std::size(AlleEreignisse)];
            const bool wartete = o.Wartet();
            const bool neu = Anwenden(o, e);
            if (e == Ereignis::Beginnen && neu) {
                ++begonnen;
                erwartet.reset();
            } else if (e == Ereignis::Erledigt) {
                if (!wartete) erwartet.reset();
            } else if (wartete && e != Ereignis::Beginnen) {
                erwartet = Ende(e);
            }
            if (erwartet) {
                EXPECT_EQ(o.Stand(), *erwartet);
            }
            EXPECT_LE(enden, begonnen) << "an end without its opening";
            EXPECT_GE(enden, begonnen - 1) << "an opening left without its end";
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace dozo
