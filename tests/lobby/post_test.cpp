// The results mailing end to end against aiosmtpd: files mailed byte for
// byte and deleted, a refused recipient and a server that is gone keep the
// file; and the parts of the message that a server does not check.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include "dienste.h"
#include "game/tisch.h"
#include "lobby/post.h"
#include "lobby/turnier.h"
#include "settings/dienste.h"

namespace dozo {
namespace {

// Records every line, box and question the mailing shows. Frage hands out the prepared answers in
// order and answers "no" once they are used up, so a test decides how many retries there are with
// the length of antworten.
struct Aufzeichnung : Ergebnisanzeige {
    std::vector<std::string> status, boxen, fragen;
    std::vector<bool> antworten;  // for the questions in turn; then "Nein"
    void Status(const std::string& text) override { status.push_back(text); }
    void Box(const std::string& text) override { boxen.push_back(text); }
    bool Frage(const std::string& text) override {
        fragen.push_back(text);
        if (antworten.empty()) return false;
        const bool a = antworten.front();
        // Removing the front answer means each question uses up exactly one answer. With {true},
        // the first question gets yes and every later one gets no.
        antworten.erase(antworten.begin());
        return a;
    }
};

// A results file as a tournament writes it: Windows-1252 text with CR LF,
// with commas and quotation marks that an item-wise reader would take
// apart, and lines that begin with a dot.
const QByteArray Ergebnis1 =
    "\"Turnier\",\"Herbst\"\r\nSpieler1,120,\"J\xf6rg, M\xfcller\"\r\n.\r\n..zwei Punkte\r\n.Ende\r\n";
// A second, plain ASCII file separated by semicolons, so two mailed files can be told apart by
// their bodies.
const QByteArray Ergebnis2 = "Spieler2;-30\r\nSpieler3;90\r\n";

// Each test gets its own temporary folder as the tournament folder, a Tisch, and service values
// pointing at 127.0.0.1. The mail server's port is set by each test once its server is known.
class Ergebnisversand : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing module fails the test rather than skipping it. The fatal failure in SetUp also
        // keeps the test body from running.
        if (!test::PythonModulDa("aiosmtpd")) GTEST_FAIL() << "python3-aiosmtpd is missing (dozo.sh installs it)";
        dienste.SMTPServer = "127.0.0.1";
        dienste.SMTPDomain = "spieler.test";
        dienste.Absenderadresse = "spieler@spieler.test";
        dienste.Ergebnisadresse = "ergebnisse@turnier.test";
        // The From header's display name is expected to come from this player name: see the
        // encoded "Jörg" in the first test.
        t.Einst.Spielername[1] = "Jörg";
        ordner = dir.path().toStdString();
        post.Wartezeit = 5000;
        // Sends the sender's status lines into the recording, so the tests can check the first
        // ("Verbinde...") and last status.
        post.Status = [this](const std::string& s) { anz.Status(s); };
    }
    QString Pfad(const char* name) const { return dir.path() + "/" + name; }
    // The mailing of the folder to its end on the event loop: how many files
    // went, -1 when it did not end in the time its replies may take (seven a
    // mail, for each file and each try again).
    int Uebertragen() {
        Ergebnisuebertragung u(t, dienste, post, anz, ordner);
        bool fertig = false;
        u.Fertig = [&](int) { fertig = true; };
        // Counted before Beginnen, since files that were sent get deleted. Each file goes once,
        // plus once more for each yes answer. Example: 2 files and no answers give 2 mails, and a
        // limit of (5000·7+2000)·3 = 111000 ms.
        const auto mails = static_cast<int>(Ergebnisdateien(ordner).size() * (anz.antworten.size() + 1));
        u.Beginnen();
        // qWaitFor runs the event loop, which the mailing's sockets and timers need. Fertig ends
        // the wait.
        if (!QTest::qWaitFor([&] { return fertig; }, (post.Wartezeit * 7 + 2000) * (mails + 1))) return -1;
        return u.Gesendet();
    }
    // The body of a received mail between its markers.
    static QByteArray Inhalt(const QByteArray& mail) {
        // lastIndexOf is used for the end marker, so text that happens to contain "<ENDE>" earlier
        // does not cut the body short.
        const qsizetype a = mail.indexOf("<BEGINN>");
        const qsizetype b = mail.lastIndexOf("<ENDE>");
        // A fixed text instead of an empty array, so a mail without markers fails the comparison
        // visibly.
        if (a < 0 || b < a) return "(keine Marken)";
        // The 8 skips the length of "<BEGINN>".
        return mail.mid(a + 8, b - a - 8);
    }

