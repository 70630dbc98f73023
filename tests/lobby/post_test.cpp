// The results mailing end to end against aiosmtpd: files mailed byte for
// byte and deleted, a refused recipient and a server that is gone keep the
// file; and the parts of the message that a server does not check.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <QTimer>

#include "dienste.h"
#include "game/tisch.h"
#include "lobby/post.h"
#include "lobby/turnier.h"

namespace dozo {
namespace {

struct Aufzeichnung : Ergebnisanzeige {
    std::vector<std::string> status, boxen, fragen;
    std::vector<bool> antworten;  // for the questions in turn; then "Nein"
    void Status(const std::string& text) override { status.push_back(text); }
    void Box(const std::string& text) override { boxen.push_back(text); }
    bool Frage(const std::string& text) override {
        fragen.push_back(text);
        if (antworten.empty()) return false;
        const bool a = antworten.front();
        antworten.erase(antworten.begin());
        return a;
    }
};

// A results file as a tournament writes it: Windows-1252 text with CR LF,
// with commas and quotation marks that an item-wise reader would take
// apart, and lines that begin with a dot.
const QByteArray Ergebnis1 =
    "\"Turnier\",\"Herbst\"\r\nSpieler1,120,\"J\xf6rg, M\xfcller\"\r\n.\r\n..zwei Punkte\r\n.Ende\r\n";
const QByteArray Ergebnis2 = "Spieler2;-30\r\nSpieler3;90\r\n";

class Ergebnisversand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::PythonModulDa("aiosmtpd")) GTEST_FAIL() << "python3-aiosmtpd is missing (dozo.sh installs it)";
        t.Lobby.SMTPServer = "127.0.0.1";
        t.Lobby.SMTPDomain = "spieler.test";
        t.Lobby.Absenderadresse = "spieler@spieler.test";
        t.Lobby.Ergebnisadresse = "ergebnisse@turnier.test";
        t.Einst.Spielername[1] = "Jörg";
        ordner = dir.path().toStdString();
        post.Wartezeit = 5000;
        post.Status = [this](const std::string& s) { anz.Status(s); };
    }
    QString Pfad(const char* name) const { return dir.path() + "/" + name; }
    // The body of a received mail between its markers.
    static QByteArray Inhalt(const QByteArray& mail) {
        const qsizetype a = mail.indexOf("<BEGINN>");
        const qsizetype b = mail.lastIndexOf("<ENDE>");
        if (a < 0 || b < a) return "(keine Marken)";
        return mail.mid(a + 8, b - a - 8);
    }

    QTemporaryDir dir;
    std::string ordner;
    Tisch t;
    Postversand post;
    Aufzeichnung anz;
};

TEST_F(Ergebnisversand, TwoFilesAreMailedByteForByteAndDeleted) {
    test::Postfach postfach;
    ASSERT_TRUE(postfach.Starten()) << postfach.Bericht();
    t.Lobby.SMTPPort = postfach.Port();
    test::DateiSchreiben(Pfad("LMXT12345.QRT"), Ergebnis1);
    test::DateiSchreiben(Pfad("lmxt126.qrt"), Ergebnis2);
    test::DateiSchreiben(Pfad("LMAB1.QRT"), "nicht mein");

    EXPECT_EQ(ErgebnisseUebertragen(t, post, anz, ordner), 2);
    EXPECT_TRUE(anz.boxen.empty());
    EXPECT_FALSE(QFile::exists(Pfad("LMXT12345.QRT")));
    EXPECT_FALSE(QFile::exists(Pfad("lmxt126.qrt")));
    EXPECT_TRUE(QFile::exists(Pfad("LMAB1.QRT")));
    ASSERT_EQ(postfach.Mails().size(), 2);
    EXPECT_EQ(Inhalt(postfach.Mail(0)), Ergebnis1);
    EXPECT_EQ(Inhalt(postfach.Mail(1)), Ergebnis2);
    EXPECT_EQ(postfach.Umschlag(0), "spieler.test\nspieler@spieler.test\nergebnisse@turnier.test\n");

    const QByteArray mail = postfach.Mail(0);
    EXPECT_TRUE(mail.startsWith("From: =?UTF-8?B?" + QByteArray("Jörg").toBase64() + "?= <spieler@spieler.test>\r\n"))
        << mail.left(80).toStdString();
    EXPECT_TRUE(mail.contains("\r\nTo: Nimbora-Team <ergebnisse@turnier.test>\r\n"));
    EXPECT_TRUE(mail.contains("\r\nSubject: Turnierwertung "));
    EXPECT_TRUE(mail.contains("\r\n\r\n<BEGINN>"));
    EXPECT_EQ(anz.status.back(), "Nachricht verschickt !");
    EXPECT_EQ(anz.status.front(), "Verbinde...");
}

