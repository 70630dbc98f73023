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

// A name as a German reader looks it up: without regard to case, and an
// umlaut or an accented letter as its base letter ("ß" as "ss").
QString Sortierform(const QString& name) {
    QString form;
    form.reserve(name.size());
    for (QChar z : name) {
        if (z == QChar(0xDF)) {
            form += u"ss";
            continue;
        }
        while (z.decompositionTag() == QChar::Canonical) z = z.decomposition().at(0);
        form += z.toCaseFolded();
    }
    return form;
}

// Sorts entries as a German reader looks them up; each entry's form is
// made once. Names alike so come plain before accented ("Anne" before
// "Änne"), then capitals first, so the order never depends on the order
// of arrival.
std::vector<std::string> Sortiert(std::vector<std::string> eintraege) {
    struct Eintrag {
        QString form, text;
        std::string roh;
    };
    std::vector<Eintrag> e;
    e.reserve(eintraege.size());
    for (auto& roh : eintraege) {
        QString text = QString::fromStdString(roh);
        e.push_back({Sortierform(text), std::move(text), std::move(roh)});
    }
    std::sort(e.begin(), e.end(), [](const Eintrag& a, const Eintrag& b) {
        if (const int k = QString::compare(a.form, b.form); k != 0) return k < 0;
        if (const int k = QString::compare(a.text, b.text, Qt::CaseInsensitive); k != 0) return k < 0;
        return QString::compare(a.text, b.text) < 0;
    });
    std::vector<std::string> sortiert;
    sortiert.reserve(e.size());
    for (auto& x : e) sortiert.push_back(std::move(x.roh));
    return sortiert;
}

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
            // servers let a nick be (its mark aside).
            if (wort.empty() || HatSteuerzeichen(wort)) continue;
            if (Zeichenzahl(wort) > NickHoechstlaenge + (wort[0] == '+' ? 1 : 0)) continue;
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
    if (k == Lobbykanal::Tische && Tischhosts(L).empty()) {
        L.TischkanaeleOffen.clear();
        L.TischgaesteNeu.clear();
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
    std::vector<const Person*> gaeste, wirte;
    const Person* ich = nullptr;
    for (const Person* p : L.Leute.Alle()) {
        if (p->imTischkanal)
            wirte.push_back(p);
        // A program at a table does not show itself among the foyer's guests.
        else if (p->imFoyer && p->sitz == Sitz::Frei && Nickschluessel(p->nick, regel) == selbst)
            ich = chat ? nullptr : p;
        else if (p->imFoyer && p->sitz == Sitz::Frei)
            gaeste.push_back(p);
    }
    if (chat) {
        std::sort(gaeste.begin(), gaeste.end(), [](auto* a, auto* b) { return a->foyerfolge < b->foyerfolge; });
        std::sort(wirte.begin(), wirte.end(), [](auto* a, auto* b) { return a->tischfolge < b->tischfolge; });
        gaeste.resize(std::min(gaeste.size(), NamenHoechstens));
        wirte.resize(std::min(wirte.size(), NamenHoechstens));
        L.ChatFoyerliste.clear();
        for (const Person* p : gaeste) L.ChatFoyerliste.push_back(p->Anzeige());
        for (const Person* p : wirte) L.ChatFoyerliste.push_back("(" + p->nick + ")");
        return;
    }
    std::vector<std::string> foyer, tische;
    foyer.reserve(gaeste.size() + 1);
    tische.reserve(wirte.size());
    for (const Person* p : gaeste) foyer.push_back(p->Anzeige());
    if (ich) foyer.push_back(ich->Anzeige());
    for (const Person* p : wirte) tische.push_back("Tisch von " + p->nick);
    L.Foyerliste = Sortiert(std::move(foyer));
    L.Tischliste = Sortiert(std::move(tische));
    L.Tischliste.resize(std::min(L.Tischliste.size(), NamenHoechstens));
    if (L.Foyerliste.size() <= NamenHoechstens) return;
    // Past the bound the own nick takes the last place: it sorts after all
    // that stand before it, so the order holds.
    const auto letzte = L.Foyerliste.begin() + static_cast<std::ptrdiff_t>(NamenHoechstens) - 1;
    const auto eigener = ich ? std::find(letzte, L.Foyerliste.end(), ich->Anzeige()) : L.Foyerliste.end();
    if (eigener != L.Foyerliste.end()) std::rotate(letzte, eigener, eigener + 1);
    L.Foyerliste.resize(NamenHoechstens);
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
    L.Leute.Sitze(L.TischgaesteNeu);
    L.TischgaesteNeu.clear();
    L.TischkanaeleOffen.clear();
    Nachziehen(t, L);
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
