#include "start.h"

#include <QApplication>

#include "app/einstieg.h"
#include "app/netztisch.h"
#include "app/verdrahtung.h"
#include "lobby/fenster/lobby.h"
#include "settings/fenster/sprache.h"
#include "table/hauptfenster.h"
#include "table/programm.h"

namespace dozo {

int ProgrammLaufen(int argc, char** argv, const Startzusaetze& zusaetze) {
    QApplication app(argc, argv);
    // Qt's standard buttons and file dialogs in the program's language.
    const auto deutsch = DeutscheTexteLaden();
    Startoptionen optionen;
    if (zusaetze.optionen) zusaetze.optionen(optionen);
    Programm programm(optionen);
    // The settings dialog and the save and load commands.
    EinstellungenEinsetzen(programm);
    // The internet lobby: its windows are the lobby's port.
    Lobby lobby(programm.tisch(), programm.dienste(), &programm.fenster(), programm.registrierung());
    // The network table and its windows stand beside the program's table;
    // the lobby is reached from its new-partie dialog.
    Netztisch netz(programm);
    LobbyVerdrahten(programm, netz, lobby);
    if (zusaetze.vorbereiten) zusaetze.vorbereiten(programm, netz, lobby);
    if (!programm.Starten()) return 1;
    return app.exec();
}

}  // namespace dozo
