// The windows of the online services as a player meets them, against the
// real servers: the version check with its bulletin before the foyer, the
// boxes of a newer version and of maintenance, and the results mailing at
// the end of the program.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

#include "dienste.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "hilfen.h"
#include "lobby/fenster/dienstbox.h"
#include "lobby/fenster/ergebnisfenster.h"
#include "lobby/fenster/versionsfenster.h"
#include "settings/dienste.h"
#include "settings/registrierung.h"
#include "table/qtzeit.h"

namespace dozo {
namespace {

// The update file the web server serves: a version section, an IRC section whose first field the
// check takes as the foyer channel (NEUFOYER), and a bulletin numbered 0012 whose text has CRLF
// and LF breaks and UTF-8 umlauts; the bulletin test expects it shown with every break as a plain
// LF.
const QByteArray Versionsdatei =
    "<Lumo301>40000/40000/x<EndeLumo301><IRCLumo>NEUFOYER/NEURAUM/<EIRCLumo>"
    "<LumoMeldung>0012Am Samstag ab 20 Uhr spielen wir das Herbstturnier.\n"
    "Wer mitspielen m\xc3\xb6" "chte, meldet sich im Foyer.\r\n\r\nViel Gl\xc3\xbc" "ck!<ELumoMeldung>";

// One program run's services for the version check: the web server, the registry that remembers
// the shown bulletin, and the box answers; t is declared before zeit because zeit takes the
// address of t's closing flag.
struct Aufbau {
    EigenerOrdner ordner;
    Tisch t;
    // The transfers wait through the table's time port, as in the program.
    QtZeit zeit{&t.BeendenAngefordert};
    Dienstwerte dienste;
    // Kept across both runs of the bulletin test, so the second run reads the bulletin number the
    // first one stored.
    Registrierung reg{QString::fromStdString(Programmtitel)};
    Antworter antworter;
    test::Webserver web;
    QStringList geoeffnet;
    // Collects the pages the check would open, so a test can see which address was offered without
    // a browser.
    Seitenoeffner oeffnen = [this](const QString& s) { geoeffnet << s; };

