// Two programs meet in the lobby of a local ngircd, through their windows
// alone: Anna logs on and opens a table, Bert sees it in the foyer, asks to
// join, Anna accepts, Bert sits down at her table, and they play its first
// game and chat; at his end Bert mails the results file waiting in his folder.
// Each program runs offscreen with its own config folder and plays itself
// (the program's test run, VELOR_TESTLAUF).
#include <gtest/gtest.h>

#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include "lobby/dienste.h"
#include "lobby/ngircd.h"
#include "lobby/prozess.h"

#ifdef DOZO_PROGRAMM

namespace dozo {
namespace {

// One program with its own config folder and its answers.
class Programmlauf {
public:
    Programmlauf(const QString& name, int ircPort, int serverport, const QMap<QString, QString>& antworten,
                 const QMap<QString, QString>& einstellungen = {}) {
        QSettings reg(dir_.path() + "/Velor Dozorudizo/Velor Dozorudizo.ini", QSettings::IniFormat);
        reg.beginGroup("Settings");
        for (auto i = einstellungen.begin(); i != einstellungen.end(); ++i) reg.setValue(i.key(), i.value());
        reg.setValue("IRCServer", "127.0.0.1");
        reg.setValue("IRCPort", ircPort);
        reg.setValue("Serverport", serverport);
        reg.setValue("Netzhinweis", "nein");
        reg.endGroup();
        reg.sync();
        QSettings lauf(Datei("testlauf.ini"), QSettings::IniFormat);
        lauf.setValue("art", "internet");
        lauf.setValue("name", name);
        lauf.setValue("ergebnis", Datei("ergebnis.txt"));
        // The lobby's waits at their real length: ngircd takes its time.
        lauf.setValue("zeitfaktor", 1);
        for (auto i = antworten.begin(); i != antworten.end(); ++i) lauf.setValue(i.key(), i.value());
        lauf.sync();
        proc_.setStandardOutputFile(QProcess::nullDevice());
        proc_.setStandardErrorFile(Datei("bericht.txt"));
    }
    ~Programmlauf() { test::ProzessAnhalten(proc_); }

