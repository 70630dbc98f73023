#include "lobby/anfragen.h"

#include <optional>

#include <algorithm>

namespace dozo {

namespace {

bool Unbeantwortet(Anfragestand s) { return s == Anfragestand::Wartet || s == Anfragestand::Vorn; }

}  // namespace

Anfragebuch::Eintrag* Anfragebuch::Finden(const std::string& nick) {
    auto i = std::find_if(liste_.begin(), liste_.end(), [&](const Eintrag& e) { return e.wer.Nick == nick; });
    return i == liste_.end() ? nullptr : &*i;
}

Anfragefolge Anfragebuch::Eingang(const Anfrager& a, long long jetzt, bool voll, bool ignoriert) {
    // What was answered a minute ago counts no more; a question still to be
    // answered stays until it is.
    std::erase_if(liste_, [&](const Eintrag& e) { return !Unbeantwortet(e.stand) && jetzt - e.erste >= AnfrageFenster; });
    if (Eintrag* e = Finden(a.Nick)) {
        // Asked again while the question is open: the asker waits anew for
        // the answer that is to come.
        if (Unbeantwortet(e->stand)) {
            e->letzte = jetzt;
            e->wer = a;
            return Anfragefolge::Nichts;
        }
        if (jetzt - e->erste < AnfrageAbstand) {
            // Too soon for a new question: the answer given is given again,
            // once in the round.
            if (e->wiederholt) return Anfragefolge::Nichts;
            e->wiederholt = true;
            e->wer = a;
            switch (e->stand) {
                case Anfragestand::Zugesagt: return voll ? Anfragefolge::Besetzt : Anfragefolge::Ja;
                case Anfragestand::Abgesagt: return Anfragefolge::Nein;
                case Anfragestand::Besetzt: return Anfragefolge::Besetzt;
                default: return Anfragefolge::Nichts;
            }
        }
        std::erase_if(liste_, [&](const Eintrag& x) { return x.wer.Nick == a.Nick; });
    }
    Eintrag neu{a, jetzt, jetzt, Anfragestand::Wartet, false};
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

// What stands between the question in front and a yes: the asker has given
// up waiting, or the table filled meanwhile.
std::optional<Anfragefolge> Anfragebuch::Hindernis(Eintrag& e, long long jetzt, bool voll) {
    if (jetzt - e.letzte >= FragerWartet) {
        e.stand = Anfragestand::Verpasst;
        return Anfragefolge::Verpasst;
    }
    if (voll) {
        e.stand = Anfragestand::Besetzt;
        return Anfragefolge::Besetzt;
    }
    return std::nullopt;
}

Anfragefolge Anfragebuch::Dran(const std::string& nick, long long jetzt, bool voll) {
    Eintrag* e = Finden(nick);
    if (!e || e->stand != Anfragestand::Vorn) return Anfragefolge::Nichts;
    return Hindernis(*e, jetzt, voll).value_or(Anfragefolge::Fragen);
}

Anfragefolge Anfragebuch::Entschieden(const std::string& nick, long long jetzt, bool ja, bool voll) {
    Eintrag* e = Finden(nick);
    if (!e || e->stand != Anfragestand::Vorn) return Anfragefolge::Nichts;
    if (!ja) {
        // A refusal nobody waits for any more harms nobody.
        e->stand = Anfragestand::Abgesagt;
        return Anfragefolge::Nein;
    }
    if (const auto h = Hindernis(*e, jetzt, voll)) return *h;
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

std::optional<Anfragestand> Anfragebuch::Stand(const std::string& nick) const {
    for (const Eintrag& e : liste_)
        if (e.wer.Nick == nick) return e.stand;
    return std::nullopt;
}

void Anfragebuch::Vergessen() {
    std::erase_if(liste_, [](const Eintrag& e) { return Unbeantwortet(e.stand); });
}

}  // namespace dozo
