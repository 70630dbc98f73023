// IRC names as the server compares them: the keys of each case mapping,
// the mapping the server announces, and the lobby that goes by it for
// nicks and channels alike.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lobby/runde.h"
#include "lobby/auswertung.h"
#include "lobby/befehle.h"
#include "lobby/fallregel.h"
#include "lobby/listen.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/mitglieder.h"
#include "lobby/zeilen.h"

namespace dozo {
namespace {

using test::Mitschrift;
using Liste = std::vector<std::string>;
constexpr Fallregel A = Fallregel::Ascii, R = Fallregel::Rfc1459, S = Fallregel::StrengRfc1459;

TEST(Fallregel, SchluesselpaareJeRegel) {
    const struct {
        const char *a, *b;
        bool ascii, rfc1459, streng;  // one name under the mapping
    } faelle[] = {
        {"Bob", "bOB", true, true, true},
        {"Bob", "Bobby", false, false, false},
        {"a[b]c\\", "A{B}C|", false, true, true},
        {"x^", "X~", false, true, false},
        {"x^", "x^", true, true, true},
        {"x~", "x^", false, true, false},
        // Beyond ASCII servers fold nothing: these are two people each.
        {"Straße", "STRASSE", false, false, false},
        {"Weiss", "Weiß", false, false, false},
        {"Ärger", "äRGER", false, false, false},
        {"Ärger", "ÄRGER", true, true, true},
        // Channels fold as nicks do.
        {"+revuvo300", "+REVUVO300", true, true, true},
        {"+revuvoFOYER", "+ReVuVoFoyer", true, true, true},
        {"+REVUVO[", "+revuvo{", false, true, true},
    };
    for (const auto& f : faelle) {
        for (const auto& [regel, gleich] : {std::pair{A, f.ascii}, std::pair{R, f.rfc1459}, std::pair{S, f.streng}}) {
            SCOPED_TRACE(std::string(f.a) + " / " + f.b + " under mapping " + std::to_string(static_cast<int>(regel)));
            EXPECT_EQ(Nickschluessel(f.a, regel) == Nickschluessel(f.b, regel), gleich);
            EXPECT_EQ(Kanalschluessel(f.a, regel) == Kanalschluessel(f.b, regel), gleich);
        }
    }
}

TEST(Fallregel, CasemappingLesen) {
    const struct {
        const char* wert;
        std::optional<Fallregel> regel;
    } faelle[] = {
        {"ascii", A},          {"ASCII", A},   {"rfc1459", R}, {"strict-rfc1459", S}, {"STRICT-RFC1459", S},
        {"rfc7613", {}},       {"", {}},       {"ascii ", {}}, {"rfc1459x", {}},
        // Only ASCII letters fold: none beyond, in UTF-8 or in Windows-1252.
        {"aſcii", {}},         {"AſCII", {}},  {"strıct-rfc1459", {}}, {"STRİCT-RFC1459", {}},
        {"\xe1scii", {}},      {"ascii\xa0", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(FallregelLesen(f.wert), f.regel);
    }
}

// The members are kept under the keys of the mapping in force; the
// server's announcement changes it while people are known.
TEST(Fallregel, MitgliederUnterDerAngesagtenRegel) {
    Mitglieder m;
    EXPECT_EQ(m.Regel(), FallregelOhneAngabe);
    m.Beitritt(Lobbykanal::Foyer, "Bo[b");
    const Person* bob = m.Unter("bo{B");
    ASSERT_NE(bob, nullptr);
    const std::uint64_t nummer = bob->nummer;

    m.FallregelSetzen(A);
    EXPECT_EQ(m.Unter("bo{B"), nullptr);
    ASSERT_NE(m.Unter("BO[B"), nullptr);
    EXPECT_EQ(m.Unter("BO[B")->nummer, nummer);
    ASSERT_NE(m.Suchen(nummer), nullptr);
    EXPECT_EQ(m.Suchen(nummer)->nick, "Bo[b");
    // Under ASCII "Bo{b" is somebody else: his coming and going leaves Bob.
    EXPECT_EQ(m.Beitritt(Lobbykanal::Foyer, "Bo{b"), Wirkung::Neu);
    EXPECT_EQ(m.Abmeldung("Bo{b"), Wirkung::Fort);
    EXPECT_EQ(m.Unter("Bo[b")->nummer, nummer);
    // Forgetting the members keeps the mapping; only a new connection sets it.
    m.Vergessen();
    EXPECT_EQ(m.Regel(), A);
}

// What the lobby makes of the server's lines, under the mapping it
// announces (or the one assumed without it).
TEST(Fallregel, DieLobbyVergleichtWieDerServer) {
    const std::string utf8 = ":irc.test 005 {} CHARSET=UTF-8 :are supported\r\n";
    const struct {
        const char* was;
        std::string eigener;  // the own nick
        std::string raum;     // the tables channel; empty: the default one
        std::string zeilen;   // "{}" stands for the own nick
        std::function<void(const Lobbywerte&)> pruefen;
    } faelle[] = {
        {"Straße and STRASSE are two people", "Bob", "",
         utf8 + ":Straße!s@h JOIN :+REVUVOFOYER\r\n:STRASSE!s@h JOIN :+REVUVOFOYER\r\n:STRASSE!s@h PART +REVUVOFOYER\r\n",
         [](const Lobbywerte& L) {
             EXPECT_EQ(L.Foyerliste, Liste{"Straße"});
             EXPECT_EQ(L.Leute.Unter("STRASSE"), nullptr);
         }},
        {"Weiss is not the own Weiß", "Weiß", "",
         utf8 + ":Weiß!w@h JOIN :+REVUVOFOYER\r\n:Weiss!w@h JOIN :+REVUVOFOYER\r\n:Weiss!w@h NICK :Wim\r\n"
                ":irc.test 353 Weiß = +REVUVOFOYER :Weiß Wim Ann\r\n:irc.test 366 Weiß +REVUVOFOYER :End\r\n",
         [](const Lobbywerte& L) {
             EXPECT_EQ(L.EigenerNick, "Weiß");
             EXPECT_EQ(L.Foyerliste, (Liste{"Weiß", "Wim"}));
             // The names reply to the own nick is taken.
             ASSERT_NE(L.Leute.Unter("Ann"), nullptr);
             EXPECT_TRUE(L.Leute.Unter("Ann")->imFoyer);
         }},
        {"without an announcement []\\^ are {}|~", "Bo[b", "", ":Bo{b!b@h NICK :Rob\r\n",
         [](const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Rob"); }},
        {"ascii keeps [ and { apart", "Bo[b", "",
         ":irc.test 005 Bo[b CASEMAPPING=ascii :are supported\r\n:Bo{b!b@h NICK :Rob\r\n",
         [](const Lobbywerte& L) {
             EXPECT_EQ(L.Leute.Regel(), A);
             EXPECT_EQ(L.EigenerNick, "Bo[b");
         }},
        {"strict-rfc1459 keeps ^ and ~ apart", "Bo^b", "",
         ":irc.test 005 Bo^b CASEMAPPING=strict-rfc1459 :are supported\r\n:Bo~b!b@h NICK :Rob\r\n:BO^B!b@h NICK :Pit\r\n",
         [](const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Pit"); }},
        {"an unknown mapping keeps the one assumed", "Bo[b", "",
         ":irc.test 005 Bo[b CASEMAPPING=rfc7613 :are supported\r\n:Bo{b!b@h NICK :Rob\r\n",
         [](const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Rob"); }},
        // The value is read by ASCII's rules: a long s or a dotless i makes
        // no mapping's name of it.
        {"aſcii names no mapping", "Bo[b", "",
         ":irc.test 005 Bo[b CASEMAPPING=aſcii :are supported\r\n:Bo{b!b@h NICK :Rob\r\n",
         [](const Lobbywerte& L) {
             EXPECT_EQ(L.Leute.Regel(), R);
             EXPECT_EQ(L.EigenerNick, "Rob");
         }},
        {"strıct-rfc1459 names no mapping", "Bob", "",
         ":irc.test 005 Bob CASEMAPPING=strıct-rfc1459 :are supported\r\n",
         [](const Lobbywerte& L) { EXPECT_EQ(L.Leute.Regel(), R); }},
        {"a value naming nothing leaves the mapping announced before", "Bo[b", "",
         ":irc.test 005 Bo[b CASEMAPPING=ascii :are supported\r\n"
         ":irc.test 005 Bo[b CASEMAPPING=ſtrict-rfc1459 :are supported\r\n:Bo{b!b@h NICK :Rob\r\n",
         [](const Lobbywerte& L) {
             EXPECT_EQ(L.Leute.Regel(), A);
             EXPECT_EQ(L.EigenerNick, "Bo[b");
         }},
        {"the name in mixed case", "Bob", "", ":irc.test 005 Bob casemapping=Strict-RFC1459 :are supported\r\n",
         [](const Lobbywerte& L) { EXPECT_EQ(L.Leute.Regel(), S); }},
        {"a user's 005 announces nothing", "Bo[b", "",
         ":Eve!e@h 005 Bo[b CASEMAPPING=ascii :are supported\r\n:Bo{b!b@h NICK :Rob\r\n",
         [](const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Rob"); }},
        {"channels spelled in lower case", "Bob", "revuvo300",
         ":Bob!b@h JOIN :+REVUVO300\r\n"
         ":irc.test 353 Bob = +revuvofoyer :Bob Ann Eve\r\n:irc.test 366 Bob +REVUVOfoyer :End\r\n"
         ":irc.test 353 Bob = +Revuvo300 :Bob Hugo\r\n:irc.test 366 Bob +revuvo300 :End\r\n"
         ":Eve!e@h PART +ReVuVoFoYeR\r\n",
         [](const Lobbywerte& L) {
             EXPECT_EQ(L.Tischoeffnung.Stand(), Eroeffnungsstand::Offen);
             ASSERT_NE(L.Leute.Unter("Ann"), nullptr);
             EXPECT_TRUE(L.Leute.Unter("Ann")->imFoyer);
             EXPECT_EQ(L.Leute.Unter("Eve"), nullptr);
             EXPECT_EQ(L.Tischliste, (Liste{"Tisch von Bob", "Tisch von Hugo"}));
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Tisch t;
        Lobbywerte L;
        test::ImFoyer(L);
        L.EigenerNick = f.eigener;
        L.Tischoeffnung.Beginnen();  // an own table is being opened
        Dienstwerte d;
        if (!f.raum.empty()) {
            d.IRCRaum = f.raum;
            d.FoyerKanal = FoyerKanalZu(f.raum);
        }
        Mitschrift aus;
        std::string puffer = f.zeilen;
        for (std::size_t p; (p = puffer.find("{}")) != std::string::npos;) puffer.replace(p, 2, f.eigener);
        AlleZeilenVerarbeiten(t, L, d, aus, puffer);
        f.pruefen(L);
        EXPECT_EQ(puffer, "");
    }
}

// The tables' own channels are asked in the program's spelling and
// answered in the server's: who sits at a table is known all the same.
TEST(Fallregel, TischkanaeleInAndererSchreibung) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    Dienstwerte d;
    d.IRCRaum = "revuvo300";
    d.FoyerKanal = FoyerKanalZu(d.IRCRaum);
    Mitschrift aus;
    std::string puffer = ":irc.test 353 Bob = +REVUVO300 :Hugo\r\n:irc.test 366 Bob +REVUVO300 :End\r\n"
                         ":irc.test 353 Bob = +revuvoFoyer :Bob Hugo Ann\r\n:irc.test 366 Bob +revuvoFoyer :End\r\n";
    AlleZeilenVerarbeiten(t, L, d, aus, puffer);
    TischkanaeleAnfordern(t, L, d, aus);
    ASSERT_EQ(aus.gesendet, Liste{"NAMES +revuvoHugo"});
    EXPECT_FALSE(AmTisch(L, "Ann"));
    puffer = ":irc.test 353 Bob = +REVUVOHUGO :Hugo Ann\r\n:irc.test 366 Bob +REVUVOhugo :End\r\n";
    AlleZeilenVerarbeiten(t, L, d, aus, puffer);
    EXPECT_TRUE(L.Gaeste.TischkanaeleErwartet().empty());
    EXPECT_TRUE(AmTisch(L, "Ann"));
    EXPECT_EQ(L.Foyerliste, Liste{"Bob"});
}

}  // namespace
}  // namespace dozo
