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
// them, one for the foyer's channel and one for the tables channel, each
// taken by the refresh as the timer does.
struct Foyerlage {
    Tisch t;
    Lobbywerte L;
    const Dienstwerte d;
    test::Mitschrift aus;
    explicit Foyerlage(bool chat) {
        test::ImFoyer(L);
        L.LobbyChatOffen = chat ? -1 : 0;
    }
    const Liste& Gaeste() const { return L.LobbyChatOffen ? L.ChatFoyerliste : L.Foyerliste; }
    void Zeilen(std::string puffer) { AlleZeilenVerarbeiten(t, L, d, aus, puffer); }
    // A names reply and its end line.
    void Antwort(const std::string& kanal, const std::string& nicks) {
        Zeilen(":irc.test 353 Bob = " + kanal + " :" + nicks + "\r\n:irc.test 366 Bob " + kanal + " :End of NAMES list\r\n");
    }
    void Foyernamen(const std::string& nicks) {
        Antwort("+REVUVOFOYER", nicks);
        FoyerlisteFuellen(t, L);
    }
    void Tischnamen(const std::string& nicks) {
        Antwort("+REVUVO300", nicks);
        TischlisteFuellen(t, L);
    }
    // Who sits at the tables asked, as the refresh asks, and every table's
    // own channel answering with nobody.
    void TischeLeer() {
        TischkanaeleAnfordern(t, L, d, aus);
        const Liste gefragt = L.TischkanaeleOffen;
        for (const auto& k : gefragt) Zeilen(":irc.test 366 Bob " + k + " :End of NAMES list\r\n");
    }
};

TEST(Lobbylisten, FoyerUndTischeImFoyerfenster) {
    Foyerlage f(false);
    Lobbywerte& L = f.L;
    // An operator, a plain nick, a voiced nick, and two blanks in a row.
    f.Zeilen(":irc.test 353 Bob = +REVUVOFOYER :zora @Op  +Vic\r\n:irc.test 366 Bob +REVUVOFOYER :End\r\n");
    EXPECT_EQ(L.FoyerNamensliste, "");
    EXPECT_EQ(L.FoyerNamenKomplett, -1);
    // Nobody is free before it is known whether he sits at a table: the
    // tables channel is empty, so nobody does.
    EXPECT_TRUE(L.Foyerliste.empty());
    f.Zeilen(":irc.test 366 Bob +REVUVO300 :End\r\n");
    FoyerlisteFuellen(f.t, L);
    EXPECT_EQ(L.Foyerliste, (Liste{"+Vic", "Op", "zora"}));
    EXPECT_EQ(L.FoyerNamenKomplett, 0);

    // A list split over two replies gives the nicks of both, no server words.
    f.Zeilen(":irc.test 353 Bob = +REVUVO300 :Ann Cid\r\n:irc.test 353 Bob = +REVUVO300 :bea\r\n"
             ":irc.test 366 Bob +REVUVO300 :End\r\n");
    TischlisteFuellen(f.t, L);
    EXPECT_EQ(L.Tischliste, (Liste{"Tisch von Ann", "Tisch von bea", "Tisch von Cid"}));
    EXPECT_EQ(L.RaumNamensliste, "");
    EXPECT_EQ(L.RaumNamenKomplett, 0);
}

// As a German reader looks names up: an umlaut with its base letter, "ß"
// as "ss", case aside; alike names plain before accented, capitals first,
// whatever order they came in.
TEST(Lobbylisten, DeutscheSortierung) {
    const Liste foyer = {"Anne", "Änne", "anton", "Bert", "Öcal", "Oskar", "Strauß", "Strausz", "Ute", "Zoë", "zora"};
    const Liste tische = {"Tisch von Äbi", "Tisch von Adam", "Tisch von Ulf"};
    for (const bool umgekehrt : {false, true}) {
        SCOPED_TRACE(umgekehrt ? "names in reverse" : "names in order");
        Foyerlage f(false);
        std::string namen, wirte;
        for (const auto& n : foyer) namen = umgekehrt ? n + " " + namen : namen + " " + n;
        for (const auto& n : tische) wirte = umgekehrt ? n.substr(10) + " " + wirte : wirte + " " + n.substr(10);
        f.Foyernamen(namen);
        f.Tischnamen(wirte);
        f.TischeLeer();
        EXPECT_EQ(f.L.Foyerliste, foyer);
        EXPECT_EQ(f.L.Tischliste, tische);
    }
}

