#include "lobby/listen.h"

#include <QString>
#include <algorithm>

#include "game/ports.h"
#include "game/tisch.h"
#include "game/zeichensatz.h"
#include "lobby/lobbywerte.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"

namespace dozo {

namespace {

// Which of the lobby's two channels a name is; false for another.
bool KanalVon(const Lobbywerte& L, const Dienstwerte& d, const std::string& name, Lobbykanal& k) {
    k = GleicherKanal(L, name, "+" + d.IRCRaum) ? Lobbykanal::Tische : Lobbykanal::Foyer;
    return k == Lobbykanal::Tische || GleicherKanal(L, name, "+" + d.FoyerKanal);
}

// One refresh of the shown lists after a change of the members.
void Nachziehen(Tisch& t, Lobbywerte& L) {
    ListenBilden(L);
    t.ports.lobby->LobbyZeichnen();
}

}  // namespace

std::vector<std::string> NamenAusAntworten(const std::string& gesammelt) {
    std::vector<std::string> namen;
    std::size_t p = 0;
    while (p < gesammelt.size()) {
        std::size_t e = gesammelt.find('\n', p);
        if (e == std::string::npos) e = gesammelt.size();
        const std::string zeile = gesammelt.substr(p, e - p);
        p = e + 1;
        // The names follow the first colon after the server's own.
        const std::size_t k = zeile.find(':', 1);
        if (k == std::string::npos) continue;
        std::string rest = zeile.substr(k + 1);
        std::erase(rest, '@');
        std::erase(rest, '\r');
        std::size_t w = 0;
        while (w < rest.size() && namen.size() < LeuteHoechstens) {
            std::size_t b = rest.find(' ', w);
            if (b == std::string::npos) b = rest.size();
            const std::string wort = rest.substr(w, b - w);
            w = b + 1;
            // A word with a control character is no nick: it could pose as
            // another or break the list's lines. Nor is one longer than
            // servers let a nick be (its mark aside). A word of printable
            // ASCII (nearly every nick) is a byte a character.
            if (wort.empty()) continue;
            const bool ascii = std::all_of(wort.begin(), wort.end(), [](char c) { return c > ' ' && c < 0x7F; });
            if (!ascii && HatSteuerzeichen(wort)) continue;
            if ((ascii ? wort.size() : Zeichenzahl(wort)) > NickHoechstlaenge + (wort[0] == '+' ? 1 : 0)) continue;
            namen.push_back(wort);
        }
    }
    return namen;
}

void NamenKomplett(Tisch& t, Lobbywerte& L, Lobbykanal k) {
    std::string& gesammelt = k == Lobbykanal::Foyer ? L.FoyerNamensliste : L.RaumNamensliste;
    const std::vector<std::string> namen = NamenAusAntworten(gesammelt);
    // A reply cut on its way, by its collection's bound or by the record's,
    // names who is there, not who has left.
    const bool ganz = gesammelt.size() + IRCZeilenlaenge + 1 <= NamenTextGrenze && namen.size() < LeuteHoechstens;
    L.Leute.Namen(k, namen, ganz);
    gesammelt.clear();
    (k == Lobbykanal::Foyer ? L.FoyerNamenKomplett : L.RaumNamenKomplett) = -1;
    // Without a table nobody sits at one, and no asking of the tables' own
    // channels is still awaited.
    if (k == Lobbykanal::Tische && !TischeDa(L)) {
        L.Gaeste.TischkanaeleVergessen();
        L.Leute.Sitze({});
    }
    Nachziehen(t, L);
}

void MitgliedEreignis(Tisch& t, Lobbywerte& L, const Dienstwerte& d, const IRCNachricht& n, bool utf8) {
    const std::string wer = n.Absender(utf8);
    if (wer.empty()) return;
    Lobbykanal k = Lobbykanal::Foyer;
    const bool kanal = !n.Parameter.empty() && KanalVon(L, d, n.Parameter[0], k);
    Wirkung w = Wirkung::Keine;
    if (n.Befehl == "JOIN" && kanal) {
        w = L.Leute.Beitritt(k, wer);
    } else if ((n.Befehl == "PART" || n.Befehl == "KICK") && kanal) {
        // A KICK names whom it puts out.
        const std::string weg = n.Befehl == "PART" ? wer : n.Parameter.size() >= 2 ? n.Parameter[1] : std::string();
        if (!NickGueltig(weg, NickHoechstlaenge, utf8)) return;
        if (k == Lobbykanal::Foyer && GleicherNick(L, weg, L.EigenerNick)) {
            // Out of the foyer the program sees nobody's coming and going there.
            L.Leute.KanalVerlassen(Lobbykanal::Foyer);
            w = Wirkung::Fort;
        } else {
            w = L.Leute.Austritt(k, weg);
        }
    } else if (n.Befehl == "QUIT") {
        w = L.Leute.Abmeldung(wer);
    } else if (n.Befehl == "NICK" && !n.Parameter.empty() && NickGueltig(n.Parameter[0], NickHoechstlaenge, utf8)) {
        w = L.Leute.Umbenennung(wer, n.Parameter[0]);
    }
    if (w != Wirkung::Keine) L.ListenFaellig = true;
}

void ListenNachziehen(Tisch& t, Lobbywerte& L) {
    if (L.ListenFaellig) Nachziehen(t, L);
}

void ListenBilden(Lobbywerte& L) {
    L.ListenFaellig = false;
    const bool chat = L.LobbyChatOffen == -1;
    const Fallregel regel = L.Leute.Regel();
    const std::string selbst = Nickschluessel(L.EigenerNick, regel);
    bool alle = false;
    const std::vector<std::uint64_t> nummern = L.Leute.AenderungenNehmen(alle);
    // Each person's entries follow what changed for him; another window,
    // another own nick or a record that changed past counting builds the
    // lists anew.
    Listenstand& g = L.ListenGebaut;
    if (!g.gebaut || g.chat != chat || g.selbst != selbst) alle = true;
    const Reihe::Schub foyer(L.Foyerliste), tische(L.Tischliste), chatliste(L.ChatFoyerliste);
    auto Einordnen = [&](const Person& p) {
        // A host and a player at a table are no free people, and nor is
        // one whose table is not known yet.
        const bool frei = p.imFoyer && !p.imTischkanal && p.sitz == Sitz::Frei;
        if (chat) {
            // A program at a table does not show itself among the foyer's
            // guests.
            if (frei && Nickschluessel(p.nick, regel) != selbst)
                L.ChatFoyerliste.Setzen(p.nummer, 0, p.foyerfolge, p.Anzeige());
            else if (p.imTischkanal)
                L.ChatFoyerliste.Setzen(p.nummer, 1, p.tischfolge, "(" + p.nick + ")");
            else
                L.ChatFoyerliste.Entfernen(p.nummer);
            return;
        }
        if (frei)
            L.Foyerliste.Setzen(p.nummer, 0, 0, p.Anzeige());
        else
            L.Foyerliste.Entfernen(p.nummer);
        if (p.imTischkanal)
            L.Tischliste.Setzen(p.nummer, 0, 0, "Tisch von " + p.nick);
        else
            L.Tischliste.Entfernen(p.nummer);
    };
    std::vector<const Person*> da;
    if (alle) {
        L.Foyerliste.Leeren();
        L.Tischliste.Leeren();
        L.ChatFoyerliste.Leeren();
        g = {true, chat, selbst};
        da = L.Leute.Alle();
    } else {
        da.reserve(nummern.size());
        for (const std::uint64_t nr : nummern) {
            if (const Person* p = L.Leute.Suchen(nr)) {
                da.push_back(p);
                continue;
            }
            // Gone.
            L.Foyerliste.Entfernen(nr);
            L.Tischliste.Entfernen(nr);
            L.ChatFoyerliste.Entfernen(nr);
        }
    }
    for (const Person* p : da) Einordnen(*p);
}

void ListenLeeren(Lobbywerte& L) {
    L.Foyerliste.Leeren();
    L.Tischliste.Leeren();
    L.ChatFoyerliste.Leeren();
    L.ListenGebaut = {};
}

void FoyerlisteFuellen(Tisch& t, Lobbywerte& L) {
    L.FoyerNamenKomplett = 0;
    Nachziehen(t, L);
}

void TischlisteFuellen(Tisch& t, Lobbywerte& L) {
    L.RaumNamenKomplett = 0;
    Nachziehen(t, L);
}

void TischgaesteUebernehmen(Tisch& t, Lobbywerte& L) {
    L.Leute.Sitze(L.Gaeste.TischgaesteNehmen());
    Nachziehen(t, L);
}

bool TischeDa(const Lobbywerte& L) {
    const auto alle = L.Leute.Alle();
    return std::any_of(alle.begin(), alle.end(), [](const Person* p) { return p->imTischkanal; });
}

std::vector<std::string> Tischhosts(const Lobbywerte& L) {
    std::vector<const Person*> wirte;
    for (const Person* p : L.Leute.Alle())
        if (p->imTischkanal) wirte.push_back(p);
    std::sort(wirte.begin(), wirte.end(), [](auto* a, auto* b) { return a->tischfolge < b->tischfolge; });
    std::vector<std::string> nicks;
    nicks.reserve(wirte.size());
    for (const Person* p : wirte) nicks.push_back(p->nick);
    return nicks;
}

bool AmTisch(const Lobbywerte& L, const std::string& nick) {
    const Person* p = L.Leute.Unter(nick);
    return p && p->sitz == Sitz::AmTisch;
}

bool FoyergastFrei(const Lobbywerte& L, std::uint64_t nummer) {
    const Person* p = L.Leute.Suchen(nummer);
    return p && p->imFoyer && !p->imTischkanal && p->sitz == Sitz::Frei;
}

}  // namespace dozo
