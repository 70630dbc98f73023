#include "computer/solo.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "computer/erklaerung.h"
#include "game/ablage.h"
#include "game/abfragen.h"
#include "game/karten.h"
#include "game/tisch.h"

namespace dozo {

namespace {

// Switches the game type and recomputes every card's class and order value.
void ArtSetzen(Tisch& t, int spielart) {
    t.Spielart = spielart;
    KartenFuerSpielart(t, spielart);
    MaskenAufbauen(t);
}

// Why the kept decodes (t.Ablage->Deutungen) may stand for a fresh decode: a decode
// of type 1..8 reads nothing but each slot's code, writes only class, kind,
// order value and eyes, and keeps an empty slot's order value. Slots that
// agree in code, place, owner and an empty slot's order value therefore come
// out of it the same, whatever stood in them before. Each switch checks
// exactly these fields against the slots the decodes were kept from and
// starts afresh on any difference, so no place that changes the deal has to
// report it (another deal, a played card, a loaded game, a client's cards
// all show in these fields). An order value changed after a decode, as for
// the raised pigs, is no input: the decode overwrites it as before. The masks
// read from the slots depend on their code, place and class and on the cards
// per seat; a type's masks are kept only when they were read while the slots
// stood byte for byte as its kept decode, inside a decision (Tiefe > 0),
// where every change of a card's place reaches the masks.

constexpr std::size_t kSlotbytes = sizeof(Kartenplatz) * 48;
static_assert(std::has_unique_object_representations_v<Kartenplatz>, "slots are compared byte for byte");

bool LeererPlatz(int code) { return code < 1 || code > 25; }

// The slots stand exactly as the kept decode of the type in force.
bool WieGemerkt(const Tisch& t) {
    const Deutungsvorrat& d = t.Ablage->Deutungen;
    if (!d.Gueltig || d.Kartenzahl != t.Kartenzahl || t.Spielart < 1 || t.Spielart > 8) return false;
    const auto a = static_cast<std::size_t>(t.Spielart);
    return d.Da[a] && std::memcmp(&t.Spielblatt[1], d.Blatt[a].data(), kSlotbytes) == 0;
}

// The slots hold what the kept decodes were made from.
bool SchluesselPasst(const Tisch& t) {
    const Deutungsvorrat& d = t.Ablage->Deutungen;
    if (!d.Gueltig || d.Kartenzahl != t.Kartenzahl) return false;
    for (std::size_t i = 0; i < 48; ++i) {
        const Kartenplatz& p = t.Spielblatt[i + 1];
        const Kartenplatz& k = d.Schluessel[i];
        if (p.Kartencode != k.Kartencode || p.Kartenort != k.Kartenort || p.Besitzer != k.Besitzer) return false;
        if (LeererPlatz(p.Kartencode) && p.Rangwert != k.Rangwert) return false;
    }
    return true;
}

// While the slots stand as the kept decode of the type in force: its masks
// kept once they were read, and put in place where they are kept.
void MaskenMerken(Tisch& t) {
    Deutungsvorrat& d = t.Ablage->Deutungen;
    const Handmasken& m = t.Ablage->Masken;
    const auto a = static_cast<std::size_t>(t.Spielart);
    if (m.Tiefe == 0 || !m.Gelesen || d.MaskenDa[a]) return;
    d.Klasse[a] = m.Klasse;
    d.Alle[a] = m.Alle;
    d.MaskenDa[a] = true;
}

void MaskenEinsetzen(Tisch& t) {
    const Deutungsvorrat& d = t.Ablage->Deutungen;
    Handmasken& m = t.Ablage->Masken;
    const auto a = static_cast<std::size_t>(t.Spielart);
    if (m.Tiefe == 0 || !d.MaskenDa[a]) return;
    m.Klasse = d.Klasse[a];
    m.Alle = d.Alle[a];
    m.Gelesen = true;
}

// ArtSetzen for the weighing, from the kept decode where there is one.
void ArtSetzenGemerkt(Tisch& t, int spielart) {
    const bool wieGemerkt = WieGemerkt(t);
    if (wieGemerkt) MaskenMerken(t);
    if (spielart < 1 || spielart > 8) {
        ArtSetzen(t, spielart);
        return;
    }
    Deutungsvorrat& d = t.Ablage->Deutungen;
    if (!wieGemerkt && !SchluesselPasst(t)) {
        d.Gueltig = true;
        d.Kartenzahl = t.Kartenzahl;
        std::memcpy(d.Schluessel.data(), &t.Spielblatt[1], kSlotbytes);
        d.Da.fill(false);
        d.MaskenDa.fill(false);
    }
    const auto a = static_cast<std::size_t>(spielart);
    t.Spielart = spielart;
    if (d.Da[a]) {
        std::memcpy(&t.Spielblatt[1], d.Blatt[a].data(), kSlotbytes);
    } else {
        KartenFuerSpielart(t, spielart);
        std::memcpy(d.Blatt[a].data(), &t.Spielblatt[1], kSlotbytes);
        d.Da[a] = true;
    }
    MaskenAufbauen(t);
    MaskenEinsetzen(t);
}

// For these rules a seat leads when it is to move or the soloist leads anyway.
bool Fuehrt(const Tisch& t, int sitz) { return t.AmZug == sitz || t.Regeln.Vh_Solo == -1; }

// Cards in the seat's hand whose kind is one of the bits.
int ArtenZaehlen(const Tisch& t, int sitz, int bits) {
    int n = 0;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (p.Kartenort == ImBlatt && (p.Kartenart & bits) != 0) ++n;
    }
    return n;
}

int HandkartenUeber(const Tisch& t, int sitz, int rang) {
    int n = 0;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (p.Kartenort == ImBlatt && p.Rangwert > rang) ++n;
    }
    return n;
}

