// A list view follows its list row by row, and fills anew where it cannot.
#include <gtest/gtest.h>

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStringList>
#include <vector>

#include "table/zeilenmodell.h"

namespace dozo {
namespace {

// A list as a source: its rows and its changes since stand 0, kept or not.
struct Liste : Zeilenquelle {
    struct Schritt {
        bool dazu;
        std::size_t stelle;
        QString text;
    };
    std::uint64_t kennung = 1;
    QStringList zeilen{"a", "b", "c"};
    std::vector<Schritt> schritte;  // schritte[i] took stand i to i + 1
    bool behalten = true;

    std::uint64_t Kennung() const override { return kennung; }
    std::uint64_t Stand() const override { return schritte.size(); }
    bool Seit(std::uint64_t stand, std::size_t, const Zug& zug) const override {
        if (!behalten) return false;
        for (std::size_t i = stand; i < schritte.size(); ++i) zug(schritte[i].dazu, schritte[i].stelle, schritte[i].text);
        return true;
    }
    void Alle(const std::function<void(const QString&)>& eintrag) const override {
        for (const QString& z : zeilen) eintrag(z);
    }
    void Dazu(int stelle, const QString& text) {
        zeilen.insert(stelle, text);
        schritte.push_back({true, static_cast<std::size_t>(stelle), text});
    }
    void Weg(int stelle) {
        schritte.push_back({false, static_cast<std::size_t>(stelle), zeilen[stelle]});
        zeilen.removeAt(stelle);
    }
};

QStringList Gezeigt(const Zeilenliste& l) {
    QStringList s;
    for (int i = 0; i < l.Zeilen(); ++i) s << l.Text(i);
    return s;
}

TEST(Zeilenliste, FolgtZeileFuerZeileOderFuelltNeu) {
    const struct {
        const char* name;
        std::function<void(Liste&)> aendern;
        bool zeilenweise;  // the rows that stayed are the rows they were
    } faelle[] = {
        {"one in before, one out after", [](Liste& q) { q.Dazu(0, "0"); q.Weg(3); }, true},
        {"the chosen row's neighbours go", [](Liste& q) { q.Weg(0); q.Weg(1); }, true},
        {"the changes are no longer kept", [](Liste& q) { q.Dazu(1, "x"); q.behalten = false; }, false},
        {"another list", [](Liste& q) { q.kennung = 2; q.zeilen = {"b", "d"}; }, false},
        {"a change at a row that is not there", [](Liste& q) { q.schritte.push_back({false, 7, "z"}); }, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Liste quelle;
        Zeilenliste liste;
        ASSERT_TRUE(liste.Folgen(quelle));
        EXPECT_FALSE(liste.Folgen(quelle));
        liste.Waehlen(1);
        const QPersistentModelIndex b(liste.model()->index(1, 0));
        QSignalSpy neu(liste.model(), &QAbstractItemModel::modelReset);
        QSignalSpy gewechselt(&liste, &Zeilenliste::gewechselt);
        fall.aendern(quelle);
        ASSERT_TRUE(liste.Folgen(quelle));
        EXPECT_EQ(Gezeigt(liste), quelle.zeilen);
        EXPECT_EQ(neu.count(), fall.zeilenweise ? 0 : 1);
        if (fall.zeilenweise) {
            EXPECT_EQ(liste.Gewaehlt(), "b");
            EXPECT_EQ(liste.currentIndex(), QModelIndex(b));
            EXPECT_EQ(gewechselt.count(), 0);
        } else {
            EXPECT_FALSE(b.isValid());
            EXPECT_EQ(liste.Zeile(), -1);
        }
        EXPECT_FALSE(liste.Folgen(quelle));
    }
}

// The chosen row that goes takes the choice to a neighbour, as a list box
// does, and says so unless its signals are blocked.
TEST(Zeilenliste, DieGewaehlteZeileGeht) {
    for (const bool gesperrt : {false, true}) {
        SCOPED_TRACE(gesperrt ? "blocked" : "not blocked");
        Liste quelle;
        Zeilenliste liste;
        liste.Folgen(quelle);
        liste.Waehlen(1);
        QSignalSpy gewechselt(&liste, &Zeilenliste::gewechselt);
        quelle.Weg(1);
        {
            const QSignalBlocker sperre(gesperrt ? &liste : nullptr);
            liste.Folgen(quelle);
        }
        EXPECT_EQ(liste.Gewaehlt(), "c");
        ASSERT_EQ(gewechselt.count(), gesperrt ? 0 : 1);
        if (!gesperrt) {
            EXPECT_EQ(gewechselt.first().at(1).toString(), "c");
        }
    }
}

}  // namespace
}  // namespace dozo
