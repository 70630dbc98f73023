#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>

#include "app/verdrahtung.h"
#include "game/abrechnung.h"
#include "game/karten.h"
#include "game/spielen.h"
#include "game/spieltisch.h"
#include "game/tisch.h"
#include "settings/dienste.h"
#include "game/vorbehalt.h"
#include "hilfen.h"
#include "table/anschrift.h"
#include "table/endbox.h"
#include "table/hauptfenster.h"
#include "table/hilfe.h"
#include "table/boxen.h"
#include "table/kommentar.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"
#include "table/programm.h"
#include "table/programmwerte.h"
#include "table/spielinfo.h"
#include "table/stichanz.h"
#include "lobby/fenster/foyer.h"
#include "lobby/lobbywerte.h"
#include "lobby/verbindung.h"
#include "net/fenster/netzanmeldung.h"
#include "net/fenster/wartefenster.h"
#include "table/willkommen.h"
#include "table/einstellungen/einstellform.h"
#include "settings/registrierung.h"
#include "table/rufbox.h"
#include "table/solobox.h"
#include "table/text.h"

using namespace dozo;
using namespace dozo::test;

namespace {

void Ablegen(const QString& schluessel, const QString& wert) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Velor Dozorudizo", "Velor Dozorudizo");
    s.setValue("Settings/" + schluessel, wert);
    s.sync();
}

// Saves a picture of the window when DOZO_BILDER names a folder, so a person can look at it.
void Foto(QWidget& w, const char* name) {
    const QString ordner = qEnvironmentVariable("DOZO_BILDER");
    if (ordner.isEmpty()) return;
    QDir().mkpath(ordner);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w)) << name;
    w.grab().save(ordner + "/" + name + ".png");
}

// --- Help -------------------------------------------------------------------------

// The help calls of the program's sources: HilfeKontext(x, 102), HilfeStichwort(x, "speichern")
// and the port's HilfeZeigen(t, 102, ...) / HilfeZeigen(t, 0, "speichern").
struct Hilfeaufrufe {
    QSet<int> kontexte;
    QSet<QString> stichworte;
};

Hilfeaufrufe AufrufeDerQuellen() {
    Hilfeaufrufe a;
    const QRegularExpression kontext(R"re(Hilfe(?:Kontext|Zeigen|kontextSetzen)\s*\([^,()]+,\s*(\d+))re");
    const QRegularExpression stichwort(
        R"re((?:HilfeStichwort\s*\([^,()]+|HilfeZeigen\s*\([^,()]+,\s*0)\s*,\s*"([^"]+)")re");
    QDirIterator it(QStringLiteral(DOZO_QUELLORDNER) + "/src", {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = kontext.globalMatch(text); m.hasNext();)
            if (const int k = m.next().captured(1).toInt(); k > 0) a.kontexte.insert(k);
        for (auto m = stichwort.globalMatch(text); m.hasNext();) a.stichworte.insert(m.next().captured(1));
    }
    return a;
}

TEST(Hilfe, EveryTopicTheProgramAsksForIsInTheHelp) {
    const Hilfeindex index = Hilfeindex::Laden(HilfeOrdner());
    ASSERT_FALSE(index.Leer()) << "no help folder found";
    EXPECT_EQ(index.Fehler(), QStringList()) << index.Fehler().join("; ").toStdString();

    // What the windows ask for: the comment box, the solo question, the solo and
    // marriage dialogs, the settings, the two waiting windows and the foyer.
    Hilfeaufrufe gefragt = AufrufeDerQuellen();
    gefragt.stichworte.insert("speichern");
    for (int k : {102, 103, 134, 142, 1266, 1267, 1500}) gefragt.kontexte.insert(k);
    for (int k : gefragt.kontexte) EXPECT_FALSE(index.Kontextseite(k).isEmpty()) << "context " << k;
    for (const QString& w : gefragt.stichworte)
        EXPECT_FALSE(index.Stichwortseite(w).isEmpty()) << "keyword " << w.toStdString();
}

TEST(Hilfe, IndexOfAFolderFindsItsFaults) {
    QTemporaryDir dir;
    auto schreiben = [&dir](const QString& name, const QByteArray& inhalt) {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    schreiben("inhalt.txt", "# comment\neins.html\n  zwei.html\n  fehlt.html\n../boese.html\n");
    schreiben("eins.html",
              "<html><head><title>Eins</title><meta name=\"stichworte\" content=\"Alpha; beta\">"
              "<meta name=\"kontexte\" content=\"7 8\"></head><body><a href=\"zwei.html#x\">z</a>"
              "<a href=\"nirgends.html\">n</a></body></html>");
    schreiben("zwei.html",
              "<html><head><title>Zwei</title><meta name=\"stichworte\" content=\"alpha\">"
              "<meta name=\"kontexte\" content=\"8 x\"></head></html>");
    schreiben("lose.html", "<html><head><title>Lose</title></head></html>");
    const Hilfeindex x = Hilfeindex::Laden(dir.path());
    ASSERT_EQ(x.Seiten().size(), 2);
    EXPECT_EQ(x.Seiten()[1].ebene, 1);
    EXPECT_EQ(x.Seiten()[1].titel, "Zwei");
    EXPECT_EQ(x.Stichwortseite("BETA"), "eins.html") << "letter case does not matter";
    EXPECT_EQ(x.Kontextseite(7), "eins.html");
    const QString fehler = x.Fehler().join('\n');
    for (const char* f : {"Seite fehlt: fehlt.html", "kein Seitenname: ../boese.html", "Stichwort zweimal: alpha",
                          "Kontext zweimal: 8", "Kontext keine Zahl: x", "eins.html verweist auf nirgends.html",
                          "Seite nicht im Inhalt: lose.html"})
        EXPECT_TRUE(fehler.contains(f)) << f << "\n" << fehler.toStdString();
    EXPECT_FALSE(fehler.contains("zwei.html#x")) << fehler.toStdString();
    EXPECT_TRUE(Hilfeindex::Laden(dir.path() + "/nichts").Leer());
}

TEST(Hilfe, HelpButtonsOfTheBoxesAskForTheirTopic) {
    struct Hilfeanzeige : Anzeige {
        std::vector<std::pair<int, std::string>> gefragt;
        void HilfeZeigen(const Tisch&, int kontext, const std::string& w) override { gefragt.emplace_back(kontext, w); }
    } anzeige;
    Tisch t;
    t.ports.anzeige = &anzeige;
    SoloFrageBox solo(t, nullptr, true);
    solo.show();
    KnopfDruecken(&solo, "&Hilfe");
    KommentarBox kommentar(t, nullptr, true);
    kommentar.show();
    kommentar.Hilfe()->click();
    EXPECT_EQ(anzeige.gefragt, (std::vector<std::pair<int, std::string>>{{102, ""}, {0, "speichern"}}));
}

// The main window hands the program's word on the help to every box it
// makes: their help buttons work only when the help pages are there.
TEST(Hilfe, TheMainWindowsBoxesHaveHelpOnlyWhenTheProgramFoundIt) {
    struct Fall {
        const char* name;
        int hilfe;        // what the start found
        bool mitWerten;   // false: the window is made without the program's values
        bool frei;
    };
    const Fall faelle[] = {
        {"help installed", -1, true, true}, {"no help", 0, true, false}, {"without the values", -1, false, false}};
    for (const Fall& f : faelle) {
        Tisch t;
        for (int i = 1; i <= 48; ++i) t.Platz(i).Kartencode = 1 + i % 24;
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, 1);
        Kartenbilder bilder;
        Programmwerte programm;
        programm.HilfeVerfuegbar = f.hilfe;
        Hauptfenster fenster(t, bilder, f.mitWerten ? &programm : nullptr);
        std::map<std::string, bool> frei;
        Antworter a;
        a.Bei("msg_jn", [&frei](QWidget* w) {
            frei["msg_jn"] = static_cast<JaNeinBox*>(w)->Hilfe()->isEnabled();
            static_cast<QDialog*>(w)->reject();
        });
        a.Bei("solobox", [&frei](QWidget* w) {
            frei["solobox"] = w->findChild<QPushButton*>("Command1")->isEnabled();
            static_cast<SoloBox*>(w)->KeinSolo()->click();
        });
        a.Bei("rufbox", [&frei](QWidget* w) {
            frei["rufbox"] = w->findChild<QPushButton*>("Command1")->isEnabled();
            static_cast<RufBox*>(w)->Ok()->click();
        });
        fenster.JaNeinFrageMitIcon(t, 32, "Frage?", "");
        fenster.SoloDialog(t);
        fenster.HochzeitDialog(t);
        fenster.SoloFrageLaden();
        auto* solo = fenster.findChild<SoloFrageBox*>();
        ASSERT_NE(solo, nullptr) << f.name;
        for (QPushButton* k : solo->findChildren<QPushButton*>())
            if (k->text() == "&Hilfe") frei["msg_solo"] = k->isEnabled();
        const std::map<std::string, bool> soll{
            {"msg_jn", f.frei}, {"msg_solo", f.frei}, {"rufbox", f.frei}, {"solobox", f.frei}};
        EXPECT_EQ(frei, soll) << f.name;
    }
}

class HilfeTest : public ::testing::Test {
protected:
    EigenerOrdner ordner;
    QWidget haupt;
    HilfeFenster* Fenster() {
        HilfeFenster* h = HilfeFuer(&haupt);
        EXPECT_NE(h, nullptr);
        return h;
    }
};

TEST_F(HilfeTest, ContentsKeywordAndContextOpenTheirPage) {
    HilfeInhalt(&haupt);
    HilfeFenster* h = Fenster();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->Seite(), h->Index().Seiten().first().datei);
    EXPECT_EQ(HilfeFuer(&haupt), h) << "one help window for the program";
    Foto(*h, "hilfe_inhalt");

    HilfeStichwort(&haupt, "speichern");
    EXPECT_EQ(h->Seite(), "speichern.html");
    EXPECT_TRUE(h->Browser()->toPlainText().contains("Kommentar"));
    HilfeKontext(&haupt, 142);
    EXPECT_EQ(h->Seite(), "hochzeitsdialog.html");
    HilfeKontext(&haupt, 1267);
    EXPECT_EQ(h->Seite(), "warten.html");
    HilfeKontext(&haupt, 99999);
    EXPECT_EQ(h->Seite(), h->Index().Seiten().first().datei) << "an unknown context opens the contents";

    // The keyword search without a keyword keeps the word looked up last,
    // selected; an empty field lists them all, the first letters narrow the list.
    HilfeStichwort(&haupt, "");
    EXPECT_EQ(h->Reiter()->currentIndex(), 1);
    EXPECT_EQ(h->Suchfeld()->selectedText(), "speichern");
    h->Suchfeld()->clear();
    EXPECT_EQ(h->Trefferliste()->count(), h->Index().Stichworte().size());
    h->Suchfeld()->setText("hoch");
    ASSERT_GT(h->Trefferliste()->count(), 0);
    for (int i = 0; i < h->Trefferliste()->count(); ++i)
        EXPECT_TRUE(h->Trefferliste()->item(i)->text().startsWith("Hoch", Qt::CaseInsensitive));
    QTest::keyClick(h->Suchfeld(), Qt::Key_Return);
    EXPECT_EQ(h->Seite(), h->Index().Stichwortseite(h->Trefferliste()->item(0)->text()));
    Foto(*h, "hilfe_index");
}

TEST_F(HilfeTest, TheContentsShowEveryTitleWhole) {
    HilfeInhalt(&haupt);
    HilfeFenster* h = Fenster();
    ASSERT_TRUE(h);
    QTreeWidget* inhalt = h->Inhaltsliste();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h));
    // The widest title at its indentation fits beside the scroll bar: no "…".
    // The tree lays out its rows and scroll bar after the window came up.
    const auto breite = [inhalt] { return static_cast<QAbstractItemView*>(inhalt)->sizeHintForColumn(0); };
    Abwarten([&] { return inhalt->viewport()->width() >= breite(); });
    EXPECT_GE(inhalt->viewport()->width(), breite());
    EXPECT_TRUE(haupt.screen()->availableGeometry().contains(h->frameGeometry()));
    Foto(*h, "hilfe_inhaltsbreite");
}