// The plain class 1..4 in which the seat holds the most cards, first on ties;
// 0 when it holds none.
int LaengsteFarbe(Tisch& t, int sitz) {
    int beste = 0;
    int laenge = 0;
    for (int k = 1; k <= 4; ++k) {
        const int n = FarbeZaehlen(t, sitz, k);
        if (n > laenge) {
            beste = k;
            laenge = n;
        }
    }
    return beste;
}

// Tens plus aces of a class, each kind counted up to 2.
int VolleZaehlen(Tisch& t, int sitz, int klasse) {
    int asse = 0, zehnen = 0;
    AsseUndZehnenZaehlen(t, sitz, klasse, asse, zehnen);
    return zehnen + asse;
}

int UnsicheresFarbsolo(Tisch& t, int sitz) {
    bool frei = false;
    for (int k = 1; k <= 4; ++k) frei = frei || FarbeZaehlen(t, sitz, k) == 0;
    if (!frei || KarteMitArtFinden(t, sitz, 2, Zehn) == 0) return 0;
    const int b = LaengsteFarbe(t, sitz);
    if (b == 0) return 0;
    ArtSetzenGemerkt(t, b);
    if (VolleZaehlen(t, sitz, b) <= 2 || FarbeZaehlen(t, sitz, b) < 10) return 0;
    int antwort = b;
    if (sitz == t.StilleHochzeit && b == 1) {
        // It would play a Karo solo: a silent solo comes to the same.
        t.Wissen.Solokandidat = sitz;
        return -1;
    }
    // Fewer than three of the black queens, Dollen and joker.
    if (HandkartenUeber(t, sitz, b == 2 ? 0x10000 : 0x40000) < 3) antwort = 0;
    if (antwort != 0 && antwort != 2) {
        int kleine = 0;
        for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
            const Kartenplatz& p = t.Platz(i);
            if (p.Kartenort == ImBlatt && p.Farbklasse == b && p.Rangwert < 32) ++kleine;
        }
        if (kleine > 3) antwort = 0;
    }
    if (antwort != 0 && !Fuehrt(t, sitz)) {
        for (int k = 1; k <= 4; ++k)
            if (k != antwort && FarbeZaehlen(t, sitz, k) == 1 && KarteMitArtFinden(t, sitz, k, As) != 0) antwort = 0;
    }
    return antwort;
}

// The jack solo (5) or the queen solo (6): more than four of the kind and
// more than three aces; a seat that does not lead needs more than five.
int FigurenSolo(Tisch& t, int sitz, int spielart, int art) {
    ArtSetzenGemerkt(t, spielart);
    const int figuren = ArtenZaehlen(t, sitz, art);
    if (figuren > 4 && ArtenZaehlen(t, sitz, As) > 3 && (Fuehrt(t, sitz) || figuren > 5)) return spielart;
    return 0;
}

