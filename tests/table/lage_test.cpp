// Where the table puts what a player must see whole: a raised card above its
// neighbours, the hint arrow beside seat 1's name, the solo and marriage
// panels beside the trick, and the solo dialog at the foot of the window.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/verdrahtung.h"
#include "game/karten.h"
#include "game/pausen.h"
#include "game/tisch.h"
#include "game/vorbehalt.h"
#include "hilfen.h"
#include "table/animation.h"
#include "table/boxen.h"
#include "table/hauptfenster.h"
#include "table/kartenbilder.h"
#include "table/programm.h"
#include "table/solobox.h"
#include "table/tischflaeche.h"

using namespace dozo;

namespace {

QRect Q(const Rechteck& r) { return QRect(r.x, r.y, r.b, r.h); }

// The window at a size the player gives it, a fresh deal on the table with
// seat 1 to move.
struct Tischfenster {
    EigenerOrdner ordner;
    std::unique_ptr<Programm> p;
    Tischfenster(QSize groesse, bool grosseKarten) {
        p = FensterprogrammStarten();
        Tisch& t = p->tisch();
        t.Einst.Sprachausgabe = 0;
        t.Einst.Geraeusch = 0;
        t.Einst.Gk = grosseKarten ? -1 : 0;
        KartengroesseFestlegen(t, p->bilder());
        f().resize(groesse);
        f().move(40, 30);
        f().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f()));
        SpielZuruecksetzen(t);
        Geben(t);
        tisch().Anordnen();
        EXPECT_EQ(tisch().Kartengroesse(), grosseKarten ? GrosseKarte : NormaleKarte);
    }
    Tisch& t() { return p->tisch(); }
    Hauptfenster& f() { return p->fenster(); }
    TischFlaeche& tisch() { return p->fenster().Flaeche(); }
};

struct Groesse {
    const char* name;
    QSize fenster;
    bool gross;
};
// The window as it first opens, one a little larger, and one with large cards.
const Groesse Groessen[] = {
    {"695x515", {695, 515}, false}, {"760x560", {760, 560}, false}, {"1100x860", {1100, 860}, true}};

// Pixels of the table where the face of the card is opaque and differ from it.
int Abweichungen(const QImage& tisch, const QRect& ort, const QImage& gesicht) {
    int anders = 0;
    for (int y = ort.top(); y <= ort.bottom(); ++y)
        for (int x = ort.left(); x <= ort.right(); ++x) {
            const QRgb soll = gesicht.pixel(x, y);
            if (qAlpha(soll) == 255 && tisch.pixel(x, y) != soll) ++anders;
        }
    return anders;
}

TEST(Tischlage, ARaisedCardLiesOnTopAndTakesEveryClickOnItsFace) {
    for (const Groesse& g : Groessen) {
        Tischfenster ft(g.fenster, g.gross);
        TischFlaeche& tisch = ft.tisch();
        for (int slot : {1, 5, 11, 12}) {
            SCOPED_TRACE(std::string(g.name) + ", slot " + std::to_string(slot));
            tisch.TipPfeil(slot);
            const QRect r = tisch.KartenRechteck(slot);
            ASSERT_LT(r.top(), tisch.Lage().karten[slot].y) << "raised";
            for (const QPoint p : {r.center(), QPoint(r.right() - 3, r.center().y()), QPoint(r.right() - 3, r.top() + 3)})
                EXPECT_EQ(tisch.SlotBei(p), slot) << p.x() - r.x() << "," << p.y() - r.y();
            // Below the raised card the neighbour shows, and is that one's.
            if (slot < 12) {
                EXPECT_EQ(tisch.SlotBei(QPoint(r.left() + tisch.Lage().hstep + 3, r.bottom() + 5)), slot + 1);
            }
            // Its right part, where the neighbour would lie over it, shows its own face.
            const QImage bild = tisch.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage gesicht = ft.p->bilder()
                                       .Gesicht(ft.t().Platz(slot).Kartencode, tisch.Kartengroesse(), 1)
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32);
            const int schritt = tisch.Lage().hstep;
            const QRect rechts(schritt, r.height() / 2, r.width() - schritt - 6, r.height() / 2 - 6);
            EXPECT_EQ(Abweichungen(bild.copy(r), rechts, gesicht), 0);
        }
        tisch.TipPfeil(0);
    }
}

TEST(Tischlage, TheHintArrowPointsAtTheRaisedCardAndLeavesSeatOnesNameWhole) {
    for (const Groesse& g : Groessen)
        for (const char* name : {"Spieler1", "Maximilian-Alexander"}) {
            Tischfenster ft(g.fenster, g.gross);
            ft.t().Einst.Spielername[1] = name;
            TischFlaeche& tisch = ft.tisch();
            tisch.Anordnen();
            const QRect label = Q(tisch.Lage().namen[1]);
            for (int slot = 1; slot <= 12; ++slot) {
                SCOPED_TRACE(std::string(g.name) + ", " + name + ", slot " + std::to_string(slot));
                tisch.TipPfeil(slot);
                const QRect karte = tisch.KartenRechteck(slot);
                const QRect pfeil = tisch.TipPfeilRechteck();
                ASSERT_FALSE(pfeil.isEmpty());
                EXPECT_FALSE(pfeil.intersects(label)) << "arrow over the name";
                EXPECT_FALSE(karte.intersects(label)) << "card over the name";
                // Over the raised card, its point at the card's top, its
                // index in the top left corner in view.
                EXPECT_GE(pfeil.left(), karte.left());
                EXPECT_LE(pfeil.right(), karte.right());
                EXPECT_GE(pfeil.bottom(), karte.top());
                EXPECT_LE(pfeil.bottom(), karte.top() + karte.height() / 3);
                EXPECT_FALSE(pfeil.intersects(QRect(karte.left(), karte.top() + 3, 16, 28))) << "arrow over the index";
            }
            tisch.TipPfeil(1);
            tisch.repaint();
            BildschirmFoto(QString("l1_tip_%1_%2").arg(g.name, name));
            tisch.TipPfeil(0);
            EXPECT_TRUE(tisch.TipPfeilRechteck().isEmpty());
        }
}

