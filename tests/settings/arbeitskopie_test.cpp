// The settings dialog's edit copy on its way from and to the live settings,
// and the small conversions of its fields.
#include <gtest/gtest.h>

#include <limits>

#include "game/regelfelder.h"
#include "settings/arbeitskopie.h"

using namespace dozo;

// ArbeitskopieFuellen copies the live record t.Einst into the copy field by field, but in this
// case the card back comes out as 2, the value passed as the third argument, not the live 6.
// Pflichtsolo keeps the copy's own -1 rather than taking the live 0.
TEST(Arbeitskopie, FillingTakesTheLiveValuesButTheBackAndTheMandatorySolo) {
    Tisch t;
    Einstellungen kopie;
    t.Einst.Spielername[2] = "Bert";
    t.Einst.Spielstil[4] = 8;
    t.Einst.Kontra = 0;
    t.Einst.KontraReZugelassen = 0;
    t.Einst.Netztempo = 3;
    t.Einst.Netzadapter = "10.1.1.1";
    t.Einst.Rueckseite = 6;
    t.Einst.Pflichtsolo = 0;
    kopie.Pflichtsolo = -1;  // a rule-set file put it there
    ArbeitskopieFuellen(kopie, t, 2);
    EXPECT_EQ(kopie.Spielername[2], "Bert");
    EXPECT_EQ(kopie.Spielstil[4], 8);
    EXPECT_EQ(kopie.KontraReZugelassen, 0);
    EXPECT_EQ(kopie.Netztempo, 3);
    EXPECT_EQ(kopie.Netzadapter, "10.1.1.1");
    EXPECT_EQ(kopie.Rueckseite, 2);
    EXPECT_EQ(kopie.Pflichtsolo, -1);
}

// ArbeitskopieUebernehmen writes the copy back into t.Einst and works out the flags from their
// fields. Kontra 0 gives KontraReZugelassen 0, Limit 3 gives LimitZugelassen -1 and Boxen 0 gives
// BoxenAus -1. A blank name is mended in both records, so the copy is changed too. The network
// adapter is kept from the live record only when the lobby flag is set.
TEST(Arbeitskopie, TakingOverDerivesTheFlagsAndMendsTheNames) {
    for (bool lobby : {false, true}) {
        SCOPED_TRACE(lobby);
        Tisch t;
        Einstellungen kopie;
        t.Einst.Netzadapter = "lobby";
        // Filling first makes the copy start from the live values, including the adapter "lobby"
        // that the lobby case must keep.
        ArbeitskopieFuellen(kopie, t, 5);
        Einstellungen& a = kopie;
        a.Kontra = 0;
        a.Limit = 3;
        a.Boxen = 0;
        a.Spielername[3] = "  ";
        a.Pflichtsolo = -1;
        a.Netzadapter = "10.0.0.2";
        ArbeitskopieUebernehmen(t, kopie, lobby);
        EXPECT_EQ(t.Einst.KontraReZugelassen, 0);
        EXPECT_EQ(t.Einst.LimitZugelassen, -1);
        EXPECT_EQ(t.Einst.BoxenAus, -1);
        EXPECT_EQ(t.Einst.Spielername[3], "Spieler3");
        EXPECT_EQ(kopie.Spielername[3], "Spieler3");
        EXPECT_EQ(t.Einst.Pflichtsolo, -1);
        EXPECT_EQ(t.Einst.Netzadapter, lobby ? "lobby" : "10.0.0.2");
    }
}

