// The table in motion: the sliding card's way, the icon places, the wait
// that takes no input, the solo and marriage dialogs, and whole games with
// the animations on and off. With DOZO_FOTOORDNER set it also takes the
// pictures a player would see (best under a virtual X server):
//   DOZO_FOTOORDNER=/tmp/fotos QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1280x1024x24"
//     build/tests/table/test_table --gtest_filter='Bewegung*:Solobox*:Rufbox*'
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/verdrahtung.h"
#include "common/blatt.h"
#include "game/karten.h"
#include "game/mensch.h"
#include "game/pausen.h"
#include "game/symbole.h"
#include "game/tisch.h"
#include "game/vorbehalt.h"
#include "hilfen.h"
#include "table/animation.h"
#include "table/hauptfenster.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"
#include "table/programm.h"
#include "table/qtzeit.h"
#include "table/rufbox.h"
#include "table/solobox.h"
#include "table/tischflaeche.h"

using namespace dozo;

namespace {

void Foto(const QString& name) { BildschirmFoto(name); }

// Each case starts from the same card at the table's middle. The pixel count in each case is the
// distance the path must cover along its one axis. For seat 1 that is 320 - 165 = 155 down, and
// for seat 2 it is 281 - 5 = 276 to the left.
TEST(Bewegung, TheSlidingCardsWayEndsOnItsTargetInSteps) {
    const Rechteck start{281, 165, 70, 103};
    struct Fall {
        int sitz;
        Rechteck ziel;
        int schritte;
    };
    const Fall faelle[] = {
        {1, {300, 320, 70, 103}, 11},  // 155 pixels down
        {2, {5, 150, 70, 103}, 19},    // 276 pixels left
        {3, {250, 4, 70, 103}, 11},    // 161 pixels up
        {4, {557, 150, 70, 103}, 19},  // 276 pixels right
    };
    for (const Fall& f : faelle) {
        // Wanderweg returns the card's places one step at a time for the seat that takes the
        // trick. The last entry is where the card comes to rest.
        const auto weg = Wanderweg(start, f.sitz, f.ziel);
        ASSERT_EQ(static_cast<int>(weg.size()), f.schritte) << "seat " << f.sitz;
        const Rechteck& ende = weg.back();
        // Seats 1 and 3 move the card along y and seats 2 and 4 along x, so only that coordinate
        // of the last place has to equal the target's.
        EXPECT_EQ(f.sitz % 2 == 1 ? ende.y : ende.x, f.sitz % 2 == 1 ? f.ziel.y : f.ziel.x) << "seat " << f.sitz;
        Rechteck vorher = start;
        // Every place except the last lies exactly Wanderschritt pixels from the one before it,
        // counted as |dx| + |dy|. The final place may be closer, because it lands on the target.
        for (std::size_t i = 0; i + 1 < weg.size(); ++i) {
            EXPECT_EQ(std::abs(weg[i].x - vorher.x) + std::abs(weg[i].y - vorher.y), Wanderschritt);
            vorher = weg[i];
        }
    }
    // A target already reached or behind the card: no step at all.
    EXPECT_TRUE(Wanderweg(start, 1, {0, 100, 70, 103}).empty());
    // A target with zero width gives no path either, even for seat 4, which slides to the right.
    EXPECT_TRUE(Wanderweg(start, 4, {0, 0, 0, 0}).empty());
    // Seat 0 is outside 1..4 and gives no path, even though its target lies far below the start.
    EXPECT_TRUE(Wanderweg(start, 0, {0, 900, 70, 103}).empty());
}

// With 40 cards seat 4 holds the slots 31..40: a trick it wins goes to one of
// those, a card the table really lays out.
TEST(Bewegung, WithFortyCardsSeatFoursTrickGoesToItsOwnCards) {
    AnordnungEingabe e;
    e.kartenzahl = 40;
    const Anordnung a = TischAnordnen(e);
    Tisch t;
    t.Kartenzahl = 40;
    // A 70 x 103 card centred on the table, the size the trick images have in this layout.
    const Rechteck start{a.breite / 2 - 35, a.hoehe / 2 - 52, 70, 103};
    for (int s = 1; s <= 4; ++s) {
        // WanderzielSlot chooses the slot the card slides to. A width above zero means the layout
        // really draws a card there.
        const Rechteck& ziel = a.karten[static_cast<std::size_t>(WanderzielSlot(t, s))];
        EXPECT_GT(ziel.b, 0) << "seat " << s << ": a card place the layout uses";
        const auto weg = Wanderweg(start, s, ziel);
        ASSERT_FALSE(weg.empty()) << "seat " << s;
        const Rechteck& hand = a.karten[static_cast<std::size_t>(t.ErsterSlot(s))];
        // The slide stops on the row (seats 1, 3) or column (seats 2, 4) of the seat's first hand
        // card, not necessarily on that exact slot.
        EXPECT_EQ(s % 2 == 1 ? weg.back().y : weg.back().x, s % 2 == 1 ? hand.y : hand.x) << "seat " << s;
    }
}

TEST(Bewegung, IconsStandBesideTheHandsAndCoverNoCard) {
    for (int n : {48, 40})
        for (auto [w, h] : {std::pair{632, 434}, std::pair{700, 520}, std::pair{1100, 860}}) {
            AnordnungEingabe e;
            e.kartenzahl = n;
            e.breite = w;
            e.hoehe = h;
            const Anordnung a = TischAnordnen(e);
            // An empty panel rectangle means no solo panel, so seat 1's icons take their plain
            // place.
            const auto lage = IconLage(a, n, {});
            // The 32 icon places come in four groups of eight, starting at 1, 9, 17 and 25. No
            // icon may touch any of the n cards.
            for (int i = 1; i <= 32; ++i) {
                const QRect icon(lage[i].x, lage[i].y, lage[i].b, lage[i].h);
                EXPECT_EQ(icon.size(), QSize(IconGroesse, IconGroesse));
                for (int k = 1; k <= n; ++k) {
                    const Rechteck& c = a.karten[static_cast<std::size_t>(k)];
                    EXPECT_FALSE(icon.intersects(QRect(c.x, c.y, c.b, c.h)))
                        << n << " cards at " << w << "x" << h << ": icon " << i << " covers card " << k;
                }
                // Within a group, each icon sits one pixel past the previous one. Odd IconReihe
                // values advance along x and even ones along y.
                if (i % 8 != 1) {
                    const Rechteck& v = lage[i - 1];
                    const bool reihe = IconReihe(i) % 2 == 1;
                    EXPECT_EQ(reihe ? lage[i].x - v.x : lage[i].y - v.y, IconGroesse + 1) << "icon " << i;
                }
            }
            // The solo panel pushes seat 1's row to its right.
            const Rechteck panel{a.punkte[1].x, a.namen[1].y - 40, 150, 38};
            // With the panel present, seat 1's first icon starts 10 pixels right of the panel's
            // right edge.
            EXPECT_EQ(IconLage(a, n, panel)[1].x, panel.x + panel.b + 10);
        }
}

// The wait of an animation repaints, but no timer (the network pump, the
// next step of the game) fires in the middle of it.
TEST(Bewegung, TheWaitOfAnAnimationRepaintsButRunsNoTimer) {
    // A widget that does nothing except count its paint events, to prove that the wait still
    // paints.
    class Zaehler : public QWidget {
    public:
        int gemalt = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++gemalt; }
    } w;
    w.resize(100, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    int beenden = 0;
    // QtZeit reads the value behind this pointer. Setting it to -1 below makes a running wait stop
    // early.
    QtZeit zeit(&beenden);
    int getickt = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, &takt, [&] { ++getickt; });
    // A 5 ms timer would fire many times during the 80 ms wait if timers were let through.
    takt.start(5);
    const int vorher = w.gemalt;
    w.update();
    zeit.Ruhen(80);
    EXPECT_EQ(getickt, 0);
    EXPECT_GT(w.gemalt, vorher) << "the widget was repainted during the wait";
    // Abwarten runs the event loop until the timer has ticked, which shows that the wait only held
    // timers back while it ran.
    Abwarten([&getickt] { return getickt > 0; });
    EXPECT_GT(getickt, 0) << "the timer runs again afterwards";
    takt.stop();

