// The client's parser of the host's messages, its deal in the own seat
// rotation, its game-start steps and its waits with the time-out question.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/einwerfen.h"
#include "game/regelfelder.h"
#include "game/frist.h"
#include "game/karten.h"
#include "game/regeln.h"
#include "game/tisch.h"
#include "net/begruessung.h"
#include "settings/optionen.h"
#include "net/client.h"
#include "net/eintritt.h"

namespace dozo {
namespace {

// --- Recording ports ----------------------------------------------------------

class Sender : public Netz {
public:
    std::vector<std::pair<std::string, std::string>> gesendet;
    int SendeClientdaten(Tisch&, const std::string& tag, const std::string& daten) override {
        gesendet.emplace_back(tag, daten);
        return -1;
    }
};

// A clock that jumps: a wait runs the planned events (a message arriving, the
// player closing the program) in time order until its condition holds or its
// time is over.
class Uhr : public Zeit {
public:
    std::multimap<long long, std::function<void()>> plan;
    void Um(long long ms, std::function<void()> f) { plan.emplace(ms, std::move(f)); }
    bool WartenBis(const std::function<bool()>& bedingung, int ms) override {
        const long long ende = ms < 0 ? LLONG_MAX : jetzt_ + ms;
        for (;;) {
            if (bedingung()) return true;
            auto it = plan.begin();
            if (it == plan.end() || it->first > ende) {
                if (ms < 0) return false;
                jetzt_ = ende;
                return bedingung();
            }
            jetzt_ = std::max(jetzt_, it->first);
            auto f = std::move(it->second);
            plan.erase(it);
            f();
        }
    }
};

class Bildschirm : public Anzeige {
public:
    // Time-out boxes: when each was asked, and the scripted answers (4 retry,
    // 2 cancel; cancel when none is left).
    std::vector<long long> zeitBoxen;
    std::deque<int> zeitAntworten;
    Uhr* uhr = nullptr;
    int NochmalVersuchenFrage(const Tisch&, const std::string& text) override {
        letzteZeitBox = text;
        zeitBoxen.push_back(uhr ? uhr->Jetzt() : 0);
        if (zeitAntworten.empty()) return 2;
        const int a = zeitAntworten.front();
        zeitAntworten.pop_front();
        return a;
    }
    std::string letzteZeitBox;
    int sofortBeendet = 0;
    void ProgrammSofortBeenden(Tisch&) override { ++sofortBeendet; }
    // The shutdown with its question: the scripted answers say whether the
    // program really ends.
    std::deque<bool> beendenAntworten;
    int beendenGefragt = 0;
    void ProgrammBeenden(Tisch& t) override {
        ++beendenGefragt;
        const bool ja = beendenAntworten.empty() || beendenAntworten.front();
        if (!beendenAntworten.empty()) beendenAntworten.pop_front();
        if (ja) t.BeendenAngefordert = -1;
    }
    std::vector<std::string> status;
    void Statustext(const Tisch&, const std::string& text) override { status.push_back(text); }
    int gerahmt = -1;
    void NamenRahmen(const Tisch&, int sitz) override { gerahmt = sitz; }
    int einstellungenGezeigt = 0;
    void EinstellungenZeigen(Tisch&) override { ++einstellungenGezeigt; }
    int soloFragen = 0;
    int SoloFrageStellen(const Tisch&, const std::string&) override {
        ++soloFragen;
        return 0;
    }
    std::function<int()> hochzeitDialog;
    int hochzeitDialoge = 0;
    int HochzeitDialog(const Tisch&) override {
        ++hochzeitDialoge;
        return hochzeitDialog ? hochzeitDialog() : 0;
    }
    std::deque<std::string> namen;
    std::vector<std::string> namensBoxen;
    bool SpielernameErfragen(const Tisch&, const std::string& text, const std::string&, std::string& name) override {
        namensBoxen.push_back(text);
        if (namen.empty()) return false;
        name = namen.front();
        namen.pop_front();
        return true;
    }
    int frageAntwort = 0;
    std::string frage;
    int JaNeinFrage(const Tisch&, const std::string& text) override {
        frage = text;
        return frageAntwort;
    }
};

// The lobby learns the name of the host of the client's table.
struct Lobbyname : Lobbyanzeige {
    std::string tischgastgeber;
    void TischgastgeberSetzen(const std::string& name) override { tischgastgeber = name; }
};

struct Client : ::testing::Test {
    Tisch t;
    Lobbyname lobby;
    // The client's connection, which every message reaches first.
    Eintritt eintritt;
    Sender netz;
    Uhr uhr;
    Bildschirm bild;

