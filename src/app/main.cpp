// Velor Dozorudizo: the program window and the game behind it.
#include <QApplication>

#include "messung.h"
#include "settings/fenster/sprache.h"
#include "table/programm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's standard buttons and file dialogs in the program's language.
    const auto deutsch = dozo::DeutscheTexteLaden();
    dozo::Programm programm;
    if (dozo::MessungGewuenscht()) dozo::MessungVorbereiten(programm);
    if (!programm.Starten()) return 1;
    return app.exec();
}
