/*
 * Builds the settings dialog's six pages and moves values between its controls, the edit copy
 * t.Arbeitskopie and the live settings t.Einst. The constructor makes the controls in Teile, ties
 * dependent options together (RegelnVerbinden) and ends with Laden, which fills the edit copy from
 * the live settings and the controls from the edit copy, then locks what a network game fixes.
 * Schliessen compares the controls with the live settings, reads them into the edit copy, writes
 * the INI file and registry when asked, and makes the edit copy live. Offline the dialog is modal;
 * in a network game it stays open and reports through Geschlossen.
 */
#include "settings/fenster/einstellform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdlib>

#include "game/ton.h"
#include "game/tisch.h"
#include "settings/arbeitskopie.h"
#include "settings/fehlertext.h"
#include "settings/fenster/regelsatzdialog.h"
#include "settings/fenster/rueckseitenwahl.h"
#include "settings/optionen.h"
#include "settings/profil.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"
#include "table/registrierung.h"

namespace dozo {

namespace {

// The literals hold umlauts and are read as UTF-8; U does the same for a std::string through
// fromStdString.
QString U8(const char* s) { return QString::fromUtf8(s); }
QString U(const std::string& s) { return QString::fromStdString(s); }

// A check box holds 0 or 1; it is filled from a flag by the flag's absolute
// value, and only a ticked box reads back as -1.
int Haken(const QCheckBox* c) { return c->isChecked() ? 1 : 0; }
int Flag(const QCheckBox* c) { return HakenGesetzt(Haken(c)); }
// std::abs lets a stored 1 tick the box as well as -1; 0 or any other value, such as 2, leaves it
// clear.
void Fuellen(QCheckBox* c, int flag) { c->setChecked(std::abs(flag) == 1); }

// Colours are packed with red in the lowest byte, green in the next and blue in the third, so
// 0x0000FF gives pure red.
QColor Farbe(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
// The inverse of Farbe: red 255 alone packs to 255, and blue 255 alone packs to 16711680.
int Rgb(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

// What the user may type into a box is limited to n characters; text the
// dialog itself puts there is shown whole, so a longer value from a file is
// neither cut nor taken for a change.
void Hoechstlaenge(QLineEdit* e, int n) {
    // textEdited fires only for the user's own edits, not for setText, which is why text the
    // dialog puts in is never cut. An edit is undone only when it leaves the text over n
    // characters and longer than before, so deleting from an overlong value still works. The caret
    // goes back by the number of characters inserted: with n 3, typing a fourth digit at the end
    // of "123" restores "123" with the caret at 3.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, n](const QString& neu) {
        const QString alt = e->property("vorher").toString();
        if (neu.size() > n && neu.size() > alt.size()) {
            const int pos = e->cursorPosition() - (neu.size() - alt.size());
            e->setText(alt);
            e->setCursorPosition(std::max(0, pos));
        }
    });
    // textChanged fires for setText as well, so "vorher" always holds the last text the box kept,
    // which the handler above restores.
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) { e->setProperty("vorher", t); });
}

}  // namespace

// The dialog's controls are created with parents, so Qt deletes them with the dialog; the struct
// itself is held through d_ and deleted in the destructor. Each field carries its control's object
// name.
struct Einstellform::Teile {
    QTabWidget* TabStrip1;
    // Slot 0 stays empty so that the index is the page number 1 to 6; the tab index is one less.
    std::array<QWidget*, 7> einst_rahmen{};

    // Page 1
    QGroupBox* Frame4;
    // Slots 1 and 2 match the values 1 and 2 of Abr_Option; slot 0 is unused.
    std::array<QRadioButton*, 3> opt_ende{};
    QButtonGroup* endeGruppe;
    QLineEdit* txt_pkt;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* comb_spiele;
    QComboBox* comb_vorhand;
    QComboBox* comb_Kontra;
    QComboBox* comb_limit;
    QGroupBox* rahmen_dolle;
    // Slot 0 (first beats second) stands for HerzZehn -1, and slot 1 for 0.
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
    // Indexed by seat 1 to 4, as c_charakter is; slot 0 stays empty.
    std::array<QLineEdit*, 5> einst_name{};
    std::array<QComboBox*, 5> c_charakter{};

    // Page 3
    QGroupBox* Frame3D7;
    // Slot 0 (French) stands for Kartenbild 1, and slot 1 for 2.
    std::array<QRadioButton*, 2> opt_bild{};
    QLabel* franzbild;
    QLabel* deutschbild;
    QLabel* co_info;
    QLabel* Picture6;
    QLabel* beispieltext;
    // The two colours the preview shows, packed as Farbe reads them; they live only here until
    // DialogAuslesen copies them into the edit copy.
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
};

namespace {

// Each helper creates the control under its parent, which owns it from then on, and gives it its
// object name.
QCheckBox* Haekchen(QWidget* eltern, const char* name, const char* text) {
    auto* c = new QCheckBox(U8(text), eltern);
    c->setObjectName(U8(name));
    return c;
}

QRadioButton* Option(QWidget* eltern, const char* name, const char* text) {
    auto* o = new QRadioButton(U8(text), eltern);
    o->setObjectName(U8(name));
    return o;
}

QGroupBox* Rahmen(QWidget* eltern, const char* name, const char* text) {
    auto* g = new QGroupBox(U8(text), eltern);
    g->setObjectName(U8(name));
    return g;
}

QComboBox* Liste(QWidget* eltern, const char* name, const QStringList& eintraege) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(U8(name));
    c->addItems(eintraege);
    // Like any list it starts with no entry chosen, so a value it cannot
    // show is not taken for its first entry.
    c->setCurrentIndex(-1);
    return c;
}

QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* k = new QPushButton(U8(text), eltern);
    k->setObjectName(U8(name));
    // Only Command1 is the default button; otherwise any focused button would take Enter.
    k->setAutoDefault(false);
    return k;
}

QLabel* Beschriftung(QWidget* eltern, const char* name, const char* text, QWidget* partner = nullptr) {
    auto* l = new QLabel(U8(text), eltern);
    l->setObjectName(U8(name));
    // The partner takes the focus when the label's & shortcut is pressed.
    if (partner) l->setBuddy(partner);
    return l;
}

// Entry 0 forbids the call and entries 1 to 5 allow it up to that trick, so the list index equals
// the Kontra or Limit value 0 to 5.
QStringList Ansagestufen() {
    QStringList l{U8("unzulässig")};
    for (int n = 1; n <= 5; ++n) l << QString("bis einschließlich %1. Stich").arg(n);
    return l;
}

}  // namespace