    QElapsedTimer uhr;
    uhr.start();
    beenden = -1;
    // The wait asks for 5 seconds, but with beenden at -1 it must return in well under one.
    zeit.Ruhen(5000);
    EXPECT_LT(uhr.elapsed(), 1000) << "a closing program ends the wait";
}

// A time port that records each wait of an animation and what the table
// showed at that moment.
class Bewegungsuhr : public Zeit {
public:
    // Called before the time moves on, with the count of waits so far. Tests use it to look at the
    // table at each step of an animation.
    std::function<void(int)> beimRuhen;
    int ruhen = 0;
    void Ruhen(int ms) override {
        ++ruhen;
        if (beimRuhen) beimRuhen(ruhen);
        // This clock never sleeps. It only adds ms to its own time, so an animation runs through
        // all its waits at once.
        jetzt_ += ms;
    }
};

// ordner is declared before p. It is therefore built before the program starts and destroyed only
// after the program is gone.
struct Fenstertisch {
    EigenerOrdner ordner;
    std::unique_ptr<Programm> p;
    Fenstertisch(int kartenbild = 1) {
        p = FensterprogrammStarten();
        Tisch& t = p->tisch();
        // The card images are reloaded only when the wanted deck differs from the one in the
        // settings, and the load must succeed.
        if (kartenbild != t.Einst.Kartenbild) {
            t.Einst.Kartenbild = kartenbild;
            EXPECT_TRUE(KartenbilderLaden(t, p->bilder(), DeckOrdner(), {}));
        }
        // Speech and sound are switched off so the tests run silently.
        t.Einst.Sprachausgabe = 0;
        t.Einst.Geraeusch = 0;
        // A fixed window size and position, so the layout and the pictures are the same on every
        // run.
        p->fenster().resize(760, 560);
        p->fenster().move(40, 30);
        p->fenster().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&p->fenster()));
    }
    Tisch& t() { return p->tisch(); }
    Hauptfenster& f() { return p->fenster(); }
    // A fresh deal, sorted, seat 1 first to move; hand1 replaces seat 1's codes.
    void Austeilen(const std::vector<int>& hand1 = {}) {
        Tisch& tt = t();
        SpielZuruecksetzen(tt);
        IconsZuruecksetzen(tt);
        Geben(tt, hand1);
    }
};

