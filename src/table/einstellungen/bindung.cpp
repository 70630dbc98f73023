#include "table/einstellungen/einstellform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "game/netzrolle.h"
#include "game/regelfolgen.h"
#include "game/tisch.h"
#include "settings/dienste.h"
#include "game/ton.h"
#include "settings/arbeitskopie.h"
#include "table/einstellungen/formteile.h"
#include "settings/profil.h"

namespace dozo {

using namespace einstellteile;

// In the order the dialog fills them. Which option frees, locks or clears
// which is not their order's business: filling runs no dependency, and the
// dialog resolves them once the boxes stand.
const Einstellform::Teile::Schalter Einstellform::Teile::schalter[] = {
    {&Teile::check_sprache, &Einstellungen::Sprachausgabe, false, true},
    {&Teile::Check_geraeusch, &Einstellungen::Geraeusch, false, true},
    {&Teile::check_joker, &Einstellungen::Joker, true},
    {&Teile::Check_vh_solo, &Einstellungen::Vh_Solo, true},
    {&Teile::check_Hinterhand, &Einstellungen::Hh_n_solo, true},
    {&Teile::check_beep, &Einstellungen::Signal, false},
    {&Teile::check_gr_karten, &Einstellungen::Gk, false},
    {&Teile::check_echtfarben, &Einstellungen::Ef, false},
    {&Teile::check_bock, &Einstellungen::Bockrunden, true},
    {&Teile::animation, &Einstellungen::Animation, false},
    {&Teile::check_boxen, &Einstellungen::Boxen, false},
    {&Teile::Check_automatic, &Einstellungen::Automatic, false},
    {&Teile::check_iconen, &Einstellungen::Iconen, false},
    {&Teile::Check_Sopu_fuchs, &Einstellungen::Sopu_Fuchs, true},
    {&Teile::check_sopu_dofuchs, &Einstellungen::Sopu_doppelfuchs, true},
    {&Teile::check_sopu_karlchen, &Einstellungen::Sopu_karlchen, true},
    {&Teile::Check_sopu_dokarlchen, &Einstellungen::Sopu_doppelkarlchen, true},
    {&Teile::Check_sopu_lumosolo, &Einstellungen::Sopu_lumo_b_Solo, true},
    {&Teile::check_sopu_dolle, &Einstellungen::Sopu_Dollenschlag, true},
    {&Teile::check_sopu_herz, &Einstellungen::Sopu_Herzstich, true},
    {&Teile::check_d_b_solo, &Einstellungen::DaBu_Solo, true},
    {&Teile::check_neunerwerfen, &Einstellungen::Neunerwerfen, true},
    {&Teile::check_koenigswerfen, &Einstellungen::Koenigewerfen, true},
    {&Teile::check_armut, &Einstellungen::Armut, true},
    {&Teile::check_scharfer_lumo, &Einstellungen::Scharfer_Lumo, true},
    {&Teile::check_zwei_saeue, &Einstellungen::Zwei_Schweine, true},
    {&Teile::check_saeue_ansagen, &Einstellungen::Schweine_ansagen, true},
    {&Teile::check_saeue_bei_tr_solo, &Einstellungen::Schweine_b_TrSolo, true},
    {&Teile::check_supersau, &Einstellungen::Supersau, true},
    {&Teile::check_stille_befoerderung, &Einstellungen::Stille_befoerderung, true},
    {&Teile::Check_augen_zeigen, &Einstellungen::Augen_zeigen, false},
    {&Teile::Check_vollbild, &Einstellungen::Vollbild, false},
    {&Teile::check_partei, &Einstellungen::Partei_zeigen, false},
    {&Teile::check_soli, &Einstellungen::Solis, true},
};

const Einstellform::Teile::Listenfeld Einstellform::Teile::listen[] = {
    {&Teile::comb_Kontra, &Einstellungen::Kontra, 5},
    {&Teile::comb_limit, &Einstellungen::Limit, 5},
    {&Teile::comb_vorhand, &Einstellungen::Vorhand, 1},
};

// The box of a coupled option, found through the table above.
QAbstractButton* Einstellform::Regelknopf(const Regelschalter& s) const {
    const int Einstellungen::* feld = s.Feld();
    // The Dolle's order is a pair of options: on is "Erste schlägt Zweite".
    if (feld == &Einstellungen::HerzZehn) return d_->opt_h10[0];
    for (const Teile::Schalter& f : Teile::schalter)
        if (f.feld == feld) return d_->*f.box;
    return nullptr;
}

// --- The layers --------------------------------------------------------------

void Einstellform::ArbeitskopieFuellen() {
    d_->chkIP->setChecked(dienste_.IPErfragen == -1);
    dozo::ArbeitskopieFuellen(*a_, t_, rueckseiteBeimLaden_);
}

void Einstellform::DialogFuellen() {
    Teile& d = *d_;
    Tisch& t = t_;
    Einstellungen& a = *a_;
    // The option rows run once the boxes stand, not box by box.
    const QScopedValueRollback fuellen(fuellend_, true);
    // 1.
    d.txt_pkt->setText(U(std::to_string(a.Ende_bei)));
    d.comb_spiele->setCurrentIndex(EndeNachIndex(a.Ende_nach));
    // 2. A small screen has no room for the chooser's button and shows back 5.
    if (BildschirmKlein()) {
        d.knopf_rueckseite->hide();
        a.Rueckseite = 5;
    }
    // 3.
    if (TonVerfuegbar(t) == -1) {
        d.check_sprache->setEnabled(true);
        d.Check_geraeusch->setEnabled(true);
        Fuellen(d.check_sprache, a.Sprachausgabe);
        Fuellen(d.Check_geraeusch, a.Geraeusch);
    } else {
        d.check_sprache->setEnabled(false);
        d.Check_geraeusch->setEnabled(false);
        d.check_sprache->setChecked(false);
        d.Check_geraeusch->setChecked(false);
    }
    // 4.
    RueckseiteZeigen();
    // 5., 6.
    d.opt_bild[a.Kartenbild == 1 ? 0 : 1]->setChecked(true);
    d.opt_h10[a.HerzZehn == -1 ? 0 : 1]->setChecked(true);
    // 7. An entry the list does not have shows none.
    for (const Teile::Listenfeld& f : Teile::listen) {
        const int wert = a.*f.feld;
        (d.*f.liste)->setCurrentIndex(wert >= 0 && wert <= f.hoechst ? wert : -1);
    }
    // 8. The end-of-partie mode is always the live one; the limits are the edit copy's.
    d.txt_pkt->setEnabled(t.Einst.Abr_Option == 1);
    d.comb_spiele->setEnabled(t.Einst.Abr_Option != 1);
    EndeWaehlen(t.Einst.Abr_Option);
    // 9.
    for (int i = 1; i <= 4; ++i) {
        d.einst_name[i]->setText(U(a.Spielername[i]));
        NameMarkieren(i);
        const int index = IndexAusStil(a.Spielstil[i]);
        if (index >= 0) d.c_charakter[i]->setCurrentIndex(index);
    }
    // 10. to 12. Every other box as its setting holds it.
    for (const Teile::Schalter& f : Teile::schalter)
        if (!f.eigenerSchritt) Fuellen(d.*f.box, a.*f.feld);
    FarbenSetzen(a.Hintergrund, a.Vordergrund);
    // The welcome window writes 1 for on; any value but 0 is on.
    d.check_welcome->setChecked(a.Willkommen != 0);
    FuellenTempo();
    Fuellen(d.check_einsammeln, a.Einsammeln);
    // 13.
    d.txtPort->setText(U(ZahlText(t.Einst.Serverport)));
    RegelnAnwenden();
}

void Einstellform::FuellenTempo() {
    // In a network game brisk play is forced and the box shows it; the
    // user's own choice stays what the live settings hold.
    Fuellen(d_->check_tempo, Netzspiel(t_) ? -1 : a_->Karten);
}

int Einstellform::TempoGelesen() const {
    if (Netzspiel(t_)) return t_.Einst.Karten;
    return Flag(d_->check_tempo);
}

int Einstellform::EinsammelnGelesen() const {
    // A network game collects every trick by itself; the box shows that and
    // the user's own choice stays.
    if (Netzspiel(t_)) return t_.Einst.Einsammeln;
    return Flag(d_->check_einsammeln);
}

void Einstellform::DialogAuslesen() {
    Teile& d = *d_;
    Einstellungen& a = *a_;
    // 1., 2.
    for (int i = 1; i <= 4; ++i) {
        a.Spielername[i] = NameBereinigt(d.einst_name[i]->text().toStdString(), i);
        // No style chosen keeps the one the player had.
        const int stil = StilAusIndex(d.c_charakter[i]->currentIndex());
        if (stil >= 0) a.Spielstil[i] = stil;
    }
    // 3.
    a.Abr_Option = d.opt_ende[1]->isChecked() ? 1 : 2;
    a.Ende_bei = TextAlsZahl(d.txt_pkt->text().toStdString());
    if (d.comb_spiele->currentIndex() >= 0) a.Ende_nach = d.comb_spiele->currentIndex() * 4 + 4;
    a.HerzZehn = d.opt_h10[0]->isChecked() ? -1 : 0;
    for (const Teile::Listenfeld& f : Teile::listen)
        if ((d.*f.liste)->currentIndex() >= 0) a.*f.feld = (d.*f.liste)->currentIndex();
    // 4.
    for (const Teile::Schalter& f : Teile::schalter) a.*f.feld = Flag(d.*f.box);
    a.Kartenbild = d.opt_bild[0]->isChecked() ? 1 : 2;
    a.Hintergrund = d.hintergrund;
    a.Vordergrund = d.vordergrund;
    // 5.
    a.Willkommen = Flag(d.check_welcome);
    a.Karten = TempoGelesen();
    a.Einsammeln = EinsammelnGelesen();
    // 6.
    a.Serverport = TextAlsZahl(d.txtPort->text().toStdString());
}

int Einstellform::EinstellungenGeaendert() {
    Teile& d = *d_;
    Tisch& t = t_;
    const Einstellungen& e = t.Einst;
    bool anders = false;
    auto regel = [&](bool unterschied) {
        if (unterschied) {
            anders = true;
            t.Netz.RegelnGeaendert = -1;
        }
    };
    auto partieende = [&](bool unterschied) {
        if (unterschied) {
            regel(true);
            t.Netz.PartieendeGeaendert = -1;
        }
    };
    auto sonst = [&](bool unterschied) { anders = anders || unterschied; };

    for (int i = 1; i <= 4; ++i) {
        sonst(d.einst_name[i]->text().toStdString() != e.Spielername[i]);
        const int stil = StilAusIndex(d.c_charakter[i]->currentIndex());
        sonst(stil >= 0 && stil != e.Spielstil[i]);
    }
    for (const Teile::Schalter& f : Teile::schalter) {
        const bool unterschied = Flag(d.*f.box) != e.*f.feld;
        if (f.regel)
            regel(unterschied);
        else
            sonst(unterschied);
    }
    sonst(d.hintergrund != e.Hintergrund);
    sonst(a_->Rueckseite != rueckseiteBeimLaden_);
    sonst(d.vordergrund != e.Vordergrund);
    sonst((e.Kartenbild == 2 && d.opt_bild[0]->isChecked()) || (e.Kartenbild == 1 && d.opt_bild[1]->isChecked()));
    partieende(!(e.Abr_Option == 1 || e.Abr_Option == 2) || !d.opt_ende[e.Abr_Option]->isChecked());
    partieende(TextAlsZahl(d.txt_pkt->text().toStdString()) != e.Ende_bei);
    partieende(d.comb_spiele->currentIndex() >= 0 && d.comb_spiele->currentIndex() * 4 + 4 != e.Ende_nach);
    regel((e.HerzZehn == 0 && d.opt_h10[0]->isChecked()) || (e.HerzZehn == -1 && d.opt_h10[1]->isChecked()));
    for (const Teile::Listenfeld& f : Teile::listen) {
        const int index = (d.*f.liste)->currentIndex();
        regel(index >= 0 && index != e.*f.feld);
    }
    sonst(Flag(d.check_welcome) != (e.Willkommen != 0 ? -1 : 0));
    sonst(TempoGelesen() != e.Karten);
    sonst(EinsammelnGelesen() != e.Einsammeln);
    sonst(TextAlsZahl(d.txtPort->text().toStdString()) != e.Serverport);
    return anders ? -1 : 0;
}

}  // namespace dozo
