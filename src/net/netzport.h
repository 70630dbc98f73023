#pragma once
// The network port of the game flow on TCP: the host's listening socket
// (Pforte, pforte.h) and one game connection per remote seat, or a client's
// one connection to its host (Anbindung, anbindung.h); the receive buffers
// and the half-second pump that hands one message per connection and tick to
// the host's or the client's parser; the greeting of new clients; the
// removal of a player and the host's table commands.
//
// Everything runs on the one user-interface thread. The socket events only
// append to the buffers; all parsing runs in the pump. Boxes, the status line
// and the table's pictures go through the Anzeige port, so nothing here needs
// a window.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ports.h"
#include "net/anbindung.h"
#include "net/einlass.h"
#include "net/entsorgung.h"
#include "net/pforte.h"
#include "net/tischchat.h"

class QTcpSocket;

namespace dozo {

struct Tisch;
class Chat;

// What the host's table menu of a lobby table offers at this moment, decided
// anew at every opening: the table's state changes while it is closed.
struct Servermenue {
    // Closing the table to further players, while it still takes them.
    bool keineSpieler = false;
    // Going back to the foyer, for a host alone at his table (FoyerErlaubt).
    bool foyer = false;
    // Per seat 2..4: a remote player the host may remove, and the item's caption.
    std::array<bool, 5> spieler{};
    std::array<std::string, 5> texte{};
};

class NetzPort : public QObject, public Netz {
    Q_OBJECT
public:
    // The intervals of the table's timers, in milliseconds: the pump hands
    // on one message per connection and tick; the greeting tick greets who
    // waits and closes who let his time pass; the settings tick applies
    // settings changed during a network game.
    static constexpr int PumpenTakt = 500;
    static constexpr int BegruessungsTakt = 2000;
    static constexpr int EinstellungsTakt = 1000;

    explicit NetzPort(Tisch& t, QObject* eltern = nullptr);
    ~NetzPort() override;

    // --- The sockets, opened by the network setup ----------------------------
    // Host: listens for game connections on the port (0: any free port).
    bool Lauschen(quint16 port, const QString& adresse = QString());
    quint16 Lauschport() const;
    // Host: no further player can connect.
    void LauschenBeenden();
    bool LauschtNoch() const;
    // Client: connects the game connection to the host.
    void Verbinden(const QString& host, quint16 port);
    // Client: the connection attempt failed (refused, unreachable, no such host).
    bool VerbindungGescheitert() const { return anbindung_.Gescheitert(); }
    // Client: the game connection to the host stands (it connected and has
    // not been forgotten since).
    bool ClientVerbunden() const { return anbindung_.Steht(); }
    // Client: a new setup starts without the last connection's standing.
    void ClientVerbindungVergessen() { anbindung_.Vergessen(); }
    // Every game connection closed (the shutdown).
    void AllesSchliessen();
    // Whether the seat's game connection is open.
    bool SitzVerbunden(int sitz) const;

    // --- The timers of the table ----------------------------------------------
    QTimer& Pumpe() { return pumpe_; }
    QTimer& Begruessung() { return begruessung_; }
    QTimer& Einstellungstimer() { return einstellung_; }
    void PumpenTick();
    // The listening socket failed: the network game ends, and the clients'
    // connections close.
    void LauschFehler();
    void BegruessungsTick();
    void EinstellungsTick();

    // Cuts the first complete message out of the buffer of the connection (1
    // a client's link to its host, 2..4 the host's seats) and passes it on;
    // true when one was passed on.
    bool PufferAuswerten(int verbindung);
    // The bytes received on the connection (1..4 as above) and not yet
    // parsed.
    const std::string& Empfangspuffer(int verbindung) const;
    // A seat's buffer (2..4), to be written; a seat without a connection
    // that is filled so gets the record of a player seated without one.
    std::string& Sitzpuffer(int sitz) { return Von(sitz).puffer; }
    // Bytes as they come from the host to the client, taken as its
    // socket's event takes them.
    void VomHost(std::string_view bytes) { anbindung_.Eingang(bytes); }
    // A player seated without a connection, as a seat's record of a named
    // player that plays the running game.
    void OhneVerbindungSitzend(int sitz);

    // --- Seating and greeting -------------------------------------------------
    // The host's seat as the client will see it while the seat waits for its
    // greeting; 0 when nothing is pending.
    int BegruessungOffen(int sitz) const;
    bool AlleBegruesst() const;
    void NeuenSpielerBegruessen(int sitz, int hostsitz);