int OhneTrumpf(Tisch& t, int sitz) {
    ArtSetzenGemerkt(t, 8);
    int asse = 0;
    int zehnen = 0;
    for (int k = 1; k <= 4; ++k) {
        int a = 0, z = 0;
        AsseUndZehnenZaehlen(t, sitz, k, a, z);
        asse += a;
        zehnen += z;
    }
    int antwort = (asse + zehnen > 9 && asse > 5) ? 8 : 0;

    bool voll = true;
    for (int k = 1; k <= 4; ++k)
        voll = voll && KarteMitArtFinden(t, sitz, k, As) != 0 && FarbeZaehlen(t, sitz, k) > 1;
    const bool fuehrt = Fuehrt(t, sitz);
    if (fuehrt || voll) {
        // Order values of this view: Neun 1, Bube 4, Dame 16, König 64, Zehn 256, As 1024.
        int punkte = 0;
        int zehnerzahl = 0;
        for (int k = 1; k <= 4; ++k) {
            const int summe = RangSummeBilden(t, sitz, k);
            const int n = FarbeZaehlen(t, sitz, k);
            if (summe >= 2304) {
                punkte += n;
            } else if (summe >= 2048) {
                punkte += (fuehrt && voll && summe >= 2176 && n > 5) ? n - 1 : 2;
            } else {
                if (summe >= 1024) punkte += 1;
                zehnerzahl += FarbArtZaehlen(t, sitz, k, Zehn);
            }
        }
        if (punkte > 8 || (punkte == 8 && zehnerzahl == 0)) antwort = 8;
    }
    return antwort;
}

}  // namespace

int VerluststicheSchaetzen(Tisch& t, int sitz, int spielart) {
    int summe = 0;
    for (int k = 1; k <= 4; ++k)
        if (k != spielart) summe += AbgabesticheZaehlen(t, sitz, k);
    return summe;
}

int VerlustaugenSchaetzen(Tisch& t, int sitz, int spielart) {
    int summe = 0;
    for (int k = 1; k <= 4; ++k)
        if (k != spielart) summe += AbgabeaugenZaehlen(t, sitz, k);
    return summe;
}

namespace {

// The give-aways of each plain suit under the suit types 1..4, counted once:
// a suit that is not trump holds the same cards with the same order values in
// each of these types (checked where the cards are decoded), and the weighing
// moves no card between them.
struct Fehlfarben {
    std::array<bool, 5> da{};
    std::array<int, 5> stiche{};
    std::array<int, 5> augen{};
};

// The estimate under the game type the cards are decoded for now.
int SpielwertBilden(Tisch& t, int sitz, int spielart, Fehlfarben* fehl = nullptr) {
    const int abziehen = (spielart == 8) ? -1 : KannFarbeAbziehen(t, sitz, spielart);
    const bool farbspiel = fehl != nullptr && spielart >= 1 && spielart <= 4;
    int stiche = 0, augen = 0;
    for (int k = 1; k <= 4; ++k) {
        if (k == spielart) continue;
        const auto i = static_cast<std::size_t>(k);
        int s = 0, a = 0;
        if (farbspiel && fehl->da[i]) {
            s = fehl->stiche[i];
            a = fehl->augen[i];
        } else {
            AbgabeZaehlen(t, sitz, k, s, a);
            if (farbspiel) {
                fehl->da[i] = true;
                fehl->stiche[i] = s;
                fehl->augen[i] = a;
            }
        }
        stiche += s;
        augen += a;
    }
    if (Fuehrt(t, sitz) && abziehen == -1) {
        t.Wissen.SoloWertStiche[sitz][spielart] = stiche;
    } else {
        t.Wissen.SoloWertStiche[sitz][spielart] = t.Kartenzahl / 4;
        augen = 240;
    }
    t.Wissen.SoloWertAugen[sitz][spielart] = augen;
    return augen;
}

// The sure solo. A decode is the same whatever came before it, so each game
// type is decoded once instead of switching back between them; the type in
// force is weighed as the cards stand when it is type 1, else freshly
// decoded, as the switching back and forth left it. Unless it answers with
// the one sure type (the type in force then back), it leaves the cards
// decoded for type 7 and sets offen: the caller decodes the type it goes on
// with.
int SicheresSoloFinden(Tisch& t, int sitz, bool& offen) {
    offen = false;
    const int vorher = t.Spielart;
    int v[9] = {};
    int sichere = 0;
    Fehlfarben fehl;
    for (int c = 1; c <= 8; ++c) {
        if (t.Spielart != c) ArtSetzenGemerkt(t, c);
        v[c] = SpielwertBilden(t, sitz, c, &fehl);
        if (v[c] < 120) ++sichere;
    }
    // Without the rule the Damen-Buben-Solo still counts, but is never chosen.
    if (t.Einst.DaBu_Solo != -1) v[7] = 1111;

    if (sichere == 1) {
        if (t.Spielart != vorher) ArtSetzenGemerkt(t, vorher);
        for (int c = 1; c <= 8; ++c)
            if (v[c] < 120) return c;
        return 0;
    }
    ArtSetzenGemerkt(t, 7);
    offen = true;
    int antwort = 0;
    if (sichere >= 2) {
        int laenge[5] = {};
        for (int k = 1; k <= 4; ++k) laenge[k] = FarbeZaehlen(t, sitz, k);
        int m = 120;
        for (int c = 1; c <= 8; ++c)
            if (v[c] < m) {
                m = v[c];
                antwort = c;
            }
        // Among suit solos of the same estimate the longest suit, Herz on a tie.
        int besteLaenge = -1;
        int beste = 0;
        for (int c = 1; c <= 4; ++c)
            if (v[c] == m && laenge[c] > besteLaenge) {
                besteLaenge = laenge[c];
                beste = c;
            }
        if (beste != 0 && besteLaenge > 0) antwort = beste;
        if (antwort != 0 && v[2] == m && laenge[2] == besteLaenge) antwort = 2;
    }
    return antwort;
}

}  // namespace

