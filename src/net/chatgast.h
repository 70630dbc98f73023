#pragma once
// The client's chat connection to its host, from the setup to its end.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "net/chatzeilen.h"

class QTcpSocket;

namespace dozo {

// Its socket, what it brought of the line begun, the key of the greeting,
// and the attempts to build it again once it is lost. Its fields are its
// own: the connection's events change them, the chat does the socket's and
// the timer's part and reads. It touches no socket and reads no clock.
//
// A chat connection that closes while the game connection stands is built
// again, Wiederholtakt later, up to MaxVersuche times in a row; then the
// chat window is told once. A line typed meanwhile, or a new key, starts a
// new round at once. A connection that stood with its key past the host's
// time for one was paired: its loss starts a new round too, and so does any
// line of the host's.
class Chatgast {
public:
    enum class Stand {
        Aus,           // no chat: before the setup, or ended for good
        Getrennt,      // no connection, nothing under way
        Baut,          // an attempt under way
        Steht,         // connected
        Wartet,        // lost: the next attempt is due Wiederholtakt later
        Unterbrochen,  // the round's attempts are spent and the player was told
    };
    // What the chat is to do after an event.
    enum class Schritt {
        Nichts,
        Aufbauen,  // a new connection, now
        Spaeter,   // the next attempt, Wiederholtakt from now
        Melden,    // the chat window says the chat is lost
    };
    static constexpr int Wiederholtakt = 1000;
    static constexpr int MaxVersuche = 3;

    // --- Events -------------------------------------------------------------
    // A new setup: nothing of the last connection stays (its socket was
    // handed back), the chat goes to the host's chat port.
    void Einrichten(const QString& host, quint16 port);
    // An attempt starts on the socket; the key goes out once it stands.
    void Aufbau(QTcpSocket* s);
    void Verbunden();
    // A socket error: before the connection ever stood, the attempt failed.
    void Fehler();
    // Its socket is let go: handed back to be disposed of (nullptr when it
    // has none), with what it held of a line.
    QTcpSocket* Loesen();
    // The chat ends for good: the socket handed back.
    QTcpSocket* Beenden();
    // The connection was lost at jetzt (its socket let go); spielSteht: the
    // game connection still stands.
    Schritt Verloren(long long jetzt, bool spielSteht);
    // A new round of attempts: a line typed or a new key (neu), or the
    // attempts left of this one.
    Schritt Wiederholen(bool neu, bool spielSteht);
    // The time for the next attempt has come.
    Schritt Faellig(bool spielSteht);
    // The greeting told a key; whether it is another than the one known.
    bool SchluesselKennen(const std::string& schluessel);
    void SchluesselGesendet(long long jetzt);
    // Bytes of the host's: the lines they complete; ende: the last of one
    // arrival of a host whose sends are its lines, which ends the line.
    void Empfangen(std::string_view bytes, std::vector<std::string>& zeilen, bool ende);
    // A line of the host's came: it pairs only a connection of its table.
    void ZeileKam() { versuche_ = 0; }
    // A read of it is under way further up.
    void Liest(bool l) { liest_ = l; }
    // A new setup starts without the last connection's standing.
    void Vergessen() { einmalVerbunden_ = false; }

    // --- What the chat reads --------------------------------------------------
    Stand StandJetzt() const { return stand_; }
    QTcpSocket* Socket() const { return s_; }
    bool LiestGerade() const { return liest_; }
    const QString& Host() const { return host_; }
    quint16 Port() const { return port_; }
    const std::string& Schluessel() const { return schluessel_; }
    // The key is known and has not gone out on this connection.
    bool SchluesselFaellig() const { return !schluessel_.empty() && !schluesselGesendet_; }
    // It connected once since the setup, and that was not forgotten.
    bool EinmalVerbunden() const { return einmalVerbunden_; }
    // An attempt failed before any stood.
    bool Gescheitert() const { return gescheitert_; }
    std::size_t Gehalten() const { return eingang_.Gehalten(); }

private:
    Stand stand_ = Stand::Aus;
    QTcpSocket* s_ = nullptr;
    Chatzeilen eingang_;
    bool liest_ = false;
    QString host_;
    quint16 port_ = 0;
    std::string schluessel_;
    bool schluesselGesendet_ = false;
    long long seitSchluessel_ = -1;  // when the key went out on this connection
    int versuche_ = 0;               // attempts of this round
    bool einmalVerbunden_ = false;
    bool gescheitert_ = false;
};

}  // namespace dozo