// The panels over seat 1's name, as the marriage and the solos of the human
// and of another seat write them, with and without the doubled-game panel.
TEST(Tischlage, SoloAndMarriagePanelsStandClearOfTheTrick) {
    for (const Groesse& g : Groessen)
        for (const bool doppelt : {false, true}) {
            Tischfenster ft(g.fenster, g.gross);
            Tisch& t = ft.t();
            Hauptfenster& f = ft.f();
            Tischbewegung& b = f.Bewegung();
            b.MalZwei(doppelt);
            const Anordnung& a = ft.tisch().Lage();
            const auto stich = StichkartenLage(a.breite, a.hoehe, a.karten[1].b, a.karten[1].h, 1);
            struct Vertrag {
                const char* name;
                int solist, spielart, bedingung;  // bedingung 0: a solo
            } vertraege[] = {
                {"own marriage, first plain-suit trick", 1, 1, 6},
                {"seat 3 marries, first trump trick", 3, 1, 7},
                {"own Damen-Buben-Solo", 1, 7, 0},
                {"seat 4's solo without trumps", 4, 8, 0},
            };
            for (const Vertrag& v : vertraege) {
                SCOPED_TRACE(std::string(g.name) + (doppelt ? ", doubled, " : ", ") + v.name);
                f.VertragZeigen(t, "");
                Rechteck panel;
                if (v.bedingung != 0) {
                    t.SoloSpiel = 0;
                    f.VertragZeigen(t, HochzeitText(t, v.solist, v.bedingung));
                    panel = b.Partnerpanel(a);
                } else {
                    t.Spielart = v.spielart;
                    t.SoloSpiel = -1;
                    SoloParteienSetzen(t, v.solist);
                    SoloinfoSetzen(t, v.spielart);
                    panel = b.Trumpfpanel(a);
                }
                ASSERT_GT(panel.b, 0);
                const QRect p = Q(panel);
                for (int i = 1; i <= 4; ++i) EXPECT_FALSE(p.intersects(Q(stich[i]))) << "trick place " << i;
                for (int i = 1; i <= t.Kartenzahl; ++i) EXPECT_FALSE(p.intersects(Q(a.karten[i]))) << "card " << i;
                for (int s = 1; s <= 4; ++s) EXPECT_FALSE(p.intersects(Q(a.namen[s]))) << "name " << s;
                if (doppelt) {
                    EXPECT_FALSE(p.intersects(Q(b.MalZweiPanel(a))));
                }
                // The left seat's last icon places, seldom taken, may lie under it.
                const auto icons = b.Icons(a);
                for (int i = 1; i <= 32; ++i) {
                    if (i == 15 || i == 16) continue;
                    EXPECT_FALSE(p.intersects(Q(icons[i]))) << "icon place " << i;
                }
                EXPECT_TRUE(ft.tisch().rect().contains(p));
                if (v.solist == 1) {
                    // Seat 2's card in the trick, as a player sees it beside the panel.
                    ft.tisch().KarteAufTisch(t.ErsterSlot(2), 1);
                    ft.tisch().repaint();
                    BildschirmFoto(QString("l2_panel_%1_%2%3").arg(g.name).arg(v.spielart).arg(doppelt ? "_doppelt" : ""));
                    ft.tisch().StichLeeren();
                }
            }
            f.VertragZeigen(t, "");
        }
}

// The solo dialog's bottom, its frame counted, lies 5 pixels above the main
// window's, or on the screen's bottom when that is higher.
TEST(Tischlage, TheSoloDialogStandsAtTheFootOfTheMainWindow) {
    Tischfenster ft({695, 515}, false);
    Hauptfenster& f = ft.f();
    const QRect schirm = f.screen()->geometry();
    for (const int oben : {30, schirm.bottom() - 300}) {
        f.move(40, oben);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.frameGeometry().top() == oben; }, 5000));
        QRect dialog;
        Antworter a;
        a.Bei("solobox", [&](QWidget* w) {
            // The window manager frames a window a moment after it shows.
            EXPECT_TRUE(QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 2000));
            dialog = w->frameGeometry();
            BildschirmFoto(QString("l3_solobox_%1").arg(oben));
            KnopfDruecken(w, "K&ein Solospiel");
        });
        SoloboxZeigen(ft.t(), ft.p->bilder(), &f);
        ASSERT_EQ(a.Anzahl("solobox"), 1);
        const int soll = std::min(f.frameGeometry().bottom() - 5, schirm.bottom());
        EXPECT_EQ(dialog.bottom(), soll) << "main window at " << oben;
    }
}

}  // namespace