    void SetUp() override {
        t.ports.netz = &netz;
        t.ports.zeit = &uhr;
        t.ports.anzeige = &bild;
        t.ports.lobby = &lobby;
        bild.uhr = &uhr;
        t.Netz.Netzspiel = -1;
        t.Netz.IstClient = -1;
        // The network setup leaves a client's player count at 0.
        t.Netz.SpielerVerbunden = 0;
    }
    // The client sits on the host seat; the greeting's "CompN".
    void Sitz(int hostsitz) { ASSERT_TRUE(VerarbeiteServerdaten(t, eintritt, "CompN" + std::to_string(hostsitz))); }
    bool Nachricht(const std::string& n) { return VerarbeiteServerdaten(t, eintritt, n); }
    void Spaeter(long long ms, const std::string& n) {
        uhr.Um(ms, [this, n] { VerarbeiteServerdaten(t, eintritt, n); });
    }
};

// The moments of a game a host message belongs to, as the client's own game
// start has reached them.
void Vorspiel(Tisch& t) { t.Netz.Sitzungsstand = 2; }
void Einwurf(Tisch& t) {
    Vorspiel(t);
    t.Netz.ErsterAusspielerErhalten = -1;
}
void Stiche(Tisch& t) {
    Einwurf(t);
    t.Netz.WerfenEntschieden = -1;
}
void Handschlag(Tisch& t) { t.Netz.Sitzungsstand = 3; }
void Gruss(Tisch& t) { t.Netz.EigenerServerSitz = 0; }

// The rotation as the host's seats appear at each own host seat.
struct Drehung {
    int eigener;
    std::array<int, 5> lokal;  // host seat 1..4 -> local seat
};
const Drehung Drehungen[] = {
    {2, {0, 4, 1, 2, 3}},
    {3, {0, 3, 4, 1, 2}},
    {4, {0, 2, 3, 4, 1}},
};

// --- Seat rotation ---------------------------------------------------------------

TEST_F(Client, CompNSetsTheRotationOfEachOwnSeat) {
    for (const Drehung& d : Drehungen) {
        Tisch neu;
        neu.ports = t.ports;
        ASSERT_TRUE(VerarbeiteServerdaten(neu, eintritt, "CompN" + std::to_string(d.eigener)));
        EXPECT_EQ(neu.Netz.EigenerServerSitz, d.eigener);
        for (int h = 1; h <= 4; ++h) EXPECT_EQ(neu.Netz.SitzUmrechnung[h], d.lokal[h]) << d.eigener << " " << h;
    }
}

TEST_F(Client, CompNOutsideTwoToFourOrChangingTheSeatIsRefused) {
    for (const char* n : {"CompN1", "CompN5", "CompN0", "CompN", "CompNx", "CompN22", "CompN 3", "compN3"}) {
        EXPECT_FALSE(Nachricht(n)) << n;
        EXPECT_EQ(t.Netz.EigenerServerSitz, 0) << n;
        EXPECT_EQ(t.Netz.SitzUmrechnung, (std::array<int, 5>{0, 1, 2, 3, 4})) << n;
    }
    Sitz(3);
    EXPECT_FALSE(Nachricht("CompN2"));
    EXPECT_EQ(t.Netz.SitzUmrechnung, (std::array<int, 5>{0, 3, 4, 1, 2}));
    EXPECT_TRUE(Nachricht("CompN3"));
}

// Each seat-bearing message lands on the local seat of its host seat, for
// every own host seat.
TEST_F(Client, SeatMessagesLandOnTheRotatedSeat) {
    struct Fall {
        std::string tag;
        std::string nach;  // payload after the seat digit
        std::function<int(const Tisch&)> sitz;
        std::function<void(Tisch&)> moment;
    };
    const std::vector<Fall> faelle = {
        {"Vorha", "", [](const Tisch& t) { return t.Vorhandspieler == t.AmZug ? t.AmZug : -1; }, Handschlag},
        {"EVorh", "", [](const Tisch& t) { return t.Netz.ErsterAusspielerErhalten == -1 ? t.AmZug : -1; }, Vorspiel},
        {"Neune", "", [](const Tisch& t) { return t.Netz.NeunenGeworfen; }, Einwurf},
        {"Koeni", "", [](const Tisch& t) { return t.Netz.KoenigeGeworfen; }, Einwurf},
        {"Armut", "", [](const Tisch& t) { return t.Netz.ArmutGeworfen; }, Einwurf},
        {"Vorbe", "5", [](const Tisch& t) { return t.Spielart == 5 ? t.Netz.NetzSolospieler : -1; }, Vorspiel},
    };
    for (const Drehung& d : Drehungen) {
        for (int h = 1; h <= 4; ++h) {
            for (const Fall& f : faelle) {
                Tisch neu;
                neu.ports = t.ports;
                neu.Netz.Netzspiel = neu.Netz.IstClient = -1;
                ASSERT_TRUE(VerarbeiteServerdaten(neu, eintritt, "CompN" + std::to_string(d.eigener)));
                f.moment(neu);
                ASSERT_TRUE(VerarbeiteServerdaten(neu, eintritt, f.tag + std::to_string(h) + f.nach)) << f.tag << h;
                EXPECT_EQ(f.sitz(neu), d.lokal[h]) << f.tag << " host seat " << h << " own " << d.eigener;
            }
            // The totals are the tag's seat.
            Tisch neu;
            neu.ports = t.ports;
            ASSERT_TRUE(VerarbeiteServerdaten(neu, eintritt, "CompN" + std::to_string(d.eigener)));
            ASSERT_TRUE(VerarbeiteServerdaten(neu, eintritt, "Gpkt" + std::to_string(h) + "-17"));
            EXPECT_EQ(neu.Mitspieler[d.lokal[h]].Gesamtpunkte, -17);
            // Names of the other seats (the own one is the player's).
            if (h >= 2) {
                const bool eigen = h == d.eigener;
                EXPECT_EQ(VerarbeiteServerdaten(neu, eintritt, "Name" + std::to_string(h) + "Jörg"), !eigen);
                if (!eigen) {
                    EXPECT_EQ(neu.Einst.Spielername[d.lokal[h]], "Jörg");
                }
                EXPECT_EQ(neu.Einst.Spielername[1], "Spieler1");
            }
        }
    }
}

TEST_F(Client, VorhaStartsTheGameAndFramesTheLeader) {
    Sitz(2);
    ASSERT_TRUE(Nachricht("Vorha3"));
    EXPECT_EQ(t.Netz.Sitzungsstand, 2);
    EXPECT_EQ(t.AmZug, 2);
    EXPECT_EQ(t.Vorhandspieler, 2);
    EXPECT_EQ(bild.gerahmt, 2);
}

TEST_F(Client, ServeNamesTheHostAtTheGivenSeat) {
    ASSERT_TRUE(Nachricht("Serve3Gastgeber"));
    EXPECT_EQ(t.Einst.Spielername[3], "Gastgeber");
    EXPECT_EQ(lobby.tischgastgeber, "Gastgeber");
    EXPECT_EQ(t.Mitspieler[3].IstComputer, 0);
    // The host never sits at the own seat; names are what the name box allows.
    const std::vector<std::string> falsch = {"Serve1Gast", "Serve5Gast",  "Serve2", "ServexGast",
                                             "Serve2" + std::string(31, 'a'), "Serve2a\nb", "Serve2a\xc2\x81"};
    for (const std::string& n : falsch) EXPECT_FALSE(Nachricht(n)) << n;
    EXPECT_EQ(t.Einst.Spielername[1], "Spieler1");
    EXPECT_EQ(t.Einst.Spielername[2], "Spieler2");
}

// --- Flags and values the game flow and the waits poll ---------------------------

TEST_F(Client, MessagesSetTheValuesTheGameFlowWaitsOn) {
    struct Fall {
        std::string nachricht;
        std::function<bool(const Tisch&)> gesetzt;
        std::function<void(Tisch&)> moment = [](Tisch&) {};
    };
    const std::vector<Fall> faelle = {
        {"Name?x", [](const Tisch& t) { return t.Netz.NamensFrageErhalten == -1; }},
        {"SBerex", [](const Tisch& t) { return t.Netz.SitzBereit[1] == -1; }, Handschlag},
        {"ABerex", [](const Tisch& t) { return t.Netz.AlleBereit == -1; }, Handschlag},
        {"Solo?x", [](const Tisch& t) { return t.Netz.SoloFrageErhalten == -1; }, Vorspiel},
        {"Neun?x", [](const Tisch& t) { return t.Netz.WerfenFrage == 1; }, Einwurf},
        {"Koen?x", [](const Tisch& t) { return t.Netz.WerfenFrage == 2; }, Einwurf},
        {"Armu?x", [](const Tisch& t) { return t.Netz.WerfenFrage == 3; }, Einwurf},
        {"NoPasx", [](const Tisch& t) { return t.Netz.WerfenEntschieden == -1 && t.Netz.NeuGeben == 0; }, Einwurf},
        {"Neune2", [](const Tisch& t) { return t.Netz.WerfenEntschieden == -1 && t.Netz.NeuGeben == -1; }, Einwurf},
        {"Kart?3", [](const Tisch& t) { return t.Netz.ZugFreigegeben == -1; },
         [](Tisch& t) {
             Stiche(t);
             t.AmZug = 1;
         }},
        {"Waitex", [](const Tisch& t) { return t.Netz.WarteAufNaechstes == -1; }},
        {"NeuePx", [](const Tisch& t) { return t.Netz.WeiterOption == 1; }},
        {"Netzt3", [](const Tisch& t) { return t.Einst.Netztempo == 3; }, Gruss},
        {"Lfdsp17", [](const Tisch& t) { return t.Spielnummer == 17; }},
        {"Lfdsp9999999", [](const Tisch& t) { return t.Spielnummer == 9999999; }},
        {"Abrec1", [](const Tisch& t) { return t.Einst.Abr_Option == 1 && t.Netz.ServerAbrOption == 1; }},
        {"EndeN40", [](const Tisch& t) { return t.Einst.Ende_nach == 40 && t.Netz.ServerEndeNach == 40; }},
        {"EndeB120", [](const Tisch& t) { return t.Einst.Ende_bei == 120 && t.Netz.ServerEndeBei == 120; }},
        // The host's end conditions as they are, whatever this program's own
        // file would have taken: a partie past the per-game table, an end
        // mode the settlement and the end box read each their way.
        {"EndeN97", [](const Tisch& t) { return t.Einst.Ende_nach == 97 && t.Netz.ServerEndeNach == 97; }},
        {"EndeN999", [](const Tisch& t) { return t.Einst.Ende_nach == 999 && t.Netz.ServerEndeNach == 999; }},
        {"EndeN-99", [](const Tisch& t) { return t.Einst.Ende_nach == -99 && t.Netz.ServerEndeNach == -99; }},
        {"Abrec3", [](const Tisch& t) { return t.Einst.Abr_Option == 3 && t.Netz.ServerAbrOption == 3; }},
        {"Abrec0", [](const Tisch& t) { return t.Einst.Abr_Option == 0 && t.Netz.ServerAbrOption == 0; }},
        {"Abrec999", [](const Tisch& t) { return t.Einst.Abr_Option == 999 && t.Netz.ServerAbrOption == 999; }},
    };
    for (const Fall& f : faelle) {
        Tisch neu;
        neu.ports = t.ports;
        neu.Netz.Netzspiel = neu.Netz.IstClient = -1;
        SitzUmrechnungSetzen(neu, 2);
        f.moment(neu);
        EXPECT_TRUE(VerarbeiteServerdaten(neu, eintritt, f.nachricht)) << f.nachricht;
        EXPECT_TRUE(f.gesetzt(neu)) << f.nachricht;
    }
}

TEST_F(Client, StatusAndChatLinesOfTheHostsNotices) {
    Nachricht("NeuePx");
    EXPECT_EQ(t.ports.chatverlauf->Text(), "\r\n***Neue Partie wurde vom Server gestartet ***");
    EXPECT_EQ(bild.status.back(), "Neue Partie wurde vom Server gestartet!");
    Vorspiel(t);
    Nachricht("Solo?x");
    EXPECT_EQ(bild.status.back(), "Soloanfrage...");
    Stiche(t);
    t.AmZug = 1;
    Nachricht("Kart?2");
    EXPECT_EQ(bild.status.back(), "Ihre Karte bitte!");
    EXPECT_EQ(bild.gerahmt, 1);
}

// The client asks its player again for a name the host would refuse, in
// the one box the start loop has for it, before anything goes out; a name
// the host takes goes as it is, its first letter in capitals.
TEST_F(Client, ANameTheHostWouldRefuseIsAskedForAgain) {
    struct Fall {
        const char* was;
        std::string name;
        bool gefragt;
    };
    const Fall faelle[] = {
        {"a name of its own", "dora Lena", false},
        {"the table's notice marks at the end", "Hanna ist abgemeldet! ***", true},
        {"a line separator", "Dora\xe2\x80\xa8<Bert> Hallo", true},
        {"a right-to-left override", "Dora\xe2\x80\xaetreB", true},
        {"a first-strong isolate", "Dora\xe2\x81\xa8", true},
        {"the host's name with a no-break space", "Anna\xc2\xa0Lena", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        bild.namensBoxen.clear();
        t.Einst.Spielername = {"", f.name, "Anna Lena", "Computer2", "Computer3"};
        bild.namen = {"Berta"};
        EXPECT_EQ(NamePruefen(t), f.gefragt ? "Berta" : "Dora Lena");
        EXPECT_EQ(bild.namensBoxen,
                  f.gefragt ? std::vector<std::string>{"Der Spielername " + f.name +
                                                       " wird bereits verwendet oder ist ungültig!\r\n"
                                                       "Bitte einen anderen Namen wählen!"}
                            : std::vector<std::string>{});
    }
}

TEST_F(Client, VorbeWithoutSoloAsksUnlessASoloIsFixedHere) {
    Sitz(4);
    Vorspiel(t);
    ASSERT_TRUE(Nachricht("Vorbe01"));
    EXPECT_EQ(t.Netz.NetzSolospieler, 0);
    EXPECT_EQ(t.Spielart, 1);
    EXPECT_EQ(t.Netz.SoloFrageErhalten, -1);

    t.Netz.SoloFrageErhalten = 0;
    t.SoloSpiel = -1;
    ASSERT_TRUE(Nachricht("Vorbe01"));
    EXPECT_EQ(t.Netz.SoloFrageErhalten, 0);
}

// Every malformed or out-of-range message changes nothing.
TEST_F(Client, MalformedMessagesLeaveTheStateUnchanged) {
    Sitz(3);
    t.AmZug = 2;
    t.Vorhandspieler = 2;
    t.Spielnummer = 5;
    const std::vector<std::string> falsch = {
        "", "Vorh", "Unbek", "vorha1", "Vorha", "Vorha0", "Vorha5", "Vorha12", "Vorhax", "Vorha 1",
        "EVorh9", "EVorh", "Neune0", "Neune5", "Koeni", "ArmutA",
        "Gpkt5", "Gpkt0", "Gpkt1", "Gpkt1x", "Gpkt11.5", "Gpkt1 1 2", "Gpkt11234567890",
        "Lfdsp10000000", "Lfdsp-1", "Lfdspx", "Lfdsp",
        "Vorbe", "Vorbe5", "Vorbe50", "Vorbe09", "Vorbe1", "Vorbex1", "Vorbe1x",
        "Netzt", "Netztx", "Netzt-1",
        // Beyond what the three columns of the rules message carry.
        "Abrec1000", "Abrec-100", "Abrec", "EndeN1000", "EndeN-100", "EndeNx", "EndeB-100", "EndeB1000",
        "Name2", "Name5Otto", "Name1Otto", "Name3Otto", "Name2" + std::string(31, 'a'), "Name2Ot\x01to",
        "Hochz", "Hochz1", "Hochz3", "Hochz24", "Hochz28", "Hochz20", "Hochz35", "Hochz257", "Hochz95",
        "Kontr", "Kontr3", "Kontr5", "Kontr12",
        "Limit", "Limit1", "Limit14", "Limit34", "Limit2x", "Limit223",
        "Karte", "Karte1", "Karte116", "Karte1#1", "Karte116#", "Karte5 16#1", "Karte116#9", "Karte1x#1",
        "Einst", "Verte",
    };
    const Einstellungen einst = t.Einst;
    const auto mitspieler = t.Mitspieler;
    const auto blatt = t.Spielblatt;
    for (const std::string& n : falsch) {
        EXPECT_FALSE(Nachricht(n)) << n;
        EXPECT_EQ(t.AmZug, 2) << n;
        EXPECT_EQ(t.Vorhandspieler, 2) << n;
        EXPECT_EQ(t.Spielnummer, 5) << n;
        EXPECT_EQ(t.Spielart, 1) << n;
        EXPECT_EQ(t.Netz.Sitzungsstand, 0) << n;
        EXPECT_EQ(t.Netz.NetzSolospieler, 0) << n;
        EXPECT_EQ(t.Netz.NeuGeben, 0) << n;
        EXPECT_EQ(t.Netz.WerfenEntschieden, 0) << n;
        EXPECT_EQ(t.Netz.ErsterAusspielerErhalten, 0) << n;
        EXPECT_EQ(t.Netz.SoloFrageErhalten, 0) << n;
        EXPECT_TRUE(t.Einst == einst) << n;
        EXPECT_TRUE(t.Mitspieler == mitspieler) << n;
        EXPECT_TRUE(t.Spielblatt == blatt) << n;
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(t.Spieler[s].KontraAngesagt, 0) << n;
            EXPECT_EQ(t.Spieler[s].Limitgebot, 120) << n;
        }
    }
}

TEST_F(Client, SeatMessagesBeforeCompNAreRefused) {
    for (const char* n : {"Vorha1", "EVorh2", "Neune3", "Gpkt110", "Name2Otto", "Vorbe25", "Kontr2", "Limit21",
                          "Hochz25", "Karte216#1"}) {
        EXPECT_FALSE(Nachricht(n)) << n;
    }
    EXPECT_EQ(t.AmZug, 0);
    EXPECT_EQ(t.Netz.NeunenGeworfen, 0);
    EXPECT_EQ(t.Einst.Spielername[2], "Spieler2");
}

// --- Announcements and marriage ------------------------------------------------------

TEST_F(Client, KontraAndLimitOfAnotherSeatAreAnnouncedForItsLocalSeat) {
    Sitz(2);
    t.Regeln.KontraReZugelassen = -1;
    t.Regeln.Kontra = 5;
    t.Regeln.LimitZugelassen = -1;
    t.Regeln.Limit = 5;
    for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = KontraPartei;
    Stiche(t);
    // Host seat 1 is local seat 4 on host seat 2.
    ASSERT_TRUE(Nachricht("Kontr1"));
    EXPECT_NE(t.Spieler[4].KontraAngesagt, 0);
    ASSERT_TRUE(Nachricht("Limit42"));
    EXPECT_EQ(t.Spieler[3].Limitgebot, 60);
    // The host never announces for the client's own player.
    EXPECT_FALSE(Nachricht("Limit23"));
    EXPECT_EQ(t.Spieler[1].Limitgebot, 120);
}

TEST_F(Client, AnotherSeatsMarriageIsAppliedForItsLocalSeat) {
    Sitz(4);
    // Host seat 3 is local seat 4 on host seat 4; it holds both club queens.
    t.StilleHochzeit = 4;
    for (int s = 2; s <= 4; ++s) t.Spieler[s].SoloGefragt = 1;
    Stiche(t);
    ASSERT_TRUE(Nachricht("Hochz36"));
    EXPECT_EQ(t.HochzeitAktiv, -1);
    EXPECT_EQ(t.HochzeitBedingung, 6);
    EXPECT_EQ(t.Spieler[4].Partei, RePartei);
}

// The host's own marriage is taken however many cards of trick 1 got here
// before it: the host married already, and scores the game so.
TEST_F(Client, TheHostsMarriageIsTakenWheneverItComesInTheFirstTrick) {
    Sitz(3);
    Stiche(t);
    for (int karten : {0, 1, 2, 3}) {
        // Host seat 1 sits opposite, local seat 3.
        t.StilleHochzeit = 3;
        t.HochzeitAktiv = 0;
        for (int s = 2; s <= 4; ++s) t.Spieler[s].SoloGefragt = 1;
        t.StichKartenzahl = karten;
        ASSERT_TRUE(Nachricht("Hochz15")) << karten;
        EXPECT_EQ(t.HochzeitAktiv, -1) << karten;
        EXPECT_EQ(t.StilleHochzeit, 0) << karten;
        EXPECT_EQ(t.Spieler[3].Partei, RePartei) << karten;
    }
}

TEST_F(Client, ASecondMarriageQuestionWhileTheDialogIsOpenIsIgnored) {
    Sitz(2);
    t.StilleHochzeit = 1;
    Stiche(t);
    bool zweite = true;
    bild.hochzeitDialog = [&] {
        zweite = VerarbeiteServerdaten(t, eintritt, "Hoch?x");
        return 5;
    };
    ASSERT_TRUE(Nachricht("Hoch?x"));
    EXPECT_FALSE(zweite);
    EXPECT_EQ(bild.hochzeitDialoge, 1);
    EXPECT_EQ(t.Netz.HochzeitFrageLaeuft, 0);
    ASSERT_FALSE(netz.gesendet.empty());
    EXPECT_EQ(netz.gesendet.back(), (std::pair<std::string, std::string>{"Hochz", "15"}));
}

// --- The rules message ------------------------------------------------------------------

// The payload as the host writes it: each value left-aligned in its three
// columns of a 96-character blank text.
std::string Regeln(const std::array<int, 30>& werte) {
    std::string s(96, ' ');
    for (std::size_t k = 0; k < 30; ++k) {
        const std::string w = std::to_string(werte[k]);
        s.replace(3 * k, w.size(), w);
    }
    return s;
}

constexpr std::array<int, 30> Grundregeln{-1, 0, -1, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0,
                                          -1, 0, -1, 0, -1, 1, 120, 8, -1, 0, 0, -1, -1, 3, 5};

TEST_F(Client, EinstTakesEveryFieldIntoTheLiveSettings) {
    ASSERT_TRUE(Nachricht("Einst" + Regeln(Grundregeln)));
    const Einstellungen& e = t.Einst;
    const std::array<int, 30> gelesen{e.Solis, e.Sopu_Fuchs, e.Sopu_doppelfuchs, e.Sopu_karlchen,
                                      e.Sopu_doppelkarlchen, e.Sopu_lumo_b_Solo, e.Sopu_Dollenschlag,
                                      e.Sopu_Herzstich, e.DaBu_Solo, e.Neunerwerfen, e.Koenigewerfen, e.Armut,
                                      e.Scharfer_Lumo, e.Zwei_Schweine, e.Schweine_ansagen, e.Schweine_b_TrSolo,
                                      e.Supersau, e.Stille_befoerderung, e.Vh_Solo, e.Hh_n_solo, e.Abr_Option,
                                      e.Ende_bei, e.Ende_nach, e.Joker, e.Bockrunden, e.HerzZehn,
                                      e.KontraReZugelassen, e.LimitZugelassen, e.Limit, e.Kontra};
    EXPECT_EQ(gelesen, Grundregeln);
    EXPECT_EQ(t.Netz.ServerRegelnErhalten, -1);
    EXPECT_EQ(bild.einstellungenGezeigt, 1);
    // The rules of the next game come from them at once: no nines here.
    EXPECT_EQ(t.Kartenzahl, 48);
    EXPECT_EQ(t.Regeln.Sopu_Herzstich, -1);
    EXPECT_EQ(t.ports.chatverlauf->Text(),
              "\r\n*** Wenn Du andere Regeln wünscht, laß es mich bitte per Chat wissen! ***");
}

TEST_F(Client, EinstWithoutNinesGivesFortyCardsAndGreetsALateJoiner) {
    auto w = Grundregeln;
    w[12] = -1;  // Scharfer_Lumo
    t.Netz.WarteAufNaechstes = -1;
    ASSERT_TRUE(Nachricht("Einst" + Regeln(w)));
    EXPECT_EQ(t.Kartenzahl, 40);
    EXPECT_NE(t.ports.chatverlauf->Text().find("\r\nAb dem nächsten Spiel bist du dabei!"), std::string::npos);
}

// What a host's settings file may hold is taken as the host plays it: a
// refused message would leave this table with other rules. A flag written
// as 1 is off there, as here.
TEST_F(Client, EinstTakesWhatTheHostsSettingsFileMayHold) {
    const struct {
        std::size_t feld;
        int wert;
        int Einstellungen::*einst;
    } faelle[] = {
        {12, 1, &Einstellungen::Scharfer_Lumo}, {0, 2, &Einstellungen::Solis},
        {29, 7, &Einstellungen::Kontra},        {28, 8, &Einstellungen::Limit},
        {29, -1, &Einstellungen::Kontra},       {21, 0, &Einstellungen::Ende_bei},
        {21, -99, &Einstellungen::Ende_bei},    {22, 10, &Einstellungen::Ende_nach},
        {22, 0, &Einstellungen::Ende_nach},     {23, 999, &Einstellungen::Joker},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.feld) + "=" + std::to_string(f.wert));
        auto w = Grundregeln;
        w[f.feld] = f.wert;
        ASSERT_TRUE(Nachricht("Einst" + Regeln(w)));
        EXPECT_EQ(t.Einst.*f.einst, f.wert);
    }
    auto w = Grundregeln;
    w[12] = 1;  // Scharfer_Lumo
    ASSERT_TRUE(Nachricht("Einst" + Regeln(w)));
    EXPECT_EQ(t.Kartenzahl, 48);
    w[29] = 7;  // Kontra: the rules of the next game allow it up to the seventh trick
    ASSERT_TRUE(Nachricht("Einst" + Regeln(w)));
    EXPECT_EQ(t.Regeln.Kontra, 7);
    EXPECT_EQ(t.Regeln.KontraReZugelassen, -1);
}

