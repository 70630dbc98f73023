// The foyer's commands to the server, without its window: the chat box's
// lines and the join request that ends by itself.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>

#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/befehle.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/zeilen.h"

namespace dozo {
namespace {

using Zeilen = std::vector<std::string>;

TEST(Foyerbefehle, ZeilenDesChatfelds) {
    const struct {
        const char* name;
        std::string eingabe, ziel;
        bool verbunden;
        Foyereingabe ergebnis;
        Zeilen gesendet;
        std::string chat;
    } faelle[] = {
        {"nothing typed sends nothing", "", "+REVUVOFOYER", true, Foyereingabe::Leer, {}, ""},
        {"a server command goes out unshown", "ircd:WHOIS Ann", "+REVUVOFOYER", true, Foyereingabe::AnServer,
         {"WHOIS Ann"}, ""},
        {"an irc command goes out and is shown", "irc:WHOIS Ann", "+REVUVOFOYER", true, Foyereingabe::Gezeigt,
         {"WHOIS Ann"}, "\r\n<Bob> irc:WHOIS Ann"},
        {"an irc command while not connected is only shown", "irc:WHOIS Ann", "+REVUVOFOYER", false,
         Foyereingabe::Gezeigt, {}, "\r\n<Bob> irc:WHOIS Ann"},
        {"a line to the foyer carries its blanks as underscores", "Hallo ihr beiden", "+REVUVOFOYER", true,
         Foyereingabe::Gezeigt, {"PRIVMSG +REVUVOFOYER *CHATE*Hallo_ihr_beiden"}, "\r\n<Bob> Hallo ihr beiden"},
        {"an operator is written to without the mark", "Hi", "@Op", true, Foyereingabe::Gezeigt,
         {"PRIVMSG Op *CHATE*Hi"}, "\r\n<Bob> Hi"},
        {"a line that breaks the command is refused and still shown", "Hi\rQUIT", "Ann", true,
         Foyereingabe::Gezeigt, {}, "\r\n<Bob> Hi\rQUIT"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        test::ImFoyer(t);
        test::Mitschrift aus;
        EXPECT_EQ(FoyerzeileSenden(t, aus, f.eingabe, f.ziel, f.verbunden), f.ergebnis);
        EXPECT_EQ(aus.gesendet, f.gesendet);
        EXPECT_EQ(t.Lobby.FoyerChat, f.chat);
    }
}

// A player who types on and on keeps the foyer's log to its bound: the
// oldest lines fall out whole, the newest stays.
TEST(Foyerbefehle, EigeneZeilenHaltenDasFoyerprotokollBeschraenkt) {
    Tisch t;
    test::ImFoyer(t);
    test::Mitschrift aus;
    const std::string zeile(200, 'x');
    for (int i = 0; i < 400; ++i) FoyerzeileSenden(t, aus, zeile + std::to_string(i), "+REVUVOFOYER", true);
    const std::string& log = t.Lobby.FoyerChat;
    EXPECT_LE(log.size(), Loglaenge);
    EXPECT_EQ(log.rfind("\r\n<Bob> " + zeile, 0), 0u);
    EXPECT_EQ(log.substr(log.size() - 3), "399");
}

TEST(Foyerbefehle, ListenAnfordern) {
    Tisch t;
    test::ImFoyer(t);
    const Dienstwerte d;
    test::Mitschrift aus;
    ListenAnfordern(t, d, aus);
    TischlisteAnfordern(t, d, aus);
    EXPECT_EQ(aus.gesendet, (Zeilen{"NAMES +REVUVO300", "NAMES +REVUVOFOYER", "NAMES +REVUVO300"}));
}

// A join request ends once, by whichever comes first, and leaves the lobby
// as the foyer expects to find it afterwards.
TEST(Foyerbefehle, MitspielanfrageEndetVonSelbst) {
    const struct {
        const char* name;
        std::function<void(Tisch&, Zeit&, Mitspielanfrage&)> beenden;
        Abbruch markeDanach;
    } faelle[] = {
        {"the host's answer", [](Tisch& t, Zeit&, Mitspielanfrage&) { t.Lobby.AnfrageBeantwortet = -1; }, Abbruch::Keiner},
        {"the cancel of the request", [](Tisch& t, Zeit&, Mitspielanfrage&) { t.Lobby.Abbruchmarke = Abbruch::Anfrage; },
         Abbruch::Keiner},
        {"leaving the lobby keeps its marker",
         [](Tisch& t, Zeit&, Mitspielanfrage& a) {
             t.Lobby.Abbruchmarke = Abbruch::Lobby;
             a.Abbrechen();
         },
         Abbruch::Lobby},
        {"the time running out", [](Tisch&, Zeit& z, Mitspielanfrage&) { z.Vorstellen(1); }, Abbruch::Keiner},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        test::ImFoyer(t);
        Zeit uhr;
        t.ports.zeit = &uhr;
        test::Mitschrift aus;
        auto anfrage = std::make_unique<Mitspielanfrage>(t, aus);
        int beendet = 0;
        anfrage->Stellen("Hugo", [&] { ++beendet; });
        EXPECT_EQ(aus.gesendet, Zeilen{"PRIVMSG Hugo LMXFMITSP"});
        EXPECT_EQ(t.Lobby.AnfrageWartet, -1);
        // One millisecond before its time.
        uhr.Vorstellen(Mitspielanfrage::Frist - 1);
        EXPECT_EQ(beendet, 0);
        EXPECT_TRUE(anfrage->Laeuft());
        f.beenden(t, uhr, *anfrage);
        EXPECT_TRUE(QTest::qWaitFor([&] { return beendet > 0; }, 5000));
        EXPECT_EQ(beendet, 1);
        EXPECT_FALSE(anfrage->Laeuft());
        EXPECT_EQ(t.Lobby.AnfrageWartet, 0);
        EXPECT_EQ(t.Lobby.Abbruchmarke, f.markeDanach);
    }
}

// The own table's step ends once, by whichever comes first; only a server
// that never echoed the join is reported, and the server's time is asked
// at every end. A second start meanwhile sends nothing.
TEST(Foyerbefehle, TischeroeffnungEndetVonSelbst) {
    const std::string keinEcho = "Der IRC-Server antwortet nicht mehr!\nDer Tisch konnte nicht eröffnet werden.";
    const struct {
        const char* name;
        std::function<void(Tisch&, Zeit&)> beenden;
        bool offen;
        Zeilen boxen;
    } faelle[] = {
        {"the server's echo", [](Tisch& t, Zeit&) { t.Lobby.TischkanalBetreten = -1; }, true, {}},
        {"leaving the lobby", [](Tisch& t, Zeit&) { t.Lobby.Abbruchmarke = Abbruch::Lobby; }, false, {}},
        {"the foyer closing", [](Tisch& t, Zeit&) { t.Lobby.FoyerfensterOffen = 0; }, false, {}},
        {"the program closing", [](Tisch& t, Zeit&) { t.Prog.BeendenAngefordert = -1; }, false, {}},
        {"the time running out", [](Tisch&, Zeit& z) { z.Vorstellen(1); }, false, {keinEcho}},
        {"the echo at the last moment",
         [](Tisch& t, Zeit& z) {
             t.Lobby.TischkanalBetreten = -1;
             z.Vorstellen(1);
         },
         true, {}},
        {"the foyer closing as the time runs out",
         [](Tisch& t, Zeit& z) {
             t.Lobby.FoyerfensterOffen = 0;
             z.Vorstellen(1);
         },
         false, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        test::ImFoyer(t);
        t.Lobby.TischkanalBetreten = -1;  // left from an earlier table
        Zeit uhr;
        t.ports.zeit = &uhr;
        test::Lobbyboxen boxen;
        t.ports.lobby = &boxen;
        test::Mitschrift aus;
        const Dienstwerte d;
        auto schritt = std::make_unique<Tischeroeffnung>(t, d, aus);
        std::vector<bool> beendet;
        ASSERT_TRUE(schritt->Starten([&](bool offen) { beendet.push_back(offen); }));
        EXPECT_EQ(aus.gesendet, Zeilen{"JOIN +REVUVO300"});
        EXPECT_FALSE(schritt->Starten([&](bool) { ADD_FAILURE() << "second continuation"; }));
        EXPECT_EQ(aus.gesendet, Zeilen{"JOIN +REVUVO300"});
        // One millisecond before its time nothing ends it.
        uhr.Vorstellen(Tischeroeffnung::Frist - 1);
        schritt->Pruefen();
        EXPECT_TRUE(schritt->Laeuft());
        f.beenden(t, uhr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !beendet.empty(); }, 5000));
        EXPECT_EQ(beendet, std::vector<bool>{f.offen});
        EXPECT_FALSE(schritt->Laeuft());
        EXPECT_EQ(aus.gesendet, (Zeilen{"JOIN +REVUVO300", "Time"}));
        EXPECT_EQ(boxen.boxen, f.boxen);
        // Asked again after its end, it stays ended.
        schritt->Pruefen();
        EXPECT_EQ(beendet.size(), 1u);
    }
}

}  // namespace
}  // namespace dozo