// A window narrowed to a small screen (640x480) gives the page the room, and
// the contents a share still to be read; once the user has moved the
// splitter, a change of the window's width keeps the contents' width.
TEST_F(HilfeTest, TheNarrowWindowGivesThePageTheRoom) {
    HilfeInhalt(&haupt);
    HilfeFenster* h = Fenster();
    ASSERT_TRUE(h);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h));
    QWidget* index = h->Reiter();
    QWidget* seite = h->Browser();
    auto* teiler = h->findChild<QSplitter*>();
    ASSERT_TRUE(teiler);
    const int breite = std::min(640, h->screen()->availableGeometry().width());
    h->resize(breite, std::min(480, h->screen()->availableGeometry().height()));
    Abwarten([&] { return h->width() <= breite; });
    const int ganz = index->width() + seite->width();
    EXPECT_GT(seite->width(), ganz / 2) << "page " << seite->width() << " of " << ganz;
    EXPECT_GE(index->width(), ganz / 4) << "contents " << index->width() << " of " << ganz;
    BildschirmFoto("hilfe_schmal");

    // The user takes the contents narrower; the width is theirs from then on.
    QWidget* griff = teiler->handle(1);
    const QPoint mitte(griff->width() / 2, griff->height() / 2);
    const int vorher = index->width();
    QTest::mousePress(griff, Qt::LeftButton, {}, mitte);
    QTest::mouseMove(griff, mitte - QPoint(40, 0));
    QTest::mouseRelease(griff, Qt::LeftButton, {}, mitte - QPoint(40, 0));
    Abwarten([&] { return index->width() < vorher; });
    const int gezogen = index->width();
    ASSERT_LT(gezogen, vorher) << "the drag moved nothing";
    h->resize(breite - 60, h->height());
    Abwarten([&] { return h->width() <= breite - 60; });
    EXPECT_EQ(index->width(), gezogen);
}