// The faces are the pictures of the card size in use (large cards are on from
// the start); the backs of the other hands follow the size of the table.
TEST(Bewegung, FacesFollowTheLargeCardSettingBacksTheTable) {
    // Each case gives the window size, the large-card setting Gk (-1 on, 0 off), and the face size
    // expected for seat 1 and the back size expected for seat 2.
    struct Fall {
        QSize fenster;
        int gk;
        QSize gesicht, ruecken;
    } faelle[] = {
        {{600, 460}, -1, GrosseKarte, KleineKarte},  {{760, 560}, -1, GrosseKarte, NormaleKarte},
        {{1100, 860}, -1, GrosseKarte, GrosseKarte}, {{760, 560}, 0, NormaleKarte, NormaleKarte},
    };
    for (const Fall& f : faelle) {
        Fenstertisch ft;
        ft.Austeilen();
        ft.t().Einst.Gk = f.gk;
        ft.f().resize(f.fenster);
        ASSERT_TRUE(Nachgelaufen());  // the window system's answer to the resize has come
        // The layout is worked out again for the new size and Gk before it is read.
        ft.f().Flaeche().Anordnen();
        const Anordnung& a = ft.f().Flaeche().Lage();
        const QString wo = QString("%1x%2 Gk %3").arg(f.fenster.width()).arg(f.fenster.height()).arg(f.gk);
        // Slot 1 is seat 1's first face, and slot 13 is the first back of seat 2 in a 48-card
        // game.
        EXPECT_EQ(QSize(a.karten[1].b, a.karten[1].h), f.gesicht) << wo.toStdString();
        EXPECT_EQ(QSize(a.karten[13].b, a.karten[13].h), f.ruecken) << wo.toStdString();
        // The rectangle the table surface reports for slot 1 has to match the layout's face size.
        EXPECT_EQ(ft.f().Flaeche().KartenRechteck(1).size(), f.gesicht) << wo.toStdString();
    }
}

TEST(Bewegung, ACollectedTrickSlidesToTheWinnersHand) {
    for (int n : {48, 40}) {
        Fenstertisch ft;
        Tisch& t = ft.t();
        // For the 40-card game, Scharfer_Lumo is set together with Kartenzahl before the deal.
        t.Regeln.Scharfer_Lumo = n == 40 ? -1 : 0;
        t.Kartenzahl = n;
        ft.Austeilen();
        TischFlaeche& tisch = ft.f().Flaeche();
        Bewegungsuhr uhr;
        // Once the time port is swapped for the recording clock, every wait of the slide is seen
        // by beimRuhen.
        t.ports.zeit = &uhr;
        t.Einst.Animation = -1;
        // Animation is on and Einsammeln is 0, so the trick is collected without waiting for a
        // click.
        t.Einst.Einsammeln = 0;
        // Seat 4 wins a trick of the first card of each seat.
        for (int s = 1; s <= 4; ++s) {
            t.AmZug = s;
            const int slot = t.ErsterSlot(s);
            t.Platz(slot).Kartenort = ImStich;
            t.StichKartenzahl = s;
            t.StichKarten[s] = slot;
            ft.f().KarteAufTisch(t, slot);
        }
        std::vector<Rechteck> orte;
        bool verdeckt = true;
        // At each wait, the callback notes where the sliding card is and checks that all four
        // trick images are already empty.
        uhr.beimRuhen = [&](int k) {
            orte.push_back(ft.f().Bewegung().WanderkarteLage());
            for (int i = 1; i <= 4; ++i) verdeckt = verdeckt && tisch.Stichbild(i) == 0;
            if (k == 6 && n == 48) Foto("b1_stich_wandert_zu_sitz_4");
        };
        ft.f().StichEinsammeln(t, 4);
        ASSERT_FALSE(orte.empty()) << n << " cards: the card slid";
        EXPECT_TRUE(verdeckt) << "the trick images are empty while the back slides";
        // The slide must end at the x of the slot WanderzielSlot picks for seat 4, the seat that
        // wins the trick.
        const Rechteck& ziel = tisch.Lage().karten[static_cast<std::size_t>(WanderzielSlot(t, 4))];
        EXPECT_EQ(orte.back().x, ziel.x) << n << " cards: it stops at seat 4's cards";
        EXPECT_FALSE(ft.f().Bewegung().WanderkarteSichtbar());
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(tisch.Stichbild(i), 0);

        // Without the animation, or in a network game, the trick is only cleared.
        uhr.ruhen = 0;
        // With the animation off, collecting must not wait even once, yet the trick image of the
        // fourth seat is still cleared.
        t.Einst.Animation = 0;
        t.StichKartenzahl = 4;
        ft.f().KarteAufTisch(t, t.ErsterSlot(1));
        ft.f().StichEinsammeln(t, 2);
        EXPECT_EQ(uhr.ruhen, 0);
        EXPECT_EQ(tisch.Stichbild(4), 0);
    }
}

