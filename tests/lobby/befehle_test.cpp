// The foyer's commands to the server, without its window: the chat box's
// lines and the own table's step that ends by itself (the join request's
// end is tested with its owner, in gesuch_test).
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/runde.h"
#include "lobby/auswertung.h"
#include "lobby/lobbywerte.h"
#include "lobby/befehle.h"
#include "lobby/listen.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/zeilen.h"
#include "table/mitteilungen.h"

namespace dozo {
namespace {

using Zeilen = std::vector<std::string>;

// A program in the foyer, on a clock the test moves, its boxes written down.
struct Foyerlage {
    Tisch t;
    Lobbywerte L;
    Zeit uhr;
    test::Lobbyboxen boxen;
    Foyerlage() {
        test::ImFoyer(L);
        t.ports.zeit = &uhr;
        t.ports.lobby = &boxen;
    }
};

// A program in the foyer that asked the host Hugo to join, on a clock the
// test moves, its lines to the server written down.
struct Anfragelage {
    Tisch t;
    Lobbywerte L;
    Zeit uhr;
    test::Mitschrift aus;
    Anfragelage() {
        test::ImFoyer(L);
        t.ports.zeit = &uhr;
    }
};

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
        {"an irc command while not connected is shown and said unsent", "irc:WHOIS Ann", "+REVUVOFOYER", false,
         Foyereingabe::NichtGesendet, {},
         "\r\n<Bob> irc:WHOIS Ann\r\n*** Nicht gesendet: Es besteht keine Verbindung zum IRC-Server. ***"},
        {"a chat line while not connected is not shown as sent", "Hallo", "+REVUVOFOYER", false,
         Foyereingabe::NichtGesendet, {}, "\r\n*** Nicht gesendet: Es besteht keine Verbindung zum IRC-Server. ***"},
        {"a server command while not connected", "ircd:WHOIS Ann", "+REVUVOFOYER", false, Foyereingabe::NichtGesendet,
         {}, "\r\n*** Nicht gesendet: Es besteht keine Verbindung zum IRC-Server. ***"},
        {"a server command too long for one line", "ircd:PRIVMSG Ann " + std::string(500, 'x'), "+REVUVOFOYER", true,
         Foyereingabe::NichtGesendet, {}, "\r\n*** Nicht gesendet: Die Zeile ist zu lang für IRC. ***"},
        {"an irc command too long for one line", "irc:PRIVMSG Ann " + std::string(500, 'x'), "+REVUVOFOYER", true,
         Foyereingabe::NichtGesendet, {},
         "\r\n<Bob> irc:PRIVMSG Ann " + std::string(500, 'x') + "\r\n*** Nicht gesendet: Die Zeile ist zu lang für IRC. ***"},
        {"a line to the foyer carries its blanks as underscores", "Hallo ihr beiden", "+REVUVOFOYER", true,
         Foyereingabe::Gezeigt, {"PRIVMSG +REVUVOFOYER *CHATE*Hallo_ihr_beiden"}, "\r\n<Bob> Hallo ihr beiden"},
        {"an operator is written to without the mark", "Hi", "@Op", true, Foyereingabe::Gezeigt,
         {"PRIVMSG Op *CHATE*Hi"}, "\r\n<Bob> Hi"},
        {"a line that breaks the command is refused and says so", "Hi\rQUIT", "Ann", true,
         Foyereingabe::NichtGesendet, {}, "\r\n*** Nicht gesendet: Die Zeile enthält Zeichen, die IRC nicht überträgt. ***"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        test::ImFoyer(L);
        test::Mitschrift aus;
        aus.verbunden = f.verbunden;
        EXPECT_EQ(FoyerzeileSenden(t, L, aus, f.eingabe, f.ziel, f.verbunden), f.ergebnis);
        EXPECT_EQ(aus.gesendet, f.gesendet);
        EXPECT_EQ(L.FoyerChat, f.chat);
    }
}

// An outgoing queue with room for so many lines of the player's, and the
// word that it is full once they are in.
struct Enge : test::Mitschrift {
    std::size_t platz = 1000;
    bool Senden(Tisch& t, const std::string& b, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) override {
        return !Voll(art) && test::Mitschrift::Senden(t, b, art, std::move(abgang));
    }
    bool Voll(Sendeart art) const override { return art == Sendeart::Spieler && gesendet.size() >= platz; }
};

// The chat box's text goes as its lines; what did not go stays, each line
// apart, and the chat says the true reason.
TEST(Foyerbefehle, TextGehtZeilenweise) {
    const std::string voll = "\r\n*** Nicht gesendet: Es warten noch zu viele Zeilen auf den IRC-Server. ***";
    const struct {
        const char* name;
        std::string text;
        std::size_t platz;
        bool verbunden;
        Zeilen gesendet;
        std::string rest, chatEnde;
    } faelle[] = {
        {"a paste of three lines goes as three", "eins\nzwei drei\r\nvier", 1000, true,
         {"PRIVMSG +REVUVOFOYER *CHATE*eins", "PRIVMSG +REVUVOFOYER *CHATE*zwei_drei", "PRIVMSG +REVUVOFOYER *CHATE*vier"},
         "", "\r\n<Bob> vier"},
        {"blank lines of a paste carry nothing", "eins\n\n\r\n\rzwei\n", 1000, true,
         {"PRIVMSG +REVUVOFOYER *CHATE*eins", "PRIVMSG +REVUVOFOYER *CHATE*zwei"}, "", "\r\n<Bob> zwei"},
        {"a raw command among chat lines goes as one", "ircd:WHOIS Ann\nHi", 1000, true,
         {"WHOIS Ann", "PRIVMSG +REVUVOFOYER *CHATE*Hi"}, "", "\r\n<Bob> Hi"},
        {"a full queue: the line stays, and what is typed next is a line of its own", "Hallo", 0, true, {},
         "Hallo\n", voll},
        {"a full queue at the third: it and the rest stay, each its line", "a\nb\nc\n\nd", 2, true,
         {"PRIVMSG +REVUVOFOYER *CHATE*a", "PRIVMSG +REVUVOFOYER *CHATE*b"}, "c\nd\n", voll},
        {"not connected: that is said, not a full queue", "Hallo", 0, false, {}, "Hallo\n",
         "\r\n*** Nicht gesendet: Es besteht keine Verbindung zum IRC-Server. ***"},
        {"nothing typed", "\n\n", 1000, true, {}, "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        test::ImFoyer(L);
        Enge aus;
        aus.platz = f.platz;
        aus.verbunden = f.verbunden;
        EXPECT_EQ(FoyertextSenden(t, L, aus, f.text, "+REVUVOFOYER", f.verbunden), f.rest);
        EXPECT_EQ(aus.gesendet, f.gesendet);
        ASSERT_GE(L.FoyerChat.size(), f.chatEnde.size());
        EXPECT_EQ(L.FoyerChat.substr(L.FoyerChat.size() - f.chatEnde.size()), f.chatEnde);
    }
    // What stayed is sent first once there is room, and what was typed
    // after it as its own line.
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    Enge aus;
    aus.platz = 0;
    std::string feld = FoyertextSenden(t, L, aus, "zuerst", "+REVUVOFOYER", true);
    feld += "danach";
    aus.platz = 1000;
    EXPECT_EQ(FoyertextSenden(t, L, aus, feld, "+REVUVOFOYER", true), "");
    EXPECT_EQ(aus.gesendet, (Zeilen{"PRIVMSG +REVUVOFOYER *CHATE*zuerst", "PRIVMSG +REVUVOFOYER *CHATE*danach"}));
}

// A line longer than one IRC line takes in the server's charset goes out
// in pieces, each one line, cut at a blank where one lies near the end;
// nothing of the text is lost and the log shows it once, as typed.
TEST(Foyerbefehle, LangeZeileGehtInStueckenHinaus) {
    auto Mal = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    // The server delivers the own lines as ":Bob!b@h PRIVMSG target :text":
    // ten bytes more than were sent, and the delivered line is one IRC line.
    const std::string praefix = "Bob!b@h";
    const struct {
        const char* name;
        bool utf8;
        std::string eingabe, ziel;
        std::size_t stuecke;
        std::string praefix;
    } faelle[] = {
        {"umlauts in UTF-8", true, Mal("ä", 250), "+REVUVOFOYER", 2, praefix},
        {"the same umlauts in Windows-1252", false, Mal("ä", 250), "+REVUVOFOYER", 1, praefix},
        {"euro signs in UTF-8", true, Mal("€", 400), "+REVUVOFOYER", 3, praefix},
        {"words in UTF-8", true, Mal("Grüße aus Köln ", 40), "+REVUVOFOYER", 2, praefix},
        {"a long nick leaves less room", true, Mal("x", 480), Mal("N", 30), 2, praefix},
        {"just one line", false, Mal("x", 472), "+REVUVOFOYER", 1, praefix},
        {"one byte more", false, Mal("x", 473), "+REVUVOFOYER", 2, praefix},
        // Before the own join shows the prefix: room for the longest.
        {"a prefix not seen yet", false, Mal("x", 401), "+REVUVOFOYER", 1, ""},
        {"a byte more before the prefix is seen", false, Mal("x", 402), "+REVUVOFOYER", 2, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        test::ImFoyer(L);
        test::Mitschrift aus;
        aus.utf8 = f.utf8;
        aus.praefix = f.praefix;
        EXPECT_EQ(FoyerzeileSenden(t, L, aus, f.eingabe, f.ziel, true), Foyereingabe::Gezeigt);
        ASSERT_EQ(aus.gesendet.size(), f.stuecke);
        const std::string kopf = "PRIVMSG " + f.ziel + " *CHATE*";
        std::string zusammen;
        for (const auto& z : aus.gesendet) {
            ASSERT_EQ(z.rfind(kopf, 0), 0u) << z;
            EXPECT_GT(z.size(), kopf.size());
            EXPECT_TRUE(Drahtzeile(z, f.utf8));
            const std::string zugestellt = ":" + (f.praefix.empty() ? "Bob!" + Mal("u", 10) + "@" + Mal("h", 63) : f.praefix) +
                                           " PRIVMSG " + f.ziel + " :" + z.substr(kopf.size() - 7);
            EXPECT_TRUE(Drahtzeile(zugestellt, f.utf8)) << zugestellt.size();
            zusammen += z.substr(kopf.size()) + "_";
        }
        // Only a blank at a cut is not sent; a word stays whole.
        std::string text = f.eingabe;
        for (char& c : text)
            if (c == ' ') c = '_';
        zusammen.pop_back();
        std::string ohne = zusammen, erwartet = text;
        std::erase(ohne, '_');
        std::erase(erwartet, '_');
        EXPECT_EQ(ohne, erwartet);
        for (const auto& z : aus.gesendet) {
            if (f.eingabe.find(' ') == std::string::npos) break;
            std::size_t a = kopf.size();
            for (std::size_t e; a <= z.size(); a = e + 1) {
                e = std::min(z.find('_', a), z.size());
                const std::string wort = z.substr(a, e - a);
                EXPECT_TRUE(wort == "Grüße" || wort == "aus" || wort == "Köln" || wort.empty()) << wort;
            }
        }
        EXPECT_EQ(L.FoyerChat, "\r\n<Bob> " + f.eingabe);
    }
}

// A table's line into the foyer goes as the foyer's own: in pieces cut at a
// blank, each a whole line as delivered and each with the client's table
// before it (the host drops its players' copies by it), and the rest that
// did not go out is told.
TEST(Foyerbefehle, TischzeileInsFoyerInStuecken) {
    std::string text;
    for (int i = 0; i < 57; ++i) text += "Wort" + std::string(i < 10 ? "00" : "0") + std::to_string(i) + " ";
    text.pop_back();
    ASSERT_EQ(text.size(), 455u);
    const std::string kopf = "PRIVMSG +REVUVOFOYER *CHATE*(Am_Tisch_Hugo_der_Erste)_";
    Tisch t;
    test::Mitschrift aus;
    aus.praefix = "Ann!a@h";
    const Chatversand v = ChatzeileSenden(t, aus, "Ann", "+REVUVOFOYER", "(Am_Tisch_Hugo der Erste)_", text, true);
    EXPECT_TRUE(v.gesendet);
    EXPECT_EQ(v.hinweis, "");
    ASSERT_EQ(aus.gesendet.size(), 2u);
    std::string zusammen;
    for (const auto& z : aus.gesendet) {
        ASSERT_EQ(z.rfind(kopf, 0), 0u) << z;
        EXPECT_TRUE(Drahtzeile(":Ann!a@h PRIVMSG +REVUVOFOYER :" + z.substr(kopf.find('*')))) << z;
        // A cut falls between two words.
        EXPECT_EQ(z.substr(z.size() - 7, 4), "Wort") << z;
        zusammen += (zusammen.empty() ? "" : "_") + z.substr(kopf.size());
    }
    std::string erwartet = text;
    std::replace(erwartet.begin(), erwartet.end(), ' ', '_');
    EXPECT_EQ(zusammen, erwartet);

    // Unsent, or sent but for its rest: the note says which.
    const struct {
        const char* name;
        bool verbunden;
        std::size_t durch;
        bool gesendet;
        std::string hinweis;
        bool voll = false;
    } faelle[] = {
        {"no connection", false, 0, false, "*** Nicht gesendet: Es besteht keine Verbindung zum IRC-Server. ***"},
        {"the connection lost after the first piece", true, 1, true,
         "*** Der Rest der Zeile wurde nicht gesendet: Es besteht keine Verbindung zum IRC-Server. ***"},
        {"the queue full after the first piece", true, 1, true,
         "*** Der Rest der Zeile wurde nicht gesendet: Es warten noch zu viele Zeilen auf den IRC-Server. ***", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        struct Abbrechend : test::Mitschrift {
            std::size_t bis = 0;
            bool voll = false;
            bool Senden(Tisch& t, const std::string& b, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) override {
                return gesendet.size() < bis && test::Mitschrift::Senden(t, b, art, std::move(abgang));
            }
            bool Voll(Sendeart) const override { return voll && gesendet.size() >= bis; }
        } halb;
        halb.bis = f.durch;
        halb.voll = f.voll;
        const Chatversand w = ChatzeileSenden(t, halb, "Ann", "+REVUVOFOYER", "", text, f.verbunden);
        EXPECT_EQ(w.gesendet, f.gesendet);
        EXPECT_EQ(w.hinweis, f.hinweis);
        EXPECT_EQ(halb.gesendet.size(), f.durch);
    }
}

// The tables' own channels are asked in as few lines as fit, each one IRC
// line; a host whose name is no nick is not asked, and what was not sent is
// not awaited.
TEST(Foyerbefehle, TischkanaeleAnfordern) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    const Dienstwerte d;
    std::vector<std::string> hosts;
    for (int i = 0; i < 60; ++i) hosts.push_back("Gast" + std::string(5, static_cast<char>('a' + i % 26)) + std::to_string(i));
    hosts.push_back("a,b");
    hosts.push_back("Gastaaaaa0");
    L.Leute.Namen(Lobbykanal::Tische, hosts);
    test::Mitschrift aus;
    TischkanaeleAnfordern(t, L, d, aus);
    ASSERT_EQ(aus.gesendet.size(), 3u);
    std::vector<std::string> gefragt;
    for (const auto& z : aus.gesendet) {
        EXPECT_TRUE(Drahtzeile(z)) << z.size();
        ASSERT_EQ(z.rfind("NAMES ", 0), 0u);
        std::size_t a = 6;
        for (std::size_t e; a <= z.size(); a = e + 1) {
            e = std::min(z.find(',', a), z.size());
            gefragt.push_back(z.substr(a, e - a));
        }
    }
    ASSERT_EQ(gefragt.size(), 60u);
    EXPECT_EQ(gefragt.front(), "+REVUVOGastaaaaa0");
    EXPECT_EQ(L.Gaeste.TischkanaeleErwartet().size(), 60u);
    EXPECT_EQ(L.Gaeste.TischkanaeleErwartet().front(), "+REVUVOGASTAAAAA0");

    // Lines the queue does not take yet wait for it: no table's channel
    // goes unasked, so nobody at one is taken for free meanwhile.
    L.Leute.Namen(Lobbykanal::Foyer, {"Kai"});
    L.Leute.Sitze({"Kai"});
    test::Mitschrift weg;
    weg.verbunden = false;
    TischkanaeleAnfordern(t, L, d, weg);
    EXPECT_EQ(L.Gaeste.TischkanaeleErwartet().size(), 60u);
    EXPECT_TRUE(AmTisch(L, "Kai"));
    EXPECT_TRUE(weg.gesendet.empty());
    weg.verbunden = true;
    TischzeilenSenden(t, L, weg);
    EXPECT_EQ(weg.gesendet, aus.gesendet);
}

// A player who types on and on keeps the foyer's log to its bound: the
// oldest lines fall out whole, the newest stays.
TEST(Foyerbefehle, EigeneZeilenHaltenDasFoyerprotokollBeschraenkt) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    test::Mitschrift aus;
    const std::string zeile(200, 'x');
    for (int i = 0; i < 400; ++i) FoyerzeileSenden(t, L, aus, zeile + std::to_string(i), "+REVUVOFOYER", true);
    const std::string& log = L.FoyerChat;
    EXPECT_LE(log.size(), Loglaenge);
    EXPECT_EQ(log.rfind("\r\n<Bob> " + zeile, 0), 0u);
    EXPECT_EQ(log.substr(log.size() - 3), "399");
}

TEST(Foyerbefehle, ListenAnfordern) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    const Dienstwerte d;
    test::Mitschrift aus;
    ListenAnfordern(t, d, aus);
    TischlisteAnfordern(t, d, aus);
    EXPECT_EQ(aus.gesendet, (Zeilen{"NAMES +REVUVO300", "NAMES +REVUVOFOYER", "NAMES +REVUVO300"}));
}

// The own table's opening ends once, by whichever comes first: the
// server's echo read by the parser, the foyer closing (the lobby left, the
// program closing) or its time; only a server that never echoed the join
// is reported, and the server's time is asked at every end. A second start
// meanwhile sends nothing, and an echo that no opening awaited opens none.
// A table reported as not opened is not opened, even when the echo comes
// during the box, and it leaves the channel its join may still reach.
TEST(Foyerbefehle, TischeroeffnungEndetVonSelbst) {
    const std::string keinEcho = "Der IRC-Server antwortet nicht mehr!\nDer Tisch konnte nicht eröffnet werden.";
    const Zeilen gewoehnlich = {"JOIN +REVUVO300", "Time"};
    const Zeilen verlassen = {"JOIN +REVUVO300", "Time", "PART +REVUVO300"};
    using Ende = std::function<void(Tisch&, Lobbywerte&, Zeit&, test::Lobbyboxen&, Tischeroeffnung&)>;
    const auto Echo = [](Tisch& t, Lobbywerte& L) {
        const Dienstwerte d;
        test::Mitschrift aus;
        std::string puffer = ":Bob!b@h JOIN :+REVUVO300\r\n";
        VerarbeiteIRCZeile(t, L, d, aus, puffer);
    };
    const struct {
        const char* name;
        Ende beenden;
        bool offen;
        Zeilen boxen;
        Zeilen gesendet;
    } faelle[] = {
        {"the server's echo", [&](Tisch& t, Lobbywerte& L, Zeit&, test::Lobbyboxen&, Tischeroeffnung&) { Echo(t, L); },
         true, {}, gewoehnlich},
        // The lobby's tear-down closes the foyer.
        {"leaving the lobby",
         [](Tisch& t, Lobbywerte& L, Zeit&, test::Lobbyboxen&, Tischeroeffnung& s) {
             L.Abbruchmarke = Abbruch::Lobby;
             s.Abbrechen();
         },
         false, {}, gewoehnlich},
        {"the foyer closing",
         [](Tisch& t, Lobbywerte& L, Zeit&, test::Lobbyboxen&, Tischeroeffnung& s) {
             L.FoyerfensterOffen = 0;
             s.Abbrechen();
         },
         false, {}, gewoehnlich},
        {"the program closing",
         [](Tisch& t, Lobbywerte& L, Zeit&, test::Lobbyboxen&, Tischeroeffnung& s) {
             t.BeendenAngefordert = -1;
             s.FristPruefen();
         },
         false, {}, gewoehnlich},
        {"the time running out",
         [](Tisch&, Lobbywerte& L, Zeit& z, test::Lobbyboxen&, Tischeroeffnung& s) {
             z.Vorstellen(1);
             s.FristPruefen();
         },
         false, {keinEcho}, verlassen},
        {"the echo while the box is shown",
         [&](Tisch& t, Lobbywerte& L, Zeit& z, test::Lobbyboxen& b, Tischeroeffnung& s) {
             b.beiBox = [&](const std::string&) { Echo(t, L); };
             z.Vorstellen(1);
             s.FristPruefen();
         },
         false, {keinEcho}, verlassen},
        {"the echo at the last moment",
         [&](Tisch& t, Lobbywerte& L, Zeit& z, test::Lobbyboxen&, Tischeroeffnung& s) {
             Echo(t, L);
             z.Vorstellen(1);
             s.FristPruefen();
         },
         true, {}, gewoehnlich},
        {"the foyer closing as the time runs out",
         [](Tisch& t, Lobbywerte& L, Zeit& z, test::Lobbyboxen&, Tischeroeffnung& s) {
             L.FoyerfensterOffen = 0;
             z.Vorstellen(1);
             s.FristPruefen();
             s.Abbrechen();
         },
         false, {}, gewoehnlich},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Foyerlage lage;
        auto& [t, L, uhr, boxen] = lage;
        // An echo left from an earlier table opens nothing.
        Echo(t, L);
        EXPECT_EQ(L.Tischoeffnung.Stand(), Eroeffnungsstand::Keine);
        test::Mitschrift aus;
        const Dienstwerte d;
        auto schritt = std::make_unique<Tischeroeffnung>(t, L, d, aus);
        std::vector<bool> beendet;
        ASSERT_TRUE(schritt->Starten([&](bool offen) { beendet.push_back(offen); }));
        EXPECT_EQ(aus.gesendet, Zeilen{"JOIN +REVUVO300"});
        EXPECT_FALSE(schritt->Starten([&](bool) { ADD_FAILURE() << "second continuation"; }));
        EXPECT_EQ(aus.gesendet, Zeilen{"JOIN +REVUVO300"});
        // One millisecond before its time nothing ends it.
        uhr.Vorstellen(Tischeroeffnung::Frist - 1);
        schritt->FristPruefen();
        EXPECT_TRUE(schritt->Laeuft());
        EXPECT_TRUE(beendet.empty());
        f.beenden(t, L, uhr, boxen, *schritt);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !beendet.empty(); }, 5000));
        EXPECT_EQ(beendet, std::vector<bool>{f.offen});
        EXPECT_FALSE(schritt->Laeuft());
        EXPECT_EQ(L.Tischoeffnung.Stand(), Eroeffnungsstand::Keine);
        EXPECT_EQ(aus.gesendet, f.gesendet);
        EXPECT_EQ(boxen.boxen, f.boxen);
        // Asked again after its end, it stays ended.
        schritt->FristPruefen();
        schritt->Abbrechen();
        EXPECT_EQ(beendet.size(), 1u);
        // Done with it: the next opening goes out.
        EXPECT_TRUE(schritt->Starten([](bool) {}));
    }
}