    // --- Removing a player and the host's table commands ---------------------
    // The seat goes back to the computer player; with zeigen a box names the player.
    void Abmelden(int sitz, bool zeigen);
    // The host's start command (F2): the waiting for players ends and the game starts.
    void NetzstartKlick();
    // The table menu, opened by a click on the listening picture (netzbild
    // false: no seat items) or on the network picture (true); nothing
    // outside the host of a lobby table.
    std::optional<Servermenue> ServermenueOeffnen(bool netzbild);
    // The host of a lobby table that admits late joiners, alone at it and to
    // move, may end the table and go back to the foyer: nobody is left behind.
    bool FoyerErlaubt() const;
    // The host removes a remote player from the menus: asked first, since
    // the player cannot come back into the running game by himself.
    void SpielerAbmeldenKlick(int sitz);
    // A click on a seat's name: whether the host's menu for that player
    // opens (only over a remote human's name; AngeklickterSitz is then the
    // seat the menu's items act on).
    bool NamenmenueOeffnen(int sitz);
    int AngeklickterSitz = 0;
    // The lobby table takes no further players (asked first: it cannot be undone).
    void KeineSpielerKlick();

    // --- What other parts of the program do for us ---------------------------
    // The table chat beside the game connections: its lines to the seats go
    // with the game's, and its connections are paired with the port's
    // records, in which they live and with which they go.
    void ChatAnschliessen(Chat& chat);
    // Only the chat's lines and sockets, without the pairing with the
    // port's records: any table chat stands in for the chat.
    void ChatSetzen(Tischchat& chat) { chat_ = &chat; }
    // Leaves the lobby and stops its timer (the lobby's logoff).
    std::function<void()> lobbyAbmelden;
    // Applies settings changed during a network game (the window's EinstUebernehmen).
    std::function<void()> einstellungenUebernehmen;
    // Ends the program at once, asking nothing: the player ended it in the
    // new-partie dialog, or the table ended under him (the host gone).
    std::function<void()> sofortBeenden;
    // The chat window closed.
    std::function<void()> chatfensterSchliessen;
    // The table has no network left: the program's own timer of the table
    // stops with the port's (the network setup starts them again).
    std::function<void()> timerStoppen;
    // The pump's tick, run as one step of the game as a click is (without
    // it, the tick runs as it is).
    std::function<void(const std::function<void()>&)> spielschritt;
    // The stored network adapter ("Netzadapter"), read again when the
    // listening socket fails.
    std::function<std::string()> netzadapterLesen;
    // The waiting window: its status line set (the text it showed before is
    // returned), and the window closed when the game starts.
    std::function<std::string(const std::string&)> wartefensterStatus;
    std::function<void()> wartefensterSchliessen;
    // Whether the waiting window is open and was activated.
    std::function<bool()> wartefensterAktiv;

    // --- The windows of a new table (net/fenster, wired by the program) ------
    // The dialog "Neue Partie beginnen": the name and how to play; it opens the
    // sockets and sets Netzspiel, IstServer and IstClient. 2: end the program.
    std::function<int()> anmeldungZeigen;
    // The waiting window shown (on a client once its own seat is known).
    std::function<void()> wartefensterZeigen;
    // ChatfensterZeigen: the chat window loaded, placed and shown.
    std::function<void()> chatfensterZeigen;
    // Whether the chat window is showing.
    std::function<bool()> chatfensterSichtbar;
    // The lobby's channels: a client joins the channel of its host's table
    // (named by the host's nick, which the lobby knows). A full table stays
    // in the tables channel: it is still a table, its players are asked
    // there, and a join request gets the full table's answer.
    std::function<void()> lobbyTischkanalBetreten;
    // Why the last Lauschen failed, as "number: text".
    std::string LauschFehlertext() const;

    // --- The Netz port ----------------------------------------------------------
    int SendeServerdaten(Tisch& t, int sitz, const std::string& tag, const std::string& daten) override;
    int SendeClientdaten(Tisch& t, const std::string& tag, const std::string& daten) override;
    bool LeererNameWartet() const override { return anbindung_.HostMitSchluessel(); }
    void TischEinrichten(Tisch& t) override;
    void SpielHandshake(Tisch& t) override;
    void RegelnMelden(Tisch& t) override;
    void VerteilungSenden(Tisch& t) override;
    void VorhandSenden(Tisch& t) override;
    void ClientVorSpiel(Tisch& t) override;
    void SolorundeSenden(Tisch& t) override;
    void WarteAufAlleBereit(Tisch& t) override;
    void WarteAufClientantwort(Tisch& t, int sitz, const std::string& art) override;
    void SendeChatAnClient(Tisch& t, int sitz, const std::string& text) override;
    void ChatfensterZeigen(Tisch& t) override;
    void Abmelden(Tisch& t, int sitz) override { Abmelden(sitz, false); }
    void BeitrittZulassen(Tisch& t, const std::string& adresse) override;
    void NeuePartieRolle(Tisch& t) override;
    void LobbyClientGewaehlt(Tisch& t) override;
    void LobbyHostGewaehlt(Tisch& t) override;
    void LobbyRollenLoesen(Tisch& t) override;