TEST_F(Client, EinstAfterAGameKeepsTheRulesOfThatGame) {
    // The host sends its rules between games, when the last trick is done.
    Stiche(t);
    t.FertigeStiche = 12;
    auto w = Grundregeln;
    w[12] = -1;
    ASSERT_TRUE(Nachricht("Einst" + Regeln(w)));
    EXPECT_EQ(t.Einst.Scharfer_Lumo, -1);
    EXPECT_EQ(t.Kartenzahl, 48);
}

TEST_F(Client, EinstWithABadFieldIsRefusedWhole) {
    const std::string gut = Regeln(Grundregeln);
    // Field k written as the three characters given.
    auto mit = [&](std::size_t k, const char* spalten) {
        std::string r = gut;
        r.replace(3 * k, 3, spalten);
        return r;
    };
    std::string rechtsbuendig = gut;
    rechtsbuendig.replace(63, 3, "120");
    rechtsbuendig.replace(66, 3, "  8");  // Ende_nach right-aligned
    std::string buchstabe = gut;
    buchstabe[0] = 'x';
    std::string ende = gut;
    ende[95] = '1';
    const std::vector<std::string> falsch = {
        gut.substr(0, 95),       gut + " ",          buchstabe,          ende,
        rechtsbuendig,
        // Three columns that hold no number.
        mit(22, "9 9"), mit(20, "--1"), mit(22, "1x "), mit(20, "-  "),
    };
    const Einstellungen vorher = t.Einst;
    const Spielregeln regeln = t.Regeln;
    for (const std::string& r : falsch) {
        EXPECT_FALSE(Nachricht("Einst" + r)) << "[" << r << "]";
        EXPECT_TRUE(t.Einst == vorher) << "[" << r << "]";
    }
    EXPECT_TRUE(t.Regeln == regeln);
    EXPECT_EQ(t.Netz.ServerRegelnErhalten, 0);
    EXPECT_EQ(bild.einstellungenGezeigt, 0);
}