// While a complete trick waits for the click that collects it the pointer
// is the default one; the pointer shown before comes back afterwards.
TEST(Bewegung, TheWaitForTheCollectingClickGivesThePointerBack) {
    // A clock whose WartenBis runs the hook once and then answers with the condition, so the test
    // decides when the click arrives.
    class Klickuhr : public Zeit {
    public:
        std::function<void()> beimWarten;
        bool WartenBis(const std::function<bool()>& bedingung, int) override {
            if (beimWarten) beimWarten();
            return bedingung();
        }
    };
    Fenstertisch ft;
    Tisch& t = ft.t();
    ft.Austeilen();
    Klickuhr uhr;
    t.ports.zeit = &uhr;
    // Einsammeln -1 makes a complete trick wait for the collecting click.
    t.Einst.Einsammeln = -1;
    t.Einst.Animation = 0;
    Hauptfenster& f = ft.f();
    // Both a busy pointer and the default one must come back unchanged after the wait.
    for (const Qt::CursorShape vorher : {Qt::BusyCursor, Qt::ArrowCursor}) {
        SCOPED_TRACE(vorher);
        f.setCursor(vorher);
        t.StichKartenzahl = 4;
        int wartete = 0;
        Qt::CursorShape beimWarten = Qt::BlankCursor;
        uhr.beimWarten = [&] {
            ++wartete;
            beimWarten = f.cursor().shape();
            t.WeiterKlick = -1;  // the click on the table
        };
        f.StichEinsammeln(t, 2);
        EXPECT_EQ(wartete, 1);
        // During the wait, the pointer is the arrow, whatever was set before.
        EXPECT_EQ(beimWarten, Qt::ArrowCursor) << "the default pointer while the trick waits";
        EXPECT_EQ(f.cursor().shape(), vorher);
    }
}

TEST(Bewegung, TheDealAppearsPacketByPacket) {
    Fenstertisch ft;
    Tisch& t = ft.t();
    ft.Austeilen();
    TischFlaeche& tisch = ft.f().Flaeche();
    Bewegungsuhr uhr;
    t.ports.zeit = &uhr;
    // Settings value Karten set to 0 for this deal.
    t.Einst.Karten = 0;
    std::vector<int> gelegt;
    uhr.beimRuhen = [&](int) {
        int n = 0;
        // Counts seat 1's slots that the table surface already shows, meaning they have a
        // non-empty rectangle.
        for (int i = 1; i <= t.ProSitz(); ++i) n += tisch.KartenRechteck(i).isEmpty() ? 0 : 1;
        gelegt.push_back(n);
    };
    // Austeilstand 0 sets the deal's progress back before KartenAusteilen.
    t.Austeilstand = 0;
    KartenAusteilen(t);
    // Seat 1's twelve cards come in three packets of four, one round apart.
    EXPECT_EQ(gelegt, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12}));
    for (int i = 1; i <= 48; ++i) EXPECT_FALSE(tisch.KartenRechteck(i).isEmpty()) << i;
}

TEST(Bewegung, IconsPointersAndTheSoloPanelAfterAnnouncements) {
    // Deck 1 uses French suit words ("Herz") and deck 2 German ones ("Rot").
    for (int deck : {1, 2}) {
        Fenstertisch ft(deck);
        Tisch& t = ft.t();
        ft.Austeilen();
        t.Einst.Spielername = {"", "Sie", "Links", "Oben", "Rechts"};
        ft.f().Flaeche().Anordnen();
        t.Spielart = 2;
        t.SoloSpiel = -1;
        // Seat 3, named "Oben", becomes the soloist of a game with Spielart 2 and SoloSpiel -1.
        SoloParteienSetzen(t, 3);
        SoloinfoSetzen(t, 2);
        IconSetzen(t, 3, ReSymbol);
        IconSetzen(t, 3, LimitNeunzig);
        IconSetzen(t, 2, KontraSymbol);
        IconSetzen(t, 4, DozorudizoSymbol);
        IconSetzen(t, 4, KarlchenSymbol);
        IconSetzen(t, 1, KontraSymbol);
        IconSetzen(t, 1, FuchsSymbol);
        ParteizeigerSetzen(t);
        Tischbewegung& b = ft.f().Bewegung();
        const QString wort = deck == 1 ? "Herz" : "Rot";
        // The panel text breaks the line after "ein" and adds a space at the start of the second
        // line.
        EXPECT_EQ(b.Solotext(), "Oben spielt ein\n " + wort + "-Solo! ");
        EXPECT_EQ(QString::fromStdString(t.Vertragstext), "Oben spielt ein " + wort + "-Solo! \n");
        // The soloist's pointer is image 5. The other seats show 3 on odd seats and 4 on even
        // ones.
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(t.Spieler[s].Zeigerbild, s == 3 ? 5 : (s % 2 == 1 ? 3 : 4));
        // Seat 1's icons stand right of the solo panel.
        const Anordnung& a = ft.f().Flaeche().Lage();
        const Rechteck panel = b.Trumpfpanel(a);
        EXPECT_EQ(b.Icons(a)[1].x, panel.x + panel.b + 10);
        ft.f().Flaeche().repaint();
        Foto(deck == 1 ? "b2_icons_zeiger_solo_franz" : "b3_icons_zeiger_solo_deutsch");
        // The icon option off: kept, not drawn; a new game clears the panel.
        ft.f().VertragZeigen(t, "");
        EXPECT_TRUE(b.Solotext().isEmpty());
    }
}

