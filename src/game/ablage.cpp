/*
 * Gives each table its own computer scratch: a copied table starts with a fresh one, and
 * assignment invalidates the kept values.
 */
#include "game/ablage.h"

namespace dozo {

Rechenablage::Rechenablage() : w_(std::make_unique<Zwischenwerte>()) {}
Rechenablage::~Rechenablage() = default;
Rechenablage::Rechenablage(const Rechenablage&) : Rechenablage() {}

// Assignment keeps this table's scratch object and only marks its kept values invalid, so the
// decision depth stays.
Rechenablage& Rechenablage::operator=(const Rechenablage&) {
    w_->Vergessen();
    return *this;
}

}  // namespace dozo
