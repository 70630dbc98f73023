// Routines that are not built yet propose nothing, so the card choice falls
// back to the first card that follows suit. Whoever builds one of them
// removes its definition here.
#include "computer/routinen.h"
#include "computer/stechen.h"

namespace dozo {

}  // namespace dozo
