// Two programs meet in the lobby of a local ngircd, through their windows
// alone: Anna logs on and opens a table, Bert sees it in the foyer, asks to
// join, Anna accepts, Bert sits down at her table, and they play its first
// game and chat; at his end Bert mails the results file waiting in his folder.
// Each program runs offscreen with its own config folder and plays itself
// (the program's test run, VELOR_TESTLAUF).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTcpServer>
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
    const bool fertig = WartenBis([&] { return anna.Fertig() && bert.Fertig(); }, 110000);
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

}  // namespace
}  // namespace dozo

#endif
