/*
 * Builds the settings command from the program's registry, images, program values, start options
 * and optional lobby connection. It hands the command to the program, which keeps it, and then
 * adds the game dialog on the same table and window.
 */
#include "app/verdrahtung.h"

#include <QTcpSocket>
#include <memory>

#include "lobby/verbindung.h"
#include "table/einstellungen/partiedialog.h"
#include "table/einstellungen/uebernehmen.h"
#include "table/hauptfenster.h"
#include "table/pfade.h"
#include "table/programm.h"

namespace dozo {

Einstellungsbefehl& EinstellungenEinsetzen(Programm& p, IRCVerbindung* lobby) {
    Hauptfenster& f = p.fenster();
    const Startoptionen& o = p.Optionen();
    // The settings command: its dialog, and the table brought in line afterwards.
    Einstellumgebung umgebung;
    umgebung.registrierung = &p.registrierung();
    umgebung.bilder = &p.bilder();
    umgebung.programm = &p.programmwerte();
    if (o.bildschirm) umgebung.bildschirm = *o.bildschirm;
    // The lambda keeps only the pointer and reads the socket state each time it is called, so it
    // reports the lobby as it is when the dialog asks, not as it was during wiring.
    if (lobby)
        umgebung.lobbyVerbunden = [lobby] { return lobby->IRCSock().state() != QAbstractSocket::UnconnectedState; };
    auto befehl = std::make_unique<Einstellungsbefehl>(p.tisch(), p.dienste(), f, umgebung,
                                                       o.deckOrdner.value_or(DeckOrdner()));
    Einstellungsbefehl& b = *befehl;
    p.EinstellungenEinsetzen(std::move(befehl));
    p.PartieEinsetzen(std::make_unique<Partiedialog>(p.tisch(), f, p.programmwerte()));
    return b;
}

}  // namespace dozo