    // Host: the chat key the seat's connection was told; empty without one.
    std::string ChatSchluessel(int sitz) const;

    // Bytes that wait unsent toward the connection (1 a client's link to its
    // host, 2..4 the host's seats).
    qint64 Unversandt(int verbindung) const;

    // The times and bounds of a connection's way to its seat.
    static constexpr long long Namensfrist = Einlass::Namensfrist;
    static constexpr long long Bedenkzeit = Einlass::Bedenkzeit;
    static constexpr long long Waehlfrist = Einlass::Waehlfrist;
    static constexpr long long Schweigefrist = Einlass::Schweigefrist;
    static constexpr std::size_t MaxNamenlose = Einlass::MaxNamenlose;
    static constexpr long long Schonzeit = Einlass::Schonzeit;
    // The room that silence may take, made smaller than MaxNamenlose.
    void RaumBegrenzen(std::size_t n) { einlass_.RaumBegrenzen(n); }
    // The room as the host sized it from its descriptors.
    std::size_t Raum() const { return einlass_.Raum(); }
    // Whether the seat's connection was greeted and has not given its name.
    bool Namenlos(int sitz) const;
    // Connections that wait beside the table for their name.
    std::size_t Beiseite() const { return einlass_.Beiseite(); }
    // Game connections taken from the listener, and sockets freed since:
    // each is freed once, and none is left once the port closed.
    std::size_t Angenommen() const { return pforte_.Angenommen(); }
    std::size_t Freigegeben() const { return *freigegeben_; }
    // Client: the host closed the connection before it took the name, so
    // turned it away; the network setup opens again.
    bool Abgewiesen() const { return anbindung_.Abgewiesen(); }