// A name that is empty or holds only blanks becomes "Spieler" plus the seat number; any other name
// is kept as it stands, blanks included. Style indices 0 to 3 map to the styles 0, 2, 4 and 8 and
// back. An index or style outside that table gives -1 either way; 3, for example, is not a style.
TEST(Arbeitskopie, FieldConversions) {
    EXPECT_EQ(NameBereinigt("", 2), "Spieler2");
    EXPECT_EQ(NameBereinigt("   ", 4), "Spieler4");
    EXPECT_EQ(NameBereinigt(" Anna ", 1), " Anna ");
    const int stile[][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 8}};
    for (const auto& [index, stil] : stile) {
        EXPECT_EQ(StilAusIndex(index), stil);
        EXPECT_EQ(IndexAusStil(stil), index);
    }
    EXPECT_EQ(StilAusIndex(-1), -1);
    EXPECT_EQ(IndexAusStil(3), -1);
    // Values to list entries: a value between two entries or beyond them has none.
    const Dialogliste spiele = ListeVon(&Einstellungen::Ende_nach);
    EXPECT_EQ(spiele.Eintraege(), 24);
    const int runden[][2] = {{4, 0},   {24, 5},   {96, 23},  {6, -1},  {10, -1},
                             {0, -1},  {100, -1}, {-8, -1},  {95, -1}, {std::numeric_limits<int>::min(), -1}};
    for (const auto& [ende, index] : runden) {
        EXPECT_EQ(spiele.Index(ende), index) << ende;
        // Wert is checked only for values that have an entry, so the round trip index to value is
        // exact there.
        if (index >= 0) {
            EXPECT_EQ(spiele.Wert(index), ende);
        }
    }
    // The Kontra list has six entries, and 0 and 5 are at their own index. The values 7, -1 and
    // the highest int have no entry.
    const Dialogliste kontra = ListeVon(&Einstellungen::Kontra);
    EXPECT_EQ(kontra.Eintraege(), 6);
    const int stufen[][2] = {{0, 0}, {5, 5}, {7, -1}, {-1, -1}, {std::numeric_limits<int>::max(), -1}};
    for (const auto& [wert, index] : stufen) EXPECT_EQ(kontra.Index(wert), index) << wert;
}

// TextAlsZahl skips leading blanks and reads the number at the front of the text. A decimal point
// or comma is rounded half to even, so 2.5 gives 2 and 3,5 gives 4. Reading stops at the first
// character that cannot continue the number, so "5x" gives 5 and "1.2.3" gives 1.
// PunktetextGueltig accepts only text that is wholly a number rounding into range. "0.4" fails
// because it rounds to 0, and "5x" fails although it reads as 5.
TEST(Arbeitskopie, PointsTextAndNumbers) {
    struct Fall {
        const char* text;
        bool gueltig;
        int zahl;
    };
    // The box takes what the setting holds, 1 to 999; an empty box or 0
    // would be read back as a limit of 0.
    const Fall faelle[] = {{"", false, 0},     {"30", true, 30},  {" 30", true, 30}, {"0", false, 0},
                           {"2.5", true, 2},   {"3,5", true, 4},  {"-0", false, 0},  {"-3", false, -3},
                           {"5x", false, 5},   {"x", false, 0},   {".", false, 0},   {"1.2.3", false, 1},
                           {"0.4", false, 0},  {"1", true, 1},    {"999", true, 999}, {"   ", false, 0}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(PunktetextGueltig(f.text), f.gueltig) << f.text;
        EXPECT_EQ(TextAlsZahl(f.text), f.zahl) << f.text;
    }
    // While typing, "1" may still become "1024"; once the box is left it may not.
    using B = Portbefund;
    // PorttextPruefen is run once while typing and once after leaving the box. A port below 1024
    // is reported as too small only after leaving. 65535 and above is too large in both cases, and
    // 0, empty or non-numeric text counts as not positive.
    struct Port {
        const char* text;
        B getippt;
        B verlassen;
    };
    const Port ports[] = {{"7001", B::Gut, B::Gut},           {" 1", B::Gut, B::ZuKlein},
                          {"1023", B::Gut, B::ZuKlein},       {"1024", B::Gut, B::Gut},
                          {"65534", B::Gut, B::Gut},          {"65535", B::ZuGross, B::ZuGross},
                          {"70000", B::ZuGross, B::ZuGross},  {"0", B::NichtPositiv, B::NichtPositiv},
                          {"", B::NichtPositiv, B::NichtPositiv}, {"x", B::NichtPositiv, B::NichtPositiv}};
    for (const Port& p : ports) {
        EXPECT_EQ(PorttextPruefen(p.text, false), p.getippt) << p.text;
        EXPECT_EQ(PorttextPruefen(p.text, true), p.verlassen) << p.text;
    }
    EXPECT_EQ(TextAlsZahl(" 7001"), 7001);
    // A number too large for an int is read as 0, not as a wrapped value.
    EXPECT_EQ(TextAlsZahl("99999999999"), 0);
}