int SpielwertSchaetzen(Tisch& t, int sitz, int spielart) {
    const int vorher = t.Spielart;
    if (vorher != spielart) ArtSetzen(t, spielart);
    const int augen = SpielwertBilden(t, sitz, spielart);
    if (vorher != spielart) ArtSetzen(t, vorher);
    return augen;
}

int SicheresSoloSuchen(Tisch& t, int sitz) {
    bool offen = false;
    const int antwort = SicheresSoloFinden(t, sitz, offen);
    if (offen) ArtSetzenGemerkt(t, 1);
    return antwort;
}

int SoloWaehlen(Tisch& t, int sitz) {
    const Maskenzeit masken(t);
    // The type in force is weighed as the cards stand; when they stand as its
    // kept decode, so do its masks.
    if (WieGemerkt(t)) MaskenEinsetzen(t);
    // Left at type 7, the weighing would go on with type 1: the next decode
    // replaces that one.
    bool offen = false;
    const int sicher = SicheresSoloFinden(t, sitz, offen);
    if (sicher > 0) {
        if (offen || t.Spielart != sicher) ArtSetzenGemerkt(t, sicher);
        Hinweisen(t, Kanal::Box, "SoloWaehlen", [&] {
            return "Spieler" + std::to_string(sitz) + " hat  s i c h e r e s  Solo bei Trumpf = " +
                   std::to_string(sicher) + " gefunden!";
        });
        if (sitz == t.StilleHochzeit && sicher == 1) t.Wissen.Solokandidat = sitz;
        // The solo lead of a game without trumps starts from the long suit; a
        // sure one needs it as much as an unsure one.
        if (sicher == 8) t.Wissen.LangfarbeOhneTrumpf = LaengsteFarbe(t, sitz);
        return sicher;
    }

    // Left at type 7 the cards already stand as a fresh decode of it.
    if (!offen) ArtSetzenGemerkt(t, 7);
    int antwort = UnsicheresFarbsolo(t, sitz);
    if (antwort < 0) {
        ArtSetzenGemerkt(t, 1);
        return 0;
    }
    if (antwort == 0 && t.Einst.DaBu_Solo == -1) {
        const int figuren = ArtenZaehlen(t, sitz, Dame | Bube);
        if (figuren >= 10 && (Fuehrt(t, sitz) || figuren >= 11)) antwort = 7;
    }
    if (antwort == 0) antwort = FigurenSolo(t, sitz, 5, Bube);
    if (antwort == 0) antwort = FigurenSolo(t, sitz, 6, Dame);
    if (antwort == 0) antwort = OhneTrumpf(t, sitz);
    if (antwort == 8) t.Wissen.LangfarbeOhneTrumpf = LaengsteFarbe(t, sitz);

    if (antwort == 0) {
        ArtSetzenGemerkt(t, 1);
        return 0;
    }
    if (t.Spielart != antwort) ArtSetzenGemerkt(t, antwort);
    Hinweisen(t, Kanal::Box, "SoloWaehlen",
              [&] { return "Sage unsicheres Solo der Farbe " + std::to_string(antwort) + " an!"; });
    return antwort;
}

int HochzeitEntscheiden(Tisch& t, int sitz) {
    const Maskenzeit masken(t);
    if (sitz == t.Wissen.Solokandidat) {
        Hinweisen(t, Kanal::Box, "HochzeitEntscheiden", [&] {
            return "Spieler" + std::to_string(sitz) +
                   " spielt lieber ein Stilles Solo, anstatt einen Partner mitzunehmen, weil er sowieso Karo- Solo "
                   "angesagt hätte!";
        });
        return 0;
    }
    const int erste = t.StichKarten[1];
    if (t.StichKartenzahl < 1 || erste < 1 || erste > 48) return 5;
    const Kartenplatz& p = t.Platz(erste);
    if (p.Farbklasse == t.Spielart) return 7;
    if (p.Kartenaugen != 11) return 5;
    return HatFarbe(t, sitz, p.Farbklasse) == 0 ? 6 : 5;
}

}  // namespace dozo
