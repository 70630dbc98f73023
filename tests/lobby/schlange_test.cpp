// The lobby's outgoing queue on a clock the test moves: what goes at once
// and what waits in each state, by kind; what is merged, refused and kept
// at a close; and generated runs of lines of every kind, checked against
// the pace a server takes, the order of the kinds, the PONG that goes at
// once and is never refused, and the upkeep's rule that it never goes
// while the server still counts a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "lobby/schlange.h"

namespace dozo {
namespace {

using A = Sendeart;
constexpr long long G = Sendeschlange::Abstand;

std::string Z(const std::string& befehl) { return befehl + "\r\n"; }

// A queue with its clock, and what left when.
struct Lauf {
    Sendeschlange q;
    long long jetzt = 100000;
    std::vector<std::string> weg;
    bool Stellen(const std::string& befehl, A art) { return q.Anstellen(Z(befehl), art, jetzt); }
    // Everything that may go now.
    void Senden() {
        while (auto z = q.Nehmen(jetzt)) {
            weg.push_back(z->draht.substr(0, z->draht.size() - 2));
            if (z->abgang) z->abgang();
        }
    }
    void Warten(long long ms) {
        jetzt += ms;
        Senden();
    }
};

TEST(Sendeschlange, WasSofortGehtUndWasWartet) {
    struct Fall {
        const char* name;
        std::function<void(Lauf&)> vorher;  // the state, from an idle server
        std::string befehl;
        A art;
        long long wartet;  // how long the line waits after it was queued
    };
    const auto Spieler = [](int n) {
        return [n](Lauf& l) {
            for (int i = 0; i < n; ++i) l.Stellen("PRIVMSG Bo :" + std::to_string(i), A::Spieler);
            l.Senden();
        };
    };
    // The burst spent, and so many chat lines waiting behind it.
    const auto Wartend = [Spieler](int n) {
        return [Spieler, n](Lauf& l) {
            Spieler(4)(l);
            for (int i = 0; i < n; ++i) l.Stellen("PRIVMSG +REVUVOFOYER :w" + std::to_string(i), A::Spieler);
        };
    };
    const std::vector<Fall> faelle = {
        {"idle: a player's line", [](Lauf&) {}, "PRIVMSG Bo :x", A::Spieler, 0},
        {"idle: the upkeep", [](Lauf&) {}, "NAMES", A::Pflege, 0},
        {"idle: the table's protocol", [](Lauf&) {}, "PRIVMSG Bo :*TRET*", A::Protokoll, 0},
        {"idle: a PONG", [](Lauf&) {}, "PONG :x", A::Lebenszeichen, 0},
        {"three lines out: the fourth of the burst", Spieler(3), "PRIVMSG Bo :x", A::Spieler, 0},
        {"four lines out: the fifth waits for the pace", Spieler(4), "PRIVMSG Bo :x", A::Spieler, G},
        {"four lines out: the logon waits for it too", Spieler(4), "NICK Bo", A::Server, G},
        {"four lines out: the protocol too", Spieler(4), "PRIVMSG Bo :LMXFOK", A::Protokoll, G},
        {"four lines out: a PONG goes at once", Spieler(4), "PONG :x", A::Lebenszeichen, 0},
        {"40 chat lines wait: the protocol goes at the next turn", Wartend(40), "PRIVMSG Bo :LMXFOK", A::Protokoll, G},
        {"a full queue of chat: the protocol is taken, and goes next", Wartend(Sendeschlange::Hoechstens),
         "PRIVMSG Bo :LMXFMITSP", A::Protokoll, G},
        {"a full queue of chat: a PONG goes at once", Wartend(Sendeschlange::Hoechstens), "PONG :x",
         A::Lebenszeichen, 0},
        {"a WHO out: a PONG still goes at once",
         [](Lauf& l) {
             for (int i = 0; i < 4; ++i) l.Stellen("WHO +REVUVOFOYER", A::Spieler);
             l.Senden();
         },
         "PONG :x", A::Lebenszeichen, 0},
        {"one line out: the upkeep waits until the server counts nothing", Spieler(1), "NAMES", A::Pflege, G},
        {"a NAMES out: the upkeep waits for its surcharge too",
         [](Lauf& l) {
             l.Stellen("NAMES", A::Pflege);
             l.Senden();
         },
         "Time", A::Pflege, G + Sendeschlange::Zuschlag},
        {"a NAMES out: the player's line goes at once",
         [](Lauf& l) {
             l.Stellen("NAMES", A::Pflege);
             l.Senden();
         },
         "JOIN +REVUVOGAST", A::Spieler, 0},
        {"a PONG out: the upkeep waits until the server counted it",
         [](Lauf& l) {
             l.Stellen("PONG :x", A::Lebenszeichen);
             l.Senden();
         },
         "NAMES", A::Pflege, G},
        {"four lines and a PONG out: the next waits for the PONG's time too",
         [Spieler](Lauf& l) {
             Spieler(4)(l);
             l.Stellen("PONG :x", A::Lebenszeichen);
             l.Senden();
         },
         "PRIVMSG Bo :x", A::Spieler, 2 * G},
        {"burst spent, and the server's welcome answered it: a line goes at once",
         [Spieler](Lauf& l) { Spieler(4)(l), l.q.Quittiert(l.jetzt); }, "PRIVMSG Bo :x", A::Spieler, 0},
        {"burst spent long ago: all of it again", [Spieler](Lauf& l) { Spieler(4)(l), l.Warten(4 * G); }, "PRIVMSG Bo :x",
         A::Spieler, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l;
        f.vorher(l);
        const std::size_t vorher = l.weg.size();
        const long long gestellt = l.jetzt;
        ASSERT_TRUE(l.Stellen(f.befehl, f.art));
        l.Senden();
        if (f.wartet > 0) {
            EXPECT_EQ(l.weg.size(), vorher);
            EXPECT_EQ(l.q.Stand(l.jetzt), Sendestand::Gedrosselt);
            EXPECT_FALSE(l.q.Voll(f.art));
            ASSERT_EQ(l.q.Naechster(l.jetzt), gestellt + f.wartet);
            l.Warten(f.wartet - 1);
            EXPECT_EQ(l.weg.size(), vorher);
            l.Warten(1);
        }
        ASSERT_EQ(l.weg.size(), vorher + 1);
        EXPECT_EQ(l.weg.back(), f.befehl);
    }
}

TEST(Sendeschlange, StaendeVonRuhigUeberSchubZuGedrosselt) {
    Lauf l;
    EXPECT_EQ(l.q.Stand(l.jetzt), Sendestand::Ruhig);
    l.Stellen("PRIVMSG Bo :a", A::Spieler);
    l.Senden();
    EXPECT_EQ(l.q.Stand(l.jetzt), Sendestand::Schub);
    l.Stellen("NAMES", A::Pflege);
    l.Senden();
    EXPECT_EQ(l.q.Stand(l.jetzt), Sendestand::Gedrosselt);
    l.Warten(G);
    EXPECT_EQ(l.weg.back(), "NAMES");
    EXPECT_EQ(l.q.Stand(l.jetzt), Sendestand::Schub);
    l.Warten(G + Sendeschlange::Zuschlag);
    EXPECT_EQ(l.q.Stand(l.jetzt), Sendestand::Ruhig);
    EXPECT_FALSE(l.q.Naechster(l.jetzt));
}

TEST(Sendeschlange, DieArtenGehenInIhrerFolge) {
    Lauf l;
    for (int i = 0; i < 4; ++i) l.Stellen("PRIVMSG Bo :" + std::to_string(i), A::Spieler);
    l.Senden();
    l.weg.clear();
    // Queued against their order while the pace holds them all.
    l.Stellen("NAMES +REVUVOGAST", A::Pflege);
    l.Stellen("PRIVMSG Cy :*TRET*", A::Protokoll);
    l.Stellen("PRIVMSG Bo :eins", A::Spieler);
    l.Stellen("USER x", A::Server);
    l.Stellen("PRIVMSG Bo :zwei", A::Spieler);
    l.Stellen("PRIVMSG Di :LMXFOK", A::Protokoll);
    EXPECT_TRUE(l.weg.empty());
    // The PONG does not wait for its turn.
    l.Stellen("PONG :x", A::Lebenszeichen);
    l.Senden();
    EXPECT_EQ(l.weg, std::vector<std::string>{"PONG :x"});
    for (int i = 0; i < 20 && l.q.Wartend() > 0; ++i) l.Warten(G);
    EXPECT_EQ(l.weg, (std::vector<std::string>{"PONG :x", "USER x", "PRIVMSG Cy :*TRET*", "PRIVMSG Di :LMXFOK",
                                               "PRIVMSG Bo :eins", "PRIVMSG Bo :zwei", "NAMES +REVUVOGAST"}));
}

TEST(Sendeschlange, ZusammengelegtAbgewiesenUndBehalten) {
    // The upkeep and a PONG are merged into a line that waits, and what
    // follows on each leaving is kept; the player's lines never are.
    {
        Lauf l;
        for (int i = 0; i < 4; ++i) l.Stellen("PRIVMSG Bo :" + std::to_string(i), A::Spieler);
        l.Senden();
        int abgaenge = 0, pongs = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(l.q.Anstellen(Z("NAMES"), A::Pflege, l.jetzt, [&] { ++abgaenge; }));
            EXPECT_TRUE(l.q.Anstellen(Z("PONG"), A::Lebenszeichen, l.jetzt, [&] { ++pongs; }));
            EXPECT_TRUE(l.q.Anstellen(Z("PRIVMSG Bo :nochmal"), A::Spieler, l.jetzt));
        }
        EXPECT_EQ(l.q.Wartend(), 5u);
        for (int i = 0; i < 20 && l.q.Wartend() > 0; ++i) l.Warten(G);
        EXPECT_EQ(abgaenge, 3);
        EXPECT_EQ(pongs, 3);
        EXPECT_EQ(std::count(l.weg.begin(), l.weg.end(), "NAMES"), 1);
        EXPECT_EQ(std::count(l.weg.begin(), l.weg.end(), "PONG"), 1);
        EXPECT_EQ(std::count(l.weg.begin(), l.weg.end(), "PRIVMSG Bo :nochmal"), 3);
    }
    // Bounds, each kind its own: a full chat refuses only chat, a full
    // protocol only the protocol and the logon; a PONG is never refused.
    {
        Lauf l;
        for (int i = 0; i < 4; ++i) l.Stellen("PRIVMSG Bo :" + std::to_string(i), A::Spieler);
        l.Senden();
        for (std::size_t i = 0; i < Sendeschlange::Hoechstens; ++i)
            ASSERT_TRUE(l.Stellen("PRIVMSG Bo :" + std::to_string(i), A::Spieler));
        EXPECT_TRUE(l.q.Voll(A::Spieler));
        EXPECT_FALSE(l.Stellen("PRIVMSG Bo :zuviel", A::Spieler));
        EXPECT_FALSE(l.q.Voll(A::Protokoll));
        for (std::size_t i = 0; i + 1 < Sendeschlange::ProtokollHoechstens; ++i)
            ASSERT_TRUE(l.Stellen("PRIVMSG Cy :*TRET*" + std::to_string(i), A::Protokoll));
        EXPECT_TRUE(l.Stellen("NICK Ann", A::Server));
        EXPECT_TRUE(l.q.Voll(A::Protokoll));
        EXPECT_FALSE(l.Stellen("PRIVMSG Cy :LMXFOK", A::Protokoll));
        EXPECT_FALSE(l.Stellen("NICK Ann_", A::Server));
        EXPECT_FALSE(l.q.Voll(A::Lebenszeichen));
        for (std::size_t i = 0; i < Sendeschlange::PflegeHoechstens; ++i)
            EXPECT_TRUE(l.Stellen("NAMES +T" + std::to_string(i), A::Pflege));
        EXPECT_FALSE(l.Stellen("NAMES +weiter", A::Pflege));
        // An upkeep line that waits already is still taken: it is merged.
        EXPECT_TRUE(l.Stellen("NAMES +T0", A::Pflege));
        // PONGs that were never taken off (no Nehmen between them): the
        // oldest gives way, and what was to follow on it follows on the newest.
        int pongs = 0;
        for (std::size_t i = 0; i < Sendeschlange::LebenszeichenHoechstens + 2; ++i)
            EXPECT_TRUE(l.q.Anstellen(Z("PONG :" + std::to_string(i)), A::Lebenszeichen, l.jetzt, [&] { ++pongs; }));
        // A close writes what is owed, in order, and no upkeep; then the
        // server counts nothing and a line goes at once.
        auto rest = l.q.Abschied();
        ASSERT_EQ(rest.size(), Sendeschlange::LebenszeichenHoechstens + Sendeschlange::ProtokollHoechstens +
                                   Sendeschlange::Hoechstens);
        EXPECT_EQ(rest.front().draht, Z("PONG :2"));
        EXPECT_EQ(rest[Sendeschlange::LebenszeichenHoechstens].draht, Z("NICK Ann"));
        EXPECT_EQ(rest[Sendeschlange::LebenszeichenHoechstens + 1].draht, Z("PRIVMSG Cy :*TRET*0"));
        EXPECT_EQ(rest.back().draht, Z("PRIVMSG Bo :63"));
        for (auto& z : rest)
            if (z.abgang) z.abgang();
        EXPECT_EQ(pongs, static_cast<int>(Sendeschlange::LebenszeichenHoechstens + 2));
        EXPECT_EQ(l.q.Wartend(), 0u);
        EXPECT_EQ(l.q.Stand(l.jetzt), Sendestand::Ruhig);
    }
    // A lost connection sends nothing of what waited.
    {
        Lauf l;
        for (int i = 0; i < 6; ++i) l.Stellen("PRIVMSG Bo :" + std::to_string(i), A::Spieler);
        l.Senden();
        l.q.Leeren();
        l.Warten(10 * G);
        EXPECT_EQ(l.weg.size(), 4u);
    }
}

// Runs of lines of every kind on a clock that jumps by chance, thousands
// per run, taken off after every event as the connection does: each line
// that was taken leaves once, in its kind's order, never before a line of
// a kind in front of it; the paced ones never faster than the pace and the
// burst allow (the PONGs among them only slow them down), the upkeep only
// while the server counts nothing; a PONG is never refused and never waits.
TEST(Sendeschlange, ErzeugteFolgen) {
    const A arten[] = {A::Lebenszeichen, A::Server, A::Protokoll, A::Spieler, A::Pflege};
    for (unsigned saat = 1; saat <= 3000; ++saat) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        std::mt19937 zufall(saat);
        auto Wurf = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
        Sendeschlange q;
        long long jetzt = 0;
        int nummer = 0;
        // Per line: its kind, and how often its leaving is awaited (merged ones more than once).
        std::map<std::string, int> erwartet;
        std::map<std::string, A> art;
        std::map<A, std::vector<std::string>> gestellt;
        std::vector<std::string> weg;
        std::vector<long long> wann;
        int abgaenge = 0, erwarteteAbgaenge = 0;
        auto Nehmen = [&] {
            for (;;) {
                const long long belegt = q.BelegtBis();
                // Which kinds wait before the line is taken.
                std::map<A, bool> wartet;
                for (A a : arten) wartet[a] = false;
                for (const auto& [a, folge] : gestellt) wartet[a] = !folge.empty();
                auto z = q.Nehmen(jetzt);
                if (!z) {
                    if (auto n = q.Naechster(jetzt)) {
                        ASSERT_GT(*n, jetzt) << "a line may go now, but none was taken";
                    }
                    ASSERT_FALSE(wartet[A::Lebenszeichen]) << "a PONG waits";
                    return;
                }
                const std::string n = z->draht;
                ASSERT_TRUE(erwartet.count(n)) << "a line that was never queued";
                ASSERT_EQ(std::count(weg.begin(), weg.end(), n), 0) << "a line left twice";
                for (A vorn : arten) {
                    if (vorn == z->art) break;
                    ASSERT_FALSE(wartet[vorn]) << "a line left before one of a kind in front of it";
                }
                auto& folge = gestellt[z->art];
                ASSERT_FALSE(folge.empty());
                ASSERT_EQ(folge.front(), n) << "a line left before one queued earlier of its kind";
                folge.erase(folge.begin());
                if (z->art == A::Pflege) {
                    ASSERT_LE(belegt, jetzt) << "the upkeep went while the server counted a line";
                }
                weg.push_back(n);
                if (z->abgang) z->abgang();
                if (z->art == A::Lebenszeichen) continue;
                wann.push_back(jetzt);
                // The pace: between the i-th and the j-th paced line at most
                // the burst and one line per interval.
                const std::size_t j = wann.size() - 1;
                for (std::size_t i = 0; i < j; ++i)
                    ASSERT_LE(static_cast<long long>(j - i), Sendeschlange::Schubzeilen - 1 + (wann[j] - wann[i]) / G);
            }
        };
        auto Stellen = [&](A a) {
            // The upkeep and PONG repeat themselves, so that they are merged.
            std::string n;
            if (a == A::Pflege) {
                n = Wurf(2) == 0 ? "NAMES\r\n" : "NAMES +T" + std::to_string(Wurf(40)) + "\r\n";
            } else if (a == A::Lebenszeichen) {
                n = Wurf(2) == 0 ? "PONG\r\n" : "PONG :" + std::to_string(Wurf(3)) + "\r\n";
            } else if (a == A::Server) {
                n = "USER " + std::to_string(++nummer) + "\r\n";
            } else if (a == A::Protokoll) {
                n = "PRIVMSG Cy :LMXFOK" + std::to_string(++nummer) + "\r\n";
            } else {
                n = "PRIVMSG Bo :" + std::to_string(++nummer) + "\r\n";
            }
            // A line that left already is queued as a new one: its name is made new.
            if (std::find(weg.begin(), weg.end(), n) != weg.end())
                n = n.substr(0, n.size() - 2) + " " + std::to_string(++nummer) + "\r\n";
            const bool wartetSchon = erwartet[n] > 0;
            const bool voll = q.Voll(a);
            const bool genommen = q.Anstellen(n, a, jetzt, [&] { ++abgaenge; });
            ASSERT_TRUE(genommen || a != A::Lebenszeichen) << "a PONG was refused";
            ASSERT_EQ(genommen, !voll || (wartetSchon && a == A::Pflege)) << "refused for no full kind";
            if (genommen) {
                ++erwarteteAbgaenge;
                if (!wartetSchon) gestellt[a].push_back(n);
                ASSERT_TRUE(!wartetSchon || a == A::Pflege || a == A::Lebenszeichen);
                ++erwartet[n];
                art[n] = a;
            }
        };
        const int schritte = 20 + Wurf(60);
        for (int s = 0; s < schritte; ++s) {
            switch (Wurf(5)) {
                case 0:
                case 1: Stellen(arten[Wurf(5)]); break;
                case 2: jetzt += Wurf(3) == 0 ? Wurf(10 * G) : Wurf(200); break;
                // A paste, a stranger's flood, a round of upkeep: many of a
                // kind at once, up to past its bound.
                case 3:
                    if (Wurf(4) == 0) {
                        const A a = arten[1 + Wurf(4)];
                        for (int i = Wurf(80); i > 0 && !HasFatalFailure(); --i) Stellen(a);
                    }
                    break;
                case 4: break;
            }
            if (HasFatalFailure()) return;
            Nehmen();
            if (HasFatalFailure()) return;
        }
        // Everything taken leaves in the end, once.
        for (int i = 0; i < 500 && q.Wartend() > 0; ++i) {
            jetzt += G;
            Nehmen();
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(q.Wartend(), 0u);
        EXPECT_EQ(weg.size(), static_cast<std::size_t>(std::count_if(erwartet.begin(), erwartet.end(),
                                                                     [](const auto& e) { return e.second > 0; })));
        EXPECT_EQ(abgaenge, erwarteteAbgaenge);
    }
}

}  // namespace
}  // namespace dozo
