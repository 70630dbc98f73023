// The roles are written by the network side alone: what a new partie and the
// lobby's choices make of them at the network port and at a table without a
// network.
#include <gtest/gtest.h>

#include "game/netzrolle.h"
#include "game/tisch.h"
#include "net/netzport.h"

namespace dozo {
namespace {

// Each case gives the table's state before NeuePartieRolle and the Netzspiel expected afterwards,
// once at a NetzPort and once at a plain Netz.
TEST(Rolle, EineNeuePartieBleibtNurAmLobbytischMitNachzueglernEinNetzspiel) {
    const struct {
        const char* name;
        int netzspiel, lobbyspiel, istServer, nachzuegler, verbunden;
        int amPort, ohneNetz;  // Netzspiel afterwards
    } faelle[] = {
        {"offline", 0, 0, 0, 0, 1, 0, 0},
        {"the last game's network game, nobody left", -1, 0, -1, 0, 1, 0, 0},
        {"players still connected", -1, 0, -1, 0, 2, -1, -1},
        {"lobby table with late joiners, alone", 0, -1, -1, -1, 1, -1, 0},
        {"lobby table without late joiners", -1, -1, -1, 0, 1, 0, 0},
        {"lobby table of another host", -1, -1, 0, -1, 1, 0, 0},
    };
    for (const auto& f : faelle) {
        for (bool amPort : {true, false}) {
            Tisch t;
            NetzPort port(t);
            Netz ohneNetz;
            t.Netz.Netzspiel = f.netzspiel;
            t.Netz.LobbySpiel = f.lobbyspiel;
            t.Netz.IstServer = f.istServer;
            t.Netz.NachzueglerErlaubt = f.nachzuegler;
            t.Netz.SpielerVerbunden = f.verbunden;
            // The reference is bound either to the port or to a plain Netz, so the same call is
            // checked at both.
            Netz& n = amPort ? static_cast<Netz&>(port) : ohneNetz;
            n.NeuePartieRolle(t);
            // "lobby table with late joiners, alone" turns Netzspiel from 0 to -1 at the port but
            // leaves it 0 headless; "players still connected" keeps -1 at both.
            EXPECT_EQ(t.Netz.Netzspiel, amPort ? f.amPort : f.ohneNetz) << f.name << (amPort ? "" : ", headless");
            // IstServer is never changed by a new partie.
            EXPECT_EQ(t.Netz.IstServer, f.istServer) << f.name;
        }
    }
}

TEST(Rolle, DieWahlDerLobbyNimmtNurDerNetzport) {
    Tisch t;
    NetzPort port(t);
    port.LobbyClientGewaehlt(t);
    EXPECT_TRUE(ClientGewaehlt(t));
    EXPECT_FALSE(HostGewaehlt(t));
    port.LobbyRollenLoesen(t);
    EXPECT_FALSE(ClientGewaehlt(t));
    port.LobbyHostGewaehlt(t);
    EXPECT_TRUE(HostGewaehlt(t));
    EXPECT_FALSE(ClientGewaehlt(t));
    // Choosing host sets the role only; Netzspiel stays 0.
    EXPECT_EQ(t.Netz.Netzspiel, 0) << "the lobby's choice starts no network game";
    port.LobbyRollenLoesen(t);
    EXPECT_FALSE(HostGewaehlt(t));

    // A table without a network takes no role.
    Tisch ohne;
    // A plain Netz ignores both lobby choices.
    Netz kopflos;
    kopflos.LobbyClientGewaehlt(ohne);
    kopflos.LobbyHostGewaehlt(ohne);
    EXPECT_FALSE(HostGewaehlt(ohne));
    EXPECT_FALSE(ClientGewaehlt(ohne));
    ohne.Netz.IstServer = -1;
    // Releasing the roles here leaves an IstServer that was set directly, so the host role still
    // reads as chosen.
    kopflos.LobbyRollenLoesen(ohne);
    EXPECT_TRUE(HostGewaehlt(ohne));
}

}  // namespace
}  // namespace dozo