// Each table once, however often the tables' reply names it; a host the
// last reply does not name hosts no longer.
TEST(Lobbylisten, ImChatfensterEinmalJeTisch) {
    Foyerlage f(true);
    f.Foyernamen("Zed Ann");
    f.Tischnamen("Hugo Ida");
    f.Tischnamen("Ida Kai Ida");
    f.TischeLeer();
    EXPECT_EQ(f.L.ChatFoyerliste, (Liste{"Zed", "Ann", "(Ida)", "(Kai)"}));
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
        EXPECT_TRUE(gaeste.empty());
        f.Tischnamen("ann");
        f.TischeLeer();
        EXPECT_EQ(gaeste, amTisch ? (Liste{"Zed", "(ann)"}) : (Liste{"bob", "Zed"}));
        // The next foyer list knows the host already.
        f.Foyernamen("Ann Zed");
        EXPECT_EQ(gaeste, amTisch ? (Liste{"Zed", "(Ann)"}) : (Liste{"Zed"}));
    }
}

// One who closed the last table is a guest again, and whoever sat at it
// too: a complete reply without a name means no table and no host.
TEST(Lobbylisten, LetzterTischZuGastgeberWiederGast) {
    for (const bool chat : {false, true}) {
        SCOPED_TRACE(chat ? "chat window" : "foyer window");
        Foyerlage f(chat);
        Lobbywerte& L = f.L;
        const Liste& gaeste = f.Gaeste();
        f.Foyernamen("Zed Ann Kai");
        f.Tischnamen("Ann");
        TischkanaeleAnfordern(f.t, L, f.d, f.aus);
        f.Antwort("+REVUVOAnn", "Kai");
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "(Ann)"}) : (Liste{"Zed"}));
        // Ann parts the tables channel; the next refresh brings its end
        // line alone. The foyer's reply before it leaves the tables as they are.
        f.Foyernamen("Zed Ann Kai");
        EXPECT_EQ(Tischhosts(L), (Liste{"Ann"}));
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "(Ann)"}) : (Liste{"Zed"}));
        f.Zeilen(":irc.test 366 Bob +REVUVO300 :End of NAMES list\r\n");
        EXPECT_EQ(L.RaumNamenKomplett, -1);
        TischlisteFuellen(f.t, L);
        EXPECT_TRUE(Tischhosts(L).empty());
        EXPECT_FALSE(AmTisch(L, "Kai"));
        EXPECT_TRUE(L.Tischliste.empty());
        EXPECT_EQ(L.RaumNamenKomplett, 0);
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "Ann", "Kai"}) : (Liste{"Ann", "Kai", "Zed"}));
    }
}

// A player at a table is known from the table's own channel: he leaves the
// foyer's list like a host, and is a guest again once he left the table.
// Until the tables' own channels have answered nobody is shown as free.
// Replies for channels nobody asked change nothing.
TEST(Lobbylisten, SpielerAmTischSindKeineFoyergaeste) {
    for (const bool chat : {false, true}) {
        SCOPED_TRACE(chat ? "chat window" : "foyer window");
        Foyerlage f(chat);
        Tisch& t = f.t;
        Lobbywerte& L = f.L;
        const Liste& gaeste = f.Gaeste();
        f.Foyernamen("Zed Kai Hugo Eve");
        f.Tischnamen("Hugo");
        TischkanaeleAnfordern(t, L, f.d, f.aus);
        EXPECT_EQ(f.aus.gesendet, (Liste{"NAMES +REVUVOHugo"}));
        f.Zeilen(":irc.test 353 Bob = +REVUVOEve :Zed\r\n:irc.test 366 Bob +REVUVOEve :End\r\n"
                 ":Eve!e@h PRIVMSG Bob :x 353 Bob = +REVUVOHugo :Zed\r\n");
        EXPECT_EQ(gaeste, chat ? (Liste{"(Hugo)"}) : (Liste{}));
        f.Zeilen(":irc.test 353 Bob = +REVUVOHugo :Kai\r\n");
        EXPECT_FALSE(AmTisch(L, "Kai"));
        f.Zeilen(":irc.test 366 Bob +revuvohugo :End of NAMES list\r\n");
        EXPECT_TRUE(AmTisch(L, "kai"));
        EXPECT_FALSE(AmTisch(L, "Zed"));
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "Eve", "(Hugo)"}) : (Liste{"Eve", "Zed"}));
        EXPECT_TRUE(L.TischkanaeleOffen.empty());
        // Kai left the table: its channel's reply is its end line alone.
        f.TischeLeer();
        EXPECT_FALSE(AmTisch(L, "Kai"));
        EXPECT_EQ(gaeste, chat ? (Liste{"Zed", "Kai", "Eve", "(Hugo)"}) : (Liste{"Eve", "Kai", "Zed"}));
    }
}

