/*
 * Lobby owns the lobby's run state and its IRC connection, and registers itself as the game
 * state's lobby port for as long as it lives. FoyerZeigen and FoyerWiederZeigen both go through
 * Zeigen, which builds a fresh Foyerfenster, hands it the foyer callbacks and runs it modally. The
 * Lobbyanzeige calls parent their boxes with Oben(): the foyer while it is visible, else the main
 * window. Redraws and closes are passed on to the foyer and to the table's chat window callback.
 */
#include "lobby/fenster/lobby.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/verlauf.h"
#include "lobby/fenster/foyer.h"
#include "lobby/fenster/mitspielen.h"
#include "lobby/lobbywerte.h"
#include "lobby/fenster/tischinfo.h"
#include "lobby/verbindung.h"
#include "lobby/versionskontrolle.h"
#include "settings/dienste.h"
#include "settings/registrierung.h"
#include "table/boxen.h"
#include "table/text.h"

namespace dozo {

// irc_ may be given werte_ because werte_ is declared before irc_ and so is already constructed
// here.
Lobby::Lobby(Tisch& t, const Dienstwerte& d, QWidget* haupt, Registrierung& reg, QLabel* lauschen)
    : t_(t),
      d_(d),
      haupt_(haupt),
      lauschen_(lauschen),
      reg_(reg),
      irc_(std::make_unique<IRCVerbindung>(t, werte_, d)) {
    t_.ports.lobby = this;
}

Lobby::~Lobby() {
    // The port is handed back only if it still points here, so a lobby that took the port over
    // later keeps it.
    if (t_.ports.lobby == this) t_.ports.lobby = KopflosePorts().lobby;
}

Foyerfenster* Lobby::Foyer() const { return foyer_; }

QWidget* Lobby::Oben() const {
    if (foyer_ && foyer_->isVisible()) return foyer_;
    return haupt_;
}

void Lobby::FoyerZeigen() { Zeigen(Foyerbeginn::Anmelden); }

bool Lobby::FoyerWiederZeigen() {
    Lobbywerte& L = werte_;
    // The foyer is shown again only on a connected socket with an accepted logon and no pending
    // lobby leave; otherwise it logs off, stops the timer and leaves the leave marker set.
    if (irc_->IRCSock().state() != QAbstractSocket::ConnectedState || !L.Anmeldung.Angenommen() ||
        L.Abbruchmarke == Abbruch::Lobby) {
        // The next "&Weiter" logs on afresh.
        irc_->IRCAbmelden();
        irc_->IRCTimer().stop();
        L.Abbruchmarke = Abbruch::Lobby;
        return false;
    }
    // The marker is cleared before the showing, so the check after it sees only a leave made
    // during this showing.
    L.Abbruchmarke = Abbruch::Keiner;
    Zeigen(Foyerbeginn::Angemeldet);
    return L.Abbruchmarke != Abbruch::Lobby;
}

void Lobby::Zeigen(Foyerbeginn beginn) {
    // A foyer of an earlier showing is gone before the next one comes.
    if (foyer_) delete foyer_;
    auto* f = new Foyerfenster(t_, d_, *irc_, reg_, haupt_, beginn);
    foyer_ = f;
    // The callbacks are copied at each showing, so a callback changed while the foyer is open
    // reaches only the next foyer.
    f->adresseErfragen = adresseErfragen;
    f->privateAdresse = privateAdresse;
    f->chatfensterZeigen = chatfensterZeigen;
    f->exec();
    delete f;
    QApplication::restoreOverrideCursor();
}

void Lobby::InfoZeigen(const Tisch& t, const std::string& text, int icon) {
    QMessageBox box(Boxsymbol(icon), U(Programmtitel), U(text), QMessageBox::Ok, Oben());
    box.setObjectName("Lobbymeldung");
    box.exec();
}

bool Lobby::NickErfragen(const Tisch& t, const std::string& text, const std::string& vorschlag, std::string& nick) {
    QInputDialog box(Oben());
    box.setObjectName("Nickfrage");
    box.setWindowTitle(U(Programmtitel));
    box.setLabelText(U(text));
    box.setTextValue(U(vorschlag));
    box.setOkButtonText("OK");
    box.setCancelButtonText("Abbrechen");
    if (box.exec() != QDialog::Accepted) return false;
    nick = box.textValue().toStdString();
    return true;
}

int Lobby::MitspielwunschFragen(Tisch& t, const std::string& nick, const std::string& frage, int& ignorieren) {
    Mitspielwunsch d(haupt_);
    // The callback holds this and t by reference; it runs only from the dialog's timer, while
    // d.exec() below is running.
    d.zeitAbgelaufen = [this, &t](const std::string& n) {
        if (!chatfensterSichtbar || !chatfensterSichtbar()) return;
        ChatverlaufAnhaengen(t, "<Online-Host> " + n + " wollte zwischenzeitlich mit Dir spielen!");
    };
    d.Fuellen(nick, frage);
    d.exec();
    // The ignore box uses the same convention as Antwort: -1 for yes, 0 for no.
    ignorieren = d.Ignorieren() ? -1 : 0;
    return d.Antwort();
}

void Lobby::TischinfoZeigen(const Tisch& t, const std::string& ueberschrift, const std::string& text) {
    // A second description while the window is open goes into that window.
    if (tinfo_) {
        tinfo_->Fuellen(ueberschrift, text);
        return;
    }
    // tinfo_ points at this stack window and its QPointer goes null when w is destroyed on return,
    // so the next description opens a new window.
    Tischinfofenster w(Oben(), U(DownloadSeite(d_)));
    tinfo_ = &w;
    w.Fuellen(ueberschrift, text);
    w.exec();
}

void Lobby::LobbyZeichnen() {
    if (foyer_) foyer_->Zeichnen();
    if (chatfensterZeichnen) chatfensterZeichnen();
}

void Lobby::FoyerSchliessen(Tisch&) {
    if (foyer_) foyer_->Schliessen();
}

void Lobby::LauschenBlinken(const Tisch&) {
    QLabel* lab = lauschen_;
    if (!lab || !lab->isVisible()) return;
    QPalette p = lab->palette();
    // Each call flips the colour: yellow becomes black, and any other colour becomes yellow, so
    // the label blinks black, yellow, black.
    const bool gelb = p.color(QPalette::WindowText) == QColor(255, 255, 0);
    p.setColor(QPalette::WindowText, gelb ? QColor(0, 0, 0) : QColor(255, 255, 0));
    lab->setPalette(p);
}

bool Lobby::Verbunden() const { return werte_.IRCVerbindungSteht != 0; }

std::string Lobby::EigenerNick() const { return werte_.EigenerNick; }

// The flag is stored as -1 for locked and 0 for open.
void Lobby::AnnahmeSperren(bool gesperrt) { werte_.AnnahmeGesperrt = gesperrt ? -1 : 0; }

void Lobby::TischgastgeberSetzen(const std::string& name) { werte_.Tischgastgeber = name; }

void Lobby::NeuePartieEingeleitet(const Tisch& t) {
    // A partie of its own, outside a network game, forgets whom the player
    // ignored in the foyer.
    if (Netzspiel(t)) return;
    // Each entry is emptied in place and the count set to 0; the list keeps its size.
    for (auto& n : werte_.Ignorierliste) n.clear();
    werte_.IgnorierZahl = 0;
}

}  // namespace dozo
