/*
 * Builds and runs the end-of-game dialog. The constructor stacks three plain-text labels. Below
 * them it lays out either four point bars with the players' names and a note on the partie's end,
 * or, when the table is wanted, a framed grid of four games by four seats with a total row and a
 * scroll bar. The answer buttons are then moved below whichever came last, and the box takes a
 * fixed size from that. Every button, Escape and the frame's close button end in Antworten, which
 * stores the answer and accepts; EndboxZeigen runs the box modally and hands the answer back.
 */
#include "table/endbox.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <qdrawutil.h>

#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/hauptfenster.h"
#include "table/text.h"

namespace dozo {

namespace {

// Every label of the box, the table's cells included, is made here, so the plain-text rule holds
// for all of them.
QLabel* Text(QWidget* eltern, const QString& text = {}) {
    auto* l = new QLabel(text, eltern);
    // Names and texts may come from a peer: never markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A label that wraps its text inside a width of 350 to 480 pixels and takes
// the height the text needs there.
void Einpassen(QLabel* l) {
    // The width is the widest line plus 2, kept between the bounds. Lines of 200 and 300 pixels
    // give 302 and then 350; a 600 pixel line gives 480 and wraps onto more lines.
    int breite = 0;
    const QFontMetrics fm(l->font());
    for (const QString& zeile : l->text().split('\n')) breite = std::max(breite, fm.horizontalAdvance(zeile) + 2);
    breite = std::clamp(breite, 350, 480);
    l->setWordWrap(true);
    l->setFixedWidth(breite);
    // The height is asked for after wrapping is on and for the very width the label is fixed at,
    // so a wrapped text gets all its lines.
    l->setFixedHeight(l->heightForWidth(breite));
}

// Cells of the per-game table, in pixels.
constexpr int ZellOben = 17, ZellBreite = 83, ZellHoehe = 16;
// Bars.
constexpr int SaeulenBreite = 55, SaeulenHoehe = 138, SaeulenAbstand = 37;
// The answer buttons as designed: "&Weiter" leftmost, "&Beenden" rightmost.
constexpr int KnopfBreite = 85, KnopfHoehe = 25, KnopfSchritt = 93, KnopfLinks = 13;
// Outer size less the frame of the window the box was designed with.
constexpr int RandBreite = 34, RandHoehe = 12;
// The designed width of the box's client area.
constexpr int Entwurfsbreite = 418;

// Unpacks a colour written as 0xRRGGBB: 0x008000 gives red 0, green 128, blue 0.
QColor Rgb(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

Punktsaeule::Punktsaeule(QWidget* eltern) : QWidget(eltern), farbe_(Rgb(BalkenGruen)) {}

// Out-of-range values are clamped, 130 to 100 and -5 to 0; update only schedules the repaint.
void Punktsaeule::Setzen(int prozent, QColor farbe) {
    prozent_ = std::clamp(prozent, 0, 100);
    farbe_ = farbe;
    update();
}

// The button colour is the empty part. The bar fills the area two pixels inside each edge, and the
// sunken two-pixel frame is drawn last, over the edges.
void Punktsaeule::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().button());
    const QRect innen = r.adjusted(2, 2, -2, -2);
    // The bar rises from the bottom, as the totals grow.
    const int h = innen.height() * prozent_ / 100;
    // bottom() is the last row inside, so bottom() + 1 - h is the top of a bar exactly h rows
    // tall; at 0 nothing is filled.
    if (h > 0) p.fillRect(QRect(innen.left(), innen.bottom() + 1 - h, innen.width(), h), farbe_);
    qDrawShadePanel(&p, r, palette(), true, 2);
}

Endbox::Endbox(Tisch& t, QWidget* haupt, const QString& ergebnis, const QString& abrechnung, const QString& stand,
               int endeart)
    : QDialog(haupt),
      t_(t),
      endeart_(endeart),
      tabelle_(Tabellenanzeige(t)),
      partieende_(EndboxPartieende(t)),
      lauf_(EndboxTitel(true)) {
    setObjectName("Endbox");
    HilfeseiteSetzen(this, QStringLiteral("spielende.html"));
    setWindowTitle(U(Programmtitel));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (haupt) setWindowIcon(haupt->windowIcon());

    textfeld_ = Text(this, ergebnis);
    textfeld_->setObjectName("textfeld");
    infofeld_ = Text(this, abrechnung);
    infofeld_->setObjectName("Infofeld");
    stand_ = Text(this, stand);
    stand_->setObjectName("txt_stand");
    // Bold is set before Einpassen, which measures each label with its own font, so the bold lines
    // get the width they need.
    QFont fett = textfeld_->font();
    fett.setBold(true);
    textfeld_->setFont(fett);
    stand_->setFont(fett);
    for (QLabel* l : {textfeld_, infofeld_, stand_}) Einpassen(l);
    textfeld_->move(13, 11);
    // bottom() is the last pixel row, hence the + 1; the gaps below the result and below the
    // settlement are 3 and 10 pixels.
    infofeld_->move(13, textfeld_->geometry().bottom() + 1 + 3);
    stand_->move(infofeld_->x(), infofeld_->geometry().bottom() + 1 + 10);

    const char* const texte[4] = {"&Speichern", "&Weiter", "&Letzter Stich", "&Beenden"};
    // Index i is the answer number and platz its column: Speichern (0) goes to column 2, at x = 13
    // + 2 * 93 = 199. Every button sits at y 0 until the layout below knows where the buttons go.
    const int platz[4] = {2, 0, 1, 3};  // from the left: Weiter, Letzter Stich, Speichern, Beenden
    for (int i = 0; i < 4; ++i) {
        auto* k = new QPushButton(QString::fromUtf8(texte[i]), this);
        k->setObjectName(QString("Entscheidung%1").arg(i));
        // No button becomes default by taking the focus, so Enter always answers with the one made
        // default below.
        k->setAutoDefault(false);
        k->setGeometry(KnopfLinks + platz[i] * KnopfSchritt, 0, KnopfBreite, KnopfHoehe);
        connect(k, &QPushButton::clicked, this, [this, i] { Antworten(i); });
        knoepfe_[static_cast<std::size_t>(i)] = k;
    }
    knoepfe_[Weiter]->setDefault(true);

    const int unterStand = stand_->geometry().bottom() + 1;
    const int breite = std::max({textfeld_->width(), infofeld_->width(), stand_->width()});
    int knopfOben = 0;
    // Grid or bars, as the table decided when the box was made; the buttons start 15 pixels below
    // the grid.
    if (tabelle_) {
        knopfOben = TabelleAufbauen(unterStand + 10) + 15;
        // The designed width, wider when the texts need it: every line is shown whole.
        setFixedSize(std::max(Entwurfsbreite, breite + RandBreite), knopfOben + KnopfHoehe + RandHoehe);
    } else {
        BalkenAufbauen(unterStand + 3);
        // isVisibleTo is used because the box is not shown yet. The note is hidden at a partie's
        // end, and the buttons then go 15 pixels below the names.
        knopfOben = endeinfo_->isVisibleTo(this) ? endeinfo_->geometry().bottom() + 1 + 10
                                                 : namen_[1]->geometry().bottom() + 1 + 15;
        setFixedSize(breite + RandBreite, knopfOben + KnopfHoehe + RandHoehe);
    }
    for (QPushButton* k : knoepfe_) k->move(k->x(), knopfOben);

    // At the end of a partie the continue button offers a new partie and the caption runs. Every
    // 100 ms TitelWeiter sets the next step of lauf_ until an answer stops the timer.
    if (partieende_) {
        knoepfe_[Weiter]->setText(QString::fromUtf8("&Neue Partie"));
        setWindowTitle(U(EndboxTitel(true)));
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, &Endbox::TitelWeiter);
        timer_.start();
    }
}

// Seats 1 to 4 fill elements 1 to 4 of the arrays; element 0 stays null. Each bar gets its points
// as a child label near its foot and its player's name centred below it.
void Endbox::BalkenAufbauen(int oben) {
    const auto balken = PunktBalken(t_);
    for (int s = 1; s <= 4; ++s) {
        auto* b = new Punktsaeule(this);
        b->setObjectName(QString("saeule%1").arg(s));
        // Bars step by 92 pixels: seat 1 at x 25, seat 4 at 301.
        b->setGeometry(25 + (s - 1) * (SaeulenAbstand + SaeulenBreite), oben, SaeulenBreite, SaeulenHoehe);
        auto* zahl = Text(b, QString::number(balken[s].Punkte));
        zahl->setObjectName(QString("Label1_%1").arg(s));
        zahl->setAlignment(Qt::AlignCenter);
        zahl->setFixedWidth(SaeulenBreite);
        zahl->adjustSize();
        // adjustSize gives the label the height of its one line; the width is held at the bar's so
        // the centred number sits over its middle.
        zahl->setFixedWidth(SaeulenBreite);
        zahl->move(0, SaeulenHoehe - 2 * zahl->height());
        if (balken[s].Prozent > 0) b->Setzen(balken[s].Prozent, Rgb(balken[s].Farbe));
        auto* name = Text(this, U(t_.Einst.Spielername[static_cast<std::size_t>(s)]));
        name->setObjectName(QString("txt_name%1").arg(s));
        name->adjustSize();
        // Centred under the bar: a 40 pixel name under seat 1 starts at 25 + 27 - 20 = 32.
        name->move(b->x() + b->width() / 2 - name->width() / 2, b->geometry().bottom() + 1 + 2);
        saeulen_[static_cast<std::size_t>(s)] = b;
        saeulenText_[static_cast<std::size_t>(s)] = zahl;
        namen_[static_cast<std::size_t>(s)] = name;
    }
    endeinfo_ = Text(this, U(Endemarke(t_.Einst.Ende_bei)));
    endeinfo_->setObjectName("endeinfo");
    QPalette pal = endeinfo_->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));  // dark blue
    endeinfo_->setPalette(pal);
    endeinfo_->adjustSize();
    // Below seat 1's name; all names share that row, as all bars share their top and height.
    endeinfo_->move(infofeld_->x(), namen_[1]->geometry().bottom() + 1 + 2);
    // At a partie's end the note gives way to the running caption, and the constructor then places
    // the buttons by the names.
    endeinfo_->setVisible(!partieende_);
}

