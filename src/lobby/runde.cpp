#include "lobby/runde.h"

#include <algorithm>
#include <vector>

#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/listen.h"
#include "lobby/lobbywerte.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"

namespace dozo {

namespace {

long long Jetzt(const Tisch& t) { return t.ports.zeit->Jetzt(); }

// The collected names replies are kept to one reply per channel: a reply
// that begins after the last one was complete but never taken replaces it.
void NamenSammeln(std::string& liste, int& komplett, const std::string& zeile) {
    if (komplett == -1) {
        liste.clear();
        komplett = 0;
    }
    // Replies without their end line must not pile up without end.
    if (liste.size() + zeile.size() + 1 > NamenTextGrenze) return;
    liste += "\n" + zeile;
}

// Whether the channel is the own channel of one who hosts a table now.
bool TischkanalEinesHosts(const Lobbywerte& L, const Dienstwerte& d, const std::string& kanal) {
    const std::string vorsatz = Tischkanal(d, "");
    if (kanal.size() <= vorsatz.size() || !GleicherKanal(L, kanal.substr(0, vorsatz.size()), vorsatz)) return false;
    const Person* p = L.Leute.Unter(kanal.substr(vorsatz.size()));
    return p && p->imTischkanal && GleicherKanal(L, Tischkanal(d, p->nick), kanal);
}

// The one NAMES came to nothing (refused, cut, answered for no channel or
// silent): what came of its answer is a part, and counts for nothing; the
// per-channel way follows at once.
void Einzeln(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus) {
    L.RaumNamensliste.clear();
    L.FoyerNamensliste.clear();
    L.Gaeste.Unbeantwortet();
    TischgaesteAnfordern(t, L, d, aus);
}

}  // namespace

void ListenAnfordern(Tisch& t, const Dienstwerte& d, IRCAusgang& aus) {
    aus.Senden(t, "NAMES +" + d.IRCRaum, Sendeart::Pflege);
    aus.Senden(t, "NAMES +" + d.FoyerKanal, Sendeart::Pflege);
}

void TischlisteAnfordern(Tisch& t, const Dienstwerte& d, IRCAusgang& aus, Sendeart art) {
    aus.Senden(t, "NAMES +" + d.IRCRaum, art);
}

void TischgaesteAnfordern(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, Sendeart art,
                          bool mitListen) {
    Gaesteabfrage& g = L.Gaeste;
    if (g.AlleFragen()) {
        if (g.Erwartet()) return;
        g.Angestellt(mitListen);
        // The lobby's record outlives the connection that sends it.
        if (!aus.Senden(t, "NAMES", art, [&t, &L] { L.Gaeste.Abgegangen(Jetzt(t)); })) g.NichtAngestellt();
        return;
    }
    if (g.ListenNochFragen()) ListenAnfordern(t, d, aus);
    // A round of the tables' channels not yet answered is not asked twice.
    if (!g.TischkanaeleOffen()) TischkanaeleAnfordern(t, L, d, aus);
}

void LogonlistenAnfordern(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus) {
    TischlisteAnfordern(t, d, aus, Sendeart::Server);
    TischgaesteAnfordern(t, L, d, aus, Sendeart::Server, true);
}

void LobbyrundeAnfordern(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus) {
    GaesteFristPruefen(t, L, d, aus);
    TischgaesteAnfordern(t, L, d, aus);
}

void ListenAuffrischen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, bool nurTische, Sendeart art) {
    if (L.Gaeste.AlleFragen()) {
        TischgaesteAnfordern(t, L, d, aus, art);
        return;
    }
    if (nurTische)
        TischlisteAnfordern(t, d, aus);
    else
        ListenAnfordern(t, d, aus);
}

void GaesteFristPruefen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus) {
    Gaesteabfrage& g = L.Gaeste;
    const long long jetzt = Jetzt(t);
    // A round that stays unfinished: what the server skipped is asked
    // again, one a line; otherwise the next round asks anew.
    if (g.TischkanaeleUeberfaellig(jetzt)) g.TischkanaeleStill();
    if (g.Ueberfaellig(jetzt)) Einzeln(t, L, d, aus);
    TischzeilenSenden(t, L, aus);
}

std::string Tischkanal(const Dienstwerte& d, const std::string& host) { return "+" + d.IRCRaum.substr(0, 6) + host; }

