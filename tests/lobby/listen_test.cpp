// The foyer and table lists from collected names replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <span>

#include "game/tisch.h"
#include "lobby/runde.h"
#include "lobby/auswertung.h"
#include "lobby/lobbywerte.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/befehle.h"
#include "lobby/listen.h"
#include "lobby/rang.h"
#include "lobby/reihe.h"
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
    const Reihe& Gaeste() const { return L.LobbyChatOffen ? L.ChatFoyerliste : L.Foyerliste; }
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
        const Liste gefragt = L.Gaeste.TischkanaeleErwartet();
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
        const Reihe& gaeste = f.Gaeste();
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
        const Reihe& gaeste = f.Gaeste();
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
        const Reihe& gaeste = f.Gaeste();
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
        EXPECT_TRUE(L.Gaeste.TischkanaeleErwartet().empty());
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

// However many people and tables there are, the lists show them all (as
// many as the lobby records), refresh after refresh: the table whose host
// sorts after a thousand others is listed, and so is one who came after
// the reply.
TEST(Lobbylisten, JederTischUndJederGastSteht) {
    for (const bool chat : {false, true}) {
        SCOPED_TRACE(chat ? "chat window" : "foyer window");
        Foyerlage f(chat);
        auto Antworten = [](const std::string& kanal, const std::string& art, std::size_t n, const std::string& dazu) {
            std::string antwort;
            for (std::size_t i = 0; i < n; ++i) {
                if (i % 30 == 0) antwort += (i ? "\r\n" : "") + std::string(":irc.test 353 Bob = ") + kanal + " :";
                antwort += art + std::to_string(10000 + i) + " ";
            }
            return antwort + dazu + "\r\n:irc.test 366 Bob " + kanal + " :End\r\n";
        };
        constexpr std::size_t Gaeste = 1200, Tische = 1000;
        for (int runde = 0; runde < 2; ++runde) {
            SCOPED_TRACE(runde == 0 ? "first refresh" : "second refresh");
            // The own nick sorts after every guest, Zora after every host.
            f.Zeilen(Antworten("+REVUVOFOYER", "Abe", Gaeste, "Bob"));
            FoyerlisteFuellen(f.t, f.L);
            f.Zeilen(Antworten("+REVUVO300", "Wirt", Tische, "Zora"));
            TischlisteFuellen(f.t, f.L);
            f.TischeLeer();
            const Reihe& gaeste = f.Gaeste();
            if (chat) {
                ASSERT_EQ(gaeste.size(), Gaeste + Tische + 1);
                EXPECT_EQ(gaeste[0], "Abe10000");
                EXPECT_EQ(gaeste[Gaeste - 1], "Abe" + std::to_string(10000 + Gaeste - 1));
                EXPECT_EQ(gaeste[Gaeste + Tische], "(Zora)");
            } else {
                ASSERT_EQ(gaeste.size(), Gaeste + 1);
                EXPECT_EQ(gaeste[Gaeste - 1], "Abe" + std::to_string(10000 + Gaeste - 1));
                EXPECT_EQ(gaeste[Gaeste], "Bob");
                ASSERT_EQ(f.L.Tischliste.size(), Tische + 1);
                EXPECT_EQ(f.L.Tischliste[Tische], "Tisch von Zora");
                EXPECT_EQ(f.L.Tischliste.Stelle("Tisch von Zora"), Tische);
            }
            // Who came after the reply is listed at his place.
            f.Zeilen(":Abe99999!a@h JOIN :+REVUVOFOYER\r\n:Zoe!z@h JOIN :+REVUVO300\r\n");
            if (chat) {
                EXPECT_EQ(gaeste[Gaeste], "Abe99999");
                EXPECT_EQ(gaeste[gaeste.size() - 1], "(Zoe)");
            } else {
                EXPECT_EQ(gaeste[Gaeste], "Abe99999");
                EXPECT_EQ(f.L.Tischliste[Tische + 1], "Tisch von Zora");
                EXPECT_EQ(f.L.Tischliste[Tische], "Tisch von Zoe");
            }
        }
    }
}

