#include "game/ton.h"

#include "game/ports.h"
#include "game/tisch.h"

namespace dozo {

namespace {

// The end of clips 1..57 in hundredths of a second; each clip starts 10 ms
// after the end of the one before. The clips from 58 on, and the card sound
// inside the stretch of clip 48, lie where the overrides below put them.
constexpr std::array<int, 57> Enden{
    89,   174,  250,  398,  543,  688,  794,  929,  1071, 1145, 1228, 1362, 1474, 1572, 1663,
    1780, 1907, 2052, 2130, 2246, 2319, 2397, 2471, 2556, 2649, 2723, 2842, 2953, 3041, 3126,
    3210, 3293, 3384, 3467, 3558, 3667, 3778, 4131, 4274, 4493, 4593, 4692, 4746, 4923, 5057,
    5172, 5247, 5322, 5372, 5478, 5560, 5810, 5811, 5930, 6128, 6164, 6214};

struct Ueberschrieben {
    int clip;
    Clipstrecke strecke;
};

// Clip 53 plays the card sound of clip 48 with a little silence around it;
// clip 58 is empty.
constexpr std::array<Ueberschrieben, 7> Ueberschreibungen{{
    {48, {52570, 52870}},
    {53, {52480, 52980}},
    {58, {1, 1}},
    {59, {62150, 63100}},
    {60, {63120, 63160}},
    {61, {63190, 64900}},
    {62, {64910, 65610}},
}};

constexpr std::array<Clipstrecke, ClipAnzahl + 1> TabelleBauen() {
    std::array<Clipstrecke, ClipAnzahl + 1> tab{};
    // The starts follow the list values, before any override: clip 49 starts
    // after the listed end of clip 48, not after its overridden one.
    for (int n = 1; n <= static_cast<int>(Enden.size()); ++n) {
        tab[n].Ende = Enden[n - 1] * 10;
        tab[n].Anfang = n == 1 ? 0 : Enden[n - 2] * 10 + 10;
    }
    for (const Ueberschrieben& u : Ueberschreibungen) tab[u.clip] = u.strecke;
    return tab;
}

constexpr std::array<Clipstrecke, ClipAnzahl + 1> Tabelle = TabelleBauen();

bool Ein(int option) { return option == -1; }

}  // namespace

const std::array<Clipstrecke, ClipAnzahl + 1>& Cliptabelle() { return Tabelle; }

Clipstrecke ClipPosition(int clip) {
    if (clip < 1 || clip > ClipAnzahl) return {};
    return Tabelle[clip];
}

void TonAbspielen(Tisch& t, int clip, bool warten) {
    if (clip < 1 || clip > ClipAnzahl) return;
    if (!Ein(t.Einst.Geraeusch) && !Ein(t.Einst.Sprachausgabe)) return;
    if (!warten) {
        t.ports.ton->Abspielen(clip, false);
        return;
    }
    // The event loop runs while the clip is waited for; a card click that
    // arrives meanwhile must not start a move.
    const int vorher = t.PauseLaeuft;
    t.PauseLaeuft = -1;
    t.ports.ton->Abspielen(clip, true);
    t.PauseLaeuft = vorher;
}

void SitzplatzAnsagen(Tisch& t, int sitz) {
    static constexpr std::array<int, 5> Stimme{0, 0, 2, 3, 1};
    if (sitz >= 2 && sitz <= 4) TonAbspielen(t, Stimme[sitz], true);
}

int TonVerfuegbar(Tisch& t) { return t.ports.ton->Verfuegbar() ? -1 : 0; }

void TonDateiOeffnen(Tisch& t) { t.ports.ton->Oeffnen(); }

void TonDateiSchliessen(Tisch& t) {
    if (TonVerfuegbar(t) == -1) t.ports.ton->Schliessen();
}

}  // namespace dozo
