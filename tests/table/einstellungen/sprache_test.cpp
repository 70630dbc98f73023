// Qt's own texts in the program's language, and the system's error texts.
#include "table/einstellungen/sprache.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstring>

#include "settings/fehlertext.h"

using namespace dozo;

namespace {

QString Knopftext(QMessageBox& box, QMessageBox::StandardButton b) { return box.button(b)->text(); }

TEST(Sprache, StandardButtonsAndFileDialogsSpeakGerman) {
    {
        const auto deutsch = DeutscheTexteLaden();
        ASSERT_NE(deutsch, nullptr) << "qtbase_de.qm is missing (package qt6-translations-l10n)";
        QMessageBox box(QMessageBox::Question, "x", "y", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(Knopftext(box, QMessageBox::Yes), "&Ja");
        EXPECT_EQ(Knopftext(box, QMessageBox::No), "&Nein");
        EXPECT_EQ(Knopftext(box, QMessageBox::Cancel), "Abbrechen");
        QFileDialog d;
        d.setOption(QFileDialog::DontUseNativeDialog, true);
        auto* suchen = d.findChild<QLabel*>("lookInLabel");
        ASSERT_NE(suchen, nullptr);
        EXPECT_EQ(suchen->text(), "Suchen in:");
    }
    // Gone with the object: the other window tests see Qt's own texts.
    QMessageBox box(QMessageBox::Question, "x", "y", QMessageBox::Cancel);
    EXPECT_EQ(Knopftext(box, QMessageBox::Cancel), "Cancel");
}

// Every error number a read or write can meet is told in German, never in
// the system's English.
TEST(Sprache, ErrorTextsAreGerman) {
    EXPECT_EQ(Fehlertext(EACCES), "Zugriff verweigert");
    EXPECT_EQ(Fehlertext(ENOSPC), "Datenträger voll");
    EXPECT_EQ(Fehlertext(EFBIG), "Datei zu groß");
    EXPECT_EQ(Fehlertext(ENOENT), "Pfad nicht gefunden");
    for (int n = 1; n < 134; ++n) EXPECT_NE(Fehlertext(n), std::strerror(n)) << n;
    EXPECT_EQ(Fehlertext(9999), "Systemfehler 9999");
}

}  // namespace
