// Velor Dozorudizo: the program window and the game behind it.
#include <QApplication>

#include "lobby/fenster/foyer.h"
#include "lobby/fenster/lobby.h"
#include "lobby/verbindung.h"
#include "messung.h"
#include "settings/fenster/sprache.h"
#include "table/hauptfenster.h"
#include "table/programm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's standard buttons and file dialogs in the program's language.
    const auto deutsch = dozo::DeutscheTexteLaden();
    dozo::Programm programm;
    // The internet lobby: its windows are the lobby's port, and the program's
    // end leaves the lobby.
    dozo::Lobby lobby(programm.tisch(), &programm.fenster(), programm.registrierung());
    programm.BeimBeenden([&lobby] { lobby.Verbindung().IRCAbmelden(); });
    if (dozo::MessungGewuenscht()) dozo::MessungVorbereiten(programm);
    if (!programm.Starten()) return 1;
    return app.exec();
}
