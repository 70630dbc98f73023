/*
 * Finds this computer's IPv4 addresses with their reverse names under a time limit, then runs the
 * dialog that offers the ones PrivateAdresse does not reject and writes the chosen or typed
 * address to EigeneIP. IPDialogZeigen does the search under a wait cursor, builds the dialog and
 * runs it modally. The constructor stores its first proposal in EigeneIP right away. Gewaehlt only
 * fills the text box once the dialog has been shown. OkKlick checks the typed text before storing
 * it.
 */
#include "net/fenster/ipdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPushButton>
#include <QUrl>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "settings/dienste.h"
#include "table/text.h"

namespace dozo {

namespace {

// The page on routers and firewalls behind the blue line.
constexpr const char* Routerseite = "https://de.wikipedia.org/wiki/Portweiterleitung";

// The visible text of a list entry; the item's data holds the bare IP, which Gewaehlt copies.
QString Eintrag(const LokaleAdresse& a) { return U("DNS: " + a.dns + "  IP: " + a.ip); }
}  // namespace

// The clock is checked only between addresses, and QHostInfo::fromName blocks. With a limit of
// 10000 ms and a first lookup taking 12 s, the search overshoots by 2 s, and no later address is
// looked at.
std::vector<LokaleAdresse> LokaleAdressenSuchen(int grenzeMs) {
    QElapsedTimer uhr;
    uhr.start();
    std::vector<LokaleAdresse> liste;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (uhr.elapsed() > grenzeMs) break;
        if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
        const QString ip = a.toString();
        const QHostInfo info = QHostInfo::fromName(ip);
        // The name stays empty when the lookup fails or only echoes the address back.
        const QString name = info.error() == QHostInfo::NoError && info.hostName() != ip ? info.hostName() : QString();
        liste.push_back({name.toStdString(), ip.toStdString()});
    }
    return liste;
}

IPDialog::IPDialog(Tisch& t, Dienstwerte& d, const std::vector<LokaleAdresse>& adressen, QWidget* haupt)
    : QDialog(haupt, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      t_(t),
      d_(d) {
    setObjectName("frmIP");
    setWindowTitle(QString::fromUtf8("Externe IP-Adresse"));
    if (haupt) setWindowIcon(haupt->windowIcon());
    auto* label5 = new QLabel(QString::fromUtf8("Verfügbare Netzwerk-Verbindungen:"), this);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName("Combo1");
    combo1_->setMinimumWidth(320);
    auto* label1 = new QLabel(QString::fromUtf8("IP-Adresse an der sich Mitspieler anmelden sollen:"), this);
    txtIP_ = new QLineEdit(this);
    txtIP_->setObjectName("txtIP");
    txtIP_->setMaxLength(15);
    auto* label6 = new QLabel(
        QString::fromUtf8("Die IP-Adresse wird durch Anklicken einer der verfügbaren Verbindungen automatisch eingesetzt!"),
        this);
    label6->setWordWrap(true);
    auto* label2 = new QLabel(QString::fromUtf8("Weitere Infos zum Thema Router und Firewall unter"), this);
    auto* label3 = new QLabel(QString("<a href=\"%1\">%1</a>").arg(Routerseite), this);
    label3->setObjectName("Label3");
    label3->setCursor(Qt::PointingHandCursor);
    connect(label3, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    abbrechen_ = new QPushButton(QString::fromUtf8("&Abbrechen"), this);
    abbrechen_->setObjectName("Command2");
    ok_ = new QPushButton(QString::fromUtf8("&OK"), this);
    ok_->setObjectName("Command1");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &IPDialog::OkKlick);
    // Only this button sets abgebrochen_. Closing from the frame rejects without it, so
    // IPDialogZeigen then reports a confirmation.
    connect(abbrechen_, &QPushButton::clicked, this, [this] {
        abgebrochen_ = true;
        reject();
    });

    auto* g = new QGridLayout(this);
    g->addWidget(label5, 0, 0, 1, 3);
    g->addWidget(combo1_, 1, 0, 1, 3);
    g->addWidget(label1, 2, 0, 1, 3);
    g->addWidget(txtIP_, 3, 0, 1, 1);
    g->addWidget(label6, 4, 0, 1, 3);
    g->addWidget(label2, 5, 0, 1, 3);
    g->addWidget(label3, 6, 0, 1, 3);
    g->addWidget(abbrechen_, 7, 1);
    g->addWidget(ok_, 7, 2);
    g->setColumnStretch(0, 1);
    g->setSizeConstraint(QLayout::SetFixedSize);

    // Load: only addresses a player elsewhere can reach are offered.
    for (const LokaleAdresse& a : adressen)
        if (!PrivateAdresse(a.ip)) combo1_->addItem(Eintrag(a), U(a.ip));
    connect(combo1_, &QComboBox::currentIndexChanged, this, &IPDialog::Gewaehlt);
    // Choosing the entry already shown fills the box again, after a typed address too.
    connect(combo1_, &QComboBox::activated, this, &IPDialog::Gewaehlt);
    if (combo1_->count() > 0) {
        // Index 0 is already current, so this emits nothing. The explicit Gewaehlt(0) records
        // gewaehlt_, and aktiviert_ is still false, so the text box is left alone.
        combo1_->setCurrentIndex(0);
        Gewaehlt(0);
        // The proposal is stored at once, so a cancel keeps it.
        if (d_.EigeneIP.empty() || PrivateAdresse(d_.EigeneIP))
            d_.EigeneIP = combo1_->itemData(0).toString().toStdString();
    }
    // The box shows EigeneIP, whether handed over or proposed.
    txtIP_->setText(U(d_.EigeneIP));
}

void IPDialog::EigeneAdresseSetzen(const std::string& ip) {
    d_.EigeneIP = ip;
    txtIP_->setText(U(ip));
}

void IPDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    aktiviert_ = true;
}

void IPDialog::keyPressEvent(QKeyEvent* e) {
    // Escape is "&Abbrechen": the foyer then opens no table. Only the frame's
    // close leaves without a word either way.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // The click runs the cancel lambda, so Escape also sets abgebrochen_.
        abbrechen_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void IPDialog::Gewaehlt(int index) {
    // -1 arrives when the list has no current item.
    if (index < 0) return;
    gewaehlt_ = combo1_->itemData(index).toString();
    // While the dialog loads, a selection does not overwrite the box.
    if (aktiviert_) txtIP_->setText(gewaehlt_);
}

void IPDialog::OkKlick() {
    const std::string text = txtIP_->text().trimmed().toStdString();
    // An empty box is accepted without touching EigeneIP, which keeps any earlier proposal.
    if (text.empty()) {
        accept();
        return;
    }
    // An invalid address keeps the dialog open with the focus back in the box. EigeneIP keeps its
    // value.
    if (!IPv4Gueltig(text)) {
        QMessageBox box(QMessageBox::NoIcon, U(Programmtitel),
                        QString::fromUtf8("Die angegebene IP-Adresse ist ungültig!"), QMessageBox::Ok, this);
        box.setObjectName("msg_ip");
        box.exec();
        txtIP_->setFocus();
        return;
    }
    d_.EigeneIP = text;
    accept();
}

bool IPDialogZeigen(Tisch& t, Dienstwerte& dienste, QWidget* haupt) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The lookup blocks for up to the default 10 s, hence the wait cursor.
    const std::vector<LokaleAdresse> adressen = LokaleAdressenSuchen();
    QApplication::restoreOverrideCursor();
    IPDialog d(t, dienste, adressen, haupt);
    d.exec();
    return !d.Abgebrochen();
}

}  // namespace dozo
