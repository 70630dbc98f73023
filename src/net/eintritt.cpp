#include "net/eintritt.h"

namespace dozo {

void Eintritt::Empfangen(std::string_view nachricht) {
    // A seated client stays seated, whatever a host sends after.
    if (stand_ == Stand::AmTisch) return;
    const std::string_view tag = nachricht.substr(0, 5);
    if (tag == "CompN" && nachricht.size() == 6 && eigenerSitz_ == '\0') eigenerSitz_ = nachricht[5];
    if (tag == "Name?") {
        // Asked anew: a name sent was refused.
        stand_ = Stand::Gefragt;
        return;
    }
    switch (stand_) {
        case Stand::Verbunden:
            if (tag == "Netzt" || tag == "Serve" || tag == "CompN") stand_ = Stand::Begruesst;
            break;
        case Stand::Benannt:
            // Only the relay of the own seat's name confirms it: another
            // seat's name may have been sent before the host read ours.
            if (eigenerSitz_ != '\0' && tag.size() == 5 && tag.substr(0, 4) == "Name" && tag[4] == eigenerSitz_)
                stand_ = Stand::AmTisch;
            break;
        default:
            break;
    }
}

void Eintritt::NameGesendet(bool leer) {
    if (stand_ == Stand::AmTisch) return;
    stand_ = leer ? Stand::Waehlt : Stand::Benannt;
}

}  // namespace dozo