// A refresh of many changes for the list it finds leaves its readers to
// fill anew and does not note the rest one by one; the list is whole all
// the same, and the next small refresh is followed row by row again.
TEST(Lobbylisten, VieleAenderungenLassenNeuFuellen) {
    Reihe r;
    auto Name = [](std::uint64_t i) { return "Gast" + std::to_string(1000 + i); };
    for (std::uint64_t i = 0; i < 100; ++i) r.Setzen(i, 0, 0, Name(i));
    const std::uint64_t vorher = r.Stand();
    std::span<const Reihe::Aenderung> a;
    {
        const Reihe::Schub schub(r);
        // While the refresh lasts, its readers see the list as it was:
        // its changes go in at its end.
        r.Entfernen(0);
        ASSERT_TRUE(r.Seit(vorher, a));
        EXPECT_TRUE(a.empty());
        EXPECT_EQ(r.size(), 100u);
        for (std::uint64_t i = 100; i < 400; ++i) r.Setzen(i, 0, 0, Name(i));
        for (std::uint64_t i = 1; i < 50; ++i) r.Entfernen(i);
        r.Setzen(399, 0, 0, "Ada");
    }
    EXPECT_FALSE(r.Seit(vorher, a)) << "a reader that far behind fills anew";
    std::vector<std::string> soll{"Ada"};
    for (std::uint64_t i = 50; i < 399; ++i) soll.push_back(Name(i));
    EXPECT_EQ(r, soll);
    EXPECT_TRUE(r.Hat(398) && !r.Hat(1));
    const std::uint64_t danach = r.Stand();
    {
        const Reihe::Schub schub(r);
        r.Setzen(5, 0, 0, "Bea");
    }
    ASSERT_TRUE(r.Seit(danach, a));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(a[0].dazu);
    EXPECT_EQ(a[0].stelle, 1u);
    EXPECT_EQ(a[0].text, "Bea");
}

// A list's refreshes, generated: entries put in, moved to another part or
// rank or text, taken out, put in and taken out again within one refresh,
// alike texts, refreshes of many changes and one that empties the list,
// and changes outside a refresh. After each the list is its entries sorted
// anew, and a reader that follows its changes row by row (filling anew
// only where told) shows the same.
TEST(Lobbylisten, ReiheGleichtNeuSortierten) {
    const Liste texte = {"Ann", "ann", "ANN", "Änne", "Anne", "Bob", "Zoë", "Zora", "Straße", "Strasse", "[x]",
                         "Tisch von Langername", "Tisch von Langernamf", "Bo^"};
    for (const unsigned saat : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        std::mt19937 zufall(saat);
        auto Wahl = [&](std::size_t n) { return static_cast<std::size_t>(zufall() % n); };
        struct Soll {
            int teil;
            std::uint64_t folge;
            std::string text;
        };
        std::map<std::uint64_t, Soll> soll;
        Reihe r;
        std::uint64_t kennung = 0, stand = 0;
        Liste gelesen;
        int gefolgt = 0;
        for (int runde = 0; runde < 80; ++runde) {
            const bool schub = Wahl(5) != 0;
            std::optional<Reihe::Schub> s;
            if (schub) s.emplace(r);
            const std::size_t n = Wahl(8) == 0 ? 150 : Wahl(12);
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint64_t nummer = Wahl(40);
                if (Wahl(3) == 0) {
                    r.Entfernen(nummer);
                    soll.erase(nummer);
                } else {
                    const int teil = static_cast<int>(Wahl(2));
                    const std::uint64_t folge = Wahl(3) ? 0 : 1 + Wahl(5);
                    const std::string& text = texte[Wahl(texte.size())];
                    r.Setzen(nummer, teil, folge, text);
                    soll[nummer] = {teil, folge, text};
                }
            }
            if (Wahl(30) == 0) {
                r.Leeren();
                soll.clear();
            }
            s.reset();
            // Sorted anew, by the order the list keeps.
            std::vector<Rang> neu;
            for (const auto& [nummer, e] : soll) {
                Rang x;
                x.teil = e.teil;
                x.folge = e.folge;
                x.text = QString::fromStdString(e.text);
                if (e.folge == 0) x.form = Suchform(Sortierform(x.text));
                x.nummer = nummer;
                x.roh = e.text;
                neu.push_back(x);
            }
            std::sort(neu.begin(), neu.end(), RangVor());
            Liste erwartet;
            for (const Rang& x : neu) erwartet.push_back(x.roh);
            ASSERT_EQ(r.Eintraege(), erwartet) << "round " << runde;
            for (std::uint64_t nummer = 0; nummer < 40; ++nummer) ASSERT_EQ(r.Hat(nummer), soll.count(nummer) != 0);
            std::span<const Reihe::Aenderung> a;
            if (kennung != r.Kennung() || !r.Seit(stand, a)) {
                gelesen = r.Eintraege();
            } else {
                if (!a.empty()) ++gefolgt;
                for (const auto& x : a) {
                    ASSERT_LE(x.stelle, gelesen.size() - (x.dazu ? 0 : 1));
                    if (x.dazu)
                        gelesen.insert(gelesen.begin() + static_cast<std::ptrdiff_t>(x.stelle), x.text);
                    else
                        gelesen.erase(gelesen.begin() + static_cast<std::ptrdiff_t>(x.stelle));
                }
            }
            kennung = r.Kennung();
            stand = r.Stand();
            ASSERT_EQ(gelesen, erwartet) << "round " << runde;
        }
        EXPECT_GT(gefolgt, 20);
    }
}

