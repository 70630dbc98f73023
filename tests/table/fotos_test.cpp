// Screenshots for a look at the window as a player sees it. Runs only when
// DOZO_FOTOORDNER names a folder, best under a virtual X server:
//   DOZO_FOTOORDNER=/tmp/fotos QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1280x1024x24"
//     build/tests/table/test_table --gtest_filter='Bildschirmfotos.*'
#include <gtest/gtest.h>

#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/verdrahtung.h"
#include "game/mensch.h"
#include "game/tisch.h"
#include "hilfen.h"
#include "table/hauptfenster.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"
#include "table/programm.h"
#include "table/tischflaeche.h"

using namespace dozo;

namespace {

void Foto(const QString& name) {
    QTest::qWait(150);
    BildschirmFoto(name);
}

// Plays seat 1's first card that follows until `stiche` tricks are done and
// a trick is under way with seat 1 to move.
void SpielenBis(Programm& p, int stiche) {
    Tisch& t = p.tisch();
    TischFlaeche& tisch = p.fenster().Flaeche();
    for (int runde = 0; runde < 2000; ++runde) {
        if (t.AmZug != 1 || t.StichKartenzahl == 4 || t.Folgeschritt != 0) {
            QTest::qWait(5);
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

TEST(Bildschirmfotos, WelcomeWindowAndAGameAtEachCardSize) {
    if (qEnvironmentVariableIsEmpty("DOZO_FOTOORDNER")) GTEST_SKIP() << "DOZO_FOTOORDNER not set";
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
        QTest::mouseClick(&f.Flaeche(), Qt::LeftButton, {}, r.topLeft() + QPoint(6, r.height() / 2));
        QTest::qWait(400);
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
