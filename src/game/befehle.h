#pragma once
// The human's play commands besides playing a card and announcing: automatic
// play, the hint, the last trick, the party guesses on the pointers, and the
// load command's side of the game flow.
namespace dozo {

struct Tisch;

// m_allein_weiterspielen: automatic play of seat 1 on or off.
void AutomatikUmschalten(Tisch& t);
// m_tip: the computer player's choice for seat 1, shown and not played.
void TipGeben(Tisch& t);
// m_letzter_stich: the trick viewer, or a beep before the first trick is done.
void LetzterStichZeigen(Tisch& t);
// A click on the seat's party pointer: the next guess.
void ParteivermutungWeiter(Tisch& t, int sitz);
// The guess menu on the seat's pointer: item 1 unknown, 2 without, 3 with a
// club queen; 0 dismissed. The ticked item when it opens is
// ParteivermutungMarkiert.
void ParteivermutungWaehlen(Tisch& t, int sitz, int eintrag);
int ParteivermutungMarkiert(const Tisch& t, int sitz);
// m_partie_laden.
// Returns -1 when a game was loaded, 0 when none was. A refused or cancelled
// load keeps the running game; before the first game (from the welcome
// window) it clears the scores so the first game starts normally.
int PartieLaden(Tisch& t);

}  // namespace dozo
