#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/einwerfen.h"
#include "game/starthilfe.h"
#include "game/tisch.h"

using namespace dozo;
using namespace dozo::test;

namespace {

// One throw-in case: hands by seat with index 0 unused, the rule switches, seat 1's queued answers
// and the expected result, kind, seat and log.
struct EinwurfFall {
    const char* name;
    std::array<std::string, 5> haende;
    int neunen, koenige, armut, joker;
    std::deque<int> antworten;  // seat 1's answers, in order
    int ergebnis, art, sitz;
    std::vector<std::string> protokoll;  // questions and table messages, in order
};

TEST(EinwerfenPruefen, ThrowInsByHand) {
    const EinwurfFall faelle[] = {
        {"five nines, the human throws in",
         {"", "KaN KaN HeN HeN PiN KaA KaA KaZ HeA HeA PiA KrA", "", "", ""}, -1, 0, 0, 0, {-1}, -1, NeunenEinwurf, 1,
         {"ja/nein:Sie haben 5 Neunen!"}},
        {"five nines, rule off", {"", "KaN KaN HeN HeN PiN KaA KaA KaZ HeA HeA PiA KrA", "", "", ""}, 0, 0, 0, 0, {-1}, 0, 0, 0, {}},
        {"four nines", {"", "KaN KaN HeN HeN KaA KaA KaZ HeA HeA PiA KrA KrA", "", "", ""}, -1, 0, 0, 0, {-1}, 0, 0, 0, {}},
        {"five nines, the human declines", {"", "KaN KaN HeN HeN PiN KaA KaA KaZ HeA HeA PiA KrA", "", "", ""}, -1, 0, 0, 0, {0}, 0, 0, 0,
         {"ja/nein:Sie haben 5 Neunen!"}},
        {"computer with five nines and seven strong trumps keeps the deal",
         {"", "", "", "KrN KrN PiN PiN HeN HeZ HeZ KrD KrD PiD PiD KaA", ""}, -1, 0, 0, 0, {}, 0, 0, 0, {}},
        {"computer with five nines and six trumps throws in",
         {"", "", "", "", "KrN KrN PiN PiN HeN HeZ HeZ KrD KrD PiD PiD HeK"}, -1, 0, 0, 0, {}, -1, NeunenEinwurf, 4,
         {"info:Neunerwerfen!:Spieler4 hat 5 Neunen! Es wird neu gegeben!"}},
        {"computer with five nines and seven weak trumps throws in",
         {"", "", "KrN KrN PiN PiN HeN KaB KaB HeB HeB PiB PiB KrB", "", ""}, -1, 0, 0, 0, {}, -1, NeunenEinwurf, 2,
         {"info:Neunerwerfen!:Spieler2 hat 5 Neunen! Es wird neu gegeben!"}},
        {"the joker among seven trumps keeps the deal",
         {"", "", "KaN HeN HeN PiN PiN Jo KaB KaB HeB HeB PiB", "", ""}, -1, 0, 0, -1, {}, 0, 0, 0, {}},
        {"five kings with few trumps",
         {"", "", "KaK KaK HeK HeK PiK KrN KrN PiN PiN HeA HeA KrA", "", ""}, 0, -1, 0, 0, {}, -1, KoenigeEinwurf, 2,
         {"info:Königewerfen!:Spieler2 hat 5 Könige! Es wird neu gegeben!"}},
        {"four kings", {"", "", "KaK KaK HeK HeK PiN PiN KrN KrN HeA HeA KrA KrA", "", ""}, 0, -1, 0, 0, {}, 0, 0, 0,
         {}},
        {"the human with five kings declines", {"", "KaK KaK HeK HeK PiK KaA KaA HeA HeA PiA PiA KrA", "", "", ""}, 0, -1, 0, 0, {0}, 0, 0, 0,
         {"ja/nein:Sie haben 5 Könige!"}},
        {"three trumps are poverty",
         {"", "", "KaK KaN HeZ PiA PiA PiK PiK HeA HeA HeK HeK KrA", "", ""}, 0, 0, -1, 0, {}, -1, ArmutEinwurf, 2,
         {"info:Armut!:Spieler2 hat nur 3 Trümpfe! Es wird neu gegeben!"}},
        {"the first seat that throws in ends the check",
         {"", "", "KaK KaN HeZ PiA PiA PiK PiK HeA HeA HeK HeK KrA", "KaK KaZ HeN HeN HeZ PiZ PiZ PiN PiN KrZ KrZ KrK",
          ""},
         0, 0, -1, 0, {}, -1, ArmutEinwurf, 2, {"info:Armut!:Spieler2 hat nur 3 Trümpfe! Es wird neu gegeben!"}},
        {"four trumps are not", {"", "", "KaK KaN HeZ KaZ PiA PiA PiK PiK HeA HeA HeK HeK", "", ""}, 0, 0, -1, 0, {},
         0, 0, 0, {}},
        {"the human's poverty",
         {"", "HeN HeN PiN PiN KrN KaB KaD HeA HeA PiA PiA KrA", "", "", ""}, 0, 0, -1, 0, {-1}, -1, ArmutEinwurf, 1,
         {"ja/nein:Sie haben nur 2 Trümpfe!"}},
        {"nines thrown in: poverty is not looked at",
         {"", "HeN HeN PiN PiN KrN KaB KaD HeA HeA PiA PiA KrA", "", "", ""}, -1, 0, -1, 0, {-1}, -1, NeunenEinwurf, 1,
         {"ja/nein:Sie haben 5 Neunen!"}},
        {"nines declined: poverty is asked next",
         {"", "HeN HeN PiN PiN KrN KaB KaD HeA HeA PiA PiA KrA", "", "", ""}, -1, 0, -1, 0, {0, -1}, -1, ArmutEinwurf,
         1, {"ja/nein:Sie haben 5 Neunen!", "ja/nein:Sie haben nur 2 Trümpfe!"}},
    };
    // art and sitz start at -1, so the cases expecting 0 show the check writes 0 when no one
    // throws in.
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        t.Einst.Spielername = {"", "Ich", "Spieler2", "Spieler3", "Spieler4"};
        Legen(t, f.haende);
        t.Regeln.Neunerwerfen = f.neunen;
        t.Regeln.Koenigewerfen = f.koenige;
        t.Regeln.Armut = f.armut;
        t.Regeln.Joker = f.joker;
        s.anzeige.JaNeinAntworten = f.antworten;
        int art = -1, sitz = -1;
        EXPECT_EQ(EinwerfenPruefen(t, &art, &sitz), f.ergebnis) << f.name;
        EXPECT_EQ(art, f.art) << f.name;
        EXPECT_EQ(sitz, f.sitz) << f.name;
        // NeuGebenLaeuft is expected to carry the same value the check returns.
        EXPECT_EQ(t.NeuGebenLaeuft, f.ergebnis) << f.name;
        EXPECT_EQ(s.anzeige.Protokoll, f.protokoll) << f.name;
    }
}

