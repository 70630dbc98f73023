#pragma once
// The main window: menu bar, card table and status bar. It is the table view
// of the game flow (the Anzeige port): it draws the state and shows the boxes
// the game asks for, each box in its own class.
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

#include "game/ports.h"
#include "table/anschluesse.h"

class QAction;
class QLabel;
class QMenu;

namespace dozo {

struct Tisch;
struct Menueeintrag;
struct Programmwerte;
class Kartenbilder;
class TischFlaeche;
class SoloFrageBox;
class Tischbewegung;

class Hauptfenster : public QMainWindow, public Anzeige, public Tischbild {
    Q_OBJECT
public:
    // programm: the program's values; the boxes the window makes have a
    // working help button when they say the help is there. nullptr: none has.
    Hauptfenster(Tisch& t, Kartenbilder& bilder, const Programmwerte* programm = nullptr);
    ~Hauptfenster() override;
    TischFlaeche& Flaeche() override { return *flaeche_; }
    QWidget& Fenster() override { return *this; }
    // The menu item of the given name (m_neue_partie, m_ende, ...); nullptr when unknown.
    QAction* Aktion(const QString& name) const { return aktionen_.value(name); }
    // A menu by name (m_spiel, m_limit, m_hilfe; the pop-ups m_server, m_netzspieler, m_vermutung).
    QMenu* Menue(const QString& name) const { return menues_.value(name); }
    // What a menu item does. Items without a command stay disabled whatever
    // the game asks for them.
    void Verbinden(const QString& name, std::function<void()> befehl);
    bool Verfuegbar(const QString& name) const { return befehle_.contains(name); }
    // Enables or disables an item, never one without a command.
    void Freigeben(const QString& name, bool frei) override;

    // What the window does when the program is to end (the shutdown routine).
    void BeimBeenden(std::function<void()> f) { beenden_ = std::move(f); }
    // The solo question box, loaded once at the start and reused.
    void SoloFrageLaden();
    // The boss key: the window disappears into the task bar.
    void BossKommt();

    // --- Anzeige --------------------------------------------------------------
    void InfoZeigen(const Tisch& t, const std::string& text, int icon) override;
    int JaNeinFrage(const Tisch& t, const std::string& text) override;
    void Programmfehler(const Tisch& t, const std::string& text) override;
    void Neuzeichnen(const Tisch& t) override;
    void HandZeichnen(const Tisch& t, int sitz) override;
    int WillkommenZeigen(Tisch& t) override;
    void ProgrammBeenden(Tisch& t) override;
    int SoloFrageStellen(const Tisch& t, const std::string& text) override;
    void InfoMitTitel(const Tisch& t, int icon, const std::string& titel, const std::string& text) override;
    int JaNeinFrageMitIcon(Tisch& t, int icon, const std::string& text, const std::string& text2) override;
    void KartenAusteilen(const Tisch& t) override;
    void KarteAufTisch(const Tisch& t, int slot) override;
    void StichEinsammeln(Tisch& t, int gewinner) override;
    void StichkartenAnordnen(const Tisch& t) override;
    void NamenRahmen(const Tisch& t, int sitz) override;
    void Statustext(const Tisch& t, const std::string& text) override;
    std::string StatustextLesen(const Tisch& t) const override;
    void StatusleisteZeigen(const Tisch& t, bool sichtbar) override;
    void Spielmenues(const Tisch& t, bool frei) override;
    void Menuepunkt(const Tisch& t, const std::string& name, bool frei) override;
    void Mauszeiger(const Tisch& t, bool sanduhr) override;
    void AugenAnzeigen(const Tisch& t) override;
    void TipPfeilSetzen(const Tisch& t, int slot) override;
    void TipkarteZuruecklegen(const Tisch& t, int ausser) override;
    void FehlbedienungMelden(const Tisch& t, const std::string& text1, const std::string& text2) override;
    void HinweistonGeben(const Tisch& t) override;
    void MenuesAktualisieren(const Tisch& t) override;
    void Piepen(const Tisch& t) override;

