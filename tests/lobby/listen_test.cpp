// The foyer and table lists from collected names replies.
#include <gtest/gtest.h>

#include "game/tisch.h"
#include "lobby/lobbywerte.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/befehle.h"
#include "lobby/listen.h"
#include "lobby/zeilen.h"

namespace dozo {
namespace {

using Liste = std::vector<std::string>;

// A lobby in the foyer whose guests show in the foyer window or, with the
// chat open, in the chat window's list; names replies as the server sends
// them, one for the foyer's channel and one for the tables channel.
struct Foyerlage {
    Tisch t;
    Lobbywerte L;
    explicit Foyerlage(bool chat) {
        test::ImFoyer(L);
        L.LobbyChatOffen = chat ? -1 : 0;
    }
    const Liste& Gaeste() const { return L.LobbyChatOffen ? L.ChatFoyerliste : L.Foyerliste; }
    void Foyernamen(const std::string& nicks) {
        L.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :" + nicks;
        FoyerlisteFuellen(t, L);
    }
    void Tischnamen(const std::string& nicks) {
        L.RaumNamensliste = "\n:irc.test 353 Bob = +REVUVO300 :" + nicks;
        TischlisteFuellen(t, L);
    }
};

TEST(Lobbylisten, FoyerUndTischeImFoyerfenster) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    // An operator, a plain nick, a voiced nick, and two blanks in a row.
    L.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :zora @Op  +Vic\r";
    L.FoyerNamenKomplett = -1;
    FoyerlisteFuellen(t, L);
    EXPECT_EQ(L.Foyerliste, (Liste{"+Vic", "Op", "zora"}));
    EXPECT_EQ(L.FoyerNamensliste, "");
    EXPECT_EQ(L.FoyerNamenKomplett, 0);

    // A list split over two replies gives the nicks of both, no server words.
    L.RaumNamensliste =
        "\n:irc.test 353 Bob = +REVUVO300 :Ann Cid\n:irc.test 353 Bob = +REVUVO300 :bea";
    TischlisteFuellen(t, L);
    EXPECT_EQ(L.Tischliste, (Liste{"Tisch von Ann", "Tisch von bea", "Tisch von Cid"}));
    EXPECT_EQ(L.RaumNamensliste, "");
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
        Lobbywerte L;
        test::ImFoyer(L);
        std::string namen, wirte;
        for (const auto& n : foyer) namen = umgekehrt ? n + " " + namen : namen + " " + n;
        for (const auto& n : tische) wirte = umgekehrt ? n.substr(10) + " " + wirte : wirte + " " + n.substr(10);
        L.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :" + namen;
        FoyerlisteFuellen(t, L);
        EXPECT_EQ(L.Foyerliste, foyer);
        L.RaumNamensliste = "\n:irc.test 353 Bob = +REVUVO300 :" + wirte;
        TischlisteFuellen(t, L);
        EXPECT_EQ(L.Tischliste, tische);
    }
}

TEST(Lobbylisten, ImChatfensterEinmalJeTisch) {
    Foyerlage f(true);
    f.Foyernamen("Zed Ann");
    f.Tischnamen("Hugo Ida");
    f.Tischnamen("Ida Kai");
    EXPECT_EQ(f.L.ChatFoyerliste, (Liste{"Zed", "Ann", "(Hugo)", "(Ida)", "(Kai)"}));
    EXPECT_TRUE(f.L.Foyerliste.empty());
    EXPECT_TRUE(f.L.Tischliste.empty());
}

// A table's host and its players stay in the foyer's channel: a host is
// shown as its table, whichever list comes first, and a program at a table
// does not show itself as a guest.
TEST(Lobbylisten, AmTischKeinFoyergast) {
    for (const bool amTisch : {false, true}) {
        SCOPED_TRACE(amTisch ? "chat window" : "foyer window");
        Foyerlage f(amTisch);
        const Liste& gaeste = f.Gaeste();
        f.Foyernamen("Zed @Ann bob");
        EXPECT_EQ(gaeste, amTisch ? (Liste{"Zed", "Ann"}) : (Liste{"Ann", "bob", "Zed"}));
        f.Tischnamen("ann");
        EXPECT_EQ(gaeste, amTisch ? (Liste{"Zed", "(ann)"}) : (Liste{"bob", "Zed"}));
        // The next foyer list knows the host already.
        if (!amTisch) f.L.Foyerliste.clear();
        else f.L.ChatFoyerliste.clear();
        f.Foyernamen("Ann Zed");
        EXPECT_EQ(gaeste, (Liste{"Zed"}));
    }
}

