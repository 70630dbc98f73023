/*
 * Each step is guarded by the states it may come from: a nick refusal only while waiting, a
 * refusal for good while waiting or after a refused nick, a new nick only after a refusal, and a
 * welcome from any state but an earlier welcome.
 */
#include "lobby/einwahl.h"

namespace dozo {

void Einwahl::Beginnen() {
    stand_ = Einwahlstand::Wartet;
    fehler_ = 0;
}

bool Einwahl::Willkommen() {
    if (stand_ == Einwahlstand::Angenommen) return false;
    stand_ = Einwahlstand::Angenommen;
    fehler_ = 0;
    return true;
}

bool Einwahl::Abgelehnt() {
    if (stand_ != Einwahlstand::Wartet) return false;
    stand_ = Einwahlstand::Abgelehnt;
    return true;
}

bool Einwahl::Verweigert(int numerisch) {
    // A refusal for good can also end a logon whose refused nick was never replaced; the numeric
    // is kept only here.
    if (stand_ != Einwahlstand::Wartet && stand_ != Einwahlstand::Abgelehnt) return false;
    stand_ = Einwahlstand::Verweigert;
    fehler_ = numerisch;
    return true;
}

bool Einwahl::NeuerNick() {
    if (stand_ != Einwahlstand::Abgelehnt) return false;
    stand_ = Einwahlstand::Wartet;
    return true;
}

void Einwahl::Beenden() {
    stand_ = Einwahlstand::Keine;
    fehler_ = 0;
}

}  // namespace dozo
