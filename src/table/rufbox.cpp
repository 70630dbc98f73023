/*
 * Builds the modal marriage dialog: a question with an icon, four radio options in the order of
 * Bedingungen, an OK button and a help button. It answers with the condition of the option that is
 * checked. Options the table does not allow are disabled, and the first option is checked at the
 * start. The dialog ends only by OK or by a double click on an enabled option. RufboxZeigen makes
 * one box per showing, centres it over the main window and reads the result after exec returns.
 */
#include "table/rufbox.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "game/dialogwahl.h"
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/tischtexte.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/symbolbilder.h"
#include "table/text.h"

namespace dozo {

namespace {
// The conditions in the order of the options. An index into this array is also the index into
// optionen_, which both Option and Ergebnis rely on.
constexpr int Bedingungen[4] = {5, 6, 7, 0};
}  // namespace

// The window flags give a title bar without a close button; since reject is empty, Escape does
// nothing either.
RufBox::RufBox(const Tisch& t, QWidget* haupt, bool hilfe)
    : QDialog(haupt, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("rufbox");
    setModal(true);
    setWindowTitle(U(Programmtitel + " - Hochzeit"));
    QFont fett = font();
    fett.setBold(true);
    setFont(fett);

    auto* bild = new QLabel(this);
    bild->setObjectName("Image1");
    bild->setPixmap(Symbolbild(9, 32));
    auto* frage = new QLabel(U(HochzeitFrageText()), this);
    frage->setObjectName("Label1");
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(bild, 0, Qt::AlignTop);
    kopf->addWidget(frage, 1);

    auto* panel = new QGroupBox(this);
    panel->setObjectName("Panel3D1");
    auto* spalte = new QVBoxLayout(panel);
    for (int k = 0; k < 4; ++k) {
        const int b = Bedingungen[k];
        auto* o = new QRadioButton(U(HochzeitOptionText(b)), panel);
        o->setObjectName(QString("opt_ausruf_%1").arg(b));
        o->setEnabled(HochzeitOptionFrei(t, b));
        o->installEventFilter(this);
        spalte->addWidget(o);
        optionen_[static_cast<std::size_t>(k)] = o;
    }
    optionen_[0]->setChecked(true);

    ok_ = new QPushButton(QString::fromUtf8("OK"), this);
    ok_->setObjectName("kn_ok");
    // At a network table a stray Enter must not confirm.
    const bool netz = Netzspiel(t) && (ClientGewaehlt(t) || t.Netz.SpielerVerbunden > 1);
    ok_->setDefault(!netz);
    ok_->setAutoDefault(!netz);
    hilfe_ = new QPushButton(QString::fromUtf8("&Hilfe"), this);
    hilfe_->setObjectName("Command1");
    hilfe_->setEnabled(hilfe);
    // The lambda keeps a reference to t, so the table must outlive the dialog, as it does while
    // RufboxZeigen runs it.
    connect(hilfe_, &QPushButton::clicked, this, [&t] { t.ports.anzeige->HilfeZeigen(t, 142, {}); });
    HilfekontextSetzen(this, 142);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(hilfe_);

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(kopf);
    aussen->addWidget(panel);
    aussen->addLayout(knoepfe);
    aussen->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

QRadioButton* RufBox::Option(int bedingung) const {
    for (int k = 0; k < 4; ++k)
        if (Bedingungen[k] == bedingung) return optionen_[static_cast<std::size_t>(k)];
    return nullptr;
}

int RufBox::Ergebnis() const {
    // The first of the options that is selected; the silent solo when none of the partner options is.
    for (int k = 0; k < 3; ++k)
        if (optionen_[static_cast<std::size_t>(k)]->isChecked()) return Bedingungen[k];
    return 0;
}

bool RufBox::eventFilter(QObject* o, QEvent* e) {
    // A double click on any option confirms the option selected at that moment.
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (QRadioButton* r : optionen_)
            if (o == r && r->isEnabled()) {
                accept();
                return true;
            }
    }
    return QDialog::eventFilter(o, e);
}

int RufboxZeigen(const Tisch& t, QWidget* haupt, bool hilfe) {
    RufBox box(t, haupt, hilfe);
    // The size is fixed first, so the centring works with the dialog's final size.
    box.adjustSize();
    FormZentrieren(&box, haupt, 0);
    box.exec();
    // exec has returned by now, so this is the option that was checked when the dialog was
    // accepted.
    return box.Ergebnis();
}

}  // namespace dozo