// Returns the bottom edge of the frame. Neighbouring cells overlap by one pixel, so columns step
// by 82 and rows by 15. With a first column of 47 pixels, seat 4's column starts at 293 and the
// last cell ends at 376.
int Endbox::TabelleAufbauen(int oben) {
    auto* feld = new QFrame(this);
    tabellenfeld_ = feld;
    feld->setObjectName("tabelle");
    feld->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The first column as designed, wider when the font needs it for "Gesamt".
    const int ZellLinks = std::max(47, QFontMetrics(feld->font()).horizontalAdvance(QString::fromUtf8("Gesamt")) + 8);
    auto zelle = [feld](int x, int y, bool rahmen) {
        QLabel* l = Text(feld);
        l->setGeometry(x, y, ZellBreite, ZellHoehe);
        l->setAlignment(Qt::AlignCenter);
        if (rahmen) l->setFrameStyle(QFrame::Box | QFrame::Plain);
        return l;
    };
    QLabel* ecke = Text(feld, QString::fromUtf8("Spiel"));
    ecke->setObjectName("Label2");
    ecke->setGeometry(3, 1, ZellLinks - 4, ZellHoehe);
    for (int s = 1; s <= 4; ++s) {
        QLabel* kopf = zelle(ZellLinks + (s - 1) * (ZellBreite - 1), 1, false);
        kopf->setText(U(t_.Einst.Spielername[static_cast<std::size_t>(s)]));
        kopf->setObjectName(QString("sp_name%1").arg(s));
        spName_[static_cast<std::size_t>(s)] = kopf;
    }
    // A 4 x 4 grid from the first cell: borders overlap by one pixel.
    for (int r = 1; r <= 4; ++r) {
        const int y = ZellOben + (r - 1) * (ZellHoehe - 1);
        QLabel* nr = Text(feld);
        nr->setGeometry(3, y, ZellLinks - 6, ZellHoehe);
        nr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nr->setObjectName(QString("lfd_nr%1").arg(r));
        lfdNr_[static_cast<std::size_t>(r)] = nr;
        for (int s = 1; s <= 4; ++s) {
            QLabel* z = zelle(ZellLinks + (s - 1) * (ZellBreite - 1), y, true);
            z->setObjectName(QString("zahl%1").arg((r - 1) * 4 + s));
            zahl_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] = z;
        }
    }
    // The four rows end at 17 + 4 * 15; the total row stands 4 pixels below, at 81.
    const int gesamtOben = ZellOben + 4 * (ZellHoehe - 1) + 4;
    QLabel* gesamt = Text(feld, QString::fromUtf8("Gesamt"));
    gesamt->setObjectName("Label3");
    gesamt->setGeometry(3, gesamtOben, ZellLinks - 4, ZellHoehe);
    const auto rot = GesamtRot(t_);
    for (int s = 1; s <= 4; ++s) {
        QLabel* e = zelle(ZellLinks + (s - 1) * (ZellBreite - 1), gesamtOben, true);
        e->setObjectName(QString("ergebnis%1").arg(s));
        e->setAutoFillBackground(true);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        if (rot[s]) pal.setColor(QPalette::WindowText, Qt::red);
        e->setPalette(pal);
        e->setText(QString::number(t_.Mitspieler[s].Gesamtpunkte));
        ergebnis_[static_cast<std::size_t>(s)] = e;
    }
    const int rechts = ZellLinks + 3 * (ZellBreite - 1) + ZellBreite;
    roll_ = new QScrollBar(Qt::Vertical, feld);
    roll_->setObjectName("VScroll1");
    const int rollBreite = 17;
    roll_->setGeometry(rechts + 2, ZellOben, rollBreite, 4 * (ZellHoehe - 1) + 1);
    roll_->setMinimum(1);
    roll_->setMaximum(Rollmaximum(t_.Spielnummer));
    roll_->setPageStep(4);
    int breite = rechts + 2 + rollBreite + 3;
    // A maximum below 2 leaves nothing to scroll: the bar is hidden and the frame narrows by its
    // width.
    if (roll_->maximum() < 2) {
        roll_->hide();
        breite -= rollBreite;
    }
    feld->setGeometry(infofeld_->x(), oben, breite, gesamtOben + ZellHoehe + 3);
    // The rows are filled before the connection is made, and setValue only signals a change. So a
    // start value equal to the bar's current value still finds the rows filled.
    ZeilenFuellen(ErstesGezeigtesSpiel(t_.Spielnummer));
    connect(roll_, &QScrollBar::valueChanged, this, [this](int v) {
        if (v > 0) ZeilenFuellen(v);
    });
    roll_->setValue(Rollstart(t_.Spielnummer));
    return feld->geometry().bottom() + 1;
}