    // The transfers wait through t.ports.zeit, so it must point at zeit before any check runs.
    Aufbau() { t.ports.zeit = &zeit; }
    // Serves the update file and a fixed answer for the own-address query; only once Updateserver
    // is set does LobbyZulassen fetch anything.
    void Starten(const QByteArray& datei) {
        ASSERT_TRUE(web.Starten()) << web.Bericht();
        web.Datei("/download/updates.txt", datei);
        web.Datei("/php/lmipcheck.php3", "<IP>203.0.113.8<EndeIP>");
        dienste.Updateserver = web.Adresse();
    }
};

TEST(Versionsfenster, ShowsTheBulletinAndKeepsItAwayWhenTicked) {
    Aufbau a;
    a.Starten(Versionsdatei);
    QString gezeigt;
    // Ticking the box before closing is what keeps this bulletin from showing again.
    a.antworter.Bei("frmLetzteMeldung", [&](QWidget* w) {
        auto* m = static_cast<Meldungsfenster*>(w);
        gezeigt = m->Text()->toPlainText();
        BildschirmFoto("meldungsfenster");
        m->Haken()->setChecked(true);
        KnopfDruecken(w, QString::fromUtf8("&Schließen"));
    });
    EXPECT_TRUE(LobbyZulassen(a.t, a.dienste, nullptr, &a.reg, a.oeffnen));
    EXPECT_EQ(gezeigt, QString::fromUtf8("Am Samstag ab 20 Uhr spielen wir das Herbstturnier.\nWer mitspielen möchte, "
                                         "meldet sich im Foyer.\n\nViel Glück!"));
    // The shown bulletin's number, 0012, is what the registry now holds under MSG.
    EXPECT_EQ(a.reg.Lesen("MSG", ""), "0012");
    EXPECT_EQ(a.dienste.FoyerKanal, "NEUFOYER");
    EXPECT_EQ(a.dienste.EigeneIP, "203.0.113.8");
    EXPECT_TRUE(a.geoeffnet.isEmpty());

    // The next program run with the same file shows it no more.
    Tisch zweiter;
    QtZeit zweiteZeit{&zweiter.BeendenAngefordert};
    zweiter.ports.zeit = &zweiteZeit;
    Dienstwerte zweiteDienste;
    zweiteDienste.Updateserver = a.web.Adresse();
    EXPECT_TRUE(LobbyZulassen(zweiter, zweiteDienste, nullptr, &a.reg, a.oeffnen));
    // Still one showing: the second run found 0012 stored and skipped the window, yet it still
    // counts as checked (-1).
    EXPECT_EQ(a.antworter.Anzahl("frmLetzteMeldung"), 1);
    EXPECT_EQ(zweiteDienste.UpdateGeprueft, -1);
}

TEST(Versionsfenster, TheWindowWhileTheServerKeepsSilentAndItsCancel) {
    Aufbau a;
    test::LangsamerServer langsam;
    // The server answers only after 30 seconds, so the progress window is certainly still up when
    // the timer fires 300 ms after it appears.
    ASSERT_TRUE(langsam.Starten(30));
    a.dienste.Updateserver = langsam.Adresse();
    a.antworter.Bei("frmUpdate", [](QWidget* w) {
        QTimer::singleShot(300, w, [w] {
            BildschirmFoto("versionsfenster");
            KnopfDruecken(w, "&Abbrechen");
        });
    });
    // A cancelled check leaves the lobby open, shows no error box and leaves UpdateGeprueft at 0,
    // so a later run checks again.
    EXPECT_TRUE(LobbyZulassen(a.t, a.dienste, nullptr, &a.reg, a.oeffnen));
    EXPECT_EQ(a.antworter.Anzahl("Versionsmeldung"), 0);
    EXPECT_EQ(a.dienste.UpdateGeprueft, 0);
}

TEST(Versionsfenster, ANewerVersionKeepsTheLobbyClosedAndOffersTheDownloadPage) {
    Aufbau a;
    // Both version fields are raised so the file announces a newer version, and the bulletin's
    // opening tag is replaced so no bulletin window comes.
    a.Starten(QByteArray(Versionsdatei).replace("40000/", "40100/").replace("<LumoMeldung>", "<X>"));
    a.dienste.Herstellerseite = "dozo.example";
    QString text;
    QRect rahmen;
    a.antworter.Bei("Updateinfo", [&](QWidget* w) {
        text = static_cast<Zeilenbox*>(w)->Text();
        rahmen = w->frameGeometry();
        BildschirmFoto("updateinfo");
        KnopfDruecken(w, "&Ja");
    });
    // A newer version closes the lobby whatever the player answers; answering Ja opens the
    // download page.
    EXPECT_FALSE(LobbyZulassen(a.t, a.dienste, nullptr, &a.reg, a.oeffnen));
    // The box stands on the screen with the address whole; on a screen as
    // wide as the offscreen one, every line as the text has it.
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(schirm.contains(rahmen)) << rahmen.width();
    // The layout may break the text before the address or after it, so the address must stand
    // either on its own line or at a line's end after a blank.
    EXPECT_TRUE(text.contains("\nhttp://dozo.example/download/download.html\n") ||
                text.contains(" http://dozo.example/download/download.html\n"))
        << text.toStdString();
    // Only a screen at least 800 wide is sure to hold every line unbroken, so only there must the
    // text equal UpdateText exactly.
    if (schirm.width() >= 800) {
        EXPECT_EQ(text, QString::fromStdString(UpdateText(a.dienste)));
    }
    EXPECT_EQ(a.geoeffnet, QStringList{"http://dozo.example/download/download.html"});

    // Nein still shows the box but opens nothing, so the list of opened pages keeps its single
    // entry.
    a.antworter.Bei("Updateinfo", [&](QWidget* w) { KnopfDruecken(w, "&Nein"); });
    EXPECT_FALSE(LobbyZulassen(a.t, a.dienste, nullptr, &a.reg, a.oeffnen));
    EXPECT_EQ(a.geoeffnet.size(), 1);

    // Without the maker's web site the box only tells; the lobby stays closed
    // for the rest of the run without a second fetch.
    a.dienste.Herstellerseite.clear();
    a.antworter.Bei("Updateinfo", [&](QWidget* w) {
        text = static_cast<Zeilenbox*>(w)->Text();
        KnopfDruecken(w, "&OK");
    });
    EXPECT_FALSE(LobbyZulassen(a.t, a.dienste, nullptr, &a.reg, a.oeffnen));
    // With no maker's site there is no download address, so the text offers no download and the
    // box has only OK.
    EXPECT_FALSE(text.contains("Download"));
    EXPECT_EQ(a.geoeffnet.size(), 1);
}

// The Update-Info text laid out for screens from wide to far too narrow:
// a line that fits stays as written, a longer one breaks only at blanks,
// and the address is never cut.
TEST(Updatebox, LinesBreakOnlyAtBlanksAndTheAddressStaysWhole) {
    Tisch t;
    Dienstwerte dienste;
    dienste.Herstellerseite = "dozo.example";
    const QString text = QString::fromStdString(UpdateText(dienste));
    const QString adresse = "http://dozo.example/download/download.html";
    const QFontMetrics fm(QApplication::font());
    int breiteste = 0;
    for (const QString& z : text.split('\n')) breiteste = std::max(breiteste, fm.horizontalAdvance(z));
    const int adressbreite = fm.horizontalAdvance(adresse);
    // Widths from roomy down to 1: exactly the widest line, one pixel less, and just over and just
    // under the address's own width, where it can no longer fit.
    for (const int breite : {breiteste + 200, breiteste, breiteste - 1, adressbreite + 1, adressbreite - 1, 1}) {
        SCOPED_TRACE(breite);
        const QStringList zeilen = GanzeZeilen(text, fm, breite);
        // Only blanks became line ends; nothing was lost, added or moved.
        EXPECT_EQ(zeilen.join(' '), QString(text).replace('\n', ' '));
        EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [&](const QString& z) { return z.contains(adresse); }));
        for (const QString& z : zeilen)
            EXPECT_TRUE(fm.horizontalAdvance(z) <= breite || !z.contains(' ')) << z.toStdString();
        for (const QString& z : text.split('\n'))
            if (fm.horizontalAdvance(z) <= breite) {
                EXPECT_TRUE(zeilen.contains(z)) << z.toStdString();
            }
        // A sentence broken in two leaves no word alone on a line.
        const qsizetype satz = zeilen.indexOf(QRegularExpression("Sollte( .*)?"));
        ASSERT_GE(satz, 0);
        // Only when the break fell inside the sentence, so its ending "erscheinen," moved to the
        // next line, and the width is above 100, must that next line carry more than one word.
        if (!zeilen[satz].endsWith("erscheinen,") && zeilen[satz + 1].endsWith("erscheinen,") && breite > 100) {
            EXPECT_TRUE(zeilen[satz + 1].contains(' ')) << zeilen[satz + 1].toStdString();
        }
    }
    // At exactly the widest line's width nothing needs breaking, so the result joined by LF is the
    // text itself.
    EXPECT_EQ(GanzeZeilen(text, fm, breiteste).join('\n'), text);
}

