// Routines that are not built yet propose nothing, so the card choice falls
// back to the first card that follows suit. Whoever builds one of them
// removes its definition here.
#include "computer/routinen.h"
#include "computer/stechen.h"

namespace dozo {

// Trumpf_bedienen
int Trumpf_bedienen(Tisch&) { return 0; }

// StechenOderAbwerfenZH
int StechenOderAbwerfenZH(Tisch&) { return 0; }

// StechenOderAbwerfenDH
int StechenOderAbwerfenDH(Tisch&) { return 0; }

// StechenOderAbwerfenHH
int StechenOderAbwerfenHH(Tisch&) { return 0; }

}  // namespace dozo
