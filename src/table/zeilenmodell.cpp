#include "table/zeilenmodell.h"

#include <QItemSelectionModel>

namespace dozo {

int Zeilenmodell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : Zeilen(); }

int Zeilenmodell::Zeilen() const {
    return static_cast<int>(imZug_ ? neu_.size() + zeilen_.size() - alt_ : zeilen_.size());
}

QVariant Zeilenmodell::data(const QModelIndex& i, int rolle) const {
    if (!i.isValid() || i.row() >= Zeilen() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole)) return {};
    return Text(i.row());
}

QString Zeilenmodell::Text(int zeile) const {
    if (zeile < 0 || zeile >= Zeilen()) return {};
    if (!imZug_) return zeilen_[zeile];
    return zeile < neu_.size() ? neu_[zeile] : zeilen_[alt_ + zeile - neu_.size()];
}

void Zeilenmodell::LaufSagen() {
    if (lauf_ == Lauf::Dazu) {
        beginInsertRows({}, laufAnfang_, laufAnfang_ + static_cast<int>(laufDazu_.size()) - 1);
        neu_.append(std::move(laufDazu_));
        laufDazu_.clear();
        endInsertRows();
    } else if (lauf_ == Lauf::Weg) {
        beginRemoveRows({}, laufAnfang_, laufAnfang_ + laufWeg_ - 1);
        alt_ += laufWeg_;
        endRemoveRows();
    }
    lauf_ = Lauf::Keiner;
}

void Zeilenmodell::Weiter(qsizetype zeilen) {
    // A row passed is read no more where it was.
    for (qsizetype i = alt_; i < alt_ + zeilen; ++i) neu_.append(std::move(zeilen_[i]));
    alt_ += zeilen;
}

void Zeilenmodell::ZugBeenden() {
    if (!imZug_) return;
    LaufSagen();
    // The rows not passed stay as they are: nothing to tell the view.
    Weiter(zeilen_.size() - alt_);
    zeilen_ = std::move(neu_);
    neu_.clear();
    alt_ = 0;
    imZug_ = false;
}

bool Zeilenmodell::Schritt(bool dazu, std::size_t stelle, const QString& text) {
    // The rows as the changes so far leave them, the run not yet told
    // among them.
    const std::size_t laufDazu = lauf_ == Lauf::Dazu ? static_cast<std::size_t>(laufDazu_.size()) : 0;
    const std::size_t laufWeg = lauf_ == Lauf::Weg ? static_cast<std::size_t>(laufWeg_) : 0;
    const std::size_t da = static_cast<std::size_t>(Zeilen()) + laufDazu - laufWeg;
    // A change at a row that is not there is not followed.
    if (stelle > da || (!dazu && stelle == da)) return false;
    const auto zeile = static_cast<int>(stelle);
    if (dazu && lauf_ == Lauf::Dazu && zeile == laufAnfang_ + static_cast<int>(laufDazu_.size())) {
        laufDazu_.append(text);
        return true;
    }
    if (!dazu && lauf_ == Lauf::Weg && zeile == laufAnfang_) {
        ++laufWeg_;
        return true;
    }
    LaufSagen();
    if (imZug_ && zeile < neu_.size()) ZugBeenden();
    if (!imZug_) {
        imZug_ = true;
        alt_ = 0;
        neu_.reserve(zeilen_.size() + 16);
    }
    // The rows up to the change's stay the rows they were.
    Weiter(zeile - neu_.size());

    lauf_ = dazu ? Lauf::Dazu : Lauf::Weg;
    laufAnfang_ = zeile;
    if (dazu)
        laufDazu_.append(text);
    else
        laufWeg_ = 1;
    return true;
}

bool Zeilenmodell::Folgen(const Zeilenquelle& quelle) {
    const bool gleich = gelesen_ && kennung_ == quelle.Kennung();
    // Most refreshes bring a chat line and the same lists.
    if (gleich && stand_ == quelle.Stand()) return false;
    bool daneben = false;
    const bool gefolgt =
        gleich && quelle.Seit(stand_, static_cast<std::size_t>(zeilen_.size()),
                              [this, &daneben](bool dazu, std::size_t stelle, const QString& text) {
            if (!daneben && !Schritt(dazu, stelle, text)) daneben = true;
        });
    ZugBeenden();
    if (!gefolgt || daneben) {
        // The list is taken anew.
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
