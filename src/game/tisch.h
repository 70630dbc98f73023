#pragma once
// The one game state: the deal, every seat's standing, the current trick, the
// trick log, the contract, the partie and its settlement, the settings and
// rules in force, the computer players' knowledge, the game's menus, click
// guards and symbols, and the network roles and seats the game's flow needs.
// The program owns one; a test or the simulator may own many. Indexes start
// at 1 (seat 1..4, slot 1..48, trick 1..12, suit class 1..7); index 0 is
// unused.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/einstellungen.h"
#include "game/ports.h"
#include "game/regeln.h"
#include "game/wissen.h"

namespace dozo {

// Card kinds (bits) and order values that the rules name.
enum Kartenart : int { Neun = 1, Bube = 2, Dame = 4, Koenig = 8, Zehn = 16, As = 32, JokerArt = 64 };
constexpr int KreuzdameRang = 0x400000;
constexpr int DolleRang = 0x1000000;
constexpr int SchweinRang = 0x4000000;  // a raised pig, and the joker in types 1..4
constexpr int JokerCode = 25;
constexpr int KaroAsCode = 6;
constexpr int HerzZehnCode = 11;
constexpr int KreuzBubeCode = 20;
constexpr int KreuzDameCode = 21;

// The highest game number a partie is taken at (a saved game, a late
// joiner's game number). A partie by points, or by games past the 96 of the
// per-game table, has no last game; this is far beyond any partie played,
// and the counts made from a game number stay far from the end of 32 bits.
constexpr int SpielnummerHoechstens = 9'999'999;

enum Kartenort : int { ImBlatt = 1, ImStich = 2, Gespielt = 3 };
enum Partei : int { Keine = 0, KontraPartei = 1, RePartei = 2, Solist = 3 };

struct Kartenplatz {
    int Kartencode = 0;   // 0 empty, 1..24, 25 joker
    int Kartenort = 1;    // Kartenort
    int Besitzer = 0;     // seat dealt the slot
    int Farbklasse = 0;   // suit 1..4, or the trump class = Spielart
    int Kartenart = 0;    // Kartenart bit
    int Rangwert = 0;     // order value, a power of two
    int Kartenaugen = 0;  // eyes
    bool operator==(const Kartenplatz&) const = default;
};

struct Spielerstand {
    int Partei = 0;
    int GezeigtePartei = 0;
    int KontraAngesagt = 0;
    int ReAngesagt = 0;
    int Limitgebot = 120;  // 90, 60, 30, 0; 120 no bid
    int Stichaugen = 0;
    int GewonneneStiche = 0;
    int Sonderpunkte = 0;
    int Stichposition = 0;
    int Zeigerbild = 0;
    int KreuzdamenImBlatt = 0;
    int KreuzdamenGespielt = 0;
    int SchweineGezeigt = 0;
    int SoloGefragt = 0;
    bool operator==(const Spielerstand&) const = default;
};

struct Parteistand {
    int ParteiAugen = 0;
    int ParteiStiche = 0;
    bool operator==(const Parteistand&) const = default;
};

// Kept over the partie. Names and styles live in the settings record.
struct MitspielerEintrag {
    int IstComputer = -1;
    int WartetAufSpiel = 0;
    int Gesamtpunkte = 0;
    bool operator==(const MitspielerEintrag&) const = default;
};

struct Stichprotokoll {
    int ProtokollAusspieler = 0;
    int ProtokollGewinner = 0;
    std::array<int, 5> ProtokollKarten{};        // rotated: entry k is play position ((L+k-2) mod 4)+1
    int ProtokollKontra = 0;
    int ProtokollRe = 0;
    std::array<int, 3> ProtokollLimit{};         // seat, value
    std::array<int, 4> ProtokollSonderpunkte{};  // seat, kind, value
    int ProtokollSchweine = 0;
    bool operator==(const Stichprotokoll&) const = default;
};

// One icon place of the table (32 places, 8 per seat).
struct Symbol {
    int Art = 0;    // icon kind, 0 free
    int Sitz = 0;
    int Stich = 0;  // trick in which it arose
    bool operator==(const Symbol&) const = default;
};

// Values shared by the game flow and the network table.
struct Netzwerte {
    int Netzspiel = 0;
    int IstServer = 0;
    int IstClient = 0;
    int InternetModus = 0;
    int Sitzungsstand = 0;  // 0 idle, 1 host set up, 3 waiting for the start, 2 running
    int SpielerVerbunden = 1;
    int WarteAufNaechstes = 0;
    int NachzueglerErlaubt = 0;
    int SofortStarten = 0;
    std::array<int, 5> SitzUmrechnung{0, 1, 2, 3, 4};
    int EigenerServerSitz = 0;
    int KarteUnterwegs = 0;
    std::array<int, 5> EmpfangeneKarte{};
    std::array<int, 5> HochzeitAntwort{};
    std::array<int, 5> HochzeitBeantwortet{};  // -1 once a remote seat answered the marriage question this game
    std::array<std::string, 5> SoloAntwort{};
    int SoloAntwortAusstehend = 0;
    int NetzSolospieler = 0;
    int ZugFreigegeben = 0;
    int SoloFrageErhalten = 0;
    int ErsterAusspielerErhalten = 0;
    int NamensFrageErhalten = 0;
    int AlleBereit = 0;
    std::array<int, 5> SitzBereit{};
    int RegelnGeaendert = 0;
    int PartieendeGeaendert = 0;
    int EinstellungenAnstehend = 0;
    int HandGezeigt = 0;
    int WeiterOption = 0;  // client: 1 new partie, 2 next game
    int WerferSitz = 0;
    int WerfenFrage = 0;
    int WerfenEntschieden = 0;
    int NeuGeben = 0;
    // Client: the thrower's seat of a thrown-in deal, by kind (0 none).
    int NeunenGeworfen = 0;
    int KoenigeGeworfen = 0;
    int ArmutGeworfen = 0;
    int ZurueckInsFoyer = 0;
    std::string NeustartNick;
    // Brisk play forced by a network game, kept apart from the user's own
    // choice so that it is never written into the settings file.
    int ZuegigErzwungen = 0;
    // Client: the host's rules arrived ("Einst"), and the host's end-of-partie
    // conditions, put back after the client's own settings dialog.
    int ServerRegelnErhalten = 0;
    int ServerAbrOption = 0;
    int ServerEndeNach = 0;
    int ServerEndeBei = 0;
    // Client: -1 while the marriage question of a "Hoch?" is open.
    int HochzeitFrageLaeuft = 0;
    int LobbySpiel = 0;  // -1: this network table was opened through the lobby
};

// State and caption of one item of the game menus. The window draws the items
// from here, so the announcement and play commands run headless as well.
struct Menueeintrag {
    int Aktiv = 0;     // -1 enabled
    int Markiert = 0;  // -1 checked
    std::string Text;
    bool operator==(const Menueeintrag&) const = default;
};

struct Spielmenues {
    Menueeintrag KontraGeben{0, 0, "&Kontra geben"};     // m_kontra_geben
    Menueeintrag Limit{0, 0, "S&tufenlimit ansagen  "};  // m_limit
    // m_unter by stage (bid / 30): 0 kein Stich, 1 unter 30, 2 unter 60, 3 unter 90.
    std::array<Menueeintrag, 4> Unter{Menueeintrag{0, 0, "&kein Stich"}, Menueeintrag{0, 0, "unter &30"},
                                      Menueeintrag{0, 0, "unter &60"}, Menueeintrag{0, 0, "unter &90"}};
    Menueeintrag Automatik{0, 0, " &Automatisch spielen "};  // m_allein_weiterspielen
    bool operator==(const Spielmenues&) const = default;
};

// The working values of the last settlement. They stay until the next one, so
// the end box, the simulator's log and the tests can read them.
struct Abrechnungswerte {
    int Gewinnerpartei = 0;  // before a reversal by the losers' special points
    int Verliererpartei = 0;
    int Limitpartei = 0;
    int Limitwert = 0;
    int Spielwert = 0;  // signed, as settled
    std::array<int, 4> ParteiSonderpunkte{};
    int Doppelt = 0;        // -1 when this game counted double
    int PartieVorbei = 0;   // -1 when this game ended the partie
    int Endeart = 0;        // 0 goes on, 1 seat 1 alone won, 2 a tie of others, 3 a tie with seat 1, 4 another won
    std::array<int, 5> Punkte{};  // credited to each seat in this game
    // Each seat's party as the sums counted it: after a marriage found its
    // partner or sent the rest to Kontra, before a reversal.
    std::array<int, 5> Parteien{};
    // The game number and the totals as they stood when the end box showed
    // them ("&Neue Partie" clears both afterwards).
    int Spielnummer = 0;
    std::array<int, 5> Gesamtpunkte{};
    std::string Ergebnistext;
    std::string Abrechnungstext;
    std::string Standtext;
};

struct Zwischenwerte;  // game/ablage.h

// The computer players' scratch beside the table: what one decision keeps
// to save itself work (the hands' bit sets, the last announcement score, the
// solo weighing's decodes). It belongs to the live table, not to what the
// table holds: a copy starts with its own empty scratch, and a table that
// takes another's contents keeps its own and forgets what it kept. Held
// apart so that neither the table's size nor every file that includes it
// follows the caches.
class Rechenablage {
public:
    Rechenablage();
    ~Rechenablage();
    Rechenablage(const Rechenablage&);
    Rechenablage& operator=(const Rechenablage&);
    // Only a table that may be written hands out its cache for writing: a
    // question on a const table reads what is kept and fills nothing.
    Zwischenwerte* operator->() { return w_.get(); }
    const Zwischenwerte* operator->() const { return w_.get(); }
    Zwischenwerte& operator*() { return *w_; }
    const Zwischenwerte& operator*() const { return *w_; }

private:
    std::unique_ptr<Zwischenwerte> w_;
};

struct Tisch {
    // The deal: slots 1..48; only 1..Kartenzahl hold cards.
    std::array<Kartenplatz, 49> Spielblatt{};
    int Kartenzahl = 48;

