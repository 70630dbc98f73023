#include "lobby/befehle.h"

#include <algorithm>
#include <vector>

#include "game/ports.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "lobby/listen.h"
#include "lobby/lobbywerte.h"
#include "lobby/nachrichten.h"
#include "lobby/schlange.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

void Ersetzen(std::string& s, char von, char zu) {
    for (char& c : s)
        if (c == von) c = zu;
}

}  // namespace

std::string NichtGesendetZeile(const std::string& befehl, bool verbunden, bool utf8, bool teilweise, bool voll) {
    std::string grund = GrundKeineVerbindung;
    const bool bruch = befehl.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
    if (verbunden && (bruch || (utf8 && !IstUtf8(befehl))))
        grund = "Die Zeile enthält Zeichen, die IRC nicht überträgt.";
    else if (verbunden && Drahtlaenge(befehl, utf8) + 2 > IRCZeilenlaenge)
        grund = "Die Zeile ist zu lang für IRC.";
    else if (verbunden && voll)
        grund = GrundVoll;
    return (teilweise ? "*** Der Rest der Zeile wurde nicht gesendet: " : "*** Nicht gesendet: ") + grund + " ***";
}

namespace {

// A chat text (blanks as "_") in pieces that take at most `platz` bytes on
// the wire each (as sent and as delivered), cut where a blank was when one lies in the piece's second
// half; the blank at a cut is not sent.
std::vector<std::string> Stuecke(std::string rest, std::size_t platz, bool utf8) {
    std::vector<std::string> teile;
    while (Drahtlaenge(rest, utf8) > platz) {
        const std::string stueck = DrahtKuerzen(rest, platz, utf8);
        // Too little room for one character: the line goes as it is and
        // is refused.
        if (stueck.empty()) break;
        const std::size_t blank = stueck.rfind('_');
        if (blank != std::string::npos && blank > stueck.size() / 2) {
            teile.push_back(stueck.substr(0, blank));
            rest.erase(0, blank + 1);
        } else {
            teile.push_back(stueck);
            rest.erase(0, stueck.size());
        }
    }
    if (!rest.empty() || teile.empty()) teile.push_back(rest);
    return teile;
}

}  // namespace

Chatversand ChatzeileSenden(Tisch& t, IRCAusgang& aus, const std::string& eigenerNick, const std::string& ziel,
                            const std::string& vorsatz, const std::string& text, bool verbunden) {
    const bool utf8 = aus.SprichtUtf8();
    std::string wort = vorsatz, rest = text;
    Ersetzen(wort, ' ', '_');
    Ersetzen(rest, ' ', '_');
    const std::string kopf = "PRIVMSG " + ziel + " " + TagChat + wort;
    const std::size_t belegt = Drahtlaenge(kopf, utf8) + 2 + Zustellaufschlag(aus, eigenerNick);
    const auto teile = Stuecke(rest, belegt < IRCZeilenlaenge ? IRCZeilenlaenge - belegt : 0, utf8);
    Chatversand v;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (aus.Senden(t, kopf + teile[i])) {
            v.gesendet = true;
            continue;
        }
        // Gone is gone: what went out counts as sent, with a word on its rest.
        v.hinweis = NichtGesendetZeile(kopf + teile[i], verbunden, utf8, i > 0, aus.Voll(Sendeart::Spieler));
        break;
    }
    return v;
}

Foyereingabe FoyerzeileSenden(Tisch& t, Lobbywerte& L, IRCAusgang& aus, const std::string& eingabe, const std::string& empfaenger,
                              bool verbunden) {
    const bool utf8 = aus.SprichtUtf8();
    auto Vermerken = [&](const std::string& befehl) {
        FoyerchatAnhaengen(L.FoyerChat, NichtGesendetZeile(befehl, verbunden, utf8, false, aus.Voll(Sendeart::Spieler)));
    };
    if (eingabe.rfind("ircd:", 0) == 0) {
        if (aus.Senden(t, eingabe.substr(5))) return Foyereingabe::AnServer;
        Vermerken(eingabe.substr(5));
        return Foyereingabe::NichtGesendet;
    }
    if (eingabe.empty()) return Foyereingabe::Leer;
    const std::string eigene = "<" + L.EigenerNick + "> " + eingabe;
    if (eingabe.rfind("irc:", 0) == 0) {
        // A command is shown as typed, sent or not.
        FoyerchatAnhaengen(L.FoyerChat, eigene);
        if (verbunden && aus.Senden(t, eingabe.substr(4))) return Foyereingabe::Gezeigt;
        Vermerken(eingabe.substr(4));
        return Foyereingabe::NichtGesendet;
    }
    std::string ziel = empfaenger;
    // A nick with its channel mark ("+Vic", "@Op") is written to without it.
    if (!ziel.empty() && ziel[0] != '+' && ziel.find_first_of("@+") == 0) ziel.erase(0, 1);
    const Chatversand v = ChatzeileSenden(t, aus, L.EigenerNick, ziel, "", eingabe, verbunden);
    if (!v.gesendet) {
        FoyerchatAnhaengen(L.FoyerChat, v.hinweis);
        return Foyereingabe::NichtGesendet;
    }
    FoyerchatAnhaengen(L.FoyerChat, eigene);
    if (!v.hinweis.empty()) FoyerchatAnhaengen(L.FoyerChat, v.hinweis);
    return Foyereingabe::Gezeigt;
}

