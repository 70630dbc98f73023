// The main window's part of the network table: the activity picture and the
// waiting label in the status bar, the name labels, and the boxes a client
// asks when its host falls silent or refuses its name.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/hauptfenster.h"
#include "table/hilfe.h"
#include "table/serverbild.h"
#include "table/tischflaeche.h"
#include "table/text.h"

namespace dozo {

namespace {
// Between black (luminance 0) and yellow (0.93): about 4.2:1 to each.
const QColor LauschenGrund(118, 118, 118);
}  // namespace

void Hauptfenster::NetzleisteBauen() {
    lauschen_ = new QLabel(QString::fromUtf8("Warte auf Mitspieler"), this);
    lauschen_->setObjectName("labLauschen");
    // The label blinks between black and yellow letters (the lobby's timer):
    // on a mid grey of its own both phases read, where the status bar's
    // light grey swallows the yellow.
    QPalette p = lauschen_->palette();
    p.setColor(QPalette::Window, LauschenGrund);
    p.setColor(QPalette::WindowText, Qt::black);
    lauschen_->setPalette(p);
    lauschen_->setAutoFillBackground(true);
    lauschen_->setMargin(2);
    QFont fett = lauschen_->font();
    fett.setBold(true);
    lauschen_->setFont(fett);
    lauschen_->hide();
    netzbild_ = new QLabel(this);
    netzbild_->setObjectName("labserver");
    netzbild_->setToolTip(QString::fromUtf8("Server"));
    netzbild_->setPixmap(Serverbild(0, 18));
    netzbild_->hide();
    statusBar()->addPermanentWidget(lauschen_);
    statusBar()->addPermanentWidget(netzbild_);
    lauschen_->installEventFilter(this);
    netzbild_->installEventFilter(this);
}

bool Hauptfenster::eventFilter(QObject* o, QEvent* e) {
    if ((o == netzbild_ || o == lauschen_) && e->type() == QEvent::MouseButtonPress) {
        emit NetzbildGedrueckt(o == netzbild_, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

bool Hauptfenster::SpielfensterAktiv(const Tisch&) {
    QWidget* aktiv = QApplication::activeWindow();
    // Without a window manager (or between two windows) nobody is active, and
    // a box that was hidden may still be named: the messages must not wait for good.
    if (!aktiv || !aktiv->isVisible()) return true;
    const auto spielfenster = [this](const QWidget* w) {
        const QString n = w->objectName();
        return w == this || n == "frmchat" || n == "frmAnmeldestatus";
    };
    // The help is read beside the table and holds nothing up: a joining
    // client's greeting would wait behind it until its host gave up. A box
    // under it that waits for an answer still does.
    if (qobject_cast<HilfeFenster*>(aktiv)) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != aktiv && w->isVisible() && w->isModal() && !spielfenster(w)) return false;
        return true;
    }
    return spielfenster(aktiv);
}

bool Hauptfenster::InfoboxOffen(const Tisch&) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "msg_info") return true;
    return false;
}

void Hauptfenster::NetzbildZeigen(const Tisch& t, bool sichtbar) {
    if (sichtbar) netzbild_->setPixmap(Serverbild(netzbildNummer_, 18));
    netzbild_->setVisible(sichtbar);
}

void Hauptfenster::NetzbildWaehlen(const Tisch&, int bild) { netzbildNummer_ = bild; }

void Hauptfenster::LauschenZeigen(const Tisch&, bool sichtbar) { lauschen_->setVisible(sichtbar); }

void Hauptfenster::NamenAnzeigen(const Tisch&) {
    flaeche_->NamenPruefen();
    flaeche_->update();
    emit NamenGezeigt();
}

int Hauptfenster::NochmalVersuchenFrage(const Tisch& t, const std::string& text) {
    QMessageBox box(QMessageBox::Question, U(Programmtitel), U(text), QMessageBox::NoButton, this);
    box.setObjectName("msg_zeitueberschreitung");
    QPushButton* nochmal = box.addButton(QString::fromUtf8("&Wiederholen"), QMessageBox::AcceptRole);
    QPushButton* abbrechen = box.addButton(QString::fromUtf8("&Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(nochmal);
    box.setEscapeButton(abbrechen);
    box.exec();
    return box.clickedButton() == nochmal ? 4 : 2;
}

void Hauptfenster::ProgrammSofortBeenden(Tisch& t) {
    if (sofortBeenden_) {
        sofortBeenden_();
        return;
    }
    ProgrammBeenden(t);
}

bool Hauptfenster::SpielernameErfragen(const Tisch& t, const std::string& text, const std::string& vorschlag,
                                       std::string& name) {
    QInputDialog box(this);
    box.setObjectName("msg_spielername");
    box.setWindowTitle(U(Programmtitel));
    box.setLabelText(U(text));
    box.setTextValue(U(vorschlag));
    box.setOkButtonText(QString::fromUtf8("&OK"));
    box.setCancelButtonText(QString::fromUtf8("&Abbrechen"));
    name = box.exec() == QDialog::Accepted ? box.textValue().toStdString() : std::string();
    return true;
}

}  // namespace dozo
