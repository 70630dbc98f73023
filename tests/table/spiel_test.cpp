// The program from its start to the end of a game, played with the mouse.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "app/verdrahtung.h"
#include "game/mensch.h"
#include "game/tisch.h"
#include "hilfen.h"
#include "table/boxen.h"
#include "table/hauptfenster.h"
#include "table/kartenbilder.h"
#include "table/programm.h"
#include "table/tischflaeche.h"
#include <QImage>

using namespace dozo;

namespace {

TEST(Spiel, AGameIsPlayedToItsEndByClickingSeatOnesCards) {
    EigenerOrdner ordner;
    Startoptionen o;
    o.zeitfaktor = 0.02;
    o.saat = 11;
    int endcode = -99;
    o.prozessBeenden = [&](int code) { endcode = code; };
    Programm p(o);
    EinstellungenEinsetzen(p);
    Tisch& t = p.tisch();

    Antworter a;
    SpielboxenBeantworten(a);
    ASSERT_TRUE(p.Starten());
    ASSERT_EQ(a.Anzahl("Willkommen"), 1);
    ASSERT_EQ(t.Spielnummer, 1);
    TischFlaeche& tisch = p.fenster().Flaeche();

    // At seat 1's turn the game's commands are offered; the last trick only once there is one.
    Hauptfenster& f = p.fenster();
    for (const char* frei : {"m_neue_partie", "m_tip", "m_allein_weiterspielen", "m_ende", "m_partie_laden",
                             "m_partie_speichern", "m_regeln"})
        EXPECT_TRUE(f.Aktion(frei)->isEnabled()) << frei;
    for (const char* gesperrt : {"m_letzter_stich"})
        EXPECT_FALSE(f.Aktion(gesperrt)->isEnabled()) << gesperrt;
    // The hint raises the proposed card under its arrow; the first click plays it.
    f.Aktion("m_tip")->trigger();
    const int tip = tisch.TipSlot();
    ASSERT_GE(tip, 1);
    ASSERT_LE(tip, 12);
    EXPECT_LT(tisch.KartenRechteck(tip).top(), tisch.Lage().karten[tip].y);
    EXPECT_EQ(t.AmZug, 1) << "the hint plays nothing";
    // The info button beside seat 1's pointer opens the game information.
    a.Bei("spielinfo", [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    const Rechteck info = tisch.Lage().infoknopf;
    ASSERT_TRUE(tisch.InfoknopfBei(QPoint(info.x + info.b / 2, info.y + info.h / 2)));
    QTest::mouseClick(&tisch, Qt::LeftButton, {}, QPoint(info.x + info.b / 2, info.y + info.h / 2));
    Abwarten([&a] { return a.Anzahl("spielinfo") > 0; });
    EXPECT_EQ(a.Anzahl("spielinfo"), 1);
    EXPECT_EQ(t.AmZug, 1) << "the info button plays nothing";

    int gespielt = 0, verweigert = 0;
    bool spielende = false;
    for (int runde = 0; runde < 4000 && t.Spielnummer == 1; ++runde) {
        if (!Sitz1AmZug(t)) {
            if (!QTest::qWaitFor([&] { return Sitz1AmZug(t) || t.Spielnummer != 1; }, 10000)) break;
            continue;
        }
        // Once a game, a card that does not follow; then the first card that does.
        int slot = 0;
        if (verweigert == 0)
            for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1) && slot == 0; ++i)
                if (t.Platz(i).Kartenort == ImBlatt && BedienpflichtPruefen(t, i) == -1) slot = i;
        const bool falsch = slot != 0;
        for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1) && slot == 0; ++i)
            if (t.Platz(i).Kartenort == ImBlatt && BedienpflichtPruefen(t, i) == 0) slot = i;
        ASSERT_NE(slot, 0) << Beschreibung(t);
        const QRect r = tisch.KartenRechteck(slot);
        ASSERT_FALSE(r.isEmpty()) << "seat 1's card in slot " << slot << " is not shown";
        const int vorher = a.Anzahl("msg_Fehlbedient");
        // The next card lies over the right part of this one: click its left edge.
        QTest::mouseClick(&tisch, Qt::LeftButton, {}, r.topLeft() + QPoint(6, r.height() / 2));
        if (t.Folgeschritt != 0) {
            // The click that ended the game has returned before the next deal.
            spielende = true;
            EXPECT_EQ(t.Spielnummer, 1);
        }
        if (falsch) {
            ++verweigert;
            Abwarten([&] { return a.Anzahl("msg_Fehlbedient") > vorher; });
            EXPECT_EQ(a.Anzahl("msg_Fehlbedient"), vorher + 1) << "the wrong-card box for slot " << slot;
            EXPECT_EQ(t.Platz(slot).Kartenort, ImBlatt) << "a card that does not follow stays in the hand";
        } else {
            EXPECT_NE(t.Platz(slot).Kartenort, ImBlatt);
            ++gespielt;
        }
    }
    EXPECT_EQ(t.Spielnummer, 2) << "the next game is dealt after the last trick";
    EXPECT_TRUE(spielende);
    EXPECT_EQ(gespielt, 12);
    EXPECT_EQ(verweigert, 1);
    EXPECT_FALSE(t.Abrechnung.Ergebnistext.empty()) << "game 1 was settled";
    EXPECT_TRUE(tisch.HaendeGezeigt()) << "the new deal is on the table";
    // The next deal ran from the event loop, not inside the click that ended the game.
    EXPECT_EQ(p.MaxSchritttiefe(), 1);
    EXPECT_EQ(endcode, -99);
}

}  // namespace


