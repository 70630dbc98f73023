// A running game saved through the window, loaded into a fresh program and
// played on there to its end.
#include "table/einstellungen/partiedialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/verdrahtung.h"
#include "game/mensch.h"
#include "game/tisch.h"
#include "hilfen.h"
#include "settings/partie.h"
#include "table/animation.h"
#include "table/boxen.h"
#include "table/hauptfenster.h"
#include "table/kommentar.h"
#include "table/programm.h"
#include "table/programmwerte.h"
#include "table/tischflaeche.h"

using namespace dozo;

namespace {

Startoptionen Optionen(std::uint64_t saat) {
    Startoptionen o;
    o.zeitfaktor = 0.02;
    o.saat = saat;
    o.mitTon = false;
    o.prozessBeenden = [](int) {};
    return o;
}

// The boxes of a game that are answered the same way every time.
void Spielboxen(Antworter& a, int& endboxen) {
    SpielboxenBeantworten(a);
    a.Bei("Endbox", [&endboxen](QWidget* w) {
        ++endboxen;
        w->findChild<QPushButton*>("Entscheidung1")->click();
    });
}

// Waits until seat 1 is to move, ten seconds at most.
bool AmZugWarten(const Tisch& t) {
    return QTest::qWaitFor([&t] { return Sitz1AmZug(t); }, 10000);
}

// Seat 1's next card that follows, clicked; false when seat 1 is not to move.
bool Klicken(Programm& p) {
    Tisch& t = p.tisch();
    if (!Sitz1AmZug(t)) return false;
    int slot = 0;
    for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1) && slot == 0; ++i)
        if (t.Platz(i).Kartenort == ImBlatt && BedienpflichtPruefen(t, i) == 0) slot = i;
    if (slot == 0) return false;
    TischFlaeche& tisch = p.fenster().Flaeche();
    const QRect r = tisch.KartenRechteck(slot);
    EXPECT_FALSE(r.isEmpty()) << "seat 1's card in slot " << slot << " is not shown";
    QTest::mouseClick(&tisch, Qt::LeftButton, {}, r.topLeft() + QPoint(6, r.height() / 2));
    return true;
}

// Plays seat 1's cards with the mouse until `bis` holds, 60 seconds at most;
// whether it came, the comparison after it says.
void SpielenBis(Programm& p, const std::function<bool()>& bis) {
    const Tisch& t = p.tisch();
    const QDeadlineTimer frist(60000);
    while (!bis() && !frist.hasExpired()) {
        const bool weiter = QTest::qWaitFor([&] { return bis() || Sitz1AmZug(t); }, int(frist.remainingTime()));
        if (weiter && !bis()) Klicken(p);
    }
}