// A guest plays by its host's rules, whatever its own file would take: it
// takes every value the three columns carry, shows them and deals the next
// game by them. Its own file keeps the default for an end mode other than
// points or games, and only for that.
TEST_F(Client, EinstTakesEveryValueTheColumnsCarry) {
    char vorlage[] = "/tmp/dozo-regeln-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    const std::string datei = std::string(vorlage) + "/regeln.ini";
    int gezeigt = 0;
    std::vector<std::string> nurVomHost;
    for (const Regelfeld& f : Regelfelder) {
        if (f.netz.platz < 0) continue;
        for (const int v : {-99, -5, -2, -1, 0, 1, 2, 3, 4, 5, 7, 8, 12, 13, 24, 95, 96, 97, 100, 999}) {
            const std::string fall = std::string(f.schluessel ? f.schluessel : "?") + "=" + std::to_string(v);
            auto w = Grundregeln;
            w[static_cast<std::size_t>(f.netz.platz)] = v;
            ASSERT_TRUE(Nachricht("Einst" + Regeln(w))) << fall;
            EXPECT_EQ(t.Einst.*f.feld, v) << fall;
            EXPECT_EQ(bild.einstellungenGezeigt, ++gezeigt) << fall;
            EXPECT_EQ(t.Netz.ServerRegelnErhalten, -1) << fall;
            t.Netz.ServerRegelnErhalten = 0;
            if (!f.schluessel) continue;
            {
                std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
                aus << "[Optionen]\r\n" << f.schluessel << "=" << v << "\r\n";
            }
            Einstellungen e;
            OptionenEinlesen(e, datei);
            if (e.*f.feld != v) nurVomHost.push_back(fall);
        }
    }
    std::filesystem::remove_all(vorlage);
    EXPECT_EQ(nurVomHost, (std::vector<std::string>{"Abr_Option=-99", "Abr_Option=-5", "Abr_Option=-2",
                                                    "Abr_Option=-1", "Abr_Option=0", "Abr_Option=3",
                                                    "Abr_Option=4", "Abr_Option=5", "Abr_Option=7",
                                                    "Abr_Option=8", "Abr_Option=12", "Abr_Option=13",
                                                    "Abr_Option=24", "Abr_Option=95", "Abr_Option=96",
                                                    "Abr_Option=97", "Abr_Option=100", "Abr_Option=999"}));
}

