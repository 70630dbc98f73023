// A list view follows its list row by row, and fills anew where it cannot.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStringList>
#include <random>
#include <vector>

#include "table/zeilenmodell.h"

namespace dozo {
namespace {

// A list as a source: its rows and its changes since stand 0, kept or not.
struct Liste : Zeilenquelle {
    // One recorded change: dazu is true for an insert at stelle and false for a removal there, and
    // text is the row's text in both cases.
    struct Schritt {
        bool dazu;
        std::size_t stelle;
        QString text;
    };
    // The "another list" case changes this and expects a refill rather than a row-by-row update.
    std::uint64_t kennung = 1;
    QStringList zeilen{"a", "b", "c"};
    std::vector<Schritt> schritte;  // schritte[i] took stand i to i + 1
    // When false, Seit reports the changes as lost, which forces the view to fill anew.
    bool behalten = true;

    std::uint64_t Kennung() const override { return kennung; }
    // The stand is the number of recorded steps, so each Dazu or Weg advances it by one.
    std::uint64_t Stand() const override { return schritte.size(); }
    // Replays the steps from stand onward, in order, through zug and returns true; with stand
    // equal to the count nothing is replayed. The middle parameter is ignored.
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
        // The text is recorded before the row is removed, since afterwards zeilen[stelle] is
        // another row.
        schritte.push_back({false, static_cast<std::size_t>(stelle), zeilen[stelle]});
        zeilen.removeAt(stelle);
    }
};

// Collects the view's texts in row order, for comparison with the source's zeilen.
QStringList Gezeigt(const Zeilenliste& l) {
    QStringList s;
    for (int i = 0; i < l.Zeilen(); ++i) s << l.Text(i);
    return s;
}

// Each case starts from a, b, c with row 1 ("b") chosen and held by a persistent index; a
// row-by-row update must keep both with no model reset and no gewechselt, whereas a refill resets
// the model, invalidates the index and leaves no row chosen. A removal at row 7 of three rows
// cannot be applied, so it also refills.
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
        // Folgen reports whether anything changed: true for the first fill, false when called
        // again with nothing new.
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
        // After a refill the view is at the source's stand, so a further call finds nothing.
        EXPECT_FALSE(liste.Folgen(quelle));
    }
}

