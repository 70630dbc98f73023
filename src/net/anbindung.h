#pragma once
// A client's game connection to its host, from the attempt to its end: the
// connection's record (Eintritt) and what the socket's events make of it:
// the host's bytes taken into the buffer, the host's close as a turning away
// or as the loss of the table, and the wait for the own seat.
//
// Everything runs on the one user-interface thread. The socket events only
// append to the buffer; the port's pump hands its messages to the client's
// parser through Auswerten. Boxes go through the table's notices, each once
// the handler that asks for it has returned.
#include <QObject>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/mitteilung.h"
#include "net/eintritt.h"

class QString;
class QTcpSocket;

namespace dozo {

struct Tisch;
class Entsorgung;
class Tischchat;

class Anbindung : public QObject {
public:
    // chat: the table chat as the port holds it at each moment; freigegeben:
    // the count of freed sockets, one for all of the port's owners.
    Anbindung(Tisch& t, Entsorgung& entsorgung, Tischchat* const& chat, std::shared_ptr<std::size_t> freigegeben);

    // --- What the port wires ---------------------------------------------------
    // The table ended under the client (its host gone or unreachable): the
    // program ends.
    std::function<void()> beenden;
    // The host told that the client waits for the next deal (a late joiner).
    std::function<void()> aufNaechstesSpiel;

    // --- The connection ----------------------------------------------------------
    // Connects to the host; nothing of the last connection stays.
    void Verbinden(const QString& host, quint16 port);
    // The socket closed and disposed of; the connection's standing stays.
    void Schliessen();
    // The attempt failed (refused, unreachable, no such host).
    bool Gescheitert() const { return eintritt_.Gescheitert(); }
    // It connected and has not been forgotten since.
    bool Steht() const { return eintritt_.Steht(); }
    // A new setup starts without the last connection's standing.
    void Vergessen() { eintritt_.Vergessen(); }
    // The host closed it before it took the name, so turned the client
    // away, until the setup has said so to the player.
    bool Abgewiesen() const { return eintritt_.Abgewiesen(); }
    void AbweisungGesagt() { eintritt_.AbweisungGesagt(); }
    // The host is one of this program, which takes the empty name as a
    // sign that the player chooses another and waits for it.
    bool HostMitSchluessel() const { return eintritt_.HostMitSchluessel(); }
    // The host asked the name without telling a key: one whose chat lines
    // have no end of their own.
    bool HostOhneSchluessel() const {
        return eintritt_.StandJetzt() == Eintritt::Stand::AmTisch && !eintritt_.HostMitSchluessel();
    }

    // --- Sending and receiving ---------------------------------------------------
    // One message to the host, sent for the table t (the Netz port's
    // caller): -1 when it went out, 0 when it is lost (and the loss of the
    // host is told once).
    int Senden(Tisch& t, const std::string& tag, const std::string& daten);
    // The first whole message of the buffer to the client's parser; true
    // when one was taken off. Read only in a network game (the port asks).
    bool Auswerten();
    // One whole message of the host, without its terminator, to the
    // client's parser.
    void Verarbeiten(const std::string& text);
    // The host's name question waits at the head of the buffer: it passes
    // while a window of the player's is in front.
    bool NamensfrageWartet() const;
    // The bytes received and not yet parsed are dropped (a new table).
    void PufferLeeren() { eintritt_.PufferLeeren(); }
    // Bytes from the host, taken as the socket's own event takes them: the
    // same bound, the same cut.
    void Eingang(std::string_view bytes);

    // --- The setup -----------------------------------------------------------------
    // Before the waiting window: waits until the host gave the own seat, the
    // client was turned away or the network game ended.
    void SitzAbwarten();

    // The host's bytes not yet parsed, and the socket (nullptr when none).
    const std::string& Puffer() const { return eintritt_.Puffer(); }
    QTcpSocket* Socket() const { return eintritt_.Socket(); }

private:
    // The socket's events.
    void Daten();
    void Getrennt();
    void Fehler();
    // The close before the host took the name is a refusal (true), handled
    // without a box.
    bool Abweisung();
    // A box of a handler, shown once the handler has returned.
    void Mitteilen(std::function<void()> box);
    void Entsorgen(QTcpSocket* s);

    Tisch& t_;
    Entsorgung& entsorgung_;
    Tischchat* const& chat_;
    std::shared_ptr<std::size_t> freigegeben_;
    Eintritt eintritt_;
    // The connection's boxes are forgotten with it.
    Eigner eigner_;
};

}  // namespace dozo