// Builds and lays out every page, wires the rules and buttons, and only then calls Laden. Because
// the rules are connected before the controls are filled, filling already runs them.
Einstellform::Einstellform(Tisch& t, QWidget* haupt, Einstellumgebung u)
    : QDialog(haupt, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      d_(new Teile),
      t_(t),
      u_(std::move(u)) {
    setObjectName("einstellform");
    Teile& d = *d_;

    // --- Page 1: the rules ---------------------------------------------------
    d.TabStrip1 = new QTabWidget(this);
    d.TabStrip1->setObjectName("TabStrip1");
    // Row 0 is empty so that a row's number is its page number.
    const char* const reiter[7][2] = {{nullptr, nullptr},
                                      {"Spiel&regeln", "Einstellen der Spielregeln, Sonderpunkte etc."},
                                      {"S&pieler", "Spielernamen und Spielstärke"},
                                      {"&Oberfläche", "Kartensatz und Farben festlegen"},
                                      {"&Bedienung", "Alles um die Bedienung zu erleichtern"},
                                      {"&Audio", "Sprachausgabe und Geräusche"},
                                      {"&Netzwerk", "Netzwerkparameter"}};
    for (int i = 1; i <= 6; ++i) {
        d.einst_rahmen[i] = new QWidget;
        d.einst_rahmen[i]->setObjectName(QString("einst_rahmen(%1)").arg(i));
        d.TabStrip1->addTab(d.einst_rahmen[i], U8(reiter[i][0]));
        d.TabStrip1->setTabToolTip(i - 1, U8(reiter[i][1]));
    }

    QWidget* s1 = d.einst_rahmen[1];
    d.Frame4 = Rahmen(s1, "Frame4", "&Ende der Partie");
    d.opt_ende[1] = Option(d.Frame4, "opt_ende(1)", "bei Überschreiten von");
    d.opt_ende[2] = Option(d.Frame4, "opt_ende(2)", "&nach");
    // The ids 1 and 2 equal the Abr_Option values; EndeWaehlen lifts the group's exclusiveness to
    // clear both options.
    d.endeGruppe = new QButtonGroup(this);
    d.endeGruppe->addButton(d.opt_ende[1], 1);
    d.endeGruppe->addButton(d.opt_ende[2], 2);
    d.txt_pkt = new QLineEdit(d.Frame4);
    d.txt_pkt->setObjectName("txt_pkt");
    // Three characters, because the points limit has at most three digits.
    Hoechstlaenge(d.txt_pkt, 3);
    d.txt_pkt->setFixedWidth(d.txt_pkt->fontMetrics().horizontalAdvance("0000") + 12);
    d.Label1 = Beschriftung(d.Frame4, "Label1", "Punkten");
    QStringList runden;
    // The entries run from "1" to EndeNachEintraege. DialogAuslesen turns list index i into
    // Ende_nach 4i+4, so index 5 (shown as "6") gives 24.
    for (int i = 1; i <= EndeNachEintraege; ++i) runden << QString::number(i);
    d.comb_spiele = Liste(d.Frame4, "comb_spiele", runden);
    d.Label2 = Beschriftung(d.Frame4, "Label2", "Runden");
    // Clicks on the two labels go through eventFilter, which selects the option beside them.
    d.Label1->installEventFilter(this);
    d.Label2->installEventFilter(this);
    {
        auto* g = new QGridLayout(d.Frame4);
        g->addWidget(d.opt_ende[1], 0, 0);
        g->addWidget(d.txt_pkt, 0, 1);
        g->addWidget(d.Label1, 0, 2);
        g->addWidget(d.opt_ende[2], 1, 0);
        g->addWidget(d.comb_spiele, 1, 1);
        g->addWidget(d.Label2, 1, 2);
        g->setColumnStretch(3, 1);
    }

    d.comb_vorhand = Liste(s1, "comb_vorhand", {"wird durch Zufall bestimmt", "Anwender"});
    d.comb_Kontra = Liste(s1, "comb_Kontra", Ansagestufen());
    d.comb_limit = Liste(s1, "comb_limit", Ansagestufen());
    auto* listen = new QGridLayout;
    listen->addWidget(Beschriftung(s1, "Label3", "&Vorhand im 1. Spiel", d.comb_vorhand), 0, 0);
    listen->addWidget(d.comb_vorhand, 0, 1);
    listen->addWidget(Beschriftung(s1, "Label4", "&Kontra/Re", d.comb_Kontra), 1, 0);
    listen->addWidget(d.comb_Kontra, 1, 1);
    listen->addWidget(Beschriftung(s1, "Label5", "&Limitgebot", d.comb_limit), 2, 0);
    listen->addWidget(d.comb_limit, 2, 1);

    d.rahmen_dolle = Rahmen(s1, "rahmen_dolle", "&Dolle");
    d.opt_h10[0] = Option(d.rahmen_dolle, "opt_h10(0)", "Erste schlägt Zweite");
    d.opt_h10[1] = Option(d.rahmen_dolle, "opt_h10(1)", "Zweite schlägt Erste");
    {
        // A group without ids: it only makes the two options exclusive.
        auto* g = new QButtonGroup(this);
        g->addButton(d.opt_h10[0]);
        g->addButton(d.opt_h10[1]);
        // Side by side: the page must fit the smallest screen.
        auto* h = new QHBoxLayout(d.rahmen_dolle);
        h->addWidget(d.opt_h10[0]);
        h->addWidget(d.opt_h10[1]);
        h->addStretch(1);
    }

    d.Frame6 = Rahmen(s1, "Frame6", "S&onderpunkte für ...");
    d.Check_Sopu_fuchs = Haekchen(d.Frame6, "Check_Sopu_fuchs", "Fuchs letzter Stich");
    d.check_sopu_dofuchs = Haekchen(d.Frame6, "check_sopu_dofuchs", "Doppelfuchs");
    d.check_sopu_karlchen = Haekchen(d.Frame6, "check_sopu_karlchen", "Karlchen");
    d.Check_sopu_dokarlchen = Haekchen(d.Frame6, "Check_sopu_dokarlchen", "Doppelkarlchen");
    d.Check_sopu_lumosolo = Haekchen(d.Frame6, "Check_sopu_lumosolo", "Dozorudizo bei Solospiel");
    d.check_sopu_dolle = Haekchen(d.Frame6, "check_sopu_dolle", "Dollenschlag");
    d.check_sopu_herz = Haekchen(d.Frame6, "check_sopu_herz", "Herzstich");
    {
        auto* v = new QVBoxLayout(d.Frame6);
        v->setSpacing(4);
        for (QCheckBox* c : {d.Check_Sopu_fuchs, d.check_sopu_dofuchs, d.check_sopu_karlchen, d.Check_sopu_dokarlchen,
                             d.Check_sopu_lumosolo, d.check_sopu_dolle, d.check_sopu_herz})
            v->addWidget(c);
        v->addStretch(1);
    }

    d.Frame7 = Rahmen(s1, "Frame7", "E&xtras");
    d.check_scharfer_lumo = Haekchen(d.Frame7, "check_scharfer_lumo", "Scharfer Dozorudizo (ohne Neunen)");
    d.check_joker = Haekchen(d.Frame7, "check_joker", "Spiel mit Joker");
    d.check_koenigswerfen = Haekchen(d.Frame7, "check_koenigswerfen", "Königewerfen");
    d.check_neunerwerfen = Haekchen(d.Frame7, "check_neunerwerfen", "Neunerwerfen");
    d.check_armut = Haekchen(d.Frame7, "check_armut", "Armut");
    d.check_zwei_saeue = Haekchen(d.Frame7, "check_zwei_saeue", "Zwei Schweinchen");
    d.check_saeue_ansagen = Haekchen(d.Frame7, "check_saeue_ansagen", "vor Spielbeginn ansagen");
    d.check_saeue_bei_tr_solo = Haekchen(d.Frame7, "check_saeue_bei_tr_solo", "auch bei Karo-Solo");
    d.check_supersau = Haekchen(d.Frame7, "check_supersau", "Supersau");
    d.check_stille_befoerderung = Haekchen(d.Frame7, "check_stille_befoerderung", "Stille Beförderung zur Supersau");
    d.check_soli = Haekchen(d.Frame7, "check_soli", "Solospiele zulässig");
    d.check_d_b_solo = Haekchen(d.Frame7, "check_d_b_solo", "auch Damen-Buben-Solo");
    d.Check_vh_solo = Haekchen(d.Frame7, "Check_vh_solo", "Solospieler hat Vorhand");
    d.check_Hinterhand = Haekchen(d.Frame7, "check_Hinterhand", "Anschließend Hinterhand");
    d.check_bock = Haekchen(d.Frame7, "check_bock", "Doppelt nach kaltem Schlag");
    {
        // Three columns of five, so the dialog fits a screen of 800 x 600
        // pixels; an option that needs another stands indented below it.
        auto* g = new QGridLayout(d.Frame7);
        g->setVerticalSpacing(4);
        const int einzug = 18;
        auto setzen = [&](QCheckBox* c, int zeile, int spalte, int einrueckung) {
            if (einrueckung > 0) c->setContentsMargins(einzug * einrueckung, 0, 0, 0);
            g->addWidget(c, zeile, spalte);
        };
        setzen(d.check_scharfer_lumo, 0, 0, 0);
        setzen(d.check_koenigswerfen, 1, 0, 1);
        setzen(d.check_neunerwerfen, 2, 0, 0);
        setzen(d.check_joker, 3, 0, 0);
        setzen(d.check_armut, 4, 0, 0);
        setzen(d.check_zwei_saeue, 0, 1, 0);
        setzen(d.check_saeue_ansagen, 1, 1, 1);
        setzen(d.check_saeue_bei_tr_solo, 2, 1, 1);
        setzen(d.check_supersau, 3, 1, 0);
        setzen(d.check_stille_befoerderung, 4, 1, 1);
        setzen(d.check_soli, 0, 2, 0);
        setzen(d.check_d_b_solo, 1, 2, 1);
        setzen(d.Check_vh_solo, 2, 2, 1);
        setzen(d.check_Hinterhand, 3, 2, 2);
        setzen(d.check_bock, 4, 2, 0);
        g->setRowStretch(5, 1);
    }
    // The options that depend on another start locked; RegelnAnwenden at the end of DialogFuellen
    // frees them according to their base option.
    for (QCheckBox* c : {d.check_sopu_dofuchs, d.Check_sopu_dokarlchen, d.check_koenigswerfen, d.check_saeue_ansagen,
                         d.check_saeue_bei_tr_solo, d.check_stille_befoerderung, d.check_d_b_solo, d.Check_vh_solo,
                         d.check_Hinterhand})
        c->setEnabled(false);
    {
        auto* g = new QGridLayout(s1);
        auto* links = new QVBoxLayout;
        links->addWidget(d.Frame4);
        links->addLayout(listen);
        links->addWidget(d.rahmen_dolle);
        links->addStretch(1);
        g->addLayout(links, 0, 0);
        g->addWidget(d.Frame6, 0, 1);
        g->addWidget(d.Frame7, 1, 0, 1, 2);
    }

    // --- Page 2: the players -------------------------------------------------
    QWidget* s2 = d.einst_rahmen[2];
    d.Frame2 = Rahmen(s2, "Frame2", "&Namen");
    d.Frame3 = Rahmen(d.Frame2, "Frame3", "&Spielstil");
    const char* const namen[5] = {nullptr, "A&nwender", "&Linker Spieler", "S&pieler gegenüber", "&Rechter Spieler"};
    {
        auto* g = new QGridLayout(d.Frame2);
        auto* stile = new QVBoxLayout(d.Frame3);
        for (int i = 1; i <= 4; ++i) {
            d.einst_name[i] = new QLineEdit(d.Frame2);
            d.einst_name[i]->setObjectName(QString("einst_name(%1)").arg(i));
            Hoechstlaenge(d.einst_name[i], 13);
            d.einst_name[i]->setFixedWidth(d.einst_name[i]->fontMetrics().horizontalAdvance("MMMMMMMMMMMMM") * 3 / 4 + 16);
            g->addWidget(Beschriftung(d.Frame2, QString("Label6(%1)").arg(i).toUtf8().constData(), namen[i],
                                      d.einst_name[i]),
                         i - 1, 0);
            g->addWidget(d.einst_name[i], i - 1, 1);
            d.c_charakter[i] = Liste(d.Frame3, QString("c_charakter(%1)").arg(i).toUtf8().constData(),
                                     {"riskant", "professionell", "vorsichtig", "schwach"});
            stile->addWidget(d.c_charakter[i]);
            const int sitz = i;
            // Runs for every change, including setText from DialogFuellen and Standard;
            // NameGeaendert tells those apart from typing.
            connect(d.einst_name[i], &QLineEdit::textChanged, this, [this, sitz] { NameGeaendert(sitz); });
        }
        g->addWidget(d.Frame3, 0, 2, 4, 1);
        g->setRowStretch(4, 1);
        g->setColumnStretch(3, 1);
    }
    {
        auto* v = new QVBoxLayout(s2);
        v->addWidget(d.Frame2);
        v->addStretch(1);
    }

    // --- Page 3: the looks ---------------------------------------------------
    QWidget* s3 = d.einst_rahmen[3];
    d.Frame3D7 = Rahmen(s3, "Frame3D7", "Spiel&karten");
    d.opt_bild[0] = Option(d.Frame3D7, "opt_bild(0)", "&Französisches Bild");
    d.opt_bild[1] = Option(d.Frame3D7, "opt_bild(1)", "&Deutsches Bild");
    {
        auto* g = new QButtonGroup(this);
        g->addButton(d.opt_bild[0]);
        g->addButton(d.opt_bild[1]);
    }
    d.franzbild = Beschriftung(d.Frame3D7, "franzbild", "");
    d.deutschbild = Beschriftung(d.Frame3D7, "deutschbild", "");
    // Deck 1 goes with the French option and deck 2 with the German one.
    for (int deck : {1, 2}) {
        // A face of each deck, so the choice shows what it gives.
        Kartenbilder probe;
        const QString datei = DeckDateiSuchen(deck);
        QLabel* bild = deck == 1 ? d.franzbild : d.deutschbild;
        bild->setFixedSize(KleineKarte);
        // A missing or unreadable deck file leaves the label empty, but the label keeps its card
        // size.
        if (!datei.isEmpty() && probe.Laden(deck, datei)) bild->setPixmap(probe.Gesicht(KreuzDameCode, KleineKarte));
        // A click on a face selects its option through eventFilter.
        bild->installEventFilter(this);
    }
    d.co_info = Beschriftung(s3, "co_info", "");
    d.co_info->setWordWrap(true);
    {
        auto* g = new QGridLayout(d.Frame3D7);
        g->addWidget(d.franzbild, 0, 0);
        g->addWidget(d.opt_bild[0], 0, 1);
        g->addWidget(d.deutschbild, 1, 0);
        g->addWidget(d.opt_bild[1], 1, 1);
        g->setColumnStretch(1, 1);
    }
    d.Picture6 = Beschriftung(s3, "Picture6", "");
    d.Picture6->setAutoFillBackground(true);
    d.Picture6->setMinimumSize(150, 50);
    d.beispieltext = Beschriftung(d.Picture6, "beispieltext", "Beispieltext");
    d.beispieltext->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(d.Picture6))->addWidget(d.beispieltext);
    d.Command9 = Knopf(s3, "Command9", "H&intergrundfarbe...");
    d.Command10 = Knopf(s3, "Command10", "&Textfarbe...");
    for (QPushButton* k : {d.Command9, d.Command10}) k->setMinimumWidth(k->sizeHint().width() + 8);
    d.rueckseite = Beschriftung(s3, "rueckseite", "");
    d.rueckseite->setFixedSize(NormaleKarte);
    d.rueckseite->setFrameShape(QFrame::StyledPanel);
    // A click on the back picture opens the chooser, just as the button does.
    d.rueckseite->installEventFilter(this);
    d.knopf_rueckseite = Knopf(s3, "knopf_rückseite", "&Rückseite...");
    d.Check_augen_zeigen = Haekchen(s3, "Check_augen_zeigen", "&Augen anzeigen");
    d.check_partei = Haekchen(s3, "check_partei", "&Parteizugehörigkeit zeigen");
    d.Check_vollbild = Haekchen(s3, "Check_vollbild", "&im &Vollbildmodus starten");
    d.animation = Haekchen(s3, "animation", "A&nimation");
    d.check_iconen = Haekchen(s3, "check_iconen", "S&ymbole anzeigen");
    d.Frame3D8 = Rahmen(s3, "Frame3D8", "Karten&design:");
    d.check_gr_karten = Haekchen(d.Frame3D8, "check_gr_karten", "&Große Spielkarten ");
    d.check_echtfarben = Haekchen(d.Frame3D8, "check_echtfarben", "Karten&motive in Echtfarben ");
    {
        auto* v = new QVBoxLayout(d.Frame3D8);
        v->addWidget(d.check_gr_karten);
        v->addWidget(d.check_echtfarben);
    }
    // Only the program sets the card design: the frame is never shown.
    d.Frame3D8->hide();
    {
        auto* g = new QGridLayout(s3);
        auto* links = new QVBoxLayout;
        links->addWidget(d.Frame3D7);
        links->addStretch(1);
        g->addLayout(links, 0, 0, 2, 1);
        g->addWidget(d.co_info, 2, 0, 1, 3);
        g->setRowStretch(3, 1);
        auto* farben = new QGridLayout;
        farben->addWidget(d.Picture6, 0, 0, 2, 1);
        farben->addWidget(d.Command9, 0, 1);
        farben->addWidget(d.Command10, 1, 1);
        g->addLayout(farben, 0, 1, 1, 2);
        auto* ruecken = new QVBoxLayout;
        ruecken->addWidget(d.rueckseite, 0, Qt::AlignHCenter);
        ruecken->addWidget(d.knopf_rueckseite);
        ruecken->addStretch(1);
        g->addLayout(ruecken, 1, 1);
        auto* schalter = new QVBoxLayout;
        for (QCheckBox* c : {d.Check_augen_zeigen, d.check_partei, d.Check_vollbild, d.animation, d.check_iconen})
            schalter->addWidget(c);
        schalter->addStretch(1);
        g->addLayout(schalter, 1, 2);
        g->setColumnStretch(0, 1);
    }

    // --- Page 4: the handling ------------------------------------------------
    QWidget* s4 = d.einst_rahmen[4];
    d.Frame1 = Rahmen(s4, "Frame1", "&Hinweisboxen");
    d.check_boxen = Haekchen(d.Frame1, "check_boxen", "H&inweisboxen anzeigen");
    d.Check_automatic = Haekchen(d.Frame1, "Check_automatic", "A&utomatisch verschwinden lassen");
    {
        auto* v = new QVBoxLayout(d.Frame1);
        v->addWidget(d.check_boxen);
        v->addWidget(d.Check_automatic);
    }
    d.check_tempo = Haekchen(s4, "check_tempo", "&Zügiger Spielfluß");
    d.check_einsammeln = Haekchen(s4, "check_einsammeln", "S&tich erst nach Mausklick einsammeln");
    d.check_welcome = Haekchen(s4, "check_welcome", "&Begrüßungsbildschirm beim Programmstart");
    {
        auto* v = new QVBoxLayout(s4);
        v->addWidget(d.Frame1);
        v->addWidget(d.check_tempo);
        v->addWidget(d.check_einsammeln);
        v->addWidget(d.check_welcome);
        v->addStretch(1);
    }

    // --- Page 5: sound -------------------------------------------------------
    QWidget* s5 = d.einst_rahmen[5];
    d.txt_soundkarte = Beschriftung(s5, "txt_soundkarte", "");
    d.check_sprache = Haekchen(s5, "check_sprache", "&Sprachausgabe und akustische Effekte");
    d.Check_geraeusch = Haekchen(s5, "Check_geräusch", "&Kartengeräusch ");
    d.check_beep = Haekchen(s5, "check_beep", "&Hinweiston (Beep)");
    {
        auto* v = new QVBoxLayout(s5);
        for (QWidget* w : std::initializer_list<QWidget*>{d.txt_soundkarte, d.check_sprache, d.Check_geraeusch, d.check_beep})
            v->addWidget(w);
        v->addStretch(1);
    }

    // --- Page 6: network -----------------------------------------------------
    QWidget* s6 = d.einst_rahmen[6];
    auto* label7 = Beschriftung(
        s6, "Label7",
        "Die Portnummer bitte nur ändern, wenn der Standardport 7001 auf Ihrem System schon verwendet wird!");
    label7->setWordWrap(true);
    d.txtPort = new QLineEdit(s6);
    d.txtPort->setObjectName("txtPort");
    d.txtPort->setFixedWidth(d.txtPort->fontMetrics().horizontalAdvance("0000000") + 12);
    d.chkIP = Haekchen(s6, "chkIP", "Externe IP-Adresse vor Tischeröffnung erfragen");
    d.Label9 = Beschriftung(
        s6, "Label9",
        "Diese Option bitte aktivieren, wenn sich bei Internet-Partien niemand an Deinem Tisch anmelden kann.");
    d.Label9->setWordWrap(true);
    d.Label9->setAutoFillBackground(true);
    d.Label9->setMargin(4);
    {
        // The hint takes the tooltip colours so that it stands apart from the page.
        QPalette p = d.Label9->palette();
        p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
        d.Label9->setPalette(p);
    }
    d.txtProxy = new QLineEdit(s6);
    d.txtProxy->setObjectName("txtProxy");
    // The filter catches the field's FocusOut, which makes the proxy live.
    d.txtProxy->installEventFilter(this);
    {
        auto* v = new QVBoxLayout(s6);
        v->addWidget(label7);
        auto* port = new QHBoxLayout;
        port->addWidget(Beschriftung(s6, "Label8", "&Portnr. des Servers:", d.txtPort));
        port->addWidget(d.txtPort);
        port->addStretch(1);
        v->addLayout(port);
        v->addSpacing(8);
        v->addWidget(d.chkIP);
        v->addWidget(d.Label9);
        v->addSpacing(8);
        v->addWidget(Beschriftung(s6, "Label11", "Proxyserver für Zugriff auf das Internet:", d.txtProxy));
        v->addWidget(d.txtProxy);
        v->addStretch(1);
    }

    // --- The commands under every page ---------------------------------------
    d.speichern_jn = Haekchen(this, "speichern_jn", "E&instellungen beim Schließen sichern");
    // Saving starts ticked; Laden clears and locks it for a client.
    d.speichern_jn->setChecked(true);
    d.Command1 = Knopf(this, "Command1", "&Schließen");
    // Enter closes and applies, since none of the other buttons is auto-default.
    d.Command1->setDefault(true);
    d.Command2 = Knopf(this, "Command2", "&Abbrechen");
    d.Command7 = Knopf(this, "Command7", "&Hilfe");
    d.Command4 = Knopf(this, "Command4", "&Widerrufen");
    d.Command3 = Knopf(this, "Command3", "St&andard");
    d.Command5 = Knopf(this, "Command5", "&Laden...");
    d.Command6 = Knopf(this, "Command6", "S&peichern...");
    {
        auto* v = new QVBoxLayout(this);
        v->addWidget(d.TabStrip1);
        v->addWidget(d.speichern_jn);
        auto* knoepfe = new QHBoxLayout;
        for (QPushButton* k : {d.Command1, d.Command2, d.Command7, d.Command4, d.Command3, d.Command5, d.Command6})
            knoepfe->addWidget(k);
        v->addLayout(knoepfe);
        // The dialog takes the size its layout asks for and cannot be resized.
        v->setSizeConstraint(QLayout::SetFixedSize);
    }

    RegelnVerbinden();
    // Tab indexes start at 0, while pages start at 1.
    connect(d.TabStrip1, &QTabWidget::currentChanged, this, [this](int i) { SeiteGezeigt(i + 1); });
    connect(d.Command1, &QPushButton::clicked, this, [this] { Schliessen(); });
    // Abbrechen goes through reject, which puts the proxy back.
    connect(d.Command2, &QPushButton::clicked, this, [this] { reject(); });
    connect(d.Command4, &QPushButton::clicked, this, [this] { Widerrufen(); });
    connect(d.Command3, &QPushButton::clicked, this, [this] { Standard(); });
    connect(d.Command7, &QPushButton::clicked, this, [this] {
        if (t_.ports.anzeige) t_.ports.anzeige->HilfeZeigen(t_, 134, {});
    });
    HilfekontextSetzen(this, 134);
    connect(d.Command5, &QPushButton::clicked, this, [this] {
        // The controls are filled again only when EinstellungenEinlesen reports success;
        // DialogFuellen takes them from the edit copy.
        if (EinstellungenEinlesen(t_, this)) DialogFuellen();
    });
    // EinstellungenSpeichern is given DialogAuslesen, which copies the controls into the edit
    // copy, as a callback.
    connect(d.Command6, &QPushButton::clicked, this, [this] { EinstellungenSpeichern(t_, this, [this] { DialogAuslesen(); }); });
    connect(d.knopf_rueckseite, &QPushButton::clicked, this, [this] { RueckseiteOeffnen(); });
    connect(d.Command9, &QPushButton::clicked, this, [this] { FarbeWaehlen(true); });
    connect(d.Command10, &QPushButton::clicked, this, [this] { FarbeWaehlen(false); });

    // Called last, so that every control and rule exists when the values come in.
    Laden();
}