// Between two refreshes the lists follow the channels' events at once, as
// an IRC client's do; what is no user's event, or not of the lobby's two
// channels, changes nothing.
TEST(Lobbylisten, EreignisseZwischenDenAntworten) {
    Foyerlage f(false);
    f.Foyernamen("Ann Bert Cora Hugo");
    f.Tischnamen("Hugo");
    f.TischeLeer();
    ASSERT_EQ(f.L.Foyerliste, (Liste{"Ann", "Bert", "Cora"}));
    const struct {
        const char* zeile;
        Liste foyer, tische;
    } schritte[] = {
        {":Dan!d@h JOIN :+REVUVOFOYER", {"Ann", "Bert", "Cora", "Dan"}, {"Tisch von Hugo"}},
        {":Bert!b@h QUIT :weg", {"Ann", "Cora", "Dan"}, {"Tisch von Hugo"}},
        {":Ann!a@h NICK :Anna", {"Anna", "Cora", "Dan"}, {"Tisch von Hugo"}},
        {":Op!o@h KICK +REVUVOFOYER cora :raus", {"Anna", "Dan"}, {"Tisch von Hugo"}},
        {":Anna!a@h JOIN +REVUVO300", {"Dan"}, {"Tisch von Anna", "Tisch von Hugo"}},
        {":Hugo!h@h PART +REVUVO300 :zu", {"Dan", "Hugo"}, {"Tisch von Anna"}},
        {":Dan!d@h PART +REVUVOFOYER", {"Hugo"}, {"Tisch von Anna"}},
        {":Eve!e@h JOIN :+REVUVOEVE", {"Hugo"}, {"Tisch von Anna"}},
        {":irc.test QUIT :Hugo", {"Hugo"}, {"Tisch von Anna"}},
        {":Eve!e@h PRIVMSG Bob :x :Hugo!h@h QUIT", {"Hugo"}, {"Tisch von Anna"}},
        {":Op!o@h KICK +REVUVOFOYER Hu\x01go :raus", {"Hugo"}, {"Tisch von Anna"}},
        {":Hugo!h@h NICK :Hu\x01go", {"Hugo"}, {"Tisch von Anna"}},
        {":Anna!a@h QUIT :weg", {"Hugo"}, {}},
    };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.zeile);
        f.Zeilen(std::string(s.zeile) + "\r\n");
        EXPECT_EQ(f.L.Foyerliste, s.foyer);
        EXPECT_EQ(f.L.Tischliste, s.tische);
    }
}

// A burst of events read in one tick (a netsplit that heals) changes the
// members line by line and builds and draws the lists once, after the
// last line; lines that change nobody draw nothing.
TEST(Lobbylisten, EinSchwallEinNachziehen) {
    struct Zaehler : Lobbyanzeige {
        int zeichnen = 0;
        void LobbyZeichnen() override { ++zeichnen; }
    } port;
    Foyerlage f(false);
    f.t.ports.lobby = &port;
    f.Foyernamen("Ann Bert Cora");
    f.Tischnamen("");
    port.zeichnen = 0;
    const struct {
        const char* name;
        std::string zeilen;
        int zeichnen;
        Liste foyer;
    } faelle[] = {
        {"joins, a part, a quit and a rename",
         ":Dan!d@h JOIN :+REVUVOFOYER\r\n:Eve!e@h JOIN :+REVUVOFOYER\r\n:Bert!b@h PART +REVUVOFOYER\r\n"
         ":Cora!c@h QUIT :weg\r\n:Dan!d@h NICK :Dana\r\n",
         1, {"Ann", "Bob", "Dana", "Eve"}},
        {"who came and went within the tick", ":Kai!k@h JOIN :+REVUVOFOYER\r\n:Kai!k@h QUIT :weg\r\n", 1,
         {"Ann", "Bob", "Dana", "Eve"}},
        {"nobody changed", ":Zed!z@h PART +REVUVOFOYER\r\n:Op!o@h MODE +REVUVOFOYER +v Eve\r\n", 0,
         {"Ann", "Bob", "Dana", "Eve"}},
    };
    f.Zeilen(":Bob!b@h JOIN :+REVUVOFOYER\r\n");
    port.zeichnen = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f.Zeilen(fall.zeilen);
        EXPECT_EQ(port.zeichnen, fall.zeichnen);
        EXPECT_EQ(f.L.Foyerliste, fall.foyer);
        port.zeichnen = 0;
    }
}

