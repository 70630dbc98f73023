#include "table/zeilenmodell.h"

#include <QItemSelectionModel>

namespace dozo {

int Zeilenmodell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : Zeilen(); }

QVariant Zeilenmodell::data(const QModelIndex& i, int rolle) const {
    if (!i.isValid() || i.row() >= Zeilen() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole)) return {};
    return zeilen_[i.row()];
}

QString Zeilenmodell::Text(int zeile) const { return zeile >= 0 && zeile < Zeilen() ? zeilen_[zeile] : QString(); }

bool Zeilenmodell::Folgen(const Zeilenquelle& quelle) {
    const bool gleich = gelesen_ && kennung_ == quelle.Kennung();
    // Most refreshes bring a chat line and the same lists.
    if (gleich && stand_ == quelle.Stand()) return false;
    // A change at a row that is not there is not followed: the list is
    // taken anew.
    bool daneben = false;
    const bool gefolgt =
        gleich && quelle.Seit(stand_, static_cast<std::size_t>(zeilen_.size()),
                              [this, &daneben](bool dazu, std::size_t stelle, const QString& text) {
            const auto zeile = static_cast<int>(stelle);
            if (daneben || stelle > static_cast<std::size_t>(zeilen_.size()) || (!dazu && zeile == Zeilen())) {
                daneben = true;
                return;
            }
            if (dazu) {
                beginInsertRows({}, zeile, zeile);
                zeilen_.insert(zeile, text);
                endInsertRows();
            } else {
                beginRemoveRows({}, zeile, zeile);
                zeilen_.remove(zeile);
                endRemoveRows();
            }
        });
    if (!gefolgt || daneben) {
        beginResetModel();
        zeilen_.clear();
        quelle.Alle([this](const QString& e) { zeilen_.append(e); });
        endResetModel();
    }
    gelesen_ = true;
    kennung_ = quelle.Kennung();
    stand_ = quelle.Stand();
    return true;
}

Zeilenliste::Zeilenliste(QWidget* eltern) : QListView(eltern), modell_(new Zeilenmodell(this)) {
    setModel(modell_);
    // Every entry is one line of text: the view need not measure each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int Zeilenliste::Zeile() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int Zeilenliste::Suchen(const QString& text) const {
    for (int i = 0; i < Zeilen(); ++i)
        if (Text(i) == text) return i;
    return -1;
}

void Zeilenliste::Waehlen(int zeile) {
    selectionModel()->setCurrentIndex(modell_->index(zeile), QItemSelectionModel::ClearAndSelect);
}

void Zeilenliste::currentChanged(const QModelIndex& jetzt, const QModelIndex& vorher) {
    QListView::currentChanged(jetzt, vorher);
    emit gewechselt(jetzt.isValid() ? jetzt.row() : -1, jetzt.isValid() ? Text(jetzt.row()) : QString());
}

}  // namespace dozo
