/*
 * Builds the six-page settings dialog Einstellform and arranges its rules page. The constructor
 * creates each page's widgets inside a scroll area of its own, lays them out, then wires every
 * button and the tab change to member functions, and calls Laden last to fill the controls. All
 * commands work on *a_, which is either the edit copy handed in through Einstellumgebung or one
 * the dialog owns. RegelnAnordnen can lay out the rules page again, wide or narrow, without
 * recreating its widgets. The destructor cuts every child's connections to the dialog before it
 * frees the parts.
 */
#include "table/einstellungen/einstellform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "game/regelfelder.h"
#include "game/tisch.h"
#include "settings/arbeitskopie.h"
#include "table/einstellungen/formteile.h"
#include "table/einstellungen/regelsatzdialog.h"
#include "table/hilfe.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"
#include "table/programmwerte.h"

namespace dozo {

using namespace einstellteile;

namespace {

// What the user may type into a box is limited to n characters; text the
// dialog itself puts there is shown whole, so a longer value from a file is
// neither cut nor taken for a change.
void Hoechstlaenge(QLineEdit* e, int n) {
    // textEdited fires only for edits made by the user. When such an edit makes the text longer
    // than n and longer than it was, the previous text comes back. A deletion that still leaves
    // too many characters is let through, so a long value from a file can be shortened.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, n](const QString& neu) {
        const QString alt = e->property("vorher").toString();
        if (neu.size() > n && neu.size() > alt.size()) {
            // Puts the cursor back where it stood before the insertion. Example with n = 3: "12"
            // with the cursor at 2, pasting "34" gives "1234"; pos = 4 - (4 - 2) = 2, the text
            // returns to "12" and the cursor to 2.
            const int pos = e->cursorPosition() - (neu.size() - alt.size());
            e->setText(alt);
            e->setCursorPosition(std::max(0, pos));
        }
    });
    // textChanged also fires for setText from code, so "vorher" always holds the text shown last.
    // A value put there by the dialog becomes the baseline even beyond n.
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) { e->setProperty("vorher", t); });
}

// Each helper below creates a widget under its parent with an object name, passing both texts
// through U8.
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
    // With autoDefault off, a focused button does not take over Enter; Enter goes to the dialog's
    // default button.
    k->setAutoDefault(false);
    return k;
}

QLabel* Beschriftung(QWidget* eltern, const char* name, const char* text, QWidget* partner = nullptr) {
    auto* l = new QLabel(U8(text), eltern);
    l->setObjectName(U8(name));
    // With a buddy, the label's & shortcut moves the focus to its partner.
    if (partner) l->setBuddy(partner);
    return l;
}

// A page in a scroll area of its own, so that on a small screen only the
// page scrolls and the tab bar stays. It asks for the room of the whole
// page (a plain scroll area caps its wish), so the tab widget is as large
// as its largest page wherever the screen has room (RolleEinpassen).
class Seitenrolle : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        // The frame width counts once on each side, hence twice in each direction.
        const int rand = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(rand, rand) : QScrollArea::sizeHint();
    }
};

// The entries of a deadline's list: not allowed, then up to the trick n.
QStringList Ansagestufen(int Einstellungen::* feld) {
    // One entry per value of the field's Dialogliste, in its order: 0 becomes "unzulässig" and any
    // other n becomes "bis einschließlich n. Stich". Values 0, 1, 3 give three entries, so a list
    // index matches its Dialogliste index.
    const Dialogliste liste = ListeVon(feld);
    QStringList l;
    for (int i = 0; i < liste.Eintraege(); ++i) {
        const int n = liste.Wert(i);
        l << (n == 0 ? U8("unzulässig") : QString("bis einschließlich %1. Stich").arg(n));
    }
    return l;
}

}  // namespace

