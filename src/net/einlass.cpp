#include "net/einlass.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>

#include "net/hostparser.h"
#include "net/rahmen.h"

namespace dozo {

void Einlass::Zaehlen(Eintrag& e) {
    auto& paar = *je_.try_emplace(e.a.adresse, 0).first;
    ++paar.second;
    e.je = &paar;
}

void Einlass::Abzaehlen(Eintrag& e) {
    if (!e.je) return;
    if (--e.je->second == 0) je_.erase(e.je->first);
    e.je = nullptr;
}

std::size_t Einlass::Seine(const Eintrag& e) { return e.je ? e.je->second : 0; }

const Einlass::Eintrag* Einlass::Suchen(Nr nr) const {
    const auto it = index_.find(nr);
    return it == index_.end() ? nullptr : &*it->second;
}

void Einlass::SitzRaeumen(int sitz) {
    for (auto it = liste_.begin(); it != liste_.end();)
        if (it->sitz == sitz) {
            Abzaehlen(*it);
            index_.erase(it->nr);
            it = liste_.erase(it);
        } else {
            ++it;
        }
}

Einlass::Eintrag* Einlass::Suchen(Nr nr) { return const_cast<Eintrag*>(std::as_const(*this).Suchen(nr)); }

const Einlass::Eintrag* Einlass::AufDemSitz(int sitz) const {
    if (sitz < 2 || sitz > 4) return nullptr;
    for (const Eintrag& e : liste_)
        if (e.sitz == sitz) return &e;
    return nullptr;
}

Einlass::Nr Einlass::Ankunft(int sitz, Anschluss a, bool wartet) {
    // A seat holds one connection: whatever held it before is forgotten.
    if (sitz >= 2 && sitz <= 4) SitzRaeumen(sitz);
    Eintrag e;
    e.nr = ++zaehler_;
    e.sitz = sitz >= 2 && sitz <= 4 ? sitz : 0;
    e.spielt = e.sitz != 0 && !wartet;
    e.a = std::move(a);
    liste_.push_back(std::move(e));
    const Nr nr = liste_.back().nr;
    index_[nr] = std::prev(liste_.end());
    Zaehlen(liste_.back());
    Geaendert();
    return nr;
}

Anschluss& Einlass::Sitzend(int sitz) {
    if (Eintrag* e = Suchen(AufSitz(sitz))) return e->a;
    const Nr nr = Ankunft(sitz);
    Eintrag* e = Suchen(nr);
    Abzaehlen(*e);
    e->stand = Stand::Sitzt;
    e->spielt = true;
    return e->a;
}

void Einlass::Begruesst(Nr nr, long long jetzt, int erzaehlt) {
    Eintrag* e = Suchen(nr);
    if (!e || e->stand != Stand::Angekommen) return;
    e->stand = Stand::Begruesst;
    e->gefragt = jetzt;
    e->schluss = jetzt + Schweigefrist;
    if (e->sitz == 0) e->erzaehlt = erzaehlt;
}

void Einlass::Genommen(Nr nr) {
    Eintrag* e = Suchen(nr);
    if (!e || e->sitz == 0) return;
    Abzaehlen(*e);
    e->stand = Stand::Sitzt;
    e->bedenkenBis = 0;
    e->schluss = 0;
    e->abgelehnt = 0;
    Geaendert();
}

void Einlass::Eingesetzt(Nr nr, bool wartet) {
    Eintrag* e = Suchen(nr);
    if (!e || e->sitz != 0 || e->erzaehlt == 0) return;
    const int sitz = e->erzaehlt;
    SitzRaeumen(sitz);
    // It goes to the end of the list, as a newcomer on the seat would,
    // and its record stays where it is in memory.
    const auto it = std::find_if(liste_.begin(), liste_.end(), [nr](const Eintrag& x) { return x.nr == nr; });
    liste_.splice(liste_.end(), liste_, it);
    liste_.back().sitz = sitz;
    liste_.back().spielt = !wartet;
    Geaendert();
}

bool Einlass::Mitspielen(int sitz) {
    Eintrag* e = Suchen(AufSitz(sitz));
    if (!e || e->spielt || e->stand != Stand::Sitzt) return false;
    e->spielt = true;
    Geaendert();
    return true;
}

Einlass::Platz Einlass::PlatzVon(int sitz) const {
    const Eintrag* e = AufDemSitz(sitz);
    return !e ? Platz::Frei : e->spielt ? Platz::Spielt : Platz::Wartet;
}

Anschluss Einlass::Weg(Nr nr) {
    Anschluss a;
    const auto it = index_.find(nr);
    if (it == index_.end()) return a;
    Abzaehlen(*it->second);
    a = std::move(it->second->a);
    liste_.erase(it->second);
    index_.erase(it);
    Geaendert();
    return a;
}

std::vector<Anschluss> Einlass::AllesWeg() {
    std::vector<Anschluss> alle;
    for (Eintrag& e : liste_) alle.push_back(std::move(e.a));
    liste_.clear();
    index_.clear();
    je_.clear();
    Geaendert();
    return alle;
}

bool Einlass::Empfangen(Nr nr, std::string_view bytes) {
    Eintrag* e = Suchen(nr);
    if (!e) return true;
    if (PufferAnhaengen(e->a.puffer, bytes)) return true;
    e->a.puffer.clear();
    return false;
}

bool Einlass::Schneiden(Nr nr, std::string& nachricht) {
    Eintrag* e = Suchen(nr);
    return e && NachrichtSchneiden(e->a.puffer, nachricht);
}

void Einlass::Gefragt(Nr nr, std::string_view tag) {
    if (Eintrag* e = Suchen(nr)) FrageVermerken(e->a.fragen, tag);
}

void Einlass::Beantwortet(Nr nr, int bits) {
    if (Eintrag* e = Suchen(nr)) e->a.fragen &= ~bits;
}

bool Einlass::Verlieren(Nr nr) {
    Eintrag* e = Suchen(nr);
    if (!e || !e->a.s || e->a.ausgang != Anschluss::Ausgang::Offen) return false;
    e->a.ausgang = Anschluss::Ausgang::Verloren;
    return true;
}

void Einlass::Getrennt(Nr nr) {
    if (Eintrag* e = Suchen(nr); e && e->a.ausgang != Anschluss::Ausgang::Geschlossen) e->a.ausgang = Anschluss::Ausgang::Getrennt;
}

QTcpSocket* Einlass::Schliessen(Nr nr) {
    Eintrag* e = Suchen(nr);
    if (!e || !e->a.s) return nullptr;
    e->a.ausgang = Anschluss::Ausgang::Geschlossen;
    return std::exchange(e->a.s, nullptr);
}

QTcpSocket* Einlass::ChatGepaart(Nr nr, QTcpSocket* s, std::string& gruss, bool ohneSchluessel) {
    gruss.clear();
    Eintrag* e = Suchen(nr);
    if (!e) return s;
    Anschluss::Chatleitung& c = e->a.chat;
    QTcpSocket* alt = std::exchange(c.s, s);
    c.eingang.Leeren();
    c.ausgang.Leeren();
    c.liest = false;
    c.ohneSchluessel = ohneSchluessel;
    if (c.gruss == Anschluss::Chatleitung::Gruss::Wartet) {
        c.gruss = Anschluss::Chatleitung::Gruss::Zugestellt;
        gruss = std::exchange(c.zeile, {});
    }
    return alt;
}

QTcpSocket* Einlass::ChatSchliessen(Nr nr) {
    Eintrag* e = Suchen(nr);
    if (!e) return nullptr;
    Anschluss::Chatleitung& c = e->a.chat;
    c.eingang.Leeren();
    c.ausgang.Leeren();
    c.liest = false;
    return std::exchange(c.s, nullptr);
}

void Einlass::ChatEmpfangen(Nr nr, std::string_view bytes, std::vector<std::string>& zeilen, bool ende) {
    Eintrag* e = Suchen(nr);
    if (!e || !e->a.chat.s) return;
    e->a.chat.eingang.Aufnehmen(bytes, zeilen);
    if (ende && e->a.chat.ohneSchluessel) e->a.chat.eingang.Abschliessen(zeilen);
}

void Einlass::ChatLiest(Nr nr, bool liest) {
    if (Eintrag* e = Suchen(nr)) e->a.chat.liest = liest;
}

Chatausgang* Einlass::ChatAusgang(Nr nr) {
    Eintrag* e = Suchen(nr);
    return e ? &e->a.chat.ausgang : nullptr;
}

std::string Einlass::ChatGruss(Nr nr, const std::string& zeile, bool steht) {
    Eintrag* e = Suchen(nr);
    if (!e || zeile.empty()) return {};
    Anschluss::Chatleitung& c = e->a.chat;
    if (c.gruss == Anschluss::Chatleitung::Gruss::Zugestellt) return {};
    if (c.s && steht) {
        c.gruss = Anschluss::Chatleitung::Gruss::Zugestellt;
        c.zeile.clear();
        return zeile;
    }
    c.gruss = Anschluss::Chatleitung::Gruss::Wartet;
    c.zeile = zeile;
    return {};
}

std::vector<Einlass::Nr> Einlass::Alle() const {
    std::vector<Nr> nrn;
    for (const Eintrag& e : liste_) nrn.push_back(e.nr);
    std::sort(nrn.begin(), nrn.end());
    return nrn;
}

const Anschluss* Einlass::Verbindung(Nr nr) const {
    const Eintrag* e = Suchen(nr);
    return e ? &e->a : nullptr;
}

Einlass::Nr Einlass::MitSocket(const QTcpSocket* s) const {
    if (!s) return 0;
    for (const Eintrag& e : liste_)
        if (e.a.s == s) return e.nr;
    return 0;
}

int Einlass::SitzVon(Nr nr) const {
    const Eintrag* e = Suchen(nr);
    return e ? e->sitz : 0;
}

int Einlass::Besetzt() const {
    return static_cast<int>(std::count_if(liste_.begin(), liste_.end(), [](const Eintrag& e) { return e.sitz != 0; }));
}

std::vector<Einlass::Nr> Einlass::Daneben() const {
    std::vector<Nr> nrn;
    for (const Eintrag& e : liste_)
        if (e.sitz == 0) nrn.push_back(e.nr);
    std::sort(nrn.begin(), nrn.end());
    return nrn;
}

Einlass::Antwort Einlass::Abgelehnt(Nr nr, long long jetzt, bool leer) {
    Eintrag* e = Suchen(nr);
    if (!e || e->stand == Stand::Sitzt || e->stand == Stand::Angekommen) return Antwort::Warten;
    // The empty name only says its person is choosing: it is no refusal of
    // a name, and the Waehlfrist bounds how long he may choose. Counting it
    // would close a client of ours after three names its player typed, since
    // it sends the empty one before it asks him again.
    if (!leer && ++e->abgelehnt >= MaxAbgelehnt) return Antwort::Schliessen;
    // The time to choose starts with the first such answer; another empty
    // one does not lengthen it. A refused name is his person's answer,
    // whatever his program sent before it (a client of ours the empty name,
    // one of the message tables nothing): he has a Bedenkzeit from it to
    // choose again, within the Waehlfrist or past it. The refusals bound how
    // often. Never 0, which means nobody chooses.
    if (e->bedenkenBis == 0) {
        e->bedenkenBis = std::max(jetzt + Bedenkzeit, 1LL);
        e->schluss = jetzt + Waehlfrist;
    } else if (!leer) {
        e->bedenkenBis = std::max(e->bedenkenBis, jetzt + Bedenkzeit);
        e->schluss = std::max(e->schluss, jetzt + Bedenkzeit);
    }
    e->stand = Stand::Waehlt;
    // The empty name says its player is choosing: the question stands.
    return leer ? Antwort::Warten : Antwort::Fragen;
}

bool Einlass::Verworfen(Nr nr) {
    Eintrag* e = Suchen(nr);
    return e && ++e->abgelehnt >= MaxAbgelehnt;
}

void Einlass::Angenommen(Nr nr) {
    if (Eintrag* e = Suchen(nr)) e->abgelehnt = 0;
}

int Einlass::Verworfene(Nr nr) const {
    const Eintrag* e = Suchen(nr);
    return e ? e->abgelehnt : 0;
}

bool Einlass::GrussOffen(int sitz) const {
    const Eintrag* e = AufDemSitz(sitz);
    return e && e->stand == Stand::Angekommen;
}

Einlass::Einsatz Einlass::Benannt(Nr nr, long long jetzt, bool zulaessig, bool frei) const {
    const Eintrag* e = Suchen(nr);
    if (!e || e->sitz != 0 || e->erzaehlt == 0) return Einsatz::Abweisen;
    const int sitz = e->erzaehlt;
    if (!OhneNamen(sitz)) return frei ? Einsatz::Setzen : Einsatz::Abweisen;
    // A holder who has not answered gives way: this one answered. A
    // holder who chooses keeps the seat against a name that does not fit;
    // within its Bedenkzeit against any name.
    if (Waehlt(sitz) && !zulaessig) return Einsatz::Ablehnen;
    if (Bedenkt(sitz, jetzt)) return Einsatz::Warten;
    return Einsatz::Setzen;
}

Einlass::Stand Einlass::StandVon(Nr nr) const {
    const Eintrag* e = Suchen(nr);
    return e ? e->stand : Stand::Angekommen;
}

Einlass::Nr Einlass::AufSitz(int sitz) const {
    const Eintrag* e = AufDemSitz(sitz);
    return e ? e->nr : 0;
}

bool Einlass::OhneNamen(int sitz) const {
    const Eintrag* e = AufDemSitz(sitz);
    return e && e->stand != Stand::Sitzt;
}

bool Einlass::Waehlt(int sitz) const {
    const Eintrag* e = AufDemSitz(sitz);
    return e && e->stand == Stand::Waehlt;
}

bool Einlass::Bedenkt(int sitz, long long jetzt) const {
    const Eintrag* e = AufDemSitz(sitz);
    return e && e->stand == Stand::Waehlt && jetzt < e->bedenkenBis;
}

int Einlass::Erzaehlt(Nr nr) const {
    const Eintrag* e = Suchen(nr);
    return e && e->sitz == 0 ? e->erzaehlt : 0;
}

std::size_t Einlass::Namenlose() const {
    return static_cast<std::size_t>(std::count_if(liste_.begin(), liste_.end(), [](const Eintrag& e) { return e.stand != Stand::Sitzt; }));
}

std::size_t Einlass::Beiseite() const {
    return static_cast<std::size_t>(std::count_if(liste_.begin(), liste_.end(), [](const Eintrag& e) { return e.sitz == 0; }));
}

std::vector<Einlass::Nr> Einlass::Ungegruesst() const {
    std::vector<Nr> nrn;
    for (const Eintrag& e : liste_)
        if (e.sitz == 0 && e.stand == Stand::Angekommen) nrn.push_back(e.nr);
    std::sort(nrn.begin(), nrn.end());
    return nrn;
}

Einlass::Nr Einlass::Raeumen(long long jetzt, const std::function<bool(Nr)>& wartet) const {
    const Eintrag* stumm = nullptr;
    // Larger is better: the silent one's address's count, then how long ago
    // he was asked, then the first to come.
    std::tuple<std::size_t, long long, Nr> bester{};
    const Eintrag* waehler = nullptr;
    for (const Eintrag& e : liste_) {
        if (wartet(e.nr)) continue;
        if (e.stand == Stand::Begruesst && jetzt - e.gefragt >= Schonzeit) {
            const std::tuple<std::size_t, long long, Nr> rang{Seine(e), -e.gefragt, ~e.nr};
            if (!stumm || rang > bester) {
                stumm = &e;
                bester = rang;
            }
        }
        if (e.stand == Stand::Waehlt && jetzt >= e.bedenkenBis && (!waehler || e.nr < waehler->nr)) waehler = &e;
    }
    return stumm ? stumm->nr : waehler ? waehler->nr : 0;
}

int Einlass::Zuweisen(long long jetzt, Nr fuer) const {
    int sitz = 0;
    const Eintrag* wer = Suchen(fuer);
    // Those its address's count does not exceed: the few it came with, not
    // a flood at an address of many.
    const std::size_t eigene = wer ? Seine(*wer) : std::numeric_limits<std::size_t>::max();
    // Smaller is better: told to how many of the few beside the table, told
    // to how many beside the table, its holder choosing within his
    // Bedenkzeit, his address holding the most without a name, when he was
    // asked (not yet: never).
    std::tuple<std::size_t, std::size_t, bool, std::size_t, long long> bester{};
    for (int k : {3, 2, 4}) {
        if (!OhneNamen(k)) continue;
        std::size_t erzaehlt = 0, wenigen = 0;
        for (const Eintrag& e : liste_) {
            if (e.sitz != 0 || e.erzaehlt != k || &e == wer) continue;
            ++erzaehlt;
            if (Seine(e) <= eigene) ++wenigen;
        }
        const Eintrag* halter = AufDemSitz(k);
        const long long gefragt = halter->stand == Stand::Angekommen ? std::numeric_limits<long long>::max() : halter->gefragt;
        const std::size_t seine = Seine(*halter);
        const std::tuple<std::size_t, std::size_t, bool, std::size_t, long long> rang{wenigen, erzaehlt, Bedenkt(k, jetzt),
                                                                                      ~seine, gefragt};
        if (sitz == 0 || rang < bester) {
            sitz = k;
            bester = rang;
        }
    }
    return sitz;
}

}  // namespace dozo