TEST_F(Ergebnisversand, ARefusedRecipientKeepsTheFile) {
    test::Postfach postfach;
    ASSERT_TRUE(postfach.Starten({"ergebnisse@turnier.test"})) << postfach.Bericht();
    t.Lobby.SMTPPort = postfach.Port();
    test::DateiSchreiben(Pfad("LMXT121.QRT"), Ergebnis2);
    // Once again after the first refusal, then no more.
    anz.antworten = {true};
    EXPECT_EQ(ErgebnisseUebertragen(t, post, anz, ordner), 0);
    EXPECT_TRUE(QFile::exists(Pfad("LMXT121.QRT")));
    EXPECT_EQ(test::DateiLesen(Pfad("LMXT121.QRT")), Ergebnis2);
    EXPECT_TRUE(postfach.Mails().isEmpty());
    EXPECT_EQ(anz.boxen, (std::vector<std::string>{"Fehler beim Versenden aufgetreten", "Fehler beim Versenden aufgetreten"}));
    EXPECT_EQ(anz.fragen, (std::vector<std::string>(2, "Fehler beim Übertragen!\nWiederholen?")));
    EXPECT_EQ(anz.status.back(), "SMTP Error! Falscher Rückgabewert");
}

TEST_F(Ergebnisversand, AServerThatIsGoneKeepsTheFile) {
    t.Lobby.SMTPPort = test::FreierPort();
    test::DateiSchreiben(Pfad("LMXT121.QRT"), Ergebnis1);
    EXPECT_EQ(ErgebnisseUebertragen(t, post, anz, ordner), 0);
    EXPECT_TRUE(QFile::exists(Pfad("LMXT121.QRT")));
    EXPECT_EQ(anz.boxen, (std::vector<std::string>{"Wärend der Übertragung ist ein Fehler aufgetreten!",
                                                   "Fehler beim Versenden aufgetreten"}));
    EXPECT_EQ(anz.fragen.size(), 1u);
}

TEST_F(Ergebnisversand, ASilentServerTimesOutAndACancelStopsEverything) {
    // A listener that takes the connection and never greets.
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost, 0));
    t.Lobby.SMTPPort = stumm.serverPort();
    test::DateiSchreiben(Pfad("LMXT121.QRT"), Ergebnis1);
    test::DateiSchreiben(Pfad("LMXT122.QRT"), Ergebnis2);
    post.Wartezeit = 300;
    anz.antworten = {false};
    EXPECT_EQ(ErgebnisseUebertragen(t, post, anz, ordner), 0);
    EXPECT_NE(std::find(anz.status.begin(), anz.status.end(), "SMTP Error! Time out"), anz.status.end());
    EXPECT_EQ(anz.fragen.size(), 2u);

    post.Wartezeit = 20000;
    anz = Aufzeichnung{};
    QTimer::singleShot(200, &post, [this] { post.Abbrechen(); });
    EXPECT_EQ(ErgebnisseUebertragen(t, post, anz, ordner), 0);
    EXPECT_TRUE(anz.boxen.empty());
    EXPECT_TRUE(anz.fragen.empty());
    EXPECT_TRUE(QFile::exists(Pfad("LMXT121.QRT")));
    EXPECT_TRUE(QFile::exists(Pfad("LMXT122.QRT")));
}