// --- The deal ------------------------------------------------------------------------------

// A host's deal of n cards and its payload (slot i at characters 2i-1, 2i).
struct Hostdeal {
    std::array<int, 49> codes{};
    std::string daten;
};
Hostdeal Mischen(int kartenzahl, bool joker, std::uint64_t saat) {
    Tisch host;
    SaatZufall z(saat);
    host.ports.zufall = &z;
    host.Einst.Joker = joker ? -1 : 0;
    host.Einst.Scharfer_Lumo = kartenzahl == 40 ? -1 : 0;
    SpielregelnFestlegen(host);
    KartenMischen(host);
    Hostdeal d;
    d.daten.assign(96, ' ');
    for (int i = 1; i <= 48; ++i) {
        d.codes[i] = host.Platz(i).Kartencode;
        const std::string c = std::to_string(d.codes[i]);
        d.daten.replace(2 * (i - 1), c.size(), c);
    }
    return d;
}

TEST_F(Client, TheDealIsTakenInTheOwnRotation) {
    // Local hands 1..4 are these host hands.
    const std::map<int, std::array<int, 4>> haende = {{2, {2, 3, 4, 1}}, {3, {3, 4, 1, 2}}, {4, {4, 1, 2, 3}}};
    for (int karten : {48, 40}) {
        for (bool joker : {false, true}) {
            if (karten == 40 && joker) continue;
            const Hostdeal d = Mischen(karten, joker, 7 + karten + joker);
            const int l = karten / 4;
            for (const auto& [eigener, von] : haende) {
                Tisch neu;
                neu.ports = t.ports;
                neu.Kartenzahl = karten;
                neu.Regeln.Joker = joker ? -1 : 0;
                SitzUmrechnungSetzen(neu, eigener);
                ASSERT_TRUE(VerarbeiteServerdaten(neu, eintritt, "Verte" + d.daten)) << karten << joker << eigener;
                for (int h = 1; h <= 4; ++h)
                    for (int k = 1; k <= l; ++k)
                        EXPECT_EQ(neu.Platz((h - 1) * l + k).Kartencode, d.codes[(von[h - 1] - 1) * l + k])
                            << karten << " own " << eigener << " hand " << h;
                for (int i = karten + 1; i <= 48; ++i) EXPECT_EQ(neu.Platz(i).Kartencode, 0);
            }
        }
    }
}

TEST_F(Client, ADealThatIsNoDeckOrComesAtTheWrongTimeIsRefused) {
    const Hostdeal d = Mischen(48, false, 3);
    auto mitCode = [&](int slot, const std::string& c) {
        std::string s = d.daten;
        s.replace(2 * (slot - 1), 2, c);
        return s;
    };
    // The code that slot 2 must not become: one more copy of slot 1's card.
    const std::string doppelt = std::to_string(d.codes[1]) + (d.codes[1] < 10 ? " " : "");
    const std::vector<std::string> falsch = {
        d.daten.substr(0, 95), d.daten + "1", mitCode(2, doppelt), mitCode(5, "26"), mitCode(5, "0 "),
        mitCode(5, "  "),      mitCode(5, " 5"), mitCode(5, "x1"),
    };
    Sitz(3);
    for (const std::string& v : falsch) {
        EXPECT_FALSE(Nachricht("Verte" + v)) << "[" << v << "]";
        for (int i = 1; i <= 48; ++i) ASSERT_EQ(t.Platz(i).Kartencode, 0) << "[" << v << "]";
    }
    // A joker deal while the joker rule is off, and a full deal in a game of 40.
    EXPECT_FALSE(Nachricht("Verte" + Mischen(48, true, 4).daten));
    t.Kartenzahl = 40;
    EXPECT_FALSE(Nachricht("Verte" + d.daten));
    t.Kartenzahl = 48;
    // Not in the middle of a game, and not before the own seat is known.
    t.Netz.Sitzungsstand = 2;
    EXPECT_FALSE(Nachricht("Verte" + d.daten));
    Tisch neu;
    EXPECT_FALSE(VerarbeiteServerdaten(neu, eintritt, "Verte" + d.daten));
    for (int i = 1; i <= 48; ++i) EXPECT_EQ(neu.Platz(i).Kartencode, 0);
}

// What the host writes is what the client reads: the rules of a host with
// every setting changed from the default, and its deal in a game of 40.
TEST_F(Client, TheHostsRulesAndDealAreReadAsWritten) {
    Einstellungen e;
    e.Solis = 0;
    e.Sopu_Fuchs = -1;
    e.Scharfer_Lumo = -1;
    e.Ende_bei = 999;
    e.Ende_nach = 999;
    e.Abr_Option = 1;
    e.Kontra = 0;
    e.KontraReZugelassen = 0;
    e.Limit = 3;
    e.Bockrunden = -1;
    ASSERT_TRUE(Nachricht("Einst" + EinstellungenText(e)));
    Einstellungen erwartet = Einstellungen{};
    for (int Einstellungen::*f : std::initializer_list<int Einstellungen::*>{&Einstellungen::Solis, &Einstellungen::Sopu_Fuchs, &Einstellungen::Scharfer_Lumo,
                                  &Einstellungen::Ende_bei, &Einstellungen::Ende_nach, &Einstellungen::Abr_Option,
                                  &Einstellungen::Kontra, &Einstellungen::KontraReZugelassen, &Einstellungen::Limit,
                                  &Einstellungen::Bockrunden})
        erwartet.*f = e.*f;
    EXPECT_TRUE(t.Einst == erwartet);
    ASSERT_EQ(t.Kartenzahl, 40);

    Tisch host;
    SaatZufall z(5);
    host.ports.zufall = &z;
    host.Einst = e;
    SpielregelnFestlegen(host);
    KartenMischen(host);
    Sitz(2);
    ASSERT_TRUE(Nachricht("Verte" + VerteilungText(host)));
    // The own hand is host seat 2's.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(t.Platz(k).Kartencode, host.Platz(10 + k).Kartencode);
}

