#include "table/einstellungen/einstellform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <algorithm>

#include "game/netzrolle.h"
#include "game/regelfelder.h"
#include "game/regelfolgen.h"
#include "game/tisch.h"
#include "settings/dienste.h"
#include "game/ton.h"
#include "settings/arbeitskopie.h"
#include "table/einstellungen/formteile.h"
#include "table/kartenbilder.h"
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
    {&Teile::comb_spiele, &Einstellungen::Ende_nach, true},
    {&Teile::comb_Kontra, &Einstellungen::Kontra},
    {&Teile::comb_limit, &Einstellungen::Limit},
    {&Teile::comb_vorhand, &Einstellungen::Vorhand},
};

namespace {

// A rule the deal copies unchanged (Karlchen) is on at any value but 0; its
// box shows it so.
bool JederWertAn(int Einstellungen::* feld) {
    for (const Regelfeld& r : Regelfelder)
        if (r.feld == feld) return r.uebernahme == Uebernahme::Wert;
    return false;
}

}  // namespace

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
    // The option rows run once the boxes stand, not box by box; what the
    // controls show now is what the edit copy holds, touched by nobody.
    const QScopedValueRollback fuellen(fuellend_, true);
    beruehrt_.clear();
    // 1. (the games list with the other lists)
    d.txt_pkt->setText(U(std::to_string(a.Ende_bei)));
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
    for (const Teile::Listenfeld& f : Teile::listen) (d.*f.liste)->setCurrentIndex(ListeVon(f.feld).Index(a.*f.feld));
    // 8. The end-of-partie mode is always the live one; the limits are the edit copy's.
    d.txt_pkt->setEnabled(t.Einst.Abr_Option == 1);
    d.comb_spiele->setEnabled(t.Einst.Abr_Option != 1);
    EndeWaehlen(t.Einst.Abr_Option);
    // 9.
    for (int i = 1; i <= 4; ++i) {
        d.einst_name[i]->setText(U(a.Spielername[i]));
        NameMarkieren(i);
        // A style the list does not have shows none, as the other lists do.
        d.c_charakter[i]->setCurrentIndex(IndexAusStil(a.Spielstil[i]));
    }
    // 10. to 12. Every other box as its setting holds it.
    for (const Teile::Schalter& f : Teile::schalter)
        if (!f.eigenerSchritt) Fuellen(d.*f.box, JederWertAn(f.feld) && a.*f.feld != 0 ? -1 : a.*f.feld);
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

void Einstellform::DialogAuslesen() { *a_ = Gelesen(); }

Einstellungen Einstellform::Gelesen() const {
    const Teile& d = *d_;
    Einstellungen a = *a_;
    // 1., 2.
    for (int i = 1; i <= 4; ++i) {
        if (Beruehrt(d.einst_name[i])) a.Spielername[i] = NameBereinigt(d.einst_name[i]->text().toStdString(), i);
        // No style chosen keeps the one the player had.
        const int stil = StilAusIndex(d.c_charakter[i]->currentIndex());
        if (Beruehrt(d.c_charakter[i]) && stil >= 0) a.Spielstil[i] = stil;
    }
    // 3. The end mode shown is the live one.
    a.Abr_Option = !Beruehrt(d.opt_ende[1]) ? t_.Einst.Abr_Option : d.opt_ende[1]->isChecked() ? 1 : 2;
    if (Beruehrt(d.txt_pkt)) a.Ende_bei = TextAlsZahl(d.txt_pkt->text().toStdString());
    if (Beruehrt(d.opt_h10[0])) a.HerzZehn = d.opt_h10[0]->isChecked() ? -1 : 0;
    for (const Teile::Listenfeld& f : Teile::listen) {
        const int index = (d.*f.liste)->currentIndex();
        if (Beruehrt(d.*f.liste) && index >= 0) a.*f.feld = ListeVon(f.feld).Wert(index);
    }
    // 4.
    for (const Teile::Schalter& f : Teile::schalter)
        if (Beruehrt(d.*f.box)) a.*f.feld = Flag(d.*f.box);
    if (Beruehrt(d.opt_bild[0])) a.Kartenbild = d.opt_bild[0]->isChecked() ? 1 : 2;
    // The sample holds the colour whole, also beyond its three bytes.
    a.Hintergrund = d.hintergrund;
    a.Vordergrund = d.vordergrund;
    // 5.
    if (Beruehrt(d.check_welcome)) a.Willkommen = Flag(d.check_welcome);
    if (Beruehrt(d.check_tempo)) a.Karten = TempoGelesen();
    if (Beruehrt(d.check_einsammeln)) a.Einsammeln = EinsammelnGelesen();
    // 6. The port box shows the live port.
    a.Serverport = Beruehrt(d.txtPort) ? TextAlsZahl(d.txtPort->text().toStdString()) : t_.Einst.Serverport;
    return a;
}

