#pragma once
// The table chat: a second TCP connection per client, beside the game
// connection. A chat line is plain text ended by CR LF, no tag; each line
// that arrives is one line of the history (Chat::Verlauf), however TCP
// cut or joined the bytes on the way. The host shows what a client writes and
// relays it to the other remote humans; a client shows what the host sends.
// The client's connection begins with its key (fixed length, no line end).
//
// A peer that knows no key (a host that told none, a client that sent none)
// ends no line: each of its sends is one line, and so each arrival of its
// bytes is taken as one, ended as soon as it is read and never joined with
// what comes later; what goes to it goes without a line end, one send a
// line, each sent as it is written.
//
// Lines travel as Windows-1252 bytes and are UTF-8 inside the program.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/verlauf.h"
#include "net/chatgast.h"
#include "net/einlass.h"
#include "net/entsorgung.h"
#include "net/paarung.h"
#include "net/schluessel.h"
#include "net/tischchat.h"

class QHostAddress;
class QTcpServer;
class QTcpSocket;

namespace dozo {

struct Tisch;


// What a peer sent, made fit to be one line of the history: control
// characters (a line break among them), the line and paragraph separators
// and the direction controls become blanks, and the text is cut after its
// first MaxChatzeile characters.
std::string ChatzeileBereinigen(const std::string& utf8);

// A line as it goes on the wire: Windows-1252, a line break inside it made a
// blank (the receiver would blank it anyway, and so it stays one line), CR LF
// at its end (mitEnde false: to a peer whose lines have none).
std::string Chatrahmen(const std::string& utf8, bool mitEnde = true);

class Chat : public QObject, public Tischchat {
    Q_OBJECT
public:
    explicit Chat(Tisch& t, QObject* eltern = nullptr);
    ~Chat() override;

    // --- Host ------------------------------------------------------------------
    // Listens for chat connections on the port (the game port + 1; 0: any free).
    bool Lauschen(quint16 port, const QString& adresse = QString());
    quint16 Lauschport() const;
    // Why the last Lauschen failed, as "number: text".
    const std::string& LauschFehlertext() const { return fehler_; }
    void LauschenBeenden() override;
    // Whether the seat's chat connection is open.
    bool SitzVerbunden(int sitz) const;
    // Chat connections taken in that wait for their seat.
    std::size_t Wartende() const { return offen_.size(); }
    // How long a chat connection may take to send its key, and how many may
    // wait for it at once; past that bound the one that waited longest makes
    // room, so strangers that connect and keep silent cannot keep a player's
    // chat out. A keyless one waits as long as its game connection is on
    // its way to its name.
    static constexpr long long Schluesselfrist = Chatpaarung::Schluesselfrist;
    // How soon a chat connection from an address without a seat is closed.
    static constexpr long long Adressfrist = Chatpaarung::Adressfrist;
    static constexpr std::size_t MaxOffen = Chatpaarung::MaxOffen;
    // How often the waiting chat connections are looked at.
    static constexpr int Prueftakt = 100;
    // Most bytes a chat connection buffers unread; beyond, TCP makes the
    // peer wait.
    static constexpr qint64 Lesepuffer = 16 * 1024;
    // Closes the chat connection of a seat; its player stays.
    void SitzSchliessen(int sitz);
    // One line to the client on the seat, when its chat connection is open and
    // a remote human or a waiting late joiner sits there. Errors are ignored.
    // A send only writes: what answers it is read by the socket's own events,
    // never inside the send.
    void SendeChatAnClient(int sitz, const std::string& text) override;
    // The greeting's line to the seat's client: its chat connection brings
    // the key only after the greeting has told it, so the line waits until
    // the connection with the seat's present key is paired (or goes at once
    // when it is). One line a holder: it waits in his record and goes
    // with it.
    void NachPaarungSenden(int sitz, const std::string& text) override;

    // --- Client ------------------------------------------------------------------
    void Verbinden(const QString& host, quint16 port);
    bool Verbunden() const;
    // The connection attempt failed (refused, unreachable).
    bool VerbindungGescheitert() const { return gast_.Gescheitert(); }
    // The chat connection to the host stands (it connected and has not been
    // forgotten since).
    bool ClientVerbunden() const { return gast_.EinmalVerbunden(); }
    // A new setup starts without the last connection's standing.
    void ClientVerbindungVergessen() { gast_.Vergessen(); }
    // The chat ends for good (the shutdown, or the game connection is gone).
    void ClientSchliessen() override;
    // A chat connection that closes while the game connection stands is
    // built again (Chatgast); then the chat window says so.
    static constexpr int Wiederholtakt = Chatgast::Wiederholtakt;
    static constexpr int MaxVersuche = Chatgast::MaxVersuche;
    // The chat window's lines about the lost chat.
    static constexpr const char* Unterbrochen = "*** Die Chatverbindung zum Server ist unterbrochen! ***";
    static constexpr const char* NichtGesendet =
        "*** Keine Chatverbindung zum Server: die Nachricht wurde nicht gesendet. Es wird erneut verbunden... ***";
    // One line to the host; false when it could not go out (the chat window
    // then says so, and the connection is built again). The game goes on
    // either way.
    bool SendeChatAnServer(const std::string& text);
    // The key of the host's greeting: it begins the chat connection, once the
    // connection stands. A second call with the same key sends nothing.
    void SchluesselSenden(const std::string& schluessel) override;

