#pragma once
// A list view that follows a list row by row: a refresh of a long list that
// changed in a few entries costs those rows, and a refill costs a copy of
// the entries' texts (shared, not copied), no item per row.
#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace dozo {

// A list that notes each of its changes with its place, for the list
// views that show it.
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

// The rows of a list as far as they have been followed.
class Zeilenmodell : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& i, int rolle) const override;

    // Brings the rows to the list: row by row from the stand seen last,
    // every other row staying the row it was (and a view's selection on
    // it); filled anew when that is not to be had (another list, the
    // changes gone or too many). Whether any row changed.
    bool Folgen(const Zeilenquelle& quelle);
    int Zeilen() const;
    // The row's text; empty for a row that is not there.
    QString Text(int zeile) const;

private:
    // The changes are followed in one sweep over the rows while they come
    // in order (each at or after the row of the one before): the rows
    // before the change are the new ones (neu_), the rows after it the old
    // ones not yet passed (zeilen_ from alt_ on), so that no change moves
    // the rows after it. Changes at neighbouring rows are told the view
    // as one (the run: where it begins, the rows it puts in or the number
    // it takes out). A change before the sweep's place ends the sweep and
    // begins another.
    enum class Lauf { Keiner, Dazu, Weg };
    bool Schritt(bool dazu, std::size_t stelle, const QString& text);
    void LaufSagen();
    // The sweep passes so many old rows, which stay as they are.
    void Weiter(qsizetype zeilen);
    void ZugBeenden();

    QList<QString> zeilen_;
    QList<QString> neu_;
    qsizetype alt_ = 0;
    bool imZug_ = false;
    Lauf lauf_ = Lauf::Keiner;
    int laufAnfang_ = 0, laufWeg_ = 0;
    QList<QString> laufDazu_;
    bool gelesen_ = false;
    std::uint64_t kennung_ = 0, stand_ = 0;
};

// A list view of its own rows, of one line each. It tells when its chosen
// row changed, as a list box does; blocking its signals silences that.
class Zeilenliste : public QListView {
    Q_OBJECT
public:
    explicit Zeilenliste(QWidget* eltern = nullptr);
    bool Folgen(const Zeilenquelle& quelle) { return modell_->Folgen(quelle); }
    int Zeilen() const { return modell_->Zeilen(); }
    QString Text(int zeile) const { return modell_->Text(zeile); }
    // The chosen row (-1: none) and its text (empty: none).
    int Zeile() const;
    QString Gewaehlt() const { return Text(Zeile()); }
    // The first row with this text; -1 when there is none.
    int Suchen(const QString& text) const;
    // Chooses the row alone; -1 chooses none.
    void Waehlen(int zeile);

signals:
    void gewechselt(int zeile, const QString& text);

protected:
    void currentChanged(const QModelIndex& jetzt, const QModelIndex& vorher) override;

private:
    Zeilenmodell* modell_;
};

}  // namespace dozo