    QTemporaryDir dir;
    std::string ordner;
    Tisch t;
    Dienstwerte dienste;
    Postversand post;
    Aufzeichnung anz;
};

TEST_F(Ergebnisversand, TwoFilesAreMailedByteForByteAndDeleted) {
    test::Postfach postfach;
    ASSERT_TRUE(postfach.Starten()) << postfach.Bericht();
    dienste.SMTPPort = postfach.Port();
    test::DateiSchreiben(Pfad("LMXT12345.QRT"), Ergebnis1);
    test::DateiSchreiben(Pfad("lmxt126.qrt"), Ergebnis2);
    // No LMXT12 prefix, so the mailing must leave this file alone. The lowercase lmxt126.qrt above
    // is still expected to go.
    test::DateiSchreiben(Pfad("LMAB1.QRT"), "nicht mein");

    EXPECT_EQ(Uebertragen(), 2);
    EXPECT_TRUE(anz.boxen.empty());
    EXPECT_FALSE(QFile::exists(Pfad("LMXT12345.QRT")));
    EXPECT_FALSE(QFile::exists(Pfad("lmxt126.qrt")));
    EXPECT_TRUE(QFile::exists(Pfad("LMAB1.QRT")));
    ASSERT_EQ(postfach.Mails().size(), 2);
    EXPECT_EQ(Inhalt(postfach.Mail(0)), Ergebnis1);
    EXPECT_EQ(Inhalt(postfach.Mail(1)), Ergebnis2);
    // The envelope as the server saw it: the HELO domain, the MAIL FROM address and the RCPT TO
    // address, one per line.
    EXPECT_EQ(postfach.Umschlag(0), "spieler.test\nspieler@spieler.test\nergebnisse@turnier.test\n");

    const QByteArray mail = postfach.Mail(0);
    // The ö forces the name into a UTF-8 base64 encoded word.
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
    dienste.SMTPPort = postfach.Port();
    test::DateiSchreiben(Pfad("LMXT121.QRT"), Ergebnis2);
    // Once again after the first refusal, then no more.
    anz.antworten = {true};
    EXPECT_EQ(Uebertragen(), 0);
    EXPECT_TRUE(QFile::exists(Pfad("LMXT121.QRT")));
    EXPECT_EQ(test::DateiLesen(Pfad("LMXT121.QRT")), Ergebnis2);
    EXPECT_TRUE(postfach.Mails().isEmpty());
    // The sequence is: refused, the user says retry (true), refused again, the user says no
    // (answers used up). That gives two boxes and two questions, and the file is kept unchanged.
    EXPECT_EQ(anz.boxen, (std::vector<std::string>{"Fehler beim Versenden aufgetreten", "Fehler beim Versenden aufgetreten"}));
    EXPECT_EQ(anz.fragen, (std::vector<std::string>(2, "Fehler beim Übertragen!\nWiederholen?")));
    EXPECT_EQ(anz.status.back(), "SMTP Error! Falscher Rückgabewert");
}

TEST_F(Ergebnisversand, AServerThatIsGoneKeepsTheFile) {
    // A free port has no listener, so the connection itself fails. This gives a transfer error box
    // before the send error box, and a single question that is answered no.
    dienste.SMTPPort = test::FreierPort();
    test::DateiSchreiben(Pfad("LMXT121.QRT"), Ergebnis1);
    EXPECT_EQ(Uebertragen(), 0);
    EXPECT_TRUE(QFile::exists(Pfad("LMXT121.QRT")));
    EXPECT_EQ(anz.boxen, (std::vector<std::string>{"Wärend der Übertragung ist ein Fehler aufgetreten!",
                                                   "Fehler beim Versenden aufgetreten"}));
    EXPECT_EQ(anz.fragen.size(), 1u);
}

