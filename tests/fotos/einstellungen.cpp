// Pictures of the settings dialog's six pages, offline and on a client, for
// a look as a player sees them. How to run: main.cpp.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <memory>

#include "foto.h"
#include "game/tisch.h"
#include "settings/dienste.h"
#include "hilfen.h"
#include "table/einstellungen/einstellform.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"
#include "table/programmwerte.h"

using namespace dozo;
using fotos::Foto;

namespace {

// The dialog over a table, shown, with the card pictures and the help.
struct Fotodialog {
    Programmwerte programm;
    Dienstwerte dienste;
    std::unique_ptr<Einstellform> f;
    Fotodialog(Tisch& t, Kartenbilder& bilder) {
        programm.HilfeVerfuegbar = -1;
        Einstellumgebung u;
        u.bilder = &bilder;
        u.programm = &programm;
        f = std::make_unique<Einstellform>(t, dienste, nullptr, u);
        f->show();
    }
};

}  // namespace

TEST(Einstellfotos, EachPageOfflineAndOnAClient) {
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
        Fotodialog d(t, bilder);
        for (int seite = 1; seite <= 6; ++seite) {
            if (client && seite != 1 && seite != 4) continue;
            d.f->SeiteWaehlen(seite);
            Foto(QString("einstellungen_%1%2").arg(client ? "client_" : "").arg(seite));
        }
    }
}

// The rules page over a file written by hand with values its lists have no
// entry for: the games list, Vorhand and Kontra show none.
TEST(Einstellfotos, HandWrittenValuesTheListsCannotShow) {
    EigenerOrdner ordner;
    Kartenbilder bilder;
    bilder.Laden(1, DeckDateiSuchen(1));
    Tisch t;
    t.Einst.Ende_nach = 10;
    t.Einst.Kontra = 7;
    t.Einst.Vorhand = 3;
    t.Einst.Limit = 3;
    Fotodialog d(t, bilder);
    d.f->SeiteWaehlen(1);
    Foto("einstellungen_von_hand");
}
