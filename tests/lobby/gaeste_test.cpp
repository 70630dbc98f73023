// Who sits at the tables, asked with one NAMES for every channel: how its
// answer is read in the order a server may give it, and how a server that
// answers it otherwise (only its end line, the hybrid family's 263, a cut
// answer, silence) is asked each table's channel instead, at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/tisch.h"
#include "lobby/auswertung.h"
#include "lobby/gaeste.h"
#include "lobby/listen.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/lobbywerte.h"
#include "lobby/runde.h"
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
    // The time passes, and the IRC timer's tick looks at the deadlines.
    void Spaeter(long long ms) {
        t.ports.zeit->Vorstellen(ms);
        GaesteFristPruefen(t, L, d, aus);
    }
};

std::string Namen(const std::string& kanal, const std::string& nicks) {
    return ":irc.test 353 Bob = " + kanal + " :" + nicks + "\r\n";
}
std::string Schluss(const std::string& kanal) { return ":irc.test 366 Bob " + kanal + " :End of NAMES list\r\n"; }
// Many nicks, in lines as a server sends them.
std::string VieleNamen(const std::string& kanal, const Liste& nicks) {
    std::string zeilen, zeile;
    for (const auto& n : nicks) {
        zeile += (zeile.empty() ? "" : " ") + n;
        if (zeile.size() > 400) zeilen += Namen(kanal, std::exchange(zeile, {}));
    }
    return zeile.empty() ? zeilen : zeilen + Namen(kanal, zeile);
}
const std::string Ende = Schluss("*");
const std::string Last = ":irc.test 263 Bob NAMES :Server load is temporarily too heavy. Please wait a while and try again.\r\n";
const std::string ZuViele = ":irc.test 416 Bob NAMES :output too large, truncated\r\n";

// The logon's asking against every kind of server: what the server sends
// back before its answer to the one NAMES (the foyer's names with the
// join, the tables channel's on its own NAMES) belongs to those replies;
// then its answer. Whatever it is, the tables are listed at once, and who
// sits at a table is never listed as free.
TEST(Tischgaeste, JederServerGibtDieListen) {
    const std::string foyer = Namen("+REVUVOFOYER", "Bob Ann Cid Dan Eve");
    const std::string vorher = foyer + Schluss("+REVUVOFOYER") + Namen("+REVUVO300", "Zora Wim") + Schluss("+REVUVO300");
    const std::string tische = Namen("+REVUVO300", "Zora Wim");
    const Liste alle = {"Ann", "Bob", "Cid", "Dan", "Eve"}, frei = {"Ann", "Bob", "Eve"};
    const Liste zweiTische = {"Tisch von Wim", "Tisch von Zora"};
    const Liste tischkanaele = {"NAMES +REVUVOZora,+REVUVOWim"};
    const std::string sitze = Namen("+REVUVOZora", "Zora Cid") + Schluss("+REVUVOZora") + Namen("+REVUVOWim", "Wim Dan") +
                              Schluss("+REVUVOWim");
    struct Fall {
        const char* name;
        std::string antwort;  // the server's answer to the one NAMES
        long long still;      // then so long nothing comes
        Gaestestand stand;
        Liste danach;         // what the lobby asks next
    };
    const std::vector<Fall> faelle = {
        {"every channel, the tables' before the tables channel",
         Namen("+REVUVOZora", "Cid") + Namen("+revuvowim", "Dan") + tische + foyer + Ende, 0, Gaestestand::Bekannt, {}},
        {"only the end line", Ende, 0, Gaestestand::Einzeln, tischkanaele},
        {"too busy", Last + Ende, 0, Gaestestand::Einzeln, tischkanaele},
        {"cut: the tables channel and one table's, then too many", tische + Namen("+REVUVOZora", "Cid") + ZuViele, 0,
         Gaestestand::Einzeln, tischkanaele},
        {"refused", ":irc.test 461 Bob NAMES :Not enough parameters\r\n", 0, Gaestestand::Einzeln, tischkanaele},
        {"nothing, a while", "", Gaesteabfrage::Antwortfrist, Gaestestand::Offen, {}},
        {"nothing at all", "", Gaesteabfrage::Antwortfrist + 1, Gaestestand::Einzeln, tischkanaele},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Lage l;
        LogonlistenAnfordern(l.t, l.L, l.d, l.aus);
        EXPECT_EQ(l.aus.arten, (std::vector<Sendeart>{Sendeart::Server, Sendeart::Server}));
        EXPECT_EQ(l.Gesendet(), (Liste{"NAMES +REVUVO300", "NAMES"}));
        l.Zeilen(vorher);
        // The tables are there before the answer, from every server.
        EXPECT_EQ(l.L.Tischliste, zweiTische);
        EXPECT_EQ(l.L.Gaeste.Stand(), Gaestestand::Offen);
        l.Zeilen(f.antwort);
        l.Spaeter(f.still);
        EXPECT_EQ(l.L.Gaeste.Stand(), f.stand);
        // The two channels were asked with the logon: only the tables' own follow.
        EXPECT_EQ(l.Gesendet(), f.danach);
        EXPECT_EQ(l.L.Tischliste, zweiTische);
        if (f.stand == Gaestestand::Offen) {
            // Until it is known who sits where, nobody is shown as free.
            EXPECT_TRUE(l.L.Foyerliste.empty());
            continue;
        }
        if (f.stand == Gaestestand::Einzeln) {
            EXPECT_TRUE(l.L.Foyerliste.empty());
            l.Zeilen(sitze);
        }
        EXPECT_EQ(l.L.Foyerliste, frei);
        EXPECT_TRUE(AmTisch(l.L, "Cid"));
        EXPECT_TRUE(AmTisch(l.L, "Dan"));
        // The server's refusal of the lobby's own question is nothing to tell the player.
        EXPECT_EQ(l.L.FoyerChat.find("abgewiesen"), std::string::npos);
    }
}