// One who closed the last table is a guest again: a complete reply without
// a name means no table and no host, also when the foyer's list came first.
TEST(Lobbylisten, LetzterTischZuGastgeberWiederGast) {
    for (const bool chat : {false, true}) {
        SCOPED_TRACE(chat ? "chat window" : "foyer window");
        Foyerlage f(chat);
        Lobbywerte& L = f.L;
        const Liste& gaeste = f.Gaeste();
        f.Tischnamen("Ann");
        f.Foyernamen("Zed Ann");
        EXPECT_EQ(gaeste, chat ? (Liste{"(Ann)", "Zed"}) : (Liste{"Zed"}));
        // An end line that has not come leaves the tables as they are.
        TischlisteFuellen(f.t, L);
        EXPECT_EQ(L.Tischhosts, (Liste{"Ann"}));
        // Ann parts the tables channel; the next refresh brings its end line alone.
        // Each refresh fills the lists anew, as the timer does.
        L.Tischliste.clear();
        L.Foyerliste.clear();
        L.ChatFoyerliste.clear();
        L.Tischgaeste = {"Kai"};
        f.Foyernamen("Zed Ann");
        EXPECT_EQ(gaeste, (Liste{"Zed"}));
        L.RaumNamenKomplett = -1;
        TischlisteFuellen(f.t, L);
        EXPECT_TRUE(L.Tischhosts.empty());
        EXPECT_TRUE(L.Tischgaeste.empty());
        EXPECT_TRUE(L.Tischliste.empty());
        EXPECT_EQ(L.RaumNamenKomplett, 0);
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "Ann"}) : (Liste{"Ann", "Zed"}));
    }
}

// A player at a table is known from the table's own channel: he leaves the
// foyer's list like a host, and is a guest again once he left the table.
// Replies for channels nobody asked change nothing.
TEST(Lobbylisten, SpielerAmTischSindKeineFoyergaeste) {
    for (const bool chat : {false, true}) {
        SCOPED_TRACE(chat ? "chat window" : "foyer window");
        Foyerlage f(chat);
        Tisch& t = f.t;
        Lobbywerte& L = f.L;
        const Liste& gaeste = f.Gaeste();
        const Dienstwerte d;
        test::Mitschrift aus;
        auto Zeilen = [&](std::string puffer) { AlleZeilenVerarbeiten(t, L, d, aus, puffer); };
        f.Foyernamen("Zed Kai Hugo Eve");
        f.Tischnamen("Hugo");
        TischkanaeleAnfordern(t, L, d, aus);
        EXPECT_EQ(aus.gesendet, (Liste{"NAMES +REVUVOHugo"}));
        Zeilen(":irc.test 353 Bob = +REVUVOEve :Zed\r\n:irc.test 366 Bob +REVUVOEve :End\r\n"
               ":Eve!e@h PRIVMSG Bob :x 353 Bob = +REVUVOHugo :Zed\r\n");
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "Kai", "Eve", "(Hugo)"}) : (Liste{"Eve", "Kai", "Zed"}));
        Zeilen(":irc.test 353 Bob = +REVUVOHugo :Kai\r\n");
        EXPECT_FALSE(AmTisch(L, "Kai"));
        Zeilen(":irc.test 366 Bob +revuvohugo :End of NAMES list\r\n");
        EXPECT_TRUE(AmTisch(L, "kai"));
        EXPECT_FALSE(AmTisch(L, "Zed"));
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "Eve", "(Hugo)"}) : (Liste{"Eve", "Zed"}));
        EXPECT_TRUE(L.TischkanaeleOffen.empty());
        // Kai left the table: its channel's reply is its end line alone.
        TischkanaeleAnfordern(t, L, d, aus);
        Zeilen(":irc.test 366 Bob +REVUVOHugo :End of NAMES list\r\n");
        EXPECT_FALSE(AmTisch(L, "Kai"));
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "Eve", "Kai", "(Hugo)"}) : (Liste{"Eve", "Kai", "Zed"}));
    }
}

TEST(Lobbylisten, NamenMitSteuerzeichenSindKeineNicks) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    // As the line parser hands them over: an undefined byte is U+001A.
    L.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :Ann E\x01ve Bo\x1a" "b Cid\x7f Dan\u0085";
    FoyerlisteFuellen(t, L);
    EXPECT_EQ(L.Foyerliste, (Liste{"Ann"}));
}

TEST(Lobbylisten, NamenOhneEndeBleibenBegrenzt) {
    // A server that sends names replies and never their end line.
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    const Dienstwerte dienste;
    test::Mitschrift aus;
    const std::string zeile = ":irc.test 353 Bob = +REVUVO300 :" + std::string(400, 'a') + "\r\n";
    for (int i = 0; i < 5000; ++i) {
        std::string puffer = zeile;
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    }
    EXPECT_LE(L.RaumNamensliste.size(), 32u * 1024u);
    EXPECT_GT(L.RaumNamensliste.size(), 0u);
}

TEST(Lobbylisten, TextOhneNamenBleibtStehen) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    L.FoyerNamensliste = "\n:";
    L.FoyerNamenKomplett = -1;
    FoyerlisteFuellen(t, L);
    EXPECT_EQ(L.FoyerNamensliste, "\n:");
    EXPECT_TRUE(L.Foyerliste.empty());
}

}  // namespace
}  // namespace dozo
