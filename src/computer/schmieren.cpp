// The plain card a seat smears onto a trick its party wins: normally an ace,
// but not an ace it would rather lead later; spread over the suits so that a
// pair of equal cards stays together; and one of a pair of aces rather than a
// smaller card.
#include <array>
#include <string>

#include "computer/erklaerung.h"
#include "computer/farbausspiel.h"
#include "computer/stechen.h"
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

namespace {

bool Farbklasse(const Tisch& t, int klasse) { return klasse >= 1 && klasse <= 4 && klasse != t.Spielart; }

// The walk down the plain cards from the most valuable: an ace that the seat
// would lead (and that is not its only card of the suit) is passed over.
int NichtAusspielAs(Tisch& t, int sitz, int c0, const std::array<int, 8>& eigene) {
    Vorausschau uebergangen(t);
    for (;;) {
        const int c = WertvollsteFehlkarteFinden(t, sitz);
        if (!KarteInHand(t, sitz, c)) return c0;
        if (t.Platz(c).Kartenart != As) return c;
        int vorschlag = 0;
        {
            // Asked with every other ace set aside, the lead rule can only
            // answer with this one.
            Vorausschau andere(t);
            for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
                if (i != c && KarteInHand(t, sitz, i) && t.Platz(i).Kartenart == As) andere.Beiseite(i);
            vorschlag = AsAusspielen(t, sitz);
        }
        if (vorschlag != c || eigene[static_cast<std::size_t>(t.Platz(c).Farbklasse)] == 1) return c;
        uebergangen.Beiseite(c);
    }
}

}  // namespace

namespace {

int SchmierkarteWaehlen(Tisch& t, int sitz) {
    const int c0 = WertvollsteFehlkarteFinden(t, sitz);
    if (!KarteInHand(t, sitz, c0)) return 0;

    // The counts as they stand before anything is set aside.
    std::array<int, 8> eigene{}, fremde{};
    for (int k = 1; k <= 7; ++k) {
        eigene[static_cast<std::size_t>(k)] = FarbeZaehlen(t, sitz, k);
        fremde[static_cast<std::size_t>(k)] = FremdeAnzahlZaehlen(t, sitz, k);
    }

    int wahl = NichtAusspielAs(t, sitz, c0, eigene);
    if (!KarteInHand(t, sitz, wahl)) return 0;

    // Spread by kind: give from the suit that holds two of the kind, else from
    // the suit with most cards left in the other hands.
    const int art = t.Platz(wahl).Kartenart;
    std::array<int, 5> n{};
    int summe = 0;
    for (int k = 1; k <= 4; ++k)
        if (Farbklasse(t, k)) {
            n[static_cast<std::size_t>(k)] = FarbArtZaehlen(t, sitz, k, art);
            summe += n[static_cast<std::size_t>(k)];
        }
    const int eigeneKlasse = t.Platz(wahl).Farbklasse;
    const int nEigene = (eigeneKlasse >= 1 && eigeneKlasse <= 4) ? n[static_cast<std::size_t>(eigeneKlasse)] : 0;
    if (summe > 1 && nEigene != 2) {
        int ziel = 0;
        for (int k = 1; k <= 4 && ziel == 0; ++k)
            if (Farbklasse(t, k) && n[static_cast<std::size_t>(k)] == 2) ziel = k;
        if (ziel == 0) {
            // Among the single ones the suit with most cards outside; when none
            // has any left outside, the first of them in suit order.
            int beste = -1;
            for (int k = 1; k <= 4; ++k)
                if (Farbklasse(t, k) && n[static_cast<std::size_t>(k)] == 1 && fremde[static_cast<std::size_t>(k)] > beste) {
                    beste = fremde[static_cast<std::size_t>(k)];
                    ziel = k;
                }
        }
        const int karte = ziel > 0 ? KarteMitArtFinden(t, sitz, ziel, art) : 0;
        if (KarteInHand(t, sitz, karte)) wahl = karte;
    }

    // Double ace: one of two aces of a suit rather than a smaller card, unless
    // the choice is a blank card of a suit nobody has touched yet.
    if (t.Platz(wahl).Kartenart != As) {
        const int k = t.Platz(wahl).Farbklasse;
        bool unberuehrt = FarbeZaehlen(t, sitz, k) == 1 && t.Wissen.FarbeAngespielt[static_cast<std::size_t>(k)] == 0;
        for (int m = 1; m <= 4 && unberuehrt; ++m)
            if (m != sitz && t.Wissen.FehlAbwuerfe[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)] != 0)
                unberuehrt = false;
        if (!unberuehrt) {
            for (int f = 1; f <= 4; ++f) {
                if (!Farbklasse(t, f) || FarbArtZaehlen(t, sitz, f, As) != 2) continue;
                const int as = KarteMitArtFinden(t, sitz, f, As);
                if (!KarteInHand(t, sitz, as)) continue;
                wahl = as;
                Erklaeren(t, Kanal::Box, "AsZumSchmierenWaehlen", "",
                          "Buttere von Doppelas ein As anstatt kleinere zu buttern!");
                break;
            }
        }
    }
    return wahl;
}

}  // namespace

int AsZumSchmierenWaehlen(Tisch& t, int sitz) {
    if (sitz < 1 || sitz > 4) return 0;
    // Naming the smear card decides nothing yet: neither the lead rule asked
    // as a probe nor the double-ace note may pass for the rule that chose.
    const Codemerker code(t);
    const int wahl = SchmierkarteWaehlen(t, sitz);
    code.Zuruecklegen(t);
    return wahl;
}

}  // namespace dozo
