/*
 * Asks for a comment when a game is saved: KommentarEingeben shows a modal KommentarBox centred on
 * the main window and, on OK, turns the typed text into one line with KommentarZeile. The box caps
 * the text length while typing, names the contact address only when the settings hold one, and
 * enables its help button as the caller says.
 */
#include "table/kommentar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/anschrift.h"
#include "table/boxen.h"
#include "table/hilfe.h"

namespace dozo {

namespace {

// Counted in characters of the plain text.
constexpr int HoechsteLaenge = 64535;

// CR, LF, vertical tab, form feed, next line, line separator and paragraph separator.
bool IstUmbruch(QChar c) {
    return c == '\r' || c == '\n' || c == QChar(0x0B) || c == QChar(0x0C) || c == QChar(0x85) ||
           c == QChar(0x2028) || c == QChar(0x2029);
}

}  // namespace

// Each line break becomes one blank, except a break at the very start, which is dropped: "a\r\nb"
// gives "a b", "\nx" gives "x". The result is converted with toStdString, which yields UTF-8.
std::string KommentarZeile(const QString& text) {
    QString aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!IstUmbruch(c)) {
            aus += c;
            continue;
        }
        // CR LF is one line break.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (i == 0 || (i == 1 && text[0] == '\r' && text[1] == '\n')) continue;
        aus += ' ';
    }
    return aus.toStdString();
}

KommentarBox::KommentarBox(const Tisch& t, QWidget* haupt, bool hilfe)
    : QDialog(haupt, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("Kommentar_eingabe");
    HilfeseiteSetzen(this, QStringLiteral("speichern.html"));
    setModal(true);
    if (haupt) setWindowIcon(haupt->windowIcon());
    setWindowTitle(QString::fromStdString(Programmtitel + " - Partie speichern"));
    const QString lf = QString::fromStdString(Zeilenumbruch);
    // The mail sentence names the contact address of the settings; without
    // one there is nobody to mail the file to, and the sentence is left out.
    const QString adresse = Kontaktangabe(QString::fromStdString(Programmtitel), "KontaktEmail");
    const QString erklaerung =
        QString::fromUtf8("Lieber Dozorudizo-Fan,") + lf +
        QString::fromUtf8(
            "Sie können die Partie jetzt abspeichern und zu einem späteren Zeitpunkt fortsetzen.  Diese "
            "Funktion wurde auch integriert, um Ihnen die Möglichkeit zu geben, uns einen möglicherweise "
            "aufgetretenen Fehler mitteilen. Geben Sie uns in diesem Fall hier eine kurze Beschreibung des "
            "Fehlers an. Speichern Sie danach bitte das so kommentierte Spiel.") +
        (adresse.isEmpty() ? QString()
                           : QString::fromUtf8(" Senden Sie uns die entsprechende Datei bitte per Email an: ") +
                                 adresse + ".") +
        lf + QString::fromUtf8("Wir werden uns bemühen, den Fehler umgehend zu beseitigen. ") + lf +
        QString::fromUtf8("Vielen Dank für Ihre Unterstützung!");
    auto* label = new QLabel(erklaerung, this);
    label->setObjectName("Label1");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(420);
    text_ = new QPlainTextEdit(this);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setMinimumHeight(90);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        // characterCount includes the closing paragraph separator, hence the minus one.
        // setPlainText sends textChanged again, but the text is then within the limit, so this
        // does not repeat.
        if (text_->document()->characterCount() - 1 > HoechsteLaenge) {
            QTextCursor c = text_->textCursor();
            const QString gekuerzt = text_->toPlainText().left(HoechsteLaenge);
            text_->setPlainText(gekuerzt);
            c.setPosition(int(gekuerzt.size()));
            text_->setTextCursor(c);
        }
    });
    ok_ = new QPushButton("&OK", this);
    ok_->setDefault(true);
    abbrechen_ = new QPushButton("&Abbrechen", this);
    hilfe_ = new QPushButton("&Hilfe", this);
    hilfe_->setEnabled(hilfe);
    // t is captured by reference, so the Tisch must outlive the box.
    connect(hilfe_, &QPushButton::clicked, this, [&t] { t.ports.anzeige->HilfeZeigen(t, 0, "speichern"); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen_, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbrechen_);
    knoepfe->addWidget(hilfe_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(label);
    l->addWidget(text_);
    l->addLayout(knoepfe);
}

std::optional<std::string> KommentarEingeben(const Tisch& t, QWidget* haupt, bool hilfe) {
    KommentarBox box(t, haupt, hilfe);
    // The box takes its final size first so that centring uses it.
    box.adjustSize();
    FormZentrieren(&box, haupt, 0);
    // Cancel or closing gives nullopt, told apart from an empty comment, which gives an empty
    // string.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return KommentarZeile(box.Textfeld()->toPlainText());
}

}  // namespace dozo