// Only the Teile struct is deleted by hand; the widgets go with the dialog as Qt children.
Einstellform::~Einstellform() { delete d_; }

// Uses the environment's screen size when it gives a valid, non-empty one, else the primary
// screen's size, and without any screen 1024 x 768.
QSize Einstellform::Bildschirm() const {
    if (u_.bildschirm.isValid() && !u_.bildschirm.isEmpty()) return u_.bildschirm;
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
    return {1024, 768};
}

bool Einstellform::BildschirmKlein() const {
    const QSize s = Bildschirm();
    // Both sides must be within 640 x 480: 640 x 480 counts as small, 800 x 600 does not.
    return s.width() <= 640 && s.height() <= 480;
}

// An empty callback counts as no lobby connection.
bool Einstellform::LobbyVerbunden() const { return u_.lobbyVerbunden && u_.lobbyVerbunden(); }

// --- Loading -----------------------------------------------------------------

void Einstellform::Laden() {
    Teile& d = *d_;
    Tisch& t = t_;
    // 1. Without the large-card pictures there are no large cards.
    if (t.Prog.GrosseKartenDatei != -1) {
        // GrosseKartenDatei -1 means the pictures are there; any other value turns large cards off
        // in the live settings and locks the box.
        t.Einst.Gk = 0;
        d.check_gr_karten->setChecked(false);
        d.check_gr_karten->setEnabled(false);
    }
    // 2., 3.
    rueckseiteBeimLaden_ = t.Einst.Rueckseite;
    setWindowTitle(U(t.Prog.Programmtitel) + " - Einstellungen");
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    // Any value of HilfeVerfuegbar other than -1 means there is no help, and the help button is
    // locked.
    if (t.Prog.HilfeVerfuegbar != -1) d.Command7->setEnabled(false);
    // 5. (the lists are filled when they are made)
    ArbeitskopieFuellen();
    // 6.
    d.txt_soundkarte->setText(TonVerfuegbar(t) == -1 ? U8("Audiokarte vorhanden.") : U8("Keine Audiokarte vorhanden!"));
    // 7.
    DialogFuellen();
    // 8. A network game keeps names, port and handling as the table needs
    // them; a client sees the host's rules and cannot change them.
    if (t.Netz.Netzspiel != 0) {
        // Locking comes after DialogFuellen because the rules it runs enable controls, such as the
        // Dolle frame, that the lock must disable again. The names are locked in any network game.
        d.Frame2->setEnabled(false);
        // A client also loses the rule page, the file buttons, Widerrufen, Standard and saving,
        // since its rules are the host's.
        if (t.Netz.IstClient != 0) {
            for (QWidget* w : std::initializer_list<QWidget*>{d.einst_rahmen[1], d.rahmen_dolle, d.Frame4, d.Frame6,
                                                              d.Frame7, d.comb_vorhand, d.comb_Kontra, d.comb_limit,
                                                              d.Command4, d.Command3, d.Command5, d.Command6})
                w->setEnabled(false);
            d.speichern_jn->setChecked(false);
            d.speichern_jn->setEnabled(false);
        }
        // The network page and the port are locked while a game is connected.
        d.einst_rahmen[6]->setEnabled(false);
        d.txtPort->setEnabled(false);
        // The forced values are only shown. TempoGelesen and EinsammelnGelesen ignore these boxes
        // in a network game, and the file takes the hint-box values it already holds instead of
        // the forced ticks.
        d.check_einsammeln->setChecked(false);
        d.check_einsammeln->setEnabled(false);
        for (QCheckBox* c : {d.check_boxen, d.Check_automatic, d.check_tempo}) {
            c->setChecked(true);
            c->setEnabled(false);
        }
    }
    // 9.
    proxyBeimLaden_ = t.Lobby.ProxyServer;
    // proxyBeimLaden_ holds the proxy at opening for reject, because leaving the field makes a
    // typed proxy live at once.
    d.txtProxy->setText(U(t.Lobby.ProxyServer));
    d.co_info->setText(U8("Kartenbilder: „XSkat French“ und „XSkat German“ von Gunter Gerhardt") +
                       U(t.Prog.Zeilenumbruch) +
                       U8("aus dem Paket kdegames-card-data-kf5, unter der GNU GPL (Version 2 oder später)") +
                       U(t.Prog.Zeilenumbruch) + U8("www.xskat.de"));
    // 10.
    sichtbareSeite_ = 1;
    d.TabStrip1->setCurrentIndex(0);
    // Clears any cursor set on the main window before the dialog shows.
    if (parentWidget()) parentWidget()->unsetCursor();
}

