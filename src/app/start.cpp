#include "start.h"

#include <QApplication>
#include <iostream>

#include "app/aufruf.h"
#include "app/einstieg.h"
#include "app/netztisch.h"
#include "app/verdrahtung.h"
#include "lobby/fenster/lobby.h"
#include "net/raum.h"
#include "table/einstellungen/sprache.h"
#include "table/boxen.h"
#include "table/hauptfenster.h"
#include "table/programm.h"
#include "table/tastenwacht.h"

namespace dozo {

Programmteile::Programmteile(const Startoptionen& optionen) : programm(std::make_unique<Programm>(optionen)) {
    Programm& p = *programm;
    // The internet lobby: its windows are the lobby's port.
    lobby = std::make_unique<Lobby>(p.tisch(), p.dienste(), &p.fenster(), p.registrierung(), p.fenster().Lauschlabel());
    // The settings dialog (it asks the lobby's connection) and the save and load commands.
    EinstellungenEinsetzen(p, &lobby->Verbindung());
    // The network table and its windows stand beside the program's table;
    // the lobby is reached from its new-partie dialog.
    netz = std::make_unique<Netztisch>(p);
    LobbyVerdrahten(p, *netz, *lobby);
}

Programmteile::~Programmteile() = default;

int ProgrammLaufen(int argc, char** argv, const Startzusaetze& zusaetze) {
    // Answered before Qt looks for a display: a terminal without one gets them too.
    if (const auto ende = AufrufBeantworten(argc, argv, std::cout)) return *ende;
    // A host holds a connection for each stranger who comes, many a
    // second under a flood: as many as the system lets the program have.
    DeskriptorenAnheben();
    QApplication app(argc, argv);
    // Qt's standard buttons and file dialogs in the program's language.
    const auto deutsch = DeutscheTexteLaden();
    // Every window wide enough for its whole title.
    Titelwacht titel;
    // A key sent to one window answers no box in front of it.
    Tastenwacht tasten;
    Startoptionen optionen;
    if (zusaetze.optionen) zusaetze.optionen(optionen);
    Programmteile teile(optionen);
    if (zusaetze.vorbereiten) zusaetze.vorbereiten(*teile.programm, *teile.netz, *teile.lobby);
    if (!teile.programm->Starten()) return 1;
    return app.exec();
}

}  // namespace dozo
