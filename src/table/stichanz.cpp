/*
 * Shows one finished trick at a time in a dialog of fixed size. The constructor creates labels for
 * the four cards and names, sixteen icons, an info line and a partner line, and places the fixed
 * controls. BlaetternBeginnen sets the paging state blatt_; each page turn moves it with
 * BlaetternVor or BlaetternZurueck, and StichZeichnen then redraws everything from
 * StichBeschreiben. Card places scale with f_, the form and the controls with g_.
 * StichanzeigeZeigen opens the dialog only after at least one trick is finished.
 */
#include "table/stichanz.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "game/befehle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/animation.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/hauptfenster.h"
#include "table/kartenbilder.h"
#include "table/symbolbilder.h"
#include "table/text.h"

namespace dozo {

namespace {

// To the nearest whole pixel, a half to the even neighbour.
int R(double x) { return static_cast<int>(std::nearbyint(x)); }

QLabel* Text(QWidget* eltern) {
    auto* l = new QLabel(eltern);
    l->setTextFormat(Qt::PlainText);  // names may come from a peer
    return l;
}

// The form as designed, in pixels at the normal card size.
constexpr int Breite = 344, Hoehe = 340;
// Icons are 30 pixels wide and placed 32 apart, which leaves a 2-pixel gap between neighbours.
constexpr int IconBreite = 30, IconHoehe = 24, IconSchritt = 32;

}  // namespace

Stichanzeige::Stichanzeige(const Tisch& t, Kartenbilder& bilder, QWidget* haupt)
    : QDialog(haupt), t_(t), bilder_(bilder) {
    setObjectName("stichanz");
    HilfeseiteSetzen(this, QStringLiteral("spielende.html"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(U(Programmtitel + " - Stichanzeige"));
    if (haupt) setWindowIcon(haupt->windowIcon());
    // f_ scales the card places by the card factor itself, while g_ is a flat 1.25 whenever cards
    // are enlarged. With a factor of 1.5 the cards move by 1.5 and the form becomes 430 x 425 (344
    // x 1.25, 340 x 1.25).
    f_ = bilder.Kartenfaktor > 1 ? bilder.Kartenfaktor : 1.0;
    g_ = bilder.Kartenfaktor > 1 ? 1.25 : 1.0;
    setFixedSize(R(Breite * g_), R(Hoehe * g_));

    // The per-seat arrays are indexed by seat 1..4; element 0 stays unused.
    for (int s = 1; s <= 4; ++s) {
        auto* k = new QLabel(this);
        k->setObjectName(QString("karte_des_stichs%1").arg(s));
        k->setScaledContents(true);
        karten_[static_cast<std::size_t>(s)] = k;
        namen_[static_cast<std::size_t>(s)] = Text(this);
        namen_[static_cast<std::size_t>(s)]->setObjectName(QString("textfeld%1").arg(s));
    }
    // Four icon places for each seat, hidden until StichZeichnen gives a place a kind.
    for (int i = 1; i <= 16; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("stichicon%1").arg(i));
        l->setFixedSize(IconBreite, IconHoehe);
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        icons_[static_cast<std::size_t>(i)] = l;
    }
    info_ = Text(this);
    info_->setObjectName("infozeile");
    info_->setWordWrap(true);
    info_->setFixedWidth(R(240 * g_));
    // This unscaled place is kept at the normal card size; with enlarged cards StichZeichnen moves
    // the line down.
    info_->move(12, 297);
    pinfo_ = Text(this);
    pinfo_->setObjectName("txt_pinfo");
    pinfo_->setAutoFillBackground(true);
    QPalette pal = pinfo_->palette();
    // The background is filled only because of setAutoFillBackground, so the partner line stands
    // out in yellow; it stays hidden until it has text.
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
    pal.setColor(QPalette::WindowText, Qt::black);
    pinfo_->setPalette(pal);
    pinfo_->setFrameStyle(QFrame::Box | QFrame::Plain);
    pinfo_->setMargin(2);
    pinfo_->hide();

    zurueck_ = new QPushButton("<<", this);
    vor_ = new QPushButton(">>", this);
    zurueck_->setObjectName("Command1_0");
    vor_->setObjectName("Command1_1");
    for (QPushButton* k : {zurueck_, vor_}) {
        k->setAutoDefault(false);
        k->setFixedSize(36, 24);
    }
    zurueck_->move(R(262 * g_), 8);
    // The forward button sits flush right of the back button: x = 262 + 36 = 298 at the normal
    // size.
    vor_->move(zurueck_->x() + zurueck_->width(), 8);
    nummer_ = Text(this);
    nummer_->setObjectName("txt_stichnr");
    // geometry().bottom() is the last row inside the button, so +1 is the first row below it: the
    // buttons span y 8..31 and the number starts at y 37.
    nummer_->move(zurueck_->x(), zurueck_->geometry().bottom() + 1 + 5);
    ok_ = new QPushButton(QString::fromUtf8("&OK"), this);
    ok_->setObjectName("kn_ok");
    ok_->setDefault(true);
    ok_->setFixedSize(64, 26);
    ok_->move(R(270 * g_), R(300 * g_));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(vor_, &QPushButton::clicked, this, [this] { Blaettern(true); });
    connect(zurueck_, &QPushButton::clicked, this, [this] { Blaettern(false); });

    // blatt_ has to be set before the first drawing, because StichZeichnen reads its trick number
    // and its Zurueck/Vor flags.
    blatt_ = BlaetternBeginnen(t);
    StichZeichnen();
}

// Seat and place map to 4*sitz-4+platz, so seat 2 place 3 is label 7 and the range is 1..16;
// anything outside 1..4 gives nullptr.
QLabel* Stichanzeige::Icon(int sitz, int platz) const {
    if (sitz < 1 || sitz > 4 || platz < 1 || platz > 4) return nullptr;
    return icons_[static_cast<std::size_t>(4 * sitz - 4 + platz)];
}

// The game code moves blatt_; the whole view is then rebuilt from it.
void Stichanzeige::Blaettern(bool vor) {
    if (vor)
        BlaetternVor(t_, blatt_);
    else
        BlaetternZurueck(t_, blatt_);
    StichZeichnen();
}

void Stichanzeige::StichZeichnen() {
    const double F = f_;
    const int W = width();
    // ansicht_ is rebuilt on every drawing, so KartenCode and IconArt always describe the trick on
    // screen.
    ansicht_ = StichBeschreiben(t_, blatt_.n);
    zurueck_->setEnabled(blatt_.Zurueck);
    vor_->setEnabled(blatt_.Vor);
    nummer_->setText(U(blatt_.Nummer));
    nummer_->adjustSize();

    // The places of seat 1 (bottom), 2 (left), 3 (top) and 4 (right).
    auto& X = platz_;
    // Seat 3 is the anchor and each other place follows from it. With W = 344 and F = 1: seat 3 at
    // (137,50), seat 1 at (127,118), seat 2 at (92,76), seat 4 at (162,96).
    X[3] = QPoint(R(W / 2.0 - 35 * F), R(50 * F));
    X[1] = QPoint(R(X[3].x() - 10 * F), R(X[3].y() + 68 * F));
    X[2] = QPoint(R(X[3].x() - 45 * F), R(X[1].y() - 42 * F));
    X[4] = QPoint(R(X[2].x() + 70 * F), R(X[2].y() + 20 * F));

    const QSize groesse = F > 1 ? GrosseKarte : NormaleKarte;
    // The index is clamped to 0..12 of the protocol. With a leader L = 3 the loop below raises
    // seats 3, 4, 1 and 2 in turn, so seat 2's card, played fourth, ends on top.
    const int L = t_.Protokoll[static_cast<std::size_t>(std::clamp(blatt_.n, 0, 12))].ProtokollAusspieler;
    for (int s = 1; s <= 4; ++s) {
        QLabel* k = karten_[static_cast<std::size_t>(s)];
        const int code = ansicht_.KarteBeiSitz[s];
        codes_[static_cast<std::size_t>(s)] = code;
        k->setGeometry(QRect(X[s], groesse));
        if (code > 0) {
            k->setPixmap(bilder_.Gesicht(code, groesse, devicePixelRatioF()));
            k->show();
        } else {
            k->hide();
        }
    }
    // The cards lie in the order they were played, the last one on top.
    if (L >= 1 && L <= 4)
        for (int p = 1; p <= 4; ++p) karten_[static_cast<std::size_t>((L + p - 2) % 4 + 1)]->raise();

    // Each name is sized first, because its placement below depends on its width.
    for (int s = 1; s <= 4; ++s) {
        QLabel* n = namen_[static_cast<std::size_t>(s)];
        n->setText(U(ansicht_.Namen[s]));
        n->adjustSize();
    }
    const int w1 = namen_[1]->width(), w2 = namen_[2]->width(), w3 = namen_[3]->width();
    const int h3 = namen_[3]->height();
    // Seats 1 and 3 are centred on their card, 35*F being half a card; seat 2's name ends 2 pixels
    // left of its card and seat 4's starts 72*F right of it.
    namen_[1]->move(R(35 * F + X[1].x() - w1 / 2.0), R(105 * F + X[1].y()));
    namen_[2]->move(X[2].x() - w2 - 2, R(X[2].y() + 40 * F));
    namen_[3]->move(R(X[3].x() + 35 * F - w3 / 2.0), X[3].y() - h3 - 2);
    namen_[4]->move(R(X[4].x() + 72 * F), R(X[4].y() + 40 * F));

    // The icon places, four per seat: in a row under seats 1 and above seat 3,
    // in a column under the names of seats 2 and 4.
    const QRect n1 = namen_[1]->geometry(), n2 = namen_[2]->geometry(), n3 = namen_[3]->geometry(),
                n4 = namen_[4]->geometry();
    // The first icon place of each seat (index 0 unused); seat 2's column ends 40*F left of the
    // right edge of its name.
    const QPoint erster[5] = {{},
                              {n1.left(), n1.bottom() + 1},
                              {R(n2.right() + 1 - 40 * F), n2.bottom() + 1},
                              {n3.left(), R(n3.top() - 33 * F)},
                              {n4.left(), n4.bottom() + 1}};
    for (int s = 1; s <= 4; ++s)
        for (int platz = 1; platz <= 4; ++platz) {
            QLabel* i = Icon(s, platz);
            const int schritt = (platz - 1) * IconSchritt;
            // Seats 1 and 3 step to the right, seats 2 and 4 downwards: seat 1 place 3 lies at
            // erster[1] + (64,0).
            i->move(s == 1 || s == 3 ? erster[s] + QPoint(schritt, 0) : erster[s] + QPoint(0, schritt));
            const int art = ansicht_.Icons[s][platz];
            // A free place is cleared as well as hidden, so no picture from the previous trick is
            // left on it.
            if (art > 0) {
                i->setPixmap(Symbolbild(art, IconHoehe));
                i->show();
                // Raised so that an icon stays in front of any card it overlaps.
                i->raise();
            } else {
                i->clear();
                i->hide();
            }
        }

    info_->setText(U(ansicht_.Infozeile));
    info_->adjustSize();
    // 371.25 is 297 x 1.25 and rounds to 371; only the height moves, x stays at 12.
    if (F > 1) info_->move(info_->x(), R(371.25));
    pinfo_->setText(U(ansicht_.Partnerzeile));
    pinfo_->adjustSize();
    // The partner line sits directly on top of the info line; it is placed even when it has no
    // text and stays hidden.
    pinfo_->move(info_->x(), info_->y() - pinfo_->height());
    pinfo_->setVisible(!ansicht_.Partnerzeile.empty());
}

void StichanzeigeZeigen(const Tisch& t, Kartenbilder& bilder, QWidget* haupt) {
    // Before the first finished trick there is nothing to page through, so no dialog is built.
    if (t.FertigeStiche <= 0) return;
    Stichanzeige s(t, bilder, haupt);
    FormZentrieren(&s, haupt, 20);  // 300 twips
    s.exec();
}

// The viewer draws with the same card pictures that Bewegung() holds for the main window.
void Hauptfenster::LetztenStichZeigen(const Tisch& t) { StichanzeigeZeigen(t, Bewegung().Bilder(), this); }

void LetzterStichBefehl(Hauptfenster& f, Tisch& t) {
    // The table is captured by reference, so it has to outlive the connected menu command.
    f.Verbinden("m_letzter_stich", [&t] { LetzterStichZeigen(t); });
    // Enabled by the game once the first trick of a game is finished.
    f.Freigeben("m_letzter_stich", t.FertigeStiche > 0);
}

}  // namespace dozo
