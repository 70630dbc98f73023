// The rule-set commands of the settings dialog with their file dialogs.
#include "table/einstellungen/regelsatzdialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

#include "game/tisch.h"
#include "hilfen.h"
#include "settings/regelsatz.h"

using namespace dozo;

namespace {

struct Regelsatzdialog : ::testing::Test {
    void SetUp() override {
        programmordner = (ordner.Pfad() + "/").toStdString();
        dialog.show();
    }
    // The file dialog answers with the path, or cancels when it is empty.
    void Antwort(const QString& pfad) {
        antworter.Bei("Datei", [this, pfad](QWidget* w) {
            auto* d = static_cast<QFileDialog*>(w);
            titel = d->windowTitle();
            startordner = d->directory().absolutePath();
            if (pfad.isEmpty()) {
                d->reject();
                return;
            }
            // Typed into the name box, as a user would.
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(pfad);
            static_cast<QDialog*>(d)->accept();
        });
    }
    // The box that tells why is confirmed as it shows, its text kept.
    void MeldungBeantworten() {
        antworter.Bei("Meldung", [this](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            symbol = box->icon();
            meldung = box->text();
            box->accept();
        });
    }
    EigenerOrdner ordner;
    Tisch t;
    std::string programmordner;  // where the file dialogs open, as the program keeps it
    Einstellungen kopie;  // the settings dialog's edit copy
    QWidget dialog;
    Antworter antworter;
    QString titel, startordner, meldung;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
};

TEST_F(Regelsatzdialog, ExportToAnotherFolderThenImportFromIt) {
    QDir().mkpath(ordner.Pfad() + "/sammlung");
    const QString datei = ordner.Pfad() + "/sammlung/turnier.lmr";
    int ausgelesen = 0;
    Antwort(datei);
    kopie.Kontra = 2;
    EXPECT_TRUE(EinstellungenSpeichern(t, kopie, &dialog, programmordner, [&] {
        ++ausgelesen;
        kopie.Limit = 3;  // what the controls showed
    }));
    EXPECT_EQ(titel, QString::fromUtf8("Einstellungen speichern"));
    EXPECT_EQ(startordner, ordner.Pfad());
    EXPECT_EQ(ausgelesen, 1);
    EXPECT_EQ(programmordner, (ordner.Pfad() + "/sammlung/").toStdString());
    ASSERT_TRUE(QFile::exists(datei));

    ASSERT_TRUE(Fort("Datei"));
    kopie = Einstellungen{};
    Antwort(datei);
    EXPECT_TRUE(EinstellungenEinlesen(t, kopie, &dialog, programmordner));
    EXPECT_EQ(titel, QString::fromUtf8("Einstellungen einlesen"));
    EXPECT_EQ(startordner, ordner.Pfad() + "/sammlung") << "the next dialog opens where the export went";
    EXPECT_EQ(kopie.Kontra, 2);
    EXPECT_EQ(kopie.Limit, 3);
    EXPECT_EQ(programmordner, (ordner.Pfad() + "/sammlung/").toStdString()) << "an import moves nothing";
}

TEST_F(Regelsatzdialog, CancelChangesNothingAndRefusedFilesSayWhy) {
    const std::string vorher = programmordner;
    int ausgelesen = 0;
    Antwort({});
    EXPECT_FALSE(EinstellungenSpeichern(t, kopie, &dialog, programmordner, [&] { ++ausgelesen; }));
    ASSERT_TRUE(Fort("Datei"));
    EXPECT_FALSE(EinstellungenEinlesen(t, kopie, &dialog, programmordner));
    EXPECT_EQ(ausgelesen, 0);
    EXPECT_EQ(programmordner, vorher);

    struct Fall {
        const char* name;
        QByteArray inhalt;  // empty: no file
        const char* text;
    } faelle[] = {
        {"fehlt.lmr", {}, KeinRegelsatzText},
        {"fremd.lmr", "[Optionen]\r\nProgramm=Anderes Spiel\r\nVersionsnr= 200\r\n", KeinRegelsatzText},
        {"alt.lmr", "[Optionen]\r\nProgramm=Velor Dozorudizo\r\nVersionsnr= 199\r\n", VeraltetText},
    };
    MeldungBeantworten();
    for (const Fall& f : faelle) {
        const QString pfad = ordner.Pfad() + "/" + f.name;
        if (!f.inhalt.isEmpty()) {
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.inhalt);
        }
        meldung.clear();
        symbol = QMessageBox::NoIcon;
        kopie.Kontra = 4;
        ASSERT_TRUE(Fort("Datei") && Fort("Meldung")) << f.name;
        Antwort(pfad);
        EXPECT_FALSE(EinstellungenEinlesen(t, kopie, &dialog, programmordner)) << f.name;
        EXPECT_EQ(meldung, QString::fromUtf8(f.text)) << f.name;
        EXPECT_EQ(symbol, QMessageBox::Critical) << f.name;
        EXPECT_EQ(kopie.Kontra, 4) << f.name;
    }
}

// A write that fails tells its reason in German, not in the system's English.
TEST_F(Regelsatzdialog, AFailedExportSaysWhyInGerman) {
    const QString pfad = ordner.Pfad() + "/gross.lmr";
    Antwort(pfad);
    MeldungBeantworten();
    // A file-size limit makes the write fail, as a full disk would, for root as well.
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    const auto signalVorher = std::signal(SIGXFSZ, SIG_IGN);
    rlimit eng = alt;
    eng.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    const bool gespeichert = EinstellungenSpeichern(t, kopie, &dialog, programmordner, {});
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, signalVorher);
    EXPECT_FALSE(gespeichert);
    EXPECT_EQ(meldung, QString::fromUtf8("Fehler: 27 (Datei zu groß)"));
    EXPECT_FALSE(QFile::exists(pfad));
}

}  // namespace
