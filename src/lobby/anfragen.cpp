#include "lobby/anfragen.h"

#include <algorithm>
#include <optional>

namespace dozo {

namespace {

bool Unbeantwortet(Anfragestand s) { return s == Anfragestand::Wartet || s == Anfragestand::Vorn; }

}  // namespace

Anfragebuch::Eintrag* Anfragebuch::Finden(std::uint64_t person) {
    auto i = std::find_if(liste_.begin(), liste_.end(), [&](const Eintrag& e) { return e.wer.Person == person; });
    return i == liste_.end() ? nullptr : &*i;
}

std::optional<Anfragefolge> Anfragebuch::Wiederholung(Eintrag& e, bool voll) const {
    switch (e.stand) {
        case Anfragestand::Zugesagt: return voll ? Anfragefolge::Besetzt : Anfragefolge::Ja;
        case Anfragestand::Abgesagt: return Anfragefolge::Nein;
        case Anfragestand::Besetzt:
            // Still full, or still more asking than can be asked in time;
            // else a seat came free, and the request is a new question.
            if (voll || liste_.size() - 1 >= AnfragenJeFenster) return Anfragefolge::Besetzt;
            return std::nullopt;
        default: return std::nullopt;
    }
}

Anfragefolge Anfragebuch::Eingang(const Anfrager& a, long long jetzt, bool voll, bool ignoriert) {
    // What was answered a minute ago counts no more; a question still to be
    // answered stays until it is, as does one whose box outlived its connection.
    std::erase_if(liste_, [&](const Eintrag& e) {
        return !Unbeantwortet(e.stand) && e.stand != Anfragestand::Getrennt && jetzt - e.erste >= AnfrageFenster;
    });
    if (Eintrag* e = Finden(a.Person)) {
        // Asked again while the question is open: the asker waits anew for
        // the answer that is to come, under the nick he has now.
        if (Unbeantwortet(e->stand)) {
            e->letzte = jetzt;
            e->wer = a;
            return Anfragefolge::Nichts;
        }
        if (jetzt - e->erste < AnfrageAbstand) {
            // Too soon for a new question: the answer that is true now.
            if (const auto f = Wiederholung(*e, voll)) {
                if (e->wiederholt >= AnfragenJeFenster) return Anfragefolge::Nichts;
                ++e->wiederholt;
                e->wer = a;
                return *f;
            }
        }
        std::erase_if(liste_, [&](const Eintrag& x) { return x.wer.Person == a.Person; });
    }
    Eintrag neu{a, jetzt, jetzt, Anfragestand::Wartet, 0};
    auto Merken = [&](Anfragestand s, Anfragefolge f) {
        neu.stand = s;
        liste_.push_back(neu);
        return f;
    };
    if (liste_.size() >= AnfragenGemerkt) return Anfragefolge::Nichts;
    // More than the player can be asked in the askers' time: busy.
    if (liste_.size() >= AnfragenJeFenster) return Merken(Anfragestand::Besetzt, Anfragefolge::Besetzt);
    if (voll) return Merken(Anfragestand::Besetzt, Anfragefolge::Besetzt);
    if (ignoriert) return Merken(Anfragestand::Abgesagt, Anfragefolge::Nein);
    const bool vorn = std::any_of(liste_.begin(), liste_.end(), [](const Eintrag& e) { return e.stand == Anfragestand::Vorn; });
    if (vorn) return Merken(Anfragestand::Wartet, Anfragefolge::Nichts);
    return Merken(Anfragestand::Vorn, Anfragefolge::Fragen);
}

// What stands between the question in front and a yes: the asker has left
// or given up waiting, or the table filled meanwhile.
std::optional<Anfragefolge> Anfragebuch::Hindernis(Eintrag& e, long long jetzt, bool voll, bool da) {
    if (!da || jetzt - e.letzte >= FragerWartet) {
        e.stand = Anfragestand::Verpasst;
        return Anfragefolge::Verpasst;
    }
    if (voll) {
        e.stand = Anfragestand::Besetzt;
        return Anfragefolge::Besetzt;
    }
    return std::nullopt;
}

Anfragefolge Anfragebuch::Dran(std::uint64_t person, long long jetzt, bool voll, bool da) {
    Eintrag* e = Finden(person);
    // Its connection went before it was shown: nobody is asked.
    if (e && e->stand == Anfragestand::Getrennt) {
        e->stand = Anfragestand::Verpasst;
        return Anfragefolge::Nichts;
    }
    if (!e || e->stand != Anfragestand::Vorn) return Anfragefolge::Nichts;
    return Hindernis(*e, jetzt, voll, da).value_or(Anfragefolge::Fragen);
}

Anfragefolge Anfragebuch::Entschieden(std::uint64_t person, long long jetzt, bool ja, bool voll, bool da) {
    Eintrag* e = Finden(person);
    if (e && e->stand == Anfragestand::Getrennt) {
        // A yes that cannot go out is not lost without a word.
        e->stand = Anfragestand::Verpasst;
        return ja ? Anfragefolge::Getrennt : Anfragefolge::Nichts;
    }
    if (!e || e->stand != Anfragestand::Vorn) return Anfragefolge::Nichts;
    if (!ja) {
        // A refusal nobody waits for any more harms nobody; one who left
        // gets none, nor does whoever took his nick.
        e->stand = Anfragestand::Abgesagt;
        return da ? Anfragefolge::Nein : Anfragefolge::Nichts;
    }
    if (const auto h = Hindernis(*e, jetzt, voll, da)) return *h;
    e->stand = Anfragestand::Zugesagt;
    return Anfragefolge::Ja;
}

std::optional<Anfrager> Anfragebuch::Naechste() {
    if (std::any_of(liste_.begin(), liste_.end(), [](const Eintrag& e) { return e.stand == Anfragestand::Vorn; }))
        return std::nullopt;
    for (Eintrag& e : liste_) {
        if (e.stand != Anfragestand::Wartet) continue;
        e.stand = Anfragestand::Vorn;
        return e.wer;
    }
    return std::nullopt;
}

bool Anfragebuch::Offen() const {
    return std::any_of(liste_.begin(), liste_.end(), [](const Eintrag& e) { return Unbeantwortet(e.stand); });
}

std::optional<Anfragestand> Anfragebuch::Stand(std::uint64_t person) const {
    for (const Eintrag& e : liste_)
        if (e.wer.Person == person) return e.stand;
    return std::nullopt;
}

void Anfragebuch::Vergessen() {
    std::erase_if(liste_, [](const Eintrag& e) { return e.stand == Anfragestand::Wartet; });
    for (Eintrag& e : liste_)
        if (e.stand == Anfragestand::Vorn) e.stand = Anfragestand::Getrennt;
}

}  // namespace dozo
