#include "lobby/reihe.h"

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
    form.reserve(name.size());
    for (QChar z : name) {
        if (z == QChar(0xDF)) {
            form += u"ss";
            continue;
        }
        while (z.decompositionTag() == QChar::Canonical) z = z.decomposition().at(0);
        form += z.toCaseFolded();
    }
    return form;
}

bool RangVor::operator()(const Rang& a, const Rang& b) const {
    if (a.teil != b.teil) return a.teil < b.teil;
    if (a.folge != b.folge) return a.folge < b.folge;
    if (const int k = QString::compare(a.form, b.form); k != 0) return k < 0;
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
    if (folge == 0) r.form = Sortierform(r.text);
    r.nummer = nummer;
    r.roh = text;
    const auto platz = baum_.insert(std::move(r)).first;
    Notieren(true, baum_.order_of_key(*platz), text);
    je_.emplace(nummer, platz);
}

void Reihe::Entfernen(std::uint64_t nummer) {
    const auto alt = je_.find(nummer);
    if (alt == je_.end()) return;
    Notieren(false, baum_.order_of_key(*alt->second), {});
    baum_.erase(alt->second);
    je_.erase(alt);
}

void Reihe::Leeren() {
    baum_.clear();
    je_.clear();
    // Readers fill anew: the changes before are of no use to them.
    anfang_ = Stand() + 1;
    journal_.clear();
}

std::size_t Reihe::Stelle(const std::string& text) const {
    Rang r;
    r.text = QString::fromStdString(text);
    r.form = Sortierform(r.text);
    const auto it = baum_.lower_bound(r);
    return it != baum_.end() && it->roh == text ? baum_.order_of_key(*it) : size();
}

bool Reihe::Seit(std::uint64_t stand, std::span<const Aenderung>& aenderungen) const {
    if (stand < anfang_ || stand > Stand()) return false;
    aenderungen = std::span<const Aenderung>(journal_).subspan(static_cast<std::size_t>(stand - anfang_));
    return true;
}

}  // namespace dozo
