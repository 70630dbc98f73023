#include "game/mitteilung.h"

#include <utility>
#include <vector>

namespace dozo {

namespace {
// Everything runs on the one user-interface thread.
const char* laufend = nullptr;
std::vector<std::function<void()>>& Wartende() {
    static std::vector<std::function<void()>> w;
    return w;
}
}  // namespace

Ereignisrahmen::Ereignisrahmen(const char* handler) : vorher_(laufend) { laufend = handler; }

Ereignisrahmen::~Ereignisrahmen() {
    laufend = vorher_;
    if (laufend != nullptr || Wartende().empty()) return;
    // What is called may open a frame and ask again: that waits for the next.
    const std::vector<std::function<void()>> jetzt = std::exchange(Wartende(), {});
    for (const auto& f : jetzt) f();
}

const char* Ereignisrahmen::Aktuell() { return laufend; }

void Ereignisrahmen::Danach(std::function<void()> f) {
    if (laufend == nullptr) {
        f();
        return;
    }
    Wartende().push_back(std::move(f));
}

}  // namespace dozo
