#include "lobby/reihe.h"

#include <algorithm>
#include <atomic>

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

QString Sortierform(const QString& name) {
    QString form;
    form.reserve(name.size() + 2);
    for (QChar z : name) {
        // Most nicks are ASCII, which has nothing to decompose.
        if (z.unicode() < 0x80) {
            const char16_t c = z.unicode();
            form += QChar(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
            continue;
        }
        if (z == QChar(0xDF)) {
            form += u"ss";
            continue;
        }
        while (z.decompositionTag() == QChar::Canonical) z = z.decomposition().at(0);
        form += z.toCaseFolded();
    }
    return form;
}

Suchform::Suchform(const QString& form) {
    const auto n = static_cast<std::size_t>(form.size());
    laenge = static_cast<std::uint8_t>(std::min(n, Kurz));
    std::copy_n(reinterpret_cast<const char16_t*>(form.utf16()), laenge, kurz);
    if (n > Kurz) ganz = form;
}

Suchform Suchform::Von(const QString& name) {
    // Most nicks are ASCII: their form is their letters in lower case.
    const char16_t* z = reinterpret_cast<const char16_t*>(name.utf16());
    const auto n = static_cast<std::size_t>(name.size());
    if (std::any_of(z, z + n, [](char16_t c) { return c >= 0x80; })) return Suchform(Sortierform(name));
    auto Klein = [](char16_t c) { return static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c); };
    Suchform f;
    f.laenge = static_cast<std::uint8_t>(std::min(n, Kurz));
    std::transform(z, z + f.laenge, f.kurz, Klein);
    if (n > Kurz) {
        f.ganz = QString(static_cast<qsizetype>(n), Qt::Uninitialized);
        std::transform(z, z + n, reinterpret_cast<char16_t*>(f.ganz.data()), Klein);
    }
    return f;
}

std::u16string_view Suchform::Sicht() const {
    if (ganz.isNull()) return {kurz, laenge};
    return {reinterpret_cast<const char16_t*>(ganz.utf16()), static_cast<std::size_t>(ganz.size())};
}

// As QString::compare: unit by unit, a shorter form before a longer one it
// begins.
int Vergleich(const Suchform& a, const Suchform& b) {
    const std::size_t n = std::min(a.laenge, b.laenge);
    for (std::size_t i = 0; i < n; ++i)
        if (a.kurz[i] != b.kurz[i]) return a.kurz[i] < b.kurz[i] ? -1 : 1;
    return a.Sicht().compare(b.Sicht());
}

bool RangVor::operator()(const Rang& a, const Rang& b) const {
    if (a.teil != b.teil) return a.teil < b.teil;
    if (a.folge != b.folge) return a.folge < b.folge;
    if (const int k = Vergleich(a.form, b.form); k != 0) return k < 0;
    if (const int k = QString::compare(a.text, b.text, Qt::CaseInsensitive); k != 0) return k < 0;
    if (const int k = QString::compare(a.text, b.text); k != 0) return k < 0;
    return a.nummer < b.nummer;
}

Reihe::Reihe() : kennung_(NeueKennung()) {}

Reihe::Reihe(const Reihe& o) : kennung_(NeueKennung()) { *this = o; }

Reihe& Reihe::operator=(const Reihe& o) {
    if (this == &o) return *this;
    // The rows as they are shown; a refresh of the other under way is not
    // taken.
    je_.clear();
    zeilen_.clear();
    neu_.clear();
    weg_.clear();
    fort_.clear();
    je_.reserve(o.zeilen_.size());
    zeilen_.reserve(o.zeilen_.size());
    for (const Eintrag* e : o.zeilen_) {
        Eintrag& kopie = je_.emplace(e->rang.nummer, Eintrag{e->rang, false, false}).first->second;
        zeilen_.push_back(&kopie);
    }
    journal_.clear();
    anfang_ = 0;
    kennung_ = NeueKennung();
    return *this;
}

Reihe::Schub::Schub(Reihe& r) : r_(r) {
    r_.schub_ = true;
    r_.ungenannt_ = false;
    r_.schubVorher_ = r_.size();
    r_.schubZahl_ = 0;
}

