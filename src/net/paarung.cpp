#include "net/paarung.h"

#include <algorithm>
#include <limits>

#include "net/schluessel.h"

namespace dozo {

namespace {

using Spiel = Chatpaarung::Spiel;

const Spiel* Finden(const Chatpaarung::Lage& lage, Chatpaarung::Nr nr) {
    for (const Spiel& s : lage)
        if (s.nr == nr) return &s;
    return nullptr;
}

// The game connection a keyless chat connection goes with when the one
// accepted last before it came from elsewhere: as the listeners' events of
// one moment may come in either order, the first of its address accepted
// after that.
Chatpaarung::Nr Kandidat(const Chatpaarung::Lage& lage, const std::string& adresse, Chatpaarung::Nr letzte) {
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

std::vector<Chatpaarung::Tat> Chatpaarung::Ankunft(Id id, const std::string& adresse, long long jetzt, Nr letzte,
                                                   const Lage& lage) {
    std::vector<Tat> taten;
    while (liste_.size() >= MaxOffen) {
        // The one that waited longest makes room; one that has a game
        // connection to wait for only when none else may.
        auto weg = std::find_if(liste_.begin(), liste_.end(), [](const Eintrag& e) { return e.kandidat == 0; });
        if (weg == liste_.end()) weg = liste_.begin();
        Raus(weg, Tat{}, taten);
    }
    Eintrag e;
    e.id = id;
    e.adresse = adresse;
    e.seit = jetzt;
    e.letzte = letzte;
    // The game connection accepted just before it is its own, and stays so.
    if (const Spiel* s = Finden(lage, letzte); s && s->adresse == adresse) e.kandidat = letzte;
    liste_.push_back(std::move(e));
    return taten;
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
            // too; any other is no chat connection of this table.
            if (!daneben) Raus(it, Tat{}, taten);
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

bool Chatpaarung::Schritt(Eintrag& e, long long jetzt, Lage& lage, std::vector<Tat>& taten) {
    const auto it = std::find_if(liste_.begin(), liste_.end(), [&e](const Eintrag& x) { return &x == &e; });
    const auto paaren = [&](Nr mit, bool perSchluessel, std::vector<std::string> zeilen) {
        // The next one looked at in this pass sees it paired.
        for (Spiel& s : lage)
            if (s.nr == mit) s.chat = perSchluessel ? Spiel::Chat::PerSchluessel : Spiel::Chat::AlsLetzter;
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
        const bool ohneChat = std::any_of(lage.begin(), lage.end(), [&](const Spiel& s) {
            return s.adresse == e.adresse && s.chat == Spiel::Chat::Keiner;
        });
        if (!ohneChat) return schliessen();
        if (e.kandidat == 0) e.kandidat = Kandidat(lage, e.adresse, e.letzte);
        if (e.stand == Stand::Neu) e.stand = Stand::WartetAufSchluessel;
    }
    switch (e.stand) {
        case Stand::Neu:
            return false;
        case Stand::WartetAufSitz: {
            bool wartet = false;
            for (const Spiel& s : lage) {
                if (s.adresse != e.adresse || s.schluessel != e.anfang || s.chat == Spiel::Chat::PerSchluessel) continue;
                if (s.amSitz) return paaren(s.nr, true, {});
                wartet = true;
            }
            if (!wartet || jetzt >= e.seit + Schluesselfrist) return schliessen();
            return false;
        }
        case Stand::WartetAufSchluessel:
        case Stand::Schluessellos: {
            // Its game connection is known once its address had its moment.
            if (!e.gesichtet) return false;
            const Spiel* k = e.kandidat != 0 ? Finden(lage, e.kandidat) : nullptr;
            const bool frei = k && k->chat == Spiel::Chat::Keiner;
            if (k && k->benannt && e.benanntGesehen < 0) e.benanntGesehen = jetzt;
            if (frei && k->amSitz && k->benannt && jetzt >= e.benanntGesehen + Schluesselmoment) {
                // A beginning that could have been a key and stayed one is
                // lines, one an arrival, as every arrival had ended.
                AnfangAufnehmen(e);
                std::vector<std::string> neu;
                e.eingang.Abschliessen(neu);
                Sammeln(e, std::move(neu));
                return paaren(k->nr, false, std::move(e.zeilen));
            }
            // Its game connection is still on its way to its name: it waits with it.
            if (frei) return false;
            if (e.stand == Stand::Schluessellos || jetzt >= e.seit + Schluesselfrist) return schliessen();
            return false;
        }
        default:
            return schliessen();
    }
}

std::vector<Chatpaarung::Tat> Chatpaarung::Pruefen(long long jetzt, const Lage& stand) {
    std::vector<Tat> taten;
    Lage lage = stand;
    for (auto it = liste_.begin(); it != liste_.end();) {
        auto naechster = std::next(it);
        Schritt(*it, jetzt, lage, taten);
        it = naechster;
    }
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
