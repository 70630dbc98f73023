#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QPlainTextEdit>
#include <QPushButton>

#include "game/tisch.h"
#include "hilfen.h"
#include "table/kommentar.h"

using namespace dozo;

namespace {

TEST(Kommentar, EveryLineBreakBecomesOneBlank) {
    struct Fall {
        const char* ein;
        const char* aus;
    } faelle[] = {
        {"ab\r\nc", "ab c"},
        {"ab\nc", "ab c"},
        {"ab\rc", "ab c"},
        {"ab\r\n\r\nc", "ab  c"},
        {"ab\n\nc", "ab  c"},
        {"ab\u2028c\u2029d", "ab c d"},
        {"\r\nab", "ab"},
        {"\nab", "ab"},
        {"\rab", "ab"},
        {"\n\nab", " ab"},  // only the first line break at the very beginning goes
        {"ab\n", "ab "},
        {"ä ö", "ä ö"},
        {"", ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(KommentarZeile(QString::fromUtf8(f.ein)), f.aus) << f.ein;
}

TEST(Kommentar, OkGivesTheCommentCancelNone) {
    EigenerOrdner ordner;
    Tisch t;
    QMainWindow haupt;
    haupt.show();
    {
        Antworter a;
        a.Bei("Kommentar_eingabe", [](QWidget* w) {
            auto* box = static_cast<KommentarBox*>(w);
            EXPECT_EQ(box->windowTitle(), "Velor Dozorudizo - Partie speichern");
            EXPECT_FALSE(box->Hilfe()->isEnabled());
            box->Textfeld()->setPlainText("Karte\nfehlt");
            KnopfDruecken(w, "&OK");
        });
        EXPECT_EQ(KommentarEingeben(t, &haupt), std::optional<std::string>("Karte fehlt"));
    }
    for (auto tun : {std::function<void(QWidget*)>([](QWidget* w) { KnopfDruecken(w, "&Abbrechen"); }),
                     std::function<void(QWidget*)>([](QWidget* w) { w->close(); })}) {
        Antworter a;
        a.Bei("Kommentar_eingabe", [tun](QWidget* w) {
            static_cast<KommentarBox*>(w)->Textfeld()->setPlainText("egal");
            tun(w);
        });
        EXPECT_EQ(KommentarEingeben(t, &haupt), std::nullopt);
    }
}

TEST(Kommentar, TheMailSentenceNamesTheContactAddressOfTheSettings) {
    const QString vorher = QString::fromUtf8(
        "Fehlers an. Speichern Sie danach bitte das so kommentierte Spiel.");
    const QString danach = QString::fromUtf8("\nWir werden uns bemühen, den Fehler umgehend zu beseitigen. \n"
                                             "Vielen Dank für Ihre Unterstützung!");
    struct Fall {
        const char* gespeichert;  // nullptr: never set
        QString satz;             // between the two parts above
    } faelle[] = {
        {nullptr, ""},
        {"", ""},
        {"   ", ""},
        {" fehler@example.org ",
         QString::fromUtf8(" Senden Sie uns die entsprechende Datei bitte per Email an: fehler@example.org.")},
    };
    for (const Fall& f : faelle) {
        EigenerOrdner ordner;
        if (f.gespeichert) {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, "Velor Dozorudizo", "Velor Dozorudizo");
            s.setValue("Settings/KontaktEmail", QString(f.gespeichert));
            s.sync();
        }
        Tisch t;
        KommentarBox box(t, nullptr);
        const QString text = box.findChild<QLabel*>("Label1")->text();
        EXPECT_TRUE(text.contains(vorher + f.satz + danach)) << (f.gespeichert ? f.gespeichert : "unset") << "\n"
                                                              << text.toStdString();
        EXPECT_EQ(text.contains("Email"), !f.satz.isEmpty());
    }
}

}  // namespace
