/*
 * Gives the settings dialog its import and export of rule-set files. Each command first asks for a
 * path through the one non-native file dialog below, then hands that path to the rule-set reader
 * or writer and turns the answer into a box. Import maps each Regelsatzergebnis either to true or
 * to a box with the error icon. Export moves the caller's folder to the chosen file's folder, and
 * it lets the caller bring its controls into the edit copy before the write.
 */
#include "table/einstellungen/regelsatzdialog.h"

#include <QFileDialog>
#include <QMessageBox>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "settings/fehlertext.h"
#include "settings/regelsatz.h"
#include "table/text.h"

namespace dozo {

namespace {

// Every box here carries the program title and the object name "Meldung"; exec blocks until the
// box is dismissed.
void Box(QWidget* dialog, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, U(Programmtitel), text, QMessageBox::Ok, dialog);
    box.setObjectName("Meldung");
    box.exec();
}

// "Fehler: " with the error's number and its text in German.
void FehlerZeigen(QWidget* dialog, int fehler) {
    Box(dialog, QMessageBox::NoIcon,
        QString::fromUtf8("Fehler: ") + QString::number(fehler) + " (" + QString::fromStdString(Fehlertext(fehler)) +
            ")");
}

// The file dialog both commands use; empty when cancelled.
QString DateiWaehlen(const std::string& ordner, QWidget* dialog, bool speichern) {
    QFileDialog d(dialog, speichern ? QString::fromUtf8("Einstellungen speichern")
                                    : QString::fromUtf8("Einstellungen einlesen"));
    d.setObjectName("Datei");
    // Our own dialog, so that it looks the same everywhere and a test can answer it.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    // In save mode the dialog asks before it overwrites an existing file; in open mode it does not
    // ask.
    d.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The file need not exist for the import: the reader refuses what is not a rule set.
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilter(QString::fromUtf8(RegelsatzFilter));
    // In save mode, a name typed without an extension gets .lmr added.
    d.setDefaultSuffix("lmr");
    d.setDirectory(U(ordner));
    // Clears any preselected name, so the name field starts empty each time.
    d.selectFile(QString());
    // A rejected dialog and an accepted one with no selection both return an empty string, which
    // both callers take as cancelled.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

}  // namespace

bool EinstellungenEinlesen(Tisch& t, Einstellungen& arbeitskopie, QWidget* dialog, const std::string& ordner) {
    const QString datei = DateiWaehlen(ordner, dialog, false);
    if (datei.isEmpty()) return false;
    // The answer carries a result kind and, for Fehler, an error number.
    const Regelsatzantwort a = EinstellungsdateiLesen(t, arbeitskopie, datei.toStdString());
    switch (a.ergebnis) {
        case Regelsatzergebnis::Gelesen: return true;
        case Regelsatzergebnis::KeinRegelsatz:
            Box(dialog, QMessageBox::Critical, QString::fromUtf8(KeinRegelsatzText));
            return false;
        case Regelsatzergebnis::Veraltet:
            Box(dialog, QMessageBox::Critical, QString::fromUtf8(VeraltetText));
            return false;
        // Only a Fehler answer has a number to show.
        case Regelsatzergebnis::Fehler: FehlerZeigen(dialog, a.fehler); return false;
    }
    // Reached only for a value outside the four enumerators; it counts as not read.
    return false;
}

bool EinstellungenSpeichern(Tisch& t, const Einstellungen& arbeitskopie, QWidget* dialog, std::string& ordner,
                            const std::function<void()>& auslesen) {
    const QString datei = DateiWaehlen(ordner, dialog, true);
    if (datei.isEmpty()) return false;
    const std::string pfad = datei.toStdString();
    // The folder is updated before the write, so the next dialog opens there even when writing
    // fails.
    ordner = OrdnerVon(pfad);
    // Runs before the write, so that values still held only in the controls reach the edit copy
    // the writer reads; a null function is skipped.
    if (auslesen) auslesen();
    const Regelsatzantwort a = EinstellungsdateiSchreiben(t, arbeitskopie, pfad);
    // Only Fehler counts as a failure; any other result is taken as written.
    if (a.ergebnis == Regelsatzergebnis::Fehler) {
        FehlerZeigen(dialog, a.fehler);
        return false;
    }
    return true;
}

}  // namespace dozo
