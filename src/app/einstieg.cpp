#include "app/einstieg.h"

#include <QLineEdit>
#include <memory>

#include "game/tisch.h"
#include "lobby/auswertung.h"
#include "lobby/fenster/ergebnisfenster.h"
#include "lobby/fenster/foyer.h"
#include "lobby/fenster/lobby.h"
#include "lobby/fenster/quelle.h"
#include "lobby/fenster/versionsfenster.h"
#include "lobby/befehle.h"
#include "lobby/nachrichten.h"
#include "lobby/runde.h"
#include "lobby/zeilen.h"
#include "lobby/verbindung.h"
#include "net/anmeldung.h"
#include "net/fenster/chatfenster.h"
#include "net/fenster/ipdialog.h"
#include "net/fenster/netzanmeldung.h"
#include "app/netztisch.h"
#include "net/netzport.h"
#include "settings/adresse.h"
#include "settings/dienste.h"
#include "settings/ordner.h"
#include "table/hauptfenster.h"
#include "table/programm.h"

namespace dozo {

bool InternetBetreten(Tisch& t, Dienstwerte& d, Lobby& lobby, Netzanmeldung& dialog, QWidget* haupt,
                      Registrierung* reg) {
    Lobbywerte& L = lobby.Werte();
    if (!LobbyZulassen(t, d, haupt, reg)) {
        L.Abbruchmarke = Abbruch::Lobby;
        return false;
    }
    L.Abbruchmarke = Abbruch::Keiner;
    // The lobby's nick is the player's name as far as IRC takes it.
    L.EigenerNick = dialog.Name()->text().left(9).toStdString();
    L.RaumNamenKomplett = 0;
    L.RaumNamensliste.clear();
    lobby.FoyerZeigen();
    return L.Abbruchmarke != Abbruch::Lobby;
}

void LobbyVerdrahten(Programm& p, Netztisch& netz, Lobby& lobby) {
    Tisch& t = p.tisch();
    Hauptfenster& f = p.fenster();
    Registrierung& reg = p.registrierung();
    Dienstwerte& d = p.dienste();
    IRCVerbindung& irc = lobby.Verbindung();

    Anmeldeumgebung& u = netz.Umgebung();
    u.internet = [&t, &d, &lobby, &f, &reg](Netzanmeldung& dialog) {
        return InternetBetreten(t, d, lobby, dialog, &f, &reg);
    };
    u.lobbyAdresse = [&irc] { return irc.LokaleAdresse(); };
    u.lobbyAngesagt = [&irc, &d] { return Tischadresse(d.EigeneIP, irc.LokaleAdresse()); };
    Lobbywerte& L = lobby.Werte();
    u.lobbyGastgeber = [&L] {
        const Gastgeberzusage& g = L.EigeneAnfrage.Gastgeber();
        return Anmeldeumgebung::Lobbygastgeber{g.Adresse, g.Port, g.Nick};
    };
    // The joiner's foyer stopped the lobby's timer; a host that cannot be
    // reached gives the player back to the foyer, still logged on.
    u.lobbyFortsetzen = [&irc] {
        if (!irc.IRCTimer().isActive()) irc.IRCTimer().start();
    };
    u.foyerZurueck = [&lobby] { return lobby.FoyerWiederZeigen(); };

    lobby.adresseErfragen = [&t, &d, &lobby, &f, &L] {
        QWidget* oben = lobby.Foyer() ? static_cast<QWidget*>(lobby.Foyer()) : &f;
        L.IPAbgebrochen = IPDialogZeigen(t, d, oben) ? 0 : -1;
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
    // The waiting window's start without late joiners: the table no longer
    // handles the lobby's traffic.
    netz.lobbyAnhalten = [&irc] { irc.IRCTimer().stop(); };
    auto ircSenden = [&t, &irc](const std::string& zeile) {
        if (!irc.IRCTimer().isActive()) irc.IRCTimer().start();
        irc.Senden(t, zeile);
    };
    // A player at a table stays in the foyer's channel: the server takes
    // the table's lines into the foyer only from its members. The others
    // learn from the table's own channel that he sits at a table.
    port.lobbyTischkanalBetreten = [&d, &L, ircSenden] { ircSenden("JOIN " + Tischkanal(d, L.EigeneAnfrage.Gastgeber().Nick));
    };

    // The chat window of a lobby table: the foyer beside the table's chat.
    Chatlobby& c = netz.Chatlobbyanbindung();
    c.verbunden = [&irc] { return irc.IRCSock().state() == QAbstractSocket::ConnectedState; };
    c.befehl = [&t, &irc](const std::string& zeile) {
        if (irc.Senden(t, zeile)) return std::string();
        return NichtGesendetZeile(zeile, irc.IRCSock().state() == QAbstractSocket::ConnectedState, irc.SprichtUtf8(),
                                  false, irc.Voll(Sendeart::Spieler));
    };
    c.listenAnfordern = [&t, &d, &L, &irc] { ListenAuffrischen(t, L, d, irc); };
    c.insFoyer = [&t, &L, &d, &irc](const std::string& text) {
        return ChatzeileSenden(t, irc, L.EigenerNick, "+" + d.FoyerKanal, Tischvorsatz(t, L), text,
                               irc.IRCSock().state() == QAbstractSocket::ConnectedState)
            .hinweis;
    };
    c.tischinfo = [&t, &L, &irc](const std::string& nick) { TischinfoErfragen(t, L, irc, nick); };
    c.chatOffen = [&L] { return L.LobbyChatOffen == -1; };
    c.chatOffenSetzen = [&L](bool offen) { L.LobbyChatOffen = offen ? -1 : 0; };
    c.ignorieren = [&L](bool an) { L.ChatIgnorieren = an ? -1 : 0; };
    c.foyerliste = [quelle = std::make_shared<Reihenquelle>(L.ChatFoyerliste)] { return quelle.get(); };
    lobby.chatfensterSichtbar = [&netz] {
        Chatfenster* f = netz.Chatanzeige();
        return f && f->isVisible();
    };
    lobby.chatfensterZeichnen = [&netz] {
        if (Chatfenster* f = netz.Chatanzeige()) {
            f->Anordnen();
            f->FoyerlisteZeigen();
        }
    };

    // The program's end: waiting results files are mailed while the lobby
    // still stands, then the lobby is left.
    p.BeimBeenden([&t, &d, &f, &irc] {
        ErgebnisseBeimBeenden(t, d, &f, WindowsVerzeichnis(),
                              irc.IRCSock().state() == QAbstractSocket::ConnectedState, [&irc] { irc.IRCAbmelden(); });
    });
    p.BeimBeenden([&irc] { irc.IRCAbmelden(); });
}

}  // namespace dozo
