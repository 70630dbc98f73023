#pragma once
// The narrow interfaces through which the game reaches the outside world.
// Every method has a headless default (do nothing, answer "no"), so a whole
// partie runs in a test or in the simulator without a window, sound or socket.
// The Qt table window overrides what it shows; tests override what they record.
#include <cstdint>
#include <functional>
#include <string>

#include "game/mitteilung.h"
#include "game/verlauf.h"

namespace dozo {

struct Tisch;

// One seedable pseudo-random source for the whole program.
class Zufall {
public:
    virtual ~Zufall() = default;
    // Uniform in [0, 1), like BASIC's Rnd.
    virtual double Rnd() = 0;
    // Whole number in lo..hi, drawn as Int(Rnd * (hi - lo + 1)) + lo.
    int Ganzzahl(int lo, int hi);
};

// xoshiro256** seeded through splitmix64: the same seed gives the same
// sequence on every platform and compiler.
class SaatZufall : public Zufall {
public:
    explicit SaatZufall(std::uint64_t saat = 1) { Saeen(saat); }
    void Saeen(std::uint64_t saat);
    double Rnd() override;
    std::uint64_t Naechste();

private:
    std::uint64_t s_[4]{};
};

// Time: pauses and a monotonic clock in milliseconds.
class Zeit {
public:
    virtual ~Zeit() = default;
    // A pause that yields to the event loop; headless it only advances the clock.
    virtual void Warten(int millisekunden) { jetzt_ += millisekunden; }
    // Waits until the condition holds, the time is up (ms < 0: no limit) or the
    // program closes. Returns whether the condition holds. Headless nothing
    // else can happen meanwhile, so it only asks once.
    virtual bool WartenBis(const std::function<bool()>& bedingung, int millisekunden) { return bedingung(); }
    // Monotonic milliseconds; never jumps at midnight.
    virtual long long Jetzt() { return jetzt_; }
    void Vorstellen(long long ms) { jetzt_ += ms; }
    // A wait that takes no input (an animation step, a flash, the deal's
    // packet pause): the table is still repainted, but no click, key, timer
    // or network message is handled meanwhile, so no game code runs in the
    // middle of it. Ends early when the program closes. Headless it only
    // advances the clock.
    virtual void Ruhen(int millisekunden) { jetzt_ += millisekunden; }

protected:
    long long jetzt_ = 0;
};

// Sound clips 1..62 of the program's wave file.
class Ton {
public:
    virtual ~Ton() = default;
    virtual bool Verfuegbar() { return false; }
    virtual void Abspielen(int clip, bool warten) {}
    virtual void Schliessen() {}
    // Opens the sound file; false when there is none to play from.
    virtual bool Oeffnen() { return false; }
};

// Explanation channels of the computer players (explanation mode only).
enum class Kanal { Box, Titel, Label, Piep };

class Erklaerung {
public:
    virtual ~Erklaerung() = default;
    // routine: the deciding routine; code: the rule code that fired (may be empty);
    // text: the message as shown.
    virtual void Meldung(Kanal kanal, const std::string& routine, const std::string& code,
                         const std::string& text) {}
};

// Table view and dialogs. Boxes return their answer as a value.
class Anzeige {
public:
    virtual ~Anzeige() = default;
    // Whether the information boxes and the solo question are read. A display
    // that shows nothing (the simulator's) answers false: their texts are then
    // not put together and come empty.
    virtual bool ZeigtTexte() const { return true; }
    // Information box: titled with the program title; icon as in the boxes of the table.
    virtual void InfoZeigen(const Tisch& t, const std::string& text, int icon) {}
    // Question with Ja/Nein: -1 yes, 0 no (also when closed without a button).
    virtual int JaNeinFrage(const Tisch& t, const std::string& text) { return 0; }
    // The box of the computer players' absorbed errors, titled with the program
    // title and " - Programmfehler!".
    virtual void Programmfehler(const Tisch& t, const std::string& text) {}
    // The whole table should be drawn again from the state.
    virtual void Neuzeichnen(const Tisch& t) {}
    // One seat's hand cards should be drawn again (after a sort or a raise).
    virtual void HandZeichnen(const Tisch& t, int sitz) {}