// The deadline of a step runs from when its line left for the server, not
// from when it was queued: a join or a request that waits behind the
// server's pace has its whole time once it has gone.
TEST(Foyerbefehle, FristAbAbgang) {
    // A way out whose lines wait until the test lets them go.
    struct Haltend : test::Mitschrift {
        std::vector<Abgang> wartend;
        bool Senden(Tisch& t, const std::string& b, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) override {
            wartend.push_back(std::move(abgang));
            return test::Mitschrift::Senden(t, b, art);
        }
    };
    const struct {
        const char* name;
        int frist;
        std::function<std::unique_ptr<QObject>(Tisch&, Lobbywerte&, IRCAusgang&)> stellen;
        std::function<void(QObject&)> pruefen;
        std::function<bool(const Lobbywerte&)> wartet;
    } faelle[] = {
        {"the own table's join", Tischeroeffnung::Frist,
         [](Tisch& t, Lobbywerte& L, IRCAusgang& aus) {
             static const Dienstwerte d;
             auto s = std::make_unique<Tischeroeffnung>(t, L, d, aus);
             s->Starten([](bool) {});
             return std::unique_ptr<QObject>(std::move(s));
         },
         [](QObject& o) { static_cast<Tischeroeffnung&>(o).FristPruefen(); },
         [](const Lobbywerte& L) { return L.Tischoeffnung.Wartet(); }},
        {"the join request", Mitspielanfrage::Frist,
         [](Tisch& t, Lobbywerte& L, IRCAusgang& aus) {
             auto a = std::make_unique<Mitspielanfrage>(t, L, aus);
             a->Stellen("Hugo", [] {});
             return std::unique_ptr<QObject>(std::move(a));
         },
         [](QObject& o) { static_cast<Mitspielanfrage&>(o).FristPruefen(); },
         [](const Lobbywerte& L) { return L.EigeneAnfrage.Wartet(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Foyerlage lage;
        auto& [t, L, uhr, boxen] = lage;
        Haltend aus;
        auto schritt = f.stellen(t, L, aus);
        ASSERT_EQ(aus.wartend.size(), 1u);
        // Queued for twice its time: nothing ends it.
        uhr.Vorstellen(2 * f.frist);
        f.pruefen(*schritt);
        EXPECT_TRUE(f.wartet(L));
        aus.wartend.front()();
        uhr.Vorstellen(f.frist - 1);
        f.pruefen(*schritt);
        EXPECT_TRUE(f.wartet(L));
        uhr.Vorstellen(1);
        f.pruefen(*schritt);
        EXPECT_FALSE(f.wartet(L));
    }
    // The request tells when it has left (the foyer's status says so only
    // then); the line of an earlier request that leaves after the next one
    // was made is not the next one's.
    Foyerlage lage;
    auto& [t, L, uhr, boxen] = lage;
    Haltend aus;
    Mitspielanfrage a(t, L, aus);
    std::vector<std::string> gegangen;
    ASSERT_TRUE(a.Stellen("Hugo", [&] { L.EigeneAnfrage.Erledigt(); }, [&] { gegangen.push_back("Hugo"); }));
    EXPECT_FALSE(a.Gegangen());
    a.Abbrechen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !L.EigeneAnfrage.Offen(); }, 5000));
    ASSERT_TRUE(a.Stellen("Cid", [] {}, [&] { gegangen.push_back("Cid"); }));
    ASSERT_EQ(aus.wartend.size(), 2u);
    aus.wartend.front()();
    EXPECT_TRUE(gegangen.empty());
    EXPECT_FALSE(a.Gegangen());
    aus.wartend.back()();
    EXPECT_EQ(gegangen, std::vector<std::string>{"Cid"});
    EXPECT_TRUE(a.Gegangen());
}