    std::array<Spielerstand, 5> Spieler{};
    std::array<Parteistand, 4> Parteien{};
    std::array<MitspielerEintrag, 5> Mitspieler{};
    int ParteienBekannt = 0;

    // The current trick.
    int StichKartenzahl = 0;
    std::array<int, 5> StichKarten{};
    int AngespielteFarbe = 0;
    int Ausspieler = 0;
    int AmZug = 0;
    int FertigeStiche = 0;
    std::array<int, 5> LetzterStich{};
    int LetzterAusspieler = 0;
    int LetzterGewinner = 0;
    int Vorhandspieler = 0;
    int SoloVorhandGesetzt = 0;
    int GemerkteVorhand = 0;

    std::array<Stichprotokoll, 13> Protokoll{};

    // The contract.
    int Spielart = 1;
    int SoloSpiel = 0;
    int StilleHochzeit = 0;
    int HochzeitAktiv = 0;
    int HochzeitBedingung = 0;
    int Klaerungsstich = 0;
    std::array<int, 3> HochzeitWahl{};
    int Ansagefaktor = 1;
    int LimitAngesagt = 0;
    int Schweinebesitzer = 0;
    int Supersaubesitzer = 0;
    int NaechstesDoppelt = 0;
    std::string Vertragstext;
    int Hochzeitspartner = 0;
    int BlattNeuGezeigt = 0;
    // How often this deal was shown: only while it is 0 is the deal shown in
    // full, with its sound and packet pauses (set to 1 with brisk play).
    int Austeilstand = 0;