TEST_F(Ergebnisversand, ASilentServerTimesOutAndACancelStopsEverything) {
    // A listener that takes the connection and never greets.
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost, 0));
    dienste.SMTPPort = stumm.serverPort();
    test::DateiSchreiben(Pfad("LMXT121.QRT"), Ergebnis1);
    test::DateiSchreiben(Pfad("LMXT122.QRT"), Ergebnis2);
    // A short wait, so the greeting that never comes times out quickly for both files.
    post.Wartezeit = 300;
    // The first file's question is declined. The second file's question finds no answers left and
    // is also declined, which makes two questions.
    anz.antworten = {false};
    EXPECT_EQ(Uebertragen(), 0);
    EXPECT_NE(std::find(anz.status.begin(), anz.status.end(), "SMTP Error! Time out"), anz.status.end());
    EXPECT_EQ(anz.fragen.size(), 2u);

    post.Wartezeit = 20000;
    // Starts over with an empty recording and no answers for the cancel half.
    anz = Aufzeichnung{};
    // The cancel comes long before the 20000 ms wait would end. A cancel must show neither a box
    // nor a question and must keep both files. With post as the context, the timer cannot fire
    // after post is gone.
    QTimer::singleShot(200, &post, [this] { post.Abbrechen(); });
    EXPECT_EQ(Uebertragen(), 0);
    EXPECT_TRUE(anz.boxen.empty());
    EXPECT_TRUE(anz.fragen.empty());
    EXPECT_TRUE(QFile::exists(Pfad("LMXT121.QRT")));
    EXPECT_TRUE(QFile::exists(Pfad("LMXT122.QRT")));
}

// A mail server on a script: its greeting at the connect, then for each
// line it receives the bytes it answers (nothing for most lines). What it
// received is kept, line by line.
class Skriptserver {
public:
    using Antwort = std::function<QByteArray(const QByteArray& zeile)>;
    Skriptserver(QByteArray gruss, Antwort antwort) : gruss_(std::move(gruss)), antwort_(std::move(antwort)) {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // Parented to the server, so the sockets are deleted together with it.
                s->setParent(&server_);
                s->write(gruss_);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // puffer_ is one buffer for every connection. Each test here opens a single
                    // connection.
                    puffer_ += s->readAll();
                    qsizetype ende;
                    // Only complete CR LF lines are handled. A partial line waits in puffer_ until
                    // the rest arrives.
                    while ((ende = puffer_.indexOf("\r\n")) >= 0) {
                        const QByteArray zeile = puffer_.left(ende);
                        puffer_.remove(0, ende + 2);
                        // Kept before answering, so Erhalten sees every line, including those that
                        // get no reply.
                        erhalten << zeile;
                        // An empty answer writes nothing, as for header and body lines.
                        s->write(antwort_(zeile));
                    }
                });
            }
        });
    }
    bool Starten() { return server_.listen(QHostAddress::LocalHost, 0); }
    int Port() const { return server_.serverPort(); }
    // True if any received line begins with anfang.
    bool Erhalten(const QByteArray& anfang) const {
        return std::any_of(erhalten.begin(), erhalten.end(), [&](const QByteArray& z) { return z.startsWith(anfang); });
    }
    QList<QByteArray> erhalten;

private:
    QTcpServer server_;
    QByteArray gruss_;
    Antwort antwort_;
    QByteArray puffer_;
};