TEST(Versionsfenster, MaintenanceKeepsTheLobbyClosed) {
    Aufbau a;
    // The offline section with a time closes the lobby; its time reappears in the maintenance box.
    a.Starten("<Lumo301>40000/1/<EndeLumo301><LumoOffline>18:00 Uhr<ELumoOffline>");
    QString text;
    a.antworter.Bei("Wartungsmeldung", [&](QWidget* w) {
        text = static_cast<QMessageBox*>(w)->text();
        KnopfDruecken(w, "&OK");
    });
    EXPECT_FALSE(LobbyZulassen(a.t, a.dienste, nullptr, &a.reg, a.oeffnen));
    EXPECT_TRUE(text.contains(QString::fromUtf8("bis ca. 18:00 Uhr nicht zur Verfügung!")));
}

TEST(Versionsfenster, AServerThatIsGoneLeavesTheLobbyOpenAfterItsBoxes) {
    Aufbau a;
    // A port with nothing listening: the connection fails, two Versionsmeldung boxes come, and the
    // lobby still opens.
    a.dienste.Updateserver = "127.0.0.1:" + std::to_string(test::FreierPort());
    a.antworter.Bei("Versionsmeldung", [](QWidget* w) { KnopfDruecken(w, "&OK"); });
    EXPECT_TRUE(LobbyZulassen(a.t, a.dienste, nullptr, &a.reg, a.oeffnen));
    EXPECT_EQ(a.antworter.Anzahl("Versionsmeldung"), 2);
}

TEST(Versionsfenster, WithoutAnUpdateServerNoWindowShows) {
    Aufbau a;
    // With no update server set, the check shows nothing and lets the lobby open.
    EXPECT_TRUE(LobbyZulassen(a.t, a.dienste, nullptr, &a.reg, a.oeffnen));
    EXPECT_EQ(a.antworter.Anzahl("frmUpdate"), 0);
}

// The results mailing against a local mail server, with a temporary folder for the files offered.
struct Versand {
    EigenerOrdner ordner;
    Tisch t;
    Dienstwerte dienste;
    Antworter antworter;
    test::Postfach postfach;
    QTemporaryDir dateien;

    Versand() {
        // The port is set per test, to the mail server's own port or to one with nothing
        // listening.
        dienste.SMTPServer = "127.0.0.1";
        dienste.Absenderadresse = "spieler@spieler.test";
        dienste.Ergebnisadresse = "ergebnisse@turnier.test";
    }
    std::string Ordner() const { return dateien.path().toStdString(); }
};

