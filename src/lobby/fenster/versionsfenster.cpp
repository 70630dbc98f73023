/*
 * Builds the two dialogs of the version check and the gate before the lobby. Versionsfenster shows
 * a caption and a progress bar, starts VersionPruefen once on its first show, and serves that
 * check's calls through Versionsanzeige: boxes, progress, caption, the bulletin, and the message
 * id and check day kept in the registry. Meldungsfenster shows the bulletin read-only and reports
 * its checkbox after it closes. LobbyZulassen runs the check window when it is required, then
 * refuses the lobby on a newer version or a maintenance text.
 */
#include "lobby/fenster/versionsfenster.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "lobby/fenster/dienstbox.h"
#include "settings/dienste.h"
#include "table/boxen.h"
#include "settings/registrierung.h"
#include "table/text.h"

namespace dozo {

namespace {

// Without WindowCloseButtonHint the title bar has no close box, so the window can only end through
// the check finishing.
constexpr Qt::WindowFlags OhneSchliessfeld =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

Meldungsfenster::Meldungsfenster(const Tisch& t, QWidget* haupt, const QString& text)
    : QDialog(haupt, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmLetzteMeldung");
    setModal(true);
    setWindowTitle(QString::fromUtf8("Wichtige Hinweise zu Spielen im Internet"));
    if (haupt) setWindowIcon(haupt->windowIcon());
    auto* kopf = new QLabel(QString::fromUtf8("Wichtige Information:"), this);
    kopf->setObjectName("Label1");
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    kopf->setFont(f);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("Text1");
    text_->setReadOnly(true);
    // No wrapping, with both scroll bars always shown: the bulletin's lines keep their own breaks.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text field takes the palette's tooltip colours for its background and text.
    QPalette p = text_->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    text_->setPalette(p);
    text_->setPlainText(text);
    check_ = new QCheckBox(QString::fromUtf8("Diese Meldung nicht mehr anzeigen"), this);
    check_->setObjectName("Check1");
    auto* schliessen = new QPushButton(QString::fromUtf8("&Schließen"), this);
    schliessen->setObjectName("Command1");
    schliessen->setDefault(true);
    // Closing only accepts; the checkbox is read afterwards through NichtMehrZeigen.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    auto* unten = new QHBoxLayout;
    unten->addWidget(check_);
    unten->addStretch();
    unten->addWidget(schliessen);
    auto* l = new QVBoxLayout(this);
    l->addWidget(kopf);
    l->addWidget(text_, 1);
    l->addLayout(unten);
    resize(520, 360);
}

bool Meldungsfenster::NichtMehrZeigen() const { return check_->isChecked(); }

Versionsfenster::Versionsfenster(Tisch& t, Dienstwerte& d, QWidget* haupt, Registrierung* reg)
    : QDialog(haupt, OhneSchliessfeld), t_(t), d_(d), haupt_(haupt), reg_(reg) {
    setObjectName("frmUpdate");
    setModal(true);
    setWindowTitle(QString::fromUtf8("Versionskontrolle"));
    if (haupt) setWindowIcon(haupt->windowIcon());
    label_ = new QLabel(QString::fromUtf8("Überprüfe Aktualität der verwendeten Version..."), this);
    label_->setObjectName("Label1");
    balken_ = new QProgressBar(this);
    balken_->setObjectName("ProgressBar1");
    balken_->setRange(0, 100);
    balken_->setValue(0);
    abbrechen_ = new QPushButton(QString::fromUtf8("&Abbrechen"), this);
    abbrechen_->setObjectName("Abbrechen");
    // Abbrechen does not close the window: it ends the transfer, VersionPruefen then returns, and
    // accept() in showEvent closes it.
    connect(abbrechen_, &QPushButton::clicked, this, [this] { abruf_.Abbrechen(); });
    connect(&abruf_, &Abruf::Fortschritt, this, [this] {
        // Each signal adds 15 while the bar is below 86: 0, 15, 30, 45, 60, 75, 90, then it stays
        // at 90; only Fortschritt(int) sets any other value.
        if (balken_->value() < 86) balken_->setValue(balken_->value() + 15);
    });
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(abbrechen_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(label_);
    l->addWidget(balken_);
    l->addLayout(unten);
    // The height is taken from the layout after every widget has been added; the width stays fixed
    // at 380.
    setFixedSize(380, sizeHint().height());
}

void Versionsfenster::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A later show, after a hide, must not start a second check.
    if (begonnen_) return;
    begonnen_ = true;
    // The check runs once the window stands, and the window closes after it.
    QTimer::singleShot(0, this, [this] {
        // VersionPruefen runs to its end inside this lambda, and accept() then ends the exec() in
        // LobbyZulassen whatever the outcome.
        setCursor(Qt::BusyCursor);
        VersionPruefen(t_, d_, abruf_, *this);
        unsetCursor();
        accept();
    });
}

void Versionsfenster::keyPressEvent(QKeyEvent* e) {
    // Escape is the cancel button, not a close of the window mid-transfer.
    if (e->key() == Qt::Key_Escape) {
        abruf_.Abbrechen();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Versionsfenster::Box(const std::string& text, int icon) {
    // Only the value 16 gets the Critical icon; every other value shows none.
    DienstBox(this, "Versionsmeldung", icon == 16 ? QMessageBox::Critical : QMessageBox::NoIcon,
            U(Programmtitel), U(text), false);
}

void Versionsfenster::Fortschritt(int wert) { balken_->setValue(wert); }

void Versionsfenster::Beschriftung(const std::string& text) { label_->setText(U(text)); }

bool Versionsfenster::MeldungZeigen(const std::string& text) {
    // The bulletin is parented to the main window, or to this window when there is none; the
    // return value is true when the player ticked the box.
    Meldungsfenster m(t_, haupt_ ? haupt_ : this, U(text));
    FormZentrieren(&m, haupt_, -1);
    m.exec();
    return m.NichtMehrZeigen();
}

// Without a registry, no message counts as read.
std::string Versionsfenster::GeleseneMeldung() { return reg_ ? reg_->Lesen("MSG", "").toStdString() : std::string(); }

void Versionsfenster::MeldungMerken(const std::string& id) {
    if (!reg_) return;
    // Sichern writes the value out at once; without a registry both this and PruefTagMerken keep
    // nothing.
    reg_->Schreiben("MSG", U(id));
    reg_->Sichern();
}

void Versionsfenster::PruefTagMerken(int tag) {
    if (!reg_) return;
    reg_->Schreiben("UpdateAm", QString::number(tag));
    reg_->Sichern();
}

bool LobbyZulassen(Tisch& t, Dienstwerte& d, QWidget* haupt, Registrierung* reg, const Seitenoeffner& oeffnen) {
    // The check window runs only when UpdateGeprueft is not -1 and the update server gives a valid
    // base.
    if (d.UpdateGeprueft != -1 && ServerBasis(d.Updateserver).isValid()) {
        Versionsfenster f(t, d, haupt, reg);
        FormZentrieren(&f, haupt, 0);
        f.exec();
    }
    // A NeuesteVersion of 0 is never taken as newer. The lobby is refused whether or not the page
    // is opened.
    if (d.NeuesteVersion != 0 && d.NeuesteVersion > Versionsnummer) {
        const std::string seite = DownloadSeite(d);
        // Its address and its sentences must not be cut: the box keeps its lines whole.
        if (ZeilenBoxZeigen(haupt, "Updateinfo", QMessageBox::Critical, "Update-Info", U(UpdateText(d)),
                            !seite.empty())) {
            if (oeffnen)
                oeffnen(U(seite));
            else
                QDesktopServices::openUrl(QUrl(U(seite)));
        }
        return false;
    }
    // Maintenance is checked only when no newer version stopped the lobby first.
    if (!d.Wartungstext.empty()) {
        DienstBox(haupt, "Wartungsmeldung", QMessageBox::Information, U(Programmtitel), U(WartungsText(d)),
                  false);
        return false;
    }
    return true;
}

}  // namespace dozo
