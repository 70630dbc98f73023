#include "table/anordnung.h"

#include <algorithm>
#include <cmath>

namespace dozo {

int Runden(double x) { return static_cast<int>(std::nearbyint(x)); }

int RueckseiteFuerGroesse(int w, int h, bool klein, int rueckseite) {
    if (w < 612 || h < 470 || klein) return rueckseite + 8;
    if (w > 800 && h > 600) return rueckseite + 16;
    return rueckseite;
}

Rechteck RueckseitenGroesse(int n) {
    if (n >= 17) return {0, 0, 92, 136};
    if (n >= 9) return {0, 0, 55, 80};
    return {0, 0, 70, 103};
}

Anordnung TischAnordnen(const AnordnungEingabe& e) {
    Anordnung a;
    // The size class of the backs is chosen on the real client size, the
    // positions on the size raised to the minimum.
    const int clientB = e.breite, clientH = e.hoehe;
    const int w = std::max(clientB, std::min(e.mindestB, 632)), h = std::max(clientH, std::min(e.mindestH, 434));
    a.breite = w;
    a.hoehe = h;
    a.sx = w / 632.0;
    a.RueckseiteSoll = RueckseiteFuerGroesse(clientB, clientH, e.bildschirmKlein, e.rueckseite);
    const int n = e.kartenzahl, n4 = n / 4;

    // The other hands show the back chosen for this size (all faces in explanation mode).
    const Rechteck ruecken = RueckseitenGroesse(a.RueckseiteSoll);
    const int andereB = e.erklaerungsmodus ? e.gesichtB : ruecken.b;
    const int andereH = e.erklaerungsmodus ? e.gesichtH : ruecken.h;
    int cw = e.gesichtB, ch = e.gesichtH;
    if (e.rueckseiteGezeigt == 9) {
        cw = RueckseitenGroesse(9).b;
        ch = RueckseitenGroesse(9).h;
    }
    a.px = Runden(w / 100.0);
    a.py = Runden(h / 100.0);
    a.hstep = 4 * a.px;
    a.vstep = static_cast<int>(std::floor(4 * a.py * 1.3));
    a.x0 = Runden((w - 11.0 * a.hstep - cw) / 2 - a.hstep);
    a.y0 = Runden((h - 11.0 * a.vstep - ch) / 2 - a.vstep);
    if (n == 40) a.hstep = Runden(a.hstep * 2 / 10.0 + a.hstep);

    for (int i = 1; i <= n; ++i) {
        Rechteck& r = a.karten[i];
        if (i <= n4) {
            r = {a.hstep * i + a.x0, h - a.py - e.gesichtH - (e.netzspiel ? e.statusleisteHoehe : 0), e.gesichtB,
                 e.gesichtH};
            if (i == 1) a.HandkartenOben = r.y;
        } else if (i <= n / 2) {
            const int j = i - n4;
            r = {Runden(8 * a.sx), j * a.vstep + a.y0, andereB, andereH};
        } else if (i <= 3 * n4) {
            r = {a.karten[i - n / 2].x, a.py, andereB, andereH};
        } else {
            r = {Runden(w - 8 * a.sx - andereB), a.karten[i - n / 2].y, andereB, andereH};
        }
    }
    const Rechteck& k1 = a.karten[1];
    const Rechteck& k2 = a.karten[n4 + 1];
    const Rechteck& k3 = a.karten[n / 2 + 1];
    const Rechteck& k4 = a.karten[3 * n4 + 1];
    a.zeiger[1] = {k1.x - e.zeigerB, k1.y + (k1.h - e.zeigerH) / 2, e.zeigerB, e.zeigerH};
    a.zeiger[2] = {k2.x + e.punkteB + 3, k2.y - e.zeigerH - 1, e.zeigerB, e.zeigerH};
    a.zeiger[3] = {k3.x - e.zeigerB, k3.y + e.punkteH + 3, e.zeigerB, e.zeigerH};
    a.zeiger[4] = {k4.x + k4.b - e.zeigerB, k4.y - e.zeigerH, e.zeigerB, e.zeigerH};
    a.infoknopf = {a.zeiger[1].x, a.zeiger[1].y + a.zeiger[1].h + 2, e.infoB, e.infoH};
    // The counters of seats 1 and 3 are wider than the pointers: they end
    // before the first card instead of reaching over its corner.
    a.punkte[1] = {std::min(a.zeiger[1].x, k1.x - e.punkteB - 1), a.zeiger[1].y - e.punkteH - 3, e.punkteB,
                   e.punkteH};
    a.punkte[2] = {k2.x, a.zeiger[2].y, e.punkteB, e.punkteH};
    a.punkte[3] = {std::min(a.zeiger[3].x, k3.x - e.punkteB - 1), k3.y, e.punkteB, e.punkteH};
    a.punkte[4] = {a.zeiger[4].x - 3 - e.punkteB, a.zeiger[4].y, e.punkteB, e.punkteH};
    const Rechteck& letzte1 = a.karten[n4];
    const Rechteck& letzte2 = a.karten[n / 2];
    const Rechteck& letzte4 = a.karten[n];
    // Each label gets the room of its seat: seats 1 and 3 the width of their
    // hand, the side seats, whose labels lie level with the bottom hand, what
    // is left beside it and its pointer, counter and info button.
    const int hand = letzte1.x + letzte1.b - k1.x;
    const int linksFrei = std::min({a.zeiger[1].x, a.punkte[1].x, a.infoknopf.x}) - 3 - k2.x;
    const int rechtsFrei = k4.x + k4.b - (letzte1.x + letzte1.b + 3);
    const std::array<int, 5> raum{0, hand, linksFrei, hand, rechtsFrei};
    std::array<int, 5> b{};
    for (int s = 1; s <= 4; ++s) b[s] = std::max(0, std::min(e.nameB[s], raum[s]));
    // Seat 1's label stands above a card the hint raises.
    a.namen[1] = {k1.x, k1.y - e.hebung - e.nameH, b[1], e.nameH};
    a.namen[2] = {k2.x, letzte2.y + letzte2.h, b[2], e.nameH};
    a.namen[3] = {k3.x, k3.y + k3.h, b[3], e.nameH};
    a.namen[4] = {k4.x + k4.b - b[4], letzte4.y + letzte4.h, b[4], e.nameH};
    return a;
}

std::array<Rechteck, 5> StichkartenLage(int w, int h, int W, int H, int bezug) {
    if (bezug < 1 || bezug > 4) bezug = 1;
    const double oben[5] = {0, h / 2.0 - H / 4.0, h / 2.0 - H / 6.0 - H / 2.0, h / 2.0 - 2.0 * H / 3 - H / 4.0,
                            h / 2.0 - H / 2.0};
    const double links[5] = {0, w / 2.0 - W / 2.0, w / 2.0 - W, w / 2.0 - W / 3.0, w / 2.0};
    std::array<Rechteck, 5> lage{};
    for (int i = 1; i <= 4; ++i) {
        int sitz = bezug - i;
        if (sitz <= 0) sitz += 4;
        // The seat's place is a whole pixel first; the card lies 3 pixels above it.
        lage[i] = {Runden(links[sitz]), Runden(oben[sitz]) - 3, W, H};
    }
    return lage;
}

}  // namespace dozo