// However many tables: one line a round. A round that comes while the
// answer is still arriving asks nothing and gives nothing up; a round
// whose answer stays silent past its time from when it left is followed by
// the per-channel way, in as few lines as fit, with the two channels.
TEST(Tischgaeste, EineZeileJeRundeWieVieleTischeAuchSind) {
    Lage l;
    Liste wirte;
    for (int i = 0; i < 1200; ++i) wirte.push_back("W" + std::to_string(i));
    l.Zeilen(VieleNamen("+REVUVO300", wirte) + Schluss("+REVUVO300"));
    for (int runde = 0; runde < 3; ++runde) {
        LobbyrundeAnfordern(l.t, l.L, l.d, l.aus);
        EXPECT_EQ(l.Gesendet(), Liste{"NAMES"});
        // Half the answer; the next round comes meanwhile, and asks nothing.
        l.Zeilen(Namen("+REVUVOW7", "Ann") + Namen("+REVUVOFOYER", "Bob Ann"));
        l.t.ports.zeit->Vorstellen(Gaesteabfrage::Antwortfrist);
        LobbyrundeAnfordern(l.t, l.L, l.d, l.aus);
        EXPECT_EQ(l.Gesendet(), Liste{});
        EXPECT_EQ(l.L.Gaeste.Stand(), Gaestestand::Offen);
        l.Zeilen(VieleNamen("+REVUVO300", wirte) + Ende);
        EXPECT_TRUE(AmTisch(l.L, "Ann"));
        EXPECT_EQ(l.L.Gaeste.Stand(), Gaestestand::Bekannt);
    }
    LobbyrundeAnfordern(l.t, l.L, l.d, l.aus);
    l.Gesendet();
    l.Spaeter(Gaesteabfrage::Antwortfrist + 1);
    EXPECT_EQ(l.L.Gaeste.Stand(), Gaestestand::Einzeln);
    const Liste einzeln = l.Gesendet();
    ASSERT_GE(einzeln.size(), 3u);
    EXPECT_EQ(einzeln[0], "NAMES +REVUVO300");
    EXPECT_EQ(einzeln[1], "NAMES +REVUVOFOYER");
    EXPECT_EQ(einzeln[2].rfind("NAMES +REVUVOW0,+REVUVOW1,", 0), 0u);
    EXPECT_LE(einzeln.size(), 2u + 1200u * 10u / 400u);
    // Ann is still seated as the last whole answer said.
    EXPECT_TRUE(AmTisch(l.L, "Ann"));
    // The round after asks the two channels and the tables' again, not the one NAMES.
    const auto erwartet = l.L.Gaeste.TischkanaeleErwartet();
    for (const auto& k : erwartet) l.Zeilen(Schluss(k));
    LobbyrundeAnfordern(l.t, l.L, l.d, l.aus);
    EXPECT_EQ(l.Gesendet().size(), einzeln.size());
    // A new connection asks the one line again.
    l.L.Gaeste.Vergessen();
    LobbyrundeAnfordern(l.t, l.L, l.d, l.aus);
    EXPECT_EQ(l.Gesendet(), Liste{"NAMES"});
}