// A step that ends by its own event while a box is in front leaves its end to
// the notices; once the foyer that owns the step is gone, that end does not
// run: it would reach a window that no longer is.
TEST(Foyerbefehle, EndeOhneSeinenSchrittNicht) {
    const struct {
        const char* name;
        // Starts the step with its continuation, and lets its end come.
        std::function<std::unique_ptr<QObject>(Tisch&, Lobbywerte&, IRCAusgang&, Zeit&, std::function<void()>)> beginnen;
    } faelle[] = {
        {"the join request answered",
         [](Tisch& t, Lobbywerte& L, IRCAusgang& aus, Zeit&, std::function<void()> ende) {
             auto a = std::make_unique<Mitspielanfrage>(t, L, aus);
             a->Stellen("Hugo", std::move(ende));
             L.EigeneAnfrage.Absage();
             return std::unique_ptr<QObject>(std::move(a));
         }},
        {"the own table without the server's echo",
         [](Tisch& t, Lobbywerte& L, IRCAusgang& aus, Zeit& z, std::function<void()> ende) {
             static const Dienstwerte d;
             auto s = std::make_unique<Tischeroeffnung>(t, L, d, aus);
             s->Starten([ende = std::move(ende)](bool) { ende(); });
             z.Vorstellen(Tischeroeffnung::Frist);
             s->FristPruefen();
             return std::unique_ptr<QObject>(std::move(s));
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Anfragelage lage;
        auto& [t, L, uhr, aus] = lage;
        test::Lobbyboxen boxen;
        t.ports.lobby = &boxen;
        bool frei = false;
        Mitteilungsschlange schlange{[&] { return frei; }};
        t.ports.mitteilungen = &schlange;
        int beendet = 0;
        std::unique_ptr<QObject> schritt = f.beginnen(t, L, aus, uhr, [&] { ++beendet; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return schlange.Wartend() == 1; }, 5000)) << "the step leaves its end waiting";
        schritt.reset();
        frei = true;
        schlange.Nachsehen();
        ASSERT_TRUE(QTest::qWaitFor([&] { return schlange.Wartend() == 0; }, 5000));
        EXPECT_EQ(beendet, 0);
        EXPECT_TRUE(boxen.boxen.empty());
    }
}

}  // namespace
}  // namespace dozo
