#include "lobby/auswertung.h"

#include <algorithm>

#include "game/netzrolle.h"
#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/lobbywerte.h"
#include "lobby/listen.h"
#include "lobby/befehle.h"
#include "game/verlauf.h"
#include "game/ton.h"
#include "lobby/nachrichten.h"
#include "lobby/runde.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

bool Beginnt(const std::string& text, const std::string& anfang) { return text.rfind(anfang, 0) == 0; }

bool Enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// A server's token in capitals by ASCII's rules alone: a letter beyond
// ASCII that some language writes as a capital S or I in ASCII ("ſ", "ı")
// makes no other token of it.
std::string AsciiGross(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A foyer chat line: shown in the foyer window, or by a table host in its
// chat window and passed on to the seats where a human sits or waits.
void FoyerchatEmpfangen(Tisch& t, Lobbywerte& L, const std::string& absender, const std::string& text) {
    if (L.FoyerfensterOffen == -1) {
        FoyerchatAnhaengen(L.FoyerChat, Chatzeile(absender, "> ", text));
        if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, 62, false);
        t.ports.lobby->LobbyZeichnen();
        return;
    }
    if (L.LobbyChatOffen != -1 || !HostGewaehlt(t)) return;
    if (L.ChatIgnorieren == -1 || Ignoriert(L, absender)) return;
    // A player of this table copied its line into the foyer: the table has it already.
    std::string eigenerTisch = "(Am_Tisch_" + t.Einst.Spielername[1] + ")_";
    for (char& z : eigenerTisch)
        if (z == ' ') z = '_';
    if (Beginnt(text, eigenerTisch)) return;
    const std::string zeile = Chatzeile(absender, " aus dem Foyer> ", text);
    ChatverlaufAnhaengen(t, zeile);
    if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, 62, false);
    for (int sitz = 2; sitz <= 4; ++sitz) {
        const auto& m = t.Mitspieler[static_cast<std::size_t>(sitz)];
        if (m.IstComputer != 0 && m.WartetAufSpiel == 0) continue;
        t.ports.netz->SendeChatAnClient(t, sitz, zeile);
    }
}