// Whoever turns to the index types into its field: the letters typed next
// narrow the keywords, however the tab was chosen and wherever the focus
// was before. On every later visit they replace the word looked up before,
// as in a search field, and are not appended to it.
TEST_F(HilfeTest, TheIndexTakesWhatIsTyped) {
    auto altD = [](HilfeFenster*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier); };
    auto klick = [](HilfeFenster* h) {
        QTabBar* leiste = h->Reiter()->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(1).center());
    };
    const struct {
        const char* name;
        const char* fokus;  // where the focus is before
        std::function<void(HilfeFenster*)> umschalten;
        const char* wort;   // typed once there
    } faelle[] = {
        {"a click on the tab, from the contents", "hilfe_inhalt", klick, "Hoch"},
        {"Alt+D, from the page", "hilfe_seite", altD, "Sol"},
        {"Alt+D, from the contents", "hilfe_inhalt", altD, "Kar"},
        {"the search command, from the contents", "hilfe_inhalt",
         [this](HilfeFenster*) { HilfeStichwort(&haupt, {}); }, "Fuchs"},
        {"a click on the tab, from the page", "hilfe_seite", klick, "Re"},
        {"the search command, from the page", "hilfe_seite", [this](HilfeFenster*) { HilfeStichwort(&haupt, {}); },
         "Spiel"},
        // A help button whose keyword names a page shows that page beside the index.
        {"a keyword with its page, from the contents", "hilfe_inhalt",
         [this](HilfeFenster*) { HilfeStichwort(&haupt, "speichern"); }, "Kar"},
        {"a keyword with its page, from the page", "hilfe_seite",
         [this](HilfeFenster*) { HilfeStichwort(&haupt, "speichern"); }, "Sol"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        HilfeInhalt(&haupt);
        HilfeFenster* h = Fenster();
        ASSERT_TRUE(h);
        h->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(h));
        h->findChild<QWidget*>(f.fokus)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), h->findChild<QWidget*>(f.fokus));
        f.umschalten(h);
        ASSERT_EQ(h->Reiter()->currentIndex(), 1);
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus);
        QTest::keyClicks(fokus, f.wort);
        EXPECT_EQ(h->Suchfeld()->text(), f.wort);
        ASSERT_GT(h->Trefferliste()->count(), 0);
        for (int i = 0; i < h->Trefferliste()->count(); ++i)
            EXPECT_TRUE(h->Trefferliste()->item(i)->text().startsWith(f.wort, Qt::CaseInsensitive))
                << h->Trefferliste()->item(i)->text().toStdString();
        h->close();
    }
}

TEST_F(HilfeTest, EscClosesTheHelpWhereverTheFocusIs) {
    for (const char* fokus : {"hilfe_seite", "hilfe_inhalt", "hilfe_suche"}) {
        if (QString(fokus) == "hilfe_suche")
            HilfeStichwort(&haupt, "");
        else
            HilfeInhalt(&haupt);
        HilfeFenster* h = Fenster();
        ASSERT_TRUE(h);
        h->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(h));
        QWidget* w = h->findChild<QWidget*>(fokus);
        ASSERT_TRUE(w) << fokus;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(h->isVisible()) << fokus;
    }
}

// F1 in every window opens the help: at the topic of the control with the
// focus or of its window, as the window's help button does, else at the page
// of the window; a box shown over such a window has no topic of its own and
// opens the contents.
TEST_F(HilfeTest, F1OpensTheTopicOfTheWindowWithTheFocus) {
    haupt.resize(640, 480);
    haupt.show();
    Tisch t;
    Programmwerte programm;
    programm.HilfeVerfuegbar = -1;
    for (int i = 1; i <= 48; ++i) t.Platz(i).Kartencode = 1 + i % 24;
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    Kartenbilder bilder;
    Registrierung reg("Velor Dozorudizo");
    Dienstwerte dienste;
    Lobbywerte lobby;
    IRCVerbindung irc(t, lobby, dienste);
    Wartebefehle ohneProgramm;
    struct Fall {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> fenster;
        const char* fokus;  // object name of the control with the focus; empty: the window
        int kontext;
        const char* seite;
    };
    auto warten = [&](bool client) {
        t.Netz.IstClient = client ? -1 : 0;
        t.Netz.IstServer = client ? 0 : -1;
        return std::make_unique<Wartefenster>(t, ohneProgramm, &haupt);
    };
    const Fall faelle[] = {
        {"solo question", [&] { return std::make_unique<SoloFrageBox>(t, &haupt, true); }, "", 102, "solodialog.html"},
        {"solo dialog", [&] { return std::make_unique<SoloBox>(t, bilder, &haupt, true); }, "", 103, "solodialog.html"},
        {"marriage dialog", [&] { return std::make_unique<RufBox>(t, &haupt, true); }, "", 142, "hochzeitsdialog.html"},
        {"settings", [&] {
             Einstellumgebung u;
             u.programm = &programm;
             return std::make_unique<Einstellform>(t, dienste, &haupt, u);
         }, "", 134, "einstellungen.html"},
        {"foyer", [&] { return std::make_unique<Foyerfenster>(t, dienste, irc, reg, &haupt); }, "txtSendetext", 1500,
         "lobby.html"},
        {"host waiting", [&] { return warten(false); }, "cmdSpielStarten", 1267, "warten.html"},
        {"client waiting", [&] { return warten(true); }, "cmdSpielStarten", 1266, "warten.html"},
        {"table", [&] { return std::make_unique<Hauptfenster>(t, bilder, &programm); }, "", 0, "tisch.html"},
        {"welcome window", [&] { return std::make_unique<WillkommenFenster>(t, &haupt, true); }, "&Weiter", 0,
         "willkommen.html"},
        {"wrong-card box", [&] { return std::make_unique<FehlbedientBox>(t, &haupt); }, "&OK", 0, "karten.html"},
        {"info window", [&] { return std::make_unique<WillkommenFenster>(t, &haupt, false); }, "", 0,
         "programminfo.html"},
        {"new partie", [&] {
             Anmeldeumgebung u;
             u.einstellungen = [] {};
             u.internet = [](Netzanmeldung&) { return true; };
             return std::make_unique<Netzanmeldung>(t, u, &haupt);
         }, "txtName", 0, "netzwerk.html"},
    };
    for (const Fall& f : faelle) {
        HilfeSchliessen(&haupt);
        std::unique_ptr<QWidget> w = f.fenster();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get())) << f.name;
        // A control by its object name, or a button by its text.
        QWidget* fokus = w.get();
        if (*f.fokus) {
            fokus = w->findChild<QWidget*>(f.fokus);
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (!fokus && b->text() == QString::fromUtf8(f.fokus)) fokus = b;
        }
        ASSERT_TRUE(fokus) << f.name;
        fokus->setFocus();
        EXPECT_EQ(Hilfekontext(fokus), f.kontext) << f.name;
        QTest::keyClick(fokus, Qt::Key_F1);
        // The help is the program's main window's; the table is that itself.
        QWidget* oben = w->parentWidget() ? w->parentWidget()->window() : w.get();
        HilfeFenster* h = HilfeFuer(oben);
        ASSERT_TRUE(h) << f.name;
        EXPECT_TRUE(h->isVisible()) << f.name;
        EXPECT_EQ(h->Seite(), f.seite) << f.name;
        h->close();

        // A box over the window opens the contents, not the window's topic.
        QMessageBox box(QMessageBox::Information, "x", "y", QMessageBox::Ok, w.get());
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box)) << f.name;
        QTest::keyClick(box.button(QMessageBox::Ok), Qt::Key_F1);
        EXPECT_TRUE(h->isVisible()) << f.name;
        EXPECT_EQ(h->Seite(), h->Index().Seiten().first().datei) << f.name;
        h->close();
        box.close();
        w->close();
    }
}

