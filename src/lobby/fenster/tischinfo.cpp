/*
 * A fixed-size dialog shows a table's description under its heading, with a close button and a
 * button that opens the download page. It closes itself once Zeigezeit has run out. Fuellen may be
 * called again while it is open and then replaces heading and text.
 */
#include "lobby/fenster/tischinfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "table/boxen.h"

namespace dozo {

Tischinfofenster::Tischinfofenster(QWidget* ueber, const QString& downloadseite)
    : QDialog(ueber), seite_(downloadseite) {
    setObjectName("frmTinfo");
    setWindowTitle(QString::fromUtf8("Informationen zum Spieltisch"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    // The icon is taken from the top-level window that holds ueber.
    if (ueber) setWindowIcon(ueber->window()->windowIcon());
    setFixedSize(428, 279);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setTextFormat(Qt::PlainText);
    QFont f = label1_->font();
    f.setPointSize(12);
    label1_->setFont(f);
    label1_->setGeometry(13, 5, 400, 24);
    txtTinfo_ = new QPlainTextEdit(this);
    txtTinfo_->setObjectName("txtTinfo");
    txtTinfo_->setReadOnly(true);
    txtTinfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTinfo_->setGeometry(14, 32, 401, 203);
    command2_ = new QPushButton(QString::fromUtf8("Update-Seite besuchen"), this);
    command2_->setObjectName("Command2");
    command2_->setGeometry(161, 244, 160, 27);
    command2_->setAutoDefault(false);
    // With no page given, the update button stays disabled.
    command2_->setEnabled(!seite_.isEmpty());
    command1_ = new QPushButton(QString::fromUtf8("&Schließen"), this);
    command1_->setObjectName("Command1");
    command1_->setGeometry(326, 244, 89, 27);
    // Enter closes the dialog; the update button is not auto-default, so Enter never opens the
    // page.
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(command2_, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(QUrl(seite_)); });
    timer1_.setSingleShot(true);
    timer1_.setInterval(Zeigezeit);
    // The timeout clicks the close button, so the dialog ends by the same accept path as a click.
    connect(&timer1_, &QTimer::timeout, command1_, &QPushButton::click);
    // The time counts from the load, not from each new description.
    timer1_.start();
    // Centred over ueber's window, or with no window when ueber is null.
    FormZentrieren(this, ueber ? ueber->window() : nullptr, 0);
}

void Tischinfofenster::Fuellen(const std::string& ueberschrift, const std::string& text) {
    // Each fill sets the title again, together with the heading and text.
    setWindowTitle(QString::fromUtf8("Informationen zum Spieltisch"));
    label1_->setText(QString::fromStdString(ueberschrift));
    // Text from another program is shown as it is, never as rich text.
    txtTinfo_->setPlainText(QString::fromStdString(text));
}

}  // namespace dozo
