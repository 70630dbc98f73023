#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "table/pfade.h"

using namespace dozo;

namespace {

// Runs in a working folder that holds a deck and a data file of the names
// the program looks for: neither may be taken.
class FremderArbeitsordner : public ::testing::Test {
protected:
    void SetUp() override {
        vorher_ = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(dir_.path() + "/carddecks/svg-xskat-french"));
        ASSERT_TRUE(QDir().mkpath(dir_.path() + "/svg-xskat-french"));
        ASSERT_TRUE(QDir().mkpath(dir_.path() + "/data"));
        for (const QString& f : {dir_.path() + "/carddecks/svg-xskat-french/french.svgz",
                                 dir_.path() + "/svg-xskat-french/french.svgz", dir_.path() + "/data/fremd.txt",
                                 dir_.path() + "/fremd.txt"}) {
            QFile d(f);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write("x");
        }
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(vorher_); }
    QTemporaryDir dir_;
    QString vorher_;
};

TEST_F(FremderArbeitsordner, NoFolderOfTheSearchIsTheWorkingFolder) {
    const QString hier = QDir::cleanPath(dir_.path());
    for (const QString& o : DatenOrdner() + DeckOrdner()) {
        EXPECT_TRUE(QDir::isAbsolutePath(o)) << o.toStdString();
        EXPECT_FALSE(QDir::cleanPath(o).startsWith(hier)) << o.toStdString();
    }
    EXPECT_TRUE(DatenDatei("fremd.txt").isEmpty());
    EXPECT_FALSE(DeckDateiSuchen(1).startsWith(hier));
}

TEST_F(FremderArbeitsordner, RelativeFoldersAreNeverSearched) {
    // A relative entry (of XDG_DATA_DIRS, say) would be read against the working folder.
    EXPECT_TRUE(DeckDateiSuchen(1, {".", "carddecks", ""}).isEmpty());
    EXPECT_EQ(DeckDateiSuchen(1, {".", dir_.path() + "/carddecks"}),
              dir_.path() + "/carddecks/svg-xskat-french/french.svgz");
}

TEST(Pfade, TheSystemDecksAreFound) {
    EXPECT_TRUE(DeckDateiSuchen(1).endsWith("/svg-xskat-french/french.svgz"));
    EXPECT_TRUE(DeckDateiSuchen(2).endsWith("/svg-xskat-german/german.svgz"));
}

TEST(Pfade, TheFileDialogsOpenInAFolderOfTheUsers) {
    QTemporaryDir wurzel;
    const QString w = wurzel.path();
    for (const char* o : {"/programm/data", "/heim", "/spiele", "/programmfremd"}) QDir().mkpath(w + o);
    const QString programm = w + "/programm", heim = w + "/heim";
    struct Fall {
        QString zuletzt, soll;
    } faelle[] = {
        {"", heim + "/"},                                     // nothing used yet
        {w + "/spiele", w + "/spiele/"},                      // the last folder used
        {w + "/spiele/", w + "/spiele/"},
        {w + "/weg", heim + "/"},                             // since removed
        {"spiele", heim + "/"},                               // relative: no folder of the user's
        {programm, heim + "/"},                               // the program's folder
        {programm + "/", heim + "/"},
        {programm + "/data", heim + "/"},                     // and inside it
        {w + "/programm/../spiele", w + "/spiele/"},
        {w + "/programmfremd", w + "/programmfremd/"},        // only a name alike
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DateiOrdner(f.zuletzt, programm, heim), f.soll) << f.zuletzt.toStdString();
}

}  // namespace
