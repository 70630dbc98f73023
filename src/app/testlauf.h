#pragma once
// The switch of the end-to-end tests of the network table: with
// VELOR_TESTLAUF naming a file of answers, the program plays itself through
// its real windows. It fills the new-partie dialog (mode, name, host), starts
// the table once the given number of players sat down, answers the solo,
// throw-in and marriage questions, announces and plays seat 1's card as the
// computer player of the seat would (by the same clicks a player makes), and
// after the given number of games writes every trick, the settlement and the
// totals (in the host's seat numbers) into a file and ends. The pauses and
// the network timers run faster. Nothing of this runs unless the variable is
// set.
//
// For the internet lobby (art "internet") it logs on in the foyer and either
// opens a table ("rolle" "gastgeber": the address dialog gets "adresse", a
// join request is accepted) or waits until the table of "tisch" shows and
// asks to join it ("rolle" "gast"). Each step it saw goes into the result
// file as a line; with "hand" "ja" also its first hand, and with "bis"
// "austeilen" it ends there instead of playing.
#include <memory>

namespace dozo {

class Programm;
class Netztisch;
class Lobby;
struct Startoptionen;

bool TestlaufGewuenscht();
// The start options of a test run (faster pauses, no sound, a fixed seed).
void TestlaufOptionen(Startoptionen& o);
// Before the start: watches the windows and the game.
void TestlaufVorbereiten(Programm& p, Netztisch& n, Lobby& l);

}  // namespace dozo