    // --- Game start: the new partie, the reservations, the throw-ins --------
    // The welcome window at the first new partie: 0 continue, 1 load a game,
    // 2 settings (the window is then shown again), 4 end the program.
    virtual int WillkommenZeigen(Tisch& t) { return 0; }
    // The settings dialog, opened from the welcome window.
    virtual void EinstellungenZeigen(Tisch& t) {}
    // The program is to end (the welcome window's "4", the network setup's end).
    virtual void ProgrammBeenden(Tisch& t) {}
    // The solo question: 6 Ja, 0 Nein.
    virtual int SoloFrageStellen(const Tisch& t, const std::string& text) { return 0; }
    // The solo dialog for seat 1: the game type 1..8 declared, 0 "K&ein
    // Solospiel". It may re-sort seat 1's hand while it is open.
    virtual int SoloDialog(Tisch& t) { return 0; }
    // The marriage dialog for seat 1: condition 5, 6 or 7, or 0 "Stilles Solo".
    virtual int HochzeitDialog(const Tisch& t) { return 0; }
    // Information box with a title.
    virtual void InfoMitTitel(const Tisch& t, int icon, const std::string& titel, const std::string& text) {}
    // The game's yes/no box with an icon, the question and a second line:
    // -1 Ja, 0 Nein.
    virtual int JaNeinFrageMitIcon(Tisch& t, int icon, const std::string& text, const std::string& text2) {
        return 0;
    }
    // A computer seat weighs a solo: start -1 shows it, 0 ends the note.
    virtual void SoloPruefungAnzeigen(const Tisch& t, int sitz, int start) {}
    // The contract caption of a solo or a marriage for the table.
    virtual void VertragZeigen(const Tisch& t, const std::string& text) {}
    // The hands are dealt out on the table (again, after a new card order).
    virtual void KartenAusteilen(const Tisch& t) {}
    // A thrower's cards are shown: art 1 the nines, 2 the kings, 3 the hand.
    virtual void WerferKartenZeigen(const Tisch& t, int sitz, int art) {}
    // A deal was thrown in (art 1 nines, 2 kings, 3 poverty) by the seat; the
    // thrown-in deal is still in place and is dealt again next.
    virtual void Eingepasst(const Tisch& t, int sitz, int art) {}

    // --- Trick play ---------------------------------------------------------
    // The game has brought the party pointers (Zeigerbild, GezeigtePartei,
    // ParteienBekannt) and the provisional icons up to date (dozo::
    // ParteizeigerSetzen in game/symbole.h): the view draws them.
    virtual void ParteizeigerSetzen(Tisch& t) {}
    // The game has put an icon of the kind for the seat into the icon list
    // (dozo::IconSetzen): the view draws it. The list is the game's: what a
    // view writes into it is undone, and the answer is not read.
    virtual int IconSetzen(Tisch& t, int sitz, int art) { return 0; }
    // The game has taken one icon of the kind of the seat out of the list.
    virtual void IconEntfernen(Tisch& t, int sitz, int art) {}
    // The icon of the place is shown enlarged (gross) while a resolved icon
    // flashes, or back at its normal size.
    virtual void IconVergroessern(const Tisch& t, int platz, bool gross) {}
    // The deal is shown packet by packet: first every hand card leaves the
    // table, then the slots von..bis are dealt, each packet repainted at once
    // when zeichnen is set. KartenAusteilen ends the showing.
    virtual void AusteilenBeginnen(const Tisch& t) {}
    virtual void PaketAusteilen(const Tisch& t, int von, int bis, bool zeichnen) {}
    // The hourglass while a pause of the game runs; off gives the window the
    // pointer it had before.
    virtual void PauseAnzeigen(const Tisch& t, bool an) {}
    // The card of the slot leaves the hand and lies in the current trick at
    // position StichKartenzahl.
    virtual void KarteAufTisch(const Tisch& t, int slot) {}
    // The completed trick is collected towards the winner; with collect-by-click
    // (Einsammeln) it first waits until WeiterKlick is set or the program closes.
    virtual void StichEinsammeln(Tisch& t, int gewinner) {}
    // The four trick places are laid out for the next trick (from AmZug).
    virtual void StichkartenAnordnen(const Tisch& t) {}
    // Frames the name of the seat; 0 unframes all four.
    virtual void NamenRahmen(const Tisch& t, int sitz) {}
    // The status line text ("Bitte warten!", "<name> überlegt...").
    virtual void Statustext(const Tisch& t, const std::string& text) {}
    // The text the status line shows now, so that a passing notice can put it back.
    virtual std::string StatustextLesen(const Tisch& t) const { return {}; }
    // Empties the label that says which player is thinking.
    virtual void UeberlegtLoeschen(const Tisch& t) {}
    // The game menus enabled (true) or disabled while a card is played.
    virtual void Spielmenues(const Tisch& t, bool frei) {}
    // One menu item ("m_tip", "m_letzter_stich") enabled or disabled.
    virtual void Menuepunkt(const Tisch& t, const std::string& name, bool frei) {}
    // Hourglass (true) or default mouse pointer.
    virtual void Mauszeiger(const Tisch& t, bool sanduhr) {}
    // The eyes won so far are shown again.
    virtual void AugenAnzeigen(const Tisch& t) {}
    // The hint arrow over the slot, the card raised.
    virtual void TipPfeilSetzen(const Tisch& t, int slot) {}
    // A card raised by the hint goes back to the hand row, unless it is the
    // slot given (0: whichever card is raised).
    virtual void TipkarteZuruecklegen(const Tisch& t, int ausser) {}
    // The wrong-card box with its two lines (the second may be empty).
    virtual void FehlbedienungMelden(const Tisch& t, const std::string& text1, const std::string& text2) {}
    // The hint beep.
    virtual void HinweistonGeben(const Tisch& t) {}
    // A special point was credited (or, wert 0, announced as possible) for the
    // seat; art is the icon kind. Nothing is shown; a log may keep it.
    virtual void SonderpunktGewertet(const Tisch& t, int sitz, int art, int wert) {}

