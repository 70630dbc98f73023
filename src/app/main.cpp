// Velor Dozorudizo: the program window and the game behind it.
#include <QApplication>

#include "table/programm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    dozo::Programm programm;
    if (!programm.Starten()) return 1;
    return app.exec();
}
