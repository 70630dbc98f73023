#pragma once
// The settings command of the main window ("&Einstellungen...", Ctrl+E) and
// the sequence that brings the table in line with what changed in the live
// settings: names, colours, card back, card size and pictures, deck, icons,
// score panels, party pointers, and in a network game the end-of-partie
// conditions. Rule options take effect at the next deal and need nothing here.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <array>
#include <string>

#include "game/einstellungen.h"
#include "table/einstellungen/einstellform.h"
#include "table/anschluesse.h"

namespace dozo {

struct Tisch;
struct Dienstwerte;

class Einstellungsbefehl : public QObject, public Einstellzugang {
    Q_OBJECT
public:
    // deckOrdner: where the card decks are looked for when the deck changes.
    // d: the online services' settings the dialog shows and writes.
    Einstellungsbefehl(Tisch& t, Dienstwerte& d, Tischbild& f, Einstellumgebung u, QStringList deckOrdner);
    ~Einstellungsbefehl() override;

    // The command. Offline the dialog is modal and the changes are applied
    // when it closes; in a network game it is modeless and the changes come
    // through the one-second timer. A call while one runs returns at once; a
    // call at a moment the dialog may not open returns without a word.
    void m_regeln_click() override;

    // The apply sequence without the dialog, comparing the live settings with
    // the snapshots the command took when it opened the dialog.
    void EinstUebernehmen() override;

    // The settings dialog's edit copy; it lasts as long as the command.
    Einstellungen& Arbeitskopie() { return arbeitskopie_; }
    // The icons option as the command found it when it last opened the dialog.
    int IconenBeimOeffnen() const { return IconenVorher; }

    // -1 while the command runs.
    int EinstellungenAktiv() const { return aktiv_; }
    // The open dialog of a network game, nullptr when none.
    Einstellform* Dialog() const { return dialog_; }
    // Closes an open dialog (the host's rules came on a client); nothing is taken.
    void DialogSchliessen() override;

    // The main window's one-second timer of a network game: the settings
    // dialog starts it when it closes; a tick with changes pending stops it
    // and applies them.
    QTimer& Timer2() { return timer2_; }
    void Timer2Tick();

private:
    // The apply sequence, after the modal dialog or at the timer's tick.
    void Anwenden();
    void SnapshotsNehmen();
    bool NamenUebernehmen();
    bool BilderLaden();
    void TischAnordnen();
    Tisch& t_;
    Dienstwerte& dienste_;
    Tischbild& bild_;
    // The main window as the widget the dialog and the boxes stand on.
    QWidget& f_;
    Einstellumgebung u_;
    QStringList deckOrdner_;
    int aktiv_ = 0;
    Einstellungen arbeitskopie_;
    // The names the table showed when the dialog opened.
    std::array<std::string, 5> namenVorher_{};
    // The other display settings as the command found them, so the apply
    // sequence of a network game can still compare after it returned.
    int IconenVorher = 0;
    int GkVorher = 0;
    int EfVorher = 0;
    int RueckseiteVorher = 0;
    int ParteiZeigenVorher = 0;
    int AugenZeigenVorher = 0;
    QPointer<Einstellform> dialog_;
    QTimer timer2_;
};

}  // namespace dozo
