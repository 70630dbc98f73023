// Pictures of the table as a player sees it: the welcome window, a game at
// each card size, a refused card, the German deck. How to run: main.cpp.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/verdrahtung.h"
#include "foto.h"
#include "game/mensch.h"
#include "game/tisch.h"
#include "hilfen.h"
#include "table/hauptfenster.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"
#include "table/programm.h"
#include "table/tischflaeche.h"

using namespace dozo;
using fotos::Foto;

namespace {

// Plays seat 1's first card that follows until `stiche` tricks are done and
// a trick is under way with seat 1 to move.
void SpielenBis(Programm& p, int stiche) {
    Tisch& t = p.tisch();
    TischFlaeche& tisch = p.fenster().Flaeche();
    for (int runde = 0; runde < 2000; ++runde) {
        if (!Sitz1AmZug(t)) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return Sitz1AmZug(t); }, 10000)) << "seat 1 never gets to move";
            continue;
        }
        if (t.FertigeStiche >= stiche && t.StichKartenzahl > 0) return;
        int slot = 0;
        for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1) && slot == 0; ++i)
            if (t.Platz(i).Kartenort == ImBlatt && BedienpflichtPruefen(t, i) == 0) slot = i;
        const QRect r = tisch.KartenRechteck(slot);
        QTest::mouseClick(&tisch, Qt::LeftButton, {}, r.topLeft() + QPoint(6, r.height() / 2));
    }
}

TEST(Tischfotos, WelcomeWindowAndAGameAtEachCardSize) {
    EigenerOrdner ordner;
    Startoptionen o;
    o.zeitfaktor = 0.1;
    o.saat = 21;
    o.prozessBeenden = [](int) {};
    Programm p(o);
    EinstellungenEinsetzen(p);
    Tisch& t = p.tisch();
    Antworter a;
    // On a screen below 800 x 600 the program says so first.
    a.Bei("Meldung", [](QWidget* w) {
        Foto("0_bildschirmwarnung");
        KnopfDruecken(w, "OK");
    });
    a.Bei("Willkommen", [](QWidget* w) {
        Foto("1_willkommen");
        KnopfDruecken(w, "&Weiter");
    });
    bool soloFoto = false;
    a.Bei("msg_solo", [&](QWidget* w) {
        if (!soloFoto) Foto("2_solofrage");
        soloFoto = true;
        KnopfDruecken(w, "&Nein");
    });
    a.Bei("msg_jn", [](QWidget* w) { KnopfDruecken(w, "&Nein"); });
    // The marriage choice as it is offered; the end-of-game box goes on.
    a.Bei("rufbox", [](QWidget* w) { w->findChild<QPushButton*>("kn_ok")->click(); });
    a.Bei("Endbox", [](QWidget* w) { w->findChild<QPushButton*>("Entscheidung1")->click(); });
    a.Bei("msg_info", [](QWidget* w) {
        if (static_cast<QDialog*>(w)->findChild<QPushButton*>()->isVisible()) KnopfDruecken(w, "&OK");
    });
    a.Bei("msg_Fehlbedient", [](QWidget* w) {
        Foto("6_fehlbedient");
        KnopfDruecken(w, "&OK");
    });
    ASSERT_TRUE(p.Starten());
    Hauptfenster& f = p.fenster();
    f.move(40, 30);

    SpielenBis(p, 2);
    Foto("3_spiel_normal");  // the window's first size: normal backs

    f.resize(600, 460);  // below 612 x 470: small backs
    SpielenBis(p, 4);
    Foto("4_spiel_klein");

    f.resize(1100, 860);  // above 800 x 600: large backs
    SpielenBis(p, 6);
    Foto("5_spiel_gross");

    // A card that does not follow, with the box waiting for OK.
    t.Einst.Automatic = 0;
    for (int runde = 0; runde < 200 && a.Anzahl("msg_Fehlbedient") == 0 && t.Spielnummer == 1; ++runde) {
        int falsch = 0;
        for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1) && falsch == 0; ++i)
            if (t.Platz(i).Kartenort == ImBlatt && BedienpflichtPruefen(t, i) == -1) falsch = i;
        if (falsch == 0) {
            SpielenBis(p, t.FertigeStiche + 1);
            continue;
        }
        const QRect r = f.Flaeche().KartenRechteck(falsch);
        const int vorher = a.Anzahl("msg_Fehlbedient");
        QTest::mouseClick(&f.Flaeche(), Qt::LeftButton, {}, r.topLeft() + QPoint(6, r.height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return a.Anzahl("msg_Fehlbedient") > vorher; }, 10000));
    }
    t.Einst.Gk = 0;
    p.bilder().Kartenfaktor = 1;
    f.resize(700, 520);
    f.Flaeche().Anordnen();
    Foto("7_spiel_normale_karten");
    t.Einst.Kartenbild = 2;
    ASSERT_TRUE(KartenbilderLaden(t, p.bilder(), DeckOrdner(), {}));
    f.Flaeche().update();
    Foto("8_spiel_deutsch");
}

}  // namespace
