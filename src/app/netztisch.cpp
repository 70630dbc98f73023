/*
 * Builds the network port, the chat connection and the new-partie dialog's environment, and
 * installs the port and chat history into the table's ports. It fills the port's callbacks with
 * the program's windows, timers and settings. The constructor wires everything once, and the
 * destructor gives the table back the headless network port and its own chat history. The host's
 * menus ask the port what each entry shows before they pop up.
 */
#include "app/netztisch.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "game/tisch.h"
#include "net/chat.h"
#include "net/client.h"
#include "net/fenster/chatfenster.h"
#include "net/fenster/netzanmeldung.h"
#include "net/fenster/netzinfo.h"
#include "net/fenster/wartefenster.h"
#include "net/netzport.h"
#include "table/anschluesse.h"
#include "table/hauptfenster.h"
#include "table/programm.h"
#include "settings/registrierung.h"
#include "table/tischflaeche.h"

namespace dozo {

Netztisch::Netztisch(Programm& p)
    : p_(p),
      port_(std::make_unique<NetzPort>(p.tisch())),
      chat_(std::make_unique<Chat>(p.tisch())),
      umgebung_(std::make_unique<Anmeldeumgebung>()) {
    // Each one-second tick runs WeiteroptionTick as a game step, as the connect in Verdrahten sets
    // up.
    weiter_.setInterval(1000);
    Verdrahten();
    MenuesVerbinden();
}

Netztisch::~Netztisch() {
    Tisch& t = p_.tisch();
    // Each port is reset only while the table still points at this object's port or chat history,
    // so a port installed later is left alone; otherwise the table would keep pointers into port_
    // and chat_ after they are destroyed.
    if (t.ports.netz == port_.get()) t.ports.netz = KopflosePorts().netz;
    if (t.ports.chatverlauf == &chat_->Verlauf()) t.ports.chatverlauf = &t.ports.EigenerChatverlauf;
}

void Netztisch::TimerStarten() {
    port_->Pumpe().start();
    port_->Begruessung().start();
    weiter_.start();
}

void Netztisch::TimerStoppen() {
    port_->Pumpe().stop();
    port_->Begruessung().stop();
    // Stopping also halts the settings timer, which TimerStarten never starts.
    port_->Einstellungstimer().stop();
    weiter_.stop();
}

void Netztisch::ChatfensterZeigen() {
    Tisch& t = p_.tisch();
    // The window is made on its first show and kept, so later calls only show it again.
    if (!chatfenster_) chatfenster_ = new Chatfenster(t, *chat_, &p_.registrierung(), &p_.fenster(), chatlobby_);
    dozo::ChatfensterZeigen(*chatfenster_);
}

void Netztisch::WartefensterZeigen() {
    Tisch& t = p_.tisch();
    // Any earlier waiting window is closed first, so wartefenster_ names at most one window, the
    // current one.
    WartefensterSchliessen();
    Hauptfenster& f = p_.fenster();
    wartefenster_ = new Wartefenster(t, *this, &f);
    connect(&f, &Hauptfenster::NamenGezeigt, wartefenster_, &Wartefenster::NamenZeigen);
    wartefenster_->show();
}

void Netztisch::ProgrammEnde() { p_.SubPrgBeenden(0); }
void Netztisch::Boss() { p_.fenster().BossKommt(); }
void Netztisch::ZumFoyer() { p_.m_foyer_Click(); }
void Netztisch::LobbyAnhalten() {
    if (lobbyAnhalten) lobbyAnhalten();
}
bool Netztisch::LobbyOffen() const { return p_.tisch().ports.lobby->Verbunden(); }

void Netztisch::WartefensterSchliessen() {
    if (!wartefenster_) return;
    Wartefenster* w = wartefenster_;
    // The member is cleared before the hide, so callbacks reached meanwhile see no window;
    // deleteLater lets events already queued for it finish.
    wartefenster_ = nullptr;
    w->hide();
    w->deleteLater();
}

void Netztisch::Verdrahten() {
    Tisch& t = p_.tisch();
    Hauptfenster& f = p_.fenster();
    NetzPort& port = *port_;
    // From here on the game reaches the network through this port and writes its chat into this
    // connection's history; the destructor undoes both.
    t.ports.netz = &port;
    t.ports.chatverlauf = &chat_->Verlauf();
    port.ChatAnschliessen(*chat_);
    // A table that ends under the player (the host gone) still ends the
    // program by its shutdown: a lobby player's restart into the foyer and
    // the results mailing happen there. It asks nothing.
    port.sofortBeenden = [this] { p_.SubPrgBeenden(-1); };
    port.einstellungenUebernehmen = [this] {
        if (Einstellzugang* e = p_.Einstellungen()) e->EinstUebernehmen();
    };
    port.netzadapterLesen = [this] { return p_.registrierung().Lesen("Netzadapter", "").toStdString(); };
    port.chatfensterSchliessen = [this] {
        if (chatfenster_) chatfenster_->Schliessen();
    };
    port.chatfensterZeigen = [this] { ChatfensterZeigen(); };
    port.chatfensterSichtbar = [this] { return chatfenster_ && chatfenster_->isVisible(); };
    port.wartefensterZeigen = [this] { WartefensterZeigen(); };
    port.wartefensterSchliessen = [this] { WartefensterSchliessen(); };
    // The window's status flag uses -1 for active, the program's form of true.
    port.wartefensterAktiv = [this] { return wartefenster_ && wartefenster_->StatusfensterAktiv() == -1; };
    port.wartefensterStatus = [this](const std::string& text) {
        // Without a waiting window the text is dropped and an empty string comes back.
        return wartefenster_ ? wartefenster_->StatusSetzen(text) : std::string();
    };

    Anmeldeumgebung& u = *umgebung_;
    u.netz = &port;
    u.chat = chat_.get();
    u.reg = &p_.registrierung();
    u.einstellungen = [this] {
        if (Einstellzugang* e = p_.Einstellungen()) e->m_regeln_click();
    };
    u.timerStarten = [this] { TimerStarten(); };
    u.timerStoppen = [this] { TimerStoppen(); };
    u.netzhinweis = [this, &t, &f] { NetzinfoZeigen(t, p_.registrierung(), &f); };
    u.firewallhilfe = [&t, &f] { f.HilfeZeigen(t, 0, "Firewall"); };
    port.anmeldungZeigen = [this, &t, &f] { return NetzanmeldungZeigen(t, *umgebung_, &f); };

    // The pump and the client's timer run the game like a click does: a card
    // the host plays, or the next game, is one step of the game.
    port.spielschritt = [this](const std::function<void()>& f) { p_.Spielschritt(f); };
    port.timerStoppen = [this] { TimerStoppen(); };
    connect(&weiter_, &QTimer::timeout, this, [this, &t] {
        // The next game never starts inside a step that is still at work.
        if (p_.SchrittLaeuft()) return;
        p_.Spielschritt([&t] { WeiteroptionTick(t); });
    });
    // The timers stop before the port and chat close, so no tick reaches a connection while it
    // closes.
    p_.BeimBeenden([this] {
        TimerStoppen();
        port_->AllesSchliessen();
        chat_->AllesSchliessen();
    });
}

void Netztisch::MenuesVerbinden() {
    Tisch& t = p_.tisch();
    Hauptfenster& f = p_.fenster();
    NetzPort& port = *port_;
    f.Verbinden("menu_netzstart", [&port] { port.NetzstartKlick(); });
    // Hidden until the host waits for players.
    f.Menuepunkt(t, "menu_netzstart", false);
    f.Verbinden("m_keineSpieler", [&port] { port.KeineSpielerKlick(); });
    // Seats 2 to 4 each get their own sign-off entry; no entry is wired for seat 1.
    for (int s = 2; s <= 4; ++s) f.Verbinden(QString("m_sp%1").arg(s), [&port, s] { port.SpielerAbmeldenKlick(s); });
    // This entry signs off whichever seat the port recorded as last clicked.
    f.Verbinden("m_spielerAbmelden", [&port] { port.SpielerAbmeldenKlick(port.AngeklickterSitz); });
    // A player may have sat down while the menu was open.
    f.Verbinden("m_foyer", [this, &port] {
        if (port.FoyerErlaubt()) p_.m_foyer_Click();
    });
    connect(&f, &Hauptfenster::NetzbildGedrueckt, this, [&f, &port](bool netzbild, QPoint wo) {
        const auto m = port.ServermenueOeffnen(netzbild);
        // An empty answer means no menu for this click; otherwise its flags, indexed directly by
        // seat number, set each entry's text, visibility and enabled state before the menu opens
        // at the click point.
        if (!m) return;
        f.Aktion("m_keineSpieler")->setVisible(m->keineSpieler);
        f.Aktion("m_foyer")->setVisible(m->foyer);
        for (int s = 2; s <= 4; ++s) {
            QAction* a = f.Aktion(QString("m_sp%1").arg(s));
            a->setText(QString::fromStdString(m->texte[static_cast<std::size_t>(s)]));
            a->setVisible(m->spieler[static_cast<std::size_t>(s)]);
            a->setEnabled(m->spieler[static_cast<std::size_t>(s)]);
        }
        f.Menue("m_server")->popup(wo);
    });
    connect(&f.Flaeche(), &TischFlaeche::NameGeklickt, this, [&f, &port](int sitz, QPoint wo) {
        // The player menu opens only when the port accepts the clicked seat.
        if (port.NamenmenueOeffnen(sitz)) f.Menue("m_netzspieler")->popup(wo);
    });
}

}  // namespace dozo