// Changes next to each other are told the view as one; changes out of
// order are followed all the same.
TEST(Zeilenliste, NachbarnAlsEineAenderung) {
    const struct {
        const char* name;
        std::function<void(Liste&)> aendern;
        int dazu, weg;  // the view's signals
    } faelle[] = {
        {"three in side by side, two out side by side",
         [](Liste& q) { q.Dazu(1, "x"); q.Dazu(2, "y"); q.Dazu(3, "z"); q.Weg(5); q.Weg(5); }, 1, 1},
        {"in and out at rows apart", [](Liste& q) { q.Dazu(0, "x"); q.Weg(2); q.Dazu(3, "y"); }, 2, 1},
        {"one put in and taken out again", [](Liste& q) { q.Dazu(1, "x"); q.Weg(1); }, 1, 1},
        {"the later before the earlier", [](Liste& q) { q.Dazu(4, "x"); q.Dazu(0, "y"); q.Weg(5); }, 2, 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Liste quelle;
        // Example for the first case: after x, y, z go in at 1 to 3 the rows are a x y z b c d e
        // f; Weg(5) removes c, then Weg(5) removes d, which sat next to it, so there is one
        // removal signal.
        quelle.zeilen = {"a", "b", "c", "d", "e", "f"};
        Zeilenliste liste;
        liste.Folgen(quelle);
        QSignalSpy dazu(liste.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy weg(liste.model(), &QAbstractItemModel::rowsRemoved);
        fall.aendern(quelle);
        liste.Folgen(quelle);
        EXPECT_EQ(Gezeigt(liste), quelle.zeilen);
        EXPECT_EQ(dazu.count(), fall.dazu);
        EXPECT_EQ(weg.count(), fall.weg);
    }
}

// Generated changes, mostly in order as a list's refresh brings them, now
// and then one before the last: the rows are the list's, every row that
// stayed keeps its persistent index and the choice, one that went loses
// them, and the model's signals fit its rows at every step.
TEST(Zeilenliste, FolgtErzeugtenAenderungen) {
    // The tester below reports in Warning mode through Qt's message handler; a capture-less lambda
    // converts to a QtMessageHandler, so it reaches the list through a static pointer, and the old
    // handler is restored at the end.
    QStringList fehler;
    static QStringList* gesammelt = nullptr;
    gesammelt = &fehler;
    const QtMessageHandler vorher = qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
        if (typ != QtDebugMsg && gesammelt) gesammelt->append(text);
    });
    for (unsigned saat = 1; saat <= 300; ++saat) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        // A fixed seed per run makes a failing round reproducible from the traced seed.
        std::mt19937 zufall(saat);
        auto Wahl = [&](std::size_t n) { return static_cast<int>(zufall() % n); };
        Liste quelle;
        quelle.zeilen.clear();
        for (int i = 0; i < 10; ++i) quelle.zeilen << "r" + QString::number(i);
        Zeilenliste liste;
        QAbstractItemModelTester pruefer(liste.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        liste.Folgen(quelle);
        int neu = 0;
        for (int runde = 0; runde < 6; ++runde) {
            // Each row's persistent index and text, taken before the changes so they can be
            // checked afterwards.
            std::vector<std::pair<QPersistentModelIndex, QString>> zeilen;
            for (int i = 0; i < liste.Zeilen(); ++i) zeilen.emplace_back(liste.model()->index(i, 0), liste.Text(i));
            const QString gewaehlt = liste.Zeilen() ? liste.Text(Wahl(liste.Zeilen())) : QString();
            liste.Waehlen(liste.Suchen(gewaehlt));
            QStringList fort;
            int stelle = 0;
            // Up to 11 steps. The position moves forward by 0 to 2 and falls back to 0 one time in
            // six, which gives mostly ordered changes with an occasional earlier one; it is
            // clamped to a valid row before each insert or removal.
            for (int k = Wahl(12); k > 0; --k) {
                if (Wahl(6) == 0) stelle = 0;
                stelle += Wahl(3);
                if (quelle.zeilen.isEmpty() || Wahl(2)) {
                    stelle = std::min<int>(stelle, quelle.zeilen.size());
                    quelle.Dazu(stelle, "n" + QString::number(neu++));
                    // The next change comes after the row just inserted, as a refresh running down
                    // the list would bring it.
                    ++stelle;
                } else {
                    stelle = std::min<int>(stelle, quelle.zeilen.size() - 1);
                    fort << quelle.zeilen[stelle];
                    quelle.Weg(stelle);
                }
            }
            liste.Folgen(quelle);
            ASSERT_EQ(Gezeigt(liste), quelle.zeilen) << "round " << runde;
            for (const auto& [index, text] : zeilen) {
                // Texts are unique (r and n with a counter), so a text in fort means that very row
                // went.
                if (fort.contains(text)) {
                    EXPECT_FALSE(index.isValid()) << text.toStdString();
                } else {
                    ASSERT_TRUE(index.isValid()) << text.toStdString();
                    EXPECT_EQ(index.data().toString(), text);
                }
            }
            // The choice is only checked when a row was chosen and did not go.
            if (!gewaehlt.isEmpty() && !fort.contains(gewaehlt)) {
                EXPECT_EQ(liste.Gewaehlt(), gewaehlt);
            }
        }
    }
    qInstallMessageHandler(vorher);
    gesammelt = nullptr;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('\n').toStdString();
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
            // A QSignalBlocker on nullptr blocks nothing, so one block serves both cases.
            const QSignalBlocker sperre(gesperrt ? &liste : nullptr);
            liste.Folgen(quelle);
        }
        // Row 1 ("b") goes, and "c", which moves up into its place, becomes the chosen row.
        EXPECT_EQ(liste.Gewaehlt(), "c");
        ASSERT_EQ(gewechselt.count(), gesperrt ? 0 : 1);
        if (!gesperrt) {
            EXPECT_EQ(gewechselt.first().at(1).toString(), "c");
        }
    }
}

}  // namespace
}  // namespace dozo