void TischkanaeleAnfordern(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus) {
    const bool utf8 = aus.SprichtUtf8();
    std::vector<std::string> kanaele, schluessel;
    for (const auto& host : Tischhosts(L)) {
        // A name that is no nick could add a channel or a command to the line.
        if (!NickGueltig(host, 30, utf8)) continue;
        const std::string k = Tischkanal(d, host);
        // A host whose table's channel would be the tables' or the foyer's
        // own is asked nothing.
        if (GleicherKanal(L, k, "+" + d.IRCRaum) || GleicherKanal(L, k, "+" + d.FoyerKanal)) continue;
        const std::string s = Kanalschluessel(k, L.Leute.Regel());
        if (std::find(schluessel.begin(), schluessel.end(), s) != schluessel.end()) continue;
        kanaele.push_back(k);
        schluessel.push_back(s);
    }
    // As many channels a line as fit, or one where the server answers no more.
    const bool einer = L.Gaeste.JeZeileEiner();
    std::vector<std::pair<std::string, std::vector<std::string>>> zeilen;
    std::size_t i = 0;
    while (i < kanaele.size()) {
        std::string zeile = "NAMES " + kanaele[i];
        std::size_t bis = i + 1;
        while (!einer && bis < kanaele.size() && Drahtlaenge(zeile + "," + kanaele[bis], utf8) + 2 <= IRCZeilenlaenge)
            zeile += "," + kanaele[bis++];
        zeilen.emplace_back(std::move(zeile), std::vector<std::string>(schluessel.begin() + static_cast<std::ptrdiff_t>(i),
                                                                      schluessel.begin() + static_cast<std::ptrdiff_t>(bis)));
        i = bis;
    }
    L.Gaeste.TischkanaeleGefragt(std::move(schluessel), std::move(zeilen));
    // Nothing to ask: nobody sits at a table, and who waited for the
    // answers to be shown as free is free.
    if (!L.Gaeste.TischkanaeleOffen()) {
        TischgaesteUebernehmen(t, L);
        return;
    }
    TischzeilenSenden(t, L, aus);
}

void TischzeilenSenden(Tisch& t, Lobbywerte& L, IRCAusgang& aus) {
    Gaesteabfrage& g = L.Gaeste;
    while (auto zeile = g.TischzeileNehmen()) {
        // The lobby's record outlives the connection that sends it.
        if (aus.Senden(t, *zeile, Sendeart::Pflege, [&t, &L] { L.Gaeste.TischzeileAbgegangen(Jetzt(t)); })) continue;
        // No room (or no connection): the rest waits for the next tick.
        g.TischzeileZurueck(std::move(*zeile));
        return;
    }
}

void NamenszeileLesen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, const IRCNachricht& n, const std::string& zeile) {
    // ":server 353 nick = +channel :names"; some servers leave out the "=".
    if (n.Parameter.size() < 3) return;
    const std::string& kanal = n.Parameter[n.Parameter.size() - 2];
    Gaesteabfrage& g = L.Gaeste;
    g.Regung(Jetzt(t));
    if (GleicherKanal(L, kanal, "+" + d.IRCRaum)) {
        g.LobbykanalGenannt();
        NamenSammeln(L.RaumNamensliste, L.RaumNamenKomplett, zeile);
    } else if (GleicherKanal(L, kanal, "+" + d.FoyerKanal)) {
        g.LobbykanalGenannt();
        NamenSammeln(L.FoyerNamensliste, L.FoyerNamenKomplett, zeile);
    } else if (g.TischkanalGefragt(Kanalschluessel(kanal, L.Leute.Regel()))) {
        g.TischgaesteGenannt(NamenAusAntworten(zeile), LeuteHoechstens);
    } else if (kanal != "*") {
        g.KanalGenannt(kanal, zeile, NamenTextGrenze);
    }
}

void NamensendeLesen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const IRCNachricht& n) {
    if (n.Parameter.size() < 2) return;
    const std::string& kanal = n.Parameter[1];
    Gaesteabfrage& g = L.Gaeste;
    g.Regung(Jetzt(t));
    if (kanal == "*") {
        // The end of the names of every channel.
        if (g.Stand() != Gaestestand::Offen) return;
        if (!g.Ende()) {
            // Answered for no channel: each table's channel then.
            Einzeln(t, L, d, aus);
            return;
        }
        // The lobby's two channels are as it named them (a server that
        // answers for every channel names each one that has members: one it
        // left out is empty), and who it named at the tables sits there.
        NamenKomplett(t, L, Lobbykanal::Tische);
        NamenKomplett(t, L, Lobbykanal::Foyer);
        if (g.TischkanaeleOffen()) return;
        for (const auto& [k, z] : g.KanaeleNehmen())
            if (TischkanalEinesHosts(L, d, k)) g.TischgaesteGenannt(NamenAusAntworten(z), LeuteHoechstens);
        TischgaesteUebernehmen(t, L);
        return;
    }
    const Lobbykanal k = GleicherKanal(L, kanal, "+" + d.IRCRaum) ? Lobbykanal::Tische : Lobbykanal::Foyer;
    if (k == Lobbykanal::Tische || GleicherKanal(L, kanal, "+" + d.FoyerKanal)) {
        g.LobbykanalBeendet();
        NamenKomplett(t, L, k);
    } else if (g.TischkanalBeendet(Kanalschluessel(kanal, L.Leute.Regel()))) {
        // The last table's end line: who sits at a table is known.
        TischgaesteUebernehmen(t, L);
    }
}

bool NamenAbgewiesen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const IRCNachricht& n) {
    // The hybrid family's "too busy" names the command; ngIRCd's and
    // others' errors name it too; "too many" may come without.
    const bool namen = n.Parameter.size() >= 2 && Gross(n.Parameter[1]) == "NAMES";
    if (!namen && n.Befehl != "416") return false;
    Gaesteabfrage& g = L.Gaeste;
    if (g.Stand() == Gaestestand::Offen) {
        Einzeln(t, L, d, aus);
        return true;
    }
    if (g.TischkanaeleOffen()) {
        // A round of the tables' channels that was refused or cut tells
        // nothing whole: the seats stay, and the next round asks anew.
        g.TischkanaeleVergessen();
        return true;
    }
    return false;
}

}  // namespace dozo
