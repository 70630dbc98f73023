#pragma once
// A list the windows show, kept in its order while its entries come and
// go: an entry's place is found, and an entry put in or taken out, in time
// that grows with the log of the entries, never with the entries. Each
// change is noted with its place, so that a list box follows it row by
// row instead of comparing the whole list.
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dozo {

// A name as a German reader looks it up: without regard to case, and an
// umlaut or an accented letter as its base letter ("ß" as "ss").
QString Sortierform(const QString& name);

// An entry's place: first by its part of the list and its rank there (the
// order of coming), then as a German reader looks names up; names alike so
// come plain before accented ("Anne" before "Änne"), then capitals first,
// so the order never depends on the order of arrival. The number of the
// person it shows keeps two alike entries apart.
// A reader's form, its first units kept in the entry itself: most
// comparisons are decided there, without a look at another place in
// memory (a tree of thousands compares each new entry some fifteen times).
struct Suchform {
    static constexpr std::size_t Kurz = 14;
    char16_t kurz[Kurz] = {};
    std::uint8_t laenge = 0;  // units in kurz
    QString ganz;             // the whole form, when it is longer
    Suchform() = default;
    explicit Suchform(const QString& form);
    std::u16string_view Sicht() const;
};
int Vergleich(const Suchform& a, const Suchform& b);

struct Rang {
    int teil = 0;
    std::uint64_t folge = 0;
    Suchform form;
    QString text;
    std::uint64_t nummer = 0;
    std::string roh;  // the entry as shown
};
struct RangVor {
    bool operator()(const Rang& a, const Rang& b) const;
};

class Reihe {
    using Baum = __gnu_pbds::tree<Rang, __gnu_pbds::null_type, RangVor, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

public:
    // One change: the entry put in at that place, or the one there taken out.
    struct Aenderung {
        bool dazu = false;
        std::size_t stelle = 0;
        std::string text;
    };
    // How many changes are kept for readers that lag behind: as many as
    // twice the people the lobby records, so that a burst of comings and
    // goings is followed row by row. A reader further behind fills anew.
    static constexpr std::size_t Gedaechtnis = 40000;
    // Whether a reader that shows so many rows and lags behind by so many
    // changes fills anew: a row put in or taken out moves the rows after
    // it, so changes of a good part of the list cost less filled anew (the
    // first filling above all).
    static constexpr bool Viele(std::size_t aenderungen, std::size_t zeilen) {
        return aenderungen > zeilen / 4 + 16;
    }
    // The changes of one refresh. Once they are Viele for the list as it
    // was before them, every reader fills anew, so the rest are not noted
    // one by one (finding an entry's place costs as much as putting it in).
    class Schub {
    public:
        explicit Schub(Reihe& r);
        ~Schub();
        Schub(const Schub&) = delete;
        Schub& operator=(const Schub&) = delete;

    private:
        Reihe& r_;
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(Baum::const_iterator i) : i_(i) {}
        const std::string& operator*() const { return i_->roh; }
        const std::string* operator->() const { return &i_->roh; }
        // The entry as a list box shows it.
        const QString& Zeile() const { return i_->text; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            auto v = *this;
            ++i_;
            return v;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        Baum::const_iterator i_;
    };

    using value_type = std::string;
    using iterator = const_iterator;

    Reihe();
    Reihe(const Reihe& o);
    Reihe& operator=(const Reihe& o);

    // The person's entry at its place: put in, moved there, or left where
    // it is when it is the same.
    void Setzen(std::uint64_t nummer, int teil, std::uint64_t folge, const std::string& text);
    // The entry of a person who is not in the list (any longer).
    void Entfernen(std::uint64_t nummer);
    // Empty; a reader fills anew.
    void Leeren();
    bool Hat(std::uint64_t nummer) const { return je_.count(nummer) != 0; }

    std::size_t size() const { return baum_.size(); }
    bool empty() const { return baum_.empty(); }
    const std::string& operator[](std::size_t i) const { return baum_.find_by_order(i)->roh; }
    // The place of the entry with this text in a sorted list (part 0, no
    // rank), or size() when there is none.
    std::size_t Stelle(const std::string& text) const;
    const_iterator begin() const { return const_iterator(baum_.begin()); }
    const_iterator end() const { return const_iterator(baum_.end()); }
    std::vector<std::string> Eintraege() const { return {begin(), end()}; }
    friend bool operator==(const Reihe& r, const std::vector<std::string>& v) {
        return r.size() == v.size() && std::equal(v.begin(), v.end(), r.begin());
    }

    // For a reader that follows the list: which list it is (a copy is
    // another), how many changes it has had, and the changes after a
    // stand the reader saw; false when they are no longer kept.
    std::uint64_t Kennung() const { return kennung_; }
    std::uint64_t Stand() const { return anfang_ + journal_.size(); }
    bool Seit(std::uint64_t stand, std::span<const Aenderung>& aenderungen) const;

private:
    // Whether the next change is noted with its place.
    bool Vermerken();
    void Notieren(bool dazu, std::size_t stelle, const std::string& text);

    Baum baum_;
    // Each person's entry in the tree (its place in memory stays while
    // others come and go).
    std::unordered_map<std::uint64_t, Baum::iterator> je_;
    std::vector<Aenderung> journal_;
    std::uint64_t anfang_ = 0;  // the stand before journal_'s first change
    std::uint64_t kennung_;
    // The refresh under way: the entries before it, its changes so far,
    // and whether readers fill anew after it.
    bool schub_ = false, ungenannt_ = false;
    std::size_t schubVorher_ = 0, schubZahl_ = 0;
};

}  // namespace dozo
