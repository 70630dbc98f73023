// The foyer and table lists from collected names replies.
#include <gtest/gtest.h>

#include "game/tisch.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/listen.h"

namespace dozo {
namespace {

using Liste = std::vector<std::string>;

TEST(Lobbylisten, FoyerUndTischeImFoyerfenster) {
    Tisch t;
    test::ImFoyer(t);
    // An operator, a plain nick, a voiced nick, and two blanks in a row.
    t.Lobby.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :zora @Op  +Vic\r";
    t.Lobby.FoyerNamenKomplett = -1;
    FoyerlisteFuellen(t);
    EXPECT_EQ(t.Lobby.Foyerliste, (Liste{"+Vic", "Op", "zora"}));
    EXPECT_EQ(t.Lobby.FoyerNamensliste, "");
    EXPECT_EQ(t.Lobby.FoyerNamenKomplett, 0);

    // A list split over two replies gives the nicks of both, no server words.
    t.Lobby.RaumNamensliste =
        "\n:irc.test 353 Bob = +REVUVO300 :Ann Cid\n:irc.test 353 Bob = +REVUVO300 :bea";
    TischlisteFuellen(t);
    EXPECT_EQ(t.Lobby.Tischliste, (Liste{"Tisch von Ann", "Tisch von bea", "Tisch von Cid"}));
    EXPECT_EQ(t.Lobby.RaumNamensliste, "");
}

TEST(Lobbylisten, ImChatfensterEinmalJeTisch) {
    Tisch t;
    test::ImFoyer(t);
    t.Lobby.LobbyChatOffen = -1;
    t.Lobby.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :Zed Ann";
    FoyerlisteFuellen(t);
    t.Lobby.RaumNamensliste = "\n:irc.test 353 Bob = +REVUVO300 :Hugo Ida";
    TischlisteFuellen(t);
    t.Lobby.RaumNamensliste = "\n:irc.test 353 Bob = +REVUVO300 :Ida Kai";
    TischlisteFuellen(t);
    EXPECT_EQ(t.Lobby.ChatFoyerliste, (Liste{"Zed", "Ann", "(Hugo)", "(Ida)", "(Kai)"}));
    EXPECT_TRUE(t.Lobby.Foyerliste.empty());
    EXPECT_TRUE(t.Lobby.Tischliste.empty());
}

TEST(Lobbylisten, TextOhneNamenBleibtStehen) {
    Tisch t;
    test::ImFoyer(t);
    t.Lobby.FoyerNamensliste = "\n:";
    t.Lobby.FoyerNamenKomplett = -1;
    FoyerlisteFuellen(t);
    EXPECT_EQ(t.Lobby.FoyerNamensliste, "\n:");
    EXPECT_TRUE(t.Lobby.Foyerliste.empty());
}

}  // namespace
}  // namespace dozo