// A server of the hybrid family answers only the first channel of a NAMES
// line: the channels it skipped are asked again one a line, those of a
// line answered before the last at once, those of the last once it kept
// silent past its time; then everybody's seat is known, and the next
// round asks one a line from the start.
TEST(Tischgaeste, NurDerErsteKanalEinerZeile) {
    Lage l;
    Liste wirte;
    for (int i = 0; i < 80; ++i) wirte.push_back("Wirt" + std::to_string(i));
    l.Zeilen(VieleNamen("+REVUVO300", wirte) + Schluss("+REVUVO300") +
             VieleNamen("+REVUVOFOYER", Liste{"Bob", "Gast0", "Gast79"}) + Schluss("+REVUVOFOYER"));
    // The server: the first channel of each line, its host and, at tables
    // 0 and 79, a guest.
    auto Antworten = [&](const Liste& zeilen) {
        std::string a;
        for (const auto& z : zeilen) {
            if (z.rfind("NAMES +REVUVOWIRT", 0) != 0 && z.rfind("NAMES +REVUVOWirt", 0) != 0) continue;
            const std::string k = z.substr(6, z.find(',') == std::string::npos ? std::string::npos : z.find(',') - 6);
            const std::string nr = k.substr(11);
            a += Namen(k, "Wirt" + nr + (nr == "0" || nr == "79" ? " Gast" + nr : "")) + Schluss(k);
        }
        return a;
    };
    TischkanaeleAnfordern(l.t, l.L, l.d, l.aus);
    Liste zeilen = l.Gesendet();
    ASSERT_GE(zeilen.size(), 2u);
    ASSERT_NE(zeilen[0].find(','), std::string::npos);
    int runden = 0;
    while (l.L.Gaeste.TischkanaeleOffen() && runden++ < 200) {
        l.Zeilen(Antworten(zeilen));
        l.Spaeter(Gaesteabfrage::Antwortfrist + 1);
        zeilen = l.Gesendet();
    }
    EXPECT_FALSE(l.L.Gaeste.TischkanaeleOffen());
    EXPECT_TRUE(l.L.Gaeste.JeZeileEiner());
    EXPECT_TRUE(AmTisch(l.L, "Gast0"));
    EXPECT_TRUE(AmTisch(l.L, "Gast79"));
    EXPECT_EQ(l.L.Foyerliste, Liste{"Bob"});
    TischkanaeleAnfordern(l.t, l.L, l.d, l.aus);
    const Liste neu = l.Gesendet();
    EXPECT_EQ(neu.size(), wirte.size());
    for (const auto& z : neu) EXPECT_EQ(z.find(','), std::string::npos) << z;
}

