#pragma once
// The table layout as a pure function of the client size and the sizes of the
// pieces on it, so it can be checked without a window. Pixels of the client area.
#include <array>

namespace dozo {

struct Rechteck {
    int x = 0, y = 0, b = 0, h = 0;
    bool operator==(const Rechteck&) const = default;
};

// What the layout needs to know about the table and its pieces.
struct AnordnungEingabe {
    int breite = 632, hoehe = 434;  // client size
    // The least size the positions are worked out for; a screen smaller than
    // 632 x 434 lowers it so the whole table stays in view.
    int mindestB = 632, mindestH = 434;
    int kartenzahl = 48;
    bool netzspiel = false;
    int statusleisteHoehe = 0;
    bool bildschirmKlein = false;
    bool erklaerungsmodus = false;
    int rueckseite = 5;          // chosen back 1..8
    int rueckseiteGezeigt = 0;   // back picture the other hands show now
    // Size of the human's first card (the face size in use) and of the backs.
    int gesichtB = 70, gesichtH = 103;
    int zeigerB = 24, zeigerH = 24;
    int punkteB = 40, punkteH = 18;
    int infoB = 24, infoH = 24;
    // The width each name asks for; a label gets no more than the room its
    // seat has (see Anordnung::namen) and shortens its name to fit.
    std::array<int, 5> nameB{0, 80, 80, 80, 80};
    int nameH = 18;
    int hebung = 15;  // how far the hint raises a card of seat 1
};

struct Anordnung {
    int breite = 0, hoehe = 0;  // after raising to the minimum
    double sx = 1;
    int px = 0, py = 0, hstep = 0, vstep = 0, x0 = 0, y0 = 0;
    int RueckseiteSoll = 0;
    int HandkartenOben = 0;
    std::array<Rechteck, 49> karten{};
    std::array<Rechteck, 5> zeiger{}, punkte{}, namen{};
    Rechteck infoknopf;
};

// Back picture number for the client size: back + 8 small, + 16 large, else back.
int RueckseiteFuerGroesse(int breite, int hoehe, bool bildschirmKlein, int rueckseite);
// Size of back picture n (1..8 normal 70x103, 9..16 small 55x80, 17..24 large 92x136).
Rechteck RueckseitenGroesse(int n);

Anordnung TischAnordnen(const AnordnungEingabe& e);

// The four trick-card images for a table of w x h with hand cards of
// kartenB x kartenH: image i (1..4) shows the (5 - i)-th card of the trick
// and waits at the seat that will play it, counted from the reference seat
// (the leader). Entry 0 is unused.
std::array<Rechteck, 5> StichkartenLage(int w, int h, int kartenB, int kartenH, int bezug);

// Rounding of the layout: to the nearest whole number, a half to the even one.
int Runden(double x);

}  // namespace dozo
