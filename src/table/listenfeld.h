#pragma once
// A list box that follows a list row by row: a refresh of a long list that
// changed in a few entries costs those rows, not a refill that lays out and
// measures every item anew.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

class QListWidget;

namespace dozo {

// A list that notes each of its changes with its place, for the list
// boxes that show it.
class Zeilenquelle {
public:
    virtual ~Zeilenquelle() = default;
    // Which list it is (one made anew is another), and how many changes
    // it has had.
    virtual std::uint64_t Kennung() const = 0;
    virtual std::uint64_t Stand() const = 0;
    // The changes after a stand, each in turn to zug: the entry put in at
    // that row, or the row there taken out. False, and nothing given, when
    // they are no longer kept or are so many for a reader that shows so
    // many rows that it fills anew for less.
    using Zug = std::function<void(bool dazu, std::size_t stelle, const QString& text)>;
    virtual bool Seit(std::uint64_t stand, std::size_t zeilen, const Zug& zug) const = 0;
    // Every entry, in order.
    virtual void Alle(const std::function<void(const QString&)>& eintrag) const = 0;
};

// How far a list box has followed its list.
struct Zeilenstand {
    std::uint64_t kennung = 0, stand = 0;
    int zeilen = -1;
};

// Brings the rows of the list box to the list: row by row from the stand
// it saw, every other row staying the item it was (and keeping its
// selection); filled anew when that is not to be had (another list, the
// changes gone or too many, rows changed by another hand). Whether any row
// changed. The caller blocks the box's signals if it must.
bool ListenfeldFolgen(QListWidget* w, const Zeilenquelle& quelle, Zeilenstand& gelesen);

}  // namespace dozo