// The owner's states and events, each event in each state.
TEST(Tischgaeste, ZustandUndEreignis) {
    enum class E { Anstellen, NichtAngestellt, Abgang, Lobbykanal, LobbykanalEnde, Ende, Abweisung, Frist, Vergessen };
    struct Fall {
        Gaestestand vor;
        E e;
        Gaestestand nach;
    };
    using G = Gaestestand;
    const std::vector<Fall> faelle = {
        {G::Ungefragt, E::Anstellen, G::Angestellt},  {G::Ungefragt, E::Abgang, G::Ungefragt},
        {G::Ungefragt, E::Ende, G::Ungefragt},        {G::Ungefragt, E::Abweisung, G::Ungefragt},
        {G::Ungefragt, E::Frist, G::Ungefragt},       {G::Angestellt, E::NichtAngestellt, G::Ungefragt},
        {G::Angestellt, E::Abgang, G::Offen},         {G::Angestellt, E::Anstellen, G::Angestellt},
        {G::Angestellt, E::Frist, G::Angestellt},     {G::Angestellt, E::Abweisung, G::Einzeln},
        {G::Offen, E::Anstellen, G::Offen},           {G::Offen, E::Ende, G::Einzeln},
        {G::Offen, E::Lobbykanal, G::Bekannt},        {G::Offen, E::LobbykanalEnde, G::Einzeln},
        {G::Offen, E::Abweisung, G::Einzeln},         {G::Offen, E::Frist, G::Einzeln},
        {G::Offen, E::Vergessen, G::Ungefragt},       {G::Bekannt, E::Anstellen, G::Angestellt},
        {G::Bekannt, E::Ende, G::Bekannt},            {G::Bekannt, E::Abweisung, G::Bekannt},
        {G::Bekannt, E::Frist, G::Bekannt},           {G::Einzeln, E::Anstellen, G::Einzeln},
        {G::Einzeln, E::Abgang, G::Einzeln},          {G::Einzeln, E::Ende, G::Einzeln},
        {G::Einzeln, E::Vergessen, G::Ungefragt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.vor)) + " / " + std::to_string(static_cast<int>(f.e)));
        Gaesteabfrage g;
        long long jetzt = 1000;
        // The way to the state before.
        if (f.vor != G::Ungefragt) g.Angestellt(false);
        if (f.vor == G::Offen || f.vor == G::Bekannt || f.vor == G::Einzeln) g.Abgegangen(jetzt);
        if (f.vor == G::Bekannt) {
            g.LobbykanalGenannt();
            g.Ende();
        }
        if (f.vor == G::Einzeln) g.Ende();
        ASSERT_EQ(g.Stand(), f.vor);
        switch (f.e) {
            case E::Anstellen: g.Angestellt(false); break;
            case E::NichtAngestellt: g.NichtAngestellt(); break;
            case E::Abgang: g.Abgegangen(jetzt); break;
            // A lobby channel named, then the end of all.
            case E::Lobbykanal: g.LobbykanalGenannt(); g.Ende(); break;
            // Named, but within the reply of its own NAMES.
            case E::LobbykanalEnde: g.LobbykanalGenannt(); g.LobbykanalBeendet(); g.Ende(); break;
            case E::Ende: g.Ende(); break;
            case E::Abweisung: g.Abgewiesen(); break;
            case E::Frist:
                if (g.Ueberfaellig(jetzt + Gaesteabfrage::Antwortfrist + 1)) g.Unbeantwortet();
                break;
            case E::Vergessen: g.Vergessen(); break;
        }
        EXPECT_EQ(g.Stand(), f.nach);
        EXPECT_EQ(g.AlleFragen(), f.nach != G::Einzeln);
    }
}