// A game that counts double shows the doubled-game panel over seat 1's name,
// at the left of its score panel, from the deal on; the solo and marriage
// panels stand to its right, seat 1's icons right of the solo panel. At each
// card size it covers no card. The next deal without a doubled game has none.
TEST(Bewegung, TheDoubledGamePanelWithTheSoloAndMarriagePanelsBesideIt) {
    const QSize groessen[] = {{600, 460}, {760, 560}, {1100, 860}};
    for (const QSize& g : groessen) {
        SCOPED_TRACE(g.width());
        Fenstertisch ft;
        Tisch& t = ft.t();
        Hauptfenster& f = ft.f();
        Tischbewegung& b = f.Bewegung();
        f.resize(g);
        ASSERT_TRUE(Nachgelaufen());  // the window system's answer to the resize has come
        // The next game is marked to count double before the deal, so the doubled-game panel is
        // shown at once.
        t.NaechstesDoppelt = -1;
        ft.Austeilen();
        ASSERT_TRUE(b.MalZweiGezeigt());
        const Anordnung& a = f.Flaeche().Lage();
        const Rechteck mal = b.MalZweiPanel(a);
        ASSERT_GT(mal.b, 0);
        EXPECT_EQ(mal.x, a.punkte[1].x);
        // The panel's bottom edge sits 2 pixels above seat 1's name.
        EXPECT_EQ(mal.y + mal.h + 2, a.namen[1].y);
        const QRect malQ(mal.x, mal.y, mal.b, mal.h);
        for (int i = 1; i <= t.Kartenzahl; ++i) {
            const QRect k = f.Flaeche().KartenRechteck(i);
            EXPECT_FALSE(malQ.intersects(k)) << "card " << i;
        }
        EXPECT_FALSE(malQ.intersects(QRect(a.namen[1].x, a.namen[1].y, a.namen[1].b, a.namen[1].h)));

        t.Spielart = 2;
        t.SoloSpiel = -1;
        SoloParteienSetzen(t, 3);
        SoloinfoSetzen(t, 2);
        IconSetzen(t, 1, KontraSymbol);
        // Beside it, or above it where the trick leaves no room beside it.
        auto nebenOderDarueber = [&mal](const Rechteck& r) {
            return (r.x >= mal.x + mal.b && r.y + r.h <= mal.y + mal.h) || r.y + r.h <= mal.y;
        };
        const Rechteck solo = b.Trumpfpanel(a);
        EXPECT_TRUE(nebenOderDarueber(solo)) << solo.x << "," << solo.y;
        // The solo panel ends at least 2 pixels above seat 1's name, and seat 1's icons start 10
        // or more pixels right of it.
        EXPECT_LE(solo.y + solo.h + 2, a.namen[1].y);
        EXPECT_GE(b.Icons(a)[1].x, solo.x + solo.b + 10);
        f.Flaeche().repaint();
        Foto(QString("b4_mal_zwei_solo_%1").arg(g.width()));

        // The solo text is cleared and SoloSpiel reset before the marriage text is shown, so only
        // the marriage panel is placed.
        f.VertragZeigen(t, "");
        t.SoloSpiel = 0;
        f.VertragZeigen(t, "Sie heiraten den Gewinner \n des ersten Trumpfstichs! ");
        const Rechteck ehe = b.Partnerpanel(a);
        EXPECT_TRUE(nebenOderDarueber(ehe)) << ehe.x << "," << ehe.y;
        f.Flaeche().repaint();
        Foto(QString("b5_mal_zwei_hochzeit_%1").arg(g.width()));

        // The reset of the next deal hides it with the hands; a deal that
        // does not count double brings it no more.
        f.VertragZeigen(t, "");
        // After this reset the panel must be gone, and a deal with NaechstesDoppelt 0 must not
        // bring it back.
        t.NaechstesDoppelt = 0;
        SpielZuruecksetzen(t);
        f.Neuzeichnen(t);
        EXPECT_FALSE(b.MalZweiGezeigt());
        ft.Austeilen();
        EXPECT_FALSE(b.MalZweiGezeigt());
        EXPECT_EQ(b.MalZweiPanel(f.Flaeche().Lage()).b, 0);
        f.VertragZeigen(t, "Sie heiraten den Gewinner \n des ersten Trumpfstichs! ");
        const Rechteck allein = b.Partnerpanel(f.Flaeche().Lage());
        EXPECT_LE(allein.x, f.Flaeche().Lage().punkte[1].x) << "at the score panel, or left of it beside the trick";
        // Without the doubled-game panel, the marriage panel's bottom is 3 pixels above seat 1's
        // name.
        EXPECT_EQ(allein.y + allein.h + 3, f.Flaeche().Lage().namen[1].y);
    }
}

// --- The solo dialog ------------------------------------------------------

QRadioButton* Option(QWidget* w, int typ) {
    // Finds a solo option by its object name, "Option3D1_" followed by the type number. It returns
    // null if no such radio button exists.
    return w->findChild<QRadioButton*>(QString("Option3D1_%1").arg(typ));
}

