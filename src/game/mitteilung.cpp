#include "game/mitteilung.h"

#include <utility>
#include <vector>

namespace dozo {

Ereignisrahmen::Ereignisrahmen(Handlerlage& lage, const char* handler, Art art)
    : lage_(lage), vorher_(lage.laufend_), warVorher_(lage.schritt_) {
    lage_.laufend_ = handler;
    lage_.schritt_ = art == Art::Spielschritt;
}

Ereignisrahmen::~Ereignisrahmen() {
    lage_.laufend_ = vorher_;
    lage_.schritt_ = warVorher_;
    if (lage_.laufend_ != nullptr || lage_.wartende_.empty()) return;
    // What is called may open a frame and ask again: that waits for the next.
    const std::vector<std::function<void()>> jetzt = std::exchange(lage_.wartende_, {});
    for (const auto& f : jetzt) f();
}

void Handlerlage::Danach(std::function<void()> f) {
    if (laufend_ == nullptr) {
        f();
        return;
    }
    wartende_.push_back(std::move(f));
}

}  // namespace dozo