    // --- Announcements, the end of a game, the play commands ---------------
    // The game menus' state or captions (t.Menues) changed.
    virtual void MenuesAktualisieren(const Tisch& t) {}
    // The end-of-game box with its three texts: 0 save, 1 continue (or a new
    // partie), 2 last trick, 3 end. Headless it continues, so a partie runs on.
    virtual int EndboxZeigen(const Tisch& t, const std::string& ergebnis, const std::string& abrechnung,
                             const std::string& stand, int endeart) {
        return 1;
    }
    // The trick viewer from the last finished trick, modal.
    virtual void LetztenStichZeigen(const Tisch& t) {}
    // The program's help at a topic: by its context number when kontext > 0,
    // else at the keyword; an empty keyword opens the keyword search.
    virtual void HilfeZeigen(const Tisch& t, int kontext, const std::string& stichwort) {}
    // A plain beep (a refused command).
    virtual void Piepen(const Tisch& t) {}
    // An announcement was made: art 1 Kontra, 11 Re, 0 a limit bid (gebot 90,
    // 60, 30 or 0). Nothing is shown; a log may keep it.
    virtual void AnsageGemacht(const Tisch& t, int sitz, int art, int gebot) {}

    // --- The network table on a client ---------------------------------------
    // A question with Wiederholen and Abbrechen: 4 try again, 2 cancel (also
    // when closed without a button).
    virtual int NochmalVersuchenFrage(const Tisch& t, const std::string& text) { return 2; }
    // The program ends at once, without the shutdown's question or steps
    // (the host stopped answering and the player gave up).
    virtual void ProgrammSofortBeenden(Tisch& t) {}
    // The settings dialog, if it is open, is closed (the host's rules came).
    virtual void EinstellungenSchliessen(Tisch& t) {}
    // The input box for another player name after the own one was refused,
    // with the refused name proposed: true and the typed text in name (empty
    // when cancelled); false when no box can be shown.
    virtual bool SpielernameErfragen(const Tisch& t, const std::string& text, const std::string& vorschlag,
                                     std::string& name) {
        return false;
    }