TEST_F(HilfeTest, OnlyOurOwnPagesAreFollowed) {
    HilfeKontext(&haupt, 134);
    HilfeFenster* h = Fenster();
    ASSERT_TRUE(h);
    ASSERT_EQ(h->Seite(), "einstellungen.html");
    for (const char* fremd : {"http://example.org/", "https://example.org/x.html", "file:///etc/passwd",
                              "file:///tmp/einstellungen.html", "../tests/x.html", "mailto:a@b.c", "/bin/sh"}) {
        emit h->Browser()->anchorClicked(QUrl(fremd));
        EXPECT_EQ(h->Seite(), "einstellungen.html") << fremd;
    }
    emit h->Browser()->anchorClicked(QUrl("hausregeln.html#dolle"));
    EXPECT_EQ(h->Seite(), "hausregeln.html");
    emit h->Browser()->anchorClicked(QUrl::fromLocalFile(HilfeOrdner() + "/solo.html"));
    EXPECT_EQ(h->Seite(), "solo.html");
}

TEST_F(HilfeTest, AskedFromABoxThatWaitsTheHelpTakesTheInput) {
    haupt.show();
    QDialog box(&haupt);
    bool modal = false, sichtbar = false;
    QTimer::singleShot(0, &box, [&] {
        HilfeKontext(&haupt, 102);
        HilfeFenster* h = HilfeFuer(&haupt);
        modal = h->windowModality() == Qt::ApplicationModal;
        sichtbar = h->isVisible();
        h->close();
        box.reject();
    });
    box.exec();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(sichtbar);
    HilfeInhalt(&haupt);
    EXPECT_EQ(HilfeFuer(&haupt)->windowModality(), Qt::NonModal) << "without a box it is an ordinary window";
    HilfeSchliessen(&haupt);
    EXPECT_FALSE(HilfeFuer(&haupt)->isVisible());
}

// The help is read beside the table: while it is the active window the
// network's messages and greetings go on (a joining client's greeting waiting
// behind it lets its host give the seat up); a box under it that waits for
// an answer still holds them, as it does without the help.
TEST_F(HilfeTest, TheActiveHelpHoldsUpNoNetworkMessages) {
    Tisch t;
    Programmwerte programm;
    programm.HilfeVerfuegbar = -1;
    Kartenbilder bilder;
    Hauptfenster f(t, bilder, &programm);
    // The application's active window follows the platform's a moment later.
    const auto aktiv = [](QWidget* w) { return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000); };
    f.show();
    f.activateWindow();
    ASSERT_TRUE(aktiv(&f));
    EXPECT_TRUE(f.SpielfensterAktiv(t)) << "the table";
    HilfeInhalt(&f);
    HilfeFenster* h = HilfeFuer(&f);
    ASSERT_TRUE(h);
    ASSERT_TRUE(aktiv(h));
    EXPECT_TRUE(f.SpielfensterAktiv(t)) << "the help over the table";
    h->close();

    QDialog box(&f);
    std::map<std::string, bool> frei;
    QTimer::singleShot(0, &box, [&] {
        if (aktiv(&box)) frei["the box"] = f.SpielfensterAktiv(t);
        HilfeInhalt(&f);
        if (aktiv(h)) frei["the help over the box"] = f.SpielfensterAktiv(t);
        h->close();
        box.reject();
    });
    box.exec();
    EXPECT_EQ(frei, (std::map<std::string, bool>{{"the box", false}, {"the help over the box", false}}));
}

// F1 pressed in the help itself keeps the reader where he is: his page and
// his tab, whichever control of the help has the focus.
TEST_F(HilfeTest, F1InTheHelpKeepsThePageAndTab) {
    haupt.show();
    struct Fall {
        const char* fokus;
        int reiter;
    };
    for (const Fall f : {Fall{"hilfe_seite", 0}, Fall{"hilfe_inhalt", 0}, Fall{"hilfe_suche", 1},
                         Fall{"hilfe_treffer", 1}}) {
        if (f.reiter == 0)
            HilfeKontext(&haupt, 142);
        else
            HilfeStichwort(&haupt, "speichern");
        HilfeFenster* h = Fenster();
        ASSERT_TRUE(h);
        const QString seite = h->Seite();
        ASSERT_NE(seite, h->Index().Seiten().first().datei) << "a page other than the contents' first";
        h->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(h)) << f.fokus;
        QWidget* w = h->findChild<QWidget*>(f.fokus);
        ASSERT_TRUE(w) << f.fokus;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
        EXPECT_TRUE(h->isVisible()) << f.fokus;
        EXPECT_EQ(h->Seite(), seite) << f.fokus;
        EXPECT_EQ(h->Reiter()->currentIndex(), f.reiter) << f.fokus;
        h->close();
    }
}

// A help already on the screen when a box that waits for an answer comes up
// takes the mouse over it, as a help asked from the box does; once the box is
// gone the main window takes the mouse again while the help stays open.
TEST_F(HilfeTest, AHelpOpenBeforeABoxCanBeUsedAndFreesTheMainWindowAfterIt) {
    auto* knopf = new QPushButton("x", &haupt);
    int gedrueckt = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&gedrueckt] { ++gedrueckt; });
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    HilfeKontext(&haupt, 142);
    HilfeFenster* h = Fenster();
    ASSERT_TRUE(h);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h));
    QTreeWidgetItem* ziel = nullptr;
    for (QTreeWidgetItemIterator it(h->Inhaltsliste()); *it && !ziel; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() != h->Seite()) ziel = *it;
    ASSERT_TRUE(ziel);
    const QString zielseite = ziel->data(0, Qt::UserRole).toString();

    QDialog box(&haupt);
    box.resize(100, 60);
    bool modal = false;
    QTimer::singleShot(0, &box, [&] {
        // The help is shown again over the box once it was blocked by it.
        modal = QTest::qWaitFor([&] { return h->isVisible() && QApplication::activeModalWidget() == h; }, 5000);
        if (modal) {
            QTreeWidget* inhalt = h->Inhaltsliste();
            inhalt->scrollToItem(ziel);
            QTest::mouseClick(inhalt->viewport(), Qt::LeftButton, {}, inhalt->visualItemRect(ziel).center());
        }
        box.reject();
    });
    box.exec();
    EXPECT_TRUE(modal);
    EXPECT_EQ(h->Seite(), zielseite) << "the click in the help's contents was taken";

    // A second box over the first while the help is modal over that: the
    // help takes the input over the newer box too.
    QDialog erste(&haupt), zweite(&haupt);
    bool ueberZweiter = false;
    QTimer::singleShot(0, &erste, [&] {
        HilfeKontext(&haupt, 142);
        QTimer::singleShot(0, &zweite, [&] {
            ueberZweiter = QTest::qWaitFor([&] { return QApplication::activeModalWidget() == h; }, 5000);
            zweite.reject();
        });
        zweite.exec();
        erste.reject();
    });
    erste.exec();
    EXPECT_TRUE(ueberZweiter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->windowModality() == Qt::NonModal; }, 5000));
    EXPECT_TRUE(h->isVisible());
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(gedrueckt, 1) << "the main window takes the mouse beside the help";
    h->close();
}

TEST_F(HilfeTest, OpenedAgainTheHelpLiesWhollyOnTheScreen) {
    haupt.resize(600, 400);
    haupt.move(50, 40);
    haupt.show();
    const QRect frei = haupt.screen()->availableGeometry();
    auto ganzDrauf = [&frei](HilfeFenster* h) {
        const QRect r = h->frameGeometry();
        return ::testing::AssertionResult(frei.contains(r))
               << "window at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " on a screen of "
               << frei.width() << "x" << frei.height();
    };
    HilfeInhalt(&haupt);
    HilfeFenster* h = Fenster();
    ASSERT_TRUE(h);
    EXPECT_TRUE(ganzDrauf(h)) << "first opening";
    // Left partly off the screen (dragged there, or a screen that got smaller).
    for (const QPoint wo : {QPoint(frei.right() - 100, frei.bottom() - 80), QPoint(-300, -200)}) {
        h->move(wo);
        h->close();
        HilfeKontext(&haupt, 142);
        EXPECT_TRUE(h->isVisible());
        EXPECT_TRUE(ganzDrauf(h)) << "reopened after being left at " << wo.x() << "," << wo.y();
    }
    // A place wholly on the screen is kept.
    h->resize(300, 200);
    h->move(frei.left() + 20, frei.top() + 30);
    const QPoint eigen = h->pos();
    h->close();
    HilfeInhalt(&haupt);
    EXPECT_EQ(h->pos(), eigen);
}

