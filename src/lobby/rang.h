#pragma once
// The order of a list's entries as a German reader looks names up.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    // The form of a name (Sortierform), made the short way for ASCII.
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

}  // namespace dozo