    // --- The table in motion and the reservation dialogs (table/animation.cpp)
    int SoloDialog(Tisch& t) override;
    int HochzeitDialog(const Tisch& t) override;
    void ParteizeigerSetzen(Tisch& t) override;
    int IconSetzen(Tisch& t, int sitz, int art) override;
    void IconEntfernen(Tisch& t, int sitz, int art) override;
    void IconVergroessern(const Tisch& t, int platz, bool gross) override;
    void AusteilenBeginnen(const Tisch& t) override;
    void PaketAusteilen(const Tisch& t, int von, int bis, bool zeichnen) override;
    void PauseAnzeigen(const Tisch& t, bool an) override;
    void VertragZeigen(const Tisch& t, const std::string& text) override;
    void SoloPruefungAnzeigen(const Tisch& t, int sitz, int start) override;
    void UeberlegtLoeschen(const Tisch& t) override;
    Tischbewegung& Bewegung() override { return *bewegung_; }
    const Tischbewegung& Bewegung() const { return *bewegung_; }

    // --- After the game and the help (table/endbox.cpp, stichanz.cpp, hilfe.cpp)
    int EndboxZeigen(const Tisch& t, const std::string& ergebnis, const std::string& abrechnung,
                     const std::string& stand, int endeart) override;
    void LetztenStichZeigen(const Tisch& t) override;
    void HilfeZeigen(const Tisch& t, int kontext, const std::string& stichwort) override;

    // --- The network table (table/netzanzeige.cpp) ----------------------------
    bool SpielfensterAktiv(const Tisch& t) override;
    bool InfoboxOffen(const Tisch& t) override;
    void NetzbildZeigen(const Tisch& t, bool sichtbar) override;
    void NetzbildWaehlen(const Tisch& t, int bild) override;
    void LauschenZeigen(const Tisch& t, bool sichtbar) override;
    void NamenAnzeigen(const Tisch& t) override;
    int NochmalVersuchenFrage(const Tisch& t, const std::string& text) override;
    void ProgrammSofortBeenden(Tisch& t) override;
    bool SpielernameErfragen(const Tisch& t, const std::string& text, const std::string& vorschlag,
                             std::string& name) override;
    // The network-activity picture (labserver) and the label "Warte auf
    // Mitspieler" (labLauschen), both at the right of the status bar.
    QLabel* Netzbild() const { return netzbild_; }
    QLabel* Lauschlabel() const { return lauschen_; }
    // How the program ends at once (a client that gave up on its host).
    void BeimSofortBeenden(std::function<void()> f) { sofortBeenden_ = std::move(f); }

    // --- The settings command, which the program owns; nullptr: none -------
    void EinstellungenAnschliessen(Einstellzugang* e) { einstellungen_ = e; }
    void EinstellungenZeigen(Tisch& t) override;
    void EinstellungenSchliessen(Tisch& t) override;

protected:
    void closeEvent(class QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(class QResizeEvent* e) override;

signals:
    // The user asked to close the window (the window's close button, the
    // session): the shutdown routine decides.
    void SchliessenVerlangt();
    // The name labels were drawn again (the waiting window shows the names too).
    void NamenGezeigt();
    // labserver (netzbild true) or labLauschen was pressed: the host's table menu.
    void NetzbildGedrueckt(bool netzbild, QPoint global);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void NetzleisteBauen();
    QAction* Eintrag(QMenu* menue, const QString& name, const QString& text, const QKeySequence& taste = {});
    void MenuesBauen();
    void Beschriften(const QString& name, const Menueeintrag& e);
    // Whether the boxes get a working help button.
    bool MitHilfe() const;
    Tisch& t_;
    const Programmwerte* programm_;
    TischFlaeche* flaeche_;
    QHash<QString, QAction*> aktionen_;
    QHash<QString, QMenu*> menues_;
    QSet<QString> befehle_;
    std::function<void()> beenden_;
    std::unique_ptr<SoloFrageBox> solo_;
    std::unique_ptr<Tischbewegung> bewegung_;
    std::vector<Qt::CursorShape> zeigerVorPause_;
    Einstellzugang* einstellungen_ = nullptr;
    QLabel* netzbild_ = nullptr;
    int netzbildNummer_ = 0;
    QLabel* lauschen_ = nullptr;
    std::function<void()> sofortBeenden_;

public:
    // Set by the shutdown once it has run: the close event then goes through.
    bool schliessenErlaubt = false;
};

}  // namespace dozo
