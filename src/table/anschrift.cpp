/*
 * Builds the contact box. Contact details are read from the per-user settings store and joined
 * into labelled lines, and the box shows them as plain text beside the logo in a fixed-size dialog
 * with OK and homepage buttons. AnschriftZeigen creates the box, centres it over the main window,
 * runs it modally and returns which button closed it.
 */
#include "table/anschrift.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "settings/registrierung.h"
#include "table/symbolbilder.h"

namespace dozo {

// These are the same keys Kontaktzeilen reads, in that order; Kontaktzeilen puts the web page line
// between the e-mail and the register entry.
const char* const KontaktSchluessel[7] = {"KontaktFirma",   "KontaktAnschrift",       "KontaktTelefon",
                                          "KontaktFax",     "KontaktEmail",           "KontaktHandelsregister",
                                          "KontaktVerantwortlich"};

QString Kontaktangabe(const QString& programmtitel, const char* schluessel) {
    // Unset keys read as an empty string, and the trim makes a value of blanks only count as unset
    // too.
    return Registrierung(programmtitel).Lesen(schluessel, QString()).trimmed();
}

QString Kontaktzeilen(const QString& programmtitel) {
    auto wert = [&programmtitel](const char* schluessel) { return Kontaktangabe(programmtitel, schluessel); };
    QStringList z;
    // A line is added only for a filled-in value, with its label in front. For example, an empty
    // telephone value gives no "Tel.: " line at all.
    auto zeile = [&z](const QString& vor, const QString& w) {
        if (!w.isEmpty()) z << vor + w;
    };
    zeile({}, wert("KontaktFirma"));
    zeile({}, wert("KontaktAnschrift"));
    zeile("Tel.: ", wert("KontaktTelefon"));
    zeile("Fax: ", wert("KontaktFax"));
    zeile("E-Mail: ", wert("KontaktEmail"));
    // The web page does not come from the contact keys but from WebseiteAdresse. It is listed only
    // when that address is not empty.
    const QUrl seite = WebseiteAdresse(programmtitel, Webseite::Homepage);
    if (!seite.isEmpty()) z << "Internet: " + seite.toString();
    zeile({}, wert("KontaktHandelsregister"));
    zeile({}, wert("KontaktVerantwortlich"));
    // With nothing filled in, the list is empty and so is the result; the box then shows its
    // notice instead.
    return z.join('\n');
}

AnschriftBox::AnschriftBox(const Tisch& t, QWidget* haupt) : QDialog(haupt) {
    setObjectName("anschrift");
    HilfeseiteSetzen(this, QStringLiteral("programminfo.html"));
    setWindowTitle(QString::fromUtf8("Autorenkontakt"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QString titel = QString::fromStdString(Programmtitel);

    auto* logo = new QLabel(this);
    logo->setPixmap(Logobild(64));
    logo->setAlignment(Qt::AlignTop);
    auto* bitte = new QLabel(QString::fromUtf8("Bei Fragen, Anregungen oder einem Anfall von Kaufrausch wenden Sie "
                                               "sich bitte vertrauensvoll an uns:"),
                             this);
    bitte->setWordWrap(true);
    bitte->setFixedWidth(300);
    angaben_ = new QLabel(this);
    angaben_->setObjectName("Label2");
    // The details come from the settings store: shown as they are, never as markup.
    angaben_->setTextFormat(Qt::PlainText);
    angaben_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QString zeilen = Kontaktzeilen(titel);
    angaben_->setText(zeilen.isEmpty() ? QString::fromUtf8("Es sind keine Kontaktangaben eingetragen.") : zeilen);

    ok_ = new QPushButton(QString::fromUtf8("&OK"), this);
    ok_->setDefault(true);
    homepage_ = new QPushButton(QString::fromUtf8("&Zur Homepage"), this);
    homepage_->setAutoDefault(false);
    // The button can only be used when there is a homepage address, the same test Kontaktzeilen
    // uses for its web line.
    homepage_->setEnabled(!WebseiteAdresse(titel, Webseite::Homepage).isEmpty());
    // OK closes by reject and leaves antwort_ at its default Ok; only the homepage button sets
    // Homepage before accepting.
    connect(ok_, &QPushButton::clicked, this, &QDialog::reject);
    connect(homepage_, &QPushButton::clicked, this, [this] {
        antwort_ = AnschriftAntwort::Homepage;
        accept();
    });

    auto* texte = new QVBoxLayout;
    texte->addWidget(bitte);
    texte->addSpacing(6);
    texte->addWidget(angaben_);
    texte->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(logo, 0, Qt::AlignTop);
    oben->addLayout(texte, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(homepage_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(oben);
    l->addLayout(knoepfe);
    // The fixed size constraint keeps the dialog at the size its layout asks for, so the user
    // cannot resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);
}

AnschriftAntwort AnschriftZeigen(const Tisch& t, QWidget* haupt) {
    AnschriftBox box(t, haupt);
    // The box is sized to its contents first, so FormZentrieren centres it by its real size.
    box.adjustSize();
    FormZentrieren(&box, haupt, 0);
    box.exec();
    return box.Antwort();
}

}  // namespace dozo