void DateiWaehlen(QWidget* w, const QString& pfad) {
    auto* d = static_cast<QFileDialog*>(w);
    if (pfad.isEmpty()) {
        d->reject();
        return;
    }
    // Typed into the name box as a user would: selectFile does not take a
    // whole path while the folder's list is still loading.
    d->findChild<QLineEdit*>("fileNameEdit")->setText(pfad);
    static_cast<QDialog*>(d)->accept();
}

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Partiefenster, SavedMidTrickLoadedIntoAFreshProgramAndPlayedToItsEnd) {
    EigenerOrdner ordner;
    const QString spiele = ordner.Pfad() + "/spiele";
    QDir().mkpath(spiele);
    const QString pfad = spiele + "/mitten.lmx";
    Tisch gespeichert;
    QByteArray bytes;
    QString partner;
    {
        Programm p(Optionen(21));
        EinstellungenEinsetzen(p);
        Tisch& t = p.tisch();
        Hauptfenster& f = p.fenster();
        Antworter a;
        int endboxen = 0;
        Spielboxen(a, endboxen);
        ASSERT_TRUE(p.Starten());
        // Seat 1 announces as soon as it may, so an icon is on the table.
        for (int zug = 0; zug < 100 && AmZugWarten(t); ++zug) {
            if (f.Aktion("m_kontra_geben")->isEnabled()) f.Aktion("m_kontra_geben")->trigger();
            if (t.FertigeStiche >= 3 && t.StichKartenzahl > 0) break;
            Klicken(p);
        }
        ASSERT_EQ(t.AmZug, 1);
        ASSERT_GT(t.StichKartenzahl, 0);
        int icons = 0;
        for (int i = 1; i <= 32; ++i) icons += t.Symbolliste[i].Art > 0 ? 1 : 0;
        EXPECT_GT(icons, 0);
        ASSERT_TRUE(f.Aktion("m_partie_speichern")->isEnabled());
        ASSERT_TRUE(f.Aktion("m_partie_laden")->isEnabled());

        // Cancelling the comment saves nothing and keeps the game's comment.
        t.Spielkommentar = "alt";
        a.Bei("Kommentar_eingabe", [](QWidget* w) { static_cast<KommentarBox*>(w)->Abbrechen()->click(); });
        f.Aktion("m_partie_speichern")->trigger();
        EXPECT_EQ(a.Anzahl("Datei"), 0);
        EXPECT_EQ(t.Spielkommentar, "alt");

        // Saved into a folder that cannot be written: the failure is told.
        a.Bei("Kommentar_eingabe", [](QWidget* w) {
            auto* k = static_cast<KommentarBox*>(w);
            k->Textfeld()->setPlainText("Seat 1 sticht\nim vierten Stich");
            k->Ok()->click();
        });
        // Saved into a folder that is gone: the failure is told, nothing is written.
        const QString fehlt = spiele + "/fehlt/x.lmx";
        QString meldung;
        a.Bei("Speicherfehler", [&meldung](QWidget* w) {
            meldung = static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->accept();
        });
        a.Bei("Datei", [fehlt](QWidget* w) { DateiWaehlen(w, fehlt); });
        f.Aktion("m_partie_speichern")->trigger();
        EXPECT_EQ(meldung, QString::fromUtf8("Fehler: \"Pfad nicht gefunden\"\nBitte ggf. auf einem anderen "
                                             "Datenträger sichern!"));
        EXPECT_EQ(QDir(spiele).entryList(QDir::Files | QDir::Hidden), QStringList{});

        // Saved: the file holds the game with its comment on one line, here
        // a game that counts double.
        t.NaechstesDoppelt = -1;
        a.Bei("Datei", [pfad](QWidget* w) { DateiWaehlen(w, pfad); });
        f.Aktion("m_partie_speichern")->trigger();
        bytes = Lesen(pfad);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(t.Spielkommentar, "Seat 1 sticht im vierten Stich");
        EXPECT_EQ(p.programmwerte().Programmordner, (spiele + "/").toStdString());
        partner = f.Bewegung().Partnertext();
        EXPECT_EQ(bytes.toStdString(), PartieInhalt(t, {partner.toStdString(), partner.isEmpty() ? 0 : -1}));
        gespeichert = t;
    }

    Programm p(Optionen(77));
    EinstellungenEinsetzen(p);
    Tisch& t = p.tisch();
    Hauptfenster& f = p.fenster();
    TischFlaeche& tisch = f.Flaeche();
    Antworter a;
    int endboxen = 0;
    Spielboxen(a, endboxen);
    ASSERT_TRUE(p.Starten());
    ASSERT_TRUE(AmZugWarten(t));
    Klicken(p);
    ASSERT_TRUE(AmZugWarten(t));

    // A damaged saved game refused, then the open dialog cancelled: the
    // running game goes on as it was, no new partie is dealt.
    const QString kaputt = spiele + "/kaputt.lmx";
    {
        QFile k(kaputt);
        ASSERT_TRUE(k.open(QIODevice::WriteOnly));
        k.write(bytes.left(bytes.size() / 2));
    }
    // The open dialog takes the paths in turn (cancelled when none is left);
    // every plain box is confirmed and its text kept.
    QStringList wahl, hinweise;
    a.Bei("Datei", [&wahl](QWidget* w) { DateiWaehlen(w, wahl.isEmpty() ? QString() : wahl.takeFirst()); });
    a.Bei("", [&hinweise](QWidget* w) {
        if (auto* m = qobject_cast<QMessageBox*>(w)) {
            hinweise << m->text();
            m->accept();
        }
    });
    {
        const Tisch vorher = t;
        wahl = {kaputt, QString()};
        f.Aktion("m_partie_laden")->trigger();
        ASSERT_TRUE(Nachgelaufen());
        EXPECT_EQ(hinweise, QStringList{QString::fromUtf8("Keine gültige Dozorudizo-Datei oder die Datei ist beschädigt!")});
        EXPECT_EQ(t.Spielblatt, vorher.Spielblatt);
        EXPECT_EQ(t.FertigeStiche, vorher.FertigeStiche);
        EXPECT_EQ(t.Spielnummer, vorher.Spielnummer);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(t.Mitspieler[s].Gesamtpunkte, vorher.Mitspieler[s].Gesamtpunkte);
        EXPECT_EQ(t.Folgeschritt, 0);
        EXPECT_EQ(p.programmwerte().Programmordner, (spiele + "/").toStdString()) << "the next dialog opens where the file was";
        EXPECT_TRUE(tisch.HaendeGezeigt());
    }

    // A file that is no saved game is refused and the open dialog comes again.
    const QString fremd = spiele + "/regeln.lmx";
    {
        QFile r(fremd);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write("[Optionen]\r\nKontra= 5\r\n");
    }
    const int dialoge = a.Anzahl("Datei");
    wahl = {fremd, pfad};
    hinweise.clear();
    QString beschreibung;
    a.Bei("Spielbeschreibung", [&beschreibung](QWidget* w) {
        beschreibung = static_cast<QMessageBox*>(w)->windowTitle() + "|" + static_cast<QMessageBox*>(w)->text();
        static_cast<QMessageBox*>(w)->accept();
    });
    f.Aktion("m_partie_laden")->trigger();
    ASSERT_TRUE(Nachgelaufen());
    EXPECT_EQ(a.Anzahl("Datei") - dialoge, 2);
    EXPECT_EQ(hinweise, QStringList{QString::fromUtf8("Keine gültige Dozorudizo-Datei oder die Datei ist beschädigt!")});
    EXPECT_EQ(beschreibung, QString::fromUtf8("Velor Dozorudizo-Spielbeschreibung|Seat 1 sticht im vierten Stich"));

    // The loaded game is the one that was saved, and the table shows it.
    EXPECT_EQ(t.Spielblatt, gespeichert.Spielblatt);
    EXPECT_EQ(t.Protokoll, gespeichert.Protokoll);
    EXPECT_EQ(t.Symbolliste, gespeichert.Symbolliste);
    EXPECT_EQ(t.StichKarten, gespeichert.StichKarten);
    EXPECT_EQ(t.Einst.Spielername, gespeichert.Einst.Spielername);
    EXPECT_EQ(f.Bewegung().Partnertext(), partner);
    EXPECT_TRUE(tisch.HaendeGezeigt());
    EXPECT_EQ(t.NaechstesDoppelt, -1);
    EXPECT_TRUE(f.Bewegung().MalZweiGezeigt()) << "the table shows that the game counts double";
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(tisch.Stichbild(5 - k), k <= t.StichKartenzahl ? t.StichKarten[k] : 0) << "trick image " << 5 - k;
    // Each trick card lies at the seat that played it.
    const auto lage = tisch.StichLage();
    for (int k = 1; k <= t.StichKartenzahl; ++k) {
        const int sitz = t.Platz(t.StichKarten[k]).Besitzer;
        const auto soll = StichkartenLage(tisch.Lage().breite, tisch.Lage().hoehe, tisch.Kartengroesse().width(),
                                          tisch.Kartengroesse().height(), sitz);
        EXPECT_EQ(lage[5 - k], soll[4]) << "card " << k << " of seat " << sitz;
    }
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(tisch.KartenRechteck(i).isEmpty(), t.Platz(i).Kartenort != ImBlatt) << "slot " << i;
    EXPECT_TRUE(f.Aktion("m_partie_speichern")->isEnabled());
    EXPECT_TRUE(f.Aktion("m_allein_weiterspielen")->isEnabled());
    EXPECT_EQ(f.Aktion("m_letzter_stich")->isEnabled(), t.FertigeStiche > 0);
    BildschirmFoto("partie_geladen");

    // Played on with the mouse to its settlement.
    const int spiel = t.Spielnummer;
    SpielenBis(p, [&] { return endboxen > 0; });
    EXPECT_EQ(endboxen, 1);
    EXPECT_EQ(t.Abrechnung.Spielnummer, spiel);
    Abwarten([&] { return t.Spielnummer != spiel; }, 10000);
    EXPECT_EQ(t.Spielnummer, spiel + 1) << "the partie goes on with the next game";
    if (gespeichert.SoloVorhandGesetzt == 0) {
        EXPECT_EQ(t.Vorhandspieler, gespeichert.Vorhandspieler % 4 + 1);
    }
}

}  // namespace

