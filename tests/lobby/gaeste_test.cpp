// Who sits at the tables, asked with one NAMES for every channel: how its
// answer is read in the order a server may give it, and how a server that
// answers it otherwise is asked each table's channel instead.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/tisch.h"
#include "lobby/auswertung.h"
#include "lobby/befehle.h"
#include "lobby/listen.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/lobbywerte.h"
#include "lobby/zeilen.h"

namespace dozo {
namespace {

using Liste = std::vector<std::string>;

struct Lage {
    Tisch t;
    Lobbywerte L;
    const Dienstwerte d;
    test::Mitschrift aus;
    Lage() { test::ImFoyer(L); }
    void Zeilen(std::string puffer) { AlleZeilenVerarbeiten(t, L, d, aus, puffer); }
    Liste Gesendet() {
        Liste g = aus.gesendet;
        aus.gesendet.clear();
        aus.arten.clear();
        return g;
    }
};

std::string Namen(const std::string& kanal, const std::string& nicks) {
    return ":irc.test 353 Bob = " + kanal + " :" + nicks + "\r\n";
}
// Many nicks, in lines as a server sends them.
std::string VieleNamen(const std::string& kanal, const Liste& nicks) {
    std::string zeilen, zeile;
    for (const auto& n : nicks) {
        zeile += (zeile.empty() ? "" : " ") + n;
        if (zeile.size() > 400) zeilen += Namen(kanal, std::exchange(zeile, {}));
    }
    return zeile.empty() ? zeilen : zeilen + Namen(kanal, zeile);
}
const std::string Ende = ":irc.test 366 Bob * :End of NAMES list\r\n";

TEST(Tischgaeste, EineFrageFuerAlleKanaele) {
    struct Fall {
        const char* name;
        std::string antwort;  // the server's answer to the one NAMES
        Liste foyer;           // the free people of the foyer then
        Liste tische;
        Gaestestand stand;
        Liste danach;  // what the lobby asks next
    };
    const std::string foyer = Namen("+REVUVOFOYER", "Bob Ann Cid Dan Eve");
    const std::string tische = Namen("+REVUVO300", "Zora Wim");
    const std::vector<Fall> faelle = {
        {"the tables' channels before the tables channel", Namen("+REVUVOZora", "Cid") + Namen("+revuvowim", "Dan") +
                                                                 tische + foyer + Ende,
         {"Ann", "Bob", "Eve"}, {"Tisch von Wim", "Tisch von Zora"}, Gaestestand::Bekannt, {}},
        {"a channel that is no table's, and the nobody's list", tische + Namen("+REVUVOEve", "Ann") + foyer +
                                                                    ":irc.test 353 Bob * * :Ole\r\n" + Ende,
         {"Ann", "Bob", "Cid", "Dan", "Eve"}, {"Tisch von Wim", "Tisch von Zora"}, Gaestestand::Bekannt, {}},
        // An empty channel is not named: no table.
        {"no tables", foyer + Ende, {"Ann", "Bob", "Cid", "Dan", "Eve"}, {}, Gaestestand::Bekannt, {}},
        {"answered for no channel", Ende, {}, {}, Gaestestand::Einzeln,
         {"NAMES +REVUVO300", "NAMES +REVUVOFOYER"}},
        {"refused", ":irc.test 461 Bob NAMES :Not enough parameters\r\n", {}, {}, Gaestestand::Einzeln,
         {"NAMES +REVUVO300", "NAMES +REVUVOFOYER"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Lage l;
        // The logon's first asking, as one line of the upkeep.
        TischgaesteAnfordern(l.t, l.L, l.d, l.aus);
        EXPECT_EQ(l.aus.arten, std::vector<Sendeart>{Sendeart::Pflege});
        EXPECT_EQ(l.Gesendet(), Liste{"NAMES"});
        EXPECT_EQ(l.L.Gaeste.Stand(), Gaestestand::Offen);
        l.Zeilen(f.antwort);
        EXPECT_EQ(l.L.Foyerliste, f.foyer);
        EXPECT_EQ(l.L.Tischliste, f.tische);
        EXPECT_EQ(l.L.Gaeste.Stand(), f.stand);
        EXPECT_EQ(l.Gesendet(), f.danach);
        // The server's refusal of the lobby's own question is nothing to tell the player.
        EXPECT_EQ(l.L.FoyerChat.find("abgewiesen"), std::string::npos);
    }
}

// However many tables: one line a round; a server that answers it for no
// channel is asked the tables' channels, in as few lines as fit, and the
// two channels as before; one that leaves it unanswered likewise at the
// next round.
TEST(Tischgaeste, EineZeileJeRundeWieVieleTischeAuchSind) {
    Lage l;
    Liste wirte;
    for (int i = 0; i < 1200; ++i) wirte.push_back("W" + std::to_string(i));
    l.Zeilen(VieleNamen("+REVUVO300", wirte) + ":irc.test 366 Bob +REVUVO300 :End\r\n");
    for (int runde = 0; runde < 3; ++runde) {
        TischgaesteAnfordern(l.t, l.L, l.d, l.aus);
        EXPECT_EQ(l.Gesendet(), Liste{"NAMES"});
        l.Zeilen(Namen("+REVUVOW7", "Ann") + Namen("+REVUVOFOYER", "Bob Ann") + VieleNamen("+REVUVO300", wirte) + Ende);
        EXPECT_TRUE(AmTisch(l.L, "Ann"));
    }
    TischgaesteAnfordern(l.t, l.L, l.d, l.aus);
    l.Gesendet();
    // No end line until the next round.
    LobbyrundeAnfordern(l.t, l.L, l.d, l.aus);
    EXPECT_EQ(l.L.Gaeste.Stand(), Gaestestand::Einzeln);
    const Liste einzeln = l.Gesendet();
    ASSERT_GE(einzeln.size(), 3u);
    EXPECT_EQ(einzeln[0], "NAMES +REVUVO300");
    EXPECT_EQ(einzeln[1], "NAMES +REVUVOFOYER");
    EXPECT_EQ(einzeln[2].rfind("NAMES +REVUVOW0,+REVUVOW1,", 0), 0u);
    EXPECT_LE(einzeln.size(), 2u + 1200u * 10u / 400u);
    // A new connection asks the one line again.
    l.L.Gaeste.Vergessen();
    l.L.TischkanaeleOffen.clear();
    TischgaesteAnfordern(l.t, l.L, l.d, l.aus);
    EXPECT_EQ(l.Gesendet(), Liste{"NAMES"});
}

}  // namespace
}  // namespace dozo
