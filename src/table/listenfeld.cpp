#include "table/listenfeld.h"

#include <QListWidget>
#include <QStringList>

namespace dozo {

bool ListenfeldFolgen(QListWidget* w, const Zeilenquelle& quelle, Zeilenstand& gelesen) {
    const bool gleich = gelesen.kennung == quelle.Kennung() && w->count() == gelesen.zeilen;
    // Most refreshes bring a chat line and the same lists.
    if (gleich && gelesen.stand == quelle.Stand()) return false;
    const bool gefolgt =
        gleich && quelle.Seit(gelesen.stand, static_cast<std::size_t>(w->count()),
                              [w](bool dazu, std::size_t stelle, const QString& text) {
                                  const int zeile = static_cast<int>(stelle);
                                  if (dazu)
                                      w->insertItem(zeile, text);
                                  else
                                      delete w->takeItem(zeile);
                              });
    if (!gefolgt) {
        w->clear();
        // In pieces: the rows of a long list go in with few notices to the
        // view, and no list of them all is built beside the box.
        constexpr qsizetype Stueck = 2048;
        QStringList stueck;
        stueck.reserve(Stueck);
        quelle.Alle([&](const QString& e) {
            stueck << e;
            if (stueck.size() < Stueck) return;
            w->addItems(stueck);
            stueck.clear();
        });
        if (!stueck.isEmpty()) w->addItems(stueck);
    }
    gelesen = {quelle.Kennung(), quelle.Stand(), w->count()};
    return true;
}

}  // namespace dozo
