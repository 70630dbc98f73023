/*
 * Tests how a game starts on the table. They cover how the first player is chosen per game and per
 * party, the order and effects of the solo round, redeals of thrown-in hands, the new-party
 * command with its welcome window and abort question, and the pig and Supersau rules. Each test
 * builds a Starttisch, whose random source deals the given hands and whose display and computer
 * player answer the dialogs as scripted and record what was asked. The test then drives the
 * commands (SpielStarten, m_neue_partie_click, Solorunde and others) and checks the table's
 * fields. Deals are queued with Geben before a start, so every card in play is known.
 */
#include <gtest/gtest.h>

#include "game/abrechnung.h"
#include "game/einwerfen.h"
#include "game/karten.h"
#include "game/mensch.h"
#include "game/spielen.h"
#include "game/start.h"
#include "game/starthilfe.h"
#include "game/tisch.h"
#include "game/vorbehalt.h"

using namespace dozo;
using namespace dozo::test;

namespace {

// Network port that only counts and records. TischEinrichten counts setups, each send is stored as
// "<seat>:<tag><payload>" or "host:<tag><payload>", and both send methods return -1.
class Netzprotokoll : public Netz {
public:
    int Einrichtungen = 0;
    std::vector<std::string> Gesendet;  // "<seat>:<tag><payload>"
    // Optional hook run when the code waits for a client's answer; while it is unset, the wait
    // returns at once and changes nothing.
    std::function<void(Tisch&, int)> Antwort;
    void TischEinrichten(Tisch&) override { ++Einrichtungen; }
    int SendeServerdaten(Tisch&, int sitz, const std::string& tag, const std::string& daten) override {
        Gesendet.push_back(std::to_string(sitz) + ":" + tag + daten);
        return -1;
    }
    int SendeClientdaten(Tisch&, const std::string& tag, const std::string& daten) override {
        Gesendet.push_back("host:" + tag + daten);
        return -1;
    }
    void WarteAufClientantwort(Tisch& t, int sitz, const std::string&) override {
        if (Antwort) Antwort(t, sitz);
    }
};

// The first draw of a first game lands on the seat.
double Sitzzug(int sitz) { return (sitz - 0.5) / 4.0; }

// ---------------------------------------------------------------------------

struct VorhandFall {
    const char* name;
    // Inputs written onto the table before VorhandBestimmen: Partiebeginn, the Einst.Vorhand
    // setting, the previous Vorhandspieler, SoloVorhandGesetzt, GemerkteVorhand and
    // Einst.Hh_n_solo.
    int partiebeginn, vorhandEinst, vorher, soloGesetzt, gemerkt, hhNachSolo;
    // Expected Vorhandspieler and SoloVorhandGesetzt after the call.
    int erwartet, soloGesetztDanach;
};

TEST(VorhandBestimmen, FirstPlayerByTheRules) {
    // Traced rows: with Partiebeginn 1 or 2 and setting 1, seat 1 leads whatever came before. With
    // Partiebeginn 0 the seat after the previous one leads (2 to 3, 4 wraps to 1). When
    // SoloVorhandGesetzt is -1 (written 0 - 1), the remembered seat leads, or the seat after it if
    // Hh_n_solo is -1 (2 to 3). In every row SoloVorhandGesetzt ends at 0.
    const VorhandFall faelle[] = {
        {"first game, the user leads", 1, 1, 3, 0, 0, 0, 1, 0},
        {"first game after program start", 2, 1, 4, 0, 0, 0, 1, 0},
        {"next game: the next seat", 0, 1, 2, 0, 0, 0, 3, 0},
        {"next game after seat 4", 0, 1, 4, 0, 0, 0, 1, 0},
        {"after a solo led by the soloist: the remembered seat", 0, 1, 1, 0 - 1, 2, 0, 2, 0},
        {"after such a solo with Hh_n_solo: the seat after", 0, 1, 2, -1, 2, -1, 3, 0},
        {"remembered seat 1 after seat 4", 0, 1, 4, -1, 1, 0, 1, 0},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        t.Partiebeginn = f.partiebeginn;
        t.Einst.Vorhand = f.vorhandEinst;
        t.Vorhandspieler = f.vorher;
        t.SoloVorhandGesetzt = f.soloGesetzt;
        t.GemerkteVorhand = f.gemerkt;
        t.Einst.Hh_n_solo = f.hhNachSolo;
        VorhandBestimmen(t);
        EXPECT_EQ(t.Vorhandspieler, f.erwartet) << f.name;
        EXPECT_EQ(t.SoloVorhandGesetzt, f.soloGesetztDanach) << f.name;
    }
}

// With the setting 0, a first game draws its first player. Sitzzug(s) = (s - 0.5) / 4 aims at the
// middle of seat s's quarter, for example seat 3 gives 0.625, and the test expects exactly that
// seat.
TEST(VorhandBestimmen, ByChanceEverySeatCanLead) {
    for (int sitz = 1; sitz <= 4; ++sitz) {
        Starttisch s;
        s.t.Partiebeginn = 1;
        s.t.Einst.Vorhand = 0;
        s.zufall.Zahlen({Sitzzug(sitz)});
        VorhandBestimmen(s.t);
        EXPECT_EQ(s.t.Vorhandspieler, sitz);
    }
}

// Games and parties through the commands themselves.
TEST(SpielStarten, FirstPlayerOverGamesAndParties) {
    // Runs the same sequence with the first player drawn (setting 0) and fixed to seat 1 (setting
    // 1).
    for (int vorhand : {0, 1}) {
        Starttisch s;
        Tisch& t = s.t;
        t.Partiebeginn = 3;
        t.Einst.Vorhand = vorhand;
        std::vector<int> folge;
        // Queues a default deal and one seat draw, then clicks new party and records who leads the
        // party's first game.
        auto neuePartie = [&](int zufallssitz) {
            s.zufall.Geben({});
            s.zufall.Zahlen({Sitzzug(zufallssitz)});
            m_neue_partie_click(t);
            folge.push_back(t.Vorhandspieler);
        };
        auto naechstesSpiel = [&] {
            SpielStarten(t);
            folge.push_back(t.Vorhandspieler);
        };
        neuePartie(3);
        naechstesSpiel();
        naechstesSpiel();
        neuePartie(2);
        naechstesSpiel();
        // Setting 1 restarts each party at seat 1 and steps on (1, 2, 3, then 1, 2). Setting 0
        // starts at the drawn seat (3, 4, 1, then drawn 2 and 3).
        const std::vector<int> erwartet =
            (vorhand == 1) ? std::vector<int>{1, 2, 3, 1, 2} : std::vector<int>{3, 4, 1, 2, 3};
        EXPECT_EQ(folge, erwartet) << "Vorhand " << vorhand;
        // The game number counts within the current party, so after the second party's two games
        // it is 2.
        EXPECT_EQ(t.Spielnummer, 2);
    }
}

struct SoloVorhandFall {
    const char* name;
    int solist;  // 1 the human, 3 a computer seat
    int vhSolo, hhNachSolo;
    // Who leads the solo game itself, and who is Vorhandspieler in the game after it.
    int leaderSpiel1, vorhandSpiel2;
};

// Traced rows: with Vh_Solo -1, computer seat 3 leads its own solo. The human soloist leads in
// every row because seat 1 is Vorhand anyway. The next game moves to seat 2, except for a human
// solo led by the soloist with Hh_n_solo -1, which moves to seat 3.
TEST(SpielStarten, FirstPlayerAfterASolo) {
    // The first game is led by seat 1 (Vorhand 1).
    const SoloVorhandFall faelle[] = {
        {"computer solo, soloist does not lead", 3, 0, 0, 1, 2},
        {"computer solo led by the soloist", 3, -1, 0, 3, 2},
        {"computer solo led by the soloist, Hh_n_solo", 3, -1, -1, 3, 2},
        {"human solo, soloist does not lead", 1, 0, 0, 1, 2},
        {"human solo led by the soloist", 1, -1, 0, 1, 2},
        {"human solo led by the soloist, Hh_n_solo", 1, -1, -1, 1, 3},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        t.Partiebeginn = 1;
        t.Einst.Vorhand = 1;
        t.Einst.Vh_Solo = f.vhSolo;
        t.Einst.Hh_n_solo = f.hhNachSolo;
        s.zufall.Geben({});
        if (f.solist == 1) {
            // The human answers 6 (yes) to the solo question and picks type 4 in the dialog;
            // otherwise computer seat 3 answers type 4.
            s.anzeige.SoloFrageAntworten = {6};
            s.anzeige.SoloDialogAntworten = {4};
        } else {
            s.computer.Solo[3] = 4;
        }
        SpielStarten(t);
        EXPECT_EQ(t.SoloSpiel, -1) << f.name;
        EXPECT_EQ(t.Spieler[f.solist].Partei, Solist) << f.name;
        // The leader is Ausspieler when it is set, otherwise AmZug.
        EXPECT_EQ(t.Ausspieler != 0 ? t.Ausspieler : t.AmZug, f.leaderSpiel1) << f.name;
        // The solo answers are cleared so the second deal is a normal game.
        s.computer.Solo = {};
        s.zufall.Geben({});
        SpielStarten(t);
        EXPECT_EQ(t.Vorhandspieler, f.vorhandSpiel2) << f.name;
        EXPECT_EQ(t.SoloVorhandGesetzt, 0) << f.name;
    }
}

// ---------------------------------------------------------------------------

TEST(Solorunde, OrderFromEachFirstPlayer) {
    // Indexed by the first player, with index 0 unused. Asking starts at the first player and goes
    // round the seats, with seat 1 recorded as "mensch".
    const std::vector<std::string> erwartet[5] = {
        {},
        {"mensch", "2", "3", "4"},
        {"2", "3", "4", "mensch"},
        {"3", "4", "mensch", "2"},
        {"4", "mensch", "2", "3"},
    };
    for (int vh = 1; vh <= 4; ++vh) {
        Starttisch s;
        Tisch& t = s.t;
        t.Partiebeginn = 1;
        t.Einst.Vorhand = vh;
        std::vector<std::string> folge;
        // Local overrides push each ask into the shared folge and decline, so every seat gets
        // asked.
        struct Aufzeichner : Skriptcomputer {
            std::vector<std::string>* folge;
            int SoloWaehlen(Tisch& t, int sitz) override {
                folge->push_back(std::to_string(sitz));
                return 0;
            }
        } computer;
        computer.folge = &folge;
        struct Frager : Skriptanzeige {
            std::vector<std::string>* folge;
            int SoloFrageStellen(const Tisch&, const std::string&) override {
                folge->push_back("mensch");
                return 0;
            }
        } anzeige;
        anzeige.folge = &folge;
        t.ports.computer = &computer;
        t.ports.anzeige = &anzeige;
        s.zufall.Geben({});
        SpielStarten(t);
        EXPECT_EQ(folge, erwartet[vh]) << "first player " << vh;
    }
}

// Seat 3 leads and answers a solo of type 5. Only seat 3 is asked, the human gets no question, and
// seats 4 and 2 keep SoloGefragt 0.
TEST(Solorunde, ASoloLeavesTheSeatsAfterTheSoloistUnasked) {
    Starttisch s;
    Tisch& t = s.t;
    t.Partiebeginn = 1;
    t.Einst.Vorhand = 3;
    s.computer.Solo[3] = 5;
    t.AmZug = 3;
    t.Vorhandspieler = 3;
    // Solorunde is driven directly here, so rules, deal and parties are set up by hand, with AmZug
    // and Vorhandspieler both at seat 3.
    SpielregelnFestlegen(t);
    Legen(t, {});
    ParteienErmitteln(t);
    Solorunde(t);
    EXPECT_EQ(s.computer.SoloGefragt, std::vector<int>{3});
    EXPECT_TRUE(s.anzeige.Soloeinfragen.empty());
    EXPECT_EQ(t.Spieler[4].SoloGefragt, 0);
    EXPECT_EQ(t.Spieler[2].SoloGefragt, 0);
    EXPECT_EQ(t.Spielart, 5);
    EXPECT_EQ(t.Spieler[3].Partei, Solist);
    // The deal is decoded for the Buben-Solo: a Kreuz-Bube is trump 64.
    for (int i = 1; i <= 48; ++i)
        if (t.Platz(i).Kartencode == KreuzBubeCode) {
            EXPECT_EQ(t.Platz(i).Farbklasse, 5);
            EXPECT_EQ(t.Platz(i).Rangwert, 64);
        }
}

// The scripted answers are all zero, so nobody takes a solo. From each first seat there are three
// computer asks and one human question, and seats 2 to 4 each count one ask.
TEST(Solorunde, EverySeatIsAskedOnceWhenNobodyPlaysASolo) {
    for (int vh = 1; vh <= 4; ++vh) {
        Starttisch s;
        Tisch& t = s.t;
        SpielregelnFestlegen(t);
        Legen(t, {});
        ParteienErmitteln(t);
        t.AmZug = t.Vorhandspieler = vh;
        Solorunde(t);
        EXPECT_EQ(s.computer.SoloGefragt.size(), 3u) << vh;
        EXPECT_EQ(s.anzeige.Soloeinfragen.size(), 1u) << vh;
        for (int sitz = 2; sitz <= 4; ++sitz) EXPECT_EQ(t.Spieler[sitz].SoloGefragt, 1) << vh << ":" << sitz;
    }
}

// With Solis 0, the scripted 5s are never asked for and SoloSpiel stays 0, yet every computer seat
// still counts one ask.
TEST(Solorunde, SolosOffAsksNobodyButCountsEverySeat) {
    Starttisch s;
    Tisch& t = s.t;
    t.Partiebeginn = 1;
    t.Einst.Vorhand = 1;
    t.Einst.Solis = 0;
    s.computer.Solo = {0, 5, 5, 5, 5};
    s.zufall.Geben({});
    SpielStarten(t);
    EXPECT_TRUE(s.computer.SoloGefragt.empty());
    EXPECT_TRUE(s.anzeige.Soloeinfragen.empty());
    EXPECT_EQ(t.SoloSpiel, 0);
    for (int sitz = 2; sitz <= 4; ++sitz) EXPECT_EQ(t.Spieler[sitz].SoloGefragt, 1) << sitz;
}

// Seat 2 answers type 8, which the test name calls a solo without trumps; every seat is then
// marked trump-void in every other seat's view.
TEST(Solorunde, SoloOhneTrumpfMarksEverySeatTrumpVoid) {
    Starttisch s;
    Tisch& t = s.t;
    t.Partiebeginn = 1;
    t.Einst.Vorhand = 1;
    s.computer.Solo[2] = 8;
    s.zufall.Geben({});
    SpielStarten(t);
    ASSERT_EQ(t.Spielart, 8);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(t.Wissen.TrumpfFrei[i][j], -1) << i << "," << j;
}

TEST(SpielStarten, ACardClickIsRefusedWhileTheStartRuns) {
    // The click arrives while the solo question is open (a modal box lets the
    // event loop run); seat 1 leads.
    struct Klicker : Skriptanzeige {
        // Set after construction; the table lives in a Starttisch declared below.
        Tisch* t = nullptr;
        int marke = 0;
        // Runs while the start is still inside the solo question. It records SpielstartLaeuft and
        // tries to play seat 1's first card.
        int SoloFrageStellen(const Tisch&, const std::string&) override {
            marke = t->SpielstartLaeuft;
            KarteAngeklickt(*t, 1);
            return 0;
        }
    } klicker;
    Starttisch s;
    Tisch& t = s.t;
    klicker.t = &t;
    t.ports.anzeige = &klicker;
    t.Partiebeginn = 1;
    t.Einst.Vorhand = 1;
    s.zufall.Geben({});
    SpielStarten(t);
    // During the start the flag reads -1, and the click leaves the card in hand with no trick
    // card. Once the flag is back at 0, the same click plays the card.
    EXPECT_EQ(klicker.marke, -1);
    EXPECT_EQ(t.Platz(1).Kartenort, ImBlatt);
    EXPECT_EQ(t.StichKartenzahl, 0);
    EXPECT_EQ(t.SpielstartLaeuft, 0);
    KarteAngeklickt(t, 1);
    EXPECT_NE(t.Platz(1).Kartenort, ImBlatt);
}

TEST(SoloFrage, TextForEachFirstPlayer) {
    // Indexed by AmZug as the first player. Seat 1 has Vorhand, 2 puts the human in Hinterhand, 3
    // in Dritthand, and 4 in Zweithand, where only seat 4's player (named Anna here) came before
    // him.
    const char* erwartet[5] = {
        "",
        "Sie haben Vorhand.\n\nErwägen Sie ein Solospiel anzusagen?",
        "Sie sitzen in Hinterhand.\n\nDie in der Reihenfolge vor Ihnen sitzenden Spieler haben kein Solospiel "
        "angesagt.\n\nErwägen Sie ein Solospiel anzusagen?",
        "Sie sitzen in Dritthand.\n\nDie in der Reihenfolge vor Ihnen sitzenden Spieler haben kein Solospiel "
        "angesagt.\n\nErwägen Sie ein Solospiel anzusagen?",
        "Sie sitzen in Zweithand.\n\nAnna hat kein Solospiel angesagt!\n\nErwägen Sie ein Solospiel anzusagen?",
    };
    Tisch t;
    t.Einst.Spielername[4] = "Anna";
    for (int vh = 1; vh <= 4; ++vh) {
        t.AmZug = vh;
        EXPECT_EQ(SoloFrageText(t), erwartet[vh]) << vh;
    }
    // With Vh_Solo -1, a human who is not first gets the extra line about gaining Vorhand as
    // soloist; as first player (AmZug 1) the text is unchanged.
    t.Einst.Vh_Solo = -1;
    t.AmZug = 3;
    EXPECT_EQ(SoloFrageText(t),
              "Sie sitzen in Dritthand.\nAls Solospieler würden Sie Vorhand erhalten.\n\nDie in der Reihenfolge vor "
              "Ihnen sitzenden Spieler haben kein Solospiel angesagt.\n\nErwägen Sie ein Solospiel anzusagen?");
    t.AmZug = 1;
    EXPECT_EQ(SoloFrageText(t), erwartet[1]);
}

// ---------------------------------------------------------------------------

const std::array<std::string, 5> FuenfNeunenBeiSitz1 = {"", "KaN KaN HeN HeN PiN", "", "", ""};

// Nine-throwing is on and the human answers yes twice, so the first two deals (five nines at seat
// 1) are thrown in and the third stands. The draws are queued in the order the start is expected
// to take them.
TEST(SpielStarten, AThrownInDealIsDealtAgainWithTheSameFirstPlayerAndNumber) {
    Starttisch s;
    Tisch& t = s.t;
    t.Partiebeginn = 1;
    t.Einst.Vorhand = 0;
    t.Einst.Neunerwerfen = -1;
    t.Spielnummer = 6;
    s.zufall.Geben(FuenfNeunenBeiSitz1);
    s.zufall.Zahlen({Sitzzug(3)});
    s.zufall.Geben(FuenfNeunenBeiSitz1);
    s.zufall.Geben({});
    s.anzeige.JaNeinAntworten = {-1, -1};
    SpielStarten(t);
    // Each redeal keeps the drawn first player 3 and the game number 7; the number goes from 6 to
    // 7 only once.
    EXPECT_EQ(s.anzeige.Eingepasst_, (std::vector<int>{NeunenEinwurf, NeunenEinwurf}));
    EXPECT_EQ(s.anzeige.VorhandBeimEinpassen, (std::vector<int>{3, 3}));
    EXPECT_EQ(s.anzeige.SpielnummerBeimEinpassen, (std::vector<int>{7, 7}));
    EXPECT_EQ(t.Vorhandspieler, 3);
    EXPECT_EQ(t.Spielnummer, 7);
    EXPECT_EQ(t.NeuGebenLaeuft, 0);
    // The third deal is the one in play: seat 1 holds no five nines.
    EXPECT_LT(EinwurfZaehlen(t, 1, NeunenEinwurf), 5);
}

// As a client, the game number also rises only once (4 to 5) across a thrown-in deal and its
// redeal.
TEST(SpielStarten, AClientStepsTheGameNumberBackLikeTheHost) {
    Starttisch s;
    Tisch& t = s.t;
    t.Netz.Netzspiel = -1;
    t.Netz.IstClient = -1;
    t.Einst.Neunerwerfen = -1;
    Legen(t, {});
    t.Vorhandspieler = 2;
    t.AmZug = 2;
    t.Spielnummer = 4;
    // The host throws the first deal in (seat 3's nines) and lets the second stand.
    struct Hostzeit : Zeit {
        Tisch* t = nullptr;
        int durchgang = 0;
        // Plays the host: each wait marks the throw as decided, and the first also asks for a
        // redeal because of seat 3's nines. It returns the condition, checked after these flags
        // are set.
        bool WartenBis(const std::function<bool()>& bedingung, int) override {
            ++durchgang;
            t->Netz.WerfenEntschieden = -1;
            if (durchgang == 1) {
                t->Netz.NeuGeben = -1;
                t->Netz.NeunenGeworfen = 3;
            }
            return bedingung();
        }
    } zeit;
    zeit.t = &t;
    t.ports.zeit = &zeit;
    SpielStarten(t);
    EXPECT_EQ(zeit.durchgang, 2);
    EXPECT_EQ(s.anzeige.Eingepasst_.size(), 1u);
    EXPECT_EQ(s.anzeige.SpielnummerBeimEinpassen, std::vector<int>{5});
    EXPECT_EQ(t.Spielnummer, 5);
}

// ---------------------------------------------------------------------------

struct AbbruchFall {
    const char* name;
    // Network role flags and the connected-player count written onto the table; antwort is the
    // yes/no reply to the abort question.
    int netzspiel, istServer, istClient, verbunden;
    int antwort;
    bool gefragt;
    bool neuePartie;
};

TEST(NeuePartie, ARefusedAbortLeavesNoSetupForTheNextDeal) {
    // Offline and host players are asked whether to abort. Nein keeps the party (points 5, game
    // 4), Ja resets it. A client is never asked and starts the new party.
    const AbbruchFall faelle[] = {
        {"offline, Nein", 0, 0, 0, 1, 0, true, false},
        {"offline, Ja", 0, 0, 0, 1, -1, true, true},
        {"host, Nein", -1, -1, 0, 2, 0, true, false},
        {"client: never asked", -1, 0, -1, 2, 0, false, true},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        Netzprotokoll netz;
        t.ports.netz = &netz;
        t.Partiebeginn = 0;
        t.Netz.Netzspiel = f.netzspiel;
        t.Netz.IstServer = f.istServer;
        t.Netz.IstClient = f.istClient;
        t.Netz.SpielerVerbunden = f.verbunden;
        t.Mitspieler[2].Gesamtpunkte = 5;
        t.Spielnummer = 4;
        t.Vorhandspieler = 2;
        t.Einst.Vorhand = 1;
        s.anzeige.JaNeinAntworten = {f.antwort};
        m_neue_partie_click(t);
        // Counts as asked only if the first dialog shown is the abort question.
        EXPECT_EQ(!s.anzeige.Protokoll.empty() &&
                      s.anzeige.Protokoll.front() == "ja/nein:Möchten Sie die laufende Partie abbrechen?",
                  f.gefragt)
            << f.name;
        EXPECT_EQ(t.NeuePartieLaeuft, 0) << f.name;
        EXPECT_EQ(t.Mitspieler[2].Gesamtpunkte, f.neuePartie ? 0 : 5) << f.name;
        if (f.neuePartie) continue;
        EXPECT_EQ(t.Spielnummer, 4) << f.name;
        // The game goes on; its next deal comes without the network table setup.
        SpielStarten(t);
        EXPECT_EQ(netz.Einrichtungen, 0) << f.name;
        EXPECT_EQ(t.Spielnummer, 5) << f.name;
        EXPECT_EQ(t.Vorhandspieler, 3) << f.name;
    }
}

// An offline new party sets the network table up once; after the click and one more start, the
// party is at game 2.
TEST(NeuePartie, EveryNewPartieOfflineShowsTheSetupOnce) {
    Starttisch s;
    Netzprotokoll netz;
    s.t.ports.netz = &netz;
    s.t.Partiebeginn = 3;
    m_neue_partie_click(s.t);
    SpielStarten(s.t);
    EXPECT_EQ(netz.Einrichtungen, 1);
    EXPECT_EQ(s.t.Spielnummer, 2);
}

// In automatic play the click changes neither the game number, nor Partiebeginn, nor the running
// flag.
TEST(NeuePartie, DuringAutomaticPlayNothingHappens) {
    Starttisch s;
    s.t.Automatikbetrieb = -1;
    s.t.Spielnummer = 3;
    s.t.Partiebeginn = 3;
    m_neue_partie_click(s.t);
    EXPECT_EQ(s.t.Spielnummer, 3);
    EXPECT_EQ(s.t.Partiebeginn, 3);
    EXPECT_EQ(s.t.NeuePartieLaeuft, 0);
}

// Here answer 2 opens the settings and returns to the welcome window, and 4 ends the program. With
// {2, 2, 4} the settings show twice with AmZug 1 and no game starts. With {2, 0} game 1 starts and
// Partiebeginn drops to 0.
TEST(NeuePartie, WelcomeWindowEndsTheProgramOrShowsTheSettingsFirst) {
    struct Willkommen : Skriptanzeige {
        std::deque<int> antworten;
        int einstellungen = 0, beendet = 0, amZugInEinstellungen = 0;
        // Once the scripted answers run out, 0 is given.
        int WillkommenZeigen(Tisch&) override { return Nimm(antworten, 0); }
        void EinstellungenZeigen(Tisch& t) override {
            ++einstellungen;
            amZugInEinstellungen = t.AmZug;
        }
        void ProgrammBeenden(Tisch&) override { ++beendet; }
    };
    {
        Starttisch s;
        Willkommen w;
        w.antworten = {2, 2, 4};
        s.t.ports.anzeige = &w;
        s.t.Partiebeginn = 3;
        m_neue_partie_click(s.t);
        EXPECT_EQ(w.einstellungen, 2);
        EXPECT_EQ(w.amZugInEinstellungen, 1);
        EXPECT_EQ(w.beendet, 1);
        EXPECT_EQ(s.t.Spielnummer, 0);
        EXPECT_EQ(s.t.NeuePartieLaeuft, 0);
    }
    {
        Starttisch s;
        Willkommen w;
        w.antworten = {2, 0};
        s.t.ports.anzeige = &w;
        s.t.Partiebeginn = 3;
        m_neue_partie_click(s.t);
        EXPECT_EQ(w.einstellungen, 1);
        EXPECT_EQ(s.t.Spielnummer, 1);
        EXPECT_EQ(s.t.Partiebeginn, 0);
    }
}

// The window shows for any Willkommen value but 0, unless a restart nick is set.
TEST(NeuePartie, TheWelcomeWindowShowsForEverySettingButZero) {
    struct Zaehler : Skriptanzeige {
        int gezeigt = 0;
        int WillkommenZeigen(Tisch&) override {
            ++gezeigt;
            return 0;
        }
    };
    struct Fall {
        int willkommen;
        std::string neustartNick;
        int gezeigt;
    } faelle[] = {
        {-1, "", 1},
        {1, "", 1},  // as the welcome window itself writes "show again"
        {7, "", 1},
        {0, "", 0},
        {1, "Wanderer", 0},  // a restart into the lobby goes straight on
    };
    for (const Fall& f : faelle) {
        Starttisch s;
        Zaehler z;
        s.t.ports.anzeige = &z;
        s.t.Partiebeginn = 3;
        s.t.Einst.Willkommen = f.willkommen;
        s.t.Netz.NeustartNick = f.neustartNick;
        m_neue_partie_click(s.t);
        EXPECT_EQ(z.gezeigt, f.gezeigt) << f.willkommen << " " << f.neustartNick;
    }
}

// The welcome window answers 1, and the first file choice returns a name that the reader accepts
// once. The loaded game has all tricks done (48 cards / 4 = 12).
TEST(NeuePartie, AGameLoadedAtProgramStartIsFollowedByTheNextSeat) {
    struct Lader : Skriptanzeige, Partiezugang {
        int gelesen = 0;
        int WillkommenZeigen(Tisch&) override { return 1; }
        std::string LadedateiWaehlen(const Tisch&) override { return gelesen == 0 ? "/tmp/partie.lmx" : ""; }
        int PartieDateiLesen(Tisch& t, const std::string&) override {
            ++gelesen;
            // A game saved after its last trick, first player seat 3.
            t.Vorhandspieler = 3;
            t.Spielnummer = 5;
            t.FertigeStiche = t.Kartenzahl / 4;
            return -1;
        }
    } lader;
    Starttisch s;
    Tisch& t = s.t;
    t.ports.anzeige = &lader;
    t.ports.partie = &lader;
    t.Partiebeginn = 3;
    t.Einst.Vorhand = 1;
    m_neue_partie_click(t);
    EXPECT_EQ(lader.gelesen, 1);
    EXPECT_EQ(t.NeuePartieLaeuft, 0);
    EXPECT_EQ(t.Spielnummer, 5);
    // Loading leaves the next game as a pending step; running it gives seat 4 after 3, and game 6
    // after 5.
    ASSERT_EQ(t.Folgeschritt, 1);
    FolgeschrittAusfuehren(t);
    EXPECT_EQ(t.Vorhandspieler, 4);
    EXPECT_EQ(t.Spielnummer, 6);
}

// With Partiebeginn 2 and setting 1, seat 1 would lead. After LadenAbgeschlossen, the seat after
// the previous first player leads instead (3 to 4).
TEST(LadenAbgeschlossen, TheNextDealIsNotAFirstGame) {
    for (bool geladen : {false, true}) {
        Starttisch s;
        Tisch& t = s.t;
        t.Partiebeginn = 2;
        t.Einst.Vorhand = 1;
        t.Vorhandspieler = 3;
        if (geladen) LadenAbgeschlossen(t);
        SpielStarten(t);
        EXPECT_EQ(t.Vorhandspieler, geladen ? 4 : 1);
    }
}

// ---------------------------------------------------------------------------

struct SchweineFall {
    const char* name;
    // Hands by seat 1 to 4, with index 0 unused.
    std::array<std::string, 5> haende;
    int zweiSchweine, ansagen, beiTrumpfsolo;
    int spielart, solo;
    int halter;
    // Expected icon calls as (seat, kind) pairs, in order.
    std::vector<std::pair<int, int>> icons;
};

TEST(SchweineSetzen, HolderAndRules) {
    // Traced rows: with the rule on, the holder of both Karo-Aces (index 2 is seat 2) is found.
    // Icons appear only when the pigs are announced or the holder is the human. Aces split between
    // seats give no holder. In a solo, pigs need the trump-solo rule and game type 1; type 2 never
    // has them.
    const SchweineFall faelle[] = {
        {"rule off", {"", "", "KaA KaA", "", ""}, 0, 0, 0, 1, 0, 0, {}},
        {"seat 2, not announced", {"", "", "KaA KaA", "", ""}, -1, 0, 0, 1, 0, 2, {}},
        {"seat 2, announced", {"", "", "KaA KaA", "", ""}, -1, -1, 0, 1, 0, 2, {{2, 5}, {2, 5}}},
        {"seat 1 always shows them", {"", "KaA KaA", "", "", ""}, -1, 0, 0, 1, 0, 1, {{1, 5}, {1, 5}}},
        {"one ace each", {"", "", "KaA", "KaA", ""}, -1, -1, 0, 1, 0, 0, {}},
        {"Karo solo without the solo rule", {"", "", "", "KaA KaA", ""}, -1, 0, 0, 1, -1, 0, {}},
        {"Karo solo with the solo rule", {"", "", "", "KaA KaA", ""}, -1, 0, -1, 1, -1, 3, {}},
        {"Herz solo never", {"", "", "", "KaA KaA", ""}, -1, 0, -1, 2, -1, 0, {}},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, f.haende, f.spielart);
        t.Regeln.Zwei_Schweine = f.zweiSchweine;
        t.Regeln.Schweine_ansagen = f.ansagen;
        t.Regeln.Schweine_b_TrSolo = f.beiTrumpfsolo;
        t.SoloSpiel = f.solo;
        SchweineSetzen(t);
        EXPECT_EQ(t.Schweinebesitzer, f.halter) << f.name;
        EXPECT_EQ(s.anzeige.Icons, f.icons) << f.name;
        // The raise is only for the re-sort: in play the aces count as foxes
        // until they are played.
        for (int i = 1; i <= 48; ++i)
            if (t.Platz(i).Kartencode == KaroAsCode) {
                EXPECT_EQ(t.Platz(i).Rangwert, 32) << f.name;
            }
    }
}