    // The partie.
    int Spielnummer = 0;
    std::array<int, 385> Spielpunkte{};  // (game - 1) * 4 + seat
    int Partiebeginn = 0;
    Abrechnungswerte Abrechnung;
    // What the caller's loop starts after a settlement: 0 nothing, 1 the next
    // game, 2 a new partie. While it is not 0 the game is over: the move loop
    // and the play routine do nothing more. The step is run from the top of
    // the event loop (or the simulator's loop), so no call chain grows from
    // one game to the next.
    int Folgeschritt = 0;
    // Host: -1 while a partie that ended by itself starts the next one.
    int PartieendeNeustart = 0;
    // The comment the saved game keeps and shows when it is loaded.
    std::string Spielkommentar;
    // The deck the card pictures were last loaded for. The start of the first
    // partie and the settings command compare the deck in force with it, to
    // know whether the pictures and the solo text must follow a new deck.
    int KartenbildVorher = 0;
    Spielmenues Menues;

    // -1 once the program is asked to quit: every loop and wait of the game
    // ends at its next look, and no step of the game starts again.
    int BeendenAngefordert = 0;
    // 1 the explanation mode, in which the computer players tell their
    // reasons and the hands lie open; 3 the ordinary play.
    int Programmmodus = 3;

    // Flags of the main window that keep a second click out.
    int KlickLaeuft = 0;
    int WeiterKlick = 0;  // -1 once the user clicked to collect a completed trick
    int NeuGebenLaeuft = 0;
    int NeuePartieLaeuft = 0;
    int NeuePartieMelden = 0;  // host: announce the new partie to the clients
    int SpielstartLaeuft = 0;
    int KontraReLaeuft = 0;
    int LimitLaeuft = 0;
    int PauseLaeuft = 0;
    int Automatikbetrieb = 0;
    int AutomatikFortsetzen = 0;
    int TipAngefordert = 0;

    std::array<Symbol, 33> Symbolliste{};
    std::array<int, 5> NaechsterIconplatz{0, 1, 9, 17, 25};

    Einstellungen Einst;
    Spielregeln Regeln;
    Computerwissen Wissen;
    Entscheidungswerte Zensus;
    Rechenablage Ablage;
    Netzwerte Netz;

    Tischports ports;

    // Seat s owns the slots Erster(s)..Letzter(s).
    int ProSitz() const { return Kartenzahl / 4; }
    int ErsterSlot(int sitz) const { return (sitz - 1) * ProSitz() + 1; }
    int LetzterSlot(int sitz) const { return sitz * ProSitz(); }
    bool Erklaerungsmodus() const { return Programmmodus == 1; }
    Kartenplatz& Platz(int slot) { return Spielblatt[static_cast<std::size_t>(slot)]; }
    const Kartenplatz& Platz(int slot) const { return Spielblatt[static_cast<std::size_t>(slot)]; }
};

// The per-game reset before every deal.
void SpielZuruecksetzen(Tisch& t);
// Clears the trick history and the marriage choice.
void StichverlaufLoeschen(Tisch& t);
// Parties and known club queens from the deal (decoded, order values of type 1).
void ParteienErmitteln(Tisch& t);

// A readable dump of the state for failing tests.
std::string Beschreibung(const Tisch& t);

}  // namespace dozo
