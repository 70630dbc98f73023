#include "lobby/reihe.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "lobby/rang.h"

namespace dozo {

namespace {

std::uint64_t NeueKennung() {
    static std::atomic<std::uint64_t> naechste{1};
    return naechste++;
}

// An entry's text as a list box shows it; ASCII, as most nicks are, the
// short way.
QString Zeilentext(const std::string& text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromStdString(text);
}

}  // namespace

// The entries, each by the number of its person; an entry keeps its
// place in memory while others come and go, and the rows point to them.
// The refresh under way: the entries before it, its changes so far,
// whether readers fill anew after it, the entries it put in (not yet in
// the rows) and the rows of those it took out, which it keeps until its
// end.
struct Reihe::Innen {
    struct Eintrag {
        Rang rang;
        bool schwebt = false;  // put in by the refresh under way, not yet in the rows
        bool fort = false;     // taken out by it
    };
    using Zeilen = std::vector<Eintrag*>;
    using Karte = std::unordered_map<std::uint64_t, Eintrag>;

    Karte je_;
    Zeilen zeilen_;
    bool schub_ = false, ungenannt_ = false;
    std::size_t schubVorher_ = 0, schubZahl_ = 0;
    Zeilen neu_;
    std::vector<std::size_t> weg_;
    std::vector<Karte::node_type> fort_;

    // The place of an entry in the rows.
    std::size_t Platz(const Eintrag& e) const;
    static void Sortieren(Zeilen& eintraege);
    void Leeren() {
        je_.clear();
        zeilen_.clear();
        neu_.clear();
        weg_.clear();
        fort_.clear();
    }
};

Reihe::Reihe() : innen_(new Innen), kennung_(NeueKennung()) {}

Reihe::~Reihe() { delete innen_; }

Reihe::Reihe(const Reihe& o) : innen_(new Innen), kennung_(NeueKennung()) { *this = o; }

Reihe& Reihe::operator=(const Reihe& o) {
    Innen& in = *innen_;
    if (this == &o) return *this;
    // The rows as they are shown; a refresh of the other under way is not
    // taken.
    in.Leeren();
    in.je_.reserve(o.innen_->zeilen_.size());
    in.zeilen_.reserve(o.innen_->zeilen_.size());
    for (const Innen::Eintrag* e : o.innen_->zeilen_) {
        Innen::Eintrag& kopie = in.je_.emplace(e->rang.nummer, Innen::Eintrag{e->rang, false, false}).first->second;
        in.zeilen_.push_back(&kopie);
    }
    journal_.clear();
    anfang_ = 0;
    kennung_ = NeueKennung();
    return *this;
}

Reihe::Schub::Schub(Reihe& r) : r_(r) {
    r_.innen_->schub_ = true;
    r_.innen_->ungenannt_ = false;
    r_.innen_->schubVorher_ = r_.size();
    r_.innen_->schubZahl_ = 0;
}

Reihe::Schub::~Schub() {
    r_.Einfuegen();
    r_.innen_->schub_ = r_.innen_->ungenannt_ = false;
}

void Reihe::Notieren(bool dazu, std::size_t stelle, const std::string& text) {
    if (journal_.size() >= Gedaechtnis) {
        // The older half goes: a reader that far behind fills anew.
        const std::size_t weg = journal_.size() / 2;
        journal_.erase(journal_.begin(), journal_.begin() + static_cast<std::ptrdiff_t>(weg));
        anfang_ += weg;
    }
    journal_.push_back({dazu, stelle, dazu ? text : std::string()});
}

namespace {

struct EintragVor {
    template <class E>
    bool operator()(const E* a, const E* b) const {
        return RangVor()(a->rang, b->rang);
    }
};

}  // namespace

void Reihe::Innen::Sortieren(Zeilen& eintraege) {
    // The entries are compared by a key of their own first, next to each
    // other in memory: the part, the rank and the first units of the
    // reader's form (none of which is 0 in a name; a shorter form so comes
    // before a longer one it begins, as Vergleich has it). Only where the
    // keys are alike are the entries looked at.
    struct Schluessel {
        int teil;
        std::uint64_t folge;
        std::uint64_t form[3];
        Eintrag* e;
    };
    std::vector<Schluessel> s;
    s.reserve(eintraege.size());
    // Those taken out again within the refresh are left out; the others
    // are in the rows from now on.
    for (Eintrag* e : eintraege) {
        if (e->fort) continue;
        e->schwebt = false;
        const Rang& r = e->rang;
        Schluessel k{r.teil, r.folge, {0, 0, 0}, e};
        for (std::size_t i = 0; i < 12 && i < r.form.laenge; ++i) k.form[i / 4] |= std::uint64_t{r.form.kurz[i]} << (48 - 16 * (i % 4));
        s.push_back(k);
    }
    std::sort(s.begin(), s.end(), [](const Schluessel& a, const Schluessel& b) {
        if (a.teil != b.teil) return a.teil < b.teil;
        if (a.folge != b.folge) return a.folge < b.folge;
        if (a.form[0] != b.form[0]) return a.form[0] < b.form[0];
        if (a.form[1] != b.form[1]) return a.form[1] < b.form[1];
        if (a.form[2] != b.form[2]) return a.form[2] < b.form[2];
        return RangVor()(a.e->rang, b.e->rang);
    });
    eintraege.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) eintraege[i] = s[i].e;
}

std::size_t Reihe::Innen::Platz(const Eintrag& e) const {
    return static_cast<std::size_t>(std::lower_bound(zeilen_.begin(), zeilen_.end(), &e, EintragVor()) - zeilen_.begin());
}

