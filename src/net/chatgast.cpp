/*
 * Moves the client's chat connection through its states as the chat reports events, and answers
 * each loss or due time with the step the chat is to take. Aufbau starts an attempt, Verbunden
 * marks it standing, Loesen or Beenden hand the socket back for disposal, and Verloren,
 * Wiederholen and Faellig decide whether to rebuild now, later, or report the chat lost.
 */
#include "net/chatgast.h"

#include <utility>

#include "net/paarung.h"

namespace dozo {

void Chatgast::Einrichten(const QString& host, quint16 port) {
    *this = Chatgast();
    host_ = host;
    port_ = port;
    stand_ = Stand::Getrennt;
}

void Chatgast::Aufbau(QTcpSocket* s) {
    s_ = s;
    stand_ = Stand::Baut;
    schluesselGesendet_ = false;
    seitSchluessel_ = -1;
}

void Chatgast::Verbunden() {
    if (stand_ != Stand::Baut) return;
    stand_ = Stand::Steht;
    einmalVerbunden_ = true;
}

void Chatgast::Fehler() {
    if (!einmalVerbunden_) gescheitert_ = true;
}

QTcpSocket* Chatgast::Loesen() {
    eingang_.Leeren();
    liest_ = false;
    if (stand_ == Stand::Baut || stand_ == Stand::Steht) stand_ = Stand::Getrennt;
    return std::exchange(s_, nullptr);
}

QTcpSocket* Chatgast::Beenden() {
    QTcpSocket* s = Loesen();
    stand_ = Stand::Aus;
    return s;
}

Chatgast::Schritt Chatgast::Verloren(long long jetzt, bool spielSteht) {
    // A connection that stood past the host's time for a key was paired.
    if (schluesselGesendet_ && seitSchluessel_ >= 0 && jetzt - seitSchluessel_ > Chatpaarung::Schluesselfrist)
        versuche_ = 0;
    return Wiederholen(false, spielSteht);
}

Chatgast::Schritt Chatgast::Wiederholen(bool neu, bool spielSteht) {
    if (stand_ == Stand::Aus || !spielSteht) return Schritt::Nichts;
    if (neu) {
        versuche_ = 0;
        if (stand_ == Stand::Wartet || stand_ == Stand::Unterbrochen) stand_ = Stand::Getrennt;
        return s_ ? Schritt::Nichts : Schritt::Aufbauen;
    }
    if (stand_ != Stand::Getrennt) return Schritt::Nichts;
    // After MaxVersuche losses in a row without a reset, the state becomes Unterbrochen, so later
    // losses return Nichts until a new round is started.
    if (versuche_ >= MaxVersuche) {
        stand_ = Stand::Unterbrochen;
        return Schritt::Melden;
    }
    ++versuche_;
    stand_ = Stand::Wartet;
    return Schritt::Spaeter;
}

Chatgast::Schritt Chatgast::Faellig(bool spielSteht) {
    if (stand_ != Stand::Wartet) return Schritt::Nichts;
    stand_ = Stand::Getrennt;
    return spielSteht && !s_ ? Schritt::Aufbauen : Schritt::Nichts;
}

bool Chatgast::SchluesselKennen(const std::string& schluessel) {
    if (schluessel.empty() || schluessel == schluessel_) return false;
    schluessel_ = schluessel;
    schluesselGesendet_ = false;
    return true;
}

void Chatgast::SchluesselGesendet(long long jetzt) {
    schluesselGesendet_ = true;
    seitSchluessel_ = jetzt;
}

void Chatgast::Empfangen(std::string_view bytes, std::vector<std::string>& zeilen, bool ende) {
    eingang_.Aufnehmen(bytes, zeilen);
    if (ende) eingang_.Abschliessen(zeilen);
}

}  // namespace dozo