// Seat 4 holds five nines under the rule and throws in; its hand is expected rearranged in the
// normal game's order before it is shown.
TEST(EinwerfenPruefen, TheThrowersHandIsShownInTheNormalGamesOrder) {
    Starttisch s;
    Tisch& t = s.t;
    Legen(t, {"", "", "", "", "KrN PiN KrN HeN PiN HeZ KrD PiA HeK KaB KrA PiD"});
    t.Regeln.Neunerwerfen = -1;
    ASSERT_EQ(EinwerfenPruefen(t), -1);
    // Trumps first (Dolle, Kreuz-Dame, Pik-Dame, Karo-Bube), then Kreuz, Pik, Herz.
    std::vector<int> hand;
    for (int i = t.ErsterSlot(4); i <= t.LetzterSlot(4); ++i) hand.push_back(t.Platz(i).Kartencode);
    EXPECT_EQ(hand, Karten("HeZ KrD PiD KaB KrA KrN KrN PiA PiN PiN HeK HeN"));
}

// Seat 3 is a remote human in a game this host serves. The answer -1 means the seat throws in, 0
// means nobody does, and 99 means no answer arrives at all.
TEST(EinwerfenPruefen, ARemoteSeatIsAskedAndItsAnswerCounts) {
    for (int antwort : {-1, 0, 99}) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {"", "", "", "KrN KrN PiN PiN HeN HeZ HeZ KrD KrD PiD PiD KaA", ""});
        t.Regeln.Neunerwerfen = -1;
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = -1;
        t.Mitspieler[3].IstComputer = 0;
        // Writes the answer before re-testing the condition, as if the seat's reply had arrived
        // during the wait.
        struct Fernzeit : Zeit {
            Tisch* t;
            int antwort;
            bool WartenBis(const std::function<bool()>& b, int) override {
                // The dispatcher stores the seat's answer: "1" the seat, "0" nobody.
                if (antwort != 99) t->Netz.WerferSitz = antwort == -1 ? 3 : 0;
                return b();
            }
        } zeit;
        zeit.t = &t;
        zeit.antwort = antwort;
        t.ports.zeit = &zeit;
        // Records only what goes to seat 3, tag and data joined, and reports each send as done
        // with -1.
        struct Sender : Netz {
            std::vector<std::string> an3;
            int SendeServerdaten(Tisch&, int sitz, const std::string& tag, const std::string& d) override {
                if (sitz == 3) an3.push_back(tag + d);
                return -1;
            }
        } netz;
        t.ports.netz = &netz;
        // A seat that does not answer: the host's player is asked at the end
        // of the wait, waits on once and then removes the player.
        s.anzeige.JaNeinAntworten = {0, -1};
        // Only the seat is asked for; the kind pointer is null.
        int sitz = 0;
        const int ergebnis = EinwerfenPruefen(t, nullptr, &sitz);
        // Without an answer the seat's strong trumps keep the deal, as for a computer.
        EXPECT_EQ(ergebnis, antwort == -1 ? -1 : 0) << antwort;
        EXPECT_EQ(sitz, antwort == -1 ? 3 : 0) << antwort;
        const auto gefragt = std::count_if(s.anzeige.Protokoll.begin(), s.anzeige.Protokoll.end(), [](const std::string& p) {
            return p.find(" reagiert nicht! Möchten Sie dessen Rechner abmelden?") != std::string::npos;
        });
        // Only when no answer comes is the host asked, twice: it first waits on, then removes the
        // player.
        EXPECT_EQ(gefragt, antwort == 99 ? 2 : 0) << antwort;
        ASSERT_FALSE(netz.an3.empty());
        // The first message to seat 3 asks about the nines; after a throw-in the last one
        // announces it with the seat number 3.
        EXPECT_EQ(netz.an3.front(), "Neun?x");
        if (antwort == -1) {
            EXPECT_EQ(netz.an3.back(), "Neune3");
        }
    }
}