// An error reply of the server: it refuses a line this program sent. The
// nick refusals belong to the logon, and a missing message of the day
// refuses nothing.
bool Abweisung(const std::string& befehl) {
    if (befehl.size() != 3 || !std::all_of(befehl.begin(), befehl.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int nummer = std::stoi(befehl);
    return nummer >= 400 && nummer <= 599 && nummer != 422 && (nummer < 431 || nummer > 436);
}

// The refusals of a message (PRIVMSG); the second parameter names its target.
bool NachrichtAbgewiesen(int nummer) {
    return nummer == 401 || nummer == 403 || nummer == 404 || nummer == 407 || (nummer >= 411 && nummer <= 414);
}

// The server's refusal of a line this program sent: it goes into the chat
// the player is looking at, so nothing is lost without a word.
void AbweisungZeigen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, const IRCNachricht& n) {
    const int nummer = std::stoi(n.Befehl);
    std::string ziel = n.Parameter.size() >= 3 ? n.Parameter[1] : std::string();
    if (HatSteuerzeichen(ziel) || Zeichenzahl(ziel) > 64) ziel.clear();
    const std::string fehler = " abgewiesen (Fehler " + n.Befehl + "). ***";
    std::string zeile;
    if (NachrichtAbgewiesen(nummer)) {
        std::string wer = ziel.empty() ? "die Nachricht" : "die Nachricht an " + ziel;
        if (!ziel.empty() && GleicherKanal(L, ziel, "+" + d.FoyerKanal)) wer = "die Nachricht ins Foyer";
        if (nummer == 401 && !ziel.empty() && wer != "die Nachricht ins Foyer")
            zeile = "*** " + ziel + " ist nicht im IRC-Netz angemeldet; die Nachricht wurde nicht zugestellt. ***";
        else
            zeile = "*** Der IRC-Server hat " + wer + fehler;
    } else if (nummer == 421 || nummer == 461) {
        // These name the command: a message, or another one.
        const std::string befehl = Gross(ziel);
        if (befehl == "PRIVMSG" || befehl == "NOTICE")
            zeile = "*** Der IRC-Server hat die Nachricht" + fehler;
        else if (!ziel.empty())
            zeile = "*** Der IRC-Server hat den Befehl " + ziel + fehler;
        else
            zeile = "*** Der IRC-Server hat einen Befehl" + fehler;
    } else {
        zeile = ziel.empty() ? "*** Der IRC-Server hat einen Befehl" + fehler
                             : "*** Der IRC-Server hat den Befehl für " + ziel + fehler;
    }
    // The asked host is not there: its answer cannot come, so the join
    // request ends now, with this line.
    if (nummer == 401 && !ziel.empty() && L.EigeneAnfrage.Wartet() && GleicherNick(L, ziel, L.EigeneAnfrage.Nick())) {
        L.EigeneAnfrage.Unzustellbar();
    }
    if (L.FoyerfensterOffen == -1) {
        FoyerchatAnhaengen(L.FoyerChat, zeile);
        t.ports.lobby->LobbyZeichnen();
    } else {
        ChatverlaufAnhaengen(t, zeile);
    }
}

void AntwortAufAnfrage(Tisch& t, Lobbywerte& L, const std::string& nutzlast, const std::string& absender, bool schleife) {
    Gesuch& g = L.EigeneAnfrage;
    if (!g.Wartet()) return;
    if (Enthaelt(nutzlast, TagJa)) {
        // An address one may not connect to is no acceptance: the joiner
        // stops waiting as if refused and connects nowhere.
        if (auto z = ZusageLesen(nutzlast, schleife)) {
            g.Zusage({absender, z->Adresse, z->Port});
            return;
        }
        g.Absage();
    } else if (Enthaelt(nutzlast, TagVoll)) {
        g.Voll();
    } else if (Enthaelt(nutzlast, TagNein)) {
        g.Absage();
    }
}

void TischinfoEmpfangen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, const IRCAusgang& aus, const std::string& nutzlast,
                        const std::string& absender) {
    if (L.FoyerfensterOffen != -1 && L.LobbyChatOffen != -1) return;
    // Only the host asked, and only once, while its answer is awaited.
    if (L.TinfoNick.empty() || !GleicherNick(L, absender, L.TinfoNick) || t.ports.zeit->Jetzt() > L.TinfoBis) return;
    L.TinfoNick.clear();
    L.Tischinfo = TischinfoText(d, nutzlast);
    if (L.FoyerfensterOffen == -1) L.Foyerhinweis = "Wenn Du Hilfe benötigst, klicke auf das Fragezeichen!";
    t.ports.lobby->LobbyZeichnen();
    // Shown once the IRC handler that read the answer returned.
    const std::string ueberschrift = "Tisch von " + absender;
    t.ports.mitteilungen->Melden(aus.Besitzer(), ueberschrift + '\n' + L.Tischinfo,
                                 [&t, ueberschrift, text = L.Tischinfo] { t.ports.lobby->TischinfoZeigen(t, ueberschrift, text); });
}