void Reihe::Setzen(std::uint64_t nummer, int teil, std::uint64_t folge, const std::string& text) {
    Innen& in = *innen_;
    const auto alt = in.je_.find(nummer);
    if (alt != in.je_.end()) {
        const Rang& r = alt->second.rang;
        if (r.teil == teil && r.folge == folge && r.roh == text) return;
        Entfernen(nummer);
    }
    Innen::Eintrag& neu = in.je_.try_emplace(nummer).first->second;
    Rang& r = neu.rang;
    r.teil = teil;
    r.folge = folge;
    r.text = Zeilentext(text);
    // A list in the order of coming needs no reader's form.
    if (folge == 0) r.form = Suchform::Von(r.text);
    r.nummer = nummer;
    r.roh = text;
    neu.schwebt = in.schub_;
    if (in.schub_) {
        ++in.schubZahl_;
        in.neu_.push_back(&neu);
        return;
    }
    const std::size_t stelle = in.Platz(neu);
    in.zeilen_.insert(in.zeilen_.begin() + static_cast<std::ptrdiff_t>(stelle), &neu);
    Notieren(true, stelle, text);
}

void Reihe::Entfernen(std::uint64_t nummer) {
    Innen& in = *innen_;
    const auto alt = in.je_.find(nummer);
    if (alt == in.je_.end()) return;
    Innen::Eintrag& e = alt->second;
    if (in.schub_) {
        // The entry stays where the rows or the refresh's new entries point
        // to it until the refresh ends.
        ++in.schubZahl_;
        if (!e.schwebt) in.weg_.push_back(in.Platz(e));
        e.fort = true;
        in.fort_.push_back(in.je_.extract(alt));
        return;
    }
    const std::size_t stelle = in.Platz(e);
    Notieren(false, stelle, {});
    in.zeilen_.erase(in.zeilen_.begin() + static_cast<std::ptrdiff_t>(stelle));
    in.je_.erase(alt);
}

void Reihe::Einfuegen() {
    Innen& in = *innen_;
    if (in.schubZahl_ == 0 && !in.ungenannt_) return;
    // Readers fill anew after a refresh of many changes (and after one
    // that emptied the list): the changes are not noted.
    const bool nennen = !in.ungenannt_ && !Viele(in.schubZahl_, in.schubVorher_);
    if (!nennen && !in.ungenannt_) {
        anfang_ = Stand() + 1;
        journal_.clear();
    }
    Innen::Sortieren(in.neu_);
    std::sort(in.weg_.begin(), in.weg_.end());
    Innen::Zeilen alt;
    alt.swap(in.zeilen_);
    in.zeilen_.reserve(alt.size() - in.weg_.size() + in.neu_.size());
    // One sweep: the old rows in their order, those taken out left out,
    // each new entry put in before the first old row that sorts after it.
    // A change is noted at its row as the rows stand when it is made, the
    // rows before it already changed and those after it not yet.
    std::size_t i = 0, w = 0;
    auto Bis = [&](std::size_t ende) {
        while (i < ende) {
            const std::size_t halt = w < in.weg_.size() && in.weg_[w] < ende ? in.weg_[w] : ende;
            in.zeilen_.insert(in.zeilen_.end(), alt.begin() + static_cast<std::ptrdiff_t>(i),
                           alt.begin() + static_cast<std::ptrdiff_t>(halt));
            i = halt;
            if (i == ende) break;
            if (nennen) Notieren(false, in.zeilen_.size(), {});
            ++i;
            ++w;
        }
    };
    for (Innen::Eintrag* e : in.neu_) {
        Bis(static_cast<std::size_t>(
            std::lower_bound(alt.begin() + static_cast<std::ptrdiff_t>(i), alt.end(), e, EintragVor()) - alt.begin()));
        if (nennen) Notieren(true, in.zeilen_.size(), e->rang.roh);
        in.zeilen_.push_back(e);
    }
    Bis(alt.size());
    in.neu_.clear();
    in.weg_.clear();
    in.fort_.clear();
    in.schubZahl_ = 0;
}

void Reihe::Leeren() {
    Innen& in = *innen_;
    in.Leeren();
    // Readers fill anew: the changes before are of no use to them.
    anfang_ = Stand() + 1;
    journal_.clear();
    // And so they do after the rest of a refresh under way.
    if (in.schub_) in.ungenannt_ = true;
}

std::size_t Reihe::Stelle(const std::string& text) const {
    const Innen& in = *innen_;
    Innen::Eintrag e;
    e.rang.text = Zeilentext(text);
    e.rang.form = Suchform::Von(e.rang.text);
    const auto it = std::lower_bound(in.zeilen_.begin(), in.zeilen_.end(), &e, EintragVor());
    return it != in.zeilen_.end() && (*it)->rang.roh == text ? static_cast<std::size_t>(it - in.zeilen_.begin()) : size();
}

bool Reihe::Hat(std::uint64_t nummer) const { return innen_->je_.count(nummer) != 0; }

std::size_t Reihe::size() const { return innen_->zeilen_.size(); }

const std::string& Reihe::operator[](std::size_t i) const { return innen_->zeilen_[i]->rang.roh; }

const QString& Reihe::Zeile(std::size_t i) const { return innen_->zeilen_[i]->rang.text; }

bool Reihe::Seit(std::uint64_t stand, std::span<const Aenderung>& aenderungen) const {
    if (stand < anfang_ || stand > Stand()) return false;
    aenderungen = std::span<const Aenderung>(journal_).subspan(static_cast<std::size_t>(stand - anfang_));
    return true;
}

}  // namespace dozo
