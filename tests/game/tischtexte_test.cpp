// The table's texts and the choices of the two reservation dialogs.
#include <gtest/gtest.h>

#include <string>

#include "game/dialogwahl.h"
#include "game/karten.h"
#include "game/tisch.h"
#include "game/tischtexte.h"
#include "game/vorbehalt.h"

namespace dozo {
namespace {

// One solo type's texts: the trump word and dialog option for deck 1 and deck 2, the options
// carrying the dialog's & accelerator, and the picture numbers, 1..8 for deck 1 and 9..15 for deck
// 2.
struct Deckfall {
    int typ;
    const char *franz, *deutsch;       // trump word
    const char *optFranz, *optDeutsch;  // solo dialog option
    int bildFranz, bildDeutsch;
};
// Types 1..8 in order; type 8 has no trump word and uses picture 8 in both decks.
const Deckfall Decks[] = {
    {1, "Karo", "Schellen", "&Karo", "Sc&hellen", 1, 9},
    {2, "Herz", "Rot", "&Herz", "&Rot", 2, 10},
    {3, "Pik", "Grün", "&Pik", "&Grün", 3, 11},
    {4, "Kreuz", "Eichel", "K&reuz", "Ei&cheln", 4, 12},
    {5, "Buben", "Unter", "&Buben", "&Unter", 5, 13},
    {6, "Damen", "Ober", "&Damen", "&Ober", 6, 14},
    {7, "Damen-Buben", "Ober-Unter", "Da&men und Buben", "O&ber und Unter", 7, 15},
    {8, "", "", "&Fleischlos", "&Fleischlos", 8, 8},
};

TEST(Tischtexte, TrumpWordsOptionsAndPicturesOfBothDecks) {
    for (const Deckfall& f : Decks) {
        EXPECT_EQ(Trumpfwort(f.typ, 1), f.franz);
        EXPECT_EQ(Trumpfwort(f.typ, 2), f.deutsch);
        EXPECT_EQ(SoloOptionText(f.typ, 1), f.optFranz);
        EXPECT_EQ(SoloOptionText(f.typ, 2), f.optDeutsch);
        EXPECT_EQ(TrumpfbildNummer(f.typ, 1), f.bildFranz);
        EXPECT_EQ(TrumpfbildNummer(f.typ, 2), f.bildDeutsch);
    }
    // Out-of-range types give an empty option and picture 0.
    EXPECT_EQ(SoloOptionText(0, 1), "");
    EXPECT_EQ(TrumpfbildNummer(9, 1), 0);
}

// The solo caption's contract text for every type, both decks, the human
// and another seat.
TEST(Tischtexte, SoloContractTextsForBothDecks) {
    for (const Deckfall& f : Decks)
        for (int deck : {1, 2})
            for (int sitz : {1, 3}) {
                Tisch t;
                t.Einst.Spielername[3] = "Anna";
                t.Einst.Kartenbild = deck;
                // The parties are set first: with no soloist SoloinfoSetzen leaves the text as it
                // was, as the last ContractTexts case shows.
                SoloParteienSetzen(t, sitz);
                SoloinfoSetzen(t, f.typ);
                const std::string wort = deck == 1 ? f.franz : f.deutsch;
                const std::string spiel = f.typ == 8 ? "Solo ohne Trumpf! " : wort + "-Solo! ";
                // The human's line has two blanks before the game, another seat's line one.
                const std::string kopf = sitz == 1 ? "Sie spielen ein  " : "Anna spielt ein ";
                EXPECT_EQ(t.Vertragstext, kopf + spiel + "\n") << "type " << f.typ << " deck " << deck;
            }
}

TEST(Tischtexte, NamesNotesAndTheDialogsLines) {
    Tisch t;
    t.Einst.Spielername[2] = "Bert";
    EXPECT_EQ(Namenstext(t, 2), "Bert");
    t.Mitspieler[2].WartetAufSpiel = -1;
    // A seat waiting for the game gets two stars after its name.
    EXPECT_EQ(Namenstext(t, 2), "Bert**");
    EXPECT_EQ(SoloPruefungText(t, 2), "Bert prüft Solospielmöglichkeiten...");

    // The position text follows the seat on move, seen by seat 1: itself Vorhand, seat 2
    // Hinterhand, 3 Dritthand, 4 Zweithand.
    const char* lage[5] = {"", "Sie sitzen in Vorhand.", "Sie sitzen in Hinterhand.", "Sie sitzen in Dritthand.",
                           "Sie sitzen in Zweithand."};
    for (int vh = 1; vh <= 4; ++vh) {
        t.AmZug = vh;
        EXPECT_EQ(SolopositionText(t), lage[vh]);
    }
    // With the soloist-leads rule on, the text no longer depends on AmZug.
    t.Regeln.Vh_Solo = -1;
    EXPECT_EQ(SolopositionText(t), "Als Solospieler haben Sie Vorhand.");

    EXPECT_EQ(HochzeitFrageText(), "Sie haben die beiden Alten!\nWelchen Spieler möchten Sie heiraten?");
    // Conditions 5, 6 and 7 name the trick that decides; 0 is the silent solo.
    EXPECT_EQ(HochzeitOptionText(5), "Gewinner des ersten Stichs");
    EXPECT_EQ(HochzeitOptionText(6), "Gewinner des ersten Fehlstichs");
    EXPECT_EQ(HochzeitOptionText(7), "Gewinner des ersten Trumpfstichs");
    EXPECT_EQ(HochzeitOptionText(0), "Stilles Solo");
}

TEST(Dialogwahl, TheOptionsEachDialogOffers) {
    Tisch t;
    // Type 7, Damen-Buben, is the only one off unless its setting is on.
    for (int typ = 1; typ <= 8; ++typ) EXPECT_EQ(SoloOptionFrei(t, typ), typ != 7) << typ;
    t.Einst.DaBu_Solo = -1;
    EXPECT_TRUE(SoloOptionFrei(t, 7));
    EXPECT_FALSE(SoloOptionFrei(t, 9));
    for (int b : {5, 6, 7, 0}) EXPECT_TRUE(HochzeitOptionFrei(t, b)) << b;
    t.Einst.Solis = 0;
    EXPECT_FALSE(HochzeitOptionFrei(t, 0)) << "no silent solo while solos are not allowed";
    EXPECT_TRUE(HochzeitOptionFrei(t, 5));
    // 3 is no marriage choice.
    EXPECT_FALSE(HochzeitOptionFrei(t, 3));
}

// Seat 1 holds both Karo-As, the Kreuz-Dame and the Herz-Zehn (the Dolle).
struct Soloblatt {
    Tisch t;
    Soloblatt() {
        const int hand[12] = {KaroAsCode, 2, KaroAsCode, 21, 11, 24, 23, 18, 12, 10, 16, 4};
        for (int i = 1; i <= 12; ++i) t.Platz(i).Kartencode = hand[i - 1];
        // The other 36 slots get filler codes 1 + i % 24, all within 1..24.
        for (int i = 13; i <= 48; ++i) t.Platz(i).Kartencode = 1 + (i % 24);
        KartenbesitzerSetzen(t);
        KartenAufschluesseln(t);
        // Ranks are set for the normal game before the solo sort reorders them.
        RangfolgeSetzen(t, 1);
    }
    // First slot of seat 1 holding the code, 0 if none.
    int Stelle(int code) const {
        for (int i = 1; i <= 12; ++i)
            if (t.Platz(i).Kartencode == code) return i;
        return 0;
    }
};

TEST(Dialogwahl, AKaroSoloWithPigsShowsBothKaroAcesOnTop) {
    Soloblatt ohne;
    SoloHandSortieren(ohne.t, 1);
    // A greater slot means sorted later in the hand.
    EXPECT_GT(ohne.Stelle(KaroAsCode), ohne.Stelle(11)) << "without the pig rule the Dolle stands before the aces";

    Soloblatt mit;
    mit.t.Einst.Schweine_b_TrSolo = -1;
    SoloHandSortieren(mit.t, 1);
    EXPECT_EQ(mit.t.Platz(1).Kartencode, KaroAsCode);
    EXPECT_EQ(mit.t.Platz(2).Kartencode, KaroAsCode);
    for (int i = 1; i <= 12; ++i)
        if (mit.t.Platz(i).Kartencode == KaroAsCode) {
            // The sort also raises both aces to rank 32.
            EXPECT_EQ(mit.t.Platz(i).Rangwert, 32) << "slot " << i;
        }

    Soloblatt herz;
    herz.t.Einst.Schweine_b_TrSolo = -1;
    SoloHandSortieren(herz.t, 2);
    // In a Herz-Solo the rule leaves the top of the hand alone.
    EXPECT_NE(herz.t.Platz(1).Kartencode, KaroAsCode) << "the pigs count only in a Karo-Solo";
}

}  // namespace
}  // namespace dozo
