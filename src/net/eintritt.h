#pragma once
#include <optional>
#include <string>
#include <string_view>

class QTcpSocket;

namespace dozo {

// The own host seat a greeting's "CompN" tells (its payload): one digit 2..4;
// empty for anything else. The client's one reading of it.
std::optional<int> EigenerSitzAus(std::string_view daten);

// A client's own connection, from the attempt to its end: its socket, the
// host's bytes not yet read, whether it stands, whether its name was taken
// and the chat key its greeting told, from what the wire carries. Its
// fields are its own: the connection's events change them, others read.
// Two kinds of host seat a client. A host of this program tells its chat key
// in the greeting ("Chatk"); it may greet one beside its table, refuse a name
// and close a connection whose name did not come in time, so a name counts
// as taken only when the host relays the own seat's name back. A name it
// refuses is answered by the name question again, and a close before the
// confirmation is a turning away. A host that tells no key keeps nobody
// beside its table: it greets only a connection it has given a seat, asks
// its name once and takes whatever comes, and relays a name only to the
// other seats. Its name question is the seat, and a close after it is the
// end of the table.
class Eintritt {
public:
    enum class Stand {
        Verbunden,   // nothing of the host's yet
        Begruesst,   // its greeting came
        Gefragt,     // it asks for the name, none sent since
        Waehlt,      // the empty name sent: the player chooses another
        Benannt,     // the name sent, not confirmed yet
        AmTisch,     // the host has taken the name, or a host that keeps
                     // nobody beside its table asked for it
    };
    // Nothing of the last connection stays; its socket was disposed of.
    void Neu() { *this = Eintritt(); }
    // --- The connection, as its socket reports it ---------------------------
    // An attempt starts on the socket: nothing of the last connection stays.
    void Verbinden(QTcpSocket* s) {
        Neu();
        s_ = s;
        leitung_ = Leitung::Baut;
    }
    // Its socket is closed: handed back to be disposed of (nullptr when it
    // has none), the standing stays. With a socket named, only when that
    // one is still the connection's.
    QTcpSocket* Loesen();
    QTcpSocket* Loesen(const QTcpSocket* s);
    void Verbunden() { leitung_ = Leitung::Steht; }
    // A socket error: before the connection stood, the attempt failed.
    void Fehler() {
        if (leitung_ != Leitung::Steht) leitung_ = Leitung::Gescheitert;
    }
    // A new setup starts without the last connection's standing.
    void Vergessen() {
        if (leitung_ == Leitung::Steht) leitung_ = Leitung::Keine;
    }
    bool Steht() const { return leitung_ == Leitung::Steht; }
    bool Gescheitert() const { return leitung_ == Leitung::Gescheitert; }
    // Its end is told once: the host turned it away (until the setup has
    // said so to the player), or the host is lost.
    void Abweisen() { ende_ = Ende::Abgewiesen; }
    void AbweisungGesagt() {
        if (ende_ == Ende::Abgewiesen) ende_ = Ende::Vorbei;
    }
    void Verlieren() { ende_ = Ende::Vorbei; }
    bool Abgewiesen() const { return ende_ == Ende::Abgewiesen; }
    bool Beendet() const { return ende_ != Ende::Offen; }

    // --- What the host sends and the client answers --------------------------
    // Bytes the host sent, behind those not read yet; false when they made
    // the buffer longer than any message of ours (PufferAnhaengen), which is
    // then emptied.
    bool Eingang(std::string_view bytes);
    // The first whole message cut off the front of the buffer; false when none.
    bool Schneiden(std::string& nachricht);
    // What is not read yet is dropped (a new table).
    void PufferLeeren() { puffer_.clear(); }
    // A whole message of the host (tag and data), as the parser reads it.
    void Empfangen(std::string_view nachricht);
    // A name sent to the host (leer: the empty one).
    void NameGesendet(bool leer);
    Stand StandJetzt() const { return stand_; }
    QTcpSocket* Socket() const { return s_; }
    // The host's bytes not yet read.
    const std::string& Puffer() const { return puffer_; }
    // Were the host to close the connection now: before it took the name,
    // it turns the client away; after that the table is lost.
    bool VorDemTisch() const { return stand_ != Stand::AmTisch; }
    // The chat key the host told, once, after the own seat; empty before.
    // It goes with the connection: a new attempt starts without it.
    const std::string& Schluessel() const { return schluessel_; }
    // The greeting told a chat key: a host of this program, which takes the
    // empty name as a sign that the player chooses another and waits for it.
    bool HostMitSchluessel() const { return !schluessel_.empty(); }

private:
    enum class Leitung { Keine, Baut, Gescheitert, Steht };
    enum class Ende { Offen, Abgewiesen, Vorbei };
    Leitung leitung_ = Leitung::Keine;
    Ende ende_ = Ende::Offen;
    Stand stand_ = Stand::Verbunden;
    // The host's number of the own seat, from the greeting's first "CompN"
    // that tells one: the relay of this seat's name is the one that
    // confirms. 0 before it.
    int eigenerSitz_ = 0;
    QTcpSocket* s_ = nullptr;
    std::string puffer_;
    std::string schluessel_;
};

}  // namespace dozo
