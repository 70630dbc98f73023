// The player's own join request: what each event does in each state, the
// foyer's driver that ends it once and lets what follows run from the
// notices, and generated runs of answers, refusals, the server's word,
// cancels and the time, in every order they can come.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>

#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/auswertung.h"
#include "lobby/befehle.h"
#include "lobby/gesuch.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/lobbywerte.h"
#include "lobby/zeilen.h"
#include "table/mitteilungen.h"

namespace dozo {
namespace {

using G = Gesuchstand;

enum class Ereignis { Stellen, Zusage, Absage, Voll, Unzustellbar, Ablauf, Abbruch, Erledigt };
constexpr Ereignis AlleEreignisse[] = {Ereignis::Stellen, Ereignis::Zusage,  Ereignis::Absage,  Ereignis::Voll,
                                       Ereignis::Unzustellbar, Ereignis::Ablauf, Ereignis::Abbruch, Ereignis::Erledigt};

// Whether the event changed the state.
bool Anwenden(Gesuch& g, Ereignis e) {
    switch (e) {
        case Ereignis::Stellen: return g.Stellen("Hugo");
        case Ereignis::Zusage: return g.Zusage({"Hugo", "198.51.100.2", 7001});
        case Ereignis::Absage: return g.Absage();
        case Ereignis::Voll: return g.Voll();
        case Ereignis::Unzustellbar: return g.Unzustellbar();
        case Ereignis::Ablauf: return g.Ablauf();
        case Ereignis::Abbruch: return g.Abbruch();
        case Ereignis::Erledigt: {
            const G vorher = g.Stand();
            g.Erledigt();
            return g.Stand() != vorher;
        }
    }
    return false;
}

// The state an event leads to from a waiting request.
G Ende(Ereignis e) {
    switch (e) {
        case Ereignis::Zusage: return G::Angenommen;
        case Ereignis::Absage: return G::Abgelehnt;
        case Ereignis::Voll: return G::Besetzt;
        case Ereignis::Unzustellbar: return G::Unzustellbar;
        case Ereignis::Ablauf: return G::Abgelaufen;
        case Ereignis::Abbruch: return G::Abgebrochen;
        default: return G::Wartet;
    }
}

// Every event in each state: none, waiting, and each end. A waiting request
// ends once, by the first event that ends it; an ended one is left alone
// until it is done with; a new one starts only then.
TEST(Eigenanfrage, ZustandUndEreignis) {
    const std::pair<const char*, std::vector<Ereignis>> zustaende[] = {
        {"none", {}},
        {"waiting", {Ereignis::Stellen}},
        {"accepted", {Ereignis::Stellen, Ereignis::Zusage}},
        {"refused", {Ereignis::Stellen, Ereignis::Absage}},
        {"full", {Ereignis::Stellen, Ereignis::Voll}},
        {"host gone", {Ereignis::Stellen, Ereignis::Unzustellbar}},
        {"time over", {Ereignis::Stellen, Ereignis::Ablauf}},
        {"cancelled", {Ereignis::Stellen, Ereignis::Abbruch}},
    };
    for (const auto& [name, weg] : zustaende) {
        for (Ereignis e : AlleEreignisse) {
            SCOPED_TRACE(std::string(name) + ", event " + std::to_string(static_cast<int>(e)));
            Gesuch g;
            int enden = 0;
            g.beiEnde = [&] { ++enden; };
            for (Ereignis w : weg) ASSERT_TRUE(Anwenden(g, w));
            const G vorher = g.Stand();
            const int endenVorher = enden;
            const bool geaendert = Anwenden(g, e);
            if (e == Ereignis::Erledigt) {
                // A waiting request has its end to come first.
                EXPECT_EQ(g.Stand(), vorher == G::Wartet ? G::Wartet : G::Keins);
                EXPECT_EQ(g.Nick(), vorher == G::Wartet ? "Hugo" : "");
                EXPECT_EQ(geaendert, vorher != G::Keins && vorher != G::Wartet);
            } else if (e == Ereignis::Stellen) {
                EXPECT_EQ(geaendert, vorher == G::Keins) << "a second request while one is not done with";
                EXPECT_EQ(g.Stand(), vorher == G::Keins ? G::Wartet : vorher);
                EXPECT_EQ(g.Nick(), "Hugo");
            } else {
                EXPECT_EQ(geaendert, vorher == G::Wartet);
                EXPECT_EQ(g.Stand(), vorher == G::Wartet ? Ende(e) : vorher);
            }
            EXPECT_EQ(enden - endenVorher, vorher == G::Wartet && e != Ereignis::Stellen && e != Ereignis::Erledigt ? 1 : 0);
            EXPECT_EQ(g.Wartet(), g.Stand() == G::Wartet);
            EXPECT_EQ(g.Offen(), g.Stand() != G::Keins);
        }
    }
}

// Seeded runs of every event in any order: the end comes once per request,
// as the first ending event says, and nothing after it changes it.
TEST(Eigenanfrage, ErzeugteLaeufe) {
    for (unsigned saat = 1; saat <= 2000; ++saat) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        std::mt19937 zufall(saat);
        Gesuch g;
        int enden = 0, gestellt = 0;
        g.beiEnde = [&] { ++enden; };
        std::optional<G> erwartet;  // the end the first ending event gave
        bool zugesagt = false;      // the latest request was accepted
        for (int schritt = 0; schritt < 40; ++schritt) {
            const Ereignis e = AlleEreignisse[zufall() % std::size(AlleEreignisse)];
            const bool wartete = g.Wartet();
            const bool neu = Anwenden(g, e);
            if (e == Ereignis::Zusage && neu) zugesagt = true;
            if (e == Ereignis::Stellen && neu) {
                ++gestellt;
                zugesagt = false;
                erwartet.reset();
            } else if (e == Ereignis::Erledigt) {
                if (!wartete) erwartet.reset();
            } else if (wartete && e != Ereignis::Stellen) {
                erwartet = Ende(e);
            }
            if (erwartet) {
                EXPECT_EQ(g.Stand(), *erwartet);
            }
            // Where to connect goes with the request it answered, and with no other.
            EXPECT_EQ(g.Gastgeber().Nick, zugesagt ? "Hugo" : "");
            EXPECT_EQ(g.Gastgeber().Port, zugesagt ? 7001 : 0);
            EXPECT_LE(enden, gestellt) << "an end without its request";
            EXPECT_GE(enden, gestellt - 1) << "a request left without its end";
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// A program in the foyer that asks the host Hugo, on a clock the test
// moves, its lines to the server written down.
struct Fragende {
    Tisch t;
    Lobbywerte L;
    Zeit uhr;
    test::Mitschrift aus;
    Mitteilungsschlange schlange;
    Fragende() {
        test::ImFoyer(L);
        t.ports.zeit = &uhr;
        t.ports.mitteilungen = &schlange;
    }
    void Empfangen(const std::string& zeile) {
        std::string puffer = zeile;
        VerarbeiteIRCZeile(t, L, Dienstwerte{}, aus, puffer);
    }
};

// Each way a request ends, through the lines and the driver: it ends once,
// what follows runs from the notices, not inside the handler; a late answer
// after its end changes nothing, and a second request waits until the
// first is done with.
TEST(Eigenanfrage, EndetEinmalUndFolgtAusDenMitteilungen) {
    const struct {
        const char* name;
        std::function<void(Fragende&, Mitspielanfrage&)> beenden;
        G ende;
        std::string gastgeber;
        Abbruch marke = Abbruch::Keiner;
    } faelle[] = {
        {"accepted", [](Fragende& f, Mitspielanfrage&) { f.Empfangen(":Hugo!h@h PRIVMSG Bob :LMXFOK198.51.100.2PORT7001\r\n"); },
         G::Angenommen, "Hugo"},
        {"refused", [](Fragende& f, Mitspielanfrage&) { f.Empfangen(":Hugo!h@h PRIVMSG Bob :LMXFNO\r\n"); }, G::Abgelehnt, ""},
        {"full", [](Fragende& f, Mitspielanfrage&) { f.Empfangen(":Hugo!h@h PRIVMSG Bob :LMXF04\r\n"); }, G::Besetzt, ""},
        {"the host is gone",
         [](Fragende& f, Mitspielanfrage&) { f.Empfangen(":irc.test 401 Bob hugo :No such nick or channel name\r\n"); },
         G::Unzustellbar, ""},
        {"the time running out",
         [](Fragende& f, Mitspielanfrage& a) {
             f.uhr.Vorstellen(1);
             a.FristPruefen();
         },
         G::Abgelaufen, ""},
        {"cancelled", [](Fragende&, Mitspielanfrage& a) { a.Abbrechen(); }, G::Abgebrochen, ""},
        {"leaving the lobby keeps its marker",
         [](Fragende& f, Mitspielanfrage& a) {
             f.L.Abbruchmarke = Abbruch::Lobby;
             a.Abbrechen();
         },
         G::Abgebrochen, "", Abbruch::Lobby},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Fragende lage;
        auto anfrage = std::make_unique<Mitspielanfrage>(lage.t, lage.L, lage.aus);
        int beendet = 0;
        std::string rahmen = "nicht gelaufen";
        G gesehen = G::Keins;
        ASSERT_TRUE(anfrage->Stellen("Hugo", [&] {
            ++beendet;
            gesehen = lage.L.EigeneAnfrage.Stand();
            const char* r = lage.t.ports.mitteilungen->Lage().Aktuell();
            rahmen = r ? r : "";
            lage.L.EigeneAnfrage.Erledigt();
        }));
        EXPECT_EQ(lage.aus.gesendet, std::vector<std::string>{"PRIVMSG Hugo LMXFMITSP"});
        EXPECT_TRUE(anfrage->Laeuft());
        EXPECT_FALSE(anfrage->Stellen("Cid", [] {})) << "one request at a time";
        // Neither another nick's answer nor the server's word on another nick ends it.
        lage.Empfangen(":Eve!e@h PRIVMSG Bob :LMXFOK198.51.100.2PORT7001\r\n");
        lage.Empfangen(":irc.test 401 Bob Hugo2 :No such nick or channel name\r\n");
        // One millisecond before its time.
        lage.uhr.Vorstellen(Mitspielanfrage::Frist - 1);
        anfrage->FristPruefen();
        EXPECT_TRUE(anfrage->Laeuft());
        {
            Ereignisrahmen r(lage.schlange.Lage(), "IRCTakt");
            f.beenden(lage, *anfrage);
        }
        EXPECT_FALSE(anfrage->Laeuft());
        // What comes after the end changes nothing.
        lage.Empfangen(":Hugo!h@h PRIVMSG Bob :LMXFOK203.0.113.1PORT7002\r\n");
        lage.uhr.Vorstellen(Mitspielanfrage::Frist);
        anfrage->FristPruefen();
        anfrage->Abbrechen();
        EXPECT_EQ(lage.L.EigeneAnfrage.Stand(), f.ende);
        EXPECT_EQ(lage.L.EigeneAnfrage.Gastgeber().Nick, f.gastgeber);
        ASSERT_TRUE(QTest::qWaitFor([&] { return beendet > 0; }, 5000));
        EXPECT_EQ(beendet, 1);
        EXPECT_EQ(gesehen, f.ende);
        EXPECT_EQ(rahmen, "") << "run from a handler";
        EXPECT_EQ(lage.L.EigeneAnfrage.Gastgeber().Adresse, f.ende == G::Angenommen ? "198.51.100.2" : "");
        EXPECT_EQ(lage.L.Abbruchmarke, f.marke);
        // Done with it: the next request goes out.
        EXPECT_TRUE(anfrage->Stellen("Cid", [] {}));
        EXPECT_EQ(lage.aus.gesendet.back(), "PRIVMSG Cid LMXFMITSP");
    }
}

// The foyer goes while its request waits: the request ends as cancelled,
// nothing follows on it, and the next foyer can ask again.
TEST(Eigenanfrage, EndetMitSeinemFoyer) {
    Fragende lage;
    int beendet = 0;
    auto anfrage = std::make_unique<Mitspielanfrage>(lage.t, lage.L, lage.aus);
    ASSERT_TRUE(anfrage->Stellen("Hugo", [&] { ++beendet; }));
    anfrage.reset();
    EXPECT_FALSE(lage.L.EigeneAnfrage.Offen());
    lage.Empfangen(":Hugo!h@h PRIVMSG Bob :LMXFOK198.51.100.2PORT7001\r\n");
    EXPECT_EQ(lage.L.EigeneAnfrage.Gastgeber().Nick, "");
    QTest::qWait(50);
    EXPECT_EQ(beendet, 0);
    Mitspielanfrage neue(lage.t, lage.L, lage.aus);
    EXPECT_TRUE(neue.Stellen("Hugo", [] {}));
}

}  // namespace
}  // namespace dozo
