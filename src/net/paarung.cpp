#include "net/paarung.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "net/schluessel.h"

namespace dozo {

// The table's game connections as one pass over the waiting sees them: by
// number, and per address those without a chat that no chat connection
// looked at before in the pass took as its own.
struct Chatpaarung::Tafel {
    explicit Tafel(Lage& l) : lage(&l) {
        for (Spiel& s : l) {
            nachNr[s.nr] = &s;
            if (s.chat != Spiel::Chat::Keiner) continue;
            ohneChat.insert(s.adresse);
            frei[s.adresse].insert(s.nr);
        }
    }
    Spiel* Finden(Nr nr) const {
        const auto it = nachNr.find(nr);
        return it == nachNr.end() ? nullptr : it->second;
    }
    void Nehmen(const std::string& adresse, Nr nr) {
        if (const auto it = frei.find(adresse); it != frei.end()) it->second.erase(nr);
    }
    Lage* lage;
    std::unordered_map<Nr, Spiel*> nachNr;
    std::unordered_map<std::string_view, std::set<Nr>> frei;
    std::unordered_set<std::string_view> ohneChat;
};

namespace {

using Spiel = Chatpaarung::Spiel;

// The first game connection of the address accepted after the one
// accepted last before the chat connection, for one that came before any
// of its address: the listeners' events of one moment may come in either
// order.
Chatpaarung::Nr Danach(const Chatpaarung::Lage& lage, const std::string& adresse, Chatpaarung::Nr letzte) {
    Chatpaarung::Nr k = 0;
    for (const Spiel& s : lage)
        if (s.adresse == adresse && s.nr > letzte && (k == 0 || s.nr < k)) k = s.nr;
    return k;
}

}  // namespace

Chatpaarung::Eintrag* Chatpaarung::Suchen(Id id) {
    for (Eintrag& e : liste_)
        if (e.id == id) return &e;
    return nullptr;
}

const Chatpaarung::Eintrag* Chatpaarung::Suchen(Id id) const {
    for (const Eintrag& e : liste_)
        if (e.id == id) return &e;
    return nullptr;
}

void Chatpaarung::Raus(std::list<Eintrag>::iterator it, Tat tat, std::vector<Tat>& taten) {
    tat.id = it->id;
    taten.push_back(std::move(tat));
    liste_.erase(it);
}

Chatpaarung::Nr Chatpaarung::Waehlen(const Eintrag& e, Tafel& tafel) {
    const auto it = tafel.frei.find(e.adresse);
    if (it == tafel.frei.end()) return 0;
    std::set<Nr>& frei = it->second;
    // A client opens its chat connection a round trip after its game
    // connection, and others' connections may come between: its own is
    // the last of its address before it.
    Nr k = 0;
    if (auto hinter = frei.upper_bound(e.letzte); hinter != frei.begin()) k = *std::prev(hinter);
    else if (e.nach != 0 && frei.count(e.nach) != 0) k = e.nach;
    if (k != 0) frei.erase(k);
    return k;
}

void Chatpaarung::Zuordnen(Eintrag& e, Tafel& tafel) {
    if (e.stand == Stand::WartetAufSitz) {
        // The game connection of its key, on a seat or beside the table.
        e.kandidat = 0;
        for (const Spiel& s : *tafel.lage)
            if (s.adresse == e.adresse && s.schluessel == e.anfang && s.chat != Spiel::Chat::PerSchluessel) {
                e.kandidat = s.nr;
                if (s.amSitz) break;
            }
        return;
    }
    // Its game connection as the table stands now: the one it had, or,
    // once that one went or found a chat, the one before it.
    if (const Nr k = Waehlen(e, tafel); k != e.kandidat) {
        e.kandidat = k;
        e.benanntGesehen = -1;
    }
}

std::vector<Chatpaarung::Tat> Chatpaarung::Ankunft(Id id, const std::string& adresse, long long jetzt, Nr letzte,
                                                   const Lage& lage) {
    std::vector<Tat> taten;
    Eintrag e;
    e.id = id;
    e.adresse = adresse;
    e.seit = jetzt;
    e.letzte = letzte;
    e.vorher = std::any_of(lage.begin(), lage.end(), [&](const Spiel& s) { return s.adresse == adresse && s.nr <= letzte; });
    // Its game connection as the table stands, after those that came
    // before it took theirs.
    Lage kopie = lage;
    Tafel tafel(kopie);
    for (Eintrag& x : liste_) Zuordnen(x, tafel);
    Zuordnen(e, tafel);
    // One that waits with a game connection of its own holds a place that
    // connection bounds: each holds another. The others wait at most
    // MaxOffen at once, the one that waited longest making room; a
    // newcomer never pushes out one that waits with its game connection.
    liste_.push_back(std::move(e));
    Beschraenken(taten);
    return taten;
}

void Chatpaarung::Beschraenken(std::vector<Tat>& taten) {
    const auto ohne = [](const Eintrag& x) { return x.kandidat == 0; };
    while (static_cast<std::size_t>(std::count_if(liste_.begin(), liste_.end(), ohne)) > MaxOffen)
        Raus(std::find_if(liste_.begin(), liste_.end(), ohne), Tat{}, taten);
}

void Chatpaarung::Sammeln(Eintrag& e, std::vector<std::string> neu) {
    for (std::string& z : neu)
        if (e.zeilen.size() < MaxWartend) e.zeilen.push_back(std::move(z));
}

void Chatpaarung::Schluessellos(Eintrag& e, std::string_view bytes, bool ende) {
    std::vector<std::string> neu;
    e.eingang.Aufnehmen(bytes, neu);
    if (ende) e.eingang.Abschliessen(neu);
    Sammeln(e, std::move(neu));
}

void Chatpaarung::AnfangAufnehmen(Eintrag& e) {
    std::vector<std::string> neu;
    std::size_t von = 0;
    for (const std::size_t bis : e.enden) {
        e.eingang.Aufnehmen(std::string_view(e.anfang).substr(von, bis - von), neu);
        e.eingang.Abschliessen(neu);
        von = bis;
    }
    e.eingang.Aufnehmen(std::string_view(e.anfang).substr(von), neu);
    e.anfang.clear();
    e.enden.clear();
    Sammeln(e, std::move(neu));
}

std::vector<Chatpaarung::Tat> Chatpaarung::Empfangen(Id id, std::string_view bytes, long long jetzt,
                                                     const Lage& lage, bool ende) {
    std::vector<Tat> taten;
    Eintrag* e = Suchen(id);
    if (!e) return taten;
    if (e->stand == Stand::Neu || e->stand == Stand::WartetAufSchluessel) {
        const std::size_t n = std::min(bytes.size(), Schluessellaenge - e->anfang.size());
        e->anfang.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        if (!SchluesselAnfang(e->anfang)) {
            // No key: what came is the beginning of its first line.
            e->stand = Stand::Schluessellos;
            AnfangAufnehmen(*e);
            Schluessellos(*e, bytes, ende);
        } else if (ende && !SchluesselForm(e->anfang)) {
            // It may still grow into a key; if it does not, a line ended here.
            e->enden.push_back(e->anfang.size());
        } else if (SchluesselForm(e->anfang)) {
            e->stand = Stand::WartetAufSitz;
            // Bytes after the key are the paired connection's to read.
            const auto it = std::find_if(liste_.begin(), liste_.end(), [id](const Eintrag& x) { return x.id == id; });
            bool daneben = false;
            for (const Spiel& s : lage) {
                if (s.adresse != e->adresse || s.schluessel != e->anfang || s.chat == Spiel::Chat::PerSchluessel) continue;
                if (s.amSitz) {
                    Tat t;
                    t.art = Tat::Art::Paaren;
                    t.mit = s.nr;
                    t.perSchluessel = true;
                    Raus(it, std::move(t), taten);
                    return taten;
                }
                daneben = true;
            }
            // A key of a game connection that waits for its seat: it waits
            // too, the first with that key only; any other is no chat
            // connection of this table.
            const bool zweiter = std::any_of(liste_.begin(), it, [e](const Eintrag& x) {
                return x.stand == Stand::WartetAufSitz && x.anfang == e->anfang;
            });
            if (!daneben || zweiter) Raus(it, Tat{}, taten);
            return taten;
        }
    } else if (e->stand == Stand::Schluessellos) {
        Schluessellos(*e, bytes, ende);
    }
    if (!ende) return taten;
    std::vector<Tat> danach = Pruefen(jetzt, lage);
    taten.insert(taten.end(), std::make_move_iterator(danach.begin()), std::make_move_iterator(danach.end()));
    return taten;
}

bool Chatpaarung::Schritt(std::list<Eintrag>::iterator it, long long jetzt, Tafel& tafel, std::vector<Tat>& taten) {
    Eintrag& e = *it;
    const auto paaren = [&](Nr mit, bool perSchluessel, std::vector<std::string> zeilen) {
        // The next one looked at in this pass sees it paired.
        if (Spiel* s = tafel.Finden(mit)) {
            s->chat = perSchluessel ? Spiel::Chat::PerSchluessel : Spiel::Chat::AlsLetzter;
            tafel.Nehmen(s->adresse, mit);
        }
        Tat t;
        t.art = Tat::Art::Paaren;
        t.mit = mit;
        t.perSchluessel = perSchluessel;
        t.zeilen = std::move(zeilen);
        Raus(it, std::move(t), taten);
        return true;
    };
    const auto schliessen = [&] {
        Raus(it, Tat{}, taten);
        return true;
    };
    if (!e.gesichtet && jetzt >= e.seit + Adressfrist) {
        e.gesichtet = true;
        if (tafel.ohneChat.count(e.adresse) == 0) return schliessen();
        if (!e.vorher) e.nach = Danach(*tafel.lage, e.adresse, e.letzte);
        if (e.stand == Stand::Neu) e.stand = Stand::WartetAufSchluessel;
    }
    Zuordnen(e, tafel);
    const Spiel* k = tafel.Finden(e.kandidat);
    if (e.stand == Stand::WartetAufSitz) {
        if (k && k->amSitz) return paaren(k->nr, true, {});
        if (!k || jetzt >= e.seit + Schluesselfrist) return schliessen();
        return false;
    }
    if (e.stand != Stand::Neu && e.stand != Stand::WartetAufSchluessel && e.stand != Stand::Schluessellos)
        return schliessen();
    // Its game connection is known once its address had its moment.
    if (e.stand == Stand::Neu || !e.gesichtet) return false;
    if (k && k->benannt && e.benanntGesehen < 0) e.benanntGesehen = jetzt;
    if (k && k->amSitz && k->benannt && jetzt >= e.benanntGesehen + Schluesselmoment) {
        // A beginning that could have been a key and stayed one is
        // lines, one an arrival, as every arrival had ended.
        AnfangAufnehmen(e);
        std::vector<std::string> neu;
        e.eingang.Abschliessen(neu);
        Sammeln(e, std::move(neu));
        return paaren(k->nr, false, std::move(e.zeilen));
    }
    // Its game connection is still on its way to its name: it waits with it.
    if (k) return false;
    if (e.stand == Stand::Schluessellos || jetzt >= e.seit + Schluesselfrist) return schliessen();
    return false;
}

std::vector<Chatpaarung::Tat> Chatpaarung::Pruefen(long long jetzt, const Lage& stand) {
    std::vector<Tat> taten;
    Lage lage = stand;
    // Those looked at first take their game connections first: the first
    // to come keeps its own.
    Tafel tafel(lage);
    for (auto it = liste_.begin(); it != liste_.end();) {
        auto naechster = std::next(it);
        Schritt(it, jetzt, tafel, taten);
        it = naechster;
    }
    // One whose game connection went waits without one from now on.
    Beschraenken(taten);
    return taten;
}

void Chatpaarung::Getrennt(Id id) {
    liste_.remove_if([id](const Eintrag& e) { return e.id == id; });
}

std::size_t Chatpaarung::Gewuenscht(Id id) const {
    const Eintrag* e = Suchen(id);
    if (!e) return 0;
    switch (e->stand) {
        case Stand::Neu:
        case Stand::WartetAufSchluessel:
            return Schluessellaenge - e->anfang.size();
        case Stand::Schluessellos:
            return std::numeric_limits<std::size_t>::max();
        default:
            return 0;
    }
}

Chatpaarung::Stand Chatpaarung::StandVon(Id id) const {
    const Eintrag* e = Suchen(id);
    return e ? e->stand : Stand::Abgewiesen;
}

std::vector<Chatpaarung::Id> Chatpaarung::Alle() const {
    std::vector<Id> ids;
    for (const Eintrag& e : liste_) ids.push_back(e.id);
    return ids;
}

}  // namespace dozo