// A host whose joker the second Dolle rule sorts out deals no joker; the
// client that took the same rules takes that deal and no other.
TEST_F(Client, AJokerTheRulesSortOutIsInNeitherDeal) {
    Einstellungen e;
    e.Joker = -1;
    e.HerzZehn = 0;
    ASSERT_TRUE(Nachricht("Einst" + EinstellungenText(e)));
    EXPECT_EQ(t.Einst.Joker, -1);
    EXPECT_EQ(t.Regeln.Joker, 0);

    Tisch host;
    SaatZufall z(6);
    host.ports.zufall = &z;
    host.Einst = e;
    SpielregelnFestlegen(host);
    KartenMischen(host);
    for (int i = 1; i <= 48; ++i) ASSERT_NE(host.Platz(i).Kartencode, JokerCode) << i;
    Sitz(2);
    EXPECT_FALSE(Nachricht("Verte" + Mischen(48, true, 4).daten));
    ASSERT_TRUE(Nachricht("Verte" + VerteilungText(host)));
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(t.Platz(k).Kartencode, host.Platz(12 + k).Kartencode);
}

// --- A card the host announces ----------------------------------------------------------------

// A dealt table of 48 cards on host seat 3, with the normal game's order.
struct Gespielt : Client {
    void SetUp() override {
        Client::SetUp();
        Sitz(3);
        const Hostdeal d = Mischen(48, false, 11);
        ASSERT_TRUE(Nachricht("Verte" + d.daten));
        SpielregelnFestlegen(t);
        KartenbesitzerSetzen(t);
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, 1);
        Stiche(t);
    }
    std::string KarteVon(int hostsitz, int slot) const {
        return "Karte" + std::to_string(hostsitz) + std::to_string(t.Platz(slot).Rangwert) + "#" +
               std::to_string(t.Platz(slot).Farbklasse);
    }
    // The first slot of the seat's hand holding the same card as the slot.
    int ErsterGleicher(int sitz, int slot) const {
        for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
            if (t.Platz(i).Rangwert == t.Platz(slot).Rangwert && t.Platz(i).Farbklasse == t.Platz(slot).Farbklasse)
                return i;
        return 0;
    }
};

TEST_F(Gespielt, ACardIsPlayedFromTheRotatedSeat) {
    // On host seat 3, host seat 1 sits opposite (3), host seat 4 left (2).
    struct Fall {
        int hostsitz, lokal;
    };
    for (const Fall f : {Fall{1, 3}, Fall{4, 2}, Fall{2, 4}}) {
        t.AmZug = f.lokal;
        const int slot = t.LetzterSlot(f.lokal);
        const int erwartet = ErsterGleicher(f.lokal, slot);
        ASSERT_TRUE(Nachricht(KarteVon(f.hostsitz, slot))) << f.hostsitz;
        EXPECT_NE(t.Platz(erwartet).Kartenort, ImBlatt) << f.hostsitz;
        EXPECT_EQ(t.StichKarten[t.StichKartenzahl], erwartet);
    }
}

TEST_F(Gespielt, ACardOfAnotherSeatOrNotInHandIsNotPlayed) {
    t.AmZug = 2;
    // Seat 4's card while seat 2 is to move; the own seat's; a card seat 2
    // does not hold.
    const int fremd = t.ErsterSlot(4);
    int fehlend = 0;
    for (int i = t.ErsterSlot(4); i <= t.LetzterSlot(4) && fehlend == 0; ++i)
        if (ErsterGleicher(2, i) == 0) fehlend = i;
    ASSERT_NE(fehlend, 0);
    const std::vector<std::string> falsch = {KarteVon(2, fremd), KarteVon(3, t.ErsterSlot(1)), KarteVon(4, fehlend),
                                             "Karte4" + std::to_string(t.Platz(t.ErsterSlot(2)).Rangwert) + "#9"};
    const auto blatt = t.Spielblatt;
    for (const std::string& n : falsch) {
        EXPECT_FALSE(Nachricht(n)) << n;
        EXPECT_EQ(t.StichKartenzahl, 0) << n;
        EXPECT_TRUE(t.Spielblatt == blatt) << n;
    }
}

// The pig holder's Karo ace carries the raised order value only after the
// computer player's refresh, which must come before the search.
TEST_F(Gespielt, AShownPigIsFoundAfterTheRefresh) {
    struct Auffrischen : Computerspieler {
        int KarteWaehlen(Tisch& t, int flag) override {
            if (flag != -1) return 0;
            for (int i = 1; i <= t.Kartenzahl; ++i)
                if (t.Platz(i).Kartencode == KaroAsCode && t.Platz(i).Kartenort == ImBlatt)
                    t.Platz(i).Rangwert = SchweinRang;
            return 0;
        }
    } rechner;
    t.ports.computer = &rechner;
    int as = 0;
    for (int i = 1; i <= 48 && as == 0; ++i)
        if (t.Platz(i).Kartencode == KaroAsCode && t.Platz(i).Besitzer != 1) as = i;
    ASSERT_NE(as, 0);
    const int sitz = t.Platz(as).Besitzer;
    t.AmZug = sitz;
    const int hostsitz = sitz == 2 ? 4 : sitz == 3 ? 1 : 2;
    ASSERT_TRUE(Nachricht("Karte" + std::to_string(hostsitz) + std::to_string(SchweinRang) + "#1"));
    EXPECT_EQ(t.Platz(ErsterGleicher(sitz, as)).Kartenort, ImStich);
}

// --- Waits ----------------------------------------------------------------------------------------

TEST_F(Client, AnAnswerThatCameBeforeTheWaitEndsItAtOnce) {
    Nachricht("SBerex");
    WarteAufServerBereit(t, 60);
    EXPECT_TRUE(bild.zeitBoxen.empty());
    EXPECT_EQ(uhr.Jetzt(), 0);
}

TEST_F(Client, ASilentHostBringsTheTimeOutBoxAndRetryWaitsTheFullTimeAgain) {
    bild.zeitAntworten = {4};
    Spaeter(100000, "SBerex");
    WarteAufServerBereit(t, 60);
    ASSERT_EQ(bild.zeitBoxen.size(), 1u);
    // Not before the limit is over, and the second limit from the Retry on.
    EXPECT_GT(bild.zeitBoxen[0], 60000);
    EXPECT_LE(bild.zeitBoxen[0], 60002);
    EXPECT_EQ(bild.letzteZeitBox, "Der Server antwortet nicht mehr!\nNochmal versuchen oder Programm beenden?");
    EXPECT_EQ(t.Netz.SitzBereit[1], -1);
    EXPECT_EQ(t.BeendenAngefordert, 0);
    EXPECT_EQ(bild.sofortBeendet, 0);
}

TEST_F(Client, AHostThatNeverStartsTheTableBringsTheTimeOutBoxToo) {
    Sitz(2);
    bild.zeitAntworten = {4};
    Spaeter(Startfrist * 1000 + 5000, "Vorha1");
    ClientAufStartWarten(t);
    ASSERT_EQ(bild.zeitBoxen.size(), 1u);
    EXPECT_GT(bild.zeitBoxen[0], Startfrist * 1000);
    EXPECT_EQ(t.Netz.Sitzungsstand, 2);
}

TEST_F(Client, CancelEndsTheProgramAtOnceOrThroughTheShutdown) {
    struct Fall {
        const char* name;
        std::function<void(Tisch&)> warten;
        bool herunterfahren;
    };
    const std::vector<Fall> faelle = {
        {"ServerBereit", [](Tisch& t) { WarteAufServerBereit(t, 60); }, false},
        {"Vorhand", [](Tisch& t) { WarteAufVorhand(t, 30); }, false},
        {"Ausspieler", [](Tisch& t) { WarteAufAusspieler(t, 120); }, false},
        {"Soloanfrage", [](Tisch& t) { WarteAufSoloanfrage(t, 120); }, true},
    };
    for (const Fall& f : faelle) {
        Tisch neu;
        Bildschirm b;
        Uhr u;
        b.uhr = &u;
        neu.ports.anzeige = &b;
        neu.ports.zeit = &u;
        f.warten(neu);
        EXPECT_EQ(b.zeitBoxen.size(), 1u) << f.name;
        EXPECT_EQ(neu.BeendenAngefordert, -1) << f.name;
        EXPECT_EQ(b.sofortBeendet, f.herunterfahren ? 0 : 1) << f.name;
        EXPECT_EQ(b.beendenGefragt, f.herunterfahren ? 1 : 0) << f.name;
    }
}

