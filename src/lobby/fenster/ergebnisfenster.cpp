/*
 * Sends the tournament results through an Ergebnisuebertragung, which reports back through Status,
 * Box and Frage and ends through its Fertig callback, which closes the window. The constructor
 * builds the label, status line and cancel button and connects post_'s status and cancel to them.
 * showEvent starts the transfer once, from the event loop. ErgebnisfensterZeigen runs the window
 * modally and returns the count sent, and ErgebnisseBeimBeenden first asks at shutdown whether to
 * run it at all.
 */
#include "lobby/fenster/ergebnisfenster.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "lobby/fenster/dienstbox.h"
#include "table/boxen.h"
#include "table/text.h"

namespace dozo {

// post_ is declared before uebertragung_, so it is already built when the transfer receives it.
Ergebnisfenster::Ergebnisfenster(Tisch& t, const Dienstwerte& d, QWidget* haupt, const std::string& ordner)
    : QDialog(haupt, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      uebertragung_(t, d, post_, *this, ordner) {
    setObjectName("frmErgebnisse");
    setModal(true);
    setWindowTitle(U(Programmtitel));
    if (haupt) setWindowIcon(haupt->windowIcon());
    auto* label = new QLabel(QString::fromUtf8("Turnierergebnisse werden übertragen ..."), this);
    label->setObjectName("Label1");
    status_ = new QLabel(QString::fromUtf8("Im Leerlauf"), this);
    status_->setObjectName("labStatus");
    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status_->setTextFormat(Qt::PlainText);
    abbrechen_ = new QPushButton(QString::fromUtf8("&Abbrechen"), this);
    abbrechen_->setObjectName("Abbrechen");
    // The button only cancels the sending; the window closes only through Fertig's accept.
    connect(abbrechen_, &QPushButton::clicked, this, [this] { post_.Abbrechen(); });
    post_.Mailer = "Velor Dozorudizo " + Versionstext;
    post_.Status = [this](const std::string& s) { Status(s); };
    auto* unten = new QHBoxLayout;
    unten->addWidget(status_, 1);
    unten->addWidget(abbrechen_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(label);
    l->addLayout(unten);
    // 4740 x 900 twips, with room for the cancel button.
    setFixedSize(qMax(316, sizeHint().width()), sizeHint().height());
}

void Ergebnisfenster::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Show events can come again, but the transfer begins only once.
    if (uebertragen_) return;
    uebertragen_ = true;
    // Deferred so the transfer starts after the window is shown and exec's loop is running.
    QTimer::singleShot(0, this, [this] {
        setCursor(Qt::BusyCursor);
        // Fertig is set before Beginnen, so a transfer that ends at once still closes the window.
        uebertragung_.Fertig = [this](int gesendet) {
            unsetCursor();
            gesendet_ = gesendet;
            accept();
        };
        uebertragung_.Beginnen();
    });
}

void Ergebnisfenster::keyPressEvent(QKeyEvent* e) {
    // QDialog would reject on Escape; here Escape only cancels the sending.
    if (e->key() == Qt::Key_Escape) {
        post_.Abbrechen();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Ergebnisfenster::Status(const std::string& text) {
    status_->setText(U(text));
    // repaint paints at once instead of waiting for the event loop, as update would.
    status_->repaint();
}

void Ergebnisfenster::Box(const std::string& text) {
    DienstBox(this, "Ergebnismeldung", QMessageBox::NoIcon, U(Programmtitel), U(text), false);
}

bool Ergebnisfenster::Frage(const std::string& text) {
    return DienstBox(this, "Wiederholen", QMessageBox::Question, U(Programmtitel), U(text), true);
}

int ErgebnisfensterZeigen(Tisch& t, const Dienstwerte& d, QWidget* haupt, const std::string& ordner) {
    Ergebnisfenster f(t, d, haupt, ordner);
    FormZentrieren(&f, haupt, 0);
    f.exec();
    // 0 unless Fertig reported a count.
    return f.Gesendet();
}

void ErgebnisseBeimBeenden(Tisch& t, const Dienstwerte& d, QWidget* haupt, const std::string& ordner,
                           bool lobbyVerbunden, const std::function<void()>& lobbyTrennen) {
    // If any of the three fails, nothing is asked and the lobby stays as it is.
    if (!lobbyVerbunden || !TurnierdateienVorhanden(ordner) || !ErgebnisversandEingerichtet(d)) return;
    if (lobbyTrennen) lobbyTrennen();
    const std::string& lf = Zeilenumbruch;
    if (DienstBox(haupt, "Turnierfrage", QMessageBox::Question, U(Programmtitel),
                  U("Die Turnierergebnisse wurde noch nicht vollständig übertragen!" + lf + lf +
                    "Möchtest Du jetzt die Übertragung durchführen?"),
                  true))
        ErgebnisfensterZeigen(t, d, haupt, ordner);
}

}  // namespace dozo
