#pragma once
// The measuring switch of the start benchmark (bench/start.sh), carried only
// by the test build's program: with VELOR_MESSUNG set, the program reports on
// stderr when its table was first painted (wall clock, nanoseconds) and how
// much memory it holds once the first deal is on the table, and then ends.
namespace dozo {
class Programm;
bool MessungGewuenscht();
// Before the start: watches the paints of the table, reports and ends the
// program once the first deal has been painted.
void MessungVorbereiten(Programm& p);
}  // namespace dozo