    // --- The network table on a host ------------------------------------------
    // Whether the main, chat or waiting window is the active one (also when that
    // cannot be told): otherwise the receive pump and the greeting timer wait.
    virtual bool SpielfensterAktiv(const Tisch& t) { return true; }
    // Whether the info box is showing: the receive pump waits meanwhile.
    virtual bool InfoboxOffen(const Tisch& t) { return false; }
    // The network-activity picture: shown with the picture last chosen, or hidden.
    virtual void NetzbildZeigen(const Tisch& t, bool sichtbar) {}
    // Chooses picture 0..2 of the network-activity image for its next showing.
    virtual void NetzbildWaehlen(const Tisch& t, int bild) {}
    // The label "Warte auf Mitspieler" shown or hidden.
    virtual void LauschenZeigen(const Tisch& t, bool sichtbar) {}
    // The status bar shown or hidden.
    virtual void StatusleisteZeigen(const Tisch& t, bool sichtbar) {}
    // The four name labels drawn again from the names (a late joiner's with "**").
    virtual void NamenAnzeigen(const Tisch& t) {}
};

// Saving and loading a running game: the save command, the load command's
// open dialog, the saved-game reader and the table drawn again from what it
// read. Headless nothing is saved, no file is chosen and nothing is read.
class Partiezugang {
public:
    virtual ~Partiezugang() = default;
    // The save command (comment box, file dialog, writer); seat 1 is to move.
    virtual void PartieSpeichern(Tisch& t) {}
    // The load command's open dialog: the chosen path, empty when none.
    virtual std::string LadedateiWaehlen(const Tisch& t) { return {}; }
    // The saved-game reader: -1 read, 0 refused or broken off, 99 not a saved game.
    virtual int PartieDateiLesen(Tisch& t, const std::string& pfad) { return 99; }
    // Redraws the table from a loaded game and shows its comment.
    virtual void GeladenePartieAnzeigen(Tisch& t) {}
};

// The network table. Offline every send fails quietly and nothing arrives.
class Netz {
public:
    virtual ~Netz() = default;
    // Host to a remote seat 2..4; -1 sent, 0 not sent.
    virtual int SendeServerdaten(Tisch& t, int sitz, const std::string& tag, const std::string& daten) { return 0; }
    // Client to host; -1 sent, 0 not sent.
    virtual int SendeClientdaten(Tisch& t, const std::string& tag, const std::string& daten) { return 0; }
    // Client: its host takes the empty name for a player who chooses another
    // and waits for it (a host of this program); a host that takes whatever
    // name comes would keep the empty one.
    virtual bool LeererNameWartet() const { return true; }

    // --- Network steps of the game start; offline they do nothing ---------
    // Setup of a network table when a new partie is asked outside a running
    // network partie (may end the program or leave a network game set up).
    virtual void TischEinrichten(Tisch& t) {}
    // Per-game ready handshake of a running network partie.
    virtual void SpielHandshake(Tisch& t) {}
    // Host: tells the clients the changed rules.
    virtual void RegelnMelden(Tisch& t) {}
    // Host: sends the deal to the clients.
    virtual void VerteilungSenden(Tisch& t) {}
    // Host: sends the first player to the clients.
    virtual void VorhandSenden(Tisch& t) {}
    // Client: the steps before play (hand, solo question, leader, solo).
    virtual void ClientVorSpiel(Tisch& t) {}
    // Host: the result of the solo round and the seat that leads.
    virtual void SolorundeSenden(Tisch& t) {}
    // Host: waits until every seat is ready again.
    virtual void WarteAufAlleBereit(Tisch& t) {}
    // Host: waits for a remote seat's answer of the given kind ("Solo1"); it
    // ends when the answer is in, the seat became a computer seat or the
    // program closes.
    virtual void WarteAufClientantwort(Tisch& t, int sitz, const std::string& art) {}

    // --- Trick play on a host ------------------------------------------------
    // A chat line to a remote seat ("*** Wir warten auf Dich !!! ***").
    virtual void SendeChatAnClient(Tisch& t, int sitz, const std::string& text) {}
    // Shows the table's chat window when it is not in view (a player joined).
    virtual void ChatfensterZeigen(Tisch& t) {}
    // Logs a remote seat off; it becomes a computer seat.
    virtual void Abmelden(Tisch& t, int sitz) {}

    // --- The lobby ----------------------------------------------------------------
    // Host of a lobby table: the lobby accepted a player's join from this
    // address (text form, IPv4 or IPv6). The table then takes one game
    // connection from it within the next minute, and none from any address
    // the lobby did not accept.
    virtual void BeitrittZulassen(Tisch& t, const std::string& adresse) {}

