// The client's chat connection (Chatgast): a table of state and event, and
// generated sequences of the socket's, the timer's and the player's events
// with its invariants checked after every step.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <functional>
#include <random>
#include <string>

#include "net/chatgast.h"
#include "net/paarung.h"

namespace dozo {
namespace {

using G = Chatgast;
using S = G::Stand;
using W = G::Schritt;

const std::string K = "00112233445566aa";

// The record as the chat drives it: a step answered as the chat answers it
// (Aufbauen: a new socket; Spaeter: the timer armed).
struct Fahrer {
    G g;
    QTcpSocket a, b;
    bool timer = false;
    long long jetzt = 0;
    W Tun(W w) {
        if (g.StandJetzt() != S::Wartet) timer = false;
        if (w == W::Aufbauen) g.Aufbau(g.Socket() == &a ? &b : &a);
        if (w == W::Spaeter) timer = true;
        return w;
    }
    void Eingerichtet() {
        g.Einrichten("127.0.0.1", 7002);
        Tun(W::Aufbauen);
    }
    void Steht() {
        Eingerichtet();
        g.Verbunden();
    }
    W Verloren(bool spiel = true) {
        g.Loesen();
        return Tun(g.Verloren(jetzt, spiel));
    }
    // Each attempt of the round fails before it stands.
    void Erschoepft() {
        Steht();
        Verloren();
        for (int i = 0; i < G::MaxVersuche; ++i) {
            Tun(g.Faellig(true));
            g.Fehler();
            Verloren();
        }
    }
};

TEST(Chatgast, ZustandUndEreignis) {
    struct Fall {
        const char* was;
        std::function<void(Fahrer&)> vorher;
        std::function<W(Fahrer&)> ereignis;
        S stand;
        W schritt;
    };
    const auto nichts = [](Fahrer&) {};
    const Fall faelle[] = {
        {"Aus: nothing builds it", nichts, [](Fahrer& f) { return f.g.Wiederholen(true, true); }, S::Aus, W::Nichts},
        {"Aus: a connect event of an old socket changes nothing", nichts,
         [](Fahrer& f) {
             f.g.Verbunden();
             return W::Nichts;
         },
         S::Aus, W::Nichts},
        {"Baut, it connects", [](Fahrer& f) { f.Eingerichtet(); },
         [](Fahrer& f) {
             f.g.Verbunden();
             return W::Nichts;
         },
         S::Steht, W::Nichts},
        {"Baut, a line typed: the attempt is left to finish", [](Fahrer& f) { f.Eingerichtet(); },
         [](Fahrer& f) { return f.Tun(f.g.Wiederholen(true, true)); }, S::Baut, W::Nichts},
        {"Steht, lost while the game stands: the next attempt later", [](Fahrer& f) { f.Steht(); },
         [](Fahrer& f) { return f.Verloren(); }, S::Wartet, W::Spaeter},
        {"Steht, lost with the game connection gone", [](Fahrer& f) { f.Steht(); },
         [](Fahrer& f) { return f.Verloren(false); }, S::Getrennt, W::Nichts},
        {"Steht, ended for good", [](Fahrer& f) { f.Steht(); },
         [](Fahrer& f) {
             f.g.Beenden();
             return f.Tun(f.g.Wiederholen(true, true));
         },
         S::Aus, W::Nichts},
        {"Wartet, its time came", [](Fahrer& f) { f.Steht(); f.Verloren(); },
         [](Fahrer& f) { return f.Tun(f.g.Faellig(true)); }, S::Baut, W::Aufbauen},
        {"Wartet, its time came with the game connection gone", [](Fahrer& f) { f.Steht(); f.Verloren(); },
         [](Fahrer& f) { return f.Tun(f.g.Faellig(false)); }, S::Getrennt, W::Nichts},
        {"Wartet, lost again: still one attempt due", [](Fahrer& f) { f.Steht(); f.Verloren(); },
         [](Fahrer& f) { return f.Tun(f.g.Wiederholen(false, true)); }, S::Wartet, W::Nichts},
        {"Wartet, a line typed: at once", [](Fahrer& f) { f.Steht(); f.Verloren(); },
         [](Fahrer& f) { return f.Tun(f.g.Wiederholen(true, true)); }, S::Baut, W::Aufbauen},
        {"Getrennt, the round's attempts spent: the player is told", [](Fahrer& f) {
             f.Erschoepft();
         },
         [](Fahrer&) { return W::Nichts; }, S::Unterbrochen, W::Nichts},
        {"Unterbrochen, lost again: told once only", [](Fahrer& f) { f.Erschoepft(); },
         [](Fahrer& f) { return f.Tun(f.g.Wiederholen(false, true)); }, S::Unterbrochen, W::Nichts},
        {"Unterbrochen, a line typed: a new round at once", [](Fahrer& f) { f.Erschoepft(); },
         [](Fahrer& f) { return f.Tun(f.g.Wiederholen(true, true)); }, S::Baut, W::Aufbauen},
        {"Unterbrochen, a new key: a new round at once", [](Fahrer& f) { f.Erschoepft(); },
         [](Fahrer& f) {
             EXPECT_TRUE(f.g.SchluesselKennen(K));
             return f.Tun(f.g.Wiederholen(true, true));
         },
         S::Baut, W::Aufbauen},
        {"Steht with its key past the host's time for one: its loss starts a new round",
         [](Fahrer& f) {
             f.Erschoepft();
             f.g.SchluesselKennen(K);
             f.Tun(f.g.Wiederholen(true, true));
             f.g.Verbunden();
             f.g.SchluesselGesendet(f.jetzt);
             f.jetzt += Chatpaarung::Schluesselfrist + 1;
         },
         [](Fahrer& f) { return f.Verloren(); }, S::Wartet, W::Spaeter},
        {"the round's last attempt lost before the key's time: told",
         [](Fahrer& f) {
             f.Steht();
             f.g.SchluesselKennen(K);
             f.g.SchluesselGesendet(f.jetzt);
             for (int i = 0; i < G::MaxVersuche; ++i) {
                 f.Verloren();
                 f.Tun(f.g.Faellig(true));
                 f.g.Verbunden();
             }
         },
         [](Fahrer& f) { return f.Verloren(); }, S::Unterbrochen, W::Melden},
        {"a line of the host's: the round starts anew",
         [](Fahrer& f) {
             f.Steht();
             for (int i = 0; i < G::MaxVersuche; ++i) {
                 f.Verloren();
                 f.Tun(f.g.Faellig(true));
                 f.g.Verbunden();
             }
             f.g.ZeileKam();
         },
         [](Fahrer& f) { return f.Verloren(); }, S::Wartet, W::Spaeter},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Fahrer x;
        f.vorher(x);
        EXPECT_EQ(f.ereignis(x), f.schritt);
        EXPECT_EQ(x.g.StandJetzt(), f.stand);
    }
}

TEST(Chatgast, DerSchluesselGehtEinmalJeVerbindung) {
    Fahrer f;
    f.Steht();
    EXPECT_FALSE(f.g.SchluesselFaellig()) << "no key known";
    EXPECT_FALSE(f.g.SchluesselKennen(""));
    EXPECT_TRUE(f.g.SchluesselKennen(K));
    EXPECT_TRUE(f.g.SchluesselFaellig());
    f.g.SchluesselGesendet(0);
    EXPECT_FALSE(f.g.SchluesselFaellig());
    EXPECT_FALSE(f.g.SchluesselKennen(K)) << "the same key again";
    f.Verloren();
    f.Tun(f.g.Faellig(true));
    EXPECT_TRUE(f.g.SchluesselFaellig()) << "a new connection brings it again";
    // A new setup forgets the key and the standing, not whether it ever failed.
    f.g.Fehler();
    f.g.Vergessen();
    EXPECT_FALSE(f.g.EinmalVerbunden());
    EXPECT_FALSE(f.g.Gescheitert()) << "it had stood";
    f.Eingerichtet();
    EXPECT_EQ(f.g.Schluessel(), "");
    f.g.Fehler();
    EXPECT_TRUE(f.g.Gescheitert()) << "failed before it ever stood";
}

// Generated sequences of the events the connection meets: it connects or
// fails, is lost, its timer comes, the player types, a key comes, the game
// connection goes and comes back, a host's line arrives, time jumps. After
// every step: a socket exactly while it builds or stands; the timer armed
// exactly while it waits; no more than MaxVersuche attempts a round; the
// player told at most once a round; nothing after its end.
TEST(Chatgast, ErzeugteFolgen) {
    for (unsigned saat = 1; saat <= 2000; ++saat) {
        SCOPED_TRACE("saat " + std::to_string(saat));
        std::mt19937 zufall(saat);
        const auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
        Fahrer f;
        f.Eingerichtet();
        bool spiel = true;
        int versuche = 0, gemeldet = 0;
        long long schluesselUm = -1;  // when the key went out on this connection
        const auto runde = [&] {
            versuche = 0;
            gemeldet = 0;
        };
        const auto zaehlen = [&](W w) {
            if (w == W::Spaeter) ++versuche;
            if (w == W::Melden) ++gemeldet;
        };
        for (int schritt = 0; schritt < 80; ++schritt) {
            const S vorher = f.g.StandJetzt();
            switch (wuerfel(10)) {
                case 0:
                    f.g.Verbunden();
                    break;
                case 1:  // an attempt fails, or a connection is lost
                    if (!f.g.Socket()) break;
                    // One that stood with its key past the host's time was
                    // paired: its loss begins a new round.
                    if (schluesselUm >= 0 && f.jetzt - schluesselUm > Chatpaarung::Schluesselfrist) runde();
                    f.g.Fehler();
                    zaehlen(f.Verloren(spiel));
                    break;
                case 2:
                    if (f.timer) zaehlen(f.Tun(f.g.Faellig(spiel)));
                    break;
                case 3:  // the player types a line that cannot go
                    if (f.g.Socket() && f.g.StandJetzt() == S::Steht) break;
                    if (spiel && f.g.StandJetzt() != S::Aus) runde();
                    zaehlen(f.Tun(f.g.Wiederholen(true, spiel)));
                    break;
                case 4:
                    if (f.g.SchluesselKennen("00000000000000" + std::to_string(10 + wuerfel(3))) && !f.g.Socket()) {
                        if (spiel && f.g.StandJetzt() != S::Aus) runde();
                        zaehlen(f.Tun(f.g.Wiederholen(true, spiel)));
                    }
                    if (f.g.SchluesselFaellig() && f.g.StandJetzt() == S::Steht) {
                        f.g.SchluesselGesendet(f.jetzt);
                        schluesselUm = f.jetzt;
                    }
                    break;
                case 5:
                    spiel = !spiel;
                    break;
                case 6:
                    if (f.g.StandJetzt() == S::Steht) {
                        f.g.ZeileKam();
                        runde();
                    }
                    break;
                case 7:
                    if (wuerfel(20) == 0) {
                        f.g.Beenden();
                        f.timer = false;  // the chat stops it with the end
                    }
                    break;
                default:
                    f.jetzt += wuerfel(2) ? 100 : 1 + wuerfel(2 * Chatpaarung::Schluesselfrist);
                    break;
            }
            const S jetzt = f.g.StandJetzt();
            if (f.g.SchluesselFaellig() || f.g.Schluessel().empty()) schluesselUm = -1;
            if (vorher == S::Aus) {
                ASSERT_EQ(jetzt, S::Aus) << "nothing after its end";
            }
            ASSERT_EQ(f.g.Socket() != nullptr, jetzt == S::Baut || jetzt == S::Steht);
            ASSERT_EQ(f.timer, jetzt == S::Wartet);
            if (jetzt == S::Steht) {
                ASSERT_TRUE(f.g.EinmalVerbunden());
            }
            ASSERT_LE(versuche, G::MaxVersuche);
            ASSERT_LE(gemeldet, 1);
            if (jetzt == S::Unterbrochen) {
                ASSERT_EQ(gemeldet, 1);
            }
        }
    }
}

}  // namespace
}  // namespace dozo