void PrivatnachrichtVerarbeiten(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const IRCNachricht& n,
                                bool ansi) {
    if (n.Parameter.size() < 2) return;
    const std::string& ziel = n.Parameter[0];
    const std::string& nutzlast = n.Parameter[1];
    const bool anMich = !L.EigenerNick.empty() && GleicherNick(L, ziel, L.EigenerNick);
    // A tag counts only at the start of the text: "*CHATE*" to the foyer or
    // to this nick, the others only to this nick.
    if (Beginnt(nutzlast, TagChat)) {
        if (!anMich && !GleicherKanal(L, ziel, "+" + d.FoyerKanal)) return;
        // Only shown, never answered: any nick the server gave will do, as
        // long as it holds nothing that is no text.
        const std::size_t ausruf = n.Praefix.find('!');
        const std::string absender = n.Praefix.substr(0, ausruf);
        if (ausruf != std::string::npos && !absender.empty() && !HatSteuerzeichen(absender))
            FoyerchatEmpfangen(t, L, absender, nutzlast.substr(std::string(TagChat).size()));
        return;
    }
    if (!anMich) return;
    // Everything below answers or believes a sender, so it needs one that
    // can be written back into a line.
    const std::string absender = n.Absender(aus.SprichtUtf8());
    if (absender.empty()) return;
    // Answers go to the nick's bytes as they came.
    const std::string draht = NickBytes(absender, ansi);
    const std::string gross = Gross(nutzlast);
    if (Beginnt(gross, TagMitspielen)) {
        if (LobbytischOffen(t) && L.AnnahmeGesperrt != -1) {
            const std::size_t at = n.Praefix.rfind('@');
            // The request is the person's who sent it, not his nick's.
            const Person* p = L.Leute.Unter(absender);
            MitspielanfrageBeantworten(t, L, d, aus,
                                       Anfrager{p ? p->nummer : 0, absender, draht,
                                                at == std::string::npos ? "" : n.Praefix.substr(at + 1)});
        }
        return;
    }
    if (Beginnt(gross, TagTischinfo)) {
        if (!LobbytischOffen(t) || !TischinfoZulassen(t, L, absender)) return;
        // One line whatever the names: they are shortened to what is left
        // of it, for the asker reads one answer.
        const bool utf8 = aus.SprichtUtf8();
        const std::string tag = std::string(TagTischantwort);
        const std::size_t belegt = 8 + draht.size() + 1 + Drahtlaenge(tag, utf8) + 2 + Zustellaufschlag(aus, L.EigenerNick);
        const std::size_t platz = belegt < IRCZeilenlaenge ? IRCZeilenlaenge - belegt : 0;
        aus.Antworten(t, absender, draht, tag + Tischbeschreibung(t, platz, utf8), Sendeart::Protokoll);
        return;
    }
    if (Beginnt(gross, TagTischantwort)) {
        TischinfoEmpfangen(t, L, d, aus, gross, absender);
        return;
    }
    // An answer to the own join request counts only from the nick that was asked.
    // A lobby on this machine may name this machine as the host's.
    if (!L.EigeneAnfrage.Nick().empty() && GleicherNick(L, absender, L.EigeneAnfrage.Nick()))
        AntwortAufAnfrage(t, L, gross, absender, aus.LokaleAdresse().rfind("127.", 0) == 0);
}