    // --- The roles (t.Netz.Netzspiel, IstServer, IstClient) -------------------
    // Only the network side writes them; the game and the lobby ask for it here.
    // A new partie is being asked, before anything else of it: a lobby table
    // that admits late joiners plays it as a network game, a table with nobody
    // else connected offline. Headless nobody else is connected.
    virtual void NeuePartieRolle(Tisch& t);
    // The lobby: the host accepted our join, we are the client of its table.
    virtual void LobbyClientGewaehlt(Tisch& t) {}
    // The lobby: our own table is open there, we are its host.
    virtual void LobbyHostGewaehlt(Tisch& t) {}
    // The lobby ends while the foyer is open: no table was chosen, we are
    // neither host nor client.
    virtual void LobbyRollenLoesen(Tisch& t) {}
};

// The computer players, reached from the game flow through this port so that
// the rules never depend on the computer layer. The headless default proposes
// nothing (0); the game flow then plays the first card that follows suit.
class Computerspieler {
public:
    virtual ~Computerspieler() = default;
    // Rebuilds the four seats' party beliefs whenever the parties may have
    // become clearer (a solo, a marriage, an announcement, a card played).
    virtual void ParteiwissenAktualisieren(Tisch& t) {}
    // Card choice for the seat AmZug. Flag -1: only bring the pig order values
    // up to date, return 0. Returns a slot of that seat in hand, or 0.
    virtual int KarteWaehlen(Tisch& t, int flag) { return 0; }
    // Solo choice of a computer seat before play: game type 1..8 or 0. May
    // leave Spielart at the type it answers; the game flow restores the game
    // type whenever it does not fix that solo.
    virtual int SoloWaehlen(Tisch& t, int sitz) { return 0; }
    // Marriage decision of the seat holding both club queens, after the first
    // card: 0 silent solo, 5 first trick, 6 first plain-suit trick, 7 first
    // trump trick.
    virtual int HochzeitEntscheiden(Tisch& t, int sitz) { return 0; }
    // Kontra/Re of a computer seat: -1 announce, 0 not.
    virtual int KontraReEntscheiden(Tisch& t, int sitz) { return 0; }
    // Limit stage of a computer seat: 0 kein Stich, 1..3 under 30, 60, 90;
    // 4 or more no bid.
    virtual int LimitEntscheiden(Tisch& t, int sitz) { return 4; }
};

// The lobby's windows: the foyer, the accept dialog of a join request, the
// table information and the boxes of the logon. Headless nothing is shown,
// every question is answered "no" and the nick box is cancelled.
class Lobbyanzeige {
public:
    virtual ~Lobbyanzeige() = default;
    // Information box of the lobby (over the foyer window while it is open).
    virtual void InfoZeigen(const Tisch& t, const std::string& text, int icon) {}
    // The input box after a refused nick: true and the typed text, false when
    // it was cancelled.
    virtual bool NickErfragen(const Tisch& t, const std::string& text, const std::string& vorschlag,
                              std::string& nick) {
        return false;
    }
    // The accept dialog of a join request: -1 "&Ja", 0 "&Nein" (also by itself
    // after its time). ignorieren becomes -1 when the nick is to be ignored.
    virtual int MitspielwunschFragen(Tisch& t, const std::string& nick, const std::string& frage, int& ignorieren) {
        return 0;
    }
    // The table information of another table, modal.
    virtual void TischinfoZeigen(const Tisch& t, const std::string& ueberschrift, const std::string& text) {}
    // The lobby's lists, chat log or status texts changed.
    virtual void LobbyZeichnen() {}
    // The lobby was torn down: the foyer window closes.
    virtual void FoyerSchliessen(Tisch& t) {}
    // The label "Warte auf Mitspieler" switches between yellow and black.
    virtual void LauschenBlinken(const Tisch& t) {}

