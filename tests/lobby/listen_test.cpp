// The foyer and table lists from collected names replies.
#include <gtest/gtest.h>

#include "game/tisch.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/listen.h"
#include "lobby/zeilen.h"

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

// As a German reader looks names up: an umlaut with its base letter, "ß"
// as "ss", case aside; alike names plain before accented, capitals first,
// whatever order they came in.
TEST(Lobbylisten, DeutscheSortierung) {
    const Liste foyer = {"Anne", "Änne", "anton", "Bert", "Öcal", "Oskar", "Strauß", "Strausz", "Ute", "Zoë", "zora"};
    const Liste tische = {"Tisch von Äbi", "Tisch von Adam", "Tisch von Ute"};
    for (const bool umgekehrt : {false, true}) {
        SCOPED_TRACE(umgekehrt ? "names in reverse" : "names in order");
        Tisch t;
        test::ImFoyer(t);
        std::string namen, wirte;
        for (const auto& n : foyer) namen = umgekehrt ? n + " " + namen : namen + " " + n;
        for (const auto& n : tische) wirte = umgekehrt ? n.substr(10) + " " + wirte : wirte + " " + n.substr(10);
        t.Lobby.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :" + namen;
        FoyerlisteFuellen(t);
        EXPECT_EQ(t.Lobby.Foyerliste, foyer);
        t.Lobby.RaumNamensliste = "\n:irc.test 353 Bob = +REVUVO300 :" + wirte;
        TischlisteFuellen(t);
        EXPECT_EQ(t.Lobby.Tischliste, tische);
    }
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

// A table's host and its players stay in the foyer's channel: a host is
// shown as its table, whichever list comes first, and a program at a table
// does not show itself as a guest.
TEST(Lobbylisten, AmTischKeinFoyergast) {
    for (const bool amTisch : {false, true}) {
        SCOPED_TRACE(amTisch ? "chat window" : "foyer window");
        Tisch t;
        test::ImFoyer(t);
        t.Lobby.LobbyChatOffen = amTisch ? -1 : 0;
        const Liste& gaeste = amTisch ? t.Lobby.ChatFoyerliste : t.Lobby.Foyerliste;
        t.Lobby.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :Zed @Ann bob";
        FoyerlisteFuellen(t);
        EXPECT_EQ(gaeste, amTisch ? (Liste{"Zed", "Ann"}) : (Liste{"Ann", "bob", "Zed"}));
        t.Lobby.RaumNamensliste = "\n:irc.test 353 Bob = +REVUVO300 :ann";
        TischlisteFuellen(t);
        EXPECT_EQ(gaeste, amTisch ? (Liste{"Zed", "(ann)"}) : (Liste{"bob", "Zed"}));
        // The next foyer list knows the host already.
        if (!amTisch) t.Lobby.Foyerliste.clear();
        else t.Lobby.ChatFoyerliste.clear();
        t.Lobby.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :Ann Zed";
        FoyerlisteFuellen(t);
        EXPECT_EQ(gaeste, (Liste{"Zed"}));
    }
}

TEST(Lobbylisten, NamenMitSteuerzeichenSindKeineNicks) {
    Tisch t;
    test::ImFoyer(t);
    // As the line parser hands them over: an undefined byte is U+001A.
    t.Lobby.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :Ann E\x01ve Bo\x1a" "b Cid\x7f Dan\u0085";
    FoyerlisteFuellen(t);
    EXPECT_EQ(t.Lobby.Foyerliste, (Liste{"Ann"}));
}

TEST(Lobbylisten, NamenOhneEndeBleibenBegrenzt) {
    // A server that sends names replies and never their end line.
    Tisch t;
    test::ImFoyer(t);
    const Dienstwerte dienste;
    test::Mitschrift aus;
    const std::string zeile = ":irc.test 353 Bob = +REVUVO300 :" + std::string(400, 'a') + "\r\n";
    for (int i = 0; i < 5000; ++i) {
        std::string puffer = zeile;
        VerarbeiteIRCZeile(t, dienste, aus, puffer);
    }
    EXPECT_LE(t.Lobby.RaumNamensliste.size(), 32u * 1024u);
    EXPECT_GT(t.Lobby.RaumNamensliste.size(), 0u);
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
