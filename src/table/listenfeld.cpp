#include "table/listenfeld.h"

#include <QHash>
#include <QListWidget>

namespace dozo {

namespace {

void NeuFuellen(QListWidget* w, const QStringList& eintraege) {
    w->clear();
    w->addItems(eintraege);
}

}  // namespace

bool ListenfeldAngleichen(QListWidget* w, const QStringList& eintraege) {
    QHash<QString, int> stelle;
    stelle.reserve(eintraege.size());
    for (int i = 0; i < eintraege.size(); ++i) {
        // An entry twice cannot be told from itself: drawn anew.
        if (stelle.contains(eintraege[i])) {
            NeuFuellen(w, eintraege);
            return true;
        }
        stelle.insert(eintraege[i], i);
    }
    bool geaendert = false;
    // The rows that stay must stand in the entries' order.
    int vorige = -1;
    for (int r = w->count() - 1; r >= 0; --r) {
        const auto s = stelle.constFind(w->item(r)->text());
        if (s == stelle.constEnd()) {
            delete w->takeItem(r);
            geaendert = true;
        }
    }
    for (int r = 0; r < w->count(); ++r) {
        const int s = stelle.value(w->item(r)->text());
        if (s <= vorige) {
            NeuFuellen(w, eintraege);
            return true;
        }
        vorige = s;
    }
    // Now every row is an entry, in order: the missing entries go between them.
    int r = 0;
    for (int i = 0; i < eintraege.size(); ++i) {
        if (r < w->count() && w->item(r)->text() == eintraege[i]) {
            ++r;
            continue;
        }
        w->insertItem(r++, eintraege[i]);
        geaendert = true;
    }
    return geaendert;
}

}  // namespace dozo
