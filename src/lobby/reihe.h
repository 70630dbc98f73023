#pragma once
// A list the windows show, kept in its order (lobby/rang.h) while its
// entries come and go. The changes of one refresh go in at its end,
// together: they are sorted once and merged into the rows in one sweep, so
// that a refresh costs what its changes cost and one pass over the rows,
// however many they are. Each change is noted with its place, so that a
// list box follows it row by row instead of comparing the whole list.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

class QString;

namespace dozo {

class Reihe {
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
        const_iterator(const Reihe& r, std::size_t i) : r_(&r), i_(i) {}
        const std::string& operator*() const { return (*r_)[i_]; }
        const std::string* operator->() const { return &**this; }
        // The entry as a list box shows it.
        const QString& Zeile() const { return r_->Zeile(i_); }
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
        const Reihe* r_ = nullptr;
        std::size_t i_ = 0;
    };

    using value_type = std::string;
    using iterator = const_iterator;

    Reihe();
    Reihe(const Reihe& o);
    Reihe& operator=(const Reihe& o);
    ~Reihe();

    // The person's entry at its place: put in, moved there, or left where
    // it is when it is the same.
    void Setzen(std::uint64_t nummer, int teil, std::uint64_t folge, const std::string& text);
    // The entry of a person who is not in the list (any longer).
    void Entfernen(std::uint64_t nummer);
    // Empty; a reader fills anew.
    void Leeren();
    bool Hat(std::uint64_t nummer) const;

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const std::string& operator[](std::size_t i) const;
    // The entry as a list box shows it.
    const QString& Zeile(std::size_t i) const;
    // The place of the entry with this text in a sorted list (part 0, no
    // rank), or size() when there is none.
    std::size_t Stelle(const std::string& text) const;
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, size()); }
    std::vector<std::string> Eintraege() const { return {begin(), end()}; }
    friend bool operator==(const Reihe& r, const std::vector<std::string>& v) {
        if (r.size() != v.size()) return false;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (r[i] != v[i]) return false;
        return true;
    }

    // For a reader that follows the list: which list it is (a copy is
    // another), how many changes it has had, and the changes after a
    // stand the reader saw; false when they are no longer kept.
    std::uint64_t Kennung() const { return kennung_; }
    std::uint64_t Stand() const { return anfang_ + journal_.size(); }
    bool Seit(std::uint64_t stand, std::span<const Aenderung>& aenderungen) const;

private:
    struct Innen;
    void Notieren(bool dazu, std::size_t stelle, const std::string& text);
    // The refresh's changes merged into the rows.
    void Einfuegen();

    // The entries and the rows, the refresh under way among them (owned;
    // kept out of this header, which many files read, with the order's
    // Qt types).
    Innen* innen_;
    std::vector<Aenderung> journal_;
    std::uint64_t anfang_ = 0;  // the stand before journal_'s first change
    std::uint64_t kennung_;
};

}  // namespace dozo
