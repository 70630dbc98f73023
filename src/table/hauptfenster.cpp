/*
 * The main window carries the table surface as its central widget with the animation drawn over
 * it. It builds the menus and answers the game's requests to show boxes, redraw, move cards, set
 * menu states, the status bar and the pointer. Menu items are kept by object name in aktionen_ and
 * the pop-up menus in menues_. Every item starts disabled: Verbinden wires a command to one and
 * enables it, and later enabling goes through Freigeben or Beschriften, both of which also ask
 * Verfuegbar. A close by the user is handed to the shutdown routine unless closing was allowed or
 * already requested.
 */
#include "game/netzrolle.h"
#include "table/hauptfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/animation.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/programmwerte.h"
#include "table/tischflaeche.h"
#include "table/willkommen.h"
#include "table/text.h"

namespace dozo {

// The surface comes first, because the animation takes its bold font. The overlay set next draws
// the moving cards at the surface's layout and pixel ratio on every paint. bewegung_ exists before
// the overlay is installed, so no paint finds it empty.
Hauptfenster::Hauptfenster(Tisch& t, Kartenbilder& bilder, const Programmwerte* programm)
    : t_(t), programm_(programm) {
    setObjectName("hfo");
    HilfeseiteSetzen(this, QStringLiteral("tisch.html"));
    setWindowTitle(U(Programmtitel));
    flaeche_ = new TischFlaeche(t, bilder, this);
    QFont fett = flaeche_->font();
    fett.setBold(true);
    bewegung_ = std::make_unique<Tischbewegung>(t, bilder, fett);
    flaeche_->Ueberlagerung([this](QPainter& m) { bewegung_->Zeichnen(m, flaeche_->Lage(), flaeche_->devicePixelRatioF()); });
    setCentralWidget(flaeche_);
    statusBar()->setObjectName("StatusBar");
    statusBar()->setSizeGripEnabled(true);
    // Tall enough for one line of its text, whatever the style makes of a bar
    // that holds only a message.
    statusBar()->setMinimumHeight(statusBar()->fontMetrics().height() + 6);
    statusBar()->hide();  // only a network game has something to say there
    NetzleisteBauen();
    MenuesBauen();
    // ESC reaches the boss key whichever part of the window has the focus.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &Hauptfenster::BossKommt);
}

Hauptfenster::~Hauptfenster() = default;

// Without program values there is no help.
bool Hauptfenster::MitHilfe() const { return programm_ != nullptr && programm_->Hilfe(); }

// Adds a menu item under its object name, where Verbinden, Freigeben and Beschriften look it up;
// an empty key sequence leaves it without a shortcut.
QAction* Hauptfenster::Eintrag(QMenu* menue, const QString& name, const QString& text, const QKeySequence& taste) {
    QAction* a = menue->addAction(text);
    a->setObjectName(name);
    if (!taste.isEmpty()) a->setShortcut(taste);
    // Every item starts disabled; the command that belongs to it enables it.
    a->setEnabled(false);
    aktionen_.insert(name, a);
    return a;
}

void Hauptfenster::MenuesBauen() {
    QMenu* spiel = menuBar()->addMenu(QString::fromUtf8("&Spiel"));
    spiel->setObjectName("m_spiel");
    menues_.insert("m_spiel", spiel);
    Eintrag(spiel, "m_neue_partie", QString::fromUtf8("&Neue Partie"), QKeySequence(Qt::Key_F5));
    Eintrag(spiel, "m_partie_laden", QString::fromUtf8("Partie &laden..."), QKeySequence(Qt::CTRL | Qt::Key_L));
    Eintrag(spiel, "m_partie_speichern", QString::fromUtf8("Partie &speichern unter..."),
            QKeySequence(Qt::CTRL | Qt::Key_S));
    spiel->addSeparator();
    Eintrag(spiel, "m_regeln", QString::fromUtf8("&Einstellungen..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    // Hidden until Menuepunkt shows it for the host.
    Eintrag(spiel, "menu_netzstart", QString::fromUtf8("Netz&werkspiel starten"), QKeySequence(Qt::Key_F2))
        ->setVisible(false);
    spiel->addSeparator();
    Eintrag(spiel, "m_kontra_geben", U(t_.Menues.KontraGeben.Text));
    // The title and state of this submenu come from the game's menu state and are renewed by
    // MenuesAktualisieren.
    QMenu* limit = spiel->addMenu(U(t_.Menues.Limit.Text));
    limit->setObjectName("m_limit");
    limit->setEnabled(false);
    menues_.insert("m_limit", limit);
    Eintrag(limit, "m_unter90", QString::fromUtf8("unter &90"));
    Eintrag(limit, "m_unter60", QString::fromUtf8("unter &60"));
    Eintrag(limit, "m_unter30", QString::fromUtf8("unter &30"));
    Eintrag(limit, "m_unter0", QString::fromUtf8("&kein Stich"));
    // Checkable so MenuesAktualisieren can mark the chosen limit.
    for (const char* n : {"m_unter90", "m_unter60", "m_unter30", "m_unter0"}) aktionen_.value(n)->setCheckable(true);
    spiel->addSeparator();
    Eintrag(spiel, "m_letzter_stich", QString::fromUtf8("Let&zter Stich"));
    Eintrag(spiel, "m_tip", QString::fromUtf8("T&ip (Karte vorschlagen)"));
    Eintrag(spiel, "m_allein_weiterspielen", U(t_.Menues.Automatik.Text));
    spiel->addSeparator();
    Eintrag(spiel, "MnuBoss", QString::fromUtf8("B&oss kommt! <ESC>"));
    Eintrag(spiel, "m_ende", QString::fromUtf8("Programm &beenden"), QKeySequence(Qt::Key_F4));

    QMenu* hilfe = menuBar()->addMenu(QString::fromUtf8("&Hilfe"));
    hilfe->setObjectName("m_hilfe");
    menues_.insert("m_hilfe", hilfe);
    Eintrag(hilfe, "m_help_index", QString::fromUtf8("&Inhalt"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    Eintrag(hilfe, "m_help_regeln", QString::fromUtf8("&Spielregeln"), QKeySequence(Qt::CTRL | Qt::Key_F2))
        ->setVisible(false);
    Eintrag(hilfe, "m_help_suchen", QString::fromUtf8("Hi&lfethemen suchen"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    hilfe->addSeparator();
    Eintrag(hilfe, "m_homepage", QString::fromUtf8("&Dozorudizo-Homepage (Online)"));
    Eintrag(hilfe, "MnuOnlineHilfe", QString::fromUtf8("Dozorudizo-Forum (Online)"));
    Eintrag(hilfe, "mnu_rules", QString::fromUtf8("&Rules of Dozorudizo (Online)"));
    hilfe->addSeparator();
    Eintrag(hilfe, "m_autoren", QString::fromUtf8("&Autorenanschrift"), QKeySequence(Qt::CTRL | Qt::Key_A));
    Eintrag(hilfe, "m_allg_info", QString::fromUtf8("Inf&ormationen zum Spiel..."),
            QKeySequence(Qt::CTRL | Qt::Key_I));
    Eintrag(hilfe, "m_info", QString::fromUtf8("In&fo..."));
    Eintrag(hilfe, "m_msgboxen_zeigen", QString::fromUtf8("MSGBOXen zeigen"))->setVisible(false);
    aktionen_.value("m_msgboxen_zeigen")->setCheckable(true);

    // Pop-up menus that never stand in the menu bar: the host's table
    // functions, a remote player's name, and the party guess on a pointer.
    auto* server = new QMenu(QString::fromUtf8("&Serverfunktionen"), this);
    server->setObjectName("m_server");
    menues_.insert("m_server", server);
    Eintrag(server, "m_keineSpieler", QString::fromUtf8("&Keine weiteren Spieler akzeptieren"));
    // Three hidden items, m_sp2 to m_sp4, for seats 2 to 4, made without text.
    for (int s = 2; s <= 4; ++s) Eintrag(server, QString("m_sp%1").arg(s), QString())->setVisible(false);
    Eintrag(server, "m_foyer", QString::fromUtf8("&Beenden und zurück in Foyer"));
    auto* netzspieler = new QMenu(QString::fromUtf8("&Netzspieler"), this);
    netzspieler->setObjectName("m_netzspieler");
    menues_.insert("m_netzspieler", netzspieler);
    Eintrag(netzspieler, "m_spielerAbmelden", QString::fromUtf8("&Spieler abmelden"));
    auto* vermutung = new QMenu(this);
    vermutung->setObjectName("m_vermutung");
    menues_.insert("m_vermutung", vermutung);
    // Element 0 is never used; the loop makes m_parteivermutung1 to 3 from elements 1 to 3.
    const char* const vermutungen[4] = {"", "Partei &unbekannt", "vermutlich &ohne Kreuz-Dame",
                                        "vermutlich &mit Kreuz-Dame"};
    for (int i = 1; i <= 3; ++i)
        Eintrag(vermutung, QString("m_parteivermutung%1").arg(i), QString::fromUtf8(vermutungen[i]))
            ->setCheckable(true);
}

// A name without an item is ignored. Otherwise the name is recorded in befehle_, the command is
// connected and the item enabled. Each call adds one more connection, so a second call for one
// name makes a trigger run both commands.
void Hauptfenster::Verbinden(const QString& name, std::function<void()> befehl) {
    QAction* a = aktionen_.value(name);
    if (!a) return;
    befehle_.insert(name);
    connect(a, &QAction::triggered, this, [b = std::move(befehl)] { b(); });
    a->setEnabled(true);
}

// An item is enabled only when asked and when Verfuegbar allows it; an unknown name does nothing.
void Hauptfenster::Freigeben(const QString& name, bool frei) {
    if (QAction* a = aktionen_.value(name)) a->setEnabled(frei && Verfuegbar(name));
}

// Made on the first solo question and kept for the later ones.
void Hauptfenster::SoloFrageLaden() {
    if (!solo_) solo_ = std::make_unique<SoloFrageBox>(t_, this, MitHilfe());
}

void Hauptfenster::BossKommt() {
    // When the window is already minimised, nothing happens.
    if (!isMinimized()) showMinimized();
}

void Hauptfenster::closeEvent(QCloseEvent* e) {
    // Accepted when the program allowed closing or the game asked to end. Otherwise the event is
    // refused and the signal lets the shutdown routine ask.
    if (schliessenErlaubt || t_.BeendenAngefordert != 0) {
        e->accept();
        return;
    }
    // The shutdown routine decides; when the user refuses, the window stays.
    e->ignore();
    emit SchliessenVerlangt();
}

void Hauptfenster::resizeEvent(QResizeEvent* e) {
    // A resize gives back the program title that a computer player's reason may have replaced.
    setWindowTitle(U(Programmtitel));
    QMainWindow::resizeEvent(e);
}

void Hauptfenster::changeEvent(QEvent* e) {
    // A change of the window state, such as minimising and restoring, gives the title back too.
    if (e->type() == QEvent::WindowStateChange) setWindowTitle(U(Programmtitel));
    QMainWindow::changeEvent(e);
}

// --- Anzeige -------------------------------------------------------------------

void Hauptfenster::InfoZeigen(const Tisch& t, const std::string& text, int icon) {
    // Boxsymbol turns the game's icon number into the box's symbol; the box is modal and returns
    // on Ok.
    QMessageBox box(Boxsymbol(icon), U(Programmtitel), U(text), QMessageBox::Ok, this);
    // A loaded game's comment comes from a file: shown as it stands, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int Hauptfenster::JaNeinFrage(const Tisch& t, const std::string& text) {
    QMessageBox box(QMessageBox::Question, U(Programmtitel), U(text), QMessageBox::NoButton, this);
    box.setObjectName("JaNein");
    QPushButton* ja = box.addButton(QString::fromUtf8("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QString::fromUtf8("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    // Escape and closing the box are a "Nein".
    box.setEscapeButton(nein);
    box.exec();
    // The game's true is -1: Ja gives -1, while Nein, Escape and closing give 0.
    return box.clickedButton() == ja ? -1 : 0;
}

void Hauptfenster::Programmfehler(const Tisch& t, const std::string& text) {
    // The caption is the program title with the error mark appended.
    QMessageBox box(QMessageBox::Critical, U(Programmtitel + " - Programmfehler!"), U(text),
                    QMessageBox::Ok, this);
    box.exec();
}

void Hauptfenster::Neuzeichnen(const Tisch& t) {
    // The status bar shows only in a network game.
    statusBar()->setVisible(Netzspiel(t));
    // Right after the reset of a new deal the old cards are not shown.
    if (t.AmZug == 0 && t.FertigeStiche == 0 && t.StichKartenzahl == 0) {
        flaeche_->HaendeZeigen(false);
        bewegung_->MalZwei(false);
        flaeche_->StichLeeren();
    }
    // The layout is renewed on every call, after any reset.
    flaeche_->Anordnen();
}

// The seat number is not needed: the whole surface is scheduled for repainting.
void Hauptfenster::HandZeichnen(const Tisch&, int) { flaeche_->update(); }

int Hauptfenster::WillkommenZeigen(Tisch& t) {
    // Shown first so the welcome box has a visible window to stand over; the box is told whether
    // loading and the settings are available.
    if (!isVisible()) show();
    return willkommen_zeigen(t, this, -1, {Verfuegbar("m_partie_laden"), Verfuegbar("m_regeln")});
}

void Hauptfenster::ProgrammBeenden(Tisch&) {
    // Nothing happens when no quit routine is set.
    if (beenden_) beenden_();
}

int Hauptfenster::SoloFrageStellen(const Tisch&, const std::string& text) {
    // The solo box is made on first use.
    SoloFrageLaden();
    return dozo::SoloFrageStellen(*solo_, U(text));
}

void Hauptfenster::InfoMitTitel(const Tisch&, int icon, const std::string& titel, const std::string& text) {
    dozo::InfoZeigen(t_, this, icon, U(titel), U(text));
}

int Hauptfenster::JaNeinFrageMitIcon(Tisch&, int icon, const std::string& text, const std::string& text2) {
    return dozo::JaNeinFrage(t_, this, icon, U(text), U(text2), MitHilfe());
}

void Hauptfenster::KartenAusteilen(const Tisch& t) {
    // The number of cards may differ from the last deal.
    flaeche_->Anordnen();
    flaeche_->HaendeZeigen(true);
    // MalZwei is on when the coming deal counts double.
    bewegung_->MalZwei(t.NaechstesDoppelt != 0);
    // repaint draws at once, so the dealt hands are on screen before the game goes on.
    flaeche_->repaint();
}

void Hauptfenster::KarteAufTisch(const Tisch& t, int slot) {
    const int k = t.StichKartenzahl;
    // The first card of a trick fixes where the trick's images wait.
    if (k == 1 && slot >= 1 && slot <= 48) flaeche_->StichkartenAnordnen(t.Platz(slot).Besitzer);
    flaeche_->KarteAufTisch(slot, k);
    flaeche_->repaint();
}

void Hauptfenster::StichEinsammeln(Tisch& t, int gewinner) {
    // Waits only when tricks are collected by click and the trick is complete.
    if (t.Einst.Einsammeln == -1 && t.StichKartenzahl == 4) {
        // The trick stays until the user clicks the table or a card, under
        // the default pointer; the pointer shown before comes back after it.
        const QCursor zeiger = cursor();
        unsetCursor();
        // Cleared first, so a click from before cannot end the wait at once.
        t.WeiterKlick = 0;
        t.ports.zeit->WartenBis([&t] { return t.WeiterKlick != 0; }, -1);
        setCursor(zeiger);
    }
    // Then the trick moves to its winner, whether or not there was a wait.
    StichWandern(t, *flaeche_, *bewegung_, gewinner);
}

void Hauptfenster::StichkartenAnordnen(const Tisch& t) { flaeche_->StichkartenAnordnen(t.AmZug); }

void Hauptfenster::NamenRahmen(const Tisch& t, int nr) {
    // Example: offline, with two tricks done and seat 3 to move, no seat is framed. Seat 1 is
    // framed whenever it is the one named, and a network game frames any named seat.
    for (int i = 1; i <= 4; ++i) {
        if (i != nr)
            flaeche_->Rahmen(i, false);
        else if (Netzspiel(t) || i == 1 || t.FertigeStiche == 0)
            flaeche_->Rahmen(i, true);
        // Offline a computer seat to move is framed only during the first trick.
    }
}

void Hauptfenster::Statustext(const Tisch&, const std::string& text) { statusBar()->showMessage(U(text)); }

// toStdString gives the message as UTF-8.
std::string Hauptfenster::StatustextLesen(const Tisch&) const { return statusBar()->currentMessage().toStdString(); }

void Hauptfenster::StatusleisteZeigen(const Tisch&, bool sichtbar) { statusBar()->setVisible(sichtbar); }

void Hauptfenster::Spielmenues(const Tisch& t, bool frei) {
    // A client may not start a new partie, and loading and saving are offline only; the settings
    // follow frei alone, subject to Verfuegbar.
    const bool client = IstClient(t);
    Freigeben("m_neue_partie", frei && !client);
    Freigeben("m_regeln", frei);
    Freigeben("m_partie_laden", frei && !Netzspiel(t));
    Freigeben("m_partie_speichern", frei && !Netzspiel(t));
}

void Hauptfenster::Menuepunkt(const Tisch&, const std::string& name, bool frei) {
    // The name is the item's object name; an unknown one does nothing.
    Freigeben(U(name), frei);
    // The start command stands in the menu only while the host waits for players.
    if (name == "menu_netzstart")
        if (QAction* a = aktionen_.value("menu_netzstart")) a->setVisible(frei);
}

void Hauptfenster::Mauszeiger(const Tisch&, bool sanduhr) {
    // A busy pointer for the whole window; false clears the window's own pointer.
    if (sanduhr)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void Hauptfenster::AugenAnzeigen(const Tisch&) { flaeche_->update(); }

void Hauptfenster::TipPfeilSetzen(const Tisch&, int slot) { flaeche_->TipPfeil(slot); }

void Hauptfenster::TipkarteZuruecklegen(const Tisch&, int ausser) {
    // Clears the tip arrow unless it points at ausser, and ausser 0 clears any. A tip on slot 5
    // stays for ausser 5 and goes for ausser 7.
    if (flaeche_->TipSlot() != 0 && (ausser == 0 || flaeche_->TipSlot() != ausser)) flaeche_->TipPfeil(0);
}

void Hauptfenster::FehlbedienungMelden(const Tisch&, const std::string& text1, const std::string& text2) {
    dozo::FehlbedienungMelden(t_, this, U(text1), U(text2));
}

void Hauptfenster::HinweistonGeben(const Tisch& t) { dozo::HinweistonGeben(t); }

void Hauptfenster::Beschriften(const QString& name, const Menueeintrag& e) {
    QAction* a = aktionen_.value(name);
    if (!a) return;
    a->setText(U(e.Text));
    // Enabled only when the game marks the entry active with -1 and Verfuegbar allows it; an
    // unknown name does nothing.
    a->setEnabled(e.Aktiv == -1 && Verfuegbar(name));
}

void Hauptfenster::MenuesAktualisieren(const Tisch& t) {
    Beschriften("m_kontra_geben", t.Menues.KontraGeben);
    Beschriften("m_allein_weiterspielen", t.Menues.Automatik);
    QMenu* limit = menues_.value("m_limit");
    limit->setTitle(U(t.Menues.Limit.Text));
    limit->setEnabled(t.Menues.Limit.Aktiv == -1);
    // Element i of Unter belongs to unter[i], so element 0 is "kein Stich" and element 3 "unter
    // 90". A mark of -1 checks the item.
    const char* const unter[4] = {"m_unter0", "m_unter30", "m_unter60", "m_unter90"};
    for (int i = 0; i < 4; ++i) aktionen_.value(unter[i])->setChecked(t.Menues.Unter[i].Markiert == -1);
}

void Hauptfenster::Piepen(const Tisch&) { QApplication::beep(); }

// --- The windows above the table ---------------------------------------------

void Hauptfenster::EinstellungenZeigen(Tisch&) {
    // Without a settings command nothing happens; the command itself decides whether the dialog
    // may open now.
    if (einstellungen_) einstellungen_->m_regeln_click();
}

void Hauptfenster::EinstellungenSchliessen(Tisch&) {
    // Closes an open dialog of the command without taking its changes.
    if (einstellungen_) einstellungen_->DialogSchliessen();
}

}  // namespace dozo