// What a server without pipelining answers to each command, and to the
// end of the message.
QByteArray Schrittweise(const QByteArray& zeile) {
    // A two-line reply: "250-" continues the reply and "250 " ends it.
    if (zeile.startsWith("HELO")) return "250-mail.test\r\n250 8BITMIME\r\n";
    if (zeile.startsWith("MAIL") || zeile.startsWith("RCPT")) return "250 ok\r\n";
    if (zeile == "DATA") return "354 go ahead\r\n";
    if (zeile == ".") return "250 queued\r\n";
    if (zeile == "QUIT") return "221 bye\r\n";
    return {};
}

TEST_F(Ergebnisversand, RepliesAheadOfTheirCommandsKeepTheFile) {
    // The whole dialogue's replies at once. A client that reads them as answers to commands not
    // yet sent would get as far as DATA.
    const QByteArray alles = "220 a\r\n250 b\r\n250 c\r\n250 d\r\n354 e\r\n250 f\r\n";
    struct {
        const char* name;
        QByteArray gruss;
        Skriptserver::Antwort antwort;
        bool gesendet;
        // In each failing case, the client has to notice the reply that came too early and stop
        // before sending nichtErhalten.
        const char* nichtErhalten;  // a line that must not have reached the server
    } faelle[] = {
        {"one reply to each command", "220 mail.test\r\n", Schrittweise, true, nullptr},
        {"every reply at the connect", alles, [](const QByteArray&) { return QByteArray(); }, false, "DATA"},
        {"the rest at once after HELO", "220 a\r\n",
         [](const QByteArray& z) { return z.startsWith("HELO") ? QByteArray("250\r\n250\r\n250\r\n354\r\n250\r\n") : QByteArray(); },
         false, "MAIL"},
        {"the end of the message acknowledged with the go-ahead", "220 a\r\n",
         [](const QByteArray& z) { return z == "DATA" ? QByteArray("354 go\r\n250 queued\r\n") : Schrittweise(z); },
         false, "Subject:"},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh server for each case, so lines received in one case do not count in the next.
        Skriptserver server(f.gruss, f.antwort);
        ASSERT_TRUE(server.Starten());
        dienste.SMTPPort = server.Port();
        anz = Aufzeichnung{};
        test::DateiSchreiben(Pfad("LMXT121.QRT"), Ergebnis2);
        EXPECT_EQ(Uebertragen(), f.gesendet ? 1 : 0);
        EXPECT_EQ(QFile::exists(Pfad("LMXT121.QRT")), !f.gesendet);
        if (f.gesendet) {
            EXPECT_TRUE(server.Erhalten("<BEGINN>"));
            EXPECT_EQ(anz.status.back(), "Nachricht verschickt !");
            EXPECT_TRUE(anz.boxen.empty());
        } else {
            EXPECT_FALSE(server.Erhalten(f.nichtErhalten));
            EXPECT_NE(std::find(anz.status.begin(), anz.status.end(), "SMTP Error! Falscher Rückgabewert"),
                      anz.status.end());
            EXPECT_EQ(std::find(anz.status.begin(), anz.status.end(), "Nachricht verschickt !"), anz.status.end());
            EXPECT_EQ(anz.boxen, std::vector<std::string>{"Fehler beim Versenden aufgetreten"});
        }
        // Cleared, so each case starts with exactly one file.
        QFile::remove(Pfad("LMXT121.QRT"));
    }
}

TEST(Turnierdateien, TheOfferLooksForLmTheMailingForLmxt12) {
    QTemporaryDir d;
    const std::string o = d.path().toStdString();
    EXPECT_FALSE(TurnierdateienVorhanden(o));
    test::DateiSchreiben(d.path() + "/LMAB.QRT", "x");
    test::DateiSchreiben(d.path() + "/LMXT12.TXT", "x");
    // Any LM file counts for the offer, but only LMXT12….QRT files are mailed, so the list is
    // empty here.
    EXPECT_TRUE(TurnierdateienVorhanden(o));
    EXPECT_TRUE(Ergebnisdateien(o).empty());
    test::DateiSchreiben(d.path() + "/LMXT1299.QRT", "x");
    test::DateiSchreiben(d.path() + "/LMXT1201.QRT", "x");
    ASSERT_EQ(Ergebnisdateien(o).size(), 2u);
    // Sorted: LMXT1201 comes first although it was written after LMXT1299.
    EXPECT_EQ(Ergebnisdateien(o)[0], o + "/LMXT1201.QRT");
}

