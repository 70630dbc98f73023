/*
 * Shows messages in modal boxes with German buttons, either as a plain QMessageBox (DienstBox) or
 * as a fixed-size Zeilenbox. The Zeilenbox breaks its text itself into lines that fit the screen's
 * width, using GanzeZeilen. GanzeZeilen keeps each line that fits and fills the others through
 * Fuellen, searching for the narrowest width that needs no more lines. ZeilenBoxZeigen runs that
 * box and reports whether "&Ja" was clicked.
 */
#include "lobby/fenster/dienstbox.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace dozo {

bool DienstBox(QWidget* eltern, const char* name, QMessageBox::Icon symbol, const QString& titel,
               const QString& text, bool frage) {
    // With NoButton the box holds only the buttons added below.
    QMessageBox box(symbol, titel, text, QMessageBox::NoButton, eltern);
    box.setObjectName(name);
    // Plain text keeps markup-like characters in the message from being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    if (!frage) {
        box.addButton(QString::fromUtf8("&OK"), QMessageBox::AcceptRole);
        box.exec();
        // Without a question there is nothing to say yes to, so the result is always false.
        return false;
    }
    QPushButton* ja = box.addButton(QString::fromUtf8("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QString::fromUtf8("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    // Escape clicks "&Nein", so leaving the box by Escape never counts as yes.
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

namespace {

// The words filled into lines no wider than breite, each line as full as
// it goes; a word wider than that stands alone.
QStringList Fuellen(const QStringList& woerter, const QFontMetrics& fm, int breite) {
    QStringList zeilen;
    QString jetzt;
    for (const QString& wort : woerter) {
        const QString laenger = jetzt.isEmpty() ? wort : jetzt + ' ' + wort;
        // A line's first word is always taken, so a word wider than breite gets a line of its own
        // rather than none.
        if (jetzt.isEmpty() || fm.horizontalAdvance(laenger) <= breite) {
            jetzt = laenger;
            continue;
        }
        zeilen << jetzt;
        jetzt = wort;
    }
    zeilen << jetzt;
    return zeilen;
}

}  // namespace

QStringList GanzeZeilen(const QString& text, const QFontMetrics& fm, int breite) {
    QStringList zeilen;
    for (const QString& zeile : text.split('\n')) {
        // A line that fits, an empty one included, stays as it is.
        if (fm.horizontalAdvance(zeile) <= breite) {
            zeilen << zeile;
            continue;
        }
        // As few lines as the width allows, of even length: filled as full
        // as they go, a sentence would leave its last word alone on a line.
        const QStringList woerter = zeile.split(' ');
        // Binary search: oben always yields at most anzahl lines (true at breite), and unten is 0
        // or yields more. From breite 400, mitte 200 either becomes oben or unten, and so on until
        // the two lie 1 apart, in about nine steps.
        const qsizetype anzahl = Fuellen(woerter, fm, breite).size();
        int unten = 0, oben = breite;
        while (oben - unten > 1) {
            const int mitte = (unten + oben) / 2;
            if (Fuellen(woerter, fm, mitte).size() <= anzahl)
                oben = mitte;
            else
                unten = mitte;
        }
        zeilen << Fuellen(woerter, fm, oben);
    }
    return zeilen;
}

namespace {

QStyle::StandardPixmap Symbolbild(QMessageBox::Icon symbol) {
    switch (symbol) {
        case QMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
        case QMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
        case QMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
        // Information and any other icon; NoIcon never gets here, as the constructor skips the
        // pixmap.
        default: return QStyle::SP_MessageBoxInformation;
    }
}

}  // namespace

Zeilenbox::Zeilenbox(QWidget* eltern, const char* name, QMessageBox::Icon symbol, const QString& titel,
                     const QString& text, bool frage)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(name);
    setModal(true);
    setWindowTitle(titel);
    if (eltern) setWindowIcon(eltern->windowIcon());

    auto* bild = new QLabel(this);
    if (symbol != QMessageBox::NoIcon) {
        const int groesse = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        bild->setPixmap(style()->standardIcon(Symbolbild(symbol), nullptr, this).pixmap(groesse, groesse));
    }
    bild->setAlignment(Qt::AlignTop);
    text_ = new QLabel(this);
    text_->setObjectName("Text");
    text_->setTextFormat(Qt::PlainText);
    // The lines come pre-broken from GanzeZeilen; wrapping again would break them a second time.
    text_->setWordWrap(false);
    // The address in it is there to be copied.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* knoepfe = new QDialogButtonBox(this);
    // Without a question ja stays null, so the OK button leaves ja_ false.
    QPushButton* ja = nullptr;
    if (frage) {
        ja = knoepfe->addButton(QString::fromUtf8("&Ja"), QDialogButtonBox::YesRole);
        knoepfe->addButton(QString::fromUtf8("&Nein"), QDialogButtonBox::NoRole);
        ja->setDefault(true);
    } else {
        knoepfe->addButton(QString::fromUtf8("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    }
    // Every button ends the box; only "&Ja" says yes, and Escape is "&Nein".
    connect(knoepfe, &QDialogButtonBox::clicked, this, [this, ja](QAbstractButton* b) {
        // ja_ is set before done() ends exec(), so it can be read once the box is closed.
        ja_ = ja && b == ja;
        done(ja_ ? Accepted : Rejected);
    });

    auto* oben = new QHBoxLayout;
    oben->addWidget(bild, 0, Qt::AlignTop);
    oben->addWidget(text_, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(oben);
    l->addWidget(knoepfe);
    // Together with the fixed-size hint, the dialog takes exactly the size of its broken text.
    l->setSizeConstraint(QLayout::SetFixedSize);

    // What is left of the screen's width for the text, the icon, the
    // margins and the window frame taken off.
    const QScreen* schirm = eltern && eltern->screen() ? eltern->screen() : QGuiApplication::primaryScreen();
    // 640 pixels is used when no screen can be found.
    const int bildschirm = schirm ? schirm->availableGeometry().width() : 640;
    const QMargins rand = l->contentsMargins();
    // The window frame is taken as twice the style's frame width plus a fixed 16 pixels.
    const int rahmen = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 16;
    const int breite = bildschirm - rand.left() - rand.right() - bild->sizeHint().width() - oben->spacing() - rahmen;
    // std::max keeps the width at least 1 on a very narrow screen; at 1 the search loop does not
    // run, and every word stands on its own line.
    text_->setText(GanzeZeilen(text, text_->fontMetrics(), std::max(breite, 1)).join('\n'));
}

// The text as shown, its lines already broken.
QString Zeilenbox::Text() const { return text_->text(); }

bool ZeilenBoxZeigen(QWidget* eltern, const char* name, QMessageBox::Icon symbol, const QString& titel,
                     const QString& text, bool frage) {
    Zeilenbox box(eltern, name, symbol, titel, text, frage);
    box.exec();
    // True only when the click handler recorded "&Ja".
    return box.Ja();
}

}  // namespace dozo