// --- Web pages ----------------------------------------------------------------------

TEST(Webadresse, OnlyHttpAndHttpsWithAHost) {
    const struct {
        const char* text;
        const char* erwartet;  // empty: refused
    } faelle[] = {
        {"https://example.org/dozo", "https://example.org/dozo"},
        {"  http://example.org  ", "http://example.org"},
        {"HTTPS://Example.org/a?b=c", "https://example.org/a?b=c"},
        {"", ""},
        {"   ", ""},
        {"file:///etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"C:\\Programme\\spiel.exe", ""},
        {"xterm -e rm", ""},
        {"javascript:alert(1)", ""},
        {"ftp://example.org/", ""},
        {"mailto:a@example.org", ""},
        {"http://", ""},
        {"https:///pfad", ""},
        {"https://nutzer:geheim@example.org/", ""},
        {"http://exa mple.org/", ""},
        {"example.org", ""},
    };
    for (const auto& f : faelle) EXPECT_EQ(WebAdresse(f.text).toString(), f.erwartet) << '"' << f.text << '"';
}

class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebOeffnerSetzen([this](const QUrl& u) {
            geoeffnet << u.toString();
            return true;
        });
    }
    void TearDown() override { WebOeffnerSetzen({}); }
    EigenerOrdner ordner;
    QStringList geoeffnet;
};

TEST_F(WebTest, TheSettingsDecideWhichPagesOpen) {
    EXPECT_FALSE(WebseiteOeffnen("Velor Dozorudizo", Webseite::Homepage)) << "nothing configured";
    Ablegen("HomepageAdresse", "https://example.org/");
    Ablegen("ForumAdresse", "file:///home/x/forum.html");
    Ablegen("RegelnAdresse", "/usr/bin/xcalc");
    EXPECT_TRUE(WebseiteOeffnen("Velor Dozorudizo", Webseite::Homepage));
    EXPECT_FALSE(WebseiteOeffnen("Velor Dozorudizo", Webseite::Forum));
    EXPECT_FALSE(WebseiteOeffnen("Velor Dozorudizo", Webseite::Regeln));
    EXPECT_EQ(geoeffnet, QStringList({"https://example.org/"}));
}

// A program whose end is only recorded, so the test goes on after it.
struct Testprogramm {
    Testprogramm() : p(Mit()) { EinstellungenEinsetzen(p); }
    Startoptionen Mit() {
        Startoptionen o;
        o.prozessBeenden = [this](int code) { endcode = code; };
        o.neuStarten = [](const QString&) { return true; };
        o.zeitfaktor = 0.02;
        o.saat = 7;
        o.mitTon = false;
        return o;
    }
    int endcode = -99;
    Programm p;
};

TEST_F(WebTest, HelpMenuHidesPagesWithoutAnAddressAndShowsThemOnceSet) {
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    Hauptfenster& f = tp.p.fenster();
    for (const char* n : {"m_homepage", "MnuOnlineHilfe", "mnu_rules"}) EXPECT_FALSE(f.Aktion(n)->isVisible()) << n;
    for (const char* n : {"m_help_index", "m_help_suchen", "m_autoren", "m_allg_info"})
        EXPECT_TRUE(f.Aktion(n)->isEnabled()) << n;
    EXPECT_EQ(tp.p.programmwerte().HilfeVerfuegbar, -1) << "the boxes' help buttons work";

    Ablegen("ForumAdresse", "https://forum.example.org/");
    Ablegen("RegelnAdresse", "file:///etc/passwd");
    emit f.Menue("m_hilfe")->aboutToShow();
    EXPECT_FALSE(f.Aktion("m_homepage")->isVisible());
    EXPECT_TRUE(f.Aktion("MnuOnlineHilfe")->isVisible());
    EXPECT_FALSE(f.Aktion("mnu_rules")->isVisible()) << "an address that may not be opened is no address";
    f.Aktion("MnuOnlineHilfe")->trigger();
    EXPECT_EQ(geoeffnet, QStringList({"https://forum.example.org/"}));
}

TEST_F(WebTest, ContactBoxOpensTheHomePageOnlyByItsButton) {
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    Hauptfenster& f = tp.p.fenster();
    Antworter antworter;
    // Each box opens where the last one was: the helper must see it gone first.
    auto zeigen = [&f] {
        f.Aktion("m_autoren")->trigger();
        EXPECT_TRUE(Fort("anschrift"));
    };
    antworter.Bei("anschrift", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    zeigen();
    EXPECT_EQ(antworter.Anzahl("anschrift"), 1);
    // Without an address the button cannot be used at all.
    {
        Tisch t;
        AnschriftBox box(t, nullptr);
        EXPECT_FALSE(box.Homepage()->isEnabled());
        EXPECT_EQ(box.Angaben()->text(), QString::fromUtf8("Es sind keine Kontaktangaben eingetragen."));
    }

    Ablegen("HomepageAdresse", "https://example.org/");
    Ablegen("KontaktFirma", "<b>Firma</b>");
    Ablegen("KontaktEmail", "post@example.org");
    antworter.Bei("anschrift", [](QWidget* w) { KnopfDruecken(w, "&OK"); });
    zeigen();
    EXPECT_TRUE(geoeffnet.isEmpty()) << "OK does not open the home page";
    antworter.Bei("anschrift", [](QWidget* w) { KnopfDruecken(w, "&Zur Homepage"); });
    zeigen();
    EXPECT_EQ(geoeffnet, QStringList({"https://example.org/"}));
    antworter.Bei("anschrift", [](QWidget* w) { w->close(); });
    zeigen();
    EXPECT_EQ(geoeffnet.size(), 1) << "closing the box is not the web-page button";

    Tisch t;
    AnschriftBox box(t, nullptr);
    EXPECT_EQ(box.Angaben()->textFormat(), Qt::PlainText) << "the details are never markup";
    EXPECT_EQ(box.Angaben()->text(), "<b>Firma</b>\nE-Mail: post@example.org\nInternet: https://example.org/");
}

TEST(HilfeBeimBeenden, TheHelpWindowClosesWithTheProgram) {
    EigenerOrdner ordner;
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    Hauptfenster& f = tp.p.fenster();
    f.show();
    f.Aktion("m_help_index")->trigger();
    HilfeFenster* h = HilfeFuer(&f);
    ASSERT_TRUE(h);
    ASSERT_TRUE(h->isVisible());
    tp.p.SubPrgBeenden(-1);
    EXPECT_EQ(tp.endcode, 0);
    EXPECT_FALSE(h->isVisible());
}

// --- End-of-game box ------------------------------------------------------------------

struct Endtisch {
    Tisch t;
    Spieltisch st;  // ports that record
    Endtisch() {
        t.ports = st.t.ports;
        t.Einst.Spielername = {"", "Ich", "Anna", "Bert", "Cleo"};
        t.Einst.Sprachausgabe = -1;
        t.Einst.Signal = 0;
    }
};

TEST(EndboxFenster, BarsShowEachTotalTowardsTheEndMark) {
    Endtisch e;
    Tisch& t = e.t;
    t.Einst.Abr_Option = 1;
    t.Einst.Ende_bei = 30;
    const int summe[5] = {0, 31, 30, 0, 12};
    for (int s = 1; s <= 4; ++s) t.Mitspieler[s].Gesamtpunkte = summe[s];
    Endbox box(t, nullptr, "Ihre Partei hat mit 150 Augen gewonnen!", "Abrechnung:\nSpiel einfach gewonnen.",
               "Sie haben die Partie gewonnen!", 1);
    EXPECT_FALSE(box.Tabelle());
    EXPECT_TRUE(box.Partieende());
    const struct {
        int prozent;
        QColor farbe;
        const char* text;
    } erwartet[5] = {{}, {100, QColor(255, 0, 0), "31"}, {96, QColor(94, 140, 94), "30"},
                     {0, QColor(94, 140, 94), "0"}, {38, QColor(94, 140, 94), "12"}};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(box.Saeule(s)->Prozent(), erwartet[s].prozent) << s;
        EXPECT_EQ(box.Saeule(s)->Farbe(), erwartet[s].farbe) << s;
        EXPECT_EQ(box.Saeulentext(s)->text(), erwartet[s].text) << s;
        EXPECT_EQ(box.Name(s)->text(), U(t.Einst.Spielername[s])) << s;
        EXPECT_LT(box.Saeule(s)->geometry().bottom(), box.Knopf(Weiter)->y()) << "buttons below the bars";
    }
    EXPECT_FALSE(box.Endeinfo()->isVisibleTo(&box)) << "no end mark once the partie is over";
    EXPECT_EQ(box.Knopf(Weiter)->text(), "&Neue Partie");
    Foto(box, "endbox_partieende_balken");

    t.Mitspieler[1].Gesamtpunkte = 30;
    Endbox weiter(t, nullptr, "Ihre Partei hat mit 130 Augen gewonnen!", "Abrechnung:\nSpiel einfach gewonnen.",
                  "Zwischenstand nach 7 Spielen:", 0);
    EXPECT_FALSE(weiter.Partieende());
    EXPECT_TRUE(weiter.Endeinfo()->isVisibleTo(&weiter));
    EXPECT_EQ(weiter.Endeinfo()->text(), QString::fromUtf8("Partieende bei Überschreiten von 30 Punkten"));
    EXPECT_EQ(weiter.Knopf(Weiter)->text(), "&Weiter");
    EXPECT_EQ(weiter.windowTitle(), "Velor Dozorudizo");
    EXPECT_GT(weiter.Knopf(Weiter)->y(), weiter.Endeinfo()->geometry().bottom());
    Foto(weiter, "endbox_balken");
}