    // Refused messages one after the other after which a seat is removed,
    // and how many the seat's connection sent so far.
    static constexpr int MaxAbgelehnt = Einlass::MaxAbgelehnt;
    int Abgelehnt(int sitz) const { return einlass_.Verworfene(einlass_.AufSitz(sitz)); }
    // Whether the seat's connection answered that its person chooses a name.
    bool Waehlt(int sitz) const { return einlass_.Waehlt(sitz); }
    // The questions open toward the seat's connection, to be set too.
    int& OffeneFragen(int sitz) { return Von(sitz).fragen; }
    int OffeneFragen(int sitz) const;
    // The seat the last connection taken in got.
    int ZuletztGesetzt() const { return zuletztGesetzt_; }
    // How long, and how many at once, the lobby's admissions stay open.
    static constexpr long long Zulassungsfrist = Pforte::Zulassungsfrist;
    static constexpr std::size_t MaxZulassungen = Pforte::MaxZulassungen;

private:
    void NeueVerbindung();
    // A seat's socket events, keyed by its connection: one that was
    // forgotten meanwhile finds nobody.
    void SitzDaten(Einlass::Nr nr);
    void SitzGetrennt(Einlass::Nr nr);
    void SitzFehler(Einlass::Nr nr);
    void SitzSchliessen(int sitz);
    // Connections past their name's time are closed without a word.
    void NamensfristenPruefen();
    // The record of a seat's connection, 2..4, to be written (a seat
    // without one gets the record of a player seated without one). Nothing
    // of the port's own reaches it.
    Anschluss& Von(int sitz);
    // The socket of the connection (1..4 as above); nullptr when none.
    QTcpSocket* Socket(int verbindung) const;
    // Whether the seat's connection has no name yet (greeted or not).
    bool OhneNamen(int sitz) const;
    // The same, also once its socket is gone: nobody at the table yet.
    bool Unbenannt(int sitz) const;
    // The free seat a newcomer takes (as FreierSitz, less one kept for
    // whoever waits beside the table with his name for it); 0 when none.
    int FreierPlatz() const;
    // The connection's name has come and waits to be read, or is being
    // applied: it is not late, and no silent one.
    bool NameWartet(Einlass::Nr nr) const;
    // At the bound: a connection without a name, seated or beside the
    // table, is closed without a word to make room; false when none may go.
    bool NamenloserMachtPlatz();
    // Every socket is closed and freed there, once, from the event loop.
    void Entsorgen(QTcpSocket* s);
    // A record forgotten: its game connection, and its seat's chat
    // connection with it.
    void Entsorgen(const Anschluss& a);
    // A box of a handler, shown once the handler has returned: one that
    // carries what follows on it, and one that only tells its text.
    void Mitteilen(std::function<void()> box);
    void Hinweisen(const std::string& text, int symbol);
    // The port's boxes are forgotten with it.
    Eigner eigner_;
    // Client: what is left of a refused connection closed; no network game.
    void AbgewiesenSchliessen();
    // A connection beside the table: taken in, greeted with a seat whose
    // holder has no name yet, and seated when its name comes.
    void AnwaerterAufnehmen(QTcpSocket* neu);
    void AnwaerterDaten(Einlass::Nr nr);
    void AnwaerterSchliessen(Einlass::Nr nr);
    bool AnwaerterBegruessen();
    void AnwaerterPumpen();
    // True when the message is used up; a name that waits for its seat
    // stays in front of the buffer.
    bool AnwaerterEinsetzen(Einlass::Nr nr, const std::string& text);
    // A name refused: the seat names as they now stand and the name
    // question again, so that the client's player chooses another (sitz:
    // the seat the connection holds or was told).
    void NamenNeuErfragen(int sitz, const std::function<void(const std::string&, const std::string&)>& senden);
    // One beside the table: a message to it; false when it is gone.
    bool AnwaerterSenden(Einlass::Nr nr, const std::string& tag, const std::string& daten);
    // Seats a connection on a free seat: it is the seat's until its name
    // comes or its time runs out. a: its socket and key, and in its buffer
    // what it sent before it took the seat. nr: the connection from beside
    // the table that takes its told seat with its record (a is then unused).
    void Setzen(int sitz, Anschluss a, Einlass::Nr nr = 0);
    // The record of a newcomer: its socket, its address and a new chat key.
    static Anschluss Ankommend(QTcpSocket* neu);
    // The table's copies of the seats' standing, taken from the records
    // after each of their events (the admission tells every change) and
    // when a role begins, and written nowhere else: per seat 2..4
    // whether a remote human plays it (IstComputer) or a connection waits
    // there for a deal (WartetAufSpiel), and the count of those at the
    // table, the host and every seat that holds a connection.
    void Ableiten();
    // The seat of a connection that never gave its name, back to the
    // computer with nothing shown.
    void NamenlosSchliessen(int sitz);
    // The seat forgotten, its game and its chat connection together.
    void SitzLeeren(int sitz);
    // The seat's peer left more than MaxUnversandt unread: it is removed
    // as a vanished player is, from the event loop.
    void Verloren(int sitz);
    // Host: one message of a seat to the parser; refusals are counted.
    void SitzNachricht(int sitz, const std::string& text);
    void Beenden();
    // Host before the first deal: waits until the start command ran.
    void StartAbwarten();
    // The sockets closed, the new-partie dialog, and for a client the wait
    // for its seat; false when no network table follows.
    bool TischAnmelden(Tisch& t);
    // The network game ends when nobody else is left to play with.
    void OhneMitspielerBeenden();
    // The table has no network left (its last player gone, its listener
    // failed): no timer of the table wakes an offline table.
    void NetzVorbei();
    void AnRemoteSenden(const std::string& tag, const std::string& daten);
    bool LobbyOffen() const;

    Tisch& t_;
    // The table chat; without one, a chat that does nothing.
    Tischchat ohneChat_;
    Tischchat* chat_ = &ohneChat_;
    // The chat whose seats' connections live in the records.
    QPointer<Chat> sitzchat_;
    QTimer pumpe_;
    QTimer begruessung_;
    QTimer einstellung_;
    bool begruessungLaeuft_ = false;
    bool pumptGerade_ = false;
    // The connection's record taken out of the admission and its socket
    // disposed of: everything known of it, its open questions with it, is
    // forgotten. By seat, the seat's connection.
    void Vergessen(Einlass::Nr nr);
    void Vergessen(int sitz) { Vergessen(einlass_.AufSitz(sitz)); }
    Servermenue menue_;
    // Every connection of the host, on a seat or beside the table, from its
    // arrival to its close.
    Einlass einlass_;
    Entsorgung entsorgung_;
    // Shared with the sockets' own count of their end, which outlives
    // every connection to this port.
    std::shared_ptr<std::size_t> freigegeben_ = std::make_shared<std::size_t>(0);
    // The host's listening socket and the lobby's admissions.
    Pforte pforte_{t_, freigegeben_};
    // A client's own connection, from its attempt to its end.
    Anbindung anbindung_{t_, entsorgung_, chat_, freigegeben_};
    int zuletztGesetzt_ = 0;
    // The start command (F2) is under way.
    bool netzstartLaeuft_ = false;
    // The seat whose message is being applied: its name's time does not run out meanwhile.
    int behandelt_ = 0;
};

}  // namespace dozo