// geaendert_ is reset for each showing. Offline, exec blocks and the return value says whether
// Schliessen made changes live; a cancel leaves it false. In a network game show returns at once,
// so the result comes only through Geschlossen.
bool Einstellform::Zeigen() {
    geaendert_ = false;
    FormZentrieren(this, parentWidget(), 0);
    if (t_.Netz.Netzspiel != 0) {
        setModal(false);
        show();
        return false;
    }
    setModal(true);
    exec();
    return geaendert_;
}

void Einstellform::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormZentrieren(this, parentWidget(), 0);
}

// Every activation refreshes the fields, and the event still goes on to QDialog afterwards.
bool Einstellform::event(QEvent* e) {
    // A client's end of the partie is the host's: it may have changed while
    // the dialog stood open.
    if (e->type() == QEvent::WindowActivate && t_.Netz.Netzspiel != 0 && t_.Netz.IstClient != 0) PartieendeAuffrischen();
    return QDialog::event(e);
}

// Reads the live settings, not the edit copy, because a client's edit copy still holds the values
// from opening.
void Einstellform::PartieendeAuffrischen() {
    Teile& d = *d_;
    d.txt_pkt->setText(U(ZahlText(t_.Einst.Ende_bei)));
    EndeWaehlen(t_.Einst.Abr_Option);
    d.comb_spiele->setCurrentIndex(EndeNachIndex(t_.Einst.Ende_nach));
}

// An exclusive group never lets its checked button be cleared, so the exclusiveness is lifted for
// the two clears. With n 0, both options end up clear.
void Einstellform::EndeWaehlen(int n) {
    Teile& d = *d_;
    if (n == 1 || n == 2) {
        d.opt_ende[n]->setChecked(true);
        return;
    }
    // A mode the dialog does not know selects neither option.
    d.endeGruppe->setExclusive(false);
    d.opt_ende[1]->setChecked(false);
    d.opt_ende[2]->setChecked(false);
    d.endeGruppe->setExclusive(true);
}