TEST(EndboxFenster, AnEndMarkBelowZeroDoesNotBreakTheBars) {
    Endtisch e;
    e.t.Einst.Abr_Option = 1;
    for (int ende : {-1, -2, -1000}) {
        e.t.Einst.Ende_bei = ende;
        e.t.Mitspieler[2].Gesamtpunkte = 3;
        Endbox box(e.t, nullptr, "a", "b", "c", 0);
        EXPECT_EQ(box.Saeule(2)->Prozent(), 100) << ende;
        EXPECT_EQ(box.Saeule(1)->Prozent(), 0) << ende;
    }
}

TEST(EndboxFenster, TableShowsTheGamesAndScrolls) {
    Endtisch e;
    Tisch& t = e.t;
    t.Einst.Abr_Option = 2;
    t.Einst.Ende_nach = 12;
    t.Spielnummer = 10;
    for (int g = 1; g <= 10; ++g) {
        const int sitz = (g - 1) % 4 + 1;
        t.Spielpunkte[static_cast<std::size_t>((g - 1) * 4 + sitz)] = g;
        t.Mitspieler[sitz].Gesamtpunkte += g;
    }
    Endbox box(t, nullptr, "Ihre Partei hat mit 121 Augen verloren!", "Abrechnung:\nSpiel einfach.",
               "Zwischenstand nach 10 von 12 Spielen:", 0);
    ASSERT_TRUE(box.Tabelle());
    EXPECT_TRUE(box.Rollbalken()->isVisibleTo(&box));
    EXPECT_EQ(box.Rollbalken()->maximum(), 7);
    auto zeile = [&box](int r) {
        QStringList z{box.Spielnr(r)->text()};
        for (int s = 1; s <= 4; ++s) z << box.Zelle(r, s)->text();
        return z.join(' ');
    };
    EXPECT_EQ(zeile(1), "7 - - 7 -");
    EXPECT_EQ(zeile(4), "10 - 10 - -");
    box.Rollbalken()->setValue(1);
    EXPECT_EQ(zeile(1), "1 1 - - -");
    EXPECT_EQ(zeile(4), "4 - - - 4");
    EXPECT_EQ(box.Gesamt(1)->text(), "15");
    EXPECT_NE(box.Gesamt(1)->palette().color(QPalette::WindowText), QColor(Qt::red)) << "the partie goes on";
    box.Rollbalken()->setValue(7);
    Foto(box, "endbox_tabelle");

    t.Spielnummer = 3;
    Endbox frueh(t, nullptr, "a", "b", "c", 0);
    EXPECT_FALSE(frueh.Rollbalken()->isVisibleTo(&frueh)) << "four games fit without a scroll bar";
    EXPECT_EQ(frueh.Zelle(4, 1)->text(), "") << "game 4 is not played yet";
    EXPECT_EQ(frueh.Zelle(2, 1)->text(), "-");

    t.Spielnummer = 12;
    t.Mitspieler[4].Gesamtpunkte = 100;
    Endbox ende(t, nullptr, "a", "b", "Cleo hat die Partie gewonnen!", 4);
    EXPECT_TRUE(ende.Partieende());
    EXPECT_EQ(ende.Gesamt(4)->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NE(ende.Gesamt(1)->palette().color(QPalette::WindowText), QColor(Qt::red));
    Foto(ende, "endbox_partieende_tabelle");
}

TEST(EndboxFenster, EveryLineOfALongSettlementIsShownWhole) {
    // A settlement as the game writes it after Kontra, special points of both
    // sides and a doubled game.
    const QString abrechnung = QString::fromUtf8(
        "Abrechnung:\nSpiel einfach gewonnen, keine 90, keine 60, keine 30 sind 4\u00A0Punkte, Verdoppelung "
        "durch Kontra = 8\u00A0Punkte + einen erzielten Sonderpunkt = 9\u00A0Punkte. \nAbzüglich  der 2 "
        "Sonderpunkte Ihrer Gegner  hat Ihre Partei mit 7 Punkten gewonnen! \nDiese Punkte werden verdoppelt, "
        "da das Spiel zuvor mit einem kalten Schlag endete!");
    for (int abrOption : {1, 2}) {
        Endtisch e;
        e.t.Einst.Abr_Option = abrOption;
        e.t.Spielnummer = 3;
        Endbox box(e.t, nullptr, QString::fromUtf8("Ihre Partei hat mit 211 Augen gewonnen!\nSie und Spieler3 "
                                                   "erhalten je 14\u00A0Punkte."),
                   abrechnung, "Zwischenstand nach 3 von 8 Spielen:", 0);
        ASSERT_EQ(box.Tabelle(), abrOption == 2);
        for (const char* name : {"textfeld", "Infofeld", "txt_stand"}) {
            const QLabel* l = box.findChild<QLabel*>(name);
            ASSERT_NE(l, nullptr) << name;
            EXPECT_TRUE(box.rect().contains(l->geometry()))
                << name << " in layout " << abrOption << ": " << l->geometry().right() << " > " << box.width();
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << name << " in layout " << abrOption;
        }
        Foto(box, abrOption == 2 ? "endbox_lange_abrechnung_tabelle" : "endbox_lange_abrechnung_balken");
    }
}

TEST(EndboxFenster, AnswersAndClosingByTheFrame) {
    Endtisch e;
    const struct {
        std::function<void(Endbox&)> tun;
        int antwort;
        const char* name;
    } faelle[] = {
        {[](Endbox& b) { b.Knopf(Speichern)->click(); }, 0, "Speichern"},
        {[](Endbox& b) { b.Knopf(Weiter)->click(); }, 1, "Weiter"},
        {[](Endbox& b) { b.Knopf(LetzterStichAnsehen)->click(); }, 2, "Letzter Stich"},
        {[](Endbox& b) { b.Knopf(Beenden)->click(); }, 3, "Beenden"},
        {[](Endbox& b) { b.close(); }, 1, "closed by the frame"},
        {[](Endbox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, 1, "Escape"},
        {[](Endbox& b) { QTest::keyClick(&b, Qt::Key_Return); }, 1, "Enter"},
    };
    for (const auto& f : faelle) {
        Endbox box(e.t, nullptr, "a", "b", "c", 0);
        int antwort = -1;
        QTimer::singleShot(0, &box, [&] { f.tun(box); });
        box.exec();
        antwort = box.Antwort();
        EXPECT_EQ(antwort, f.antwort) << f.name;
    }
}

TEST(EndboxFenster, SoundOnceAndTheCaptionRunsAtTheEndOfAPartie) {
    Endtisch e;
    Tisch& t = e.t;
    t.Einst.Abr_Option = 1;
    t.Mitspieler[3].Gesamtpunkte = 40;
    Endbox box(t, nullptr, "a", "b", "Bert hat die Partie gewonnen!", 4);
    box.show();
    box.hide();
    box.show();
    EXPECT_EQ(e.st.ton.clips, (std::vector<std::pair<int, bool>>{{50, false}})) << "once, not waiting";
    const QString voll = "     Velor Dozorudizo - P a r t i e e n d e            ";
    ASSERT_TRUE(box.Lauftimer().isActive());
    EXPECT_EQ(box.Lauftimer().interval(), 100);
    box.TitelWeiter();
    EXPECT_EQ(box.windowTitle(), voll);
    box.TitelWeiter();
    EXPECT_EQ(box.windowTitle(), voll.mid(1) + voll.left(1));
    box.Knopf(Weiter)->click();
    EXPECT_FALSE(box.Lauftimer().isActive());
}

// A window that shows the real end box and answers it as a person would.
struct Fensteranzeige : AnzeigeProtokoll {
    explicit Fensteranzeige(Tisch& t) : t_(t) {}
    std::vector<int> antworten;  // given in turn, then "&Weiter"
    int gezeigt = 0;
    int EndboxZeigen(const Tisch&, const std::string& a, const std::string& b, const std::string& c,
                     int endeart) override {
        const int knopf = gezeigt < static_cast<int>(antworten.size()) ? antworten[static_cast<std::size_t>(gezeigt)] : 1;
        ++gezeigt;
        QTimer::singleShot(0, &kontext, [knopf] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<Endbox*>(w); b && b->isVisible()) b->Knopf(knopf)->click();
        });
        return dozo::EndboxZeigen(t_, nullptr, a, b, c, endeart);
    }
    Tisch& t_;
    QObject kontext;  // the answers queued die with the window
};