int Einstellform::EinstellungenGeaendert() {
    Tisch& t = t_;
    const Einstellungen& e = t.Einst;
    // What closing would take, field by field against the live settings: a
    // field nobody touched holds what it held, so it differs only where a
    // rule-set file brought another value.
    const Einstellungen g = Gelesen();
    // What a difference is a change of: the rules, the partie's end (and
    // so the rules), or neither.
    enum Art { Sonst, Regel, Partieende };
    bool anders = false;
    auto zaehlen = [&](Art art, bool unterschied) {
        if (!unterschied) return;
        anders = true;
        if (art != Sonst) t.Netz.RegelnGeaendert = -1;
        if (art == Partieende) t.Netz.PartieendeGeaendert = -1;
    };
    for (int i = 1; i <= 4; ++i) {
        zaehlen(Sonst, g.Spielername[i] != e.Spielername[i]);
        zaehlen(Sonst, g.Spielstil[i] != e.Spielstil[i]);
    }
    for (const Teile::Schalter& f : Teile::schalter) zaehlen(f.regel ? Regel : Sonst, g.*f.feld != e.*f.feld);
    for (const Teile::Listenfeld& f : Teile::listen)
        zaehlen(f.partieende ? Partieende : Regel, g.*f.feld != e.*f.feld);
    for (int Einstellungen::* feld : {&Einstellungen::Hintergrund, &Einstellungen::Vordergrund,
                                      &Einstellungen::Kartenbild, &Einstellungen::Willkommen, &Einstellungen::Karten,
                                      &Einstellungen::Einsammeln, &Einstellungen::Serverport})
        zaehlen(Sonst, g.*feld != e.*feld);
    zaehlen(Sonst, a_->Rueckseite != rueckseiteBeimLaden_);
    zaehlen(Partieende, g.Abr_Option != e.Abr_Option);
    zaehlen(Partieende, g.Ende_bei != e.Ende_bei);
    zaehlen(Regel, g.HerzZehn != e.HerzZehn);
    return anders ? -1 : 0;
}