// Leaving the field may already have made a typed proxy live; cancelling brings back the proxy
// from opening.
void Einstellform::reject() {
    t_.Lobby.ProxyServer = proxyBeimLaden_;
    QDialog::reject();
}

// Without this, Escape would reject the dialog. For a client, whose Widerrufen is locked, Escape
// does nothing at all.
void Einstellform::keyPressEvent(QKeyEvent* e) {
    // Escape takes back what was changed, as "&Widerrufen" does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (d_->Command4->isEnabled()) Widerrufen();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Only a left click on an enabled widget counts, and each target acts only while its option can be
// chosen.
bool Einstellform::eventFilter(QObject* o, QEvent* e) {
    Teile& d = *d_;
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        QWidget* w = qobject_cast<QWidget*>(o);
        if (w && w->isEnabled()) {
            if (o == d.Label1 && d.opt_ende[1]->isEnabled()) d.opt_ende[1]->setChecked(true);
            if (o == d.Label2 && d.opt_ende[2]->isEnabled()) d.opt_ende[2]->setChecked(true);
            if (o == d.rueckseite) RueckseiteOeffnen();
            if ((o == d.franzbild || o == d.deutschbild) && d.Frame3D7->isEnabled()) {
                // The clicked face selects its own option, and the focus moves there as if the
                // option itself had been clicked.
                QRadioButton* opt = d.opt_bild[o == d.franzbild ? 0 : 1];
                opt->setChecked(true);
                opt->setFocus();
            }
        }
    }
    // The proxy goes live as soon as the box is left.
    if (o == d.txtProxy && e->type() == QEvent::FocusOut) t_.Lobby.ProxyServer = d.txtProxy->text().toStdString();
    // Events are never eaten here; they always go on to QDialog.
    return QDialog::eventFilter(o, e);
}

// --- The layers --------------------------------------------------------------

void Einstellform::ArbeitskopieFuellen() {
    // The IP question is no part of the edit copy: its box is filled from the lobby values here
    // and read back only in Schliessen.
    d_->chkIP->setChecked(t_.Lobby.IPErfragen == -1);
    dozo::ArbeitskopieFuellen(t_, rueckseiteBeimLaden_);
}

