/*
 * Builds the modal solo dialog: eight trump options, a trump icon, buttons to announce or refuse,
 * and the human's hand below them. Choosing an enabled option sorts the hand in the table for that
 * trump, records the choice and redraws the icon and every card. The announce button returns the
 * last enabled choice; the refuse button and Escape return 0. SoloboxZeigen places the box with
 * its bottom just above the main window's, and the box corrects that place once when its real
 * frame is known.
 */
#include "table/solobox.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "game/dialogwahl.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/tischtexte.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/kartenbilder.h"
#include "table/text.h"

namespace dozo {

SoloBox::SoloBox(Tisch& t, Kartenbilder& bilder, QWidget* haupt, bool hilfe)
    : QDialog(haupt, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), t_(t), bilder_(bilder) {
    setObjectName("solobox");
    setModal(true);
    setWindowTitle(U(Programmtitel + " - Solospiel ansagen"));
    QFont fett = font();
    fett.setBold(true);
    setFont(fett);
    const bool gross = bilder.Kartenfaktor > 1;
    const int deck = t.Einst.Kartenbild;

    auto* rahmen = new QGroupBox(QString::fromUtf8("Trumpf:"), this);
    rahmen->setObjectName("Frame3D1");
    auto* raster = new QGridLayout;
    for (int typ = 1; typ <= 8; ++typ) {
        auto* o = new QRadioButton(U(SoloOptionText(typ, deck)), rahmen);
        o->setObjectName(QString("Option3D1_%1").arg(typ));
        o->setEnabled(SoloOptionFrei(t, typ));
        // Types 1 to 4 fill the first column and types 5 to 8 the second: type 6 lands in row 1,
        // column 1.
        raster->addWidget(o, (typ - 1) % 4, (typ - 1) / 4);
        connect(o, &QRadioButton::clicked, this, [this, typ] { Waehlen(typ); });
        optionen_[static_cast<std::size_t>(typ)] = o;
    }
    trumpf_ = new QLabel(rahmen);
    trumpf_->setObjectName("trumpficon");
    trumpf_->setFixedSize(32, 32);
    // The trump icon spans rows 0 and 1 in column 2, and the button column spans all four rows in
    // column 3.
    raster->addWidget(trumpf_, 0, 2, 2, 1, Qt::AlignCenter);
    ansagen_ = new QPushButton(QString::fromUtf8("&Solo ansagen"), rahmen);
    ansagen_->setObjectName("kn_solo_ansagen");
    ansagen_->setDefault(true);
    keinSolo_ = new QPushButton(QString::fromUtf8("K&ein Solospiel"), rahmen);
    keinSolo_->setObjectName("kn_kein_solo");
    hilfe_ = new QPushButton(QString::fromUtf8("H&ilfe"), rahmen);
    hilfe_->setObjectName("Command1");
    hilfe_->setEnabled(hilfe);
    connect(hilfe_, &QPushButton::clicked, this, [this] { t_.ports.anzeige->HilfeZeigen(t_, 103, {}); });
    HilfekontextSetzen(this, 103);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(ansagen_);
    knoepfe->addWidget(keinSolo_);
    knoepfe->addWidget(hilfe_);
    raster->addLayout(knoepfe, 0, 3, 4, 1);
    rahmen->setLayout(raster);

    // The hand: the cards overlap, each 33 pixels (35 with large cards) from its neighbour.
    const QSize g = gross ? GrosseKarte : NormaleKarte;
    const int schritt = gross ? 35 : 33;
    const int n = t.ProSitz();
    auto* hand = new QWidget(this);
    hand->setObjectName("hand");
    // The width for n overlapping cards: with 10 cards, a step of 33 and a card width w, it is 297
    // + w.
    hand->setFixedSize(schritt * (n - 1) + g.width(), g.height());
    for (int i = 1; i <= n; ++i) {
        auto* k = new QLabel(hand);
        k->setObjectName(QString("karte_%1").arg(i));
        k->setGeometry(schritt * (i - 1), 0, g.width(), g.height());
        // karten_ is filled from index 1, like the table's places.
        karten_[static_cast<std::size_t>(i)] = k;
    }
    position_ = new QLabel(U(SolopositionText(t)), this);
    position_->setObjectName("txt_pos");

    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(rahmen);
    aussen->addWidget(position_);
    aussen->addWidget(hand, 0, Qt::AlignHCenter);
    aussen->setSizeConstraint(QLayout::SetFixedSize);

    connect(ansagen_, &QPushButton::clicked, this, [this] {
        ergebnis_ = gewaehlt_;
        accept();
    });
    connect(keinSolo_, &QPushButton::clicked, this, [this] {
        ergebnis_ = 0;
        // Calls the base reject directly; the override would set the same 0.
        QDialog::reject();
    });
    optionen_[1]->setChecked(true);
    Waehlen(1);
}

void SoloBox::reject() {
    // Escape is "K&ein Solospiel".
    ergebnis_ = 0;
    QDialog::reject();
}

bool SoloBox::event(QEvent* e) {
    const bool erledigt = QDialog::event(e);
    // The frame comes a moment after the showing, and a dialog's may differ
    // from the main window's it was placed with: placed once more by it.
    if (e->type() == QEvent::Move && unten_ >= 0 && frameGeometry() != geometry()) {
        const int unten = unten_;
        unten_ = -1;
        // Shifts the box by the difference: a wanted bottom of 700 and a frame bottom of 710 move
        // the box up 10 pixels.
        if (const int um = unten - frameGeometry().bottom(); um != 0) move(frameGeometry().topLeft() + QPoint(0, um));
    }
    return erledigt;
}

void SoloBox::Waehlen(int typ) {
    // A disabled type changes nothing: the hand, the choice and the icon stay as they were.
    if (!SoloOptionFrei(t_, typ)) return;
    // The hand is sorted in the table before it is drawn, because KartenZeigen reads the card
    // order from the table's places.
    SoloHandSortieren(t_, typ);
    gewaehlt_ = typ;
    trumpf_->setPixmap(bilder_.Trumpfbild(TrumpfbildNummer(typ, t_.Einst.Kartenbild), devicePixelRatioF()));
    KartenZeigen();
}

void SoloBox::KartenZeigen() {
    const QSize g = bilder_.Kartenfaktor > 1 ? GrosseKarte : NormaleKarte;
    for (int i = 1; i <= t_.ProSitz(); ++i) {
        const int code = t_.Platz(i).Kartencode;
        gezeigt_[static_cast<std::size_t>(i)] = code;
        // The pictures are made at the widget's pixel ratio, so they stay sharp on high-density
        // screens.
        karten_[static_cast<std::size_t>(i)]->setPixmap(bilder_.Gesicht(code, g, devicePixelRatioF()));
    }
}

int SoloboxZeigen(Tisch& t, Kartenbilder& bilder, QWidget* haupt, bool hilfe) {
    SoloBox box(t, bilder, haupt, hilfe);
    box.adjustSize();
    // Centred over the main window, its bottom 5 pixels above the window's,
    // and kept on the screen.
    FormZentrieren(&box, haupt, 300);
    if (haupt) {
        // The bottom is that of the frame, which the box gets only once it
        // shows: counted as the main window's.
        const QRect h = haupt->frameGeometry();
        const int hoehe = box.height() + Rahmengroesse(&box).height();
        // Example: a main frame bottom of 767 and a height of 400 give a top of 768 - 400 - 5 =
        // 363. The box's bottom row is then 762, 5 pixels above 767.
        int oben = h.bottom() + 1 - hoehe - 5;
        // Keeps the box from reaching below the screen's bottom; the move below also keeps its top
        // from going above 0.
        if (QScreen* s = haupt->screen()) oben = std::min(oben, s->geometry().bottom() + 1 - hoehe);
        box.move(box.x(), std::max(0, oben));
        // Hands the wanted bottom to the box, whose Move handler in event uses it to correct the
        // place once the real frame arrives.
        box.UntenHalten(std::max(0, oben) + hoehe - 1);
    }
    box.exec();
    return box.Ergebnis();
}

}  // namespace dozo