TEST(Ergebnisfenster, TheShutdownAsksClosesTheLobbyAndMailsEveryFile) {
    Versand v;
    ASSERT_TRUE(v.postfach.Starten()) << v.postfach.Bericht();
    v.dienste.SMTPPort = v.postfach.Port();
    test::DateiSchreiben(v.dateien.path() + "/LMXT1201.QRT", "eins\r\n");
    test::DateiSchreiben(v.dateien.path() + "/LMXT1202.QRT", "zwei\r\n");
    v.antworter.Bei("Turnierfrage", [](QWidget* w) { KnopfDruecken(w, "&Ja"); });
    v.antworter.Bei("frmErgebnisse", [](QWidget*) { BildschirmFoto("ergebnisfenster"); });
    // As at the program's end: the closing flag stands, so every wait of the
    // time port would end at once; the mailing waits in none.
    QtZeit zeit{&v.t.BeendenAngefordert};
    v.t.ports.zeit = &zeit;
    v.t.BeendenAngefordert = -1;
    int getrennt = 0;
    // With the lobby flag set and a mail server named, the player is asked; on Ja the lobby
    // callback runs once, each file becomes one mail and is then removed.
    ErgebnisseBeimBeenden(v.t, v.dienste, nullptr, v.Ordner(), true, [&] { ++getrennt; });
    EXPECT_EQ(getrennt, 1);
    EXPECT_EQ(v.postfach.Mails().size(), 2);
    EXPECT_TRUE(QDir(v.dateien.path()).entryList(QDir::Files).isEmpty());
}

TEST(Ergebnisfenster, NoOfferWithoutTheLobbyOrWithoutAMailServer) {
    Versand v;
    test::DateiSchreiben(v.dateien.path() + "/LMXT1201.QRT", "eins\r\n");
    int getrennt = 0;
    // Neither call asks: the first has the lobby flag false, the second has no mail server, so the
    // disconnect callback never runs and the file stays.
    ErgebnisseBeimBeenden(v.t, v.dienste, nullptr, v.Ordner(), false, [&] { ++getrennt; });
    v.dienste.SMTPServer.clear();
    ErgebnisseBeimBeenden(v.t, v.dienste, nullptr, v.Ordner(), true, [&] { ++getrennt; });
    EXPECT_EQ(getrennt, 0);
    EXPECT_EQ(v.antworter.Anzahl("Turnierfrage"), 0);
    EXPECT_TRUE(QFile::exists(v.dateien.path() + "/LMXT1201.QRT"));
}

TEST(Ergebnisfenster, AnLmFileThatIsNoResultsFileIsOfferedButNotSent) {
    Versand v;
    ASSERT_TRUE(v.postfach.Starten());
    v.dienste.SMTPPort = v.postfach.Port();
    // A QRT file whose name differs from the LMXT1201 pattern is still part of the question, but
    // no mail goes out and it stays.
    test::DateiSchreiben(v.dateien.path() + "/LMAB.QRT", "x");
    v.antworter.Bei("Turnierfrage", [](QWidget* w) { KnopfDruecken(w, "&Ja"); });
    ErgebnisseBeimBeenden(v.t, v.dienste, nullptr, v.Ordner(), true, {});
    EXPECT_EQ(v.antworter.Anzahl("Turnierfrage"), 1);
    EXPECT_TRUE(v.postfach.Mails().isEmpty());
    EXPECT_TRUE(QFile::exists(v.dateien.path() + "/LMAB.QRT"));
}

TEST(Ergebnisfenster, AFailureIsToldAndTheFileKeptWhenTheUserGivesUp) {
    Versand v;
    // Nothing listens on this port, so the send fails and the error boxes come.
    v.dienste.SMTPPort = test::FreierPort();
    test::DateiSchreiben(v.dateien.path() + "/LMXT1201.QRT", "eins\r\n");
    QStringList boxen;
    v.antworter.Bei("Ergebnismeldung", [&](QWidget* w) {
        boxen << static_cast<QMessageBox*>(w)->text();
        KnopfDruecken(w, "&OK");
    });
    v.antworter.Bei("Wiederholen", [](QWidget* w) {
        BildschirmFoto("wiederholen");
        KnopfDruecken(w, "&Nein");
    });
    // Declining the retry returns 0 after the two error boxes, in this order, and the file stays
    // for a later run.
    EXPECT_EQ(ErgebnisfensterZeigen(v.t, v.dienste, nullptr, v.Ordner()), 0);
    EXPECT_EQ(boxen, (QStringList{QString::fromUtf8("Wärend der Übertragung ist ein Fehler aufgetreten!"),
                                  "Fehler beim Versenden aufgetreten"}));
    EXPECT_TRUE(QFile::exists(v.dateien.path() + "/LMXT1201.QRT"));
}

}  // namespace
}  // namespace dozo