// Fills every control from the edit copy, except the end-of-partie mode and the port, which come
// from the live settings. It finishes with RegelnAnwenden so that the enabled states match the
// ticks.
void Einstellform::DialogFuellen() {
    Teile& d = *d_;
    Tisch& t = t_;
    Einstellungen& a = t.Arbeitskopie;
    // 1.
    d.txt_pkt->setText(U(std::to_string(a.Ende_bei)));
    d.comb_spiele->setCurrentIndex(EndeNachIndex(a.Ende_nach));
    // 2. A small screen has no room for the chooser's button and shows back 5.
    if (BildschirmKlein()) {
        d.knopf_rueckseite->hide();
        // Written into the edit copy, so closing counts a back that differs from the one at
        // opening as a change.
        a.Rueckseite = 5;
    }
    // 3.
    if (TonVerfuegbar(t) == -1) {
        // TonVerfuegbar -1 means there is a sound card; without one, both boxes are cleared and
        // locked whatever the edit copy holds.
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
    Fuellen(d.check_beep, a.Signal);
    // 4.
    RueckseiteZeigen();
    // 5.
    Fuellen(d.check_gr_karten, a.Gk);
    Fuellen(d.check_echtfarben, a.Ef);
    // 6., 7.
    d.opt_bild[a.Kartenbild == 1 ? 0 : 1]->setChecked(true);
    // As with Kartenbild above (1 is French, any other value German), HerzZehn -1 selects first
    // beats second and any other value the second option.
    d.opt_h10[a.HerzZehn == -1 ? 0 : 1]->setChecked(true);
    // 8. An entry the list does not have shows none.
    d.comb_Kontra->setCurrentIndex(a.Kontra >= 0 && a.Kontra <= 5 ? a.Kontra : -1);
    // With no entry shown, DialogAuslesen and EinstellungenGeaendert skip the list, so an
    // out-of-range value such as 7 stays as it was.
    d.comb_limit->setCurrentIndex(a.Limit >= 0 && a.Limit <= 5 ? a.Limit : -1);
    d.comb_vorhand->setCurrentIndex(a.Vorhand == 0 || a.Vorhand == 1 ? a.Vorhand : -1);
    // 9. The end-of-partie mode is always the live one; the limits are the edit copy's.
    d.txt_pkt->setEnabled(t.Einst.Abr_Option == 1);
    // A client's mode is the host's, so the live mode is shown, while the points and rounds above
    // come from the edit copy.
    d.comb_spiele->setEnabled(t.Einst.Abr_Option != 1);
    EndeWaehlen(t.Einst.Abr_Option);
    // 10.
    for (int i = 1; i <= 4; ++i) {
        d.einst_name[i]->setText(U(a.Spielername[i]));
        NameMarkieren(i);
        const int index = IndexAusStil(a.Spielstil[i]);
        // A style other than 0, 2, 4 or 8 leaves the list as it stood.
        if (index >= 0) d.c_charakter[i]->setCurrentIndex(index);
    }
    // 11.
    Fuellen(d.check_joker, a.Joker);
    // A joker forces first beats second and locks the Dolle frame at once, before RegelnAnwenden
    // runs the same rule.
    if (d.check_joker->isChecked()) {
        d.opt_h10[0]->setChecked(true);
        d.rahmen_dolle->setEnabled(false);
    }
    // 12.
    Fuellen(d.Check_vh_solo, a.Vh_Solo);
    Fuellen(d.check_Hinterhand, a.Hh_n_solo);
    // Hinterhand means nothing without Vorhand for the soloist, so it stays locked.
    if (!d.Check_vh_solo->isChecked()) d.check_Hinterhand->setEnabled(false);
    Fuellen(d.check_bock, a.Bockrunden);
    // 13.
    Fuellen(d.animation, a.Animation);
    FarbenSetzen(a.Hintergrund, a.Vordergrund);
    Fuellen(d.check_boxen, a.Boxen);
    Fuellen(d.Check_automatic, a.Automatic);
    // The welcome window writes 1 for on; any value but 0 is on.
    d.check_welcome->setChecked(a.Willkommen != 0);
    Fuellen(d.check_iconen, a.Iconen);
    FuellenTempo();
    Fuellen(d.check_einsammeln, a.Einsammeln);
    Fuellen(d.Check_Sopu_fuchs, a.Sopu_Fuchs);
    Fuellen(d.check_sopu_dofuchs, a.Sopu_doppelfuchs);
    Fuellen(d.check_sopu_karlchen, a.Sopu_karlchen);
    Fuellen(d.Check_sopu_dokarlchen, a.Sopu_doppelkarlchen);
    Fuellen(d.Check_sopu_lumosolo, a.Sopu_lumo_b_Solo);
    Fuellen(d.check_sopu_dolle, a.Sopu_Dollenschlag);
    Fuellen(d.check_sopu_herz, a.Sopu_Herzstich);
    Fuellen(d.check_d_b_solo, a.DaBu_Solo);
    Fuellen(d.check_neunerwerfen, a.Neunerwerfen);
    Fuellen(d.check_koenigswerfen, a.Koenigewerfen);
    Fuellen(d.check_armut, a.Armut);
    Fuellen(d.check_scharfer_lumo, a.Scharfer_Lumo);
    Fuellen(d.check_zwei_saeue, a.Zwei_Schweine);
    Fuellen(d.check_saeue_ansagen, a.Schweine_ansagen);
    Fuellen(d.check_saeue_bei_tr_solo, a.Schweine_b_TrSolo);
    Fuellen(d.check_supersau, a.Supersau);
    Fuellen(d.check_stille_befoerderung, a.Stille_befoerderung);
    Fuellen(d.Check_augen_zeigen, a.Augen_zeigen);
    Fuellen(d.Check_vollbild, a.Vollbild);
    Fuellen(d.check_partei, a.Partei_zeigen);
    Fuellen(d.check_soli, a.Solis);
    // 14.
    d.txtPort->setText(U(ZahlText(t.Einst.Serverport)));
    // The port above comes from the live settings, and its change runs PortGeaendert. The rules
    // run last, once every box holds its value, so each dependent option ends up enabled or locked
    // by its base.
    RegelnAnwenden();
}

// -1 ticks the box through Fuellen.
void Einstellform::FuellenTempo() {
    // In a network game brisk play is forced and the box shows it; the
    // user's own choice stays what the live settings hold.
    Fuellen(d_->check_tempo, t_.Netz.Netzspiel != 0 ? -1 : t_.Arbeitskopie.Karten);
}

// In a network game the live Karten comes back, so the forced tick neither enters the edit copy
// nor counts as a change.
int Einstellform::TempoGelesen() const {
    if (t_.Netz.Netzspiel != 0) return t_.Einst.Karten;
    return Flag(d_->check_tempo);
}

int Einstellform::EinsammelnGelesen() const {
    // A network game collects every trick by itself; the box shows that and
    // the user's own choice stays.
    if (t_.Netz.Netzspiel != 0) return t_.Einst.Einsammeln;
    return Flag(d_->check_einsammeln);
}

// Copies the controls into the edit copy. A list showing no entry keeps the edit copy's value.
void Einstellform::DialogAuslesen() {
    Teile& d = *d_;
    Einstellungen& a = t_.Arbeitskopie;
    // 1., 2.
    for (int i = 1; i <= 4; ++i) {
        // A blank name for seat 3 is stored as "Spieler3".
        a.Spielername[i] = NameBereinigt(d.einst_name[i]->text().toStdString(), i);
        // No style chosen keeps the one the player had.
        const int stil = StilAusIndex(d.c_charakter[i]->currentIndex());
        if (stil >= 0) a.Spielstil[i] = stil;
    }
    // 3.
    a.Solis = Flag(d.check_soli);
    // With neither option checked, the mode reads as 2, the rounds mode.
    a.Abr_Option = d.opt_ende[1]->isChecked() ? 1 : 2;
    // TextAlsZahl rounds the text and gives 0 for an empty box, so "12,6" becomes 13.
    a.Ende_bei = TextAlsZahl(d.txt_pkt->text().toStdString());
    if (d.comb_spiele->currentIndex() >= 0) a.Ende_nach = d.comb_spiele->currentIndex() * 4 + 4;
    a.HerzZehn = d.opt_h10[0]->isChecked() ? -1 : 0;
    if (d.comb_vorhand->currentIndex() >= 0) a.Vorhand = d.comb_vorhand->currentIndex();
    if (d.comb_Kontra->currentIndex() >= 0) a.Kontra = d.comb_Kontra->currentIndex();
    if (d.comb_limit->currentIndex() >= 0) a.Limit = d.comb_limit->currentIndex();
    // 4.
    a.Joker = Flag(d.check_joker);
    a.Vh_Solo = Flag(d.Check_vh_solo);
    a.Bockrunden = Flag(d.check_bock);
    a.Gk = Flag(d.check_gr_karten);
    a.Ef = Flag(d.check_echtfarben);
    a.Kartenbild = d.opt_bild[0]->isChecked() ? 1 : 2;
    // The colours come from Teile, not from a control.
    a.Hintergrund = d.hintergrund;
    a.Vordergrund = d.vordergrund;
    // 5.
    a.Animation = Flag(d.animation);
    a.Boxen = Flag(d.check_boxen);
    a.Sprachausgabe = Flag(d.check_sprache);
    a.Signal = Flag(d.check_beep);
    a.Automatic = Flag(d.Check_automatic);
    a.Willkommen = Flag(d.check_welcome);
    a.Hh_n_solo = Flag(d.check_Hinterhand);
    a.Iconen = Flag(d.check_iconen);
    // Both go through the network check, so a network game keeps the live values here.
    a.Karten = TempoGelesen();
    a.Einsammeln = EinsammelnGelesen();
    a.Sopu_Fuchs = Flag(d.Check_Sopu_fuchs);
    a.Sopu_doppelfuchs = Flag(d.check_sopu_dofuchs);
    a.Sopu_karlchen = Flag(d.check_sopu_karlchen);
    a.Sopu_doppelkarlchen = Flag(d.Check_sopu_dokarlchen);
    a.Sopu_lumo_b_Solo = Flag(d.Check_sopu_lumosolo);
    a.Sopu_Dollenschlag = Flag(d.check_sopu_dolle);
    a.Sopu_Herzstich = Flag(d.check_sopu_herz);
    a.DaBu_Solo = Flag(d.check_d_b_solo);
    a.Neunerwerfen = Flag(d.check_neunerwerfen);
    a.Koenigewerfen = Flag(d.check_koenigswerfen);
    a.Armut = Flag(d.check_armut);
    a.Scharfer_Lumo = Flag(d.check_scharfer_lumo);
    a.Zwei_Schweine = Flag(d.check_zwei_saeue);
    a.Schweine_ansagen = Flag(d.check_saeue_ansagen);
    a.Schweine_b_TrSolo = Flag(d.check_saeue_bei_tr_solo);
    a.Supersau = Flag(d.check_supersau);
    a.Stille_befoerderung = Flag(d.check_stille_befoerderung);
    a.Augen_zeigen = Flag(d.Check_augen_zeigen);
    a.Vollbild = Flag(d.Check_vollbild);
    a.Partei_zeigen = Flag(d.check_partei);
    a.Geraeusch = Flag(d.Check_geraeusch);
    // 6.
    a.Serverport = TextAlsZahl(d.txtPort->text().toStdString());
}

// Compares the controls with the live settings, not with the edit copy, and returns -1 when any
// differs, else 0. A rule difference also sets t.Netz.RegelnGeaendert to -1, and an end-of-partie
// difference sets PartieendeGeaendert as well. Neither flag is ever cleared here; every other
// difference only marks the result.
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
        // The raw text is compared before NameBereinigt runs, so a cleared box against "Spieler2"
        // counts as a change.
        sonst(d.einst_name[i]->text().toStdString() != e.Spielername[i]);
        const int stil = StilAusIndex(d.c_charakter[i]->currentIndex());
        // An unchosen style counts as no change, just as DialogAuslesen keeps the old style.
        sonst(stil >= 0 && stil != e.Spielstil[i]);
    }
    sonst(Flag(d.check_echtfarben) != e.Ef);
    sonst(Flag(d.check_gr_karten) != e.Gk);
    regel(Flag(d.check_soli) != e.Solis);
    sonst(d.hintergrund != e.Hintergrund);
    sonst(Flag(d.animation) != e.Animation);
    // The back lives only in the edit copy, so it is compared with rueckseiteBeimLaden_, which
    // Laden kept before it filled the edit copy.
    sonst(t.Arbeitskopie.Rueckseite != rueckseiteBeimLaden_);
    sonst(Flag(d.check_sprache) != e.Sprachausgabe);
    sonst(Flag(d.check_beep) != e.Signal);
    sonst(d.vordergrund != e.Vordergrund);
    // Counts as a change when the checked option belongs to the other deck; a Kartenbild other
    // than 1 or 2 never counts.
    sonst((e.Kartenbild == 2 && d.opt_bild[0]->isChecked()) || (e.Kartenbild == 1 && d.opt_bild[1]->isChecked()));
    // An unknown mode always counts as changed, since DialogAuslesen will store 1 or 2.
    partieende(!(e.Abr_Option == 1 || e.Abr_Option == 2) || !d.opt_ende[e.Abr_Option]->isChecked());
    partieende(TextAlsZahl(d.txt_pkt->text().toStdString()) != e.Ende_bei);
    // Index i means 4i+4 rounds; a list with no entry counts as unchanged.
    partieende(d.comb_spiele->currentIndex() >= 0 && d.comb_spiele->currentIndex() * 4 + 4 != e.Ende_nach);
    regel((e.HerzZehn == 0 && d.opt_h10[0]->isChecked()) || (e.HerzZehn == -1 && d.opt_h10[1]->isChecked()));
    regel(d.comb_vorhand->currentIndex() >= 0 && d.comb_vorhand->currentIndex() != e.Vorhand);
    regel(d.comb_Kontra->currentIndex() >= 0 && d.comb_Kontra->currentIndex() != e.Kontra);
    regel(d.comb_limit->currentIndex() >= 0 && d.comb_limit->currentIndex() != e.Limit);
    regel(Flag(d.check_joker) != e.Joker);
    regel(Flag(d.Check_vh_solo) != e.Vh_Solo);
    regel(Flag(d.check_bock) != e.Bockrunden);
    regel(Flag(d.check_Hinterhand) != e.Hh_n_solo);
    sonst(Flag(d.check_boxen) != e.Boxen);
    sonst(Flag(d.Check_automatic) != e.Automatic);
    // Willkommen 1 and -1 both mean on, so either matches a ticked box.
    sonst(Flag(d.check_welcome) != (e.Willkommen != 0 ? -1 : 0));
    sonst(Flag(d.check_iconen) != e.Iconen);
    // In a network game these read the live values and so never differ.
    sonst(TempoGelesen() != e.Karten);
    sonst(EinsammelnGelesen() != e.Einsammeln);
    // The special points and the extras; a difference in any of them is a rule difference.
    const std::pair<QCheckBox*, int> regeln[] = {
        {d.Check_Sopu_fuchs, e.Sopu_Fuchs},
        {d.check_sopu_dofuchs, e.Sopu_doppelfuchs},
        {d.check_sopu_karlchen, e.Sopu_karlchen},
        {d.Check_sopu_dokarlchen, e.Sopu_doppelkarlchen},
        {d.Check_sopu_lumosolo, e.Sopu_lumo_b_Solo},
        {d.check_sopu_dolle, e.Sopu_Dollenschlag},
        {d.check_sopu_herz, e.Sopu_Herzstich},
        {d.check_d_b_solo, e.DaBu_Solo},
        {d.check_neunerwerfen, e.Neunerwerfen},
        {d.check_koenigswerfen, e.Koenigewerfen},
        {d.check_scharfer_lumo, e.Scharfer_Lumo},
        {d.check_armut, e.Armut},
        {d.check_zwei_saeue, e.Zwei_Schweine},
        {d.check_saeue_ansagen, e.Schweine_ansagen},
        {d.check_saeue_bei_tr_solo, e.Schweine_b_TrSolo},
        {d.check_supersau, e.Supersau},
        {d.check_stille_befoerderung, e.Stille_befoerderung},
    };
    for (const auto& [box, wert] : regeln) regel(Flag(box) != wert);
    sonst(Flag(d.Check_augen_zeigen) != e.Augen_zeigen);
    sonst(Flag(d.Check_vollbild) != e.Vollbild);
    sonst(Flag(d.check_partei) != e.Partei_zeigen);
    sonst(Flag(d.Check_geraeusch) != e.Geraeusch);
    // The text goes through TextAlsZahl, so leading blanks or trailing non-digits alone do not
    // count as a change.
    sonst(TextAlsZahl(d.txtPort->text().toStdString()) != e.Serverport);
    return anders ? -1 : 0;
}

// --- The commands ------------------------------------------------------------

