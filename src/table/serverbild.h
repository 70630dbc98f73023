#pragma once
// The network-activity pictures: a small server with its lamps, in three
// states, so the picture seems to flicker while data moves.
#include <QPixmap>

namespace dozo {

// Picture 0 (at rest), 1 or 2 (lamps lit differently), square of the size.
QPixmap Serverbild(int nr, int groesse = 24);

}  // namespace dozo
