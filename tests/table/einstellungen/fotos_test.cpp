// Screenshots of the settings dialog's six pages, for a look as a player
// sees them. Runs only when DOZO_FOTOORDNER names a folder, best under a
// virtual X server:
//   DOZO_FOTOORDNER=/tmp/fotos QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1280x1024x24"
//     build/tests/table/einstellungen/test_einstellform --gtest_filter='Einstellfotos.*'
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include "game/tisch.h"
#include "settings/dienste.h"
#include "hilfen.h"
#include "table/einstellungen/einstellform.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"
#include "table/programmwerte.h"

using namespace dozo;

TEST(Einstellfotos, EachPageOfflineAndOnAClient) {
    if (qEnvironmentVariableIsEmpty("DOZO_FOTOORDNER")) GTEST_SKIP() << "DOZO_FOTOORDNER not set";
    EigenerOrdner ordner;
    Kartenbilder bilder;
    bilder.Laden(1, DeckDateiSuchen(1));
    for (bool client : {false, true}) {
        Tisch t;
        t.Einst.Kartenbild = 2;
        if (client) {
            t.Netz.Netzspiel = -1;
            t.Netz.IstClient = -1;
        }
        Programmwerte programm;
        programm.HilfeVerfuegbar = -1;
        Einstellumgebung u;
        u.bilder = &bilder;
        u.programm = &programm;
        Dienstwerte dienste;
        Einstellform f(t, dienste, nullptr, u);
        f.show();
        QTest::qWait(200);
        for (int seite = 1; seite <= 6; ++seite) {
            if (client && seite != 1 && seite != 4) continue;
            f.SeiteWaehlen(seite);
            QTest::qWait(150);
            BildschirmFoto(QString("einstellungen_%1%2").arg(client ? "client_" : "").arg(seite));
        }
    }
}
