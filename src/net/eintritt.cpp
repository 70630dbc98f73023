#include "net/eintritt.h"

#include <string>

#include "net/rahmen.h"
#include "net/schluessel.h"

namespace dozo {

std::optional<int> EigenerSitzAus(std::string_view daten) {
    if (daten.size() != 1 || daten[0] < '2' || daten[0] > '4') return std::nullopt;
    return daten[0] - '0';
}

QTcpSocket* Eintritt::Loesen() {
    QTcpSocket* s = s_;
    s_ = nullptr;
    return s;
}

QTcpSocket* Eintritt::Loesen(const QTcpSocket* s) { return s && s == s_ ? Loesen() : nullptr; }

bool Eintritt::Eingang(std::string_view bytes) {
    if (PufferAnhaengen(puffer_, bytes)) return true;
    puffer_.clear();
    return false;
}

bool Eintritt::Schneiden(std::string& nachricht) { return NachrichtSchneiden(puffer_, nachricht); }

void Eintritt::Empfangen(std::string_view nachricht) {
    const std::string_view tag = nachricht.substr(0, 5);
    const std::string_view daten = nachricht.size() > 5 ? nachricht.substr(5) : std::string_view();
    // The key comes once, after the own seat, as the greeting sends it; a
    // second one, one before the seat or one of another form is refused.
    if (tag == "Chatk" && eigenerSitz_ != 0 && schluessel_.empty() && SchluesselForm(std::string(daten)))
        schluessel_ = std::string(daten);
    // A seated client stays seated, whatever a host sends after.
    if (stand_ == Stand::AmTisch) return;
    // The first own seat told is the one; the parser holds to it as well.
    if (tag == "CompN" && eigenerSitz_ == 0)
        if (const auto s = EigenerSitzAus(daten)) eigenerSitz_ = *s;
    if (tag == "Name?") {
        // A host that tells no key asks only those it seated; a host of
        // ours asks anew when it refused a name, and asks those beside its
        // table too.
        stand_ = eigenerSitz_ != 0 && !HostMitSchluessel() ? Stand::AmTisch : Stand::Gefragt;
        return;
    }
    switch (stand_) {
        case Stand::Verbunden:
            if (tag == "Netzt" || tag == "Serve" || tag == "CompN") stand_ = Stand::Begruesst;
            break;
        case Stand::Benannt:
            // Only the relay of the own seat's name confirms it: another
            // seat's name may have been sent before the host read ours.
            if (eigenerSitz_ != 0 && tag.size() == 5 && tag.substr(0, 4) == "Name" && tag[4] == '0' + eigenerSitz_)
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
