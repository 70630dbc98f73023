// The foyer chat's recipient choice without a window: the foyer, a person
// of the foyer list or a table's host, each held as the person; renames,
// leaves, a newcomer under the old nick, a table that closes, and what a
// line sent then reaches.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lobby/empfaenger.h"
#include "lobby/lobbywerte.h"

namespace dozo {
namespace {

using A = Empfaengerart;
using Zeilen = std::vector<std::string>;

// Ann is a free guest of the foyer, Hugo hosts a table; the lists show
// them chosen.
struct Foyer {
    // Lobby state that the recipient choice reads: who is in the foyer, who hosts a table, and
    // under which nick.
    Lobbywerte L;
    // The recipient choice under test. Each case starts from the one built in the constructor.
    Empfaengerwahl w;
    // Notices the choice produced, in the order they came. Events add theirs first; the line sent
    // at the end adds its own last.
    Zeilen chat;
    // Ann joins the foyer channel and Hugo the tables channel. Both lists then show them selected,
    // so the Person and Tisch options carry their names.
    Foyer() {
        L.Leute.Beitritt(Lobbykanal::Foyer, "Ann");
        L.Leute.Beitritt(Lobbykanal::Tische, "Hugo");
        w.PersonZeigen(L, "Ann");
        w.TischZeigen(L, "Hugo");
    }
    // The choice returns an empty string when it has nothing to report. Those are skipped, so each
    // case's expected chat lists only real notices.
    void Merken(const std::string& zeile) {
        if (!zeile.empty()) chat.push_back(zeile);
    }
    // Passes the nick the foyer list now shows selected, with an empty string for none.
    void FoyerGeaendert(const std::string& gezeigt) { Merken(w.FoyerGeaendert(L, gezeigt)); }
    void TischeGeaendert() { Merken(w.TischeGeaendert(L)); }
};

const std::string Weg = "*** Ann ist nicht mehr im Foyer. ***";
const std::string Zu = "*** Der Tisch von Hugo ist geschlossen. ***";

// Every case applies its events to a fresh Foyer, asks where a line would go, and then checks the
// chosen option, both option texts and the notices.
TEST(Empfaengerwahl, ZustandUndEreignis) {
    const struct {
        const char* name;
        std::function<void(Foyer&)> ereignisse;
        A gewaehlt;
        std::string person, tisch;
        // The destination of a line sent now. nullopt means the line goes nowhere.
        std::optional<std::string> ziel;
        Zeilen chat;
    } faelle[] = {
        {"the foyer", [](Foyer&) {}, A::Foyer, "Ann", "Tisch Hugo", "+REVUVOFOYER", {}},
        {"nobody named yet",
         [](Foyer& f) {
             // A bare choice with nothing shown: choosing Person stays on the foyer, with
             // placeholder labels.
             f.w = Empfaengerwahl();
             f.w.Waehlen(A::Person);
         },
         A::Foyer, "Au&swahl", "Auswahl", std::nullopt, {}},
        {"a person", [](Foyer& f) { f.w.Waehlen(A::Person); }, A::Person, "Ann", "Tisch Hugo", "Ann", {}},
        {"the person renames",
         [](Foyer& f) {
             f.w.Waehlen(A::Person);
             f.L.Leute.Umbenennung("Ann", "Anna");
             f.FoyerGeaendert("Anna");
         },
         A::Person, "Anna", "Tisch Hugo", "Anna", {}},
        {"the person quits, a newcomer takes the nick",
         [](Foyer& f) {
             f.w.Waehlen(A::Person);
             // Ann leaves and a newcomer joins under her nick. The choice must not follow the nick
             // to him.
             f.L.Leute.Abmeldung("Ann");
             f.L.Leute.Beitritt(Lobbykanal::Foyer, "Ann");
             f.FoyerGeaendert("Ann");
         },
         A::Foyer, "Ann", "Tisch Hugo", "+REVUVOFOYER", {Weg}},
        {"the person quits before the list shows it, a line is sent",
         [](Foyer& f) {
             // Here the list is never refreshed, so the quit is only noticed at send time. The
             // line is withheld rather than sent to the newcomer.
             f.w.Waehlen(A::Person);
             f.L.Leute.Abmeldung("Ann");
             f.L.Leute.Beitritt(Lobbykanal::Foyer, "Ann");
         },
         A::Foyer, "Ann", "Tisch Hugo", std::nullopt, {Weg}},
        {"the person sits down at a table",
         [](Foyer& f) {
             f.w.Waehlen(A::Person);
             // Ann sits down at a table and the list shows nobody selected.
             f.L.Leute.Sitze({"Ann"});
             f.FoyerGeaendert("");
         },
         A::Foyer, "Au&swahl", "Tisch Hugo", "+REVUVOFOYER", {Empfaengerwahl::AmTischZeile("Ann")}},
        {"the person leaves, not chosen",
         [](Foyer& f) {
             // Only an unchosen person leaves: no notice, and the option text moves to Bea.
             f.L.Leute.Beitritt(Lobbykanal::Foyer, "Bea");
             f.L.Leute.Abmeldung("Ann");
             f.FoyerGeaendert("Bea");
         },
         A::Foyer, "Bea", "Tisch Hugo", "+REVUVOFOYER", {}},
        {"a table", [](Foyer& f) { f.w.Waehlen(A::Tisch); }, A::Tisch, "Ann", "Tisch Hugo", "Hugo", {}},
        {"the host renames",
         [](Foyer& f) {
             f.w.Waehlen(A::Tisch);
             // The label keeps the old host name, while the line goes to the new nick.
             f.L.Leute.Umbenennung("Hugo", "Hugo2");
             f.TischeGeaendert();
         },
         A::Tisch, "Ann", "Tisch Hugo", "Hugo2", {}},
        {"the table closes",
         [](Foyer& f) {
             f.w.Waehlen(A::Tisch);
             f.L.Leute.Austritt(Lobbykanal::Tische, "Hugo");
             f.TischeGeaendert();
         },
         A::Foyer, "Ann", "Tisch Hugo", "+REVUVOFOYER", {Zu}},
        {"the host quits, another opens a table under his nick",
         [](Foyer& f) {
             f.w.Waehlen(A::Tisch);
             // Without a tables refresh the send itself finds the table gone and sends nothing.
             f.L.Leute.Abmeldung("Hugo");
             f.L.Leute.Beitritt(Lobbykanal::Tische, "Hugo");
         },
         A::Foyer, "Ann", "Tisch Hugo", std::nullopt, {Zu}},
        {"the tables list empties",
         [](Foyer& f) {
             f.w.Waehlen(A::Tisch);
             f.w.TischZeigen(f.L, "");
         },
         A::Foyer, "Ann", "Auswahl", "+REVUVOFOYER", {}},
        {"the tables option is off",
         [](Foyer& f) {
             // With no table shown, choosing Tisch keeps the foyer.
             f.w.TischZeigen(f.L, "");
             f.w.Waehlen(A::Tisch);
         },
         A::Foyer, "Ann", "Auswahl", "+REVUVOFOYER", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Foyer x;
        f.ereignisse(x);
        std::string zeile;
        // A foyer choice yields the channel name given here with a leading "+", as the expected
        // "+REVUVOFOYER" shows.
        const auto ziel = x.w.Ziel(x.L, "REVUVOFOYER", "Ann", zeile);
        x.Merken(zeile);
        EXPECT_EQ(ziel, f.ziel);
        EXPECT_EQ(x.w.Gewaehlt(), f.gewaehlt);
        EXPECT_EQ(x.w.PersonText(), f.person);
        EXPECT_EQ(x.w.TischText(), f.tisch);
        EXPECT_EQ(x.chat, f.chat);
    }
}

}  // namespace
}  // namespace dozo
