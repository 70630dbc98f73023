// The icon list and the party pointers: where icons go, what a full row
// does, what removing takes, how provisional icons resolve, which picture
// each pointer shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/symbole.h"
#include "game/tisch.h"

namespace dozo {
namespace {

// Fake display: records each info box text, each enlarge call together with the icon kind lying at
// that place at that moment, and how often the pointers were reported.
struct Ansicht : Anzeige {
    std::vector<std::string> boxen;
    std::vector<std::pair<int, bool>> vergroessert;  // place, large
    std::vector<int> artBeimVergroessern;
    int zeigerGemeldet = 0;
    void InfoZeigen(const Tisch&, const std::string& text, int) override { boxen.push_back(text); }
    void IconVergroessern(const Tisch& t, int platz, bool gross) override {
        vergroessert.emplace_back(platz, gross);
        artBeimVergroessern.push_back(t.Symbolliste[static_cast<std::size_t>(platz)].Art);
    }
    void ParteizeigerSetzen(Tisch&) override { ++zeigerGemeldet; }
    // A view that writes the list must not change it.
    int IconSetzen(Tisch& t, int, int) override {
        // Writes a foreign icon into the last place and reports it as chosen; the first test
        // expects place 32 to hold the table's own icon afterwards.
        t.Symbolliste[32] = Symbol{99, 4, 1};
        return 32;
    }
};

// Fake sound port keeping only the clip numbers.
struct Tonband : Ton {
    std::vector<int> clips;
    void Abspielen(int clip, bool) override { clips.push_back(clip); }
};

struct Fixture {
    Tisch t;
    Ansicht ansicht;
    Zeit zeit;
    Tonband ton;
    // The reset empties every place and points each seat's next place at the start of its row, as
    // TheResetEmptiesEveryPlace checks.
    Fixture() {
        t.ports.anzeige = &ansicht;
        t.ports.zeit = &zeit;
        t.ports.ton = &ton;
        IconsZuruecksetzen(t);
    }
    // Sets the shown party of seats 1..4 in order; entry 0 is unused so seats index directly.
    void Gezeigt(int a, int b, int c, int d) {
        const int p[5] = {0, a, b, c, d};
        for (int s = 1; s <= 4; ++s) t.Spieler[s].GezeigtePartei = p[s];
    }
    void Wahr(int a, int b, int c, int d) {
        const int p[5] = {0, a, b, c, d};
        for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = p[s];
    }
};

TEST(Symbole, EachSeatFillsItsOwnRowFromItsFirstPlace) {
    Fixture f;
    for (int s = 1; s <= 4; ++s)
        for (int k = 1; k <= 8; ++k) {
            const int platz = IconSetzen(f.t, s, KontraSymbol);
            // Rows are eight places wide and start at 1: seat s's k-th icon lands in place
            // 8(s-1)+k, e.g. seat 3's second icon in place 18.
            EXPECT_EQ(platz, 8 * (s - 1) + k);
            EXPECT_EQ(IconReihe(platz), s);
        }
    // The eighth icon of seat 1 and the 32nd place belong to their seats.
    EXPECT_EQ(f.t.Symbolliste[8], (Symbol{KontraSymbol, 1, 1}));
    EXPECT_EQ(f.t.Symbolliste[32], (Symbol{KontraSymbol, 4, 1})) << "the view's own write was undone";
    EXPECT_TRUE(f.ansicht.boxen.empty()) << "a full row is no fault until an icon finds no place";
}

TEST(Symbole, AnIconRecordsTheTrickItAroseIn) {
    Fixture f;
    // Four tricks are finished, so the icon is stamped with trick 5, the one being played.
    f.t.FertigeStiche = 4;
    const int platz = IconSetzen(f.t, 3, DozorudizoSymbol);
    EXPECT_EQ(f.t.Symbolliste[static_cast<std::size_t>(platz)], (Symbol{DozorudizoSymbol, 3, 5}));
    // Seats outside 1..4 get place 0, no place.
    EXPECT_EQ(IconSetzen(f.t, 0, 1), 0);
    EXPECT_EQ(IconSetzen(f.t, 5, 1), 0);
}

TEST(Symbole, AFullRowWarnsAtTheIconThatFindsNoPlaceAndKeepsWhatItHas) {
    Fixture f;
    IconSetzen(f.t, 2, ReSymbol);
    // Places 10..16 follow the Re icon in place 9, so seat 2's row is now full.
    for (int k = 2; k <= 8; ++k) IconSetzen(f.t, 2, DozorudizoSymbol);
    const auto vorher = f.t.Symbolliste;
    // The ninth icon finds no place: 0 comes back, one warning box shows, and the list is
    // unchanged.
    EXPECT_EQ(IconSetzen(f.t, 2, LimitNeunzig), 0);
    ASSERT_EQ(f.ansicht.boxen.size(), 1u);
    EXPECT_EQ(f.ansicht.boxen[0],
              "Kein freies ICON für Spieler 2 gefunden! Es kann evtl. zu Darstellungsfehlern kommen!");
    EXPECT_EQ(f.t.Symbolliste, vorher) << "the Re icon in the first place is not overwritten";
    EXPECT_EQ(f.t.Symbolliste[9].Art, ReSymbol);
    // A place that becomes free takes the next icon.
    IconEntfernen(f.t, 2, DozorudizoSymbol);
    EXPECT_EQ(IconSetzen(f.t, 2, LimitNeunzig), 10);
    EXPECT_EQ(f.ansicht.boxen.size(), 1u);
}

TEST(Symbole, AStaleNextPlaceIsNeverTakenForAnOccupiedOne) {
    Fixture f;
    f.t.Symbolliste[1] = Symbol{KontraSymbol, 1, 1};  // as a loaded game may leave it
    // The next-place pointer names an occupied place.
    f.t.NaechsterIconplatz[1] = 1;
    EXPECT_EQ(IconSetzen(f.t, 1, SchweineSymbol), 2);
    EXPECT_EQ(f.t.Symbolliste[1].Art, KontraSymbol);
    f.t.NaechsterIconplatz[1] = 17;  // another seat's place
    // A pointer outside seat 1's row, places 1..8, is not followed: the row's next free place, 3,
    // is taken and place 17 stays empty.
    EXPECT_EQ(IconSetzen(f.t, 1, SchweineSymbol), 3);
    EXPECT_EQ(f.t.Symbolliste[17].Art, 0);
}

TEST(Symbole, RemovingTakesOnlyFromTheSeatsOwnRow) {
    Fixture f;
    // Seat 3 caught seat 1's fox: the provisional icon lies in seat 3's row and names seat 1.
    f.t.Symbolliste[17] = Symbol{FuchsVorlaeufig, 1, 2};
    // Removal searches only seat 1's own row, so the icon in place 17 stays even though it names
    // seat 1.
    IconEntfernen(f.t, 1, FuchsVorlaeufig);
    EXPECT_EQ(f.t.Symbolliste[17], (Symbol{FuchsVorlaeufig, 1, 2}));

    IconSetzen(f.t, 1, KontraSymbol);
    IconSetzen(f.t, 1, SchweineSymbol);
    IconSetzen(f.t, 1, SchweineSymbol);
    f.t.FertigeStiche = 2;
    // Removing a pig icon also writes the holder into the protocol entry of the trick being
    // played, FertigeStiche + 1 = 3.
    f.t.Schweinebesitzer = 1;
    IconEntfernen(f.t, 1, SchweineSymbol);
    EXPECT_EQ(f.t.Symbolliste[2].Art, 0) << "the first pig icon goes";
    EXPECT_EQ(f.t.Symbolliste[3].Art, SchweineSymbol);
    // The next place drops back to the freed place 2, which the following icon takes.
    EXPECT_EQ(f.t.NaechsterIconplatz[1], 2);
    EXPECT_EQ(f.t.Protokoll[3].ProtokollSchweine, 1) << "the pig holder is recorded for the current trick";
    EXPECT_EQ(IconSetzen(f.t, 1, ReSymbol), 2);
}

TEST(Symbole, TheResetEmptiesEveryPlace) {
    Fixture f;
    IconSetzen(f.t, 4, KontraSymbol);
    IconSetzen(f.t, 4, KontraSymbol);
    IconsZuruecksetzen(f.t);
    EXPECT_EQ(f.t.Symbolliste, (std::array<Symbol, 33>{}));
    // Entry 0 is unused; seats 1..4 start at 1, 9, 17 and 25.
    EXPECT_EQ(f.t.NaechsterIconplatz, (std::array<int, 5>{0, 1, 9, 17, 25}));
}

TEST(Parteizeiger, PicturesByShownPartyAndSeat) {
    struct Fall {
        int partei;
        int bild[5];
    };
    // Seats 1 and 3 get odd pictures, 2 and 4 even ones: no party 1/2, Kontra 3/4, Re and Solist
    // alike 5/6.
    const Fall faelle[] = {
        {Keine, {0, 1, 2, 1, 2}},
        {KontraPartei, {0, 3, 4, 3, 4}},
        {RePartei, {0, 5, 6, 5, 6}},
        {Solist, {0, 5, 6, 5, 6}},
    };
    for (const Fall& fall : faelle)
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(Zeigerbild(s, fall.partei), fall.bild[s]) << "seat " << s << " party " << fall.partei;
            // A fresh table per case, with only seat s showing a party; the stored picture must
            // equal what Zeigerbild returns.
            Fixture f;
            f.Gezeigt(0, 0, 0, 0);
            f.t.Spieler[s].GezeigtePartei = fall.partei;
            ParteizeigerSetzen(f.t);
            EXPECT_EQ(f.t.Spieler[s].Zeigerbild, fall.bild[s]);
        }
}

TEST(Parteizeiger, AGuessStaysOnAnUnknownSeatAfterTheFirstTrick) {
    Fixture f;
    f.Wahr(RePartei, KontraPartei, RePartei, KontraPartei);
    f.Gezeigt(RePartei, 0, 0, 0);
    // Values outside the party pictures 1..6 mark a guess already on the pointer.
    f.t.Spieler[2].Zeigerbild = 8;
    f.t.Spieler[3].Zeigerbild = 9;
    ParteizeigerSetzen(f.t);
    EXPECT_EQ(f.t.Spieler[2].Zeigerbild, 2) << "during the first trick the table's own picture wins";
    f.t.Spieler[2].Zeigerbild = 8;
    // With one trick finished, an unshown seat keeps the guess it holds; seat 3 keeps the 1 the
    // first call gave it.
    f.t.FertigeStiche = 1;
    ParteizeigerSetzen(f.t);
    EXPECT_EQ(f.t.Spieler[2].Zeigerbild, 8);
    EXPECT_EQ(f.t.Spieler[3].Zeigerbild, 1) << "seat 3 held no guess at this point";
    f.t.Spieler[2].GezeigtePartei = KontraPartei;
    ParteizeigerSetzen(f.t);
    EXPECT_EQ(f.t.Spieler[2].Zeigerbild, 4) << "a shown party replaces the guess";
    // Only seats 1 and 2 are shown, so the parties are not all known yet.
    EXPECT_EQ(f.t.ParteienBekannt, 0);
}

TEST(Parteizeiger, BothReSeatsShownShowEveryParty) {
    Fixture f;
    f.Wahr(KontraPartei, RePartei, KontraPartei, RePartei);
    f.Gezeigt(0, RePartei, 0, RePartei);
    // Both true Re seats, 2 and 4, are shown, so the others must be Kontra. Every shown party is
    // filled from the true one, ParteienBekannt becomes -1 and the display is told once.
    ParteizeigerSetzen(f.t);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(f.t.Spieler[s].GezeigtePartei, f.t.Spieler[s].Partei);
    EXPECT_EQ(f.t.Spieler[1].Zeigerbild, 3);
    EXPECT_EQ(f.t.Spieler[4].Zeigerbild, 6);
    EXPECT_EQ(f.t.ParteienBekannt, -1);
    EXPECT_TRUE(f.ansicht.boxen.empty());
    EXPECT_EQ(f.ansicht.zeigerGemeldet, 1);

    Fixture g;
    // Seat 1 has no true party although both Re seats are shown, so the same call puts up the
    // error box.
    g.Wahr(Keine, RePartei, KontraPartei, RePartei);
    g.Gezeigt(0, RePartei, 0, RePartei);
    ParteizeigerSetzen(g.t);
    EXPECT_EQ(g.ansicht.boxen, std::vector<std::string>{"Fehler nichts bekannt beim Parteizeiger ermitteln!"});
}

TEST(Parteizeiger, TheHumanWithBothClubQueensSeesTheOthersAsKontra) {
    Fixture f;
    f.Gezeigt(Solist, 0, 0, 0);
    // A seat 1 shown as Solist that holds both Kreuz queens makes the other three shown as Kontra
    // and all parties known.
    f.t.Spieler[1].KreuzdamenImBlatt = 2;
    ParteizeigerSetzen(f.t);
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(f.t.Spieler[s].GezeigtePartei, KontraPartei);
    EXPECT_EQ(f.t.ParteienBekannt, -1);
    Fixture g;
    g.Gezeigt(Solist, 0, 0, 0);
    g.t.Spieler[1].KreuzdamenImBlatt = 2;
    // -1 marks a running marriage; then nothing is filled in.
    g.t.HochzeitAktiv = -1;
    ParteizeigerSetzen(g.t);
    EXPECT_EQ(g.t.Spieler[2].GezeigtePartei, 0) << "not while a marriage runs";
}

// One provisional icon in the winner's row (seat 2), naming the seat it
// was caught from, resolved with the shown parties.
TEST(ParteiIcons, ProvisionalIconsResolveByTheShownParties) {
    // Each case lays one provisional icon of kind art in place 10, which lies in seat 2's row,
    // naming besitzer and trick 3. danach is the icon expected after both passes, and blinkt says
    // whether it flashes.
    struct Fall {
        const char* name;
        int art, besitzer;
        int gezeigt[5];
        int wahr1;  // seat 1's true party
        Symbol danach;
        bool blinkt;
    };
    const Fall faelle[] = {
        {"FoxFromAPartnerGoes", FuchsVorlaeufig, 4, {0, 1, 2, 1, 2}, 1, {}, false},
        {"FoxFromAnOpponentOnceAllKnown", FuchsVorlaeufig, 3, {0, 1, 2, 1, 2}, 1, {FuchsSymbol, 2, 3}, true},
        {"FoxFromAnOpponentWaitsForTheOthers", FuchsVorlaeufig, 3, {0, 0, 2, 1, 0}, 1, {FuchsVorlaeufig, 3, 3},
         false},
        {"FoxOfTheHumanAsReAtOnce", FuchsVorlaeufig, 1, {0, 2, 1, 0, 0}, 2, {FuchsSymbol, 2, 3}, true},
        {"FoxWhileAPartyIsUnshownStays", FuchsVorlaeufig, 4, {0, 1, 2, 1, 0}, 1, {FuchsVorlaeufig, 4, 3}, false},
        {"DolleFromAPartnerGoes", DolleVorlaeufig, 4, {0, 1, 2, 0, 2}, 1, {}, false},
        {"DolleFromAnOpponentWithoutWaiting", DolleVorlaeufig, 3, {0, 0, 2, 1, 0}, 1, {DolleSymbol, 2, 3}, true},
        {"TheLastTricksFoxIsAPointMade", FuchsVorlaeufig, 2, {0, 1, 2, 1, 2}, 1, {FuchsVorlaeufig, 2, 3}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Fixture f;
        f.t.Einst.Sprachausgabe = -1;
        f.t.Spieler[1].Partei = fall.wahr1;
        for (int s = 1; s <= 4; ++s) f.t.Spieler[s].GezeigtePartei = fall.gezeigt[s];
        bool alle = true;
        for (int s = 1; s <= 4; ++s) alle = alle && fall.gezeigt[s] != 0;
        // Parties count as known only when all four shown parties are non-zero.
        f.t.ParteienBekannt = alle ? -1 : 0;
        f.t.Symbolliste[10] = Symbol{fall.art, fall.besitzer, 3};
        const long long vorher = f.zeit.Jetzt();
        // Both passes run, in this order, on every case.
        ParteiIconsAktualisieren(f.t);
        ParteiIconsAbgleichen(f.t);
        EXPECT_EQ(f.t.Symbolliste[10], fall.danach);
        EXPECT_EQ(f.ansicht.vergroessert.empty(), !fall.blinkt);
        if (fall.blinkt) {
            // The flash runs on the fake clock: 500 ms large with clip 49, ending with place 10
            // made small again.
            EXPECT_EQ(f.zeit.Jetzt() - vorher, 500) << "half a second large";
            EXPECT_EQ(f.ton.clips, std::vector<int>{49});
            ASSERT_FALSE(f.ansicht.vergroessert.empty());
            EXPECT_EQ(f.ansicht.vergroessert.back(), (std::pair<int, bool>{10, false}));
        }
    }
}

TEST(ParteiIcons, TheFoxFlashesWithItsOldPictureTheDolleWithItsNewOne) {
    Fixture f;
    f.Gezeigt(KontraPartei, RePartei, KontraPartei, RePartei);
    f.t.ParteienBekannt = -1;
    f.t.Symbolliste[9] = Symbol{FuchsVorlaeufig, 1, 2};
    ParteiIconsAktualisieren(f.t);
    // The fox's first enlarge still sees the provisional kind, so its kind changes after the
    // flash.
    EXPECT_EQ(f.ansicht.artBeimVergroessern.front(), FuchsVorlaeufig);
    Fixture g;
    g.Gezeigt(KontraPartei, RePartei, KontraPartei, RePartei);
    g.t.Symbolliste[9] = Symbol{DolleVorlaeufig, 1, 2};
    ParteiIconsAbgleichen(g.t);
    // The Dolle's second enlarge call already sees DolleSymbol.
    EXPECT_EQ(g.ansicht.artBeimVergroessern[1], DolleSymbol);
}

TEST(ParteiIcons, ASilentMarriageOfAComputerSeatClearsTheFoxes) {
    Fixture f;
    f.Gezeigt(KontraPartei, KontraPartei, Solist, KontraPartei);
    f.t.ParteienBekannt = -1;
    // Seat 3, shown as Solist, holds a silent marriage: both fox kinds in its row are cleared,
    // while other kinds such as Karlchen stay.
    f.t.StilleHochzeit = 3;
    f.t.Symbolliste[17] = Symbol{FuchsSymbol, 3, 2};
    f.t.Symbolliste[18] = Symbol{FuchsVorlaeufig, 3, 12};
    f.t.Symbolliste[19] = Symbol{KarlchenSymbol, 3, 12};
    ParteiIconsAktualisieren(f.t);
    EXPECT_EQ(f.t.Symbolliste[17].Art, 0);
    EXPECT_EQ(f.t.Symbolliste[18].Art, 0);
    EXPECT_EQ(f.t.Symbolliste[19].Art, KarlchenSymbol);
}

}  // namespace
}  // namespace dozo
