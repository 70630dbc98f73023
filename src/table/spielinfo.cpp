/*
 * Builds the modal game-information dialog from the texts that SpielinfoTexte derives from the
 * table: a bold heading, the wrapped contract line, and a group box with the names and totals side
 * by side above a sunken panel for the end of the partie. SpielinfoZeigen builds it, fixes its
 * size, centres it over the main window and runs it until it is closed.
 */
#include "table/spielinfo.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/nachspiel.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/text.h"

namespace dozo {

namespace {

// Every label of this dialog is made here, so none of its texts is ever read as rich text.
QLabel* Text(const QString& s, QWidget* eltern) {
    auto* l = new QLabel(s, eltern);
    // Names and contract texts may come from a peer: never markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

SpielinfoFenster::SpielinfoFenster(const Tisch& t, QWidget* haupt) : QDialog(haupt) {
    setObjectName("spielinfo");
    HilfeseiteSetzen(this, QStringLiteral("spielende.html"));
    setWindowTitle(U(Programmtitel + " - Spielinformationen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The texts are read once, here; the dialog is a snapshot and its labels do not follow later
    // changes at the table.
    const Spielinfotexte x = SpielinfoTexte(t);

    auto* kopf = Text(QString::fromUtf8("Infos zum aktuellen Spiel:"), this);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    vertrag_ = Text(U(x.Vertrag), this);
    vertrag_->setObjectName("Label2");
    vertrag_->setWordWrap(true);
    vertrag_->setMinimumWidth(300);

    rahmen_ = new QGroupBox(U(x.Rahmen), this);
    rahmen_->setObjectName("rahmen");
    namen_ = Text(U(x.Namen), rahmen_);
    namen_->setObjectName("txt_name");
    punkte_ = Text(U(x.Punkte), rahmen_);
    punkte_->setObjectName("txt_punkte");
    punkte_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The caption is joined to x.Ende with no separator in between, so any space or colon has to
    // come from x.Ende itself.
    ende_ = Text(QString::fromUtf8("Partieende") + U(x.Ende), rahmen_);
    ende_->setObjectName("txt_ende");
    ende_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ende_->setMargin(3);
    auto* stand = new QHBoxLayout;
    stand->addWidget(namen_);
    stand->addSpacing(3);
    stand->addWidget(punkte_);
    stand->addStretch();
    auto* rl = new QVBoxLayout(rahmen_);
    rl->addLayout(stand);
    rl->addWidget(ende_);

    schliessen_ = new QPushButton(QString::fromUtf8("&Schließen"), this);
    schliessen_->setDefault(true);
    connect(schliessen_, &QPushButton::clicked, this, &QDialog::accept);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(kopf);
    l->addWidget(vertrag_);
    l->addSpacing(5);
    l->addWidget(rahmen_);
    l->addLayout(knoepfe);
    // With SetFixedSize the dialog always takes its layout's size hint, so it cannot be resized
    // and it grows with a long contract text.
    l->setSizeConstraint(QLayout::SetFixedSize);
}

void SpielinfoZeigen(const Tisch& t, QWidget* haupt) {
    SpielinfoFenster f(t, haupt);
    // The size is settled before centring, so FormZentrieren works from the final size and not
    // from a default one.
    f.adjustSize();
    FormZentrieren(&f, haupt, 0);
    f.exec();
}

}  // namespace dozo