// The last game of a partie by points, ready for its settlement.
void Schlussspiel(Tisch& t) {
    t.Kartenzahl = 48;
    t.FertigeStiche = 12;
    t.Spielnummer = 5;
    t.Einst.Sprachausgabe = 0;
    t.Einst.Abr_Option = 1;
    t.Einst.Ende_bei = 3;
    const int partei[5] = {0, RePartei, KontraPartei, RePartei, KontraPartei};
    const int augen[5] = {0, 100, 40, 60, 40};
    for (int s = 1; s <= 4; ++s) {
        t.Spieler[s].Partei = partei[s];
        t.Spieler[s].Stichaugen = augen[s];
        t.Spieler[s].GewonneneStiche = 3;
    }
    t.Mitspieler[1].Gesamtpunkte = 3;
    t.Mitspieler[2].Gesamtpunkte = 2;
}

TEST(EndboxFenster, APartieWithTheWindowEndsAsTheHeadlessOne) {
    Tisch kopflos;
    Schlussspiel(kopflos);
    SpielAbrechnen(kopflos);

    Tisch t;
    Fensteranzeige anzeige(t);
    anzeige.antworten = {LetzterStichAnsehen, Weiter};
    t.ports.anzeige = &anzeige;
    Schlussspiel(t);
    SpielAbrechnen(t);
    EXPECT_EQ(anzeige.gezeigt, 2);
    for (const Tisch* x : {&kopflos, &t}) {
        EXPECT_EQ(x->Abrechnung.PartieVorbei, -1);
        EXPECT_EQ(x->FertigeStiche, 0);
        EXPECT_EQ(x->Spielnummer, 0);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(x->Mitspieler[s].Gesamtpunkte, 0) << s;
        EXPECT_EQ(x->Folgeschritt, 2);
    }
    EXPECT_EQ(t.Abrechnung.Gesamtpunkte, kopflos.Abrechnung.Gesamtpunkte);
}

TEST(EndboxFenster, TheBoxItselfChangesNoStateOfTheGame) {
    Endtisch e;
    Tisch& t = e.t;
    Schlussspiel(t);
    t.Mitspieler[1].Gesamtpunkte = 9;
    for (int knopf : {0, 1, 2, 3}) {
        Endbox box(t, nullptr, "a", "b", "c", 1);
        QTimer::singleShot(0, &box, [&] { box.Knopf(knopf)->click(); });
        box.exec();
        EXPECT_EQ(t.FertigeStiche, 12) << knopf;
        EXPECT_EQ(t.Spielnummer, 5) << knopf;
        EXPECT_EQ(t.Mitspieler[1].Gesamtpunkte, 9) << knopf;
    }
}

TEST(Hauptfensteranzeige, EndBoxTrickViewerAndHelpThroughThePort) {
    EigenerOrdner ordner;
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    Hauptfenster& f = tp.p.fenster();
    Tisch& t = tp.p.tisch();
    EXPECT_FALSE(f.Aktion("m_letzter_stich")->isEnabled()) << "no trick is finished yet";
    Antworter antworter;
    antworter.Bei("Endbox", [](QWidget* w) { KnopfDruecken(w, "&Letzter Stich"); });
    EXPECT_EQ(f.EndboxZeigen(t, "Ihre Partei hat mit 130 Augen gewonnen!", "Abrechnung:", "Zwischenstand", 0), 2);
    ASSERT_TRUE(Fort("Endbox"));

    t.FertigeStiche = 1;
    t.Protokoll[1].ProtokollAusspieler = 3;
    t.Protokoll[1].ProtokollGewinner = 1;
    t.Protokoll[1].ProtokollKarten = {0, HerzAs, HerzNeun, HerzKoenig, PikAs};
    std::array<int, 5> gesehen{};
    antworter.Bei("stichanz", [&gesehen](QWidget* w) {
        auto* a = static_cast<Stichanzeige*>(w);
        for (int s = 1; s <= 4; ++s) gesehen[static_cast<std::size_t>(s)] = a->KartenCode(s);
        a->accept();
    });
    f.LetztenStichZeigen(t);
    // Led by seat 3, the log starts with the third card played: seat 1's.
    EXPECT_EQ(gesehen, (std::array<int, 5>{0, HerzAs, HerzNeun, HerzKoenig, PikAs}));
    ASSERT_TRUE(Fort("stichanz"));

    f.HilfeZeigen(t, 134, {});
    ASSERT_TRUE(HilfeFuer(&f));
    EXPECT_EQ(HilfeFuer(&f)->Seite(), "einstellungen.html");
    f.HilfeZeigen(t, 0, "speichern");
    EXPECT_EQ(HilfeFuer(&f)->Seite(), "speichern.html");
}