namespace {

// Saved from the end box and loaded: the question whether to view the tricks,
// the comment, and the next game of the loaded partie, with the next first player.
TEST(Partiefenster, SavedAtTheEndBoxLoadedDealsTheNextGame) {
    EigenerOrdner ordner;
    const QString pfad = ordner.Pfad() + "/ende.lmx";
    int spielnummer = 0, vorhand = 0, soloVorhand = 0;
    {
        Programm p(Optionen(33));
        EinstellungenEinsetzen(p);
        Tisch& t = p.tisch();
        Antworter a;
        int endboxen = 0;
        Spielboxen(a, endboxen);
        // First "&Speichern", then "&Weiter".
        a.Bei("Endbox", [&endboxen](QWidget* w) {
            w->findChild<QPushButton*>(endboxen++ == 0 ? "Entscheidung0" : "Entscheidung1")->click();
        });
        a.Bei("Kommentar_eingabe", [](QWidget* w) {
            auto* k = static_cast<KommentarBox*>(w);
            k->Textfeld()->setPlainText("Zu Ende gespielt");
            k->Ok()->click();
        });
        a.Bei("Datei", [pfad](QWidget* w) { DateiWaehlen(w, pfad); });
        ASSERT_TRUE(p.Starten());
        spielnummer = t.Spielnummer;
        vorhand = t.Vorhandspieler;
        SpielenBis(p, [&] { return endboxen >= 2; });
        ASSERT_EQ(endboxen, 2);
        soloVorhand = t.SoloVorhandGesetzt;
        ASSERT_TRUE(QFile::exists(pfad));
    }

    Programm p(Optionen(5));
    EinstellungenEinsetzen(p);
    Tisch& t = p.tisch();
    Hauptfenster& f = p.fenster();
    Antworter a;
    int endboxen = 0;
    Spielboxen(a, endboxen);
    ASSERT_TRUE(p.Starten());
    ASSERT_TRUE(AmZugWarten(t));
    QStringList fragen, hinweise;
    a.Bei("JaNein", [&fragen](QWidget* w) {
        fragen << static_cast<QMessageBox*>(w)->text();
        KnopfDruecken(w, "&Nein");
    });
    a.Bei("", [&hinweise](QWidget* w) {
        if (auto* m = qobject_cast<QMessageBox*>(w)) {
            hinweise << m->text();
            m->accept();
        }
    });
    a.Bei("Datei", [pfad](QWidget* w) { DateiWaehlen(w, pfad); });
    f.Aktion("m_partie_laden")->trigger();
    Abwarten([&] { return t.Spielnummer == spielnummer + 1; }, 10000);
    EXPECT_EQ(fragen, QStringList{QString::fromUtf8("Das Spiel wurde bis zu Ende gespielt. Möchten Sie sich die "
                                                    "Stiche vor dem Start des nächsten Spiels ansehen?")});
    EXPECT_EQ(hinweise, QStringList{"Zu Ende gespielt"});
    EXPECT_EQ(t.Spielnummer, spielnummer + 1);
    if (soloVorhand == 0) {
        EXPECT_EQ(t.Vorhandspieler, vorhand % 4 + 1);
    }
    EXPECT_EQ(t.FertigeStiche, 0);
}

}  // namespace