    // --- What the game and the network table ask of the lobby --------------
    // Whether the lobby's connection to the IRC server stands or is being set up.
    virtual bool Verbunden() const { return false; }
    // The lobby's own nick (empty without a lobby).
    virtual std::string EigenerNick() const { return {}; }
    // Host: while it greets a new client, join requests get no answer.
    virtual void AnnahmeSperren(bool gesperrt) {}
    // Client: the name of the host of the table it joined, as the host sent it.
    virtual void TischgastgeberSetzen(const std::string& name) {}
    // A new partie is being started (the network game flag already set for
    // it): one outside a network game forgets the nicks ignored in the foyer.
    virtual void NeuePartieEingeleitet(const Tisch& t) {}
};

struct Ports {
    Zufall* zufall = nullptr;
    Zeit* zeit = nullptr;
    Ton* ton = nullptr;
    Anzeige* anzeige = nullptr;
    Erklaerung* erklaerung = nullptr;
    Netz* netz = nullptr;
    Computerspieler* computer = nullptr;
    Lobbyanzeige* lobby = nullptr;
    // The table chat's history, kept by the chat; the lobby and the network
    // table append to it, the chat window shows it.
    Chatverlauf* chatverlauf = nullptr;
    // Where a socket's, a timer's or the IRC connection's handler leaves the
    // boxes it has to show.
    Mitteilungen* mitteilungen = nullptr;
    Partiezugang* partie = nullptr;
    // What the screen draws for itself (the flicker of the network activity
    // picture, at every message, as often as the sockets deliver): never the
    // game's source, so that a game repeats under its seed however its
    // messages came.
    Zufall* bildzufall = nullptr;
};

// The headless kinds that hold nothing, shared by every table that was given
// no port of its own: they have no members, so what one table does through
// them never reaches another (ports.cpp checks that none gains any). They
// name no random source, clock, chat history or notices: those hold state,
// and a table has its own (Tischports).
Ports KopflosePorts();

// Ports that name none of a kind fall back to the headless one of that kind,
// so that no caller has to ask whether there is one. The kinds a table keeps
// of its own are left as they are.
void KopflosErgaenzen(Ports& p);

// A table's ports: the headless ones until the owner sets its own, and a
// random source of the table's own, so that what one table draws never
// depends on what another drew before it. A copy of a table draws on from
// the state its original had reached, on its own source, never on the
// original's.
//
// Likewise a clock of the table's own, so that what one table waits never
// moves another's time. A copy's clock starts at the time its original's
// reads, so that whatever it measures against a time taken before the copy
// comes out as on the original; from then on each runs by its own waits. A
// table that is assigned another keeps its own clock running: a clock never
// goes back, and what was measured on it (a deadline of the lobby or of the
// network) stays true.
//
// Likewise a chat history of the table's own until the owner wires the
// chat's. A chat history is no part of the game: a copy of a table that
// kept its own starts an empty one of its own (the computer players' and the
// game loader's copies neither write into the original's nor carry its
// bytes), and a table that is assigned another keeps its own lines. A table
// wired to the program's chat stays wired to it, as it stays wired to the
// program's window and network.
//
// Likewise the notices: a copy starts its own with nothing pending, as a
// box pending on the original is the original's to show.
struct Tischports : Ports {
    SaatZufall EigenerZufall{1};
    SaatZufall EigenerBildzufall{1};
    Zeit EigeneZeit;
    Chatverlauf EigenerChatverlauf;
    // Likewise the notices, which keep the frames of the handlers running.
    Mitteilungen EigeneMitteilungen;

    Tischports() : Ports(KopflosePorts()) {
        zufall = &EigenerZufall;
        bildzufall = &EigenerBildzufall;
        zeit = &EigeneZeit;
        chatverlauf = &EigenerChatverlauf;
        mitteilungen = &EigeneMitteilungen;
    }
    Tischports(const Tischports& o)
        : Ports(o), EigenerZufall(o.EigenerZufall), EigenerBildzufall(o.EigenerBildzufall), EigeneZeit(o.EigeneZeit) {
        Umhaengen(o);
    }
    Tischports& operator=(const Tischports& o) {
        if (this != &o) {
            Ports::operator=(o);
            EigenerZufall = o.EigenerZufall;
            EigenerBildzufall = o.EigenerBildzufall;
            Umhaengen(o);
        }
        return *this;
    }
    // Ports that name no random source, clock, chat history or notices leave
    // the table on its own; any other kind they do not name is the headless
    // one.
    Tischports& operator=(const Ports& p) {
        Ports::operator=(p);
        if (zufall == nullptr) zufall = &EigenerZufall;
        if (bildzufall == nullptr) bildzufall = &EigenerBildzufall;
        if (zeit == nullptr) zeit = &EigeneZeit;
        if (chatverlauf == nullptr) chatverlauf = &EigenerChatverlauf;
        if (mitteilungen == nullptr) mitteilungen = &EigeneMitteilungen;
        KopflosErgaenzen(*this);
        return *this;
    }

private:
    void Umhaengen(const Tischports& o) {
        if (o.zufall == &o.EigenerZufall) zufall = &EigenerZufall;
        if (o.bildzufall == &o.EigenerBildzufall) bildzufall = &EigenerBildzufall;
        if (o.zeit == &o.EigeneZeit) zeit = &EigeneZeit;
        if (o.chatverlauf == &o.EigenerChatverlauf) chatverlauf = &EigenerChatverlauf;
        if (o.mitteilungen == &o.EigeneMitteilungen) mitteilungen = &EigeneMitteilungen;
    }
};

}  // namespace dozo