// The lists kept as people come and go are the lists sorted anew from the
// members, after every tick of generated events: JOIN, PART, QUIT, NICK
// (to a new nick, to another case, onto a nick that is there), KICK, names
// replies whole and of the tables' own channels, a change of the server's
// case mapping, the chat window opened and closed; and a reader that
// follows the changes row by row (as a list box does) shows the same.
TEST(Lobbylisten, GefolgteListenGleichenNeuSortierten) {
    // A list as the windows show it, made from scratch.
    auto Sortiert = [](std::vector<std::pair<QString, std::string>> e) {
        std::sort(e.begin(), e.end(), [](const auto& a, const auto& b) {
            const QString fa = Sortierform(a.first), fb = Sortierform(b.first);
            if (const int k = QString::compare(fa, fb); k != 0) return k < 0;
            if (const int k = QString::compare(a.first, b.first, Qt::CaseInsensitive); k != 0) return k < 0;
            return QString::compare(a.first, b.first) < 0;
        });
        Liste l;
        for (auto& x : e) l.push_back(x.second);
        return l;
    };
    auto Neu = [&](const Lobbywerte& L, Liste& foyer, Liste& tische, Liste& chat) {
        const std::string selbst = Nickschluessel(L.EigenerNick, L.Leute.Regel());
        std::vector<std::pair<QString, std::string>> f, t;
        std::vector<std::pair<std::uint64_t, std::string>> gaeste, wirte;
        for (const Person* p : L.Leute.Alle()) {
            const bool frei = p->imFoyer && !p->imTischkanal && p->sitz == Sitz::Frei;
            if (frei) f.emplace_back(QString::fromStdString(p->Anzeige()), p->Anzeige());
            if (frei && Nickschluessel(p->nick, L.Leute.Regel()) != selbst) gaeste.emplace_back(p->foyerfolge, p->Anzeige());
            if (p->imTischkanal) {
                t.emplace_back(QString::fromStdString("Tisch von " + p->nick), "Tisch von " + p->nick);
                wirte.emplace_back(p->tischfolge, "(" + p->nick + ")");
            }
        }
        foyer = Sortiert(f);
        tische = Sortiert(t);
        std::sort(gaeste.begin(), gaeste.end());
        std::sort(wirte.begin(), wirte.end());
        chat.clear();
        for (const auto& g : gaeste) chat.push_back(g.second);
        for (const auto& w : wirte) chat.push_back(w.second);
    };
    // What a list box shows that follows the list's changes.
    struct Leser {
        std::uint64_t kennung = 0, stand = 0;
        Liste zeilen;
        int gefolgt = 0;  // ticks whose changes were followed row by row
        void Folgen(const Reihe& r) {
            std::span<const Reihe::Aenderung> a;
            if (kennung != r.Kennung() || !r.Seit(stand, a)) {
                zeilen = r.Eintraege();
            } else {
                if (!a.empty()) ++gefolgt;
                for (const auto& x : a) {
                    ASSERT_LE(x.stelle, zeilen.size() - (x.dazu ? 0 : 1));
                    if (x.dazu)
                        zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(x.stelle), x.text);
                    else
                        zeilen.erase(zeilen.begin() + static_cast<std::ptrdiff_t>(x.stelle));
                }
            }
            kennung = r.Kennung();
            stand = r.Stand();
        }
    };
    const Liste nicks = {"Ann", "ann", "ANN", "Änne", "Anne", "Bob", "bob", "Zoë", "Zora", "[x]", "{x}", "Straße",
                         "Strasse", "Kai", "Bo^", "Bo~", "Ute"};
    for (const unsigned saat : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        std::mt19937 zufall(saat);
        auto Wahl = [&](std::size_t n) { return static_cast<std::size_t>(zufall() % n); };
        auto Nick = [&] { return nicks[Wahl(nicks.size())]; };
        Foyerlage f(false);
        Leser foyer, tische, chat;
        const char* kanaele[] = {"+REVUVOFOYER", "+REVUVO300", "+revuvofoyer"};
        for (int takt = 0; takt < 150; ++takt) {
            std::string zeilen;
            const std::size_t n = 1 + Wahl(6);
            for (std::size_t i = 0; i < n; ++i) {
                const std::string wer = Nick(), kanal = kanaele[Wahl(3)];
                switch (Wahl(11)) {
                    case 0:
                    case 1: zeilen += ":" + wer + "!u@h JOIN :" + kanal + "\r\n"; break;
                    case 2: zeilen += ":" + wer + "!u@h PART " + kanal + " :weg\r\n"; break;
                    case 3: zeilen += ":" + wer + "!u@h QUIT :weg\r\n"; break;
                    case 4: zeilen += ":" + wer + "!u@h NICK :" + Nick() + "\r\n"; break;
                    case 5: zeilen += ":Op!o@h KICK " + kanal + " " + wer + " :raus\r\n"; break;
                    case 6: {
                        std::string namen;
                        for (std::size_t k = Wahl(8); k > 0; --k) namen += (Wahl(3) == 0 ? "+" : Wahl(3) == 0 ? "@" : "") + Nick() + " ";
                        zeilen += ":irc.test 353 Bob = " + kanal + " :" + namen + "\r\n:irc.test 366 Bob " + kanal + " :End\r\n";
                        break;
                    }
                    case 7: {
                        // The tables' own channels asked and answered.
                        f.Zeilen(zeilen);
                        zeilen.clear();
                        TischkanaeleAnfordern(f.t, f.L, f.d, f.aus);
                        const Liste gefragt = f.L.Gaeste.TischkanaeleErwartet();
                        for (const auto& k : gefragt)
                            zeilen += ":irc.test 353 Bob = " + k + " :" + Nick() + "\r\n:irc.test 366 Bob " + k + " :End\r\n";
                        break;
                    }
                    case 8: {
                        const char* regeln[] = {"ascii", "rfc1459", "strict-rfc1459"};
                        zeilen += ":irc.test 005 Bob CASEMAPPING=" + std::string(regeln[Wahl(3)]) + " :are supported\r\n";
                        break;
                    }
                    case 9: f.L.LobbyChatOffen = Wahl(2) ? -1 : 0; break;
                    default: zeilen += ":" + wer + "!u@h PRIVMSG +REVUVOFOYER :*CHATE*hallo\r\n"; break;
                }
            }
            f.Zeilen(zeilen);
            ListenBilden(f.L);
            Liste fo, ti, ch;
            Neu(f.L, fo, ti, ch);
            const bool imChat = f.L.LobbyChatOffen == -1;
            if (imChat) {
                ASSERT_EQ(f.L.ChatFoyerliste, ch) << "tick " << takt;
                ASSERT_TRUE(f.L.Foyerliste.empty() && f.L.Tischliste.empty());
            } else {
                ASSERT_EQ(f.L.Foyerliste, fo) << "tick " << takt;
                ASSERT_EQ(f.L.Tischliste, ti) << "tick " << takt;
                ASSERT_TRUE(f.L.ChatFoyerliste.empty());
            }
            for (auto [leser, liste] : {std::pair{&foyer, &f.L.Foyerliste}, std::pair{&tische, &f.L.Tischliste},
                                        std::pair{&chat, &f.L.ChatFoyerliste}}) {
                ASSERT_NO_FATAL_FAILURE(leser->Folgen(*liste));
                ASSERT_EQ(leser->zeilen, liste->Eintraege()) << "tick " << takt;
            }
        }
        // The rows followed, not only a list filled anew.
        EXPECT_GT(foyer.gefolgt, 10);
        EXPECT_GT(chat.gefolgt, 10);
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