    void Starten() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir_.path());
        env.insert("VELOR_TESTLAUF", Datei("testlauf.ini"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        proc_.setProcessEnvironment(env);
        proc_.start(DOZO_PROGRAMM, {});
    }
    QString Datei(const QString& name) const { return dir_.path() + "/" + name; }
    // What the program said on stderr so far.
    QByteArray Bericht() const {
        QFile f(Datei("bericht.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool Gesagt(const QByteArray& zeile) const { return Bericht().contains(zeile); }
    QStringList Ergebnis() const {
        QFile f(Datei("ergebnis.txt"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool Fertig() const { return QFile::exists(Datei("ergebnis.txt")); }
    QProcess& Prozess() { return proc_; }

private:
    QTemporaryDir dir_;
    QProcess proc_;
};

bool WartenBis(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms) return false;
        QThread::msleep(50);
    }
    return true;
}

// The steps the programs took so far: their driver's lines (a trick, a
// window, a box, a chat line) but for the periodic state, and their ends.
qsizetype Schritte(std::initializer_list<Programmlauf*> laeufe) {
    qsizetype n = 0;
    for (Programmlauf* l : laeufe) {
        const QByteArray b = l->Bericht();
        n += b.count("TESTLAUF ") - b.count("TESTLAUF stand ") + (l->Prozess().state() == QProcess::NotRunning ? 1 : 0);
    }
    return n;
}

// Waits for what a whole game brings about, which has no time of its own: a
// busy machine plays slower. False when the programs took no step for
// `stillstand` ms.
bool WartenBisFortschritt(const std::function<bool()>& bedingung, std::initializer_list<Programmlauf*> laeufe,
                          int stillstand) {
    QElapsedTimer uhr;
    uhr.start();
    qsizetype stand = Schritte(laeufe);
    while (!bedingung()) {
        if (const qsizetype jetzt = Schritte(laeufe); jetzt != stand) {
            stand = jetzt;
            uhr.restart();
        }
        if (uhr.elapsed() > stillstand) return false;
        QThread::msleep(50);
    }
    return true;
}

// How long the programs may go without a step before a game counts as hung.
constexpr int Stillstand = 60000;

QString Zeile(const QStringList& z, const QString& anfang) {
    for (const QString& s : z)
        if (s.startsWith(anfang)) return s;
    return {};
}

TEST(Zweiprogramme, ImFoyerTreffenTischEroeffnenUndBeitreten) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    // Bert's own game port differs from Anna's: he must connect to the port
    // her answer names.
    // Her table takes the game port and the next one for its chat.
    const int annasPort = test::FreiesPortpaar();
    ASSERT_GT(annasPort, 0);
    int bertsPort = test::FreiesPortpaar();
    while (bertsPort >= annasPort - 1 && bertsPort <= annasPort + 1) bertsPort = test::FreiesPortpaar();
    Programmlauf anna("Anna", server.Port(), annasPort,
                      {{"rolle", "gastgeber"}, {"adresse", "127.0.0.1"}, {"spieler", "2"}, {"hand", "ja"}, {"spiele", "1"},
                       {"chat", "Gut Blatt!"}});
    // Bert has a results file waiting; his program's end mails it while
    // the lobby still stands.
    test::Postfach post;
    const bool mitPost = test::PythonModulDa("aiosmtpd") && post.Starten();
    QMap<QString, QString> postwerte;
    if (mitPost)
        postwerte = {{"SMTPServer", "127.0.0.1"},
                     {"SMTPPort", QString::number(post.Port())},
                     {"Absenderadresse", "bert@example.org"},
                     {"Ergebnisadresse", "turnier@example.org"}};
    Programmlauf bert("Bert", server.Port(), bertsPort,
                      {{"rolle", "gast"}, {"tisch", "Anna"}, {"hand", "ja"}, {"spiele", "1"}, {"chat", "Danke, gleichfalls"}}, postwerte);
    const QString ergebnisdatei = bert.Datei("velor-dozorudizo/LMXT1201.QRT");
    QDir().mkpath(bert.Datei("velor-dozorudizo"));
    test::DateiSchreiben(ergebnisdatei, "Turnier 12\r\nBert 3\r\n");

    anna.Starten();
    // Her table is open when her waiting window shows.
    ASSERT_TRUE(WartenBis([&] { return anna.Gesagt("fenster frmAnmeldestatus"); }, 45000)) << anna.Bericht().toStdString();
    bert.Starten();
    const bool fertig = WartenBisFortschritt([&] { return anna.Fertig() && bert.Fertig(); }, {&anna, &bert}, Stillstand);
    ASSERT_TRUE(fertig) << "Anna:\n" << anna.Bericht().toStdString() << "\nBert:\n" << bert.Bericht().toStdString();

    const QStringList a = anna.Ergebnis();
    const QStringList b = bert.Ergebnis();
    // Anna found an empty foyer, opened her table and was asked by Bert.
    EXPECT_EQ(Zeile(a, "foyer"), "foyer tische  leute Anna") << a.join('\n').toStdString();
    EXPECT_EQ(Zeile(a, "anfrage"), "anfrage Bert");
    // Bert saw her table; she had left the foyer for it.
    EXPECT_EQ(Zeile(b, "foyer"), "foyer tische Tisch von Anna leute Bert") << b.join('\n').toStdString();
    // Both hold a hand of the same deal: Anna at her seat 1, Bert opposite her
    // (the first to join sits at 3).
    const QString ah = Zeile(a, "ausgeteilt");
    const QString bh = Zeile(b, "ausgeteilt");
    ASSERT_TRUE(ah.startsWith("ausgeteilt sitz 1 spieler Anna karten ")) << ah.toStdString();
    ASSERT_TRUE(bh.startsWith("ausgeteilt sitz 3 spieler Bert karten ")) << bh.toStdString();
    QMap<int, int> zahl;
    for (const QString& h : {ah, bh})
        for (const QString& k : h.section(' ', 6).split(',')) ++zahl[k.toInt()];
    for (auto i = zahl.begin(); i != zahl.end(); ++i) {
        EXPECT_GE(i.key(), 1);
        EXPECT_LE(i.value(), 2) << "card " << i.key() << " more than twice in two hands of one deal";
    }
    // Then they played the first game through, the same tricks on both tables.
    const QStringList as = a.filter(QRegularExpression("^(stich|punkte) "));
    EXPECT_EQ(as.filter("stich ").size(), 12) << a.join('\n').toStdString();
    EXPECT_EQ(as.filter("punkte 1 ").size(), 1);
    EXPECT_EQ(b.filter(QRegularExpression("^(stich|punkte) ")), as) << b.join('\n').toStdString();
    // They chatted at the table while they played; each sees both lines.
    for (const QStringList* z : {&a, &b}) {
        EXPECT_TRUE(z->contains("chat <Anna> Gut Blatt!")) << z->join('\n').toStdString();
        EXPECT_TRUE(z->contains("chat <Bert> Danke, gleichfalls")) << z->join('\n').toStdString();
    }
    // Her table listens where she reaches the lobby, here the loopback, and
    // she is told so; nothing else needed a box.
    EXPECT_EQ(a.filter("box "), QStringList{"box Warnung: Es besteht zur Zeit keine Netzwerkverbindung!"});
    EXPECT_TRUE(b.filter("box ").isEmpty()) << b.join('\n').toStdString();
    // Bert ends by himself, through the program's end with the lobby still open.
    EXPECT_TRUE(bert.Prozess().waitForFinished(20000)) << bert.Bericht().toStdString();
    EXPECT_EQ(bert.Prozess().exitStatus(), QProcess::NormalExit);
    if (mitPost) {
        EXPECT_TRUE(bert.Gesagt("fenster Turnierfrage")) << bert.Bericht().right(3000).toStdString();
        EXPECT_EQ(post.Mails().size(), 1);
        EXPECT_FALSE(QFile::exists(ergebnisdatei));
    } else {
        // Without a mail server nothing is offered, and the file stays.
        EXPECT_FALSE(bert.Gesagt("fenster Turnierfrage"));
        EXPECT_TRUE(QFile::exists(ergebnisdatei));
    }
}

// A guest refused at one table asks at another whose game is running: the
// refusal leaves nothing behind that ends his program, and the second host
// seats him for its next game.
TEST(Zweiprogramme, NachAbsageAnEinemLaufendenTischMitspielen) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    std::vector<int> ports;
    while (ports.size() < 3) {
        const int p = test::FreiesPortpaar();
        ASSERT_GT(p, 0);
        bool frei = true;
        for (int q : ports) frei = frei && (p > q + 1 || p < q - 1);
        if (frei) ports.push_back(p);
    }
    Programmlauf anna("Anna", server.Port(), ports[0],
                      {{"rolle", "gastgeber"}, {"adresse", "127.0.0.1"}, {"spieler", "2"}, {"annehmen", "nein"}});
    // Bert starts at once against the computer and lets others join later.
    Programmlauf bert("Bert", server.Port(), ports[1],
                      {{"rolle", "gastgeber"}, {"adresse", "127.0.0.1"}, {"spieler", "1"}, {"spiele", "3"}});
    Programmlauf carl("Carl", server.Port(), ports[2], {{"rolle", "gast"}, {"tisch", "Anna,Bert"}, {"bleiben", "ja"}});
    anna.Starten();
    bert.Starten();
    auto berichte = [&] {
        return "Anna:\n" + anna.Bericht().right(3000).toStdString() + "\nBert:\n" + bert.Bericht().right(3000).toStdString() +
               "\nCarl:\n" + carl.Bericht().right(5000).toStdString();
    };
    ASSERT_TRUE(WartenBis([&] { return anna.Gesagt("fenster frmAnmeldestatus"); }, 45000)) << berichte();
    // Bert's game runs: his first trick is done.
    ASSERT_TRUE(WartenBis([&] { return bert.Gesagt("TESTLAUF stiche 1 1"); }, 45000)) << berichte();
    carl.Starten();
    ASSERT_TRUE(carl.Prozess().waitForStarted(10000));
    ASSERT_TRUE(WartenBis([&] { return carl.Gesagt("TESTLAUF meldung abgelehnt Anna"); }, 45000)) << berichte();
    EXPECT_TRUE(anna.Gesagt("TESTLAUF meldung anfrage Carl"));
    const QByteArray dabei = QString::fromUtf8("TESTLAUF chat Ab dem nächsten Spiel bist du dabei!").toUtf8();
    ASSERT_TRUE(WartenBis([&] { return carl.Gesagt(dabei) && bert.Gesagt("TESTLAUF chat *** Carl hat sich angemeldet! ***"); },
                          45000))
        << berichte();
    EXPECT_TRUE(bert.Gesagt("TESTLAUF meldung anfrage Carl"));
    // He is still there a few of his own reports later, and Bert never lost him.
    const int stand = carl.Bericht().count("TESTLAUF stand ");
    // The test runs no event loop: only a wait tells it that the process ended.
    bool weg = false;
    ASSERT_TRUE(WartenBis([&] { return carl.Bericht().count("TESTLAUF stand ") >= stand + 3 ||
                                       (weg = carl.Prozess().waitForFinished(0)); },
                          30000))
        << berichte();
    EXPECT_FALSE(weg) << "exit " << carl.Prozess().exitCode() << "\n" << berichte();
    EXPECT_FALSE(bert.Gesagt("ist abgemeldet")) << berichte();
    EXPECT_FALSE(carl.Gesagt("TESTLAUF meldung box")) << berichte();
}

// A guest of the foyer without the program: a bare IRC client in the test,
// which reads the foyer's lines and writes one of its own.
class Foyergast {
public:
    bool Anmelden(int port, const QString& nick) {
        sock_.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        if (!sock_.waitForConnected(5000)) return false;
        Senden("NICK " + nick);
        Senden("USER gast gast gast :Gast");
        if (!WartenAuf(" 001 ", 15000)) return false;
        Senden("JOIN +REVUVOFOYER");
        return WartenAuf(" 366 ", 15000);
    }
    void Senden(const QString& zeile) {
        sock_.write(zeile.toUtf8() + "\r\n");
        sock_.flush();
    }
    // Reads what came meanwhile; the server's pings are answered.
    void Lesen(int ms) {
        if (sock_.bytesAvailable() == 0) sock_.waitForReadyRead(ms);
        gelesen_ += sock_.readAll();
        int p;
        while ((p = gelesen_.indexOf("PING :", geantwortet_)) >= 0) {
            const int e = gelesen_.indexOf("\r\n", p);
            if (e < 0) break;
            Senden("PONG :" + QString::fromUtf8(gelesen_.mid(p + 6, e - p - 6)));
            geantwortet_ = e;
        }
    }
    bool Gelesen(const QByteArray& teil) const { return gelesen_.contains(teil); }
    bool WartenAuf(const QByteArray& teil, int ms) {
        QElapsedTimer uhr;
        uhr.start();
        while (!Gelesen(teil) && uhr.elapsed() < ms) Lesen(50);
        return Gelesen(teil);
    }
    QByteArray Alles() const { return gelesen_; }

private:
    QTcpSocket sock_;
    QByteArray gelesen_;
    int geantwortet_ = 0;
};

// The table and the foyer chat with each other, and the table outlives its
// IRC server: both programs play on, and the host's end takes the client's
// player back into the foyer, where his program logs on afresh.
TEST(Zweiprogramme, FoyerchatAmTischUndWegZurueckNachServerausfall) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    Foyergast carl;
    ASSERT_TRUE(carl.Anmelden(server.Port(), "Carl")) << carl.Alles().toStdString();
    const int annasPort = test::FreiesPortpaar();
    ASSERT_GT(annasPort, 0);
    int bertsPort = test::FreiesPortpaar();
    while (bertsPort >= annasPort - 1 && bertsPort <= annasPort + 1) bertsPort = test::FreiesPortpaar();
    Programmlauf anna("Anna", server.Port(), annasPort,
                      {{"rolle", "gastgeber"}, {"adresse", "127.0.0.1"}, {"spieler", "2"}, {"spiele", "1"},
                       {"chat", "Gut Blatt!"}, {"nachlauf", "40"}});
    Programmlauf bert("Bert", server.Port(), bertsPort,
                      {{"rolle", "gast"}, {"tisch", "Anna"}, {"spiele", "1"}, {"chat", "Danke, gleichfalls"},
                       {"insfoyer", "ja"}, {"bleiben", "ja"}, {"zurueck", "ja"}});
    anna.Starten();
    ASSERT_TRUE(WartenBis([&] { return anna.Gesagt("fenster frmAnmeldestatus"); }, 45000)) << anna.Bericht().toStdString();
    bert.Starten();

    // The foyer gets both table lines, the client's with its table named;
    // blanks go as "_".
    const bool kopien = WartenBisFortschritt(
        [&] {
            carl.Lesen(0);
            return carl.Gelesen("PRIVMSG +REVUVOFOYER :*CHATE*Gut_Blatt!") &&
                   carl.Gelesen("PRIVMSG +REVUVOFOYER :*CHATE*(Am_Tisch_Anna)_Danke,_gleichfalls");
        },
        {&anna, &bert}, Stillstand);
    ASSERT_TRUE(kopien) << carl.Alles().toStdString() << "\nAnna:\n" << anna.Bericht().right(4000).toStdString()
                        << "\nBert:\n" << bert.Bericht().right(4000).toStdString();
    // The foyer's line reaches the table: the host shows it and passes it on.
    carl.Senden("PRIVMSG +REVUVOFOYER :*CHATE*Hallo_Tisch!");
    const QByteArray foyerzeile = "TESTLAUF chat <Carl aus dem Foyer> Hallo Tisch!";
    ASSERT_TRUE(WartenBis([&] { carl.Lesen(0); return anna.Gesagt(foyerzeile) && bert.Gesagt(foyerzeile); }, 30000))
        << "Anna:\n" << anna.Bericht().right(4000).toStdString() << "\nBert:\n" << bert.Bericht().right(4000).toStdString();
    // Nothing the table sent came back to it as a foyer line.
    EXPECT_FALSE(anna.Gesagt("aus dem Foyer> (Am Tisch Anna)"));
    EXPECT_FALSE(bert.Gesagt("aus dem Foyer> (Am Tisch Anna)"));

    // The IRC server goes away in the middle of the game and comes back.
    server.Anhalten();
    const QByteArray verloren = "TESTLAUF chat *** Die Verbindung zum IRC-Server wurde getrennt.";
    ASSERT_TRUE(WartenBis([&] { return anna.Gesagt(verloren) && bert.Gesagt(verloren); }, 30000))
        << "Anna:\n" << anna.Bericht().right(4000).toStdString() << "\nBert:\n" << bert.Bericht().right(4000).toStdString();
    ASSERT_TRUE(server.Neustarten()) << server.Bericht();
    Foyergast carlWieder;
    ASSERT_TRUE(carlWieder.Anmelden(server.Port(), "Carl")) << carlWieder.Alles().toStdString();

    // The game went on to its end on both tables, and the host's end asked
    // the client whether to go back into the foyer.
    ASSERT_TRUE(WartenBisFortschritt([&] { carlWieder.Lesen(0); return anna.Fertig(); }, {&anna, &bert}, Stillstand)) << anna.Bericht().right(6000).toStdString();
    const QStringList a = anna.Ergebnis();
    EXPECT_EQ(a.filter("stich ").size(), 12) << a.join('\n').toStdString();
    EXPECT_TRUE(a.contains("servermenue ja")) << a.join('\n').toStdString();
    EXPECT_EQ(a.filter("box "), QStringList{"box Warnung: Es besteht zur Zeit keine Netzwerkverbindung!"});
    ASSERT_TRUE(WartenBisFortschritt([&] { carlWieder.Lesen(0); return QFile::exists(bert.Datei("ergebnis.txt.neu")); },
                                     {&bert}, Stillstand))
        << "Bert:\n" << bert.Bericht().right(6000).toStdString();
    QFile pid(bert.Datei("ergebnis.txt.pid"));
    const qint64 neu = pid.open(QIODevice::ReadOnly) ? pid.readAll().toLongLong() : 0;
    const QStringList b = bert.Ergebnis();
    EXPECT_EQ(b.filter("stich ").size(), 12) << b.join('\n').toStdString();
    // No box held up his game; after it, his host's end asked him.
    EXPECT_TRUE(b.filter("box ").isEmpty()) << b.join('\n').toStdString();
    EXPECT_TRUE(bert.Gesagt(QString::fromUtf8("TESTLAUF meldung box Die Verbindung zum Server ist unterbrochen! Möchten "
                                              "Sie ins Foyer zurückkehren oder das Programm beenden?  Mit \"Ja\" zurück "
                                              "ins Foyer; mit \"Nein\" Programm beenden!")
                                .toUtf8()))
        << bert.Bericht().right(3000).toStdString();
    // The restarted program logged on to the server that came back, under
    // the same nick, and found the foyer without Anna's table.
    QFile f(bert.Datei("ergebnis.txt.neu"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zurueck = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(Zeile(zurueck, "foyer"), "foyer tische  leute Bert,Carl") << zurueck.join('\n').toStdString();
    // The restarted program ends by itself; one that does not is ended here.
    if (neu > 0 && !WartenBis([&] { return !QFile::exists(QString("/proc/%1").arg(neu)); }, 20000)) {
        ADD_FAILURE() << "the restarted program did not end";
        QProcess::execute("kill", {QString::number(neu)});
    }
}

// A host whose game port another program holds cannot open its table: it
// says so, and it leaves the lobby before the box, so the table is listed
// nowhere and nobody is admitted to the other program's port.
TEST(Zweiprogramme, TischAufBesetztemPortVerlaesstDieLobby) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    Foyergast carl;
    ASSERT_TRUE(carl.Anmelden(server.Port(), "Carl")) << carl.Alles().toStdString();
    carl.Senden("JOIN +REVUVO300");
    ASSERT_TRUE(carl.WartenAuf(" 366 Carl +REVUVO300 ", 15000)) << carl.Alles().toStdString();
    const int annasPort = test::FreiesPortpaar();
    ASSERT_GT(annasPort, 0);
    QTcpServer besetzt;
    ASSERT_TRUE(besetzt.listen(QHostAddress::Any, static_cast<quint16>(annasPort)));
    Programmlauf anna("Anna", server.Port(), annasPort, {{"rolle", "gastgeber"}, {"adresse", "127.0.0.1"}});
    anna.Starten();
    auto bericht = [&] { return carl.Alles().toStdString() + "\nAnna:\n" + anna.Bericht().right(4000).toStdString(); };
    ASSERT_TRUE(carl.WartenAuf(" JOIN :+REVUVO300", 45000)) << bericht();
    ASSERT_TRUE(carl.WartenAuf(" QUIT ", 30000)) << bericht();
    ASSERT_TRUE(WartenBis([&] { return anna.Gesagt("TESTLAUF meldung box W"); }, 30000)) << bericht();
    EXPECT_TRUE(anna.Gesagt(QString::fromUtf8("TESTLAUF meldung box Während der Verbindungsaufnahme ist folgender "
                                              "Fehler aufgetreten: ")
                                .toUtf8()))
        << bericht();
    // Her nick is gone from the server: a request reaches nobody.
    carl.Senden("PRIVMSG Anna :LMXFMITSP");
    ASSERT_TRUE(carl.WartenAuf(" 401 Carl Anna ", 15000)) << bericht();
    EXPECT_FALSE(carl.Gelesen("LMXFOK")) << bericht();
}

// A host accepts a join and cannot be reached: his answer names a port
// nobody listens on. The guest's player is told so and is back in a foyer
// that works on the same logon: its lists are asked anew, and the server's
// pings are answered while he stays there.
TEST(Zweiprogramme, UnerreichbarerGastgeberGibtDenGastDemFoyerZurueck) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    // A silent connection is pinged after 5 s and dropped 5 s later.
    ASSERT_TRUE(server.Starten("PingTimeout = 5\nPongTimeout = 5\n")) << server.Bericht();
    Foyergast hugo;
    ASSERT_TRUE(hugo.Anmelden(server.Port(), "Hugo")) << hugo.Alles().toStdString();
    hugo.Senden("JOIN +REVUVO300");
    ASSERT_TRUE(hugo.WartenAuf(" 366 Hugo +REVUVO300 ", 15000)) << hugo.Alles().toStdString();
    const int toterPort = test::FreierPort();
    ASSERT_GT(toterPort, 0);
    Programmlauf bert("Bert", server.Port(), test::FreiesPortpaar(), {{"rolle", "gast"}, {"tisch", "Hugo"}});
    bert.Starten();
    Foyergast dora;
    auto lesen = [&] {
        hugo.Lesen(0);
        dora.Lesen(0);
    };
    auto bericht = [&] {
        return "Hugo:\n" + hugo.Alles().right(3000).toStdString() + "\nBert:\n" + bert.Bericht().right(5000).toStdString();
    };
    ASSERT_TRUE(hugo.WartenAuf(":Bert!", 60000) && hugo.WartenAuf(" PRIVMSG Hugo :LMXFMITSP", 60000)) << bericht();
    // While Bert waits for the answer, Dora comes into the foyer.
    ASSERT_TRUE(dora.Anmelden(server.Port(), "Dora")) << dora.Alles().toStdString();
    hugo.Senden("PRIVMSG Bert :LMXFOK127.0.0.1PORT" + QString::number(toterPort));
    const QByteArray box = "TESTLAUF meldung box Der Rechner 127.0.0.1 konnte nicht erreicht werden!";
    ASSERT_TRUE(WartenBis([&] { lesen(); return bert.Gesagt(box); }, 30000)) << bericht();
    // The foyer shows again, and Bert is no longer taken for a table's client.
    ASSERT_TRUE(WartenBis([&] { lesen(); return bert.Gesagt("TESTLAUF meldung abgelehnt Hugo"); }, 30000)) << bericht();
    // Its lists are the server's of now, not those of before the request.
    ASSERT_TRUE(WartenBis(
        [&] {
            lesen();
            const QByteArray b = bert.Bericht();
            for (const QByteArray& z : b.mid(b.indexOf(box)).split('\n'))
                if (z.startsWith("TESTLAUF foyerlisten tische Tisch von Hugo leute ") && z.contains("Dora")) return true;
            return false;
        },
        30000))
        << bericht();
    // From now Bert sends nothing unasked for longer than the server waits:
    // after Hugo's line here and three pings of the server to Hugo, a Bert
    // who did not answer his own would have been dropped.
    hugo.Senden("TIME");
    const qsizetype pings = hugo.Alles().count("PING :");
    ASSERT_TRUE(WartenBis([&] { lesen(); return hugo.Alles().count("PING :") >= pings + 3; }, 60000)) << bericht();
    // He is still in the foyer.
    const qsizetype vorher = hugo.Alles().size();
    hugo.Senden("NAMES +REVUVOFOYER");
    ASSERT_TRUE(WartenBis([&] { lesen(); return hugo.Alles().indexOf(" 366 Hugo +REVUVOFOYER ", vorher) >= 0; }, 15000))
        << bericht();
    const QByteArray antwort = hugo.Alles().mid(vorher);
    EXPECT_TRUE(QString::fromUtf8(antwort).contains(QRegularExpression(" 353 Hugo = \\+REVUVOFOYER :.*\\bBert\\b")))
        << antwort.toStdString() << "\n" << bericht();
    // Nothing else needed a box.
    EXPECT_EQ(bert.Bericht().count("TESTLAUF meldung box "), 1) << bericht();
}

// Among 400 bare tables (hosts in the tables channel, nobody at
// them) a host opens its table and a guest who finds it among them is
// seated there: asking who sits at the tables holds none of their lines at
// a server that paces its clients.
TEST(Zweiprogramme, UnterVielenTischenEroeffnenUndBeitreten) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    // Every connection of the crowd comes from 127.0.0.1.
    ASSERT_TRUE(server.Starten("MaxConnectionsIP = 0\n")) << server.Bericht();
    QProcess volk;
    volk.setProcessChannelMode(QProcess::MergedChannels);
    volk.start(test::Python, {QString(DOZO_TESTSERVER) + "/lobbyvolk.py", QString::number(server.Port()), "--tische",
                              "400", "--foyer", "40", "--frist", "90"});
    ASSERT_TRUE(volk.waitForStarted(5000));
    // The crowd goes with the test, however it ends.
    struct Ende {
        QProcess& p;
        ~Ende() { test::ProzessAnhalten(p); }
    } ende{volk};
    QByteArray volkBericht;
    ASSERT_TRUE(WartenBis([&] {
        volk.waitForReadyRead(100);
        volkBericht += volk.readAll();
        return volkBericht.contains("bereit") || volk.state() == QProcess::NotRunning;
    }, 100000));
    ASSERT_TRUE(volkBericht.contains("bereit")) << volkBericht.toStdString();
    const int annasPort = test::FreiesPortpaar();
    ASSERT_GT(annasPort, 0);
    int bertsPort = test::FreiesPortpaar();
    while (bertsPort >= annasPort - 1 && bertsPort <= annasPort + 1) bertsPort = test::FreiesPortpaar();
    Programmlauf anna("Anna", server.Port(), annasPort,
                      {{"rolle", "gastgeber"}, {"adresse", "127.0.0.1"}, {"spieler", "2"}, {"bis", "austeilen"}});
    Programmlauf bert("Bert", server.Port(), bertsPort, {{"rolle", "gast"}, {"tisch", "Anna"}, {"bis", "austeilen"}});
    anna.Starten();
    auto bericht = [&] {
        return "Anna:\n" + anna.Bericht().right(3000).toStdString() + "\nBert:\n" + bert.Bericht().right(3000).toStdString();
    };
    ASSERT_TRUE(WartenBis([&] { return anna.Gesagt("fenster frmAnmeldestatus") || anna.Gesagt("meldung box"); }, 60000))
        << bericht();
    EXPECT_FALSE(anna.Gesagt("meldung box Der IRC-Server antwortet nicht mehr")) << bericht();
    bert.Starten();
    ASSERT_TRUE(WartenBisFortschritt([&] { return anna.Fertig() && bert.Fertig(); }, {&anna, &bert}, Stillstand))
        << bericht();
    EXPECT_TRUE(anna.Ergebnis().contains("anfrage Bert")) << bericht();
    EXPECT_TRUE(Zeile(bert.Ergebnis(), "ausgeteilt").startsWith("ausgeteilt sitz 3 spieler Bert ")) << bericht();
    // Bert found her table among the others.
    EXPECT_TRUE(Zeile(bert.Ergebnis(), "foyer").contains("Tisch von Anna,")) << bericht();
    EXPECT_EQ(bert.Bericht().count("TESTLAUF meldung box "), 0) << bericht();
}

}  // namespace
}  // namespace dozo

#endif