// After sorting, the human's two Karo-Aces move to slots 1 and 2, ahead of the Herz-Zehn, while
// keeping rank 32.
TEST(SchweineSetzen, TheHumansPigsMoveToTheFrontOfHisTrumps) {
    Starttisch s;
    Tisch& t = s.t;
    Legen(t, {"", "KrD HeZ KaA PiB KaA KaN HeA PiA PiK PiN KrK KrN", "", "", ""});
    HandSortieren(t, 1);
    t.Regeln.Zwei_Schweine = -1;
    SchweineSetzen(t);
    EXPECT_EQ(t.Platz(1).Kartencode, KaroAsCode);
    EXPECT_EQ(t.Platz(2).Kartencode, KaroAsCode);
    EXPECT_EQ(t.Platz(3).Kartencode, HerzZehnCode);
    EXPECT_EQ(t.Platz(1).Rangwert, 32);
}

struct SupersauFall {
    const char* name;
    int supersau, still;
    int schweinebesitzer, supersaubesitzer, gehaltenerRang, gezeigt;
};

TEST(Supersau, PromotedByTheOwnFoxWithOrWithoutAnnouncement) {
    // With Supersau on, taking the trick with one's own fox promotes the held second ace.
    // Announced, this makes seat 2 the pig holder with SchweinRang. Silent, it makes seat 2 the
    // Supersau holder with rank unchanged. Both ways count as shown.
    const SupersauFall faelle[] = {
        {"rule off", 0, 0, 0, 0, 32, 0},
        {"announced", -1, 0, 2, 0, SchweinRang, 1},
        {"silent", -1, -1, 0, 2, 32, 1},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        // Seat 2 leads its own Karo-As and wins; it holds the other one.
        Legen(t, {"", "KaN", "KaA KaA PiB", "KaK", "HeK"});
        t.Regeln.Supersau = f.supersau;
        t.Regeln.Stille_befoerderung = f.still;
        // The test takes the slot after seat 2's first slot as its second Karo-As, because the
        // given hand lists both aces first.
        const int gespielt = t.ErsterSlot(2);
        const int gehalten = gespielt + 1;
        // The trick order runs from seat 2, the leader: 2, 3, 4, 1. Index 0 is unused.
        const int karten[5] = {0, gespielt, t.ErsterSlot(3), t.ErsterSlot(4), t.ErsterSlot(1)};
        for (int k = 1; k <= 4; ++k) {
            t.StichKarten[k] = karten[k];
            t.Platz(karten[k]).Kartenort = ImStich;
        }
        t.StichKartenzahl = 4;
        t.AmZug = 2;
        SupersauPruefen(t);
        EXPECT_EQ(t.Schweinebesitzer, f.schweinebesitzer) << f.name;
        EXPECT_EQ(t.Supersaubesitzer, f.supersaubesitzer) << f.name;
        EXPECT_EQ(t.Platz(gehalten).Rangwert, f.gehaltenerRang) << f.name;
        EXPECT_EQ(t.Spieler[2].SchweineGezeigt, f.gezeigt) << f.name;
    }
}

// The pig rules come from the settings here, and seat 3 is dealt both Karo-Aces. The start finds
// holder 3 and shows two icons of kind 5.
TEST(SpielStarten, PigsAreFoundAfterTheDeal) {
    Starttisch s;
    Tisch& t = s.t;
    t.Partiebeginn = 1;
    t.Einst.Vorhand = 1;
    t.Einst.Zwei_Schweine = -1;
    t.Einst.Schweine_ansagen = -1;
    s.zufall.Geben({"", "", "", "KaA KaA", ""});
    SpielStarten(t);
    EXPECT_EQ(t.Schweinebesitzer, 3);
    EXPECT_EQ(s.anzeige.Icons, (std::vector<std::pair<int, int>>{{3, 5}, {3, 5}}));
}

}  // namespace
