#pragma once
// A list box that follows a list row by row: a refresh of a long list that
// changed in a few entries costs those rows, not a refill that lays out and
// measures every item anew.
#include <QStringList>

class QListWidget;

namespace dozo {

// Brings the rows of the list box to the entries: rows whose entry is gone
// are taken out, new entries go in at their places, every other row stays
// the item it was (and keeps its selection). The entries and the rows are
// expected to keep the order of what they share, as a sorted list or one in
// the order of coming does; where they do not, the box is filled anew.
// Whether anything changed. The caller blocks the box's signals if it must.
bool ListenfeldAngleichen(QListWidget* w, const QStringList& eintraege);

}  // namespace dozo