TEST_F(Client, NoToTheEndQuestionBringsTheTimeOutBoxBackAtOnce) {
    bild.zeitAntworten = {2, 4};
    bild.beendenAntworten = {false};
    Vorspiel(t);
    Spaeter(200000, "Solo?x");
    WarteAufSoloanfrage(t, 120);
    ASSERT_EQ(bild.zeitBoxen.size(), 2u);
    EXPECT_EQ(bild.zeitBoxen[1], bild.zeitBoxen[0]);
    EXPECT_EQ(bild.beendenGefragt, 1);
    EXPECT_EQ(t.Netz.SoloFrageErhalten, -1);
    EXPECT_EQ(t.BeendenAngefordert, 0);
}

TEST_F(Client, TheFirstPlayerWaitTakesOnlyAPlayerSentDuringIt) {
    Sitz(2);
    Nachricht("Vorha2");  // before the wait: cleared by it
    Spaeter(5000, "Vorha3");
    WarteAufVorhand(t, 30);
    EXPECT_EQ(t.AmZug, 2);
    EXPECT_EQ(uhr.Jetzt(), 5000);
    EXPECT_TRUE(bild.zeitBoxen.empty());
}

TEST_F(Client, TheClosingProgramEndsAWait) {
    uhr.Um(3000, [this] { t.BeendenAngefordert = -1; });
    WarteAufAusspieler(t, 120);
    EXPECT_TRUE(bild.zeitBoxen.empty());
    EXPECT_EQ(uhr.Jetzt(), 3000);
}

TEST_F(Client, TheAllReadyWaitEndsAtItsLimit) {
    // A client waits for "ABere" as long as for any host message, then asks.
    Handschlag(t);
    Spaeter(50000, "ABerex");
    WarteAufAlleBereit(t);
    EXPECT_EQ(t.Netz.AlleBereit, -1);
    EXPECT_TRUE(bild.zeitBoxen.empty());
    t.Netz.AlleBereit = 0;
    bild.zeitAntworten = {4};
    Spaeter(uhr.Jetzt() + Hostfrist * 1000LL + 40000, "ABerex");
    WarteAufAlleBereit(t);
    ASSERT_EQ(bild.zeitBoxen.size(), 1u);
    EXPECT_GT(bild.zeitBoxen[0], 50000 + Hostfrist * 1000LL);
    EXPECT_EQ(t.Netz.AlleBereit, -1);

    // The host stops waiting when everybody else has left.
    Tisch host;
    Uhr u;
    host.ports.zeit = &u;
    host.Netz.Netzspiel = host.Netz.IstServer = -1;
    host.Netz.SpielerVerbunden = 3;
    host.Mitspieler[2].IstComputer = host.Mitspieler[3].IstComputer = 0;
    u.Um(7000, [&host] { host.Netz.SpielerVerbunden = 1; });
    WarteAufAlleBereit(host);
    EXPECT_EQ(u.Jetzt(), 7000);
}

// Before it sends on, a host may wait for each of three players in turn for
// its full limit and its own player sit in a box a while: a client that
// waits for it meanwhile does not give the table up.
TEST_F(Client, EveryWaitForTheHostOutlastsWhatTheHostMayWaitFor) {
    constexpr long long spaet = 3LL * Antwortfrist + 30000;
    Sitz(2);
    t.Mitspieler[3].IstComputer = 0;
    t.Kartenzahl = 48;
    t.Regeln.Neunerwerfen = -1;
    long long um = 0;
    for (const char* n : {"SBerex", "ABerex", "Vorha1"}) Spaeter(um += spaet, n);
    ClientHandshake(t);
    EXPECT_EQ(t.Netz.Sitzungsstand, 2);
    t.Netz.HandGezeigt = -1;
    for (const char* n : {"Solo?x", "EVorh1"}) Spaeter(um += spaet, n);
    ClientVorSpiel(t);
    EXPECT_EQ(t.Netz.ErsterAusspielerErhalten, -1);
    Spaeter(um += spaet, "NoPasx");
    EinwerfenAbwarten(t);
    EXPECT_EQ(t.Netz.WerfenEntschieden, -1);
    EXPECT_TRUE(bild.zeitBoxen.empty()) << bild.zeitBoxen.front();
    EXPECT_EQ(t.BeendenAngefordert, 0);

    // A host silent for longer than that is asked about.
    t.Netz.Sitzungsstand = 0;
    t.Netz.SitzBereit[1] = 0;
    ClientHandshake(t);
    ASSERT_EQ(bild.zeitBoxen.size(), 1u);
    EXPECT_GT(bild.zeitBoxen[0] - um, Hostfrist * 1000LL);
    EXPECT_LE(bild.zeitBoxen[0] - um, Hostfrist * 1000LL + 2);
}

TEST_F(Client, TheHostsAnswerWaitPassesOverACardAnswer) {
    Tisch host;
    Uhr u;
    host.ports.zeit = &u;
    host.Netz.Netzspiel = host.Netz.IstServer = -1;
    host.Mitspieler[3].IstComputer = 0;
    host.Netz.SoloAntwort[3] = "Solo11";  // a stale answer is emptied first
    u.Um(1000, [&host] { host.Netz.SoloAntwort[3] = "Karte12"; });
    u.Um(2000, [&host] {
        EXPECT_EQ(host.Netz.SoloAntwortAusstehend, -1);
        host.Netz.SoloAntwort[3] = "Solo10 ";
    });
    WarteAufClientantwort(host, 3, "Solo1");
    EXPECT_EQ(host.Netz.SoloAntwort[3], "Solo10 ");
    EXPECT_EQ(u.Jetzt(), 2000);
    EXPECT_EQ(host.Netz.SoloAntwortAusstehend, 0);

    // A seat the computer took over ends the wait with an empty answer.
    u.Um(3000, [&host] { host.Mitspieler[3].IstComputer = -1; });
    WarteAufClientantwort(host, 3, "Solo1");
    EXPECT_TRUE(host.Netz.SoloAntwort[3].empty());
}

TEST_F(Client, TheEndQuestion) {
    bild.frageAntwort = 0;
    EXPECT_EQ(FrageObBeenden(t), 0);
    EXPECT_EQ(bild.frage, "Dozorudizo wirklich beenden?");
    bild.frageAntwort = -1;
    EXPECT_EQ(FrageObBeenden(t), -1);
}

// --- The client's steps of the game start ---------------------------------------------------------

TEST_F(Client, TheHandshakeSendsReadyAndWaitsForTheFirstPlayer) {
    Sitz(4);
    t.Mitspieler[2].IstComputer = 0;  // the host, from "Serve"
    Spaeter(1000, "SBerex");
    Spaeter(2000, "ABerex");
    Spaeter(3000, "Vorha1");
    ClientHandshake(t);
    ASSERT_EQ(netz.gesendet.size(), 1u);
    EXPECT_EQ(netz.gesendet[0], (std::pair<std::string, std::string>{"CBere", "x"}));
    EXPECT_EQ(t.Netz.Sitzungsstand, 2);
    EXPECT_EQ(t.AmZug, 2);
    EXPECT_EQ(t.Einst.Einsammeln, 0);
    EXPECT_EQ(t.Einst.Automatic, -1);
    EXPECT_EQ(t.Netz.Netzspiel, -1);
    EXPECT_TRUE(bild.zeitBoxen.empty());
}

