#include "lobby/reihe.h"

#include <algorithm>
#include <atomic>

namespace dozo {

namespace {

std::uint64_t NeueKennung() {
    static std::atomic<std::uint64_t> naechste{1};
    return naechste++;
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

Reihe::Reihe(const Reihe& o) : baum_(o.baum_), kennung_(NeueKennung()) {
    for (auto it = baum_.begin(); it != baum_.end(); ++it) je_.emplace(it->nummer, it);
}

Reihe& Reihe::operator=(const Reihe& o) {
    if (this == &o) return *this;
    baum_ = o.baum_;
    je_.clear();
    for (auto it = baum_.begin(); it != baum_.end(); ++it) je_.emplace(it->nummer, it);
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

Reihe::Schub::~Schub() { r_.schub_ = r_.ungenannt_ = false; }

bool Reihe::Vermerken() {
    if (!schub_) return true;
    if (ungenannt_) return false;
    if (!Viele(++schubZahl_, schubVorher_)) return true;
    // From here on readers fill anew, as after Leeren.
    ungenannt_ = true;
    anfang_ = Stand() + 1;
    journal_.clear();
    return false;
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

void Reihe::Setzen(std::uint64_t nummer, int teil, std::uint64_t folge, const std::string& text) {
    const auto alt = je_.find(nummer);
    if (alt != je_.end()) {
        const Rang& r = *alt->second;
        if (r.teil == teil && r.folge == folge && r.roh == text) return;
        Entfernen(nummer);
    }
    Rang r;
    r.teil = teil;
    r.folge = folge;
    r.text = QString::fromStdString(text);
    // A list in the order of coming needs no reader's form.
    if (folge == 0) r.form = Suchform(Sortierform(r.text));
    r.nummer = nummer;
    r.roh = text;
    const auto platz = baum_.insert(std::move(r)).first;
    if (Vermerken()) Notieren(true, baum_.order_of_key(*platz), text);
    je_.emplace(nummer, platz);
}

void Reihe::Entfernen(std::uint64_t nummer) {
    const auto alt = je_.find(nummer);
    if (alt == je_.end()) return;
    if (Vermerken()) Notieren(false, baum_.order_of_key(*alt->second), {});
    baum_.erase(alt->second);
    je_.erase(alt);
}

void Reihe::Leeren() {
    baum_.clear();
    je_.clear();
    // Readers fill anew: the changes before are of no use to them.
    anfang_ = Stand() + 1;
    journal_.clear();
    // And so they do after the rest of a refresh under way.
    if (schub_) ungenannt_ = true;
}

std::size_t Reihe::Stelle(const std::string& text) const {
    Rang r;
    r.text = QString::fromStdString(text);
    r.form = Suchform(Sortierform(r.text));
    const auto it = baum_.lower_bound(r);
    return it != baum_.end() && it->roh == text ? baum_.order_of_key(*it) : size();
}

bool Reihe::Seit(std::uint64_t stand, std::span<const Aenderung>& aenderungen) const {
    if (stand < anfang_ || stand > Stand()) return false;
    aenderungen = std::span<const Aenderung>(journal_).subspan(static_cast<std::size_t>(stand - anfang_));
    return true;
}

}  // namespace dozo
