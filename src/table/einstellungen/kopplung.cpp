#include "table/einstellungen/einstellform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

#include "game/netzrolle.h"
#include "game/regelfolgen.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "settings/arbeitskopie.h"
#include "table/einstellungen/formteile.h"
#include "settings/profil.h"

namespace dozo {

using namespace einstellteile;

// --- Field handlers ----------------------------------------------------------

void Einstellform::NameMarkieren(int sitz) {
    // A name the dialog has just filled in stands selected, so typing replaces it.
    d_->einst_name[sitz]->setSelection(0, 13);
}

void Einstellform::NameGeaendert(int sitz) {
    // Only what the dialog puts in is selected; the user's typing is left
    // where it is, so a name is never cut behind the caret.
    if (!d_->einst_name[sitz]->isModified()) NameMarkieren(sitz);
}

void Einstellform::PunkteGeaendert() {
    QLineEdit* e = d_->txt_pkt;
    if (PunktetextGueltig(e->text().toStdString())) return;
    QApplication::beep();
    const QSignalBlocker sperre(e);
    e->setText(U(ZahlText(t_.Einst.Ende_bei)));
    e->setProperty("vorher", e->text());
    e->setSelection(0, 3);
}

bool Einstellform::PortPruefen(bool verlassen) {
    QLineEdit* e = d_->txtPort;
    if (portMeldung_) return false;
    const Portbefund befund = PorttextPruefen(e->text().toStdString(), verlassen);
    if (befund == Portbefund::Gut) return true;
    std::string text = "Die Portadresse muß größer als Null sein!";
    if (befund == Portbefund::ZuGross)
        text = "Die Portadresse darf nicht größer als " + std::to_string(SpielportGroesste) + " sein!";
    else if (befund == Portbefund::ZuKlein)
        text = "Die Portadresse muß mindestens " + std::to_string(SpielportKleinste) +
               " sein! Die Portadressen darunter gehören dem System.";
    QMessageBox box(QMessageBox::NoIcon, U(Programmtitel), U(text), QMessageBox::Ok, this);
    box.setObjectName("Meldung");
    portMeldung_ = true;
    box.exec();
    portMeldung_ = false;
    const QSignalBlocker sperre(e);
    // The live port is kept when it is a game port; one from an older store
    // that is not gives way to the usual port.
    e->setText(U(ZahlText(SpielportGueltig(t_.Einst.Serverport) ? t_.Einst.Serverport : Standardspielport)));
    return false;
}

void Einstellform::PortGeaendert() { PortPruefen(false); }

void Einstellform::FranzoesischeBeschriftung() {
    d_->check_saeue_bei_tr_solo->setText(U8("auch bei Karo-Solo"));
    d_->check_sopu_herz->setText(U8("Herzstich"));
    d_->check_d_b_solo->setText(U8("Damen-Buben-Solo"));
}

void Einstellform::DeutscheBeschriftung() {
    d_->check_saeue_bei_tr_solo->setText(U8("auch bei Schellen-Solo"));
    d_->check_sopu_herz->setText(U8("Rotstich"));
    d_->check_d_b_solo->setText(U8("Ober-Unter-Solo"));
}

void Einstellform::GrosseKartenGesetzt() {
    Teile& d = *d_;
    if (Bildschirm().width() >= 800) {
        d.check_echtfarben->setChecked(true);
        return;
    }
    // The screen decides, also while the dialog is filled: large cards go
    // off, and that is a change.
    beruehrt_.insert(d.check_gr_karten);
    QMessageBox box(QMessageBox::NoIcon, U(Programmtitel),
                    U8("Diese Einstellung erfordert eine Auflösung von") + U(Zeilenumbruch) +
                        U8("mindestens 800 * 600 Punkten!"),
                    QMessageBox::Ok, this);
    box.setObjectName("Meldung");
    box.exec();
    d.check_gr_karten->setChecked(false);
}

// --- The coupled options -------------------------------------------------------

bool Einstellform::Gilt(const Regelfolge& f) const { return Regelknopf(f.grund)->isChecked() == f.grundAn; }

void Einstellform::RegelSetzen(const Regelschalter& s, bool an) {
    if (s.Feld() == &Einstellungen::HerzZehn)
        d_->opt_h10[an ? 0 : 1]->setChecked(true);
    else
        Regelknopf(s)->setChecked(an);
}

void Einstellform::FolgenAnwenden(const Regelschalter& grund) {
    for (const Regelfolge& f : Regelfolgen) {
        if (f.grund.Feld() != grund.Feld()) continue;
        // What the option rules, set or freed, stands before the player as
        // the box shows it: it is taken so, not as the file held it.
        Beruehren(Regelknopf(f.folge));
        if (Gilt(f)) RegelSetzen(f.folge, f.folgeAn);
    }
}

void Einstellform::SperrenSetzen() {
    // An option is locked while any row that locks it holds, and free again
    // once none does; it keeps the value the row gave it.
    auto sperren = [this](const Regelschalter& s, bool gesperrt) {
        if (s.Feld() == &Einstellungen::HerzZehn)
            // A client's Dolle order is the host's.
            d_->rahmen_dolle->setEnabled(!gesperrt && (!Netzspiel(t_) || IstHost(t_)));
        else
            Regelknopf(s)->setEnabled(!gesperrt);
    };
    for (const Regelfolge& f : Regelfolgen)
        if (f.sperrt) sperren(f.folge, false);
    for (const Regelfolge& f : Regelfolgen)
        if (f.sperrt && Gilt(f)) sperren(f.folge, true);
}

void Einstellform::RegelnVerbinden() {
    Teile& d = *d_;
    // A change of an option, by the user or by a row, runs the rows that
    // depend on it, and so on down the chain; filling the dialog runs them
    // once afterwards, in order, as the deal does.
    std::vector<const int Einstellungen::*> verbunden;
    for (const Regelfolge& f : Regelfolgen) {
        if (std::find(verbunden.begin(), verbunden.end(), f.grund.Feld()) != verbunden.end()) continue;
        verbunden.push_back(f.grund.Feld());
        connect(Regelknopf(f.grund), &QAbstractButton::toggled, this, [this, grund = f.grund] {
            if (fuellend_) return;
            FolgenAnwenden(grund);
            SperrenSetzen();
        });
    }
    // The Damen-Buben box comes back as the edit copy holds it.
    connect(d.check_soli, &QAbstractButton::toggled, this, [this](bool an) {
        if (an && !fuellend_) Fuellen(d_->check_d_b_solo, a_->DaBu_Solo);
    });
    auto bei = [this](QAbstractButton* b, std::function<void(bool)> regel) {
        connect(b, &QAbstractButton::toggled, this, regel);
        anzeigen_.emplace_back(b, std::move(regel));
    };
    bei(d.opt_ende[1], [&d](bool an) {
        if (!an) return;
        d.txt_pkt->setEnabled(true);
        d.comb_spiele->setEnabled(false);
    });
    bei(d.opt_ende[2], [&d](bool an) {
        if (!an) return;
        d.comb_spiele->setEnabled(true);
        d.txt_pkt->setEnabled(false);
    });
    bei(d.opt_bild[0], [this](bool an) {
        if (an) FranzoesischeBeschriftung();
    });
    bei(d.opt_bild[1], [this](bool an) {
        if (an) DeutscheBeschriftung();
    });
    // Large cards ask about the screen, not about another option.
    connect(d.check_gr_karten, &QAbstractButton::toggled, this, [this](bool an) {
        if (an) GrosseKartenGesetzt();
    });
    connect(d.txt_pkt, &QLineEdit::textChanged, this, [this] { PunkteGeaendert(); });
    connect(d.txtPort, &QLineEdit::textChanged, this, [this] { PortGeaendert(); });
    connect(d.txtPort, &QLineEdit::editingFinished, this, [this] { PortPruefen(true); });
}

void Einstellform::RegelnAnwenden() {
    // One pass in order, as the deal resolves the rules in force, so a
    // file's combination shows as it is played (still under the filling
    // mark: a row sets no chain going).
    for (const Regelfolge& f : Regelfolgen)
        if (Gilt(f)) RegelSetzen(f.folge, f.folgeAn);
    SperrenSetzen();
    for (const auto& [knopf, anzeige] : anzeigen_) anzeige(knopf->isChecked());
}

}  // namespace dozo
