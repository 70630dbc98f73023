// Who is in the lobby's channels: one person's state and an event of the
// server, and what the event makes of him; the events in every order the
// server can deliver them, with its names replies between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "lobby/mitglieder.h"

namespace dozo {
namespace {

using Foyer = std::vector<std::string>;
constexpr Lobbykanal F = Lobbykanal::Foyer;
constexpr Lobbykanal T = Lobbykanal::Tische;

// Bob before the event: where the server has shown him.
struct Vorher {
    const char* name;
    std::function<void(Mitglieder&)> herstellen;
};
const Vorher Unbekannt{"unknown", [](Mitglieder&) {}};
const Vorher ImFoyer{"joined the foyer", [](Mitglieder& m) { m.Beitritt(F, "bob"); }};
const Vorher AusDerAntwort{"named by the foyer's names", [](Mitglieder& m) { m.Namen(F, {"bob"}); }};
const Vorher Gastgeber{"hosts a table", [](Mitglieder& m) {
                           m.Beitritt(F, "bob");
                           m.Beitritt(T, "bob");
                       }};
const Vorher Umbenannt{"renamed to bert", [](Mitglieder& m) {
                           m.Beitritt(F, "bob");
                           m.Umbenennung("bob", "bert");
                       }};
const Vorher Gegangen{"quit", [](Mitglieder& m) {
                          m.Beitritt(F, "bob");
                          m.Abmeldung("bob");
                      }};

// What "bob" names after the event: nobody, the same person, or a new one.
enum class Unter { Niemand, Derselbe, Neuer };

TEST(Mitglieder, ZustandUndEreignis) {
    const struct {
        const Vorher& vorher;
        const char* ereignis;
        std::function<Wirkung(Mitglieder&)> tun;
        Wirkung wirkung;
        Stand stand;  // the person he was before, afterwards
        Unter bob;
        bool foyer, tische;  // where "bob" is afterwards
    } faelle[] = {
        {Unbekannt, "JOIN foyer", [](Mitglieder& m) { return m.Beitritt(F, "bob"); }, Wirkung::Neu, Stand::Fort, Unter::Neuer, true, false},
        {Unbekannt, "PART foyer", [](Mitglieder& m) { return m.Austritt(F, "bob"); }, Wirkung::Keine, Stand::Fort, Unter::Niemand, false, false},
        {Unbekannt, "QUIT", [](Mitglieder& m) { return m.Abmeldung("bob"); }, Wirkung::Keine, Stand::Fort, Unter::Niemand, false, false},
        {Unbekannt, "NICK to rob", [](Mitglieder& m) { return m.Umbenennung("bob", "rob"); }, Wirkung::Keine, Stand::Fort, Unter::Niemand, false, false},
        {Unbekannt, "names of the tables", [](Mitglieder& m) { m.Namen(T, {"Bob"}); return Wirkung::Keine; }, Wirkung::Keine, Stand::Fort, Unter::Neuer, false, true},

        {ImFoyer, "JOIN foyer again", [](Mitglieder& m) { return m.Beitritt(F, "BOB"); }, Wirkung::Keine, Stand::Da, Unter::Derselbe, true, false},
        {ImFoyer, "JOIN tables", [](Mitglieder& m) { return m.Beitritt(T, "bob"); }, Wirkung::Gewechselt, Stand::Da, Unter::Derselbe, true, true},
        {ImFoyer, "PART foyer", [](Mitglieder& m) { return m.Austritt(F, "bob"); }, Wirkung::Fort, Stand::Fort, Unter::Niemand, false, false},
        {ImFoyer, "PART tables", [](Mitglieder& m) { return m.Austritt(T, "bob"); }, Wirkung::Keine, Stand::Da, Unter::Derselbe, true, false},
        {ImFoyer, "QUIT", [](Mitglieder& m) { return m.Abmeldung("Bob"); }, Wirkung::Fort, Stand::Fort, Unter::Niemand, false, false},
        {ImFoyer, "NICK to rob", [](Mitglieder& m) { return m.Umbenennung("bob", "rob"); }, Wirkung::Umbenannt, Stand::Umbenannt, Unter::Niemand, false, false},
        {ImFoyer, "NICK in other case", [](Mitglieder& m) { return m.Umbenennung("bob", "Bob"); }, Wirkung::Umbenannt, Stand::Umbenannt, Unter::Derselbe, true, false},
        {ImFoyer, "NICK of another to bob", [](Mitglieder& m) { m.Beitritt(F, "ann"); return m.Umbenennung("ann", "bob"); }, Wirkung::Umbenannt, Stand::Fort, Unter::Neuer, true, false},
        {ImFoyer, "names with him", [](Mitglieder& m) { m.Namen(F, {"Ann", "bob"}); return Wirkung::Keine; }, Wirkung::Keine, Stand::Da, Unter::Derselbe, true, false},
        {ImFoyer, "names without him", [](Mitglieder& m) { m.Namen(F, {"Ann"}); return Wirkung::Keine; }, Wirkung::Keine, Stand::Fort, Unter::Niemand, false, false},
        {ImFoyer, "names of the tables with him", [](Mitglieder& m) { m.Namen(T, {"bob"}); return Wirkung::Keine; }, Wirkung::Keine, Stand::Da, Unter::Derselbe, true, true},
        {ImFoyer, "cut names without him", [](Mitglieder& m) { m.Namen(F, {"Ann"}, false); return Wirkung::Keine; }, Wirkung::Keine, Stand::Da, Unter::Derselbe, true, false},

        {AusDerAntwort, "JOIN foyer", [](Mitglieder& m) { return m.Beitritt(F, "bob"); }, Wirkung::Keine, Stand::Da, Unter::Derselbe, true, false},
        {AusDerAntwort, "QUIT", [](Mitglieder& m) { return m.Abmeldung("bob"); }, Wirkung::Fort, Stand::Fort, Unter::Niemand, false, false},

        {Gastgeber, "PART tables", [](Mitglieder& m) { return m.Austritt(T, "bob"); }, Wirkung::Gewechselt, Stand::Da, Unter::Derselbe, true, false},
        {Gastgeber, "KICK out of the foyer", [](Mitglieder& m) { return m.Austritt(F, "bob"); }, Wirkung::Gewechselt, Stand::Da, Unter::Derselbe, false, true},
        {Gastgeber, "QUIT", [](Mitglieder& m) { return m.Abmeldung("bob"); }, Wirkung::Fort, Stand::Fort, Unter::Niemand, false, false},
        {Gastgeber, "NICK to rob", [](Mitglieder& m) { return m.Umbenennung("bob", "rob"); }, Wirkung::Umbenannt, Stand::Umbenannt, Unter::Niemand, false, false},
        {Gastgeber, "names of the tables without him", [](Mitglieder& m) { m.Namen(T, {}); return Wirkung::Keine; }, Wirkung::Keine, Stand::Da, Unter::Derselbe, true, false},
        {Gastgeber, "cut names of the tables without him", [](Mitglieder& m) { m.Namen(T, {"Ann"}, false); return Wirkung::Keine; }, Wirkung::Keine, Stand::Da, Unter::Derselbe, true, true},

        {Umbenannt, "JOIN foyer as bob", [](Mitglieder& m) { return m.Beitritt(F, "bob"); }, Wirkung::Neu, Stand::Umbenannt, Unter::Neuer, true, false},
        {Umbenannt, "NICK back", [](Mitglieder& m) { return m.Umbenennung("bert", "bob"); }, Wirkung::Umbenannt, Stand::Umbenannt, Unter::Derselbe, true, false},
        {Umbenannt, "QUIT of the old nick", [](Mitglieder& m) { return m.Abmeldung("bob"); }, Wirkung::Keine, Stand::Umbenannt, Unter::Niemand, false, false},
        {Umbenannt, "names with bob", [](Mitglieder& m) { m.Namen(F, {"bert", "bob"}); return Wirkung::Keine; }, Wirkung::Keine, Stand::Umbenannt, Unter::Neuer, true, false},

        {Gegangen, "JOIN foyer", [](Mitglieder& m) { return m.Beitritt(F, "bob"); }, Wirkung::Neu, Stand::Fort, Unter::Neuer, true, false},
        {Gegangen, "names with him", [](Mitglieder& m) { m.Namen(F, {"bob"}); return Wirkung::Keine; }, Wirkung::Keine, Stand::Fort, Unter::Neuer, true, false},
        {Gegangen, "PART foyer", [](Mitglieder& m) { return m.Austritt(F, "bob"); }, Wirkung::Keine, Stand::Fort, Unter::Niemand, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.vorher.name) + ", then " + f.ereignis);
        Mitglieder m;
        f.vorher.herstellen(m);
        const Person* vorher = m.Unter(&f.vorher == &Umbenannt ? "bert" : "bob");
        const std::uint64_t nummer = vorher ? vorher->nummer : 0;
        EXPECT_EQ(f.tun(m), f.wirkung);
        const Person* er = m.Suchen(nummer);
        EXPECT_EQ(er ? er->stand : Stand::Fort, f.stand);
        const Person* bob = m.Unter("bob");
        EXPECT_EQ(!bob ? Unter::Niemand : bob->nummer == nummer ? Unter::Derselbe : Unter::Neuer, f.bob);
        EXPECT_EQ(bob && bob->imFoyer, f.foyer);
        EXPECT_EQ(bob && bob->imTischkanal, f.tische);
    }
}

// Who sits at a table: unknown for one a names reply brought until the
// tables' own channels answered, free for one who just came into the foyer
// and for a host whose table closed.
TEST(Mitglieder, SitzAmTisch) {
    Mitglieder m;
    m.Namen(F, {"Kai", "+Vic", "Hugo"});
    m.Namen(T, {"Hugo"});
    EXPECT_EQ(m.Unter("kai")->sitz, Sitz::Ungewiss);
    EXPECT_EQ(m.Unter("Vic")->Anzeige(), "+Vic");
    m.Beitritt(F, "Zed");
    EXPECT_EQ(m.Unter("Zed")->sitz, Sitz::Frei);
    m.Sitze({"KAI", "Fremder"});
    EXPECT_EQ(m.Unter("Kai")->sitz, Sitz::AmTisch);
    EXPECT_EQ(m.Unter("Vic")->sitz, Sitz::Frei);
    EXPECT_EQ(m.Unter("Fremder"), nullptr);
    // The player renamed stays at his table.
    m.Umbenennung("Kai", "Kaj");
    EXPECT_EQ(m.Unter("Kaj")->sitz, Sitz::AmTisch);
    m.Austritt(T, "Hugo");
    EXPECT_EQ(m.Unter("Hugo")->sitz, Sitz::Frei);
    // Out of the foyer nobody's coming and going is seen: nobody is known there.
    m.KanalVerlassen(F);
    EXPECT_EQ(m.Anzahl(), 0u);
}

// One a names reply brings first sits where the last asking of the tables'
// own channels saw him: before the first asking that is unknown, after it
// he is at a table only if it named him (under the nick he had then).
TEST(Mitglieder, SitzDesNeuenAusDerLetztenFrage) {
    Mitglieder m;
    m.Namen(F, {"Ann"});
    EXPECT_EQ(m.Unter("Ann")->sitz, Sitz::Ungewiss);
    // The asking names Kai, whom the record does not know yet.
    m.Sitze({"Kai"});
    m.Namen(F, {"Ann", "kai", "Neu"});
    EXPECT_EQ(m.Unter("Ann")->sitz, Sitz::Frei);
    EXPECT_EQ(m.Unter("Kai")->sitz, Sitz::AmTisch);
    EXPECT_EQ(m.Unter("Neu")->sitz, Sitz::Frei);
    m.Vergessen();
    m.Namen(F, {"Kai"});
    EXPECT_EQ(m.Unter("Kai")->sitz, Sitz::Ungewiss);
}

// The chat window lists in the order of coming: a names reply keeps the
// place of who was there and puts who is new after them, in its order.
TEST(Mitglieder, ReihenfolgeDesKommens) {
    Mitglieder m;
    m.Beitritt(F, "Zed");
    m.Namen(F, {"Ann", "Zed", "Bea"});
    m.Beitritt(F, "Cid");
    m.Namen(F, {"Cid", "Bea", "Zed", "Ann"});
    std::vector<const Person*> alle = m.Alle();
    std::sort(alle.begin(), alle.end(), [](auto* a, auto* b) { return a->foyerfolge < b->foyerfolge; });
    Foyer folge;
    for (const Person* p : alle) folge.push_back(p->nick);
    EXPECT_EQ(folge, (Foyer{"Zed", "Ann", "Bea", "Cid"}));
}

// A copy of the record is a record of its own: its people are found by
// their numbers there, and what happens to them there leaves the first.
TEST(Mitglieder, KopieFuehrtEigeneLeute) {
    Mitglieder m;
    m.Namen(F, {"Ann", "Bob"});
    const std::uint64_t ann = m.Unter("Ann")->nummer;
    Mitglieder k = m;
    Mitglieder z;
    z = k;
    for (Mitglieder* x : {&k, &z}) {
        ASSERT_EQ(x->Suchen(ann), x->Unter("Ann"));
        x->Umbenennung("Ann", "Anne");
        ASSERT_NE(x->Suchen(ann), nullptr);
        EXPECT_EQ(x->Suchen(ann)->nick, "Anne");
    }
    EXPECT_EQ(m.Suchen(ann)->nick, "Ann");
    k.Abmeldung("Anne");
    EXPECT_EQ(k.Suchen(ann), nullptr);
    EXPECT_NE(m.Suchen(ann), nullptr);
}

// The record is bounded: newcomers past it are not recorded, nobody known
// is dropped for them, and one who leaves makes room for the next.
TEST(Mitglieder, HoechstensSovieleLeute) {
    Mitglieder m;
    m.Beitritt(F, "Erster");
    Foyer namen;
    for (std::size_t i = 0; i < LeuteHoechstens + 5; ++i) namen.push_back("N" + std::to_string(i));
    m.Namen(F, namen, false);
    EXPECT_EQ(m.Anzahl(), LeuteHoechstens);
    ASSERT_NE(m.Unter("Erster"), nullptr);
    EXPECT_EQ(m.Beitritt(F, "Spaeter"), Wirkung::Keine);
    EXPECT_EQ(m.Unter("Spaeter"), nullptr);
    m.Abmeldung("N0");
    EXPECT_EQ(m.Beitritt(F, "Spaeter"), Wirkung::Neu);
    EXPECT_EQ(m.Anzahl(), LeuteHoechstens);
}

// The server's events in every order it can deliver them, with its names
// reply at any place between them: the reply agrees with what the events
// made, a choice made for bob before he quit never reaches the one who
// took his nick, and ann goes on as herself under her new nick.
TEST(Mitglieder, JedeReihenfolgeDesServers) {
    struct Ereignis {
        const char* name;
        std::function<void(Mitglieder&)> tun;
        std::function<void(std::set<std::string>&)> server;  // the same on the server's own list
    };
    const std::vector<Ereignis> ereignisse = {
        {"QUIT bob", [](Mitglieder& m) { m.Abmeldung("bob"); }, [](auto& s) { s.erase("bob"); }},
        {"NICK ann to bob", [](Mitglieder& m) { m.Umbenennung("ann", "bob"); },
         [](auto& s) {
             s.erase("ann");
             s.insert("bob");
         }},
        {"JOIN cid", [](Mitglieder& m) { m.Beitritt(F, "cid"); }, [](auto& s) { s.insert("cid"); }},
        {"PART dan", [](Mitglieder& m) { m.Austritt(F, "dan"); }, [](auto& s) { s.erase("dan"); }},
        {"KICK cid", [](Mitglieder& m) { m.Austritt(F, "cid"); }, [](auto& s) { s.erase("cid"); }},
    };
    std::vector<int> folge(ereignisse.size());
    for (std::size_t i = 0; i < folge.size(); ++i) folge[i] = static_cast<int>(i);
    auto Vor = [&](int a, int b) {
        return std::find(folge.begin(), folge.end(), a) < std::find(folge.begin(), folge.end(), b);
    };
    int geprueft = 0;
    do {
        // The server gives bob's nick only once he has quit, and kicks cid
        // only once he has come.
        if (!Vor(0, 1) || !Vor(2, 4)) continue;
        for (std::size_t antwort = 0; antwort <= folge.size(); ++antwort) {
            std::string trace;
            for (int i : folge) trace += std::string(ereignisse[static_cast<std::size_t>(i)].name) + "; ";
            SCOPED_TRACE(trace + "names after " + std::to_string(antwort));
            Mitglieder m;
            std::set<std::string> server = {"ann", "bob", "dan"};
            m.Namen(F, Foyer(server.begin(), server.end()));
            const std::uint64_t ann = m.Unter("ann")->nummer, bob = m.Unter("bob")->nummer;
            for (std::size_t k = 0; k <= folge.size(); ++k) {
                if (k == antwort) m.Namen(F, Foyer(server.begin(), server.end()));
                if (k == folge.size()) break;
                const auto& e = ereignisse[static_cast<std::size_t>(folge[k])];
                e.tun(m);
                e.server(server);
            }
            EXPECT_EQ(m.Suchen(bob), nullptr);
            ASSERT_NE(m.Suchen(ann), nullptr);
            EXPECT_EQ(m.Suchen(ann)->nick, "bob");
            EXPECT_EQ(m.Unter("bob")->nummer, ann);
            EXPECT_EQ(m.Anzahl(), 1u);
            ++geprueft;
        }
    } while (std::next_permutation(folge.begin(), folge.end()));
    EXPECT_EQ(geprueft, 30 * 6);
}

}  // namespace
}  // namespace dozo
