// Velor Dozorudizo: the program window and the game behind it.
#include <QApplication>

#include "app/einstieg.h"
#include "app/netztisch.h"
#include "app/verdrahtung.h"
#include "lobby/fenster/lobby.h"
#include "messung.h"
#include "settings/fenster/sprache.h"
#include "table/hauptfenster.h"
#include "table/programm.h"
#include "testlauf.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's standard buttons and file dialogs in the program's language.
    const auto deutsch = dozo::DeutscheTexteLaden();
    dozo::Startoptionen optionen;
    if (dozo::TestlaufGewuenscht()) dozo::TestlaufOptionen(optionen);
    dozo::Programm programm(optionen);
    // The settings dialog and the save and load commands.
    dozo::EinstellungenEinsetzen(programm);
    // The internet lobby: its windows are the lobby's port.
    dozo::Lobby lobby(programm.tisch(), &programm.fenster(), programm.registrierung());
    // The network table and its windows stand beside the program's table;
    // the lobby is reached from its new-partie dialog.
    dozo::Netztisch netz(programm);
    dozo::LobbyVerdrahten(programm, netz, lobby);
    if (dozo::MessungGewuenscht()) dozo::MessungVorbereiten(programm);
    if (dozo::TestlaufGewuenscht()) dozo::TestlaufVorbereiten(programm, netz, lobby);
    if (!programm.Starten()) return 1;
    return app.exec();
}