TEST(Turnierdateien, TheOfferLooksForLmTheMailingForLmxt12) {
    QTemporaryDir d;
    const std::string o = d.path().toStdString();
    EXPECT_FALSE(TurnierdateienVorhanden(o));
    test::DateiSchreiben(d.path() + "/LMAB.QRT", "x");
    test::DateiSchreiben(d.path() + "/LMXT12.TXT", "x");
    EXPECT_TRUE(TurnierdateienVorhanden(o));
    EXPECT_TRUE(Ergebnisdateien(o).empty());
    test::DateiSchreiben(d.path() + "/LMXT1299.QRT", "x");
    test::DateiSchreiben(d.path() + "/LMXT1201.QRT", "x");
    ASSERT_EQ(Ergebnisdateien(o).size(), 2u);
    EXPECT_EQ(Ergebnisdateien(o)[0], o + "/LMXT1201.QRT");
}

TEST(Turnierdateien, NothingIsOfferedWithoutAServerAndBothAddresses) {
    Tisch t;
    EXPECT_FALSE(ErgebnisversandEingerichtet(t));
    t.Lobby.SMTPServer = "mail.test";
    t.Lobby.Absenderadresse = "a@b.test";
    EXPECT_FALSE(ErgebnisversandEingerichtet(t));
    t.Lobby.Ergebnisadresse = "c@d.test";
    EXPECT_TRUE(ErgebnisversandEingerichtet(t));
    t.Lobby.Ergebnisadresse = "c@d.test>\r\nRCPT TO:<x@y";
    EXPECT_FALSE(ErgebnisversandEingerichtet(t));
}

TEST(Mailtext, DateLineFollowsRfc5322WithTheRealZone) {
    const QDate tag(2026, 12, 15);
    EXPECT_EQ(Maildatum(QDateTime(tag, QTime(16, 19, 5), QTimeZone(3600))), "Tue, 15 Dec 2026 16:19:05 +0100");
    EXPECT_EQ(Maildatum(QDateTime(QDate(2026, 7, 4), QTime(8, 0, 0), QTimeZone(7200))), "Sat, 04 Jul 2026 08:00:00 +0200");
    EXPECT_EQ(Maildatum(QDateTime(tag, QTime(1, 2, 3), QTimeZone(-9000))), "Tue, 15 Dec 2026 01:02:03 -0230");
}

TEST(Mailtext, DisplayNamesAreEncodedWhereTheyMustBe) {
    EXPECT_EQ(Anzeigename(""), "");
    EXPECT_EQ(Anzeigename("Nimbora-Team"), "Nimbora-Team");
    EXPECT_EQ(Anzeigename("Anna Maria"), "Anna Maria");
    EXPECT_EQ(Anzeigename("Dr. \"Ass\" <x>"), "\"Dr. \\\"Ass\\\" <x>\"");
    EXPECT_EQ(Anzeigename("Jörg"), "=?UTF-8?B?SsO2cmc=?=");
    // A name cannot break the header into two.
    EXPECT_EQ(Anzeigename("a\r\nBcc: x@y").find('\n'), std::string::npos);
}

TEST(Mailtext, TheBodyGoesWithCrLfAndDotStuffing) {
    Mail m;
    m.Absender = "a@b.test";
    m.Empfaenger = "c@d.test";
    m.Betreff = "Test\r\nBcc: x@y";
    m.Text = ".erste\nzweite\r.\r\n\r\n..";
    const QByteArray n = Nachricht(m, QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone(0)), "M");
    const qsizetype leer = n.indexOf("\r\n\r\n");
    EXPECT_EQ(n.left(leer + 4),
              "From: <a@b.test>\r\nDate: Thu, 01 Jan 2026 00:00:00 +0000\r\nX-Mailer: M\r\nTo: <c@d.test>\r\n"
              "Subject: TestBcc: x@y\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=windows-1252\r\n"
              "Content-Transfer-Encoding: 8bit\r\n\r\n");
    EXPECT_EQ(n.mid(leer + 4), "..erste\r\nzweite\r\n..\r\n\r\n...\r\n.\r\n");
}

}  // namespace
}  // namespace dozo