void Einstellform::Standard() {
    Teile& d = *d_;
    Tisch& t = t_;
    const bool netz = Netzspiel(t);
    // A new installation's values, each running its option's rules as a
    // click would, in an order that leaves the Damen-Buben box to the end.
    const Einstellungen v;
    Fuellen(d.check_soli, v.Solis);
    d.txt_pkt->setText(QString::number(v.Ende_bei));
    d.opt_h10[v.HerzZehn == -1 ? 0 : 1]->setChecked(true);
    d.chkIP->setChecked(false);
    d.Frame3D7->setEnabled(true);
    d.check_echtfarben->setEnabled(true);
    // Without the large-card pictures large cards stay off.
    if (!u_.bilder || u_.bilder->GrosseKartenDatei == -1) {
        d.check_gr_karten->setEnabled(true);
        d.check_gr_karten->setChecked(Bildschirm().width() > 640 && v.Gk != 0);
    }
    for (const Teile::Listenfeld& f : Teile::listen)
        (d.*f.liste)->setCurrentIndex(ListeVon(f.feld).Index(Vorgabe(f.feld)));
    EndeWaehlen(v.Abr_Option);
    if (!netz) {
        for (int i = 1; i <= 4; ++i) {
            d.einst_name[i]->setText(U(v.Spielername[i]));
            NameMarkieren(i);
            d.c_charakter[i]->setCurrentIndex(IndexAusStil(v.Spielstil[i]));
        }
    }
    d.opt_bild[v.Kartenbild == 1 ? 0 : 1]->setChecked(true);
    FarbenSetzen(v.Hintergrund, v.Vordergrund);
    // A network game collects its tricks by itself, so the box stays clear there too.
    Fuellen(d.check_einsammeln, v.Einsammeln);
    d.check_welcome->setChecked(v.Willkommen != 0);
    Fuellen(d.check_tempo, v.Karten);
    a_->Rueckseite = v.Rueckseite;
    RueckseiteZeigen();
    const bool ton = TonVerfuegbar(t) == -1;
    d.check_sprache->setEnabled(ton);
    d.Check_geraeusch->setEnabled(ton);
    Fuellen(d.check_sprache, ton ? v.Sprachausgabe : 0);
    Fuellen(d.Check_geraeusch, ton ? v.Geraeusch : 0);
    for (const Teile::Schalter& f : Teile::schalter)
        if (!f.eigenerSchritt && f.box != &Teile::check_gr_karten) Fuellen(d.*f.box, v.*f.feld);
    d.txtPort->setText(U(ZahlText(v.Serverport)));
    AllesBeruehrt(!netz);
}

void Einstellform::BeruehrungVerfolgen() {
    Teile& d = *d_;
    // Each field's control, and the control that stands for its field (a
    // group of options stands by its first).
    auto bei = [this](auto* steuerung, auto signal, const QObject* feld, std::vector<const QObject*>& felder) {
        connect(steuerung, signal, this, [this, feld] { Beruehren(feld); });
        if (std::find(felder.begin(), felder.end(), feld) == felder.end()) felder.push_back(feld);
    };
    for (const Teile::Schalter& f : Teile::schalter) bei(d.*f.box, &QAbstractButton::toggled, d.*f.box, felder_);
    for (QCheckBox* c : {d.check_welcome, d.check_tempo, d.check_einsammeln})
        bei(c, &QAbstractButton::toggled, c, felder_);
    for (const Teile::Listenfeld& f : Teile::listen)
        bei(d.*f.liste, &QComboBox::currentIndexChanged, d.*f.liste, felder_);
    for (QRadioButton* o : {d.opt_ende[1], d.opt_ende[2]}) bei(o, &QAbstractButton::toggled, d.opt_ende[1], felder_);
    for (QRadioButton* o : d.opt_h10) bei(o, &QAbstractButton::toggled, d.opt_h10[0], felder_);
    for (QRadioButton* o : d.opt_bild) bei(o, &QAbstractButton::toggled, d.opt_bild[0], felder_);
    bei(d.txt_pkt, &QLineEdit::textChanged, d.txt_pkt, felder_);
    bei(d.txtPort, &QLineEdit::textChanged, d.txtPort, felder_);
    for (int i = 1; i <= 4; ++i) {
        bei(d.einst_name[i], &QLineEdit::textChanged, d.einst_name[i], spielerfelder_);
        bei(d.c_charakter[i], &QComboBox::currentIndexChanged, d.c_charakter[i], spielerfelder_);
    }
}

void Einstellform::Beruehren(const QObject* steuerung) {
    if (!fuellend_) beruehrt_.insert(steuerung);
}

void Einstellform::AllesBeruehrt(bool spieler) {
    beruehrt_.insert(felder_.begin(), felder_.end());
    if (spieler) beruehrt_.insert(spielerfelder_.begin(), spielerfelder_.end());
}

}  // namespace dozo
