#pragma once
// The announcement icons and the party pointers. The icon list (Symbolliste,
// 32 places, 8 per seat) is game state: it is written here, saved with the
// game and read by the trick viewer; the view only draws it. The pointers'
// pictures (Zeigerbild) follow what the table shows of each seat's party.
namespace dozo {

struct Tisch;

// Icon kinds; a kind is also the number of its picture.
enum Symbolart : int {
    KontraSymbol = 1,
    FuchsVorlaeufig = 2,  // a caught fox whose parties are not yet shown, and the fox in the last trick
    FuchsSymbol = 3,
    KarlchenSymbol = 4,
    SchweineSymbol = 5,
    LimitDreissig = 6,
    LimitSechzig = 7,
    LimitNeunzig = 8,
    HochzeitSymbol = 9,
    DozorudizoSymbol = 10,
    ReSymbol = 11,
    KeinStichSymbol = 12,
    DolleVorlaeufig = 14,
    HerzstichSymbol = 17,
    DolleSymbol = 18,
};

// The seat whose row holds the place 1..32 (0 outside).
int IconReihe(int platz);

// The first free place of the seat's row, 0 when all eight are taken.
int FreiesIconSuchen(const Tisch& t, int sitz);

// Puts an icon of the kind into the seat's row and returns its place. A row
// that is full keeps what it has: the box "Kein freies ICON ..." says so and
// the answer is 0.
int IconSetzen(Tisch& t, int sitz, int art);

// Takes the first icon of the kind out of the seat's own row; for the pigs
// the current trick records the pig holder.
void IconEntfernen(Tisch& t, int sitz, int art);

// Empties every place; each seat's next icon goes to its row's first place.
void IconsZuruecksetzen(Tisch& t);

// The pointer picture for a shown party: 1/2 unknown, 3/4 Kontra, 5/6 Re or
// soloist, the odd picture for seats 1 and 3.
int Zeigerbild(int sitz, int partei);

// The pointers follow the shown parties; once both Re seats are shown every
// party is shown; then the provisional fox and Dolle icons are resolved.
void ParteizeigerSetzen(Tisch& t);
// Provisional foxes (kind 2): removed between partners, flashed into a caught
// fox (kind 3) between opponents.
void ParteiIconsAktualisieren(Tisch& t);
// Provisional Dollen (kind 14): removed between partners, flashed into a
// caught Dolle (kind 18) between opponents.
void ParteiIconsAbgleichen(Tisch& t);

}  // namespace dozo
