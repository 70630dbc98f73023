#include "lobby/befehle.h"

#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/nachrichten.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"

namespace dozo {

namespace {

void Ersetzen(std::string& s, char von, char zu) {
    for (char& c : s)
        if (c == von) c = zu;
}

}  // namespace

void ListenAnfordern(Tisch& t, const Dienstwerte& d, IRCAusgang& aus) {
    aus.Senden(t, "NAMES +" + d.IRCRaum);
    aus.Senden(t, "NAMES +" + d.FoyerKanal);
}

void TischlisteAnfordern(Tisch& t, const Dienstwerte& d, IRCAusgang& aus) { aus.Senden(t, "NAMES +" + d.IRCRaum); }

Foyereingabe FoyerzeileSenden(Tisch& t, IRCAusgang& aus, const std::string& eingabe, const std::string& empfaenger,
                              bool verbunden) {
    auto& L = t.Lobby;
    if (eingabe.rfind("ircd:", 0) == 0) {
        aus.Senden(t, eingabe.substr(5));
        return Foyereingabe::AnServer;
    }
    if (eingabe.empty()) return Foyereingabe::Leer;
    if (eingabe.rfind("irc:", 0) == 0) {
        if (verbunden) aus.Senden(t, eingabe.substr(4));
    } else {
        std::string ziel = empfaenger;
        // A nick with its channel mark ("+Vic", "@Op") is written to without it.
        if (!ziel.empty() && ziel[0] != '+' && ziel.find_first_of("@+") == 0) ziel.erase(0, 1);
        std::string text = eingabe;
        Ersetzen(text, ' ', '_');
        aus.Senden(t, "PRIVMSG " + ziel + " " + TagChat + text);
    }
    FoyerchatAnhaengen(L.FoyerChat, "<" + L.EigenerNick + "> " + eingabe);
    return Foyereingabe::Gezeigt;
}

Mitspielanfrage::Mitspielanfrage(Tisch& t, IRCAusgang& aus, QObject* eltern)
    : QObject(eltern), t_(t), aus_(aus), takt_(this) {
    takt_.setInterval(25);
    connect(&takt_, &QTimer::timeout, this, [this] { Pruefen(); });
}

void Mitspielanfrage::Stellen(const std::string& nick, std::function<void()> beendet) {
    beendet_ = std::move(beendet);
    abgebrochen_ = false;
    aus_.Senden(t_, "PRIVMSG " + nick + " " + TagMitspielen);
    t_.Lobby.AnfrageWartet = -1;
    beginn_ = t_.ports.zeit->Jetzt();
    takt_.start();
    // An answer that is already there ends it without a tick.
    Pruefen();
}

void Mitspielanfrage::Pruefen() {
    auto& L = t_.Lobby;
    if (!takt_.isActive()) return;
    if (L.AnfrageBeantwortet != -1 && L.Abbruchmarke != Abbruch::Anfrage && !abgebrochen_ &&
        t_.ports.zeit->Jetzt() - beginn_ < Frist)
        return;
    takt_.stop();
    L.AnfrageWartet = 0;
    if (L.Abbruchmarke == Abbruch::Anfrage) L.Abbruchmarke = Abbruch::Keiner;
    // The continuation may start the next request.
    auto beendet = std::move(beendet_);
    beendet_ = nullptr;
    if (beendet) beendet();
}

Tischeroeffnung::Tischeroeffnung(Tisch& t, const Dienstwerte& d, IRCAusgang& aus, QObject* eltern)
    : QObject(eltern), t_(t), d_(d), aus_(aus), takt_(this) {
    takt_.setInterval(25);
    connect(&takt_, &QTimer::timeout, this, [this] {
        Ereignisrahmen r("Tischeroeffnung");
        Pruefen();
    });
}

bool Tischeroeffnung::Starten(std::function<void(bool offen)> beendet) {
    if (Laeuft()) return false;
    beendet_ = std::move(beendet);
    t_.Lobby.TischkanalBetreten = 0;
    aus_.Senden(t_, "JOIN +" + d_.IRCRaum);
    beginn_ = t_.ports.zeit->Jetzt();
    takt_.start();
    return true;
}

void Tischeroeffnung::Pruefen() {
    auto& L = t_.Lobby;
    if (!takt_.isActive()) return;
    const bool abgelaufen = t_.ports.zeit->Jetzt() - beginn_ >= Frist;
    if (L.TischkanalBetreten == 0 && L.Abbruchmarke != Abbruch::Lobby && L.FoyerfensterOffen != 0 &&
        t_.Prog.BeendenAngefordert == 0 && !abgelaufen)
        return;
    takt_.stop();
    aus_.Senden(t_, "Time");
    auto beendet = std::move(beendet_);
    beendet_ = nullptr;
    // A server that never echoes the join keeps no one waiting for good. The
    // box comes from the event loop, once this tick returned, and what
    // follows on it after the box.
    if (L.TischkanalBetreten == 0 && L.Abbruchmarke != Abbruch::Lobby && L.FoyerfensterOffen == -1 && abgelaufen) {
        Tisch& t = t_;
        t.ports.mitteilungen->Anstellen([&t, beendet = std::move(beendet)] {
            if (t.ports.lobby)
                t.ports.lobby->InfoZeigen(t, "Der IRC-Server antwortet nicht mehr!" + t.Prog.Zeilenumbruch +
                                                 "Der Tisch konnte nicht eröffnet werden.", 64);
            if (beendet) beendet(t.Lobby.TischkanalBetreten == -1);
        });
        return;
    }
    if (beendet) beendet(L.TischkanalBetreten == -1);
}

}  // namespace dozo