namespace {

// A card the follow rule refuses goes back into the hand row: the table looks
// as it did before the click, and every card is hit where it shows.
TEST(Spiel, ARefusedCardLiesInTheHandRowAgain) {
    struct Fall {
        const char* name;
        int boxen, automatic, gk;
    } faelle[] = {{"box with OK, large cards", -1, 0, -1},
                  {"box that closes itself, large cards", -1, -1, -1},
                  {"tone only, large cards", 0, 0, -1},
                  {"box with OK, normal cards", -1, 0, 0},
                  {"tone only, normal cards", 0, 0, 0}};
    for (const Fall& fall : faelle) {
        EigenerOrdner ordner;
        Startoptionen o;
        o.zeitfaktor = 0.02;
        o.saat = 11;
        o.prozessBeenden = [](int) {};
        Programm p(o);
        EinstellungenEinsetzen(p);
        Tisch& t = p.tisch();
        Antworter a;
        SpielboxenBeantworten(a);
        a.Bei("msg_Fehlbedient", [](QWidget* w) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isVisible()) b->click();
        });
        ASSERT_TRUE(p.Starten()) << fall.name;
        t.Einst.Boxen = fall.boxen;
        t.Einst.Automatic = fall.automatic;
        t.Einst.Gk = fall.gk;
        KartengroesseFestlegen(t, p.bilder());
        TischFlaeche& tisch = p.fenster().Flaeche();
        tisch.Anordnen();
        // The case only counts at the size it names (a small screen keeps large cards out).
        ASSERT_EQ(tisch.Kartengroesse(), fall.gk == -1 ? GrosseKarte : NormaleKarte) << fall.name;
        bool geprueft = false;
        for (int runde = 0; runde < 4000 && t.Spielnummer == 1 && !geprueft; ++runde) {
            if (!Sitz1AmZug(t) || t.KlickLaeuft != 0) {
                const bool weiter = QTest::qWaitFor(
                    [&] { return (Sitz1AmZug(t) && t.KlickLaeuft == 0) || t.Spielnummer != 1; }, 10000);
                if (!weiter) break;
                continue;
            }
            int falsch = 0, richtig = 0;
            for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1); ++i) {
                if (t.Platz(i).Kartenort != ImBlatt) continue;
                if (BedienpflichtPruefen(t, i) == -1 && falsch == 0) falsch = i;
                if (BedienpflichtPruefen(t, i) == 0 && richtig == 0) richtig = i;
            }
            if (falsch == 0) {
                const QRect r = tisch.KartenRechteck(richtig);
                QTest::mouseClick(&tisch, Qt::LeftButton, {}, r.topLeft() + QPoint(6, r.height() / 2));
                continue;
            }
            ASSERT_TRUE(Nachgelaufen()) << fall.name;  // what seat 1's turn set going has run: the table rests
            const QImage vorher = tisch.grab().toImage();
            std::vector<std::pair<int, QRect>> lage;
            for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1); ++i) lage.emplace_back(i, tisch.KartenRechteck(i));
            const QRect r = tisch.KartenRechteck(falsch);
            QTest::mouseClick(&tisch, Qt::LeftButton, {}, r.topLeft() + QPoint(6, r.height() / 2));
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.KlickLaeuft == 0; }, 5000)) << fall.name;
            ASSERT_TRUE(Nachgelaufen()) << fall.name;  // and what the refusal set going
            EXPECT_EQ(tisch.TipSlot(), 0) << fall.name;
            for (const auto& [i, vor] : lage) {
                EXPECT_EQ(tisch.KartenRechteck(i), vor) << fall.name << ": slot " << i;
                // The left edge of each shown card is that card's.
                if (!vor.isEmpty()) {
                    EXPECT_EQ(tisch.SlotBei(vor.topLeft() + QPoint(3, vor.height() / 2)), i) << fall.name;
                }
            }
            EXPECT_TRUE(tisch.grab().toImage() == vorher) << fall.name << ": the table looks different after the refusal";
            geprueft = true;
        }
        EXPECT_TRUE(geprueft) << fall.name << ": no card to refuse in the first game";
    }
}

}  // namespace