// Generated orders of what a server may send: answers whole, cut or
// refused, silence, members coming and going, rounds at any moment. After
// every step: nobody who sits at a table is listed as free, and the one
// NAMES is never awaited past its time once the tick has looked.
TEST(Tischgaeste, GezogeneFolgen) {
    for (unsigned saat = 1; saat <= 300; ++saat) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        std::mt19937 zufall(saat);
        auto Wahl = [&](unsigned n) { return static_cast<unsigned>(zufall() % n); };
        Lage l;
        // The server's truth: hosts, and who sits at which table.
        const Liste gaeste = {"Ann", "Cid", "Dan", "Eve", "Gus", "Ida"};
        const Liste wirte = {"Wim", "Zora", "Ole"};
        std::vector<std::string> sitzt(gaeste.size());  // "" or the host
        std::vector<int> seit(gaeste.size(), -1);        // the step he sat down in
        int letzteGanze = -2;                            // the last whole answer taken
        std::string foyer = "Bob", tische;
        for (const auto& g : gaeste) foyer += " " + g;
        for (const auto& w : wirte) {
            foyer += " " + w;
            tische += (tische.empty() ? "" : " ") + w;
        }
        l.Zeilen(Namen("+REVUVOFOYER", foyer) + Schluss("+REVUVOFOYER") + Namen("+REVUVO300", tische) +
                 Schluss("+REVUVO300"));
        auto Ganz = [&] {
            std::string a = Namen("+REVUVOFOYER", foyer) + Namen("+REVUVO300", tische);
            for (const auto& w : wirte) {
                std::string bei = w;
                for (std::size_t i = 0; i < gaeste.size(); ++i)
                    if (sitzt[i] == w) bei += " " + gaeste[i];
                a += Namen("+REVUVO" + w, bei);
            }
            return a;
        };
        for (int schritt = 0; schritt < 60; ++schritt) {
            switch (Wahl(9)) {
                case 0: LobbyrundeAnfordern(l.t, l.L, l.d, l.aus); break;
                case 1:
                    if (l.L.Gaeste.Stand() == Gaestestand::Offen) letzteGanze = schritt;
                    l.Zeilen(Ganz() + Ende);
                    break;
                case 2: l.Zeilen(Ende); break;
                case 3: l.Zeilen(Last + Ende); break;
                case 4: {
                    // Cut after some lines.
                    const std::string a = Ganz();
                    std::size_t bis = 0;
                    for (unsigned k = Wahl(5); k > 0 && bis != std::string::npos; --k) bis = a.find('\n', bis + 1);
                    l.Zeilen((bis == std::string::npos ? a : a.substr(0, bis + 1)) + ZuViele);
                    break;
                }
                case 5: l.Spaeter(Wahl(2) ? Gaesteabfrage::Antwortfrist + 1 : 500); break;
                case 6: {
                    // A guest sits down at a table or stands up.
                    const std::size_t i = Wahl(static_cast<unsigned>(gaeste.size()));
                    const std::string kanal = "+REVUVO" + (sitzt[i].empty() ? wirte[Wahl(3)] : sitzt[i]);
                    l.Zeilen(":" + gaeste[i] + "!u@h " + (sitzt[i].empty() ? "JOIN :" : "PART ") + kanal + "\r\n");
                    sitzt[i] = sitzt[i].empty() ? kanal.substr(7) : "";
                    seit[i] = schritt;
                    break;
                }
                case 7: {
                    // The tables' own channels asked answer as they are.
                    const auto erwartet = l.L.Gaeste.TischkanaeleErwartet();
                    if (!erwartet.empty()) letzteGanze = schritt;
                    std::string a;
                    for (const auto& k : erwartet) {
                        std::string bei;
                        for (std::size_t i = 0; i < gaeste.size(); ++i)
                            if (Kanalschluessel("+REVUVO" + sitzt[i], l.L.Leute.Regel()) == k) bei += " " + gaeste[i];
                        a += Namen(k, bei) + Schluss(k);
                    }
                    l.Zeilen(a);
                    break;
                }
                default: l.Zeilen(Namen("+REVUVOFOYER", foyer) + Schluss("+REVUVOFOYER")); break;
            }
            l.Gesendet();
            ListenBilden(l.L);
            // A guest who sits may be listed as free only where he sat
            // down after the last whole answer was taken: the members follow
            // a table's own channel only through the next asking. Who sat
            // when a whole answer came never shows as free after it, and a
            // cut answer seats nobody anew.
            for (std::size_t i = 0; i < gaeste.size(); ++i) {
                const bool frei = std::find(l.L.Foyerliste.begin(), l.L.Foyerliste.end(), gaeste[i]) != l.L.Foyerliste.end();
                EXPECT_FALSE(frei && !sitzt[i].empty() && seit[i] < letzteGanze) << gaeste[i] << " at step " << schritt;
            }
            EXPECT_FALSE(l.L.Gaeste.Ueberfaellig(l.t.ports.zeit->Jetzt() - 1));
        }
    }
}

}  // namespace
}  // namespace dozo
