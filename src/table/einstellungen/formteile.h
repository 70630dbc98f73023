#pragma once
// The settings dialog's controls and the helpers its files share: the
// pages are built in seiten.cpp, the controls bound to the settings in
// bindung.cpp, the options that enable and clear each other coupled in
// kopplung.cpp, and the commands and the opening run in einstellform.cpp.
#include <QCheckBox>
#include <QScrollArea>
#include <QColor>
#include <QString>
#include <array>
#include <cstdlib>
#include <string>

#include "game/einstellungen.h"
#include "table/einstellungen/einstellform.h"
#include "settings/optionen.h"
#include "table/text.h"

namespace dozo {

namespace einstellteile {

inline QString U8(const char* s) { return QString::fromUtf8(s); }

// A check box holds 0 or 1; it is filled from a flag by the flag's absolute
// value, and only a ticked box reads back as -1.
inline int Haken(const QCheckBox* c) { return c->isChecked() ? 1 : 0; }
inline int Flag(const QCheckBox* c) { return HakenGesetzt(Haken(c)); }
// A file may hold any number in a flag, the smallest one too, which has no
// absolute value of 32 bits: the two values that tick the box are compared.
inline void Fuellen(QCheckBox* c, int flag) { c->setChecked(flag == -1 || flag == 1); }

inline QColor Farbe(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
inline int Rgb(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

}  // namespace einstellteile

struct Einstellform::Teile {
    QTabWidget* TabStrip1;
    std::array<QWidget*, 7> einst_rahmen{};
    std::array<QScrollArea*, 7> rollen{};  // each page's scroll area

    // Page 1
    QGroupBox* Frame4;
    std::array<QRadioButton*, 3> opt_ende{};
    QButtonGroup* endeGruppe;
    QLineEdit* txt_pkt;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* comb_spiele;
    QComboBox* comb_vorhand;
    QComboBox* comb_Kontra;
    QComboBox* comb_limit;
    std::array<QLabel*, 3> listentexte{};  // the three lists' captions
    QGroupBox* rahmen_dolle;
    std::array<QRadioButton*, 2> opt_h10{};
    QGroupBox* Frame6;
    QCheckBox* Check_Sopu_fuchs;
    QCheckBox* check_sopu_dofuchs;
    QCheckBox* check_sopu_karlchen;
    QCheckBox* Check_sopu_dokarlchen;
    QCheckBox* Check_sopu_lumosolo;
    QCheckBox* check_sopu_dolle;
    QCheckBox* check_sopu_herz;
    QGroupBox* Frame7;
    QCheckBox* check_scharfer_lumo;
    QCheckBox* check_joker;
    QCheckBox* check_koenigswerfen;
    QCheckBox* check_neunerwerfen;
    QCheckBox* check_armut;
    QCheckBox* check_zwei_saeue;
    QCheckBox* check_saeue_ansagen;
    QCheckBox* check_saeue_bei_tr_solo;
    QCheckBox* check_supersau;
    QCheckBox* check_stille_befoerderung;
    QCheckBox* check_soli;
    QCheckBox* check_d_b_solo;
    QCheckBox* Check_vh_solo;
    QCheckBox* check_Hinterhand;
    QCheckBox* check_bock;

    // Page 2
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    std::array<QLineEdit*, 5> einst_name{};
    std::array<QComboBox*, 5> c_charakter{};

    // Page 3
    QGroupBox* Frame3D7;
    std::array<QRadioButton*, 2> opt_bild{};
    QLabel* franzbild;
    QLabel* deutschbild;
    QLabel* co_info;
    QLabel* Picture6;
    QLabel* beispieltext;
    int hintergrund = 0;
    int vordergrund = 0;
    QPushButton* Command9;
    QPushButton* Command10;
    QLabel* rueckseite;
    QPushButton* knopf_rueckseite;
    QCheckBox* Check_augen_zeigen;
    QCheckBox* check_partei;
    QCheckBox* Check_vollbild;
    QCheckBox* animation;
    QCheckBox* check_iconen;
    QGroupBox* Frame3D8;
    QCheckBox* check_gr_karten;
    QCheckBox* check_echtfarben;

    // Page 4
    QGroupBox* Frame1;
    QCheckBox* check_boxen;
    QCheckBox* Check_automatic;
    QCheckBox* check_tempo;
    QCheckBox* check_einsammeln;
    QCheckBox* check_welcome;

    // Page 5
    QLabel* txt_soundkarte;
    QCheckBox* check_sprache;
    QCheckBox* Check_geraeusch;
    QCheckBox* check_beep;

    // Page 6
    QLineEdit* txtPort;
    QCheckBox* chkIP;
    QLabel* Label9;
    QLineEdit* txtProxy;

    // Every page
    QCheckBox* speichern_jn;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command7;
    QPushButton* Command4;
    QPushButton* Command3;
    QPushButton* Command5;
    QPushButton* Command6;

    // A setting a check box shows: filled by the flag's absolute value,
    // read back as a flag, and compared with the live value when the dialog
    // closes. `regel`: a change of it is a change of the rules, which a
    // network game sends to its clients. `eigenerSchritt`: the box is
    // filled by a step of its own (the sound boxes, by the sound device).
    struct Schalter {
        QCheckBox* Teile::* box;
        int Einstellungen::* feld;
        bool regel;
        bool eigenerSchritt = false;
    };
    static const Schalter schalter[];
    // A setting a list shows by its entry (the entries the field's
    // Dialogliste gives); a value the list has no entry for shows none, and
    // no entry chosen keeps the value. `partieende`: a change of it is a
    // change of the partie's end too, which a host sends at once.
    struct Listenfeld {
        QComboBox* Teile::* liste;
        int Einstellungen::* feld;
        bool partieende = false;
    };
    static const Listenfeld listen[];
};

}  // namespace dozo