namespace {

// Every name label is as wide as its name, also after the name changed in the
// middle of a game: a seat taken by a player, or given back to the computer.
TEST(Spiel, NameLabelsFollowTheirNames) {
    EigenerOrdner ordner;
    Startoptionen o;
    o.zeitfaktor = 0.02;
    o.saat = 11;
    o.prozessBeenden = [](int) {};
    Programm p(o);
    EinstellungenEinsetzen(p);
    Tisch& t = p.tisch();
    Antworter a;
    SpielboxenBeantworten(a);
    ASSERT_TRUE(p.Starten());
    TischFlaeche& tisch = p.fenster().Flaeche();
    QFont fett = tisch.font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    auto passt = [&](int s) {
        const Rechteck r = tisch.Lage().namen[static_cast<std::size_t>(s)];
        const int noetig = fm.horizontalAdvance(tisch.Beschriftung(s));
        // Whole, or shortened with "…" where the seat has no more room
        // (beside the bottom hand a side seat has about nine letters).
        const bool ganz = r.b >= noetig;
        const bool gekuerzt = r.b >= fm.horizontalAdvance("Maximilian") &&
                              fm.elidedText(tisch.Beschriftung(s), Qt::ElideRight, r.b - 4).endsWith(QChar(0x2026));
        return ::testing::AssertionResult(ganz || gekuerzt)
               << "seat " << s << " \"" << tisch.Beschriftung(s).toStdString() << "\": label " << r.b << " wide, name "
               << noetig;
    };
    struct Schritt {
        int sitz;
        const char* name;
        bool wartet;
    } schritte[] = {
        {3, "", false},            // a seat whose player has not yet given a name
        {3, "Computer2", false},   // handed to the computer
        {2, "Jürgen-Maximilian", false},
        {4, "Gast3", true},        // a late joiner waiting for the next game
        {2, "Computer1", false},
    };
    for (const Schritt& s : schritte) {
        t.Einst.Spielername[static_cast<std::size_t>(s.sitz)] = s.name;
        t.Mitspieler[static_cast<std::size_t>(s.sitz)].WartetAufSpiel = s.wartet ? -1 : 0;
        p.fenster().NamenAnzeigen(t);
        for (int sitz = 1; sitz <= 4; ++sitz) EXPECT_TRUE(passt(sitz)) << "after " << s.name;
    }
    // Drawing lays nothing out and writes nothing the game reads: a name set
    // without a word to the window keeps its label until the window is told.
    t.Einst.Spielername[3] = "Maximiliane";
    const std::array<Rechteck, 5> namen = tisch.Lage().namen;
    const std::array<Rechteck, 5> stich = tisch.StichLage();
    const int soll = tisch.Lage().RueckseiteSoll;
    tisch.grab();
    EXPECT_EQ(tisch.Lage().namen, namen);
    EXPECT_EQ(tisch.StichLage(), stich);
    EXPECT_EQ(tisch.Lage().RueckseiteSoll, soll);
    p.fenster().NamenAnzeigen(t);
    EXPECT_TRUE(passt(3));
    BildschirmFoto("namen");
}

}  // namespace