void ZeileBehandeln(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const std::string& zeile, bool ansi) {
    const IRCNachricht n = ZeileZerlegen(zeile);
    const std::string& nick = L.EigenerNick;
    // A reply counts only as the command of the line, never as text that
    // someone wrote into a message.
    const bool anMich = !n.Parameter.empty() && !nick.empty() && GleicherNick(L, n.Parameter[0], nick);
    const std::string raum = "+" + d.IRCRaum;
    const std::string foyer = "+" + d.FoyerKanal;
    if (n.Befehl == "001") {
        if (!anMich) return;
        L.Anmeldung.Willkommen();
    } else if (n.Befehl == "005") {
        // ":server 005 nick TOKEN=value ... :are supported"; only the
        // server's own line to this nick tells how it wants text written.
        if (!anMich || n.Praefix.find('!') != std::string::npos) return;
        for (std::size_t i = 1; i < n.Parameter.size(); ++i) {
            const std::string wort = AsciiGross(n.Parameter[i]);
            if (wort == "CHARSET=UTF-8" || wort == "CHARSET=UTF8") aus.Utf8Angekuendigt();
            // How it compares nicks and channel names; an unknown mapping
            // leaves the one assumed.
            if (Beginnt(wort, "CASEMAPPING="))
                if (const auto r = FallregelLesen(std::string_view(wort).substr(12))) L.Leute.FallregelSetzen(*r);
        }
    } else if (n.Befehl == "432" || n.Befehl == "433") {
        // Before the welcome the server names the nick "*"; either way the
        // nick sent last was refused.
        if (n.Praefix.find('!') == std::string::npos) L.Anmeldung.Abgelehnt();
    } else if (n.Befehl == "431" || n.Befehl == "436") {
        // No nick given, or a nick collision: no other name helps here.
        if (n.Praefix.find('!') == std::string::npos) L.Anmeldung.Verweigert(std::stoi(n.Befehl));
    } else if (n.Befehl == "JOIN") {
        const bool eigener = !nick.empty() && GleicherNick(L, n.Absender(aus.SprichtUtf8()), nick);
        // The own join shows how the others see this program's lines.
        if (eigener) aus.PraefixGesehen(n.Praefix);
        if (eigener && !n.Parameter.empty() && GleicherKanal(L, n.Parameter[0], raum)) L.Tischoeffnung.Echo();
        MitgliedEreignis(t, L, d, n, aus.SprichtUtf8());
    } else if (n.Befehl == "NICK") {
        // The server's word on a change of the own nick (typed in the chat):
        // from then on replies and lines to this program name the new one.
        if (!nick.empty() && GleicherNick(L, n.Absender(aus.SprichtUtf8()), nick) && !n.Parameter.empty() &&
            NickGueltig(n.Parameter[0], NickHoechstlaenge, aus.SprichtUtf8()))
            L.EigenerNick = n.Parameter[0];
        MitgliedEreignis(t, L, d, n, aus.SprichtUtf8());
    } else if (n.Befehl == "PART" || n.Befehl == "KICK" || n.Befehl == "QUIT") {
        MitgliedEreignis(t, L, d, n, aus.SprichtUtf8());
    } else if (n.Befehl == "353" || n.Befehl == "366") {
        if (!anMich) return;
        if (n.Befehl == "353")
            NamenszeileLesen(t, L, d, n, zeile);
        else
            NamensendeLesen(t, L, d, aus, n);
    } else if (n.Befehl == "263" || Abweisung(n.Befehl)) {
        // Only the server's own reply to this nick; a user cannot send
        // numerics. The lobby's own asking of names, refused or cut, is
        // nothing to tell the player.
        if (!anMich || n.Praefix.find('!') != std::string::npos || NamenAbgewiesen(t, L, d, aus, n)) return;
        if (n.Befehl != "263") AbweisungZeigen(t, L, d, n);
    } else if (n.Befehl == "PING" && n.Praefix.empty()) {
        // The server wants its token back, at once, whatever waits; a token
        // that cannot go out in one line gets a bare PONG.
        if (n.Parameter.empty() || !aus.Senden(t, "PONG :" + n.Parameter[0], Sendeart::Lebenszeichen))
            aus.Senden(t, "PONG", Sendeart::Lebenszeichen);
    } else if (n.Befehl == "PRIVMSG") {
        PrivatnachrichtVerarbeiten(t, L, d, aus, n, ansi);
    }
    // Everything else (the server time among it) is dropped.
}

}  // namespace

void VerarbeiteIRCZeile(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, std::string& puffer) {
    bool ansi = false;
    const auto zeile = ZeileNehmen(puffer, &ansi);
    if (zeile && !zeile->empty()) ZeileBehandeln(t, L, d, aus, *zeile, ansi);
}

void AlleZeilenVerarbeiten(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, std::string& puffer) {
    // The lines are read from a place in the buffer that moves on, and
    // leave it together at the end: taken one by one off its front, each
    // would move all the rest. A line may tear the lobby down, which
    // empties the buffer: the reading ends there.
    std::size_t anfang = 0;
    for (;;) {
        bool ansi = false;
        const auto zeile = ZeileAb(puffer, anfang, &ansi);
        if (!zeile) break;
        if (!zeile->empty()) ZeileBehandeln(t, L, d, aus, *zeile, ansi);
        if (anfang > puffer.size()) {
            anfang = 0;
            break;
        }
    }
    ZeilenVerbrauchen(puffer, anfang);
    // The members followed every line at once; the lists follow them once.
    ListenNachziehen(t, L);
}

void TischinfoErfragen(Tisch& t, Lobbywerte& L, IRCAusgang& aus, const std::string& nick) {
    if (!NickGueltig(nick, 30, aus.SprichtUtf8())) return;
    L.TinfoNick = nick;
    L.TinfoBis = t.ports.zeit->Jetzt() + TischinfoFrist;
    // The answer is awaited from when the question left; the lobby's record
    // outlives the connection that sends it.
    aus.Senden(t, "PRIVMSG " + nick + " " + TagTischinfo, Sendeart::Protokoll, [&t, &L, nick] {
        if (L.TinfoNick == nick) L.TinfoBis = t.ports.zeit->Jetzt() + TischinfoFrist;
    });
}

}  // namespace dozo