// --- Trick viewer ---------------------------------------------------------------------

struct Stichfall {
    Spieltisch st;
    Kartenbilder bilder;
    Stichfall() { EXPECT_TRUE(bilder.Laden(1, DeckDateiSuchen(1))); }
    // Plays tricks through the game flow: each trick's four codes by seat 1..4.
    void Spielen(int leader, const std::vector<std::array<int, 5>>& stiche) {
        std::array<std::vector<int>, 5> haende;
        for (const auto& s : stiche)
            for (int p = 1; p <= 4; ++p) haende[static_cast<std::size_t>(p)].push_back(s[static_cast<std::size_t>(p)]);
        st.Austeilen(haende);
        st.t.AmZug = leader;
        for (const auto& s : stiche)
            for (int i = 0; i < 4; ++i) {
                const int slot = st.Slot(st.t.AmZug, s[static_cast<std::size_t>(st.t.AmZug)]);
                ASSERT_NE(slot, 0);
                KarteSpielen(st.t, slot);
            }
    }
};

TEST(StichanzeigeFenster, CardsAtTheirSeatsIconsTextsAndPaging) {
    Stichfall f;
    Tisch& t = f.st.t;
    t.Einst.Spielername = {"", "Ich", "Anna", "Bert", "Cleo"};
    f.bilder.Kartenfaktor = 1;
    // Led by seat 2, Herz; seat 4 takes it with the Herz-As. Then a second trick from seat 4.
    f.Spielen(2, {{0, HerzNeun, HerzKoenig, PikNeun, HerzAs}, {0, KreuzNeun, KreuzKoenig, KreuzZehn, KreuzAs}});
    ASSERT_EQ(t.FertigeStiche, 2);
    t.Symbolliste[25] = Symbol{11, 4, 1};
    t.Symbolliste[26] = Symbol{7, 4, 1};
    t.HochzeitWahl = {0, 3, 7};

    Stichanzeige a(t, f.bilder, nullptr);
    EXPECT_EQ(a.Stich(), 2);
    EXPECT_EQ(a.Nummer()->text(), "2.Stich");
    EXPECT_TRUE(a.Zurueck()->isEnabled());
    EXPECT_FALSE(a.Vor()->isEnabled());
    EXPECT_EQ(a.Infozeile()->text(), "Cleo kam raus.\nStich ging an Cleo.");
    a.Zurueck()->click();
    EXPECT_EQ(a.Stich(), 1);
    EXPECT_EQ(a.Nummer()->text(), "1. Stich");
    EXPECT_FALSE(a.Zurueck()->isEnabled());
    EXPECT_TRUE(a.Vor()->isEnabled());
    const int code[5] = {0, HerzNeun, HerzKoenig, PikNeun, HerzAs};
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(a.KartenCode(s), code[s]) << s;
    // Bottom, left, top and right.
    EXPECT_GT(a.Karte(1)->y(), a.Karte(3)->y());
    EXPECT_LT(a.Karte(2)->x(), a.Karte(1)->x());
    EXPECT_GT(a.Karte(4)->x(), a.Karte(1)->x());
    EXPECT_EQ(a.Name(1)->text(), "Ihre Karte");
    EXPECT_EQ(a.Infozeile()->text(), "Anna kam raus.\nStich ging an Cleo.");
    EXPECT_EQ(a.IconArt(4, 1), 11);
    EXPECT_EQ(a.IconArt(4, 2), 7);
    EXPECT_TRUE(a.Icon(4, 1)->isVisibleTo(&a));
    EXPECT_EQ(a.Icon(4, 2)->y() - a.Icon(4, 1)->y(), 32) << "seat 4's icons stand in a column";
    EXPECT_FALSE(a.Icon(4, 3)->isVisibleTo(&a));
    EXPECT_TRUE(a.Partnerzeile()->isVisibleTo(&a));
    EXPECT_EQ(a.Partnerzeile()->text(), "Bert und der Gewinner des\nersten Trumpfstiches spielen zusammen!");
    Foto(a, "stichanzeige");
    a.Vor()->click();
    EXPECT_EQ(a.Nummer()->text(), "2. Stich");
    EXPECT_FALSE(a.Vor()->isEnabled());
    EXPECT_FALSE(a.Icon(4, 1)->isVisibleTo(&a)) << "the icons belong to their trick";

    f.bilder.Kartenfaktor = 1.3142858;
    Stichanzeige gross(t, f.bilder, nullptr);
    EXPECT_EQ(gross.width(), 430);
    EXPECT_EQ(gross.Karte(1)->size(), GrosseKarte);
    EXPECT_EQ(gross.Infozeile()->y(), 371);
    Foto(gross, "stichanzeige_gross");
}

// --- Game information ----------------------------------------------------------------

TEST(SpielinfoFensterTest, ShowsTheTextsOfTheGame) {
    Spieltisch st;
    Tisch& t = st.t;
    t.Einst.Spielername = {"", "Ich", "Anna", "Bert", "Cleo"};
    t.Spielnummer = 2;
    t.Mitspieler[2].Gesamtpunkte = 1;
    t.Vertragstext = ZeilenumbruecheEntfernen(HochzeitText(t, 2, 6));
    SpielinfoFenster f(t, nullptr);
    EXPECT_EQ(f.windowTitle(), "Velor Dozorudizo - Spielinformationen");
    EXPECT_EQ(f.Vertrag()->text(), "Anna heiratet den Gewinner des ersten Fehlstichs! ");
    EXPECT_EQ(f.Rahmen()->title(), "Zwischenstand nach 1 Spiel:");
    EXPECT_EQ(f.Namen()->text(), "Ich:\nAnna:\nBert:\nCleo:");
    EXPECT_EQ(f.Punkte()->text(), "0 Punkte\n1 Punkt\n0 Punkte\n0 Punkte");
    EXPECT_EQ(f.Ende()->text(), "Partieende nach 24 Spielen");
    Foto(f, "spielinfo");

    // Every name is shown whole, a long one and one with an umlaut too.
    t.Einst.Spielername = {"", "Jürgen", "Maximilian-Theodor", "Bert", "Ömer"};
    SpielinfoFenster lang(t, nullptr);
    lang.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lang));
    const QLabel* namen = lang.Namen();
    const QRect text = QFontMetrics(namen->font()).boundingRect(QRect(0, 0, 2000, 2000), 0, namen->text());
    EXPECT_GE(namen->contentsRect().width(), text.width());
    EXPECT_GE(namen->contentsRect().height(), text.height());
    Foto(lang, "spielinfo_lange_namen");
}

}  // namespace
