#pragma once
// Our own pictures of the table's icon kinds (Kontra, Re, limit bids, pigs,
// special points, marriage, throw-ins), the stop sign and the question mark
// of the boxes, and the program's logo and title picture. Drawn in code.
#include <QIcon>
#include <QPixmap>

namespace dozo {

// The picture of icon kind 1..18 at the size (square); an empty picture for
// a kind without one.
QPixmap Symbolbild(int art, int groesse = 32);

// The stop sign of the wrong-card box and the question mark of the solo question.
QPixmap Stoppschild(int groesse = 32);
QPixmap Fragezeichen(int groesse = 32);

// The logo (a fan of cards) and the title picture of the welcome window.
QPixmap Logobild(int groesse = 64);
QPixmap Titelbild(int breite = 213);

// The program's icon (data/velor-dozorudizo.svg, built into the program),
// drawn at the sizes window managers and task bars ask for.
QIcon Programmsymbol();

}  // namespace dozo
