#include "game/mitteilung.h"

namespace dozo {

namespace {
// Everything runs on the one user-interface thread.
const char* laufend = nullptr;
}  // namespace

Ereignisrahmen::Ereignisrahmen(const char* handler) : vorher_(laufend) { laufend = handler; }

Ereignisrahmen::~Ereignisrahmen() { laufend = vorher_; }

const char* Ereignisrahmen::Aktuell() { return laufend; }

}  // namespace dozo
