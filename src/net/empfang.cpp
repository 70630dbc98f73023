// The host's greeting of a new player: the seats it still has to greet, the
// name question that opens the seat's time to answer, and the settings a
// greeting left pending.
#include "net/netzport.h"

#include "game/netzrolle.h"
#include "game/tisch.h"
#include "net/begruessung.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

int NetzPort::BegruessungOffen(int sitz) const { return einlass_.GrussOffen(sitz) ? HostsitzBeimClient(sitz) : 0; }

bool NetzPort::AlleBegruesst() const {
    for (int s = 2; s <= 4; ++s)
        if (einlass_.GrussOffen(s)) return false;
    return true;
}

void NetzPort::BegruessungsTick() {
    Tisch& t = t_;
    NamensfristenPruefen();
    if (!t.ports.anzeige->SpielfensterAktiv(t)) return;
    if (begruessungLaeuft_) return;
    // Everyone who waits is greeted at this tick, the seats' connections
    // first, then those beside the table in the order they came: players
    // who come together do not wait a tick each for their greeting.
    t.ports.lobby->AnnahmeSperren(true);
    for (int s : {3, 2, 4})
        if (einlass_.GrussOffen(s)) NeuenSpielerBegruessen(s, HostsitzBeimClient(s));
    for (std::size_t n = einlass_.Ungegruesst().size(); n > 0 && AnwaerterBegruessen(); --n) {
    }
    t.ports.lobby->AnnahmeSperren(false);
}

void NetzPort::NeuenSpielerBegruessen(int sitz, int hostsitz) {
    Tisch& t = t_;
    if (begruessungLaeuft_ || sitz < 2 || sitz > 4) return;
    begruessungLaeuft_ = true;
    const bool lief = begruessung_.isActive();
    begruessung_.stop();
    const bool wartend = t.Netz.Sitzungsstand == 3 && wartefensterStatus;
    const std::string vorher = wartend ? wartefensterStatus("Anmeldung läuft! Bitte warten...") : std::string();
    // A player who left before his greeting is not greeted: the seat is the
    // computer's again and keeps its name.
    if (Empfaenger(t, sitz)) {
        // The chat line waits until the seat's chat connection is paired:
        // the client's brings its key only once the greeting told it.
        BegruessungSenden(
            t, sitz, std::to_string(hostsitz) + t.Einst.Spielername[1], std::to_string(sitz),
            ChatSchluessel(sitz), t.Mitspieler[sitz].WartetAufSpiel == -1,
            [&](const std::string& tag, const std::string& daten) { SendeServerdaten(t, sitz, tag, daten); },
            [&](const std::string& zeile) {
                if (Empfaenger(t, sitz)) chat_->NachPaarungSenden(sitz, zeile);
            });
        // From the name question on, the connection has its time for the
        // answer, and is nobody at the table until it comes.
        einlass_.Begruesst(einlass_.AufSitz(sitz), t.ports.zeit->Jetzt());
    }
    if (wartend) wartefensterStatus(vorher);
    begruessungLaeuft_ = false;
    if (lief) begruessung_.start();
}

void NetzPort::EinstellungsTick() {
    Tisch& t = t_;
    if (t.Netz.EinstellungenAnstehend != -1 || !Netzspiel(t)) return;
    einstellung_.stop();
    t.Netz.EinstellungenAnstehend = 0;
    // Applying them may show a box (a card deck that does not load): it
    // runs from the event loop, not inside this tick.
    Mitteilen([this] {
        if (einstellungenUebernehmen) einstellungenUebernehmen();
    });
}

}  // namespace dozo