TEST(Turnierdateien, NothingIsOfferedWithoutAServerAndBothAddresses) {
    Dienstwerte dienste;
    EXPECT_FALSE(ErgebnisversandEingerichtet(dienste));
    dienste.SMTPServer = "mail.test";
    dienste.Absenderadresse = "a@b.test";
    EXPECT_FALSE(ErgebnisversandEingerichtet(dienste));
    dienste.Ergebnisadresse = "c@d.test";
    EXPECT_TRUE(ErgebnisversandEingerichtet(dienste));
    // CR LF in an address would add an SMTP command, so such a value counts as not set up.
    dienste.Ergebnisadresse = "c@d.test>\r\nRCPT TO:<x@y";
    EXPECT_FALSE(ErgebnisversandEingerichtet(dienste));
}

TEST(Mailtext, DateLineFollowsRfc5322WithTheRealZone) {
    const QDate tag(2026, 12, 15);
    EXPECT_EQ(Maildatum(QDateTime(tag, QTime(16, 19, 5), QTimeZone(3600))), "Tue, 15 Dec 2026 16:19:05 +0100");
    EXPECT_EQ(Maildatum(QDateTime(QDate(2026, 7, 4), QTime(8, 0, 0), QTimeZone(7200))), "Sat, 04 Jul 2026 08:00:00 +0200");
    // -9000 s is -2 h 30 min, written as -0230.
    EXPECT_EQ(Maildatum(QDateTime(tag, QTime(1, 2, 3), QTimeZone(-9000))), "Tue, 15 Dec 2026 01:02:03 -0230");
}

TEST(Mailtext, DisplayNamesAreEncodedWhereTheyMustBe) {
    EXPECT_EQ(Anzeigename(""), "");
    EXPECT_EQ(Anzeigename("Nimbora-Team"), "Nimbora-Team");
    EXPECT_EQ(Anzeigename("Anna Maria"), "Anna Maria");
    // Special characters force a quoted string, with the inner quotes escaped by backslashes.
    EXPECT_EQ(Anzeigename("Dr. \"Ass\" <x>"), "\"Dr. \\\"Ass\\\" <x>\"");
    EXPECT_EQ(Anzeigename("Jörg"), "=?UTF-8?B?SsO2cmc=?=");
    // A name cannot break the header into two.
    EXPECT_EQ(Anzeigename("a\r\nBcc: x@y").find('\n'), std::string::npos);
}

// CR LF in the subject is dropped. In the body, a lone LF, a lone CR and CR LF each become CR LF.
// Every line starting with a dot gets one more dot, and ".\r\n" ends the body. For example, ".."
// becomes "...\r\n".
TEST(Mailtext, TheBodyGoesWithCrLfAndDotStuffing) {
    Mail m;
    m.Absender = "a@b.test";
    m.Empfaenger = "c@d.test";
    m.Betreff = "Test\r\nBcc: x@y";
    m.Text = ".erste\nzweite\r.\r\n\r\n..";
    const QByteArray n = Nachricht(m, QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone(0)), "M");
    // The empty line between header and body. left(leer + 4) keeps it.
    const qsizetype leer = n.indexOf("\r\n\r\n");
    EXPECT_EQ(n.left(leer + 4),
              "From: <a@b.test>\r\nDate: Thu, 01 Jan 2026 00:00:00 +0000\r\nX-Mailer: M\r\nTo: <c@d.test>\r\n"
              "Subject: TestBcc: x@y\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=windows-1252\r\n"
              "Content-Transfer-Encoding: 8bit\r\n\r\n");
    EXPECT_EQ(n.mid(leer + 4), "..erste\r\nzweite\r\n..\r\n\r\n...\r\n.\r\n");
}

}  // namespace
}  // namespace dozo