    // The table chat's history. The program wires it into the table's ports
    // (Ports::chatverlauf), through which the game and the lobby append to
    // it; the chat window reads it here.
    Chatverlauf& Verlauf() { return verlauf_; }
    const Chatverlauf& Verlauf() const { return verlauf_; }

    // Every chat connection and the listener closed (the shutdown).
    void AllesSchliessen();
    // Bytes that wait unsent on the seat's chat connection (1: the
    // client's), for their turn or in the socket.
    qint64 Unversandt(int sitz) const;

    // Host: the seat's chat connection left too much unread and was closed;
    // the seat's player is to be removed.
    std::function<void(int)> sitzVerloren;
    // Client: whether the game connection to the host stands (none: it does not).
    std::function<bool()> spielVerbunden;
    // Client: whether the host's greeting asked the name without telling a
    // key: a host whose chat lines have no end (none: not known).
    std::function<bool()> hostOhneSchluessel;
    // Host: a connection from beside the table took the seat; its chat
    // connection, waiting with the seat's key (or without one), is paired now.
    void Nachholen(int sitz) override;
    // Host: the records of the game connections (the network port's). A
    // chat connection is paired with a record by its address and key, or
    // without a key as the game connection accepted last (Chatpaarung), and
    // the seat's chat connection lives in that record: it goes when the
    // record goes. Without them no chat connection is paired. Each seat's
    // chat connection is closed when they are let go, or given again.
    void SitzeLesen(Einlass* einlass);

signals:
    // A line was appended to the history, by whichever way it came.
    void VerlaufGewachsen();

private:
    // Client: what the host is as far as its chat lines go.
    enum class Hostart { Unbekannt, MitSchluessel, OhneSchluessel };
    Hostart ClientHostart() const;
    // Every chat socket is closed and freed through the one disposal, never
    // inside one of its own handlers.
    void Wegwerfen(QTcpSocket*& s);
    void Entsorgen(QTcpSocket* s);
    // Reads what the connection s brought while steht() says it is still
    // the one read, an arrival at a time: aufnehmen cuts the bytes (ende:
    // the last of an arrival), and zeile gets each complete line, in order,
    // once. False when the connection went meanwhile.
    using Aufnahme = std::function<void(std::string_view, std::vector<std::string>&, bool)>;
    bool Lesen(QTcpSocket* s, const std::function<bool()>& steht, const Aufnahme& aufnehmen,
               const std::function<void(const std::string&)>& zeile);
    void Anfrage();
    // The waiting chat connections: what the table's game connections are
    // now, their bytes, their look at the time, and what follows for them.
    Chatpaarung::Lage Lage() const;
    void OffenDaten(Chatpaarung::Id id);
    void OffenGetrennt(Chatpaarung::Id id);
    void Pruefen();
    void Tun(std::vector<Chatpaarung::Tat> taten);
    QTcpSocket* Wartend(Chatpaarung::Id id) const;
    QTcpSocket* Herausnehmen(Chatpaarung::Id id);
    long long Jetzt() const;
    // The chat connection of the record, and of the seat's record.
    QTcpSocket* Sitzleitung(Einlass::Nr nr) const;
    QTcpSocket* AmSitz(int sitz) const;
    // Every seat's chat connection closed; the records stay.
    void SitzeSchliessen();
    void SitzDaten(Einlass::Nr nr);
    void ClientDaten();
    void ClientGetrennt();
    // Client: a new chat connection to the host, with the key once it stands.
    void Aufbauen();
    // Client: the socket let go; what the record answers done.
    void ClientLoesen();
    void ClientTun(Chatgast::Schritt schritt);
    bool SpielverbindungSteht() const;
    bool AnfrageErlaubt() const;
    void Zuordnen(QTcpSocket* s, const Chatpaarung::Tat& tat);
    void Zeile(int sitz, const std::string& roh);
    // Host: the lines due to seats whose peers end no line, each a send of
    // its own; the timer runs while any waits.
    void Ausgeben();
    void ClientZeile(const std::string& roh);
    void Aktivitaet();
    void AktivitaetEnde();

    Tisch& t_;
    // Host: the game connections' records, which hold the seats' chat
    // connections.
    Einlass* einlass_ = nullptr;
    QTcpServer* lauscher_ = nullptr;
    // Host: chat connections accepted but not yet paired: their way, their
    // sockets and the look at them while any waits.
    Chatpaarung paarung_;
    std::vector<std::pair<Chatpaarung::Id, QTcpSocket*>> offen_;
    Chatpaarung::Id naechste_ = 0;
    QTimer pruefung_;
    QTimer abstand_;
    QElapsedTimer uhr_;
    // Client: its chat connection, and the timer of its next attempt, which
    // runs while the record waits for it.
    Chatgast gast_;
    QTimer wiederholung_;
    std::string fehler_;
    Chatverlauf verlauf_;
    Entsorgung entsorgung_;
};

}  // namespace dozo
