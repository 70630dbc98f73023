#pragma once
// Throw-ins: a deal is dealt again when a seat holds five nines, five kings or
// three trumps or fewer (each under its own rule).
namespace dozo {

struct Tisch;

enum Einwurfart : int { KeinEinwurf = 0, NeunenEinwurf = 1, KoenigeEinwurf = 2, ArmutEinwurf = 3 };

// The checks offline and on a host, in the order nines, kings, poverty: seat 1
// is asked, seats 2..4 decide by the fixed rule (or, when remote, are asked).
// Returns -1 when the deal is thrown in, else 0. *art and *sitz receive the
// kind and the thrower when given.
int EinwerfenPruefen(Tisch& t, int* art = nullptr, int* sitz = nullptr);

// A network client waits for the host's decision, answering its questions.
// Returns -1 when the deal is thrown in.
int EinwerfenAbwarten(Tisch& t);

// The count of a kind for a seat (nines, kings, trumps of the normal game) and
// whether it meets the kind's condition.
int EinwurfZaehlen(Tisch& t, int sitz, int art);
bool EinwurfMoeglich(Tisch& t, int sitz, int art);

// The fixed rule of a computer seat whose count meets the condition.
bool ComputerWirftEin(Tisch& t, int sitz, int art);

// Showing the thrower's cards and the table message (host inline, client
// through the three public methods below).
void EinwurfZeigen(Tisch& t, int sitz, int art);
void NeunenZeigen(Tisch& t, int sitz);
void KoenigeZeigen(Tisch& t, int sitz);
void TruempfeZeigen(Tisch& t, int sitz);

// A client's questions to its human; -1 when the human chose to throw in.
int FrageObNeunerwerfen(Tisch& t);
int FrageObKoenigewerfen(Tisch& t);
int FrageObArmut(Tisch& t);

}  // namespace dozo
