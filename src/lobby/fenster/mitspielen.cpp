#include "lobby/fenster/mitspielen.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "table/boxen.h"
#include "table/text.h"

namespace dozo {

Mitspielwunsch::Mitspielwunsch(QWidget* haupt) : QDialog(haupt) {
    setObjectName("frmMitspielen");
    setWindowTitle(QString::fromUtf8("Mitspielwunsch"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    if (haupt) setWindowIcon(haupt->windowIcon());
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setGeometry(17, 10, 293, 20);
    check1_ = new QCheckBox(this);
    check1_->setObjectName("Check1");
    check1_->setGeometry(18, 40, 297, 39);
    // The answer lets a stranger in: it comes from a button of this box,
    // clicked or chosen with Alt+J or Alt+N, never from an Enter that was
    // typed for another window just as the box came up.
    command1_ = new QPushButton(QString::fromUtf8("&Ja"), this);
    command1_->setObjectName("Command1");
    command1_->setAutoDefault(false);
    command2_ = new QPushButton(QString::fromUtf8("&Nein"), this);
    command2_->setObjectName("Command2");
    command2_->setAutoDefault(false);
    timer1_.setSingleShot(true);
    timer1_.setInterval(Wartezeit);
    connect(command1_, &QPushButton::clicked, this, [this] {
        // Only the box that is shown answers.
        if (!isVisible()) return;
        antwort_ = -1;
        accept();
    });
    connect(command2_, &QPushButton::clicked, this, [this] {
        antwort_ = 0;
        reject();
    });
    connect(&timer1_, &QTimer::timeout, this, [this] {
        if (zeitAbgelaufen) zeitAbgelaufen(nick_);
        command2_->click();
    });
    // Escape is "&Nein", as is the window's close.
    connect(this, &QDialog::rejected, this, [this] { antwort_ = 0; });
}

void Mitspielwunsch::Fuellen(const std::string& nick, const std::string& frage) {
    nick_ = nick;
    antwort_ = 0;
    check1_->setChecked(false);
    // The question begins with the nick.
    check1_->setText(U(frage.substr(0, frage.find(' '))) + QString::fromUtf8(" bis zum nächsten Programmstart ignorieren"));
    label1_->setText(U(frage));
    // As wide as the check box's whole text needs, a long nick included.
    const int kasten = std::max(297, check1_->sizeHint().width());
    const int breite = 18 + kasten + 15;
    const int zeile = breite - 37;
    label1_->setFixedWidth(zeile);
    label1_->adjustSize();
    const int h = label1_->heightForWidth(zeile);
    label1_->setGeometry(17, 10, zeile, h > 0 ? h : label1_->height());
    check1_->setGeometry(18, label1_->y() + label1_->height() + 10, kasten, 39);
    command1_->setGeometry(breite / 2 - 90, check1_->y() + check1_->height() + 10, 84, 24);
    command2_->setGeometry(breite / 2 + 6, command1_->y(), 84, 24);
    setFixedSize(breite, 30 + label1_->height() + check1_->height() + command1_->height() + 38 - 30);
}

bool Mitspielwunsch::Ignorieren() const { return check1_->isChecked(); }

void Mitspielwunsch::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The time counts from the dialog's showing.
    timer1_.start();
    if (parentWidget()) FormZentrieren(this, parentWidget(), 0);
}

}  // namespace dozo