void Einstellform::Schliessen() {
    Teile& d = *d_;
    Tisch& t = t_;
    // The lobby values are written first in every case. The edit copy is read, saved and made live
    // only when something differs.
    setCursor(Qt::BusyCursor);
    Registrierung* reg = u_.registrierung;
    if (reg) {
        // The user's own lobby values: what the version file set lasts only for this run.
        reg->Schreiben("IRCPort", QString::number(t.Lobby.GespeicherterIRCPort));
        reg->Schreiben("IRCServer", U(t.Lobby.GespeicherterIRCServer));
        reg->Schreiben("IRCRaum", U(t.Lobby.GespeicherterIRCRaum));
    }
    geaendert_ = false;
    // A port typed but not left yet is checked as a left one.
    PortPruefen(true);
    // When nothing differs, the edit copy, the INI file and the registry's network values are left
    // alone, and geaendert_ stays false.
    if (EinstellungenGeaendert() == -1) {
        DialogAuslesen();
        if (d.speichern_jn->isChecked()) {
            // errno is cleared first, so a failure that sets no errno is reported as EIO.
            errno = 0;
            // The file gets EigeneEinstellungen's values; in a network game the values the table
            // forces give way to what the file holds.
            if (!EinstellungenSchreiben(t, EigeneEinstellungen(t, u_.inidatei), u_.inidatei))
                SpeicherfehlerZeigen(errno != 0 ? errno : EIO);
            if (reg) {
                const Einstellungen& a = t.Arbeitskopie;
                reg->Schreiben("Netztempo", QString::number(a.Netztempo));
                reg->Schreiben("Serverport", QString::number(a.Serverport));
                reg->Schreiben("Verbindungsart", QString::number(a.Verbindungsart));
                reg->Schreiben("ProxyServer", U(t.Lobby.ProxyServer));
                // While the lobby is connected the adapter in use stays, and
                // ArbeitskopieUebernehmen keeps it as well.
                if (!LobbyVerbunden()) reg->Schreiben("Netzadapter", U(a.Netzadapter));
            }
        }
        // The settings go live whether or not the file could be written.
        dozo::ArbeitskopieUebernehmen(t, LobbyVerbunden());
        // In a network game the change is marked as pending.
        if (t.Netz.Netzspiel != 0) t.Netz.EinstellungenAnstehend = -1;
        geaendert_ = true;
    }
    // The IP question is applied on every close, whether or not the settings changed.
    t.Lobby.IPErfragen = d.chkIP->isChecked() ? -1 : 0;
    if (reg) {
        reg->Schreiben("IPErfragen", FlagText(t.Lobby.IPErfragen == -1));
        reg->Sichern();
    }
    unsetCursor();
    // The signal carries the result for the modeless case, before accept ends the dialog.
    emit Geschlossen(geaendert_);
    accept();
}

// Shows the number together with its German text, for ENOSPC as "(Datenträger voll)".
void Einstellform::SpeicherfehlerZeigen(int fehler) {
    // The change is made live all the same; only the file keeps the old values.
    QMessageBox box(QMessageBox::Warning, U(t_.Prog.Programmtitel),
                    U8("Die Einstellungen konnten nicht gesichert werden.") + U(t_.Prog.Zeilenumbruch) +
                        U8("Fehler: ") + QString::number(fehler) + " (" + U(Fehlertext(fehler)) + ")",
                    QMessageBox::Ok, this);
    box.setObjectName("Speicherfehler");
    box.exec();
}

// Goes back to the live settings: the edit copy is filled from them again, and then the controls
// from the edit copy.
void Einstellform::Widerrufen() {
    ArbeitskopieFuellen();
    DialogFuellen();
}

// Sets the controls to the standard values; only the back is written to the edit copy. Nothing
// goes live before Schliessen, and a network game keeps its names and styles.
void Einstellform::Standard() {
    Teile& d = *d_;
    Tisch& t = t_;
    const bool netz = t.Netz.Netzspiel != 0;
    d.check_soli->setChecked(true);
    d.txt_pkt->setText("30");
    // Index 5 stands for Ende_nach 24.
    d.comb_spiele->setCurrentIndex(5);
    d.opt_h10[0]->setChecked(true);
    d.chkIP->setChecked(false);
    d.Frame3D7->setEnabled(true);
    d.check_echtfarben->setEnabled(true);
    d.check_echtfarben->setChecked(true);
    // Without the large-card pictures large cards stay off.
    if (t.Prog.GrosseKartenDatei == -1) {
        d.check_gr_karten->setEnabled(true);
        // Ticked only on screens wider than 640. On a screen narrower than 800 its rule then shows
        // the 800 x 600 message, so a width of 720 ends with the box clear again.
        d.check_gr_karten->setChecked(Bildschirm().width() > 640);
    }
    d.comb_Kontra->setCurrentIndex(5);
    d.comb_limit->setCurrentIndex(5);
    d.comb_vorhand->setCurrentIndex(0);
    d.opt_ende[2]->setChecked(true);
    d.comb_spiele->setEnabled(true);
    d.txt_pkt->setEnabled(false);
    // Clearing these runs their rules, which also lock Hinterhand together with Vorhand for the
    // soloist.
    for (QCheckBox* c : {d.check_joker, d.Check_vh_solo, d.check_Hinterhand, d.check_bock}) c->setChecked(false);
    if (!netz) {
        for (int i = 1; i <= 4; ++i) {
            d.einst_name[i]->setText(QString("Spieler%1").arg(i));
            NameMarkieren(i);
            d.c_charakter[i]->setCurrentIndex(1);
        }
    }
    d.opt_bild[0]->setChecked(true);
    FarbenSetzen(6196318, 0);
    for (QCheckBox* c : {d.animation, d.check_boxen, d.Check_automatic, d.check_tempo}) c->setChecked(true);
    // A network game collects its tricks by itself, so the box stays clear there too.
    d.check_einsammeln->setChecked(false);
    d.check_iconen->setChecked(true);
    d.check_welcome->setChecked(true);
    // The back goes straight into the edit copy, as the chooser's choice does.
    t.Arbeitskopie.Rueckseite = 5;
    RueckseiteZeigen();
    d.check_beep->setChecked(true);
    // Speech follows the sound card; card noise starts off but can be ticked when a card is there.
    const bool ton = TonVerfuegbar(t) == -1;
    d.check_sprache->setEnabled(ton);
    d.check_sprache->setChecked(ton);
    d.Check_geraeusch->setChecked(false);
    d.Check_geraeusch->setEnabled(ton);
    for (QCheckBox* c : {d.Check_Sopu_fuchs, d.check_sopu_dofuchs, d.Check_sopu_dokarlchen, d.Check_sopu_lumosolo,
                         d.check_sopu_dolle, d.check_sopu_herz})
        c->setChecked(false);
    d.check_sopu_karlchen->setChecked(true);
    for (QCheckBox* c : {d.check_d_b_solo, d.check_neunerwerfen, d.check_koenigswerfen, d.check_armut,
                         d.check_scharfer_lumo, d.check_zwei_saeue, d.check_saeue_ansagen, d.check_saeue_bei_tr_solo,
                         d.check_supersau, d.check_stille_befoerderung})
        c->setChecked(false);
    d.Check_augen_zeigen->setChecked(true);
    d.check_partei->setChecked(true);
    d.Check_vollbild->setChecked(false);
    // The change runs PortGeaendert.
    d.txtPort->setText("7001");
}

void Einstellform::RueckseiteOeffnen() {
    // The chooser writes the edit copy's back; the picture here follows it.
    RueckseiteWaehlen(t_, parentWidget(), this, u_.bilder, [this] { RueckseiteZeigen(); });
}

// Backs 1 to 8 are shown when the picture source exists; any other value, or no source, shows an
// empty frame.
void Einstellform::RueckseiteZeigen() {
    const int n = t_.Arbeitskopie.Rueckseite;
    if (u_.bilder && n >= 1 && n <= 8)
        d_->rueckseite->setPixmap(u_.bilder->Ruecken(n, devicePixelRatioF()));
    else
        d_->rueckseite->clear();
}

// Stores the packed colours for DialogAuslesen and paints the preview: the background on Picture6
// and the text colour on its sample label.
void Einstellform::FarbenSetzen(int hintergrund, int vordergrund) {
    Teile& d = *d_;
    d.hintergrund = hintergrund;
    d.vordergrund = vordergrund;
    QPalette p = d.Picture6->palette();
    p.setColor(QPalette::Window, Farbe(hintergrund));
    d.Picture6->setPalette(p);
    QPalette q = d.beispieltext->palette();
    q.setColor(QPalette::WindowText, Farbe(vordergrund));
    d.beispieltext->setPalette(q);
}

void Einstellform::FarbeWaehlen(bool hintergrund) {
    Teile& d = *d_;
    const int vorher = hintergrund ? d.hintergrund : d.vordergrund;
    const QColor c = QColorDialog::getColor(Farbe(vorher), this,
                                            hintergrund ? U8("Hintergrundfarbe") : U8("Schriftfarbe"));
    // A cancelled choice keeps the colour.
    if (!c.isValid()) return;
    if (hintergrund)
        FarbenSetzen(Rgb(c), d.vordergrund);
    else
        FarbenSetzen(d.hintergrund, Rgb(c));
    // Repaints the page so that the preview shows the new colour at once.
    d.einst_rahmen[3]->update();
}

// --- Pages -------------------------------------------------------------------

void Einstellform::SeiteWaehlen(int n) {
    // Numbers outside 1 to 6 are ignored; setting the tab runs SeiteGezeigt.
    if (n >= 1 && n <= 6) d_->TabStrip1->setCurrentIndex(n - 1);
}

