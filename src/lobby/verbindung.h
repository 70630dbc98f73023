#pragma once
// The lobby's one connection to the IRC server: the socket and its events,
// the receive buffer, the outgoing queue that paces every line as the
// server takes them (a PONG at once, the rest by kind, schlange.h), the 25 ms timer that
// parses the lines received and asks the lobby's round of names, the logon
// and the tear-down.
//
// The foyer window runs the logon as IRCAbmelden, IRCServerEinstellen,
// IRCVerbinden and NicknameAnmelden, each only while the cancel marker
// (L.Abbruchmarke) is not Abbruch::Lobby, with L.FoyerfensterOffen -1
// throughout: every wait ends when it is cleared. The waits run through the
// time port, which must let events run (the program's does).
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <string>

#include "lobby/schlange.h"
#include "lobby/zeilen.h"

namespace dozo {

struct Tisch;
struct Lobbywerte;
struct Dienstwerte;

// Five random capital letters "A".."Y".
std::string ZufallsnameErzeugen(Tisch& t);

class IRCVerbindung : public QObject, public IRCAusgang {
public:
    // The server and the channels come from the services' record; the
    // lobby's record L outlives the connection.
    IRCVerbindung(Tisch& t, Lobbywerte& L, const Dienstwerte& d, QObject* eltern = nullptr);
    ~IRCVerbindung() override;

    bool Senden(Tisch& t, const std::string& befehl, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) override;
    bool DrahtSenden(Tisch& t, const std::string& draht, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) override;
    bool Voll(Sendeart art) const override { return schlange_.Voll(art); }
    std::string LokaleAdresse() const override;
    void Utf8Angekuendigt() override { utf8_ = true; }
    bool SprichtUtf8() const override { return utf8_; }
    void PraefixGesehen(const std::string& praefix) override { praefix_ = praefix; }
    std::string EigenerPraefix() const override { return praefix_; }

    // Leaves the lobby: closes the connection, clears the lobby game flags
    // and the buffer.
    void IRCAbmelden();
    // Takes the live server and port of the services' record for the next connect.
    void IRCServerEinstellen();
    // Starts the timer, connects and waits for the connection.
    void IRCVerbinden();
    // USER and NICK, waits for the welcome (asking for a new nick while the
    // server refuses it), then joins the foyer and asks for the lists.
    void NicknameAnmelden();
    // One tick of the IRC timer.
    void Takt();

    // The lobby's run state, which this connection's handlers keep.
    Lobbywerte& Werte() { return L_; }
    const Lobbywerte& Werte() const { return L_; }

    // The clock the outgoing queue paces by (ms, monotonic): the server's
    // real time, not the time port's, which a test run may speed up. A
    // test's clock may run `tempo` times as fast as real time.
    void UhrSetzen(std::function<long long()> uhr, double tempo = 1.0) {
        uhr_ = std::move(uhr);
        tempo_ = tempo;
    }
    const Sendeschlange& Schlange() const { return schlange_; }

    QTimer& IRCTimer() { return timer_; }
    QTcpSocket& IRCSock() { return sock_; }
    // The received bytes (Windows-1252 or UTF-8) not yet parsed; at most
    // IRCPufferGrenze.
    std::string& IRCPuffer() { return puffer_; }

private:
    // Writes what the queue lets go now, and sets its timer for the rest.
    void Abfertigen();
    // The connection is closed here on purpose: what it owes goes first.
    void Schliessen();
    // The connection is gone, or a new one begins: nothing queued goes.
    void SchlangeLeeren();
    void DatenDa();
    void Getrennt();
    void Fehler(QAbstractSocket::SocketError fehler);
    void Abbauen();
    bool NeuenNickErfragen();
    void NickSenden();
    // Connects to the server set and waits for it, within VerbindenFrist.
    void VerbindungAufnehmen();
    // The server dropped the unregistered connection while the person chose
    // a new nick: connects again and logs on with it; false when the
    // server cannot be reached.
    bool NeuAnmelden();
    // The logon is over: a close of the server's meanwhile that no new
    // logon made good tears the lobby down now.
    void AnmeldungBeendet(bool abgebrochen);

    Tisch& t_;
    Lobbywerte& L_;
    const Dienstwerte& d_;
    QTcpSocket sock_;
    QTimer timer_;
    Sendeschlange schlange_;
    QTimer sendetakt_;
    std::function<long long()> uhr_;
    double tempo_ = 1.0;
    bool fertigt_ = false;
    std::string server_;
    int port_ = 0;
    std::string puffer_;
    // The server closed its side (the tear-down then says so).
    bool gegenstelleGetrennt_ = false;
    // Our own close is no event of the other side.
    bool schliesseSelbst_ = false;
    // The logon runs, and the server closed the connection meanwhile.
    bool anmeldung_ = false;
    bool getrenntBeiAnmeldung_ = false;
    // This server asked for UTF-8; until it says so, Windows-1252.
    bool utf8_ = false;
    // How the server names this connection to others; empty until seen.
    std::string praefix_;
};

}  // namespace dozo