// a_ points at the environment's edit copy when there is one, otherwise at the dialog's own fresh
// Einstellungen. Every command below works on *a_ in either case.
Einstellform::Einstellform(Tisch& t, Dienstwerte& dienste, QWidget* haupt, Einstellumgebung u)
    : QDialog(haupt, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      d_(new Teile),
      t_(t),
      dienste_(dienste),
      u_(std::move(u)),
      eigeneKopie_(u_.arbeitskopie ? nullptr : std::make_unique<Einstellungen>()),
      a_(u_.arbeitskopie ? u_.arbeitskopie : eigeneKopie_.get()) {
    setObjectName("einstellform");
    Teile& d = *d_;

    // --- Page 1: the rules ---------------------------------------------------
    d.TabStrip1 = new QTabWidget(this);
    d.TabStrip1->setObjectName("TabStrip1");
    // Row 0 is unused, so that tab caption i belongs to page i, like einst_rahmen and rollen,
    // which also count from 1; each row is a caption and its tooltip.
    const char* const reiter[7][2] = {{nullptr, nullptr},
                                      {"Spiel&regeln", "Einstellen der Spielregeln, Sonderpunkte etc."},
                                      {"Sp&ieler", "Spielernamen und Spielstärke"},
                                      {"&Oberfläche", "Kartensatz und Farben festlegen"},
                                      {"&Bedienung", "Alles um die Bedienung zu erleichtern"},
                                      {"A&udio", "Sprachausgabe und Geräusche"},
                                      {"&Netzwerk", "Netzwerkparameter"}};
    for (int i = 1; i <= 6; ++i) {
        d.einst_rahmen[i] = new QWidget;
        d.einst_rahmen[i]->setObjectName(QString("einst_rahmen(%1)").arg(i));
        auto* rolle = new Seitenrolle;
        rolle->setObjectName(QString("Rolle(%1)").arg(i));
        rolle->setFrameShape(QFrame::NoFrame);
        // A resizable scroll widget lets the page fill the tab when there is room, while
        // Seitenrolle's sizeHint keeps asking for the whole page.
        rolle->setWidgetResizable(true);
        rolle->setWidget(d.einst_rahmen[i]);
        d.rollen[i] = rolle;
        d.TabStrip1->addTab(rolle, U8(reiter[i][0]));
        // addTab appends, so page i sits at tab index i - 1.
        d.TabStrip1->setTabToolTip(i - 1, U8(reiter[i][1]));
    }

    QWidget* s1 = d.einst_rahmen[1];
    d.Frame4 = Rahmen(s1, "Frame4", "&Ende der Partie");
    d.opt_ende[1] = Option(d.Frame4, "opt_ende(1)", "bei Überschreiten von");
    d.opt_ende[2] = Option(d.Frame4, "opt_ende(2)", "na&ch");
    // The group makes the two end options exclusive and gives them ids 1 and 2, the same as their
    // opt_ende indices.
    d.endeGruppe = new QButtonGroup(this);
    d.endeGruppe->addButton(d.opt_ende[1], 1);
    d.endeGruppe->addButton(d.opt_ende[2], 2);
    d.txt_pkt = new QLineEdit(d.Frame4);
    d.txt_pkt->setObjectName("txt_pkt");
    Hoechstlaenge(d.txt_pkt, 3);
    // Room for four digit widths plus 12 pixels, a little more than the three digits that can be
    // typed.
    d.txt_pkt->setFixedWidth(d.txt_pkt->fontMetrics().horizontalAdvance("0000") + 12);
    d.Label1 = Beschriftung(d.Frame4, "Label1", "Punkten");
    QStringList runden;
    // A round is four games.
    const Dialogliste spiele = ListeVon(&Einstellungen::Ende_nach);
    // Ende_nach counts games and the list shows rounds: a value of 24 games appears as 6. Integer
    // division drops any remainder, so 26 would also show as 6.
    for (int i = 0; i < spiele.Eintraege(); ++i) runden << QString::number(spiele.Wert(i) / 4);
    d.comb_spiele = Liste(d.Frame4, "comb_spiele", runden);
    d.Label2 = Beschriftung(d.Frame4, "Label2", "Runden");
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
        // Column 3 takes all spare width, which keeps the three filled columns at the left.
        g->setColumnStretch(3, 1);
    }

    d.comb_vorhand = Liste(s1, "comb_vorhand", {"wird durch Zufall bestimmt", "Anwender"});
    // The two fixed entries stand for Vorhand's two list values; the build stops if that list
    // changes size.
    static_assert(ListeVon(&Einstellungen::Vorhand).Eintraege() == 2);
    d.comb_Kontra = Liste(s1, "comb_Kontra", Ansagestufen(&Einstellungen::Kontra));
    d.comb_limit = Liste(s1, "comb_limit", Ansagestufen(&Einstellungen::Limit));
    // The captions are kept in listentexte so that RegelnAnordnen can place them beside or above
    // their lists; each buddy makes a caption's shortcut focus its list.
    d.listentexte = {Beschriftung(s1, "Label3", "&Vorhand im 1. Spiel", d.comb_vorhand),
                     Beschriftung(s1, "Label4", "&Kontra/Re", d.comb_Kontra),
                     Beschriftung(s1, "Label5", "Li&mitgebot", d.comb_limit)};

    d.rahmen_dolle = Rahmen(s1, "rahmen_dolle", "&Dolle");
    d.opt_h10[0] = Option(d.rahmen_dolle, "opt_h10(0)", "Erste schlägt Zweite");
    d.opt_h10[1] = Option(d.rahmen_dolle, "opt_h10(1)", "Zweite schlägt Erste");
    {
        // The group only makes the two Dolle options exclusive; it has no ids and no member holds
        // it.
        auto* g = new QButtonGroup(this);
        g->addButton(d.opt_h10[0]);
        g->addButton(d.opt_h10[1]);
        // Side by side: the page must fit the smallest screen.
        auto* h = new QHBoxLayout(d.rahmen_dolle);
        h->addWidget(d.opt_h10[0]);
        h->addWidget(d.opt_h10[1]);
        h->addStretch(1);
    }

    d.Frame6 = Rahmen(s1, "Frame6", "Sonderpunkte &für ...");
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
    // An option that needs another stands indented below it.
    for (QCheckBox* c : {d.check_koenigswerfen, d.check_saeue_ansagen, d.check_saeue_bei_tr_solo,
                         d.check_stille_befoerderung, d.check_d_b_solo, d.Check_vh_solo})
        c->setContentsMargins(18, 0, 0, 0);
    // check_Hinterhand is indented two steps, below Check_vh_solo, which itself depends on
    // check_soli.
    d.check_Hinterhand->setContentsMargins(36, 0, 0, 0);
    // The indented options start disabled, and so do Doppelfuchs and Doppelkarlchen.
    for (QCheckBox* c : {d.check_sopu_dofuchs, d.Check_sopu_dokarlchen, d.check_koenigswerfen, d.check_saeue_ansagen,
                         d.check_saeue_bei_tr_solo, d.check_stille_befoerderung, d.check_d_b_solo, d.Check_vh_solo,
                         d.check_Hinterhand})
        c->setEnabled(false);
    // The wide arrangement comes first; a later call with true lays out the same widgets narrow.
    RegelnAnordnen(false);

    // --- Page 2: the players -------------------------------------------------
    QWidget* s2 = d.einst_rahmen[2];
    d.Frame2 = Rahmen(s2, "Frame2", "Na&men");
    d.Frame3 = Rahmen(d.Frame2, "Frame3", "Spi&elstil");
    // Slot 0 is unused, so seat i takes namen[i]: the user, left, opposite and right for 1 to 4.
    const char* const namen[5] = {nullptr, "Anwen&der", "Lin&ker Spieler", "Spieler &gegenüber", "Re&chter Spieler"};
    {
        auto* g = new QGridLayout(d.Frame2);
        auto* stile = new QVBoxLayout(d.Frame3);
        for (int i = 1; i <= 4; ++i) {
            d.einst_name[i] = new QLineEdit(d.Frame2);
            d.einst_name[i]->setObjectName(QString("einst_name(%1)").arg(i));
            Hoechstlaenge(d.einst_name[i], 13);
            // About three quarters of the width of thirteen M, plus 16 pixels.
            d.einst_name[i]->setFixedWidth(d.einst_name[i]->fontMetrics().horizontalAdvance("MMMMMMMMMMMMM") * 3 / 4 + 16);
            g->addWidget(Beschriftung(d.Frame2, QString("Label6(%1)").arg(i).toUtf8().constData(), namen[i],
                                      d.einst_name[i]),
                         i - 1, 0);
            g->addWidget(d.einst_name[i], i - 1, 1);
            d.c_charakter[i] = Liste(d.Frame3, QString("c_charakter(%1)").arg(i).toUtf8().constData(),
                                     {"riskant", "professionell", "vorsichtig", "schwach"});
            stile->addWidget(d.c_charakter[i]);
            const int sitz = i;
            // The seat is copied into the lambda, so each box reports its own seat to
            // NameGeaendert on every change, including changes made by code.
            connect(d.einst_name[i], &QLineEdit::textChanged, this, [this, sitz] { NameGeaendert(sitz); });
        }
        // Frame3 lies inside Frame2 in column 2 and spans the four name rows.
        g->addWidget(d.Frame3, 0, 2, 4, 1);
        // Row 4 and column 3 take the spare room, keeping names and styles at the top left.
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
    for (int deck : {1, 2}) {
        // A face of each deck, so the choice shows what it gives.
        Kartenbilder probe;
        const QString datei = DeckDateiSuchen(deck);
        QLabel* bild = deck == 1 ? d.franzbild : d.deutschbild;
        bild->setFixedSize(KleineKarte);
        // A temporary Kartenbilder loads the deck and draws the KreuzDameCode face at small size.
        // With no file, or a failed load, the label stays empty but keeps its fixed size, so the
        // layout does not shift.
        if (!datei.isEmpty() && probe.Laden(deck, datei)) bild->setPixmap(probe.Gesicht(KreuzDameCode, KleineKarte));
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
    d.Command9 = Knopf(s3, "Command9", "Hinter&grundfarbe...");
    d.Command10 = Knopf(s3, "Command10", "Te&xtfarbe...");
    // Each colour button gets 8 pixels beyond its natural width.
    for (QPushButton* k : {d.Command9, d.Command10}) k->setMinimumWidth(k->sizeHint().width() + 8);
    d.rueckseite = Beschriftung(s3, "rueckseite", "");
    // The same NormaleKarte size the back chooser uses for each of its backs.
    d.rueckseite->setFixedSize(NormaleKarte);
    d.rueckseite->setFrameShape(QFrame::StyledPanel);
    d.rueckseite->installEventFilter(this);
    d.knopf_rueckseite = Knopf(s3, "knopf_rückseite", "R&ückseite...");
    d.Check_augen_zeigen = Haekchen(s3, "Check_augen_zeigen", "Augen an&zeigen");
    d.check_partei = Haekchen(s3, "check_partei", "Parteizugeh&örigkeit zeigen");
    d.Check_vollbild = Haekchen(s3, "Check_vollbild", "im &Vollbildmodus starten");
    d.animation = Haekchen(s3, "animation", "Ani&mation");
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
        // Column 0 holds the deck choice over two rows, and co_info spans all three columns in row
        // 2. Column 1 has the colours on top and the back below, column 2 the switches; row 3 and
        // column 0 take the spare room.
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
    d.Frame1 = Rahmen(s4, "Frame1", "Hinw&eisboxen");
    d.check_boxen = Haekchen(d.Frame1, "check_boxen", "Hinweisbo&xen anzeigen");
    d.Check_automatic = Haekchen(d.Frame1, "Check_automatic", "Auto&matisch verschwinden lassen");
    {
        auto* v = new QVBoxLayout(d.Frame1);
        v->addWidget(d.check_boxen);
        v->addWidget(d.Check_automatic);
    }
    d.check_tempo = Haekchen(s4, "check_tempo", "&Zügiger Spielfluß");
    d.check_einsammeln = Haekchen(s4, "check_einsammeln", "Sti&ch erst nach Mausklick einsammeln");
    d.check_welcome = Haekchen(s4, "check_welcome", "Be&grüßungsbildschirm beim Programmstart");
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
    d.check_sprache = Haekchen(s5, "check_sprache", "Spra&chausgabe und akustische Effekte");
    d.Check_geraeusch = Haekchen(s5, "Check_geräusch", "&Kartengeräusch ");
    d.check_beep = Haekchen(s5, "check_beep", "Hinw&eiston (Beep)");
    {
        auto* v = new QVBoxLayout(s5);
        // An initializer_list of QWidget* is needed because the label and the check boxes are of
        // different types.
        for (QWidget* w : std::initializer_list<QWidget*>{d.txt_soundkarte, d.check_sprache, d.Check_geraeusch, d.check_beep})
            v->addWidget(w);
        v->addStretch(1);
    }

    // --- Page 6: network -----------------------------------------------------
    QWidget* s6 = d.einst_rahmen[6];
    // The hint takes the default port from Standardspielport, so the text follows that constant.
    const std::string portHinweis = "Die Portnummer bitte nur ändern, wenn der Standardport " +
                                    std::to_string(Standardspielport) + " auf Ihrem System schon verwendet wird!";
    auto* label7 = Beschriftung(s6, "Label7", portHinweis.c_str());
    label7->setWordWrap(true);
    d.txtPort = new QLineEdit(s6);
    d.txtPort->setObjectName("txtPort");
    // Room for seven digit widths plus 12 pixels.
    d.txtPort->setFixedWidth(d.txtPort->fontMetrics().horizontalAdvance("0000000") + 12);
    d.chkIP = Haekchen(s6, "chkIP", "Externe IP-Adresse vor Tischeröffnung erfragen");
    d.Label9 = Beschriftung(
        s6, "Label9",
        "Diese Option bitte aktivieren, wenn sich bei Internet-Partien niemand an Deinem Tisch anmelden kann.");
    d.Label9->setWordWrap(true);
    d.Label9->setAutoFillBackground(true);
    d.Label9->setMargin(4);
    {
        QPalette p = d.Label9->palette();
        // Label9 takes the tooltip colours of the current palette, so the note stands out as a box
        // under any colour scheme.
        p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
        d.Label9->setPalette(p);
    }
    d.txtProxy = new QLineEdit(s6);
    d.txtProxy->setObjectName("txtProxy");
    d.txtProxy->installEventFilter(this);
    {
        auto* v = new QVBoxLayout(s6);
        v->addWidget(label7);
        auto* port = new QHBoxLayout;
        port->addWidget(Beschriftung(s6, "Label8", "Portnr. &des Servers:", d.txtPort));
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
    d.speichern_jn = Haekchen(this, "speichern_jn", "Einstellungen beim Schlie&ßen sichern");
    // Checked before Laden runs, which may still change it.
    d.speichern_jn->setChecked(true);
    d.Command1 = Knopf(this, "Command1", "&Schließen");
    // The only default button: Enter in the dialog runs Schliessen, since every other button here
    // was made without autoDefault.
    d.Command1->setDefault(true);
    d.Command2 = Knopf(this, "Command2", "&Abbrechen");
    d.Command7 = Knopf(this, "Command7", "&Hilfe");
    d.Command4 = Knopf(this, "Command4", "&Widerrufen");
    d.Command3 = Knopf(this, "Command3", "S&tandard");
    d.Command5 = Knopf(this, "Command5", "&Laden...");
    d.Command6 = Knopf(this, "Command6", "S&peichern...");
    {
        // The tab widget is as large as its pages where the screen has room
        // (RolleEinpassen); on a small screen each page scrolls in its tab,
        // and the tab bar, the check box and the buttons stay in view.
        auto* v = new QVBoxLayout(this);
        v->addWidget(d.TabStrip1);
        v->addWidget(d.speichern_jn);
        auto* knoepfe = new QHBoxLayout;
        for (QPushButton* k : {d.Command1, d.Command2, d.Command7, d.Command4, d.Command3, d.Command5, d.Command6})
            knoepfe->addWidget(k);
        v->addLayout(knoepfe);
        // The dialog's size follows its layout's size hint, and the user cannot resize it.
        v->setSizeConstraint(QLayout::SetFixedSize);
    }

    RegelnVerbinden();
    BeruehrungVerfolgen();
    // Tabs count from 0 and pages from 1, hence the added one.
    connect(d.TabStrip1, &QTabWidget::currentChanged, this, [this](int i) { SeiteGezeigt(i + 1); });
    connect(d.Command1, &QPushButton::clicked, this, [this] { Schliessen(); });
    connect(d.Command2, &QPushButton::clicked, this, [this] { reject(); });
    connect(d.Command4, &QPushButton::clicked, this, [this] { Widerrufen(); });
    connect(d.Command3, &QPushButton::clicked, this, [this] { Standard(); });
    connect(d.Command7, &QPushButton::clicked, this, [this] {
        // The help button passes the same number that HilfekontextSetzen gives the dialog.
        t_.ports.anzeige->HilfeZeigen(t_, 134, {});
    });
    HilfekontextSetzen(this, 134);
    connect(d.Command5, &QPushButton::clicked, this, [this] {
        // Without program values the file dialog starts with an empty folder. The folder is taken
        // by value here, so the loaded file's folder is not kept.
        const std::string ordner = u_.programm ? u_.programm->Programmordner : std::string();
        // The controls are filled again only when the edit copy was filled; a cancelled or refused
        // file leaves them as they were.
        if (EinstellungenEinlesen(t_, *a_, this, ordner)) DialogFuellen();
    });
    connect(d.Command6, &QPushButton::clicked, this, [this] {
        // With no program values, the folder update lands in this local string and is lost after
        // the click.
        std::string ohne;
        // DialogAuslesen runs after a file is chosen and before the write, so the file gets what
        // the controls show.
        EinstellungenSpeichern(t_, *a_, this, u_.programm ? u_.programm->Programmordner : ohne,
                               [this] { DialogAuslesen(); });
    });
    connect(d.knopf_rueckseite, &QPushButton::clicked, this, [this] { RueckseiteOeffnen(); });
    connect(d.Command9, &QPushButton::clicked, this, [this] { FarbeWaehlen(true); });
    connect(d.Command10, &QPushButton::clicked, this, [this] { FarbeWaehlen(false); });

    // Laden runs last, once every control and connection exists, so the text it puts into the name
    // boxes already reaches NameGeaendert.
    Laden();
}

// Wide puts the list captions beside their lists and the extras in three columns of five. Narrow
// (schmal) puts the captions above their lists and moves the solo options under the first column.
// Only layouts are made anew; the widgets keep their parents and states.
void Einstellform::RegelnAnordnen(bool schmal) {
    Teile& d = *d_;
    QWidget* s1 = d.einst_rahmen[1];
    // The widgets stay; only their arrangement is made anew.
    delete s1->layout();
    // Deleting a layout leaves its widgets alive. s1 and Frame7 must lose their old layouts first,
    // because a widget takes a new layout only when it has none.
    delete d.Frame7->layout();

    auto* listen = new QGridLayout;
    QComboBox* const liste[3] = {d.comb_vorhand, d.comb_Kontra, d.comb_limit};
    for (int i = 0; i < 3; ++i) {
        QComboBox* l = liste[i];
        if (schmal) {
            // Narrow: caption in row 2i, list in row 2i + 1, both in column 0; the Kontra list (i
            // = 1) takes rows 2 and 3.
            listen->addWidget(d.listentexte[static_cast<std::size_t>(i)], 2 * i, 0);
            listen->addWidget(l, 2 * i + 1, 0);
        } else {
            // Wide: caption and list share row i, in columns 0 and 1.
            listen->addWidget(d.listentexte[static_cast<std::size_t>(i)], i, 0);
            listen->addWidget(l, i, 1);
        }
    }

    // Three columns of five, so the dialog fits a screen of 800 x 600
    // pixels; narrower, the solo options go under the first column. An
    // option that needs another stays below it.
    struct Stelle {
        // A pointer to member, so the one static table serves the Teile of any dialog.
        QCheckBox* Teile::* box;
        int zeile, spalte, schmalZeile, schmalSpalte;
    };
    // Each entry gives the wide cell, then the narrow one. check_d_b_solo is at row 1, column 2
    // wide, and at row 6, column 0 narrow, under check_soli in row 5. check_bock moves to row 5,
    // column 1.
    static const Stelle stellen[] = {
        {&Teile::check_scharfer_lumo, 0, 0, 0, 0},     {&Teile::check_koenigswerfen, 1, 0, 1, 0},
        {&Teile::check_neunerwerfen, 2, 0, 2, 0},      {&Teile::check_joker, 3, 0, 3, 0},
        {&Teile::check_armut, 4, 0, 4, 0},             {&Teile::check_zwei_saeue, 0, 1, 0, 1},
        {&Teile::check_saeue_ansagen, 1, 1, 1, 1},     {&Teile::check_saeue_bei_tr_solo, 2, 1, 2, 1},
        {&Teile::check_supersau, 3, 1, 3, 1},          {&Teile::check_stille_befoerderung, 4, 1, 4, 1},
        {&Teile::check_soli, 0, 2, 5, 0},              {&Teile::check_d_b_solo, 1, 2, 6, 0},
        {&Teile::Check_vh_solo, 2, 2, 7, 0},           {&Teile::check_Hinterhand, 3, 2, 8, 0},
        {&Teile::check_bock, 4, 2, 5, 1},
    };
    auto* g = new QGridLayout(d.Frame7);
    g->setVerticalSpacing(4);
    for (const Stelle& st : stellen)
        g->addWidget(d.*st.box, schmal ? st.schmalZeile : st.zeile, schmal ? st.schmalSpalte : st.spalte);
    // The first unused row takes the spare height: row 5 wide and row 9 narrow, one past the last
    // used rows 4 and 8.
    g->setRowStretch(schmal ? 9 : 5, 1);

    // The end options, the lists and Dolle stack at the left, Sonderpunkte stands at the right,
    // and the extras run across both columns below.
    auto* seite = new QGridLayout(s1);
    auto* links = new QVBoxLayout;
    links->addWidget(d.Frame4);
    links->addLayout(listen);
    links->addWidget(d.rahmen_dolle);
    links->addStretch(1);
    seite->addLayout(links, 0, 0);
    seite->addWidget(d.Frame6, 0, 1);
    seite->addWidget(d.Frame7, 1, 0, 1, 2);
}

Einstellform::~Einstellform() {
    // The dialog hides itself on its way out, and the field that loses the
    // focus then reports that it was left: no part of a form being torn
    // down may answer that (the port check would even show a box).
    for (QObject* teil : findChildren<QObject*>()) disconnect(teil, nullptr, this, nullptr);
    // d_ was made with new in the constructor; it is deleted only after the children are
    // disconnected.
    delete d_;
}

}  // namespace dozo