// Writes row r's game number and its four seat cells from what ZeilenBeiRollwert gives for scroll
// value v; the labels stay, only their texts change.
void Endbox::ZeilenFuellen(int v) {
    const Tabellenzeilen z = ZeilenBeiRollwert(t_, v);
    for (int r = 1; r <= 4; ++r) {
        lfdNr_[static_cast<std::size_t>(r)]->setText(QString::number(z.Spiel[r]));
        for (int s = 1; s <= 4; ++s)
            zahl_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]->setText(U(z.Zelle[r][s]));
    }
}

void Endbox::TitelWeiter() { setWindowTitle(U(lauf_.Schritt())); }

// Only the first show after construction or after an answer sets the focus on the continue button
// and gives the end sound for endeart; Antworten sets the flag again.
void Endbox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!ersteAktivierung_) return;
    ersteAktivierung_ = false;
    knoepfe_[Weiter]->setFocus();
    EndboxTonGeben(t_, endeart_);
}

void Endbox::Antworten(int i) {
    // What the answer means for the game (the next game, a new partie) is
    // left to the settlement, so a partie without a window goes the same way.
    antwort_ = i;
    // The caption stops with the answer, so the title is not changed after the box has closed.
    timer_.stop();
    ersteAktivierung_ = true;
    QDialog::accept();
}

// Same answer as the continue button, so closing the box always yields an answer.
void Endbox::reject() { Antworten(Weiter); }

int EndboxZeigen(Tisch& t, QWidget* haupt, const std::string& ergebnis, const std::string& abrechnung,
                 const std::string& stand, int endeart) {
    const bool offline = !Netzspiel(t);
    // Offline the main window is activated before the box and again after it, so the box opens
    // over it and the focus returns to it; a network game leaves activation alone.
    if (offline && haupt) haupt->activateWindow();
    // The box lives on the stack for this call; its answer is read before it goes.
    Endbox box(t, haupt, U(ergebnis), U(abrechnung), U(stand), endeart);
    FormZentrieren(&box, haupt, 0);
    box.exec();
    if (offline && haupt) haupt->activateWindow();
    return box.Antwort();
}

int Hauptfenster::EndboxZeigen(const Tisch&, const std::string& ergebnis, const std::string& abrechnung,
                               const std::string& stand, int endeart) {
    // The Tisch passed in is not used; the box gets the window's own table, which it needs as
    // non-const.
    return dozo::EndboxZeigen(t_, this, ergebnis, abrechnung, stand, endeart);
}

}  // namespace dozo
