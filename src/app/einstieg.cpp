#include "app/einstieg.h"

#include <QLineEdit>

#include "game/tisch.h"
#include "lobby/fenster/ergebnisfenster.h"
#include "lobby/fenster/foyer.h"
#include "lobby/fenster/lobby.h"
#include "lobby/fenster/versionsfenster.h"
#include "lobby/nachrichten.h"
#include "lobby/zeilen.h"
#include "lobby/verbindung.h"
#include "net/anmeldung.h"
#include "net/fenster/chatfenster.h"
#include "net/fenster/ipdialog.h"
#include "net/fenster/netzanmeldung.h"
#include "app/netztisch.h"
#include "net/netzport.h"
#include "settings/ordner.h"
#include "table/hauptfenster.h"
#include "table/programm.h"

namespace dozo {

void InternetBetreten(Tisch& t, Lobby& lobby, Netzanmeldung& dialog, QWidget* haupt, Registrierung* reg) {
    Lobbywerte& L = t.Lobby;
    if (!LobbyZulassen(t, haupt, reg)) {
        L.Abbruchmarke = Abbruch::Lobby;
        return;
    }
    L.Abbruchmarke = Abbruch::Keiner;
    // The lobby's nick is the player's name as far as IRC takes it.
    L.EigenerNick = dialog.Name()->text().left(9).toStdString();
    L.RaumNamenKomplett = 0;
    L.RaumNamensliste.clear();
    lobby.FoyerZeigen();
}

void LobbyVerdrahten(Programm& p, Netztisch& netz, Lobby& lobby) {
    Tisch& t = p.tisch();
    Hauptfenster& f = p.fenster();
    Registrierung& reg = p.registrierung();
    IRCVerbindung& irc = lobby.Verbindung();

    Anmeldeumgebung& u = netz.Umgebung();
    u.internet = [&t, &lobby, &f, &reg](Netzanmeldung& d) { InternetBetreten(t, lobby, d, &f, &reg); };
    u.lobbyAdresse = [&irc] { return irc.LokaleAdresse(); };

    lobby.adresseErfragen = [&t, &lobby, &f] {
        QWidget* oben = lobby.Foyer() ? static_cast<QWidget*>(lobby.Foyer()) : &f;
        t.Lobby.IPAbgebrochen = IPDialogZeigen(t, oben) ? 0 : -1;
    };
    lobby.privateAdresse = [](const std::string& adresse) { return PrivateAdresse(adresse); };
    NetzPort& port = netz.Port();
    lobby.chatfensterZeigen = [&port] {
        if (port.chatfensterZeigen) port.chatfensterZeigen();
    };
    // The table's lines to the lobby. A joiner's foyer stopped the lobby's
    // timer; the table's first lines start it again, so the server's pings
    // and the table's requests are answered while the table plays.
    // The host's start without late joiners, and its "no further players",
    // leave the lobby.
    port.lobbyAbmelden = [&irc] {
        irc.IRCAbmelden();
        irc.IRCTimer().stop();
    };
    port.ircSenden = [&t, &irc](const std::string& zeile) {
        if (!irc.IRCTimer().isActive()) irc.IRCTimer().start();
        irc.Senden(t, zeile);
    };

    // The chat window of a lobby table: the foyer beside the table's chat.
    Chatlobby& c = netz.Chatlobbyanbindung();
    c.verbunden = [&irc] { return irc.IRCSock().state() == QAbstractSocket::ConnectedState; };
    c.befehl = [&t, &irc](const std::string& zeile) { irc.Senden(t, zeile); };
    c.insFoyer = [&t, &irc](const std::string& text) { irc.Senden(t, FoyerzeileVomTisch(t, text)); };
    c.tischinfo = [&t, &irc](const std::string& nick) { TischinfoErfragen(t, irc, nick); };
    lobby.chatfensterZeichnen = [&netz] {
        if (Chatfenster* f = netz.Chatanzeige()) {
            f->Anordnen();
            f->FoyerlisteZeigen();
        }
    };

    // The program's end: waiting results files are mailed while the lobby
    // still stands, then the lobby is left.
    p.BeimBeenden([&t, &f, &irc] {
        ErgebnisseBeimBeenden(t, &f, WindowsVerzeichnis(), irc.IRCSock().state() == QAbstractSocket::ConnectedState,
                              [&irc] { irc.IRCAbmelden(); });
    });
    p.BeimBeenden([&irc] { irc.IRCAbmelden(); });
}

}  // namespace dozo
