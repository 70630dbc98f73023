/*
 * A modal dialog with two modes: the welcome screen shown at start, or the program information
 * window. The welcome screen offers continue, load game, settings and quit, plus a check box that
 * hides it on later starts. The information window shows the card-image and licence notes, with OK
 * and a system-information button. Each choice button stores its index as the answer and accepts.
 * done writes the check box to the welcome setting once, however the welcome screen is closed.
 * willkommen_zeigen builds, sizes, centres and runs the dialog, and returns the chosen index only
 * in welcome mode.
 */
#include "table/willkommen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "settings/optionen.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/symbolbilder.h"

namespace dozo {

namespace {

const char* const kHinweis =
    "Dozorudizo ist das Kartenspiel mit dem doppelten Blatt: Re gegen Kontra, mit Soli, Hochzeit, "
    "Ansagen und Sonderpunkten. Sie spielen unten gegen drei Computerspieler oder mit bis zu drei "
    "Menschen an einem Tisch im Netzwerk.\n\n"
    "Klicken Sie eine Karte Ihres Blattes an, um sie auszuspielen. Während des Spiels lässt ESC den "
    "Spieltisch schnell vom Bildschirm verschwinden („Boss kommt!“ im Menü „Spiel“).";

const char* const kKartenInfo =
    "Kartenbilder: die Kartensätze „XSkat French“ und „XSkat German“ von Gunter Gerhardt "
    "(www.xskat.de), aus dem Paket kdegames-card-data-kf5, unter der GNU GPL (Version 2 oder später).";

const char* const kLizenz =
    "Velor Dozorudizo ist freie Software unter der GNU General Public License, Version 3 oder später, "
    "ohne jede Gewährleistung.";

}  // namespace

WillkommenFenster::WillkommenFenster(Tisch& t, QWidget* haupt, bool willkommen, WillkommenAngebot angebot)
    : QDialog(haupt, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      t_(t),
      willkommen_(willkommen) {
    setObjectName("Willkommen");
    HilfeseiteSetzen(this, willkommen ? QStringLiteral("willkommen.html") : QStringLiteral("programminfo.html"));
    setModal(true);
    if (haupt) setWindowIcon(haupt->windowIcon());

    auto* logo = new QLabel(this);
    logo->setPixmap(Logobild(64));
    auto* titel = new QLabel(this);
    titel->setPixmap(Titelbild(213));
    auto* infofeld = new QLabel(QString::fromUtf8(kHinweis), this);
    infofeld->setObjectName("txt_Infofeld");
    infofeld->setTextFormat(Qt::PlainText);
    infofeld->setWordWrap(true);
    infofeld->setMinimumWidth(300);
    auto* karteninfo = new QLabel(QString::fromUtf8(kKartenInfo), this);
    karteninfo->setObjectName("karteninfo");
    karteninfo->setTextFormat(Qt::PlainText);
    karteninfo->setWordWrap(true);
    karteninfo->hide();
    auto* lizenz = new QLabel(QString::fromUtf8(kLizenz), this);
    lizenz->setObjectName("lizenzinfo");
    lizenz->setTextFormat(Qt::PlainText);
    lizenz->setWordWrap(true);
    lizenz->hide();
    // The version the online check compares is the one this window shows.
    revision_ = new QLabel("Version: " + QString::fromStdString(Versionstext), this);
    revision_->setObjectName("labRevision");

    // The array index is the answer: 0 continue, 1 load, 2 settings, 4 quit; slot 3 has no button
    // and stays null.
    const char* const texte[5] = {"&Weiter", "&Partie laden", "&Einstellungen", nullptr, "&Beenden"};
    for (int i : {0, 1, 2, 4}) {
        knoepfe_[i] = new QPushButton(QString::fromUtf8(texte[i]), this);
        // With auto-default off, Enter triggers only the button marked default: continue on the
        // welcome screen, OK in the information window.
        knoepfe_[i]->setAutoDefault(false);
        connect(knoepfe_[i], &QPushButton::clicked, this, [this, i] {
            antwort_ = i;
            accept();
        });
    }
    knoepfe_[0]->setDefault(true);
    // The caller's offer decides whether loading and settings can be chosen at all.
    knoepfe_[1]->setEnabled(angebot.laden);
    knoepfe_[2]->setEnabled(angebot.einstellungen);
    ok_ = new QPushButton("&OK", this);
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    haken_ = new QCheckBox(QString::fromUtf8("Beim &nächsten Start nicht mehr anzeigen"), this);
    sysinfo_ = new QPushButton("&System-Info...", this);
    sysinfo_->setAutoDefault(false);
    connect(sysinfo_, &QPushButton::clicked, this, &WillkommenFenster::SysinfoZeigen);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(logo);
    kopf->addWidget(titel, 1, Qt::AlignCenter);
    auto* knopfspalte = new QVBoxLayout;
    for (int i : {0, 1, 2, 4}) knopfspalte->addWidget(knoepfe_[i]);
    knopfspalte->addWidget(revision_);
    knopfspalte->addWidget(ok_);
    knopfspalte->addWidget(sysinfo_);
    knopfspalte->addStretch();
    auto* mitte = new QHBoxLayout;
    auto* text = new QVBoxLayout;
    text->addWidget(infofeld);
    text->addWidget(karteninfo);
    text->addWidget(lizenz);
    text->addStretch();
    mitte->addLayout(text, 1);
    mitte->addLayout(knopfspalte);
    auto* l = new QVBoxLayout(this);
    l->addLayout(kopf);
    l->addLayout(mitte);
    l->addWidget(haken_);
    // The dialog takes the size its layout asks for and cannot be resized; hidden labels take no
    // room, so the information mode comes out taller.
    l->setSizeConstraint(QLayout::SetFixedSize);

    if (willkommen) {
        setWindowTitle("Willkommen bei ...");
        ok_->hide();
        sysinfo_->hide();
        // The box is checked when the setting is 0, the same value done writes back for a checked
        // box.
        haken_->setChecked(t.Einst.Willkommen == 0);
    } else {
        setWindowTitle(QString::fromStdString("Info über " + Programmtitel));
        // The null check skips the empty slot 3.
        for (QPushButton* k : knoepfe_)
            if (k) k->hide();
        haken_->hide();
        QFont f = infofeld->font();
        f.setBold(true);
        infofeld->setFont(f);
        karteninfo->show();
        lizenz->show();
        ok_->setDefault(true);
    }
}

QPushButton* WillkommenFenster::Knopf(int index) const {
    return (index >= 0 && index <= 4) ? knoepfe_[index] : nullptr;
}

void WillkommenFenster::keyPressEvent(QKeyEvent* e) {
    // Esc is the end button on the welcome screen and OK in the information window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // On the welcome screen Esc answers 4, the quit choice; willkommen_zeigen ignores the
        // answer in the information window anyway.
        antwort_ = willkommen_ ? 4 : 0;
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void WillkommenFenster::done(int r) {
    // Every way of closing keeps the choice of the check box, written only
    // when it changed the setting.
    if (!geschlossen_ && willkommen_) {
        geschlossen_ = true;
        WillkommenSchreiben(t_, haken_->isChecked() ? 0 : 1);
    }
    QDialog::done(r);
}

void WillkommenFenster::SysinfoZeigen() {
    // There is no system-information tool of the system to start here.
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(Programmtitel),
                    QString::fromUtf8("Systeminformationsprogramm zur Zeit nicht verfügbar."), QMessageBox::Ok,
                    this);
    box.setObjectName("Sysinfo");
    box.exec();
}

int willkommen_zeigen(Tisch& t, QWidget* haupt, int willkommen, WillkommenAngebot angebot) {
    WillkommenFenster f(t, haupt, willkommen != 0, angebot);
    // The size is settled before centring, so the centring works with the final size.
    f.adjustSize();
    FormZentrieren(&f, haupt, 0);
    f.exec();
    // The information window always yields 0, whatever was pressed.
    return willkommen != 0 ? f.Antwort() : 0;
}

}  // namespace dozo
