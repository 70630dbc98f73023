/*
 * Keeps one record per person in the lobby's two channels, keyed by the nick as the current case
 * mapping folds it, with a second map from each person's number to that same record. The channel
 * events (Beitritt, Austritt, Abmeldung, Umbenennung) and the names replies (Namen, Sitze) change
 * flags and seats through Setzen and SitzSetzen. Those log the person's number with Merken, and
 * AenderungenNehmen hands the log to the lists. Aufraeumen drops whoever ends up in neither
 * channel. Vergessen never resets the number counter, so a number is not handed out again.
 */
#include "lobby/mitglieder.h"

#include <algorithm>

namespace dozo {

namespace {

// A names reply may show a voiced nick with its mark.
std::pair<std::string, std::string> OhneMarke(const std::string& name) {
    if (!name.empty() && name[0] == '+') return {name.substr(1), "+"};
    return {name, ""};
}

}  // namespace

// nummern_ is left out of the copy on purpose: the other object's pointers lead into its own
// leute_, so the loop below points them at this copy's records instead.
Mitglieder::Mitglieder(const Mitglieder& o)
    : leute_(o.leute_),
      naechste_(o.naechste_),
      folge_(o.folge_),
      sitzend_(o.sitzend_),
      sitzeBekannt_(o.sitzeBekannt_),
      regel_(o.regel_),
      geaendert_(o.geaendert_),
      alleGeaendert_(o.alleGeaendert_) {
    // The copy's numbers lead to its own people.
    for (auto& [schluessel, p] : leute_) nummern_[p.nummer] = &p;
}

Mitglieder& Mitglieder::operator=(const Mitglieder& o) {
    // Builds a full copy first and then move-assigns it, so the pointers in nummern_ come from the
    // copy constructor's rebuild.
    if (this != &o) *this = Mitglieder(o);
    return *this;
}

Person* Mitglieder::Finden(const std::string& nick) {
    // The leading "+" is stripped before keying, so "+anna" and "anna" find the same record.
    const auto it = leute_.find(Nickschluessel(OhneMarke(nick).first));
    return it == leute_.end() ? nullptr : &it->second;
}

const Person* Mitglieder::Unter(const std::string& nick) const {
    const auto it = leute_.find(Nickschluessel(OhneMarke(nick).first));
    return it == leute_.end() ? nullptr : &it->second;
}

const Person* Mitglieder::Suchen(std::uint64_t nummer) const {
    const auto n = nummern_.find(nummer);
    return n == nummern_.end() ? nullptr : n->second;
}

std::vector<const Person*> Mitglieder::Alle() const {
    std::vector<const Person*> alle;
    alle.reserve(leute_.size());
    for (const auto& [schluessel, p] : leute_) alle.push_back(&p);
    return alle;
}

Person& Mitglieder::Anlegen(const std::string& nick, const std::string& marke, Sitz sitz) {
    const std::string schluessel = Nickschluessel(nick);
    Person p;
    p.nummer = naechste_++;
    p.nick = nick;
    p.marke = marke;
    p.sitz = sitz;
    Merken(p);
    // Callers reach this only after Finden found no record under the key. The pointer kept in
    // nummern_ stays valid because an unordered_map element keeps its address when other elements
    // come and go.
    Person& neu = leute_[schluessel] = std::move(p);
    nummern_[neu.nummer] = &neu;
    return neu;
}

void Mitglieder::Merken(const Person& p) {
    if (alleGeaendert_) return;
    // The log is capped at 2 * LeuteHoechstens = 40000 entries. Past that it is cleared and
    // replaced by the "all" flag, and later calls return early until AenderungenNehmen resets the
    // flag.
    if (geaendert_.size() >= 2 * LeuteHoechstens) {
        alleGeaendert_ = true;
        geaendert_.clear();
        return;
    }
    geaendert_.push_back(p.nummer);
}

std::vector<std::uint64_t> Mitglieder::AenderungenNehmen(bool& alle) {
    alle = alleGeaendert_;
    alleGeaendert_ = false;
    std::vector<std::uint64_t> v;
    // The swap leaves geaendert_ empty for the next round.
    v.swap(geaendert_);
    return v;
}

void Mitglieder::SitzSetzen(Person& p, Sitz s) {
    if (p.sitz == s) return;
    p.sitz = s;
    Merken(p);
}

void Mitglieder::Setzen(Person& p, Lobbykanal k, bool drin) {
    bool& in = k == Lobbykanal::Foyer ? p.imFoyer : p.imTischkanal;
    if (drin == in) return;
    // Only a join takes a new order number; a leave keeps the old one. Example: someone who leaves
    // the foyer at 5 and rejoins gets the next number, say 9, and moves to the end of the chat
    // list.
    if (drin) (k == Lobbykanal::Foyer ? p.foyerfolge : p.tischfolge) = ++folge_;
    in = drin;
    Merken(p);
}

bool Mitglieder::Aufraeumen(const std::string& schluessel) {
    const auto it = leute_.find(schluessel);
    if (it == leute_.end() || it->second.imFoyer || it->second.imTischkanal) return false;
    // The number is logged before the record goes, so the lists learn that it went; after this,
    // Suchen returns null for that number.
    Merken(it->second);
    nummern_.erase(it->second.nummer);
    leute_.erase(it);
    return true;
}

Wirkung Mitglieder::Beitritt(Lobbykanal k, const std::string& nick) {
    Person* p = Finden(nick);
    if (!p) {
        if (!Platz()) return Wirkung::Keine;
        // One who comes into the foyer now comes from no table.
        Person& neu = Anlegen(nick, "", k == Lobbykanal::Foyer ? Sitz::Frei : Sitz::Ungewiss);
        Setzen(neu, k, true);
        return Wirkung::Neu;
    }
    // A duplicate JOIN for a channel the person is already in changes nothing, not even his seat.
    if ((k == Lobbykanal::Foyer ? p->imFoyer : p->imTischkanal)) return Wirkung::Keine;
    if (k == Lobbykanal::Foyer) SitzSetzen(*p, Sitz::Frei);
    Setzen(*p, k, true);
    return Wirkung::Gewechselt;
}

Wirkung Mitglieder::Austritt(Lobbykanal k, const std::string& nick) {
    Person* p = Finden(nick);
    if (!p || !(k == Lobbykanal::Foyer ? p->imFoyer : p->imTischkanal)) return Wirkung::Keine;
    Setzen(*p, k, false);
    // A host whose table closed sits at none.
    if (k == Lobbykanal::Tische) SitzSetzen(*p, Sitz::Frei);
    // The key is computed before Aufraeumen may erase the record, and p is not touched afterwards.
    return Aufraeumen(Nickschluessel(p->nick)) ? Wirkung::Fort : Wirkung::Gewechselt;
}

Wirkung Mitglieder::Abmeldung(const std::string& nick) {
    Person* p = Finden(nick);
    if (!p) return Wirkung::Keine;
    // The flags are cleared directly rather than through Setzen, since neither order number
    // matters for someone leaving both channels; the Aufraeumen below then always removes him.
    p->imFoyer = p->imTischkanal = false;
    Merken(*p);
    Aufraeumen(Nickschluessel(p->nick));
    return Wirkung::Fort;
}

Wirkung Mitglieder::Umbenennung(const std::string& alt, const std::string& neu) {
    Person* p = Finden(alt);
    if (!p || neu.empty()) return Wirkung::Keine;
    const std::string von = Nickschluessel(p->nick), nach = Nickschluessel(neu);
    // If only the case differs under the mapping, the record stays under its key and just takes
    // the new spelling. Anything else moves the node to the new key, first removing whoever held
    // that key.
    if (von != nach) {
        if (const auto anderer = leute_.find(nach); anderer != leute_.end()) {
            Merken(anderer->second);
            nummern_.erase(anderer->second.nummer);
            leute_.erase(anderer);
        }
        auto knoten = leute_.extract(von);
        knoten.key() = nach;
        p = &leute_.insert(std::move(knoten)).position->second;
        nummern_[p->nummer] = p;
    } else if (p->nick == neu) {
        return Wirkung::Keine;
    }
    p->nick = neu;
    p->stand = Stand::Umbenannt;
    Merken(*p);
    return Wirkung::Umbenannt;
}

void Mitglieder::Namen(Lobbykanal k, const std::vector<std::string>& namen, bool ganz) {
    // One key per name: the reply is taken in time linear in its names.
    std::unordered_set<std::string> genannt;
    genannt.reserve(namen.size());
    std::vector<std::pair<std::string, std::string>> neu;
    neu.reserve(namen.size());
    for (const auto& name : namen) {
        auto [nick, marke] = OhneMarke(name);
        if (nick.empty() || !genannt.insert(Nickschluessel(nick)).second) continue;
        neu.emplace_back(std::move(nick), std::move(marke));
    }
    std::vector<std::string> gegangen;
    for (auto& [schluessel, p] : leute_) {
        // Skips the whole sweep: a cut reply names only some people, so nobody it leaves out can
        // be taken as gone.
        if (!ganz) break;
        if ((k == Lobbykanal::Foyer ? p.imFoyer : p.imTischkanal) && !genannt.count(schluessel)) {
            Setzen(p, k, false);
            if (k == Lobbykanal::Tische) SitzSetzen(p, Sitz::Frei);
            gegangen.push_back(schluessel);
        }
    }
    // Erasing happens after the loop, because erasing inside the loop over leute_ would invalidate
    // its iterator.
    for (const auto& s : gegangen) Aufraeumen(s);
    for (const auto& [nick, marke] : neu) {
        Person* p = Finden(nick);
        if (!p) {
            if (!Platz()) continue;
            const std::string schluessel = Nickschluessel(nick);
            p = &Anlegen(nick, marke,
                         !sitzeBekannt_ ? Sitz::Ungewiss : sitzend_.count(schluessel) ? Sitz::AmTisch : Sitz::Frei);
        }
        // The reply writes the nick as the server has it now.
        if (p->nick != nick || (k == Lobbykanal::Foyer && p->marke != marke)) Merken(*p);
        p->nick = nick;
        if (k == Lobbykanal::Foyer) p->marke = marke;
        // Who was there keeps his place in the order of coming (the chat
        // window lists so); who is new comes after, in the reply's order.
        Setzen(*p, k, true);
    }
}

void Mitglieder::Sitze(const std::vector<std::string>& amTisch) {
    std::unordered_set<std::string> sitzend;
    sitzend.reserve(amTisch.size());
    for (const auto& n : amTisch) sitzend.insert(Nickschluessel(OhneMarke(n).first));
    // Everyone known is set: people the tables' channels named are seated and all others are
    // freed. The set is kept for people named later by Namen.
    for (auto& [schluessel, p] : leute_) SitzSetzen(p, sitzend.count(schluessel) ? Sitz::AmTisch : Sitz::Frei);
    sitzend_ = std::move(sitzend);
    sitzeBekannt_ = true;
}

void Mitglieder::KanalVerlassen(Lobbykanal k) {
    std::vector<std::string> alle;
    for (auto& [schluessel, p] : leute_) {
        Setzen(p, k, false);
        alle.push_back(schluessel);
    }
    // Anyone who is then in neither channel is removed; someone still in the other channel keeps
    // his record.
    for (const auto& s : alle) Aufraeumen(s);
}

// regel_, naechste_ and folge_ are kept, so numbers and order numbers keep rising across a
// reconnect.
void Mitglieder::Vergessen() {
    alleGeaendert_ = true;
    geaendert_.clear();
    leute_.clear();
    nummern_.clear();
    sitzend_.clear();
    sitzeBekannt_ = false;
}

void Mitglieder::FallregelSetzen(Fallregel r) {
    if (r == regel_) return;
    regel_ = r;
    // Who is the own program, and who stays of two made one, is found anew.
    alleGeaendert_ = true;
    geaendert_.clear();
    // The keys are made anew. Two nicks that the new mapping makes one
    // cannot both be on the server: one of them stays.
    std::unordered_map<std::string, Person> neu;
    neu.reserve(leute_.size());
    nummern_.clear();
    for (auto& [schluessel, p] : leute_) {
        const std::string s = Nickschluessel(p.nick);
        // When the new mapping folds two nicks into one key, the record met first in the map's
        // unspecified order stays and the other is dropped. The "all" flag set above makes the
        // lists take everyone anew.
        if (neu.count(s)) continue;
        nummern_[p.nummer] = &neu.emplace(s, std::move(p)).first->second;
    }
    leute_ = std::move(neu);
    std::unordered_set<std::string> sitzend;
    for (const auto& alt : sitzend_) sitzend.insert(Nickschluessel(alt));
    sitzend_ = std::move(sitzend);
}

}  // namespace dozo
