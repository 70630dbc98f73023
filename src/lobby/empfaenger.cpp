#include "lobby/empfaenger.h"

#include "lobby/listen.h"
#include "lobby/lobbywerte.h"

namespace dozo {

void Empfaengerwahl::PersonZeigen(const Lobbywerte& L, const std::string& eintrag) {
    const Person* p = eintrag.empty() ? nullptr : L.Leute.Unter(eintrag);
    person_ = p ? p->nummer : 0;
    eintrag_ = eintrag;
}

void Empfaengerwahl::TischZeigen(const Lobbywerte& L, const std::string& host) {
    if (host.empty()) {
        tischAn_ = false;
        if (art_ == Empfaengerart::Tisch) art_ = Empfaengerart::Foyer;
        return;
    }
    tischAn_ = true;
    const Person* p = L.Leute.Unter(host);
    host_ = p && p->imTischkanal ? p->nummer : 0;
    hostNick_ = host;
    tischEintrag_ = host;
}

void Empfaengerwahl::Waehlen(Empfaengerart art) {
    if (art == Empfaengerart::Tisch && !tischAn_) return;
    art_ = art;
}

std::string Empfaengerwahl::FoyerGeaendert(const Lobbywerte& L, const std::string& gezeigt) {
    if (eintrag_.empty()) {
        if (!gezeigt.empty()) PersonZeigen(L, gezeigt);
        return {};
    }
    if (FoyergastFrei(L, person_)) {
        // Still here, perhaps under another nick: the option follows him.
        eintrag_ = L.Leute.Suchen(person_)->Anzeige();
        return {};
    }
    // The person has left the foyer (one who took his nick since is
    // another): the option names the entry shown now, and a chosen one
    // falls back to the foyer, saying where he went when it was a table.
    std::string zeile;
    if (art_ == Empfaengerart::Person) {
        const Person* p = L.Leute.Suchen(person_);
        zeile = p && p->sitz == Sitz::AmTisch ? AmTischZeile(p->nick) : "*** " + eintrag_ + " ist nicht mehr im Foyer. ***";
        art_ = Empfaengerart::Foyer;
    }
    PersonZeigen(L, gezeigt);
    return zeile;
}

std::string Empfaengerwahl::TischeGeaendert(const Lobbywerte& L) {
    if (hostNick_.empty()) return {};
    if (const Person* p = L.Leute.Suchen(host_); p && p->imTischkanal) return {};
    std::string zeile;
    if (art_ == Empfaengerart::Tisch) {
        zeile = "*** Der Tisch von " + hostNick_ + " ist geschlossen. ***";
        art_ = Empfaengerart::Foyer;
    }
    host_ = 0;
    hostNick_.clear();
    return zeile;
}

std::optional<std::string> Empfaengerwahl::Ziel(const Lobbywerte& L, const std::string& foyerkanal,
                                                const std::string& gezeigt, std::string& zeile) {
    zeile.clear();
    switch (art_) {
        case Empfaengerart::Person:
            // Only to the person the option names, while he is a guest of the foyer.
            if (FoyergastFrei(L, person_)) return L.Leute.Suchen(person_)->Anzeige();
            if (eintrag_.empty())
                art_ = Empfaengerart::Foyer;  // the option names nobody yet
            else
                zeile = FoyerGeaendert(L, gezeigt);
            return std::nullopt;
        case Empfaengerart::Tisch:
            if (tischAn_) {
                if (const Person* p = L.Leute.Suchen(host_); p && p->imTischkanal) return p->nick;
                zeile = TischeGeaendert(L);
                return std::nullopt;
            }
            break;
        case Empfaengerart::Foyer: break;
    }
    return "+" + foyerkanal;
}

std::string Empfaengerwahl::PersonText() const { return eintrag_.empty() ? "Au&swahl" : eintrag_; }

std::string Empfaengerwahl::TischText() const { return tischAn_ ? "Tisch " + tischEintrag_ : "Auswahl"; }

std::string Empfaengerwahl::AmTischZeile(const std::string& nick) {
    return "*** " + nick + " sitzt an einem Tisch; private Nachrichten aus dem Foyer erreichen ihn dort nicht. ***";
}

}  // namespace dozo