// More people than a list shows: the lists show the first of them and the
// own nick always, and the lobby knows them all, refresh after refresh; a
// private choice of one past the bound stays his, and one who came after
// the reply is no stranger to the next.
TEST(Lobbylisten, UeberDieGrenzeWirdNiemandVergessen) {
    for (const bool chat : {false, true}) {
        SCOPED_TRACE(chat ? "chat window" : "foyer window");
        Foyerlage f(chat);
        std::string antwort;
        const std::size_t n = NamenHoechstens + 200;
        for (std::size_t i = 0; i < n; ++i) {
            if (i % 30 == 0) antwort += (i ? "\r\n" : "") + std::string(":irc.test 353 Bob = +REVUVOFOYER :");
            antwort += "Abe" + std::to_string(10000 + i) + " ";
        }
        // The own nick sorts after every guest, and comes last.
        antwort += "Bob\r\n:irc.test 366 Bob +REVUVOFOYER :End\r\n";
        for (int runde = 0; runde < 2; ++runde) {
            SCOPED_TRACE(runde == 0 ? "first refresh" : "second refresh");
            f.Zeilen(antwort);
            FoyerlisteFuellen(f.t, f.L);
            f.Tischnamen("");
            EXPECT_EQ(f.L.Leute.Anzahl(), n + 1);
            const Person* letzter = f.L.Leute.Unter("Abe" + std::to_string(10000 + n - 1));
            ASSERT_NE(letzter, nullptr);
            EXPECT_TRUE(FoyergastFrei(f.L, letzter->nummer));
            EXPECT_EQ(f.Gaeste().size(), NamenHoechstens);
            if (chat) {
                EXPECT_EQ(f.Gaeste().front(), "Abe10000");
            } else {
                EXPECT_EQ(f.Gaeste().back(), "Bob");
                EXPECT_EQ(f.Gaeste()[NamenHoechstens - 2], "Abe" + std::to_string(10000 + NamenHoechstens - 2));
            }
        }
    }
}

// A reply with more names than the lobby records was cut on its way: it
// declares nobody gone whom it did not name.
TEST(Lobbylisten, AbgeschnitteneAntwortErklaertNiemandenFuerFort) {
    Foyerlage f(false);
    f.Foyernamen("Zed");
    f.Tischnamen("");
    std::string antwort;
    for (std::size_t i = 0; i < LeuteHoechstens; ++i) {
        if (i % 40 == 0) antwort += (i ? "\r\n" : "") + std::string(":irc.test 353 Bob = +REVUVOFOYER :");
        antwort += "N" + std::to_string(i) + " ";
    }
    f.Zeilen(antwort + "\r\n:irc.test 366 Bob +REVUVOFOYER :End\r\n");
    ASSERT_NE(f.L.Leute.Unter("Zed"), nullptr);
    EXPECT_TRUE(f.L.Leute.Unter("Zed")->imFoyer);
    EXPECT_EQ(f.L.Leute.Anzahl(), LeuteHoechstens);
}

// A person first seen in the foyer's names reply, asked after the tables'
// when there is no table, is free at once, not unknown until the next round.
TEST(Lobbylisten, NeuerOhneTischeSofortFrei) {
    Foyerlage f(false);
    f.Foyernamen("Ann");
    f.Tischnamen("");
    EXPECT_EQ(f.L.Foyerliste, (Liste{"Ann"}));
    f.Tischnamen("");
    f.Foyernamen("Ann Neu");
    EXPECT_EQ(f.L.Foyerliste, (Liste{"Ann", "Neu"}));
}

// The chat window's list keeps the order of coming across refreshes,
// whatever order the server's reply has.
TEST(Lobbylisten, ChatlisteBehaeltIhreOrdnung) {
    Foyerlage f(true);
    f.Foyernamen("Zed Ann");
    f.Tischnamen("");
    f.Zeilen(":Eve!e@h JOIN :+REVUVOFOYER\r\n");
    const Liste erwartet = {"Zed", "Ann", "Eve"};
    EXPECT_EQ(f.L.ChatFoyerliste, erwartet);
    f.Foyernamen("Ann Eve Zed");
    f.Tischnamen("");
    EXPECT_EQ(f.L.ChatFoyerliste, erwartet);
}

// Words that are no nick: with a control character (as the line parser
// hands them over, an undefined byte is U+001A), or longer than servers let
// a nick be.
TEST(Lobbylisten, NamenDieKeineNicksSind) {
    Foyerlage f(false);
    const std::string lang30(30, 'n'), lang31(31, 'o');
    f.L.FoyerNamensliste = "\n:irc.test 353 Bob = +REVUVOFOYER :Ann E\x01ve Bo\x1a" "b Cid\x7f Dan\u0085 " + lang30 +
                           " " + lang31 + " +" + lang30 + "x " + std::string(480, 'x');
    NamenKomplett(f.t, f.L, Lobbykanal::Foyer);
    f.Tischnamen("");
    EXPECT_EQ(f.L.Foyerliste, (Liste{"Ann", lang30}));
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
    EXPECT_LE(L.RaumNamensliste.size(), NamenTextGrenze);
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