// A client waits for the host's decision and says what it waits for: for
// the others at first, for the host once its own question is answered, and
// for the new deal when the host threw the deal in.
TEST(EinwerfenAbwarten, TheStatusLineTellsWhatTheClientWaitsFor) {
    // The three status texts the client shows while waiting.
    const std::string warte = "Warte, ob einer der Mitspieler passen möchte...";
    const std::string bitte = "Bitte warten ...";
    const std::string neu = "Spiel wurde eingepasst, es wird neu gegeben...";
    using Status = std::vector<std::pair<std::string, std::size_t>>;
    struct Fall {
        const char* name;
        bool gefragt, eingeworfen;
        // Each status entry pairs its text with how many yes/no boxes had been shown before it was
        // set.
        Status status;  // text, boxes shown before it
    } faelle[] = {
        {"nobody throws in", false, false, {{warte, 0}}},
        {"asked, declined, nobody throws in", true, false, {{warte, 0}, {bitte, 1}}},
        {"asked, then seat 2 throws in", true, true, {{warte, 0}, {bitte, 1}, {neu, 1}}},
        {"seat 2 throws in unasked", false, true, {{warte, 0}, {neu, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Starttisch s;
        Tisch& t = s.t;
        // Seats 1 and 2 both hold five nines, so seat 1 has something to be asked about and seat 2
        // something to throw in.
        Legen(t, {"", "KrN KrN PiN PiN HeN HeZ HeZ KrD KrD PiD PiD KaA",
                  "HeN KaN KaN KaB KaB HeB HeB PiB PiB KrB KrB KaZ", "", ""});
        t.Regeln.Neunerwerfen = -1;
        t.Netz.Netzspiel = -1;
        t.Netz.IstClient = -1;
        // The host's messages, one at each wait, as its dispatcher stores them.
        struct Hostzeit : Zeit {
            Tisch* t = nullptr;
            std::deque<std::function<void()>> nachrichten;
            bool WartenBis(const std::function<bool()>& b, int) override {
                if (b()) return true;
                if (nachrichten.empty()) {
                    t->BeendenAngefordert = -1;
                } else {
                    nachrichten.front()();
                    nachrichten.pop_front();
                }
                return b();
            }
        } zeit;
        zeit.t = &t;
        t.ports.zeit = &zeit;
        // Only in the asked cases does the host first put the nines question to this client.
        if (f.gefragt) zeit.nachrichten.push_back([&t] { t.Netz.WerfenFrage = NeunenEinwurf; });
        // The decision comes last; on a throw-in it names seat 2 as the one holding the nines.
        zeit.nachrichten.push_back([&t, &f] {
            t.Netz.WerfenEntschieden = -1;
            t.Netz.NeuGeben = f.eingeworfen ? -1 : 0;
            if (f.eingeworfen) t.Netz.NeunenGeworfen = 2;
        });
        EXPECT_EQ(EinwerfenAbwarten(t), f.eingeworfen ? -1 : 0);
        EXPECT_EQ(t.BeendenAngefordert, 0);
        EXPECT_EQ(s.anzeige.Status, f.status);
    }
}

}  // namespace