TEST_F(Client, TheNameIsCheckedBeforeItIsSent) {
    struct Fall {
        std::string eigener;
        std::deque<std::string> eingaben;
        std::string gesendet;
        std::size_t boxen;
    };
    const std::vector<Fall> faelle = {
        {"jürgen", {}, "Jürgen", 0},
        {" jürgen\xc2\xa0", {}, "Jürgen", 0},  // the blanks at its ends go
        {"", {"anna"}, "Anna", 1},
        {"ÖTTO", {"Paul"}, "Paul", 1},        // equals seat 2 "ötto" in capitals
        {"Karl ", {"Paul"}, "Paul", 1},       // equals seat 4 but for the blank
        {"computerfan", {"Comp"}, "Comp", 1},  // begins with COMPUTER
        {"***", {"  ", "\xc2\xa0", " Berta "}, "Berta", 3},
        {"Otto", {"a~&~b", "", "Berta"}, "Berta", 3},
        {std::string(31, 'x'), {std::string(12, 'y')}, "Y" + std::string(8, 'y'), 1},  // cut to 9 as the dialog does
    };
    for (const Fall& f : faelle) {
        Tisch neu;
        Bildschirm b;
        Sender s;
        Uhr u;
        neu.ports.anzeige = &b;
        neu.ports.netz = &s;
        neu.ports.zeit = &u;
        neu.Netz.Netzspiel = neu.Netz.IstClient = -1;
        neu.Einst.Spielername = {"", f.eigener, "ötto", "Otto", "Karl"};
        b.namen = f.eingaben;
        u.Um(100, [&neu, this] { VerarbeiteServerdaten(neu, eintritt, "Name?x"); });
        u.Um(200, [&neu, this] { VerarbeiteServerdaten(neu, eintritt, "Vorha1"); });
        SitzUmrechnungSetzen(neu, 2);
        ClientAufStartWarten(neu);
        // A name the host would refuse is answered at once with the empty
        // one, so the host knows its question reached a client of ours;
        // the player's choice follows.
        std::vector<std::pair<std::string, std::string>> erwartet;
        if (f.boxen > 0) erwartet.emplace_back("Name:", "");
        erwartet.emplace_back("Name:", f.gesendet);
        EXPECT_EQ(s.gesendet, erwartet) << f.eigener;
        EXPECT_EQ(neu.Einst.Spielername[1], f.gesendet);
        EXPECT_EQ(b.namensBoxen.size(), f.boxen) << f.eigener;
        EXPECT_EQ(neu.Netz.Sitzungsstand, 2);
    }
}

// What the player types in the box after a clash passes the new-partie
// dialog's rule: ASCII letters and digits, a letter first, no reserved name,
// 13 characters at most. Letters outside the code page would reach the host
// as "?" and clash only there. Each refusal is the dialog's own text, and the
// box asks again.
TEST_F(Client, WhatIsTypedAfterAClashPassesTheNewPartieDialogsRule) {
    struct Fall {
        const char* was;
        std::string eingabe;
        std::string grund;  // the next box's text; empty: taken
        std::string name;
    };
    const std::string ungueltig = " ist ungültig! Bitte nur Buchstaben und Zahlen eingeben!\n"
                                  "Das erste Zeichen muß ein Buchstabe sein!";
    const Fall faelle[] = {
        {"Cyrillic letters", "\xd0\x91\xd0\xbe\xd1\x80\xd0\xb8\xd1\x81",
         "Der Name \xd0\x91\xd0\xbe\xd1\x80\xd0\xb8\xd1\x81" + ungueltig, "Berta"},
        {"an umlaut", "Jürgen", "Der Name Jürgen" + ungueltig, "Berta"},
        {"a blank inside", "Dora Lena", "Der Name Dora Lena" + ungueltig, "Berta"},
        {"a digit first", "9Otto", "Der Name 9Otto" + ungueltig, "Berta"},
        {"a reserved name", "Webmaster2", "Der Name Webmaster2" + ungueltig, "Berta"},
        {"the player's word", "Spieler7",
         "Spieler7 ist kein gülter Name bei Netzwerkspielen! Bitte wählen Sie einen anderen Namen!", "Berta"},
        {"fourteen characters", "Abcdefghijklmn", "Bitte nicht mehr als 13 Zeichen für Ihren Namen eingeben!", "Berta"},
        {"eleven characters", "Abcdefghijk", "", "Abcdefghi"},
        {"the blanks at its ends", " Paula ", "", "Paula"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        bild.namensBoxen.clear();
        t.Einst.Spielername = {"", "Otto", "Otto", "Computer3", "Computer4"};
        bild.namen = {f.eingabe, "Berta"};
        EXPECT_EQ(NamePruefen(t), f.name);
        ASSERT_EQ(bild.namensBoxen.size(), f.grund.empty() ? 1u : 2u);
        if (!f.grund.empty()) {
            EXPECT_EQ(bild.namensBoxen[1], f.grund);
        }
    }
}

// The host asks again after the client's name went out: it did not take the
// name, for a reason the client's own check may not see (a clash of letters
// the wire turns into "?"). The player is asked; the refused name never goes
// out again by itself, as often as the host refuses.
TEST_F(Client, ANameTheHostRefusedIsNotSentAgainUnasked) {
    t.Einst.Spielername = {"", "Boris", "Anna", "Computer3", "Computer4"};
    SitzUmrechnungSetzen(t, 2);
    bild.namen = {"Boris", "Berta"};
    Spaeter(100, "Name?x");
    Spaeter(200, "Name?x");
    Spaeter(300, "Name?x");
    Spaeter(400, "Vorha1");
    ClientAufStartWarten(t);
    const std::vector<std::pair<std::string, std::string>> erwartet = {
        {"Name:", "Boris"}, {"Name:", ""}, {"Name:", "Boris"}, {"Name:", ""}, {"Name:", "Berta"}};
    EXPECT_EQ(netz.gesendet, erwartet);
    const std::string frage = "Der Spielername Boris wird bereits verwendet oder ist ungültig!\r\n"
                              "Bitte einen anderen Namen wählen!";
    EXPECT_EQ(bild.namensBoxen, (std::vector<std::string>{frage, frage})) << "the player typed it again himself";
    EXPECT_EQ(t.Einst.Spielername[1], "Berta");
    EXPECT_EQ(t.Netz.Sitzungsstand, 2);
}

TEST_F(Client, BeforePlayTheSoloQuestionIsAnsweredAndAHostSoloTaken) {
    Sitz(2);
    const Hostdeal d = Mischen(48, false, 21);
    ASSERT_TRUE(Nachricht("Verte" + d.daten));
    SpielregelnFestlegen(t);
    KartenbesitzerSetzen(t);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    t.Netz.HandGezeigt = -1;
    Vorspiel(t);
    // The host asks, then host seat 4 (local 3) plays a Buben-Solo; host seat 1 leads.
    Spaeter(1000, "Solo?x");
    Spaeter(2000, "Vorbe45");
    Spaeter(3000, "EVorh4");
    ClientVorSpiel(t);
    EXPECT_EQ(bild.soloFragen, 1);
    ASSERT_FALSE(netz.gesendet.empty());
    EXPECT_EQ(netz.gesendet[0], (std::pair<std::string, std::string>{"Antwo", "Solo10 "}));
    EXPECT_EQ(t.SoloSpiel, -1);
    EXPECT_EQ(t.Spielart, 5);
    EXPECT_EQ(t.Spieler[3].Partei, Solist);
    EXPECT_EQ(t.AmZug, 3);
    // Every Bube is trump now.
    for (int i = 1; i <= 48; ++i)
        if (t.Platz(i).Kartenart == Bube) {
            EXPECT_EQ(t.Platz(i).Farbklasse, 5);
        }
}

TEST_F(Client, ASoloReportedBeforeAnyQuestionIsNotAsked) {
    Sitz(3);
    Vorspiel(t);
    t.Netz.HandGezeigt = -1;
    Spaeter(1000, "Vorbe18");
    Spaeter(2000, "EVorh1");
    ClientVorSpiel(t);
    EXPECT_EQ(bild.soloFragen, 0);
    EXPECT_TRUE(netz.gesendet.empty());
    EXPECT_EQ(t.Netz.NetzSolospieler, 3);
}

TEST_F(Client, TheNextGameTimerStartsOnlyWhatWasAskedFor) {
    t.Netz.WeiterOption = 0;
    WeiteroptionTick(t);
    EXPECT_EQ(t.Spielnummer, 0);
    // Not outside a client's network game.
    t.Netz.WeiterOption = 2;
    t.Netz.IstClient = 0;
    WeiteroptionTick(t);
    EXPECT_EQ(t.Netz.WeiterOption, 2);
    EXPECT_EQ(t.Spielnummer, 0);
    t.Netz.IstClient = -1;
    WeiteroptionTick(t);
    EXPECT_EQ(t.Netz.WeiterOption, 0);
    EXPECT_EQ(t.Spielnummer, 1);
    // A new partie clears the totals first, without asking on a client.
    t.Mitspieler[2].Gesamtpunkte = 50;
    t.Spielnummer = 7;
    t.Netz.WeiterOption = 1;
    WeiteroptionTick(t);
    EXPECT_EQ(t.Netz.WeiterOption, 0);
    EXPECT_EQ(t.Mitspieler[2].Gesamtpunkte, 0);
    EXPECT_EQ(t.Spielnummer, 1);
    EXPECT_TRUE(bild.frage.empty());
}

}  // namespace
}  // namespace dozo
