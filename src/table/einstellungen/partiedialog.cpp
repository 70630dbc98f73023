#include "table/einstellungen/partiedialog.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/vorbehalt.h"
#include "table/animation.h"
#include "table/kommentar.h"
#include "table/programmwerte.h"
#include "table/tischflaeche.h"
#include "table/text.h"

namespace dozo {

namespace {

void Meldung(QWidget* haupt, QMessageBox::Icon icon, const QString& titel, const QString& text, const QString& name) {
    QMessageBox box(icon, titel, text, QMessageBox::Ok, haupt);
    box.setObjectName(name);
    // Texts out of a file are shown as they stand, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

QString PartiedateiWaehlen(const std::string& ordner, QWidget* haupt, bool speichern) {
    QFileDialog d(haupt, speichern ? QString::fromUtf8("Dozorudizo-Partie speichern")
                                   : QString::fromUtf8("Dozorudizo-Partie laden"));
    d.setObjectName("Datei");
    // Our own dialog, so that it looks the same everywhere and a test can answer it.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    if (speichern) {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setNameFilters({QString::fromUtf8("Dozorudizo-Partie (*.lmx)"), QString::fromUtf8("Alle Dateien (*)")});
        d.setDefaultSuffix("lmx");
    } else {
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        // File names are told apart by case here: both spellings of the extension.
        d.setNameFilters({QString::fromUtf8("Dozorudizo-Partie (*.lmx *.LMX)"), QString::fromUtf8("Alle Dateien (*)")});
    }
    d.setDirectory(U(ordner));
    d.selectFile(QString());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

Tafelangaben Partiedialog::Tafel() const {
    Tafelangaben a;
    a.Hochzeitstext = f_.Bewegung().Partnertext().toStdString();
    a.HochzeitSichtbar = a.Hochzeitstext.empty() ? 0 : -1;
    return a;
}

void Partiedialog::PartieSpeichern(Tisch&) {
    Tisch& t = t_;
    if (t.AmZug != 1) return;
    // A cancelled comment box saves nothing and keeps the game's comment;
    // a confirmed one, empty or not, is the comment the file keeps.
    const auto kommentar = KommentarEingeben(t, &f_.Fenster(), programm_.Hilfe());
    if (!kommentar) return;
    t.Spielkommentar = *kommentar;
    const QString datei = PartiedateiWaehlen(programm_.Programmordner, &f_.Fenster(), true);
    if (datei.isEmpty()) return;
    const std::string pfad = QFile::encodeName(datei).toStdString();
    programm_.Programmordner = PartieOrdner(pfad);
    std::string fehler;
    if (PartieSchreiben(t, Tafel(), pfad, fehler)) return;
    Meldung(&f_.Fenster(), QMessageBox::Information, U(Programmtitel),
            QString::fromUtf8("Fehler: \"") + QString::fromStdString(fehler) + "\"" + U(Zeilenumbruch) +
                QString::fromUtf8("Bitte ggf. auf einem anderen Datenträger sichern!"),
            "Speicherfehler");
}

std::string Partiedialog::LadedateiWaehlen(const Tisch&) {
    const QString datei = PartiedateiWaehlen(programm_.Programmordner, &f_.Fenster(), false);
    if (datei.isEmpty()) return {};
    const std::string pfad = QFile::encodeName(datei).toStdString();
    // The next file dialog opens where this file was chosen.
    if (const std::string ordner = PartieOrdner(pfad); !ordner.empty()) programm_.Programmordner = ordner;
    return pfad;
}

int Partiedialog::PartieDateiLesen(Tisch&, const std::string& pfad) {
    Tafelangaben tafel = Tafel();
    const int ergebnis = dozo::PartieDateiLesen(t_, tafel, pfad);
    if (ergebnis != PartieGelesen) return ergebnis;
    // The marriage panel's caption comes with the game; the redraw sizes the panel to it.
    Tischbewegung& b = f_.Bewegung();
    b.PartnerLeeren();
    if (!tafel.Hochzeitstext.empty()) b.Vertrag(U(tafel.Hochzeitstext), false, 0);
    return ergebnis;
}

void Partiedialog::GeladenePartieAnzeigen(Tisch&) {
    Tisch& t = t_;
    Tischbild& f = f_;
    TischFlaeche& tisch = f.Flaeche();
    Tischbewegung& b = f.Bewegung();

    // Automatic play waits until the table is drawn; the menu states came with the file.
    t.Menues.Automatik = {0, 0, " &Automatisch spielen "};
    f.MenuesAktualisieren(t);
    f.Freigeben("m_letzter_stich", t.FertigeStiche > 0);

    // Nothing of the game shown before stays on the table.
    const QString partner = b.Partnertext();
    tisch.StichLeeren();
    tisch.StichVerdeckt(0);
    tisch.HaendeZeigen(false);
    b.MalZwei(false);
    b.Vertrag({}, false, 0);
    b.Ueberlegt({});
    b.Gross(0);
    b.WanderkarteWeg();
    tisch.repaint();
    tisch.Anordnen();

    // The hands: seat 1's faces, the others' backs at the current card size;
    // over them the mark of a game that counts double.
    tisch.HaendeZeigen(true);
    b.MalZwei(t.NaechstesDoppelt != 0);

    // The trick images wait at the seats from the leader on; an empty trick
    // counts from seat 1, who leads it.
    if (t.StichKartenzahl == 0) t.Ausspieler = 1;
    tisch.StichkartenAnordnen(t.Ausspieler);
    for (int k = 1; k <= t.StichKartenzahl && k <= 4; ++k) tisch.KarteAufTisch(t.StichKarten[k], k);

    f.AugenAnzeigen(t);
    if (t.AmZug == 1) f.Spielmenues(t, true);

    // The panels: the marriage's caption as loaded, a solo's text and trump.
    if (!partner.isEmpty()) b.Vertrag(partner, false, 0);
    if (t.SoloSpiel == -1) SoloinfoSetzen(t, t.Spielart);
    // Seat 1 is to move.
    f.NamenRahmen(t, t.AmZug);
    tisch.update();

    if (!t.Spielkommentar.empty())
        Meldung(&f.Fenster(), QMessageBox::Information, U(Programmtitel + "-Spielbeschreibung"),
                U(t.Spielkommentar), "Spielbeschreibung");

    t.Menues.Automatik.Aktiv = -1;
    f.MenuesAktualisieren(t);
}

}  // namespace dozo