TEST(Solobox, OptionsInTheDecksWordsAndTheDamenBubenSoloOnlyWhenAllowed) {
    // The eight option labels by type, in the order the dialog numbers them. The ampersand marks
    // the keyboard shortcut.
    const QStringList franz = {"&Karo", "&Herz", "&Pik", "K&reuz", "&Buben", "&Damen", "Da&men und Buben", "&Fleischlos"};
    const QStringList deutsch = {"Sc&hellen", "&Rot",  "&Grün",           "Ei&cheln",
                                 "&Unter",     "&Ober", "O&ber und Unter", "&Fleischlos"};
    for (int deck : {1, 2}) {
        Fenstertisch ft(deck);
        Tisch& t = ft.t();
        ft.Austeilen();
        // With seat 3 to move, the dialog tells the human that he sits third.
        t.AmZug = 3;
        SoloBox box(t, ft.p->bilder(), &ft.f());
        for (int typ = 1; typ <= 8; ++typ) {
            EXPECT_EQ(box.Option(typ)->text(), (deck == 1 ? franz : deutsch)[typ - 1]);
            // Type 7, the combined solo, is greyed out until DaBu_Solo is -1, as the second box
            // shows.
            EXPECT_EQ(box.Option(typ)->isEnabled(), typ != 7);
        }
        EXPECT_TRUE(box.Option(1)->isChecked());
        EXPECT_EQ(box.Gewaehlt(), 1);
        EXPECT_EQ(box.Position()->text(), "Sie sitzen in Dritthand.");
        EXPECT_EQ(box.windowTitle(), "Velor Dozorudizo - Solospiel ansagen");
        t.Einst.DaBu_Solo = -1;
        SoloBox mitDaBu(t, ft.p->bilder(), &ft.f());
        EXPECT_TRUE(mitDaBu.Option(7)->isEnabled());
    }
}

TEST(Solobox, DeclaringASoloFixesTypeSoloistAndTheFirstPlayer) {
    for (int deck : {1, 2}) {
        Fenstertisch ft(deck);
        Tisch& t = ft.t();
        // Both Karo-As in seat 1's hand; pigs count in a Karo-Solo.
        ft.Austeilen({KaroAsCode, KaroAsCode, 11, 21, 2, 24, 23, 18, 12, 10, 16, 4});
        // These settings make the pigs count in a Karo-Solo and let the soloist lead. Seat 4 is
        // first player and to move.
        t.Einst.Schweine_b_TrSolo = -1;
        t.Regeln.Vh_Solo = -1;
        t.Vorhandspieler = 4;
        t.AmZug = 4;
        Antworter a;
        std::vector<int> obenBeiKaro;
        QString position;
        // The dialog is answered while it is open. It clicks type 2 and then type 1, takes note of
        // the first two card images and a picture, then picks type 4 and declares.
        a.Bei("solobox", [&](QWidget* w) {
            auto* box = static_cast<SoloBox*>(w);
            position = box->Position()->text();
            Option(w, 2)->click();
            Option(w, 1)->click();
            obenBeiKaro = {box->Kartenbild(1), box->Kartenbild(2)};
            Foto(deck == 1 ? "b4_solobox_franz" : "b5_solobox_deutsch");
            Option(w, 4)->click();
            KnopfDruecken(w, "&Solo ansagen");
        });
        SoloFragen(t);
        EXPECT_EQ(position, "Als Solospieler haben Sie Vorhand.");
        // With Karo chosen, the top two trump images are both Karo-As, the pigs.
        EXPECT_EQ(obenBeiKaro, (std::vector<int>{KaroAsCode, KaroAsCode})) << "the pigs top the Karo-Solo's trumps";
        // Type 4, picked last, is the solo that counts, so its choice replaces Karo.
        EXPECT_EQ(t.Spielart, 4);
        EXPECT_EQ(t.SoloSpiel, -1);
        EXPECT_EQ(t.Spieler[1].Partei, Solist);
        EXPECT_EQ(t.AmZug, 1);
        EXPECT_EQ(t.Vorhandspieler, 1) << "the first player moves on by one, 4 to 1";
        EXPECT_EQ(t.GemerkteVorhand, 1);
        EXPECT_EQ(t.SoloVorhandGesetzt, -1);
        // Under the final choice of type 4, Karo-As no longer takes the pig rank.
        for (int i = 1; i <= 12; ++i)
            if (t.Platz(i).Kartencode == KaroAsCode) {
                EXPECT_NE(t.Platz(i).Rangwert, SchweinRang);
            }
        EXPECT_FALSE(ft.f().Bewegung().Solotext().isEmpty()) << "the table names the solo";
    }
}

