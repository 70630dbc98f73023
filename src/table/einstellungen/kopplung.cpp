#include "table/einstellungen/einstellform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "game/netzrolle.h"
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
    QMessageBox box(QMessageBox::NoIcon, U(Programmtitel),
                    U8("Diese Einstellung erfordert eine Auflösung von") + U(Zeilenumbruch) +
                        U8("mindestens 800 * 600 Punkten!"),
                    QMessageBox::Ok, this);
    box.setObjectName("Meldung");
    box.exec();
    d.check_gr_karten->setChecked(false);
}

void Einstellform::RegelnVerbinden() {
    Teile& d = *d_;
    // Each rule runs whenever its control's value changes, by the user or by
    // the dialog itself; a control it changes runs its own rule in turn.
    auto bei = [this](QAbstractButton* b, std::function<void(bool)> regel) {
        connect(b, &QAbstractButton::toggled, this, regel);
        regeln_.emplace_back(b, std::move(regel));
    };
    auto loeschen = [](QCheckBox* c) {
        c->setChecked(false);
        c->setEnabled(false);
    };
    bei(d.check_joker, [this, &d, loeschen](bool an) {
        if (an) {
            d.rahmen_dolle->setEnabled(false);
            d.opt_h10[0]->setChecked(true);
            loeschen(d.check_scharfer_lumo);
            loeschen(d.check_zwei_saeue);
            loeschen(d.check_supersau);
        } else {
            // A client's Dolle order is the host's.
            d.rahmen_dolle->setEnabled(!Netzspiel(t_) || IstHost(t_));
            d.check_scharfer_lumo->setEnabled(true);
            d.check_zwei_saeue->setEnabled(true);
            d.check_supersau->setEnabled(true);
        }
    });
    bei(d.check_scharfer_lumo, [&d, loeschen](bool an) {
        if (an) {
            loeschen(d.check_joker);
            d.check_koenigswerfen->setEnabled(true);
            loeschen(d.check_neunerwerfen);
        } else {
            if (d.opt_h10[0]->isChecked()) d.check_joker->setEnabled(true);
            d.check_neunerwerfen->setEnabled(true);
            loeschen(d.check_koenigswerfen);
        }
    });
    bei(d.check_soli, [this, &d, loeschen](bool an) {
        if (an) {
            // The Damen-Buben box comes back as the edit copy holds it.
            Fuellen(d.check_d_b_solo, a_->DaBu_Solo);
            d.check_d_b_solo->setEnabled(true);
            d.Check_vh_solo->setEnabled(true);
            d.Check_sopu_lumosolo->setEnabled(true);
        } else {
            loeschen(d.check_d_b_solo);
            loeschen(d.Check_vh_solo);
            loeschen(d.Check_sopu_lumosolo);
        }
    });
    // An option that only means something beside another one: free while
    // that one is ticked, else cleared and locked.
    auto haengtAb = [bei, loeschen](QCheckBox* grund, QCheckBox* folge) {
        bei(grund, [folge, loeschen](bool an) {
            if (an)
                folge->setEnabled(true);
            else
                loeschen(folge);
        });
    };
    haengtAb(d.Check_vh_solo, d.check_Hinterhand);
    haengtAb(d.Check_Sopu_fuchs, d.check_sopu_dofuchs);
    haengtAb(d.check_sopu_karlchen, d.Check_sopu_dokarlchen);
    bei(d.check_zwei_saeue, [&d, loeschen](bool an) {
        if (an) {
            d.check_supersau->setChecked(false);
            loeschen(d.check_stille_befoerderung);
            d.check_saeue_bei_tr_solo->setEnabled(true);
            d.check_saeue_ansagen->setEnabled(true);
        } else {
            d.check_supersau->setEnabled(true);
            loeschen(d.check_saeue_ansagen);
            loeschen(d.check_saeue_bei_tr_solo);
        }
    });
    bei(d.check_supersau, [&d, loeschen](bool an) {
        if (an) {
            d.check_stille_befoerderung->setEnabled(true);
            d.check_zwei_saeue->setChecked(false);
            loeschen(d.check_saeue_bei_tr_solo);
            loeschen(d.check_saeue_ansagen);
        } else {
            d.check_zwei_saeue->setEnabled(true);
            loeschen(d.check_stille_befoerderung);
        }
    });
    bei(d.opt_h10[1], [&d, loeschen](bool an) {
        if (!an) return;
        d.check_sopu_dolle->setEnabled(true);
        loeschen(d.check_joker);
    });
    bei(d.opt_h10[0], [&d, loeschen](bool an) {
        if (!an) return;
        loeschen(d.check_sopu_dolle);
        if (!d.check_scharfer_lumo->isChecked()) d.check_joker->setEnabled(true);
    });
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
    bei(d.check_gr_karten, [this](bool an) {
        if (an) GrosseKartenGesetzt();
    });
    connect(d.txt_pkt, &QLineEdit::textChanged, this, [this] { PunkteGeaendert(); });
    connect(d.txtPort, &QLineEdit::textChanged, this, [this] { PortGeaendert(); });
    connect(d.txtPort, &QLineEdit::editingFinished, this, [this] { PortPruefen(true); });
}

void Einstellform::RegelnAnwenden() {
    // Backwards: the options that exclude others (the joker, the game
    // without nines) stand first in the list and so have the last word, as
    // they have when they are ticked.
    for (auto it = regeln_.rbegin(); it != regeln_.rend(); ++it) {
        const auto& [knopf, regel] = *it;
        // Large cards ask about the screen, not about another option; their
        // rule ran when the box was filled.
        if (knopf == d_->check_gr_karten) continue;
        regel(knopf->isChecked());
    }
}

}  // namespace dozo
