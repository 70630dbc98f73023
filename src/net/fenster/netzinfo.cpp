/*
 * Builds the modal network hint: a heading, the text on announcements, the server symbol beside
 * its note, a tick box and a close button. Every way the dialog ends (button, close box, Esc) runs
 * through done. done stores the tick box as the "Netzhinweis" setting before the dialog closes, so
 * NetzinfoZeigen needs no step of its own after exec.
 */
#include "net/fenster/netzinfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "settings/registrierung.h"
#include "table/serverbild.h"

namespace dozo {

Netzinfo::Netzinfo(const Tisch& t, Registrierung& reg, QWidget* haupt)
    : QDialog(haupt, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      reg_(reg) {
    setObjectName("frmNetzinfo");
    setWindowTitle(QString::fromStdString(Programmtitel) + QString::fromUtf8("- Netzwerkspiele"));
    if (haupt) setWindowIcon(haupt->windowIcon());
    auto* label1 = new QLabel(QString::fromUtf8("Hinweise zum Spiel über Netzwerke"), this);
    QFont gross = label1->font();
    gross.setPointSizeF(13.5);
    label1->setFont(gross);
    auto* label2 = new QLabel(QString::fromUtf8("Das Zeitverhalten, insbesondere beim Spielen über Internet\n"
                                                "erfordert es, daß Absagen (Kontra/Re, Limit) nur vorgenommen\n"
                                                "werden können, wenn man am Spiel ist.\n"
                                                "Dies ist erforderlich um eine Synchronisation der Absagen\n"
                                                "und damit auch der Spielabrechnung bei allen angemeldeten\n"
                                                "Rechnern zu gewährleisten.\n\n"),
                              this);
    label2->setObjectName("Label2");
    auto* image1 = new QLabel(this);
    image1->setPixmap(Serverbild(0, 32));
    auto* label3 = new QLabel(
        QString::fromUtf8("Dem Server-Spieler stehen nunmehr erweiterte Funktionen über das Server-Symbol zur Verfügung!"),
        this);
    label3->setWordWrap(true);
    check1_ = new QCheckBox(QString::fromUtf8("&Diesen Hinweis nicht mehr anzeigen"), this);
    check1_->setObjectName("Check1");
    // Ticked at the start, so closing without touching the box writes "nein" and the hint is not
    // shown again.
    check1_->setChecked(true);
    auto* command1 = new QPushButton(QString::fromUtf8("&Schließen"), this);
    command1->setObjectName("Command1");
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);
    auto* g = new QGridLayout(this);
    g->addWidget(label1, 0, 0, 1, 2);
    g->addWidget(label2, 1, 0, 1, 2);
    g->addWidget(image1, 2, 0, Qt::AlignTop);
    g->addWidget(label3, 2, 1);
    g->addWidget(check1_, 3, 0, 1, 2);
    g->addWidget(command1, 4, 1, Qt::AlignRight);
    // The note stands next to the symbol, not pushed off by the wide text above.
    g->setColumnStretch(1, 1);
    // SetFixedSize keeps the window at the layout's size hint, matching the fixed-size window
    // flag, so it cannot be resized.
    g->setSizeConstraint(QLayout::SetFixedSize);
}

void Netzinfo::done(int r) {
    // Ticked means "do not show again", so the stored value is the inverse: ticked writes "nein",
    // unticked "ja". The login dialog shows the hint only while it reads "ja".
    reg_.Schreiben("Netzhinweis", check1_->isChecked() ? "nein" : "ja");
    // Written and saved before QDialog::done, so the choice is kept however the dialog ends.
    reg_.Sichern();
    QDialog::done(r);
}

void NetzinfoZeigen(const Tisch& t, Registrierung& reg, QWidget* haupt) {
    Netzinfo d(t, reg, haupt);
    // exec blocks until done runs; the dialog lives on the stack and is destroyed on return.
    d.exec();
}

}  // namespace dozo