TEST(Solobox, NoSoloLeavesTheContractAsItWas) {
    Fenstertisch ft;
    Tisch& t = ft.t();
    ft.Austeilen();
    Antworter a;
    a.Bei("solobox", [](QWidget* w) {
        // An option chosen before "no solo" must not change the contract.
        Option(w, 3)->click();
        KnopfDruecken(w, "K&ein Solospiel");
    });
    SoloFragen(t);
    EXPECT_EQ(t.Spielart, 1);
    EXPECT_EQ(t.SoloSpiel, 0);
    a.Bei("solobox", [](QWidget* w) {
        Option(w, 5)->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Escape closes the dialog with the answer 0, even with option 5 selected.
    EXPECT_EQ(ft.f().SoloDialog(t), 0) << "Escape is no solo";
}

// --- The marriage dialog ----------------------------------------------------

TEST(Rufbox, TheConditionChosenAndTheSilentSoloOnlyWithSolos) {
    struct Fall {
        const char* name;
        std::function<void(QWidget*)> tun;
        int bedingung;
    };
    // Each case gives a way of closing the dialog and the condition HochzeitDialog must return.
    // Pressing OK untouched keeps the preset 5.
    const Fall faelle[] = {
        {"OkKeepsTheFirstTrick", [](QWidget* w) { static_cast<RufBox*>(w)->Ok()->click(); }, 5},
        {"PlainSuitTrick",
         [](QWidget* w) {
             static_cast<RufBox*>(w)->Option(6)->click();
             static_cast<RufBox*>(w)->Ok()->click();
         },
         6},
        {"DoubleClickConfirms",
         [](QWidget* w) {
             QRadioButton* o = static_cast<RufBox*>(w)->Option(7);
             QTest::mouseClick(o, Qt::LeftButton);
             // A click selects option 7, and the double click on it confirms the dialog without
             // OK.
             QTest::mouseDClick(o, Qt::LeftButton);
         },
         7},
        {"SilentSolo",
         [](QWidget* w) {
             static_cast<RufBox*>(w)->Option(0)->click();
             static_cast<RufBox*>(w)->Ok()->click();
         },
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Fenstertisch ft;
        Antworter a;
        a.Bei("rufbox", [&](QWidget* w) {
            // Escape is pressed first and must leave the dialog open. Only the case's own action
            // may close it.
            QTest::keyClick(w, Qt::Key_Escape);  // only the buttons leave the dialog
            EXPECT_TRUE(w->isVisible());
            f.tun(w);
        });
        EXPECT_EQ(ft.f().HochzeitDialog(ft.t()), f.bedingung);
    }
    for (int deck : {1, 2}) {
        Fenstertisch ft(deck);
        Tisch& t = ft.t();
        ft.Austeilen();
        // With Solis 0 the silent-solo option 0 is disabled, while 5 stays preselected.
        t.Einst.Solis = 0;
        RufBox box(t, &ft.f());
        box.show();
        EXPECT_FALSE(box.Option(0)->isEnabled()) << "no silent solo while solos are not allowed";
        EXPECT_TRUE(box.Option(5)->isChecked());
        EXPECT_EQ(box.Option(6)->text(), "Gewinner des ersten Fehlstichs");
        EXPECT_EQ(box.windowTitle(), "Velor Dozorudizo - Hochzeit");
        EXPECT_TRUE(box.Ok()->isDefault());
        box.move(ft.f().x() + 200, ft.f().y() + 150);
        Foto(deck == 1 ? "b6_rufbox_franz" : "b7_rufbox_deutsch");
        // As a network client the OK button is not the default button.
        t.Netz.Netzspiel = -1;
        t.Netz.IstClient = -1;
        RufBox netz(t, &ft.f());
        EXPECT_FALSE(netz.Ok()->isDefault()) << "a stray Enter at a network table does not confirm";
    }
}

TEST(Rufbox, TheHumansChoiceBecomesTheMarriageCondition) {
    Fenstertisch ft;
    Tisch& t = ft.t();
    ft.Austeilen();
    // Both club queens go to seat 1, as the deal would give them: then the
    // human knows every party before he announces the marriage.
    for (int i = t.ErsterSlot(2), j = t.ErsterSlot(1); i <= t.Kartenzahl; ++i) {
        if (t.Platz(i).Kartencode != karten::KreuzDame) continue;
        while (t.Platz(j).Kartencode == karten::KreuzDame) ++j;
        std::swap(t.Platz(i).Kartencode, t.Platz(j).Kartencode);
    }
    // After the swap, the card meanings, ranks, sorting, parties and pointers are computed again
    // from the new codes.
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    HandSortieren(t, 1);
    ParteienErmitteln(t);
    ParteizeigerSetzen(t);
    ASSERT_EQ(t.ParteienBekannt, -1);
    t.StilleHochzeit = 1;
    t.AmZug = 1;
    Antworter a;
    a.Bei("rufbox", [](QWidget* w) {
        static_cast<RufBox*>(w)->Option(7)->click();
        static_cast<RufBox*>(w)->Ok()->click();
    });
    HochzeitFragen(t);
    // The choice of option 7 is stored as the condition, and the same value is kept for seat 1 in
    // HochzeitWahl.
    EXPECT_EQ(t.HochzeitBedingung, 7);
    EXPECT_EQ(t.HochzeitWahl[1], 1);
    EXPECT_EQ(t.HochzeitWahl[2], 7);
    EXPECT_EQ(t.HochzeitAktiv, -1);
    EXPECT_EQ(ft.f().Bewegung().Partnertext(), "Sie heiraten den Gewinner \n des ersten Trumpfstichs! ");
    // The human's own marriage stands on the table as a computer's does.
    EXPECT_EQ(t.ParteienBekannt, 0);
    EXPECT_EQ(t.Spieler[1].GezeigtePartei, RePartei);
    const Rechteck panel = ft.f().Bewegung().Partnerpanel(ft.f().Flaeche().Lage());
    EXPECT_GT(panel.b, 0);
    EXPECT_GE(panel.y, 0);
    Foto("b8_eigene_hochzeit");
}

// The help buttons open the help at the dialog's own topic.
TEST(Solobox, TheHelpButtonsOpenTheirTopics) {
    // A display port that only records the help context of each call.
    struct Hilfeprotokoll : Anzeige {
        std::vector<int> kontexte;
        void HilfeZeigen(const Tisch&, int kontext, const std::string&) override { kontexte.push_back(kontext); }
    } hilfe;
    Tisch t;
    t.ports.anzeige = &hilfe;
    // Codes 1 + i % 24 give each code from 1 to 24 twice across the 48 slots.
    for (int i = 1; i <= 48; ++i) t.Platz(i).Kartencode = 1 + i % 24;
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    Kartenbilder bilder;
    // Passing false or leaving out the fourth argument leaves help button Command1 disabled.
    EXPECT_FALSE(SoloBox(t, bilder, nullptr, false).findChild<QPushButton*>("Command1")->isEnabled());
    EXPECT_FALSE(SoloBox(t, bilder, nullptr).findChild<QPushButton*>("Command1")->isEnabled()) << "by default";
    SoloBox solo(t, bilder, nullptr, true);
    solo.findChild<QPushButton*>("Command1")->click();
    RufBox ruf(t, nullptr, true);
    ruf.findChild<QPushButton*>("Command1")->click();
    // Solo and marriage dialogs each ask for their own help context, in the order clicked.
    EXPECT_EQ(hilfe.kontexte, (std::vector<int>{103, 142}));
}

// --- Whole games ------------------------------------------------------------

struct Spielart {
    // A game variant gives a test name and the Animation and Einsammeln values written to the
    // settings file.
    const char* name;
    int animation, einsammeln;
};

class GanzesSpiel : public ::testing::TestWithParam<Spielart> {};

TEST_P(GanzesSpiel, AGameIsPlayedToItsEnd) {
    const Spielart& art = GetParam();
    EigenerOrdner ordner;
    Startoptionen o;
    // A small time factor, fixed seed 11 and no sound for the program under test.
    o.zeitfaktor = 0.02;
    o.saat = 11;
    o.mitTon = false;
    int endcode = -99;
    // An end request is only recorded. endcode must still be -99 when the game is over.
    o.prozessBeenden = [&](int code) { endcode = code; };
    Programm p(o);
    EinstellungenEinsetzen(p);
    Tisch& t = p.tisch();
    Antworter a;
    SpielboxenBeantworten(a);
    // Settings the first game already deals with.
    ordner.IniSchreiben(QString("[Optionen]\r\nAnimation=%1\r\nEinsammeln=%2\r\n")
                            .arg(art.animation)
                            .arg(art.einsammeln)
                            .toLatin1());
    ASSERT_TRUE(p.Starten());
    ASSERT_EQ(t.Einst.Animation, art.animation);
    ASSERT_EQ(t.Einst.Einsammeln, art.einsammeln);
    TischFlaeche& tisch = p.fenster().Flaeche();
    int gespielt = 0, eingesammelt = 0;
    // A complete trick waits for a click on the table: the click comes while
    // the game waits inside the card click that completed it.
    QTimer sammler;
    // Clicks the table's centre only while four cards lie in the trick and no click is pending. A
    // WeiterKlick of -1 afterwards counts as one trick collected.
    QObject::connect(&sammler, &QTimer::timeout, &sammler, [&] {
        if (t.StichKartenzahl != 4 || t.WeiterKlick != 0) return;
        QTest::mouseClick(&tisch, Qt::LeftButton, {}, QPoint(tisch.width() / 2, tisch.height() / 2));
        if (t.WeiterKlick == -1) ++eingesammelt;
    });
    if (art.einsammeln == -1) sammler.start(5);
    // The round limit caps the loop. It also ends when game number 1 is over.
    for (int runde = 0; runde < 6000 && t.Spielnummer == 1; ++runde) {
        if (!Sitz1AmZug(t)) {
            // When seat 1 is not to move, the test waits up to 10 seconds for its turn or the next
            // game, and gives up if neither comes.
            if (!QTest::qWaitFor([&] { return Sitz1AmZug(t) || t.Spielnummer != 1; }, 10000)) break;
            continue;
        }
        int slot = 0;
        // Takes seat 1's first card still in hand for which BedienpflichtPruefen returns 0.
        for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1) && slot == 0; ++i)
            if (t.Platz(i).Kartenort == ImBlatt && BedienpflichtPruefen(t, i) == 0) slot = i;
        ASSERT_NE(slot, 0) << Beschreibung(t);
        const QRect r = tisch.KartenRechteck(slot);
        ASSERT_FALSE(r.isEmpty()) << "seat 1's card in slot " << slot << " is not shown";
        // Clicks 6 pixels inside the card's left edge, at half its height.
        QTest::mouseClick(&tisch, Qt::LeftButton, {}, r.topLeft() + QPoint(6, r.height() / 2));
        // A card counts as played only if the click moved it out of the hand.
        if (t.Platz(slot).Kartenort != ImBlatt) ++gespielt;
    }
    sammler.stop();
    // All twelve of seat 1's cards were played, and the next game has been dealt.
    EXPECT_EQ(t.Spielnummer, 2) << "the next game is dealt after the last trick";
    EXPECT_EQ(gespielt, 12);
    if (art.einsammeln == -1) {
        // When collecting needs a click, every one of the twelve tricks had to get one.
        EXPECT_GE(eingesammelt, 12) << "every trick waited for its click";
    }
    EXPECT_FALSE(t.Abrechnung.Ergebnistext.empty());
    EXPECT_EQ(p.MaxSchritttiefe(), 1);
    EXPECT_FALSE(p.fenster().Bewegung().WanderkarteSichtbar());
    EXPECT_EQ(endcode, -99);
}

// Each variant's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Bewegung, GanzesSpiel,
                         ::testing::Values(Spielart{"AnimationsOn", -1, 0}, Spielart{"AnimationsOff", 0, 0},
                                           Spielart{"AnimationsOnCollectByClick", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
