#pragma once
// The sound clips of the game: 62 stretches of one wave file, asked for by
// number. Which clip plays and when is decided here; the sound port only plays
// a stretch (or, headless and in tests, records it).
#include <array>

namespace dozo {

struct Tisch;

inline constexpr int ClipAnzahl = 62;

// A stretch of the wave file in whole milliseconds; Anfang == Ende is empty.
struct Clipstrecke {
    int Anfang = 0;
    int Ende = 0;
    constexpr bool operator==(const Clipstrecke&) const = default;
};

// The clip table, index 1..62 (index 0 unused).
const std::array<Clipstrecke, ClipAnzahl + 1>& Cliptabelle();
// The stretch of clip n; an empty stretch for a number outside 1..62.
Clipstrecke ClipPosition(int clip);

// Plays clip 1..62, waiting for its end when warten. Nothing plays unless the
// card sound (Geraeusch) or the speech output (Sprachausgabe) is on; each
// caller also tests the option its clip belongs to. A number outside 1..62
// is ignored. While a clip is waited for, clicks are kept out (PauseLaeuft).
void TonAbspielen(Tisch& t, int clip, bool warten);

// The seat's voice before an announcement, waiting for its end: seat 2 clip 2,
// seat 3 clip 3, seat 4 clip 1; seat 1 has none.
void SitzplatzAnsagen(Tisch& t, int sitz);

// -1 when the machine can play sound (an audio output exists), else 0.
int TonVerfuegbar(Tisch& t);
// Opens the sound file where the program is installed; a missing file leaves
// the program silent.
void TonDateiOeffnen(Tisch& t);
// Closes the sound file; closing a closed file does nothing.
void TonDateiSchliessen(Tisch& t);

}  // namespace dozo