// Records the page and moves the focus to its main control: the checked option, the first name,
// the hint box, speech (or the beep when speech is locked), or the port while it is free.
void Einstellform::SeiteGezeigt(int n) {
    Teile& d = *d_;
    if (n < 1 || n > 6) return;
    sichtbareSeite_ = n;
    QWidget* ziel = nullptr;
    switch (n) {
        // With neither option checked, the second one gets the focus.
        case 1: ziel = d.opt_ende[1]->isChecked() ? d.opt_ende[1] : d.opt_ende[2]; break;
        case 2: ziel = d.einst_name[1]; break;
        case 3: ziel = d.opt_bild[0]->isChecked() ? d.opt_bild[0] : d.opt_bild[1]; break;
        case 4: ziel = d.check_boxen; break;
        case 5: ziel = d.check_sprache->isEnabled() ? d.check_sprache : d.check_beep; break;
        case 6: ziel = d.txtPort->isEnabled() ? d.txtPort : nullptr; break;
    }
    // A disabled control takes no focus; that is no error.
    if (ziel && ziel->isEnabled()) ziel->setFocus();
}

// --- Field handlers ----------------------------------------------------------

void Einstellform::NameMarkieren(int sitz) {
    // A name the dialog has just filled in stands selected, so typing replaces it.
    d_->einst_name[sitz]->setSelection(0, 13);
}

// setText leaves isModified false and the user's typing sets it, so only names that the dialog
// filled in are selected again.
void Einstellform::NameGeaendert(int sitz) {
    // Only what the dialog puts in is selected; the user's typing is left
    // where it is, so a name is never cut behind the caret.
    if (!d_->einst_name[sitz]->isModified()) NameMarkieren(sitz);
}

// Runs on every change of the points text. An invalid text, including an empty box or 0, brings a
// beep and the live value back, so clearing the box to type anew restores that value at once.
void Einstellform::PunkteGeaendert() {
    QLineEdit* e = d_->txt_pkt;
    if (PunktetextGueltig(e->text().toStdString())) return;
    QApplication::beep();
    // Signals are blocked so that the restore does not run this check again; this also keeps
    // textChanged from updating "vorher", which is therefore set by hand for Hoechstlaenge.
    const QSignalBlocker sperre(e);
    e->setText(U(ZahlText(t_.Einst.Ende_bei)));
    e->setProperty("vorher", e->text());
    e->setSelection(0, 3);
}

// Checks the port text and, when it fails, shows why and puts a port back; it returns true only
// for a sound port.
bool Einstellform::PortPruefen(bool verlassen) {
    QLineEdit* e = d_->txtPort;
    // An open message box takes the focus from the field, which emits editingFinished and would
    // call here again. The flag keeps a second box away and reports the text as not sound.
    if (portMeldung_) return false;
    const Portbefund befund = PorttextPruefen(e->text().toStdString(), verlassen);
    if (befund == Portbefund::Gut) return true;
    std::string text = "Die Portadresse muß größer als Null sein!";
    if (befund == Portbefund::ZuGross)
        text = "Die Portadresse darf nicht größer als " + std::to_string(SpielportGroesste) + " sein!";
    else if (befund == Portbefund::ZuKlein)
        text = "Die Portadresse muß mindestens " + std::to_string(SpielportKleinste) +
               " sein! Die Portadressen darunter gehören dem System.";
    QMessageBox box(QMessageBox::NoIcon, U(t_.Prog.Programmtitel), U(text), QMessageBox::Ok, this);
    box.setObjectName("Meldung");
    portMeldung_ = true;
    box.exec();
    portMeldung_ = false;
    // Blocked signals keep the port that is put back from being checked again.
    const QSignalBlocker sperre(e);
    // The live port is kept when it is a game port; one from an older store
    // that is not gives way to the usual port.
    e->setText(U(ZahlText(SpielportGueltig(t_.Einst.Serverport) ? t_.Einst.Serverport : 7001)));
    return false;
}

// While typing, only errors that no further digit can mend are refused.
void Einstellform::PortGeaendert() { PortPruefen(false); }

// The French names of the three labels that name suits or cards; the German option's rule sets the
// others.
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

// Runs when the large-card box is ticked. On screens at least 800 pixels wide, true colours are
// ticked along with it; on narrower screens a message explains and the box is cleared.
void Einstellform::GrosseKartenGesetzt() {
    Teile& d = *d_;
    if (Bildschirm().width() >= 800) {
        d.check_echtfarben->setChecked(true);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, U(t_.Prog.Programmtitel),
                    U8("Diese Einstellung erfordert eine Auflösung von") + U(t_.Prog.Zeilenumbruch) +
                        U8("mindestens 800 * 600 Punkten!"),
                    QMessageBox::Ok, this);
    box.setObjectName("Meldung");
    box.exec();
    d.check_gr_karten->setChecked(false);
}

// Ties each dependent option to the box or option it hangs on. Each rule is connected to toggled
// and also stored in regeln_, in this order, for RegelnAnwenden.
void Einstellform::RegelnVerbinden() {
    Teile& d = *d_;
    // Each rule runs whenever its control's value changes, by the user or by
    // the dialog itself; a control it changes runs its own rule in turn.
    auto bei = [this](QAbstractButton* b, std::function<void(bool)> regel) {
        // The rule is copied into both the connection and the list. Rules that take d by reference
        // rely on *d_ living as long as the dialog.
        connect(b, &QAbstractButton::toggled, this, regel);
        regeln_.emplace_back(b, std::move(regel));
    };
    // Clearing a ticked box runs its own rule, so a chain of dependents is cleared in turn.
    auto loeschen = [](QCheckBox* c) {
        c->setChecked(false);
        c->setEnabled(false);
    };
    // A joker excludes the game without nines, the two pigs and the Supersau, and forces first
    // beats second for the Dolle.
    bei(d.check_joker, [this, &d, loeschen](bool an) {
        if (an) {
            d.rahmen_dolle->setEnabled(false);
            d.opt_h10[0]->setChecked(true);
            loeschen(d.check_scharfer_lumo);
            loeschen(d.check_zwei_saeue);
            loeschen(d.check_supersau);
        } else {
            // A client's Dolle order is the host's.
            d.rahmen_dolle->setEnabled(t_.Netz.Netzspiel == 0 || t_.Netz.IstServer != 0);
            d.check_scharfer_lumo->setEnabled(true);
            d.check_zwei_saeue->setEnabled(true);
            d.check_supersau->setEnabled(true);
        }
    });
    // The game without nines excludes the joker and nine-throwing and frees Königewerfen. Without
    // it, Königewerfen is cleared, and the joker comes back only while first beats second.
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
    // Without solo games, Damen-Buben, Vorhand for the soloist and the Dozorudizo bonus for solos
    // are cleared and locked.
    bei(d.check_soli, [this, &d, loeschen](bool an) {
        if (an) {
            // The Damen-Buben box comes back as the edit copy holds it.
            Fuellen(d.check_d_b_solo, t_.Arbeitskopie.DaBu_Solo);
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
    // Hinterhand hangs on Vorhand for the soloist, and each double bonus hangs on its single one.
    haengtAb(d.Check_vh_solo, d.check_Hinterhand);
    haengtAb(d.Check_Sopu_fuchs, d.check_sopu_dofuchs);
    haengtAb(d.check_sopu_karlchen, d.Check_sopu_dokarlchen);
    // The two pigs and the Supersau exclude each other: ticking one clears the other without
    // locking it, and locks the other's own dependents.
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
    // Second beats first frees the Dollenschlag bonus and excludes the joker.
    bei(d.opt_h10[1], [&d, loeschen](bool an) {
        if (!an) return;
        d.check_sopu_dolle->setEnabled(true);
        loeschen(d.check_joker);
    });
    // First beats second locks the bonus and frees the joker, unless the game without nines is
    // ticked.
    bei(d.opt_h10[0], [&d, loeschen](bool an) {
        if (!an) return;
        loeschen(d.check_sopu_dolle);
        if (!d.check_scharfer_lumo->isChecked()) d.check_joker->setEnabled(true);
    });
    // Only the field of the active mode is free.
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
    // The deck renames the three rule labels that name suits or cards.
    bei(d.opt_bild[0], [this](bool an) {
        if (an) FranzoesischeBeschriftung();
    });
    bei(d.opt_bild[1], [this](bool an) {
        if (an) DeutscheBeschriftung();
    });
    // Only ticking asks about the screen; clearing needs nothing.
    bei(d.check_gr_karten, [this](bool an) {
        if (an) GrosseKartenGesetzt();
    });
    // The points are checked on every change; the port is checked while typing and, more strictly,
    // when the field is left.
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
        // toggled fires only on a change, so a box filled with the value it already had never ran
        // its rule. Calling each rule with its box's present state sets every enabled state.
        regel(knopf->isChecked());
    }
}

// --- Opening -----------------------------------------------------------------

bool EinstellungenBearbeiten(Tisch& t, QWidget* haupt, Einstellumgebung u) {
    // QPointer becomes null once the dialog is deleted, including a deletion through
    // WA_DeleteOnClose.
    static QPointer<Einstellform> offen;
    // Each opening starts from the live settings: a dialog still open in a
    // network game goes first.
    if (offen) {
        // The open dialog is closed and deleted at once, so the new one fills from the present
        // live settings.
        offen->close();
        delete offen.data();
    }
    // In a network game the dialog lives on the heap, deletes itself on closing and stays open
    // beside the table. The caller gets false and learns the result through Geschlossen.
    if (t.Netz.Netzspiel != 0) {
        auto* f = new Einstellform(t, haupt, std::move(u));
        f->setAttribute(Qt::WA_DeleteOnClose);
        offen = f;
        f->Zeigen();
        return false;
    }
    // Offline, a local modal dialog returns Zeigen's result and is destroyed on return.
    Einstellform f(t, haupt, std::move(u));
    return f.Zeigen();
}

}  // namespace dozo