std::string FoyertextSenden(Tisch& t, Lobbywerte& L, IRCAusgang& aus, const std::string& text, const std::string& empfaenger,
                            bool verbunden) {
    std::vector<std::string> zeilen(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            zeilen.back() += text[i];
            continue;
        }
        // CR LF is one line end.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        zeilen.emplace_back();
    }
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        // The blank lines of a paste carry nothing.
        if (zeilen[i].empty()) continue;
        if (FoyerzeileSenden(t, L, aus, zeilen[i], empfaenger, verbunden) != Foyereingabe::NichtGesendet) continue;
        std::string rest;
        for (std::size_t k = i; k < zeilen.size(); ++k)
            if (!zeilen[k].empty()) rest += zeilen[k] + "\n";
        return rest;
    }
    return {};
}

Abgangsfrist::Abgangsfrist(Tisch& t, int dauer, const char* name, std::function<void()> pruefen, QObject* eltern)
    : t_(t), dauer_(dauer), timer_(eltern) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, eltern, Behandler(t_.ports.mitteilungen, name, std::move(pruefen)));
}

void Abgangsfrist::Ab(long long beginn, int dauer) {
    beginn_ = beginn;
    timer_.start(dauer);
}

bool Abgangsfrist::Senden(IRCAusgang& aus, const std::string& befehl, Sendeart art, std::function<bool()> wartet,
                          std::function<void()> gegangen) {
    gegangen_ = false;
    const long long jetzt = t_.ports.zeit->Jetzt();
    Ab(jetzt + Sendeschlange::LaengsteWartezeit, dauer_ + static_cast<int>(Sendeschlange::LaengsteWartezeit));
    // The line of an earlier wait that leaves only now is not this one's.
    const auto dieser = ++gesendet_;
    const bool weg = aus.Senden(t_, befehl, art, [this, lebt = eigner_.Zeichen(), dieser, wartet, gegangen] {
        if (lebt.expired() || dieser != gesendet_ || !wartet()) return;
        gegangen_ = true;
        Ab(t_.ports.zeit->Jetzt(), dauer_);
        if (gegangen) gegangen();
    });
    if (!weg) Ab(jetzt, dauer_);
    return weg;
}

bool Abgangsfrist::Abgelaufen() {
    const long long rest = beginn_ + dauer_ - t_.ports.zeit->Jetzt();
    if (rest <= 0) return true;
    if (!timer_.isActive()) timer_.start(static_cast<int>(rest));
    return false;
}

Mitspielanfrage::Mitspielanfrage(Tisch& t, Lobbywerte& L, IRCAusgang& aus, QObject* eltern)
    : QObject(eltern), t_(t), L_(L), aus_(aus), frist_(t, Frist, "Mitspielanfrage", [this] { FristPruefen(); }, this) {}

Mitspielanfrage::~Mitspielanfrage() {
    // What would follow goes with its foyer, so nothing else will be done
    // with the request.
    beendet_ = nullptr;
    Gesuch& g = L_.EigeneAnfrage;
    g.beiEnde = nullptr;
    g.Abbruch();
    g.Erledigt();
}

bool Mitspielanfrage::Stellen(const std::string& nick, std::function<void()> beendet, std::function<void()> gegangen) {
    Gesuch& g = L_.EigeneAnfrage;
    if (!g.Stellen(nick)) return false;
    beendet_ = std::move(beendet);
    g.beiEnde = [this] { Beendet(); };
    // The host's answer is awaited from when the request left; it goes
    // before the player's chat, for the host's program answers it at once.
    frist_.Senden(aus_, "PRIVMSG " + nick + " " + TagMitspielen, Sendeart::Protokoll,
                  [this] { return L_.EigeneAnfrage.Wartet(); }, std::move(gegangen));
    return true;
}

