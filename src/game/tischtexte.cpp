/*
 * Builds the display strings for the name labels, the solo dialog and the marriage dialog, reading
 * only the table's settings, rules and player to move, or plain numbers. The functions share no
 * state and may be called in any order. A seat, type or condition outside its range gives an empty
 * string, or 0 for the picture number, before any table is indexed. The deck number picks between
 * the French and German word tables.
 */
#include "game/tischtexte.h"

#include "game/programmtexte.h"
#include "game/tisch.h"

namespace dozo {

std::string Namenstext(const Tisch& t, int sitz) {
    if (sitz < 1 || sitz > 4) return {};
    const auto i = static_cast<std::size_t>(sitz);
    std::string name = t.Einst.Spielername[i];
    // A late joiner is marked by WartetAufSpiel == -1. The settings name then gets "**" appended,
    // so "Max" shows as "Max**" until the next game.
    if (t.Mitspieler[i].WartetAufSpiel == -1) name += "**";
    return name;
}

std::string SoloPruefungText(const Tisch& t, int sitz) {
    if (sitz < 1 || sitz > 4) return {};
    return t.Einst.Spielername[static_cast<std::size_t>(sitz)] + " prüft Solospielmöglichkeiten...";
}

std::string Trumpfwort(int spielart, int kartenbild) {
    static const char* const franz[8] = {"", "Karo", "Herz", "Pik", "Kreuz", "Buben", "Damen", "Damen-Buben"};
    static const char* const deutsch[8] = {"", "Schellen", "Rot", "Grün", "Eichel", "Unter", "Ober", "Ober-Unter"};
    if (spielart < 1 || spielart > 7) return {};
    // Only deck 1 picks the French words; any other deck value gets the German ones.
    return (kartenbild == 1 ? franz : deutsch)[spielart];
}

int TrumpfbildNummer(int spielart, int kartenbild) {
    if (spielart < 1 || spielart > 8) return 0;
    // For example, type 3 gives picture 3 with the French deck and 11 with the German deck. Type 8
    // gives picture 8 with either deck.
    return (spielart == 8 || kartenbild == 1) ? spielart : spielart + 8;
}

std::string SoloOptionText(int typ, int kartenbild) {
    static const char* const franz[9] = {"",       "&Karo",  "&Herz",  "&Pik",
                                         "K&reuz", "&Buben", "&Damen", "Da&men und Buben", "&Fleischlos"};
    static const char* const deutsch[9] = {"",         "Sc&hellen", "&Rot",  "&Grün",
                                           "Ei&cheln", "&Unter",    "&Ober", "O&ber und Unter", "&Fleischlos"};
    if (typ < 1 || typ > 8) return {};
    // The test is the reverse of Trumpfwort's: only deck 2 picks German, and every other value
    // gets the French captions.
    return (kartenbild == 2 ? deutsch : franz)[typ];
}

std::string SolopositionText(const Tisch& t) {
    if (t.Regeln.Vh_Solo == -1) return "Als Solospieler haben Sie Vorhand.";
    static const char* const lage[5] = {"", "Vorhand.", "Hinterhand.", "Dritthand.", "Zweithand."};
    // An AmZug outside 1..4 counts as Vorhand. Otherwise the first player fixes seat 1's place in
    // the order. AmZug 2 plays 2,3,4,1, so seat 1 is Hinterhand. AmZug 4 plays 4,1,2,3, so seat 1
    // is Zweithand.
    const int vh = (t.AmZug >= 1 && t.AmZug <= 4) ? t.AmZug : 1;
    return std::string("Sie sitzen in ") + lage[vh];
}

std::string HochzeitFrageText() {
    return "Sie haben die beiden Alten!" + Zeilenumbruch + "Welchen Spieler möchten Sie heiraten?";
}

std::string HochzeitOptionText(int bedingung) {
    // Any condition other than 5, 6, 7 or 0 has no caption and gives an empty string.
    switch (bedingung) {
        case 5: return "Gewinner des ersten Stichs";
        case 6: return "Gewinner des ersten Fehlstichs";
        case 7: return "Gewinner des ersten Trumpfstichs";
        case 0: return "Stilles Solo";
        default: return {};
    }
}

}  // namespace dozo
