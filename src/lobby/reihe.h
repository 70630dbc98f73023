#pragma once
// A list the windows show, kept in its order while its entries come and
// go. The changes of one refresh go in at its end, together: they are
// sorted once and merged into the rows in one sweep, so that a refresh
// costs what its changes cost and one pass over the rows, however many
// they are. Each change is noted with its place, so that a list box
// follows it row by row instead of comparing the whole list.
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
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
// memory (sorting thousands compares each entry some fifteen times).
struct Suchform {
    static constexpr std::size_t Kurz = 14;
    char16_t kurz[Kurz] = {};
    std::uint8_t laenge = 0;  // units in kurz
    QString ganz;             // the whole form, when it is longer
    Suchform() = default;
    explicit Suchform(const QString& form);
    // The form of a name (Sortierform), made without a text of its own
    // where it fits into kurz.
    static Suchform Von(const QString& name);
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
    struct Eintrag {
        Rang rang;
        bool schwebt = false;  // put in by the refresh under way, not yet in the rows
        bool fort = false;     // taken out by it
    };
    using Zeilen = std::vector<Eintrag*>;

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
    // changes fills anew: changes of a good part of the list cost less
    // filled anew (the first filling above all).
    static constexpr bool Viele(std::size_t aenderungen, std::size_t zeilen) {
        return aenderungen > zeilen / 4 + 16;
    }
    // The changes of one refresh: while it lasts they are gathered, and the
    // list shows them once it ends, all merged in at once. Once they are
    // Viele for the list as it was before them, every reader fills anew,
    // and they are not noted one by one.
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
        explicit const_iterator(Zeilen::const_iterator i) : i_(i) {}
        const std::string& operator*() const { return (*i_)->rang.roh; }
        const std::string* operator->() const { return &**this; }
        // The entry as a list box shows it.
        const QString& Zeile() const { return (*i_)->rang.text; }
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
        Zeilen::const_iterator i_;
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

    std::size_t size() const { return zeilen_.size(); }
    bool empty() const { return zeilen_.empty(); }
    const std::string& operator[](std::size_t i) const { return zeilen_[i]->rang.roh; }
    // The place of the entry with this text in a sorted list (part 0, no
    // rank), or size() when there is none.
    std::size_t Stelle(const std::string& text) const;
    const_iterator begin() const { return const_iterator(zeilen_.begin()); }
    const_iterator end() const { return const_iterator(zeilen_.end()); }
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
    void Notieren(bool dazu, std::size_t stelle, const std::string& text);
    // The place of an entry in the rows.
    std::size_t Platz(const Eintrag& e) const;
    // The refresh's changes merged into the rows.
    void Einfuegen();
    static void Sortieren(Zeilen& eintraege);

    // Every entry, by the number of its person; an entry keeps its place
    // in memory while others come and go, and the rows point to them.
    std::unordered_map<std::uint64_t, Eintrag> je_;
    Zeilen zeilen_;
    std::vector<Aenderung> journal_;
    std::uint64_t anfang_ = 0;  // the stand before journal_'s first change
    std::uint64_t kennung_;
    // The refresh under way: the entries before it, its changes so far,
    // whether readers fill anew after it, the entries it put in (not yet
    // in the rows) and the rows of those it took out, which it keeps until
    // its end.
    bool schub_ = false, ungenannt_ = false;
    std::size_t schubVorher_ = 0, schubZahl_ = 0;
    Zeilen neu_;
    std::vector<std::size_t> weg_;
    std::vector<std::unordered_map<std::uint64_t, Eintrag>::node_type> fort_;
};

}  // namespace dozo