void Mitspielanfrage::Abbrechen() { L_.EigeneAnfrage.Abbruch(); }

bool Mitspielanfrage::Laeuft() const { return L_.EigeneAnfrage.Wartet(); }

void Mitspielanfrage::FristPruefen() {
    if (L_.EigeneAnfrage.Wartet() && frist_.Abgelaufen()) L_.EigeneAnfrage.Ablauf();
}

void Mitspielanfrage::Beendet() {
    frist_.Stoppen();
    L_.EigeneAnfrage.beiEnde = nullptr;
    // What follows may start the next request, and may show a box: it comes
    // once the handler that ended the request has returned.
    auto beendet = std::move(beendet_);
    beendet_ = nullptr;
    if (beendet) t_.ports.mitteilungen->Anstellen(eigner_, std::move(beendet));
}

Tischeroeffnung::Tischeroeffnung(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, QObject* eltern)
    : QObject(eltern), t_(t), L_(L), d_(d), aus_(aus),
      frist_(t, Frist, "Tischeroeffnung", [this] { FristPruefen(); }, this) {}

Tischeroeffnung::~Tischeroeffnung() {
    // What would follow goes with its foyer, so nothing else will be done
    // with the opening.
    beendet_ = nullptr;
    Eroeffnung& e = L_.Tischoeffnung;
    e.beiEnde = nullptr;
    e.Abbruch();
    e.Erledigt();
}

bool Tischeroeffnung::Starten(std::function<void(bool offen)> beendet) {
    Eroeffnung& e = L_.Tischoeffnung;
    if (!e.Beginnen()) return false;
    beendet_ = std::move(beendet);
    e.beiEnde = [this] { Beendet(); };
    // The echo is awaited from when the join left. A join that cannot go
    // is given the time as well, and ends without an echo.
    frist_.Senden(aus_, "JOIN +" + d_.IRCRaum, Sendeart::Spieler, [this] { return L_.Tischoeffnung.Wartet(); });
    return true;
}

void Tischeroeffnung::Abbrechen() { L_.Tischoeffnung.Abbruch(); }

bool Tischeroeffnung::Laeuft() const { return L_.Tischoeffnung.Laeuft(); }

void Tischeroeffnung::FristPruefen() {
    Eroeffnung& e = L_.Tischoeffnung;
    if (!e.Wartet()) return;
    // A program that closes waits for no server.
    if (t_.BeendenAngefordert != 0) {
        e.Abbruch();
        return;
    }
    if (frist_.Abgelaufen()) e.Ablauf();
}

void Tischeroeffnung::Beendet() {
    frist_.Stoppen();
    Eroeffnung& e = L_.Tischoeffnung;
    e.beiEnde = nullptr;
    aus_.Senden(t_, "Time", Sendeart::Pflege);
    // A server that never echoes the join keeps no one waiting for good.
    // The join may still reach the server, and its echo come, after this:
    // the table that is said not to open leaves the channel again, so that
    // it is listed nowhere. The server takes both in order.
    const bool melden = e.Stand() == Eroeffnungsstand::Abgelaufen && L_.FoyerfensterOffen == -1 &&
                        L_.Abbruchmarke != Abbruch::Lobby && t_.BeendenAngefordert == 0;
    if (melden) aus_.Senden(t_, "PART +" + d_.IRCRaum);
    const bool offen = e.Stand() == Eroeffnungsstand::Offen;
    auto beendet = std::move(beendet_);
    if (!melden) {
        // What follows opens no box and waits for nothing: the table's
        // lines go out at once, in the order the server took the join.
        e.Erledigt();
        if (beendet) beendet(offen);
        return;
    }
    // The box comes once the handler that ended the opening has returned,
    // and what follows after it: what follows is what the box told, whatever
    // came meanwhile.
    Tisch& t = t_;
    Eroeffnung* eroeffnung = &e;
    t.ports.mitteilungen->Anstellen(eigner_, [&t, eroeffnung, beendet = std::move(beendet)] {
        t.ports.lobby->InfoZeigen(t, "Der IRC-Server antwortet nicht mehr!" + Zeilenumbruch +
                                         "Der Tisch konnte nicht eröffnet werden.", 64);
        eroeffnung->Erledigt();
        if (beendet) beendet(false);
    });
    beendet_ = nullptr;
}

}  // namespace dozo