Reihe::Schub::~Schub() {
    r_.Einfuegen();
    r_.schub_ = r_.ungenannt_ = false;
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

void Reihe::Sortieren(Zeilen& eintraege) {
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
    for (Eintrag* e : eintraege) {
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
    for (std::size_t i = 0; i < s.size(); ++i) eintraege[i] = s[i].e;
}

std::size_t Reihe::Platz(const Eintrag& e) const {
    return static_cast<std::size_t>(std::lower_bound(zeilen_.begin(), zeilen_.end(), &e, EintragVor()) - zeilen_.begin());
}

void Reihe::Setzen(std::uint64_t nummer, int teil, std::uint64_t folge, const std::string& text) {
    const auto alt = je_.find(nummer);
    if (alt != je_.end()) {
        const Rang& r = alt->second.rang;
        if (r.teil == teil && r.folge == folge && r.roh == text) return;
        Entfernen(nummer);
    }
    Eintrag e;
    Rang& r = e.rang;
    r.teil = teil;
    r.folge = folge;
    r.text = Zeilentext(text);
    // A list in the order of coming needs no reader's form.
    if (folge == 0) r.form = Suchform::Von(r.text);
    r.nummer = nummer;
    r.roh = text;
    e.schwebt = schub_;
    Eintrag& neu = je_.emplace(nummer, std::move(e)).first->second;
    if (schub_) {
        ++schubZahl_;
        neu_.push_back(&neu);
        return;
    }
    const std::size_t stelle = Platz(neu);
    zeilen_.insert(zeilen_.begin() + static_cast<std::ptrdiff_t>(stelle), &neu);
    Notieren(true, stelle, text);
}

void Reihe::Entfernen(std::uint64_t nummer) {
    const auto alt = je_.find(nummer);
    if (alt == je_.end()) return;
    Eintrag& e = alt->second;
    if (schub_) {
        // The entry stays where the rows or the refresh's new entries point
        // to it until the refresh ends.
        ++schubZahl_;
        if (!e.schwebt) weg_.push_back(Platz(e));
        e.fort = true;
        fort_.push_back(je_.extract(alt));
        return;
    }
    const std::size_t stelle = Platz(e);
    Notieren(false, stelle, {});
    zeilen_.erase(zeilen_.begin() + static_cast<std::ptrdiff_t>(stelle));
    je_.erase(alt);
}

void Reihe::Einfuegen() {
    if (schubZahl_ == 0 && !ungenannt_) return;
    // Readers fill anew after a refresh of many changes (and after one
    // that emptied the list): the changes are not noted.
    const bool nennen = !ungenannt_ && !Viele(schubZahl_, schubVorher_);
    if (!nennen && !ungenannt_) {
        anfang_ = Stand() + 1;
        journal_.clear();
    }
    std::erase_if(neu_, [](const Eintrag* e) { return e->fort; });
    Sortieren(neu_);
    std::sort(weg_.begin(), weg_.end());
    Zeilen alt;
    alt.swap(zeilen_);
    zeilen_.reserve(alt.size() - weg_.size() + neu_.size());
    // One sweep: the old rows in their order, those taken out left out,
    // each new entry put in before the first old row that sorts after it.
    // A change is noted at its row as the rows stand when it is made, the
    // rows before it already changed and those after it not yet.
    std::size_t i = 0, w = 0;
    auto Bis = [&](std::size_t ende) {
        while (i < ende) {
            const std::size_t halt = w < weg_.size() && weg_[w] < ende ? weg_[w] : ende;
            zeilen_.insert(zeilen_.end(), alt.begin() + static_cast<std::ptrdiff_t>(i),
                           alt.begin() + static_cast<std::ptrdiff_t>(halt));
            i = halt;
            if (i == ende) break;
            if (nennen) Notieren(false, zeilen_.size(), {});
            ++i;
            ++w;
        }
    };
    for (Eintrag* e : neu_) {
        Bis(static_cast<std::size_t>(
            std::lower_bound(alt.begin() + static_cast<std::ptrdiff_t>(i), alt.end(), e, EintragVor()) - alt.begin()));
        if (nennen) Notieren(true, zeilen_.size(), e->rang.roh);
        zeilen_.push_back(e);
        e->schwebt = false;
    }
    Bis(alt.size());
    neu_.clear();
    weg_.clear();
    fort_.clear();
    schubZahl_ = 0;
}

void Reihe::Leeren() {
    je_.clear();
    zeilen_.clear();
    neu_.clear();
    weg_.clear();
    fort_.clear();
    // Readers fill anew: the changes before are of no use to them.
    anfang_ = Stand() + 1;
    journal_.clear();
    // And so they do after the rest of a refresh under way.
    if (schub_) ungenannt_ = true;
}

std::size_t Reihe::Stelle(const std::string& text) const {
    Eintrag e;
    e.rang.text = Zeilentext(text);
    e.rang.form = Suchform::Von(e.rang.text);
    const auto it = std::lower_bound(zeilen_.begin(), zeilen_.end(), &e, EintragVor());
    return it != zeilen_.end() && (*it)->rang.roh == text ? static_cast<std::size_t>(it - zeilen_.begin()) : size();
}

bool Reihe::Seit(std::uint64_t stand, std::span<const Aenderung>& aenderungen) const {
    if (stand < anfang_ || stand > Stand()) return false;
    aenderungen = std::span<const Aenderung>(journal_).subspan(static_cast<std::size_t>(stand - anfang_));
    return true;
}

}  // namespace dozo
