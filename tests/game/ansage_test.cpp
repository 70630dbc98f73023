/*
 * Tests the announcement rules: the deadlines for Kontra/Re and limit bids, the marriage windows,
 * the factor doubling, limit stages and their wire form, the human's menu clicks, and the
 * conversion of announcements once a solo is fixed. Tafel wires four recording doubles into
 * Tisch.ports before each case. Aufnahme records icons and boxes, Tonband sound clips, Sender
 * outgoing messages, and Entscheider hands out scripted computer decisions. Calls that pass -1 as
 * the forced answer must not consult Entscheider; otherwise its empty queue fails the test.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/ansage.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

class Aufnahme : public Anzeige {
public:
    // Encodes each icon as seat * 100 + kind, so 201 is seat 2, kind 1.
    int IconSetzen(Tisch&, int sitz, int art) override {
        icons.push_back(sitz * 100 + art);
        return 0;
    }
    // Title and text joined by "|" so a single string comparison checks both.
    void InfoMitTitel(const Tisch&, int icon, const std::string& titel, const std::string& text) override {
        boxen.push_back(titel + "|" + text);
    }
    void InfoZeigen(const Tisch&, const std::string& text, int) override { boxen.push_back(text); }
    std::vector<int> icons;  // seat * 100 + kind
    std::vector<std::string> boxen;
};

class Tonband : public Ton {
public:
    void Abspielen(int clip, bool warten) override { clips.push_back(clip); }
    std::vector<int> clips;
};

class Sender : public Netz {
public:
    // Records the target seat, tag and data as "seat:tagdata" and reports success with -1.
    int SendeServerdaten(Tisch&, int sitz, const std::string& tag, const std::string& daten) override {
        gesendet.push_back(std::to_string(sitz) + ":" + tag + daten);
        return -1;
    }
    // A client sends only to the host, recorded as "host:tagdata".
    int SendeClientdaten(Tisch&, const std::string& tag, const std::string& daten) override {
        gesendet.push_back("host:" + tag + daten);
        return -1;
    }
    std::vector<std::string> gesendet;
};

// Decisions from a script; a call the script did not expect fails the test.
class Entscheider : public Computerspieler {
public:
    int KontraReEntscheiden(Tisch&, int sitz) override { return Naechste(kontraRe, "KontraRe", sitz); }
    int LimitEntscheiden(Tisch&, int sitz) override { return Naechste(limit, "Limit", sitz); }
    std::deque<int> kontraRe, limit;

private:
    // Returns 0 for an unexpected call after failing the test, so the code under test takes the
    // no-announcement path.
    int Naechste(std::deque<int>& q, const char* was, int sitz) {
        if (q.empty()) {
            ADD_FAILURE() << "unexpected " << was << " decision for seat " << sitz;
            return 0;
        }
        const int w = q.front();
        q.pop_front();
        return w;
    }
};

// A normal game in the first trick: Re at seats 1 and 3, Kontra at 2 and 4.
struct Tafel {
    Aufnahme anz;
    Tonband ton;
    Sender netz;
    Entscheider rechner;
    Tisch t;
    // All ports are set so that no test reaches a missing port; sound is off unless a case turns
    // it on.
    Tafel() {
        t.ports.anzeige = &anz;
        t.ports.ton = &ton;
        t.ports.netz = &netz;
        t.ports.computer = &rechner;
        t.Einst.Sprachausgabe = 0;
        t.Kartenzahl = 48;
        // Same layout as Re13 in the settlement tests: Partei 2 for Re at seats 1 and 3, and 1 for
        // Kontra at seats 2 and 4.
        const int partei[5] = {0, 2, 1, 2, 1};
        for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = partei[s];
        // One card lies in the current trick, so the game counts as started.
        t.StichKartenzahl = 1;
    }
};

TEST(Ansagefristen, DeadlinesAsTrickNumbers) {
    struct Fall {
        int frist;
        int fertig;
        int erlaubt;
    };
    // An announcement is allowed while FertigeStiche is below the deadline: with deadline 5 it is
    // allowed at 4 and refused at 5. The same rule holds for Kontra/Re and for limits and for
    // every seat.
    const Fall faelle[] = {
        {1, 0, -1},  // before the first card and during the first trick
        {1, 1, 0},   // not once the first trick is complete
        {5, 4, -1},
        {5, 5, 0},
        {3, 2, -1},
        {3, 3, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.frist) + "/" + std::to_string(f.fertig));
        Tafel a;
        a.t.Regeln.Kontra = f.frist;
        a.t.Regeln.Limit = f.frist;
        a.t.FertigeStiche = f.fertig;
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(KontraReErlaubt(a.t, s), f.erlaubt);
            EXPECT_EQ(LimitErlaubt(a.t, s), f.erlaubt);
        }
    }
}

// In this test the Kontra and limit deadlines are both 1.
TEST(Ansagefristen, MarriageWindow) {
    struct Fall {
        const char* name;
        int klaerung;
        int fertig;
        std::array<int, 5> erlaubt;
    };
    // Deadline 1; seat 2 announced the marriage; seat 3 won the clarifying trick 2.
    const Fall faelle[] = {
        {"undecided marriage: only the marriage player, whatever the trick", 0, 6, {0, 0, -1, 0, 0}},
        {"undecided marriage in the first trick", 0, 0, {0, 0, -1, 0, 0}},
        {"clarified in trick 2: the partner during trick 3", 2, 2, {0, 0, 0, -1, 0}},
        {"clarified in trick 2: the partner during trick 4", 2, 3, {0, 0, 0, -1, 0}},
        {"clarified in trick 2: the window closes after trick 4", 2, 4, {0, 0, 0, 0, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tafel a;
        Tisch& t = a.t;
        t.Regeln.Kontra = 1;
        t.Regeln.Limit = 1;
        t.HochzeitAktiv = -1;
        // Before clarification every seat but the marriage player has Partei 0. After it, seats 2
        // and 3 are Re (2) and seats 1 and 4 Kontra (1).
        for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = s == 2 ? 2 : (f.klaerung ? 1 : 0);
        if (f.klaerung) {
            t.Spieler[3].Partei = 2;
            t.Hochzeitspartner = 3;
        }
        // Worked example: with Klaerungsstich 2 and deadline 1, partner seat 3 may announce at
        // FertigeStiche 2 and 3 but not at 4. The marriage player loses the right once the
        // marriage is clarified.
        t.Klaerungsstich = f.klaerung;
        t.FertigeStiche = f.fertig;
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(KontraReErlaubt(t, s), f.erlaubt[s]) << "seat " << s;
            EXPECT_EQ(LimitErlaubt(t, s), f.erlaubt[s]) << "seat " << s;
        }
    }
}

// With the rules off, and after the last trick, nobody announces: the
// marriage player and partner are no exception, and nothing is logged.
TEST(Ansagefristen, NoAnnouncementWhenSwitchedOffOrAfterTheLastTrick) {
    struct Fall {
        const char* name;
        int kontraRe, limit, fertig;
    };
    const Fall faelle[] = {
        {"Kontra/Re and limits switched off", 0, 0, 3},
        {"after the last trick", -1, -1, 12},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tafel a;
        Tisch& t = a.t;
        t.Regeln.KontraReZugelassen = f.kontraRe;
        t.Regeln.LimitZugelassen = f.limit;
        t.Regeln.Kontra = 5;
        t.Regeln.Limit = 5;
        t.HochzeitAktiv = -1;  // seat 1 (Re) announced a marriage that nobody joined
        for (int s = 2; s <= 4; ++s) t.Spieler[s].Partei = 0;
        t.FertigeStiche = f.fertig;
        // No card in the current trick, so nothing counts as played into a new trick.
        t.StichKartenzahl = 0;
        // Copied so the test can prove that no announcement was logged.
        const auto protokoll = t.Protokoll;
        EXPECT_EQ(KontraReErlaubt(t, 1), 0);
        EXPECT_EQ(LimitErlaubt(t, 1), 0);
        KontraGebenKlick(t);
        LimitKlick(t, 90);
        // Even a forced Kontra/Re and an explicit stage 3 are refused.
        EXPECT_EQ(KontraReAnsagen(t, 1, -1), 0);
        LimitAnsagen(t, 1, 3);
        EXPECT_EQ(t.Ansagefaktor, 1);
        EXPECT_EQ(t.Spieler[1].ReAngesagt, 0);
        // 120 is the value of a seat without a bid.
        EXPECT_EQ(t.Spieler[1].Limitgebot, 120);
        EXPECT_EQ(t.LimitAngesagt, 0);
        EXPECT_EQ(t.Protokoll, protokoll);
        EXPECT_TRUE(a.anz.icons.empty());
        AnsagemenuesAktualisieren(t);
        EXPECT_EQ(t.Menues.KontraGeben.Aktiv, 0);
        EXPECT_EQ(t.Menues.Limit.Aktiv, 0);
    }
}

// FertigeStiche 2 puts log entries into Protokoll[3], the trick in progress. Each party can double
// the factor once: 1 to 2 for Kontra, then 2 to 4 for Re. The second announcement of a side
// returns 0 and leaves its flag unset.
TEST(KontraReAnsagen, FactorDoublesOncePerSide) {
    Tafel a;
    Tisch& t = a.t;
    t.FertigeStiche = 2;
    t.Einst.Boxen = -1;
    EXPECT_EQ(t.Ansagefaktor, 1);
    EXPECT_EQ(KontraReAnsagen(t, 2, -1), -1);
    EXPECT_EQ(t.Ansagefaktor, 2);
    EXPECT_EQ(t.Spieler[2].KontraAngesagt, -1);
    EXPECT_EQ(t.Spieler[2].GezeigtePartei, 1);
    EXPECT_EQ(t.Protokoll[3].ProtokollKontra, 2);
    // Passing -1 forces the announcement; the Entscheider queue is empty, so a call to it would
    // fail the test.
    EXPECT_EQ(KontraReAnsagen(t, 4, -1), 0);  // a second Kontra of the Kontra party
    EXPECT_EQ(t.Ansagefaktor, 2);
    EXPECT_EQ(t.Spieler[4].KontraAngesagt, 0);
    EXPECT_EQ(KontraReAnsagen(t, 3, -1), -1);
    EXPECT_EQ(t.Ansagefaktor, 4);
    EXPECT_EQ(t.Spieler[3].ReAngesagt, -1);
    EXPECT_EQ(t.Spieler[3].GezeigtePartei, 2);
    EXPECT_EQ(t.Protokoll[3].ProtokollRe, 3);
    EXPECT_EQ(KontraReAnsagen(t, 1, -1), 0);
    EXPECT_EQ(t.Ansagefaktor, 4);
    // Seat 2's kind 1 and seat 3's kind 11 under Aufnahme's encoding; the refused announcements
    // add no icon.
    EXPECT_EQ(a.anz.icons, (std::vector<int>{201, 311}));
    EXPECT_EQ(a.anz.boxen,
              (std::vector<std::string>{"Kontra-Ansage!|Spieler2 gibt Kontra!", "RE-Ausruf!|Spieler3 ruft Re aus!"}));
    // The human is Re: his item shows his side has announced.
    EXPECT_EQ(t.Menues.KontraGeben, (Menueeintrag{0, 0, "Re ausgerufen"}));
}

TEST(KontraReAnsagen, TheComputerDecidesUnlessForced) {
    for (int antwort : {-1, 0}) {
        Tafel a;
        Tisch& t = a.t;
        a.rechner.kontraRe = {antwort};
        // Without a forced answer, the computer's decision is used unchanged for the return value,
        // the seat's flag and the factor.
        EXPECT_EQ(KontraReAnsagen(t, 4), antwort);
        EXPECT_EQ(t.Spieler[4].KontraAngesagt, antwort);
        EXPECT_EQ(t.Ansagefaktor, antwort ? 2 : 1);
        EXPECT_TRUE(a.rechner.kontraRe.empty());
    }
}

TEST(KontraReAnsagen, SoundAndNetwork) {
    Tafel a;
    Tisch& t = a.t;
    t.Einst.Sprachausgabe = -1;
    t.Einst.Boxen = 0;
    t.Netz.Netzspiel = -1;
    t.Netz.IstServer = -1;
    // Seat 4 stays a computer player, so the server sends the announcement to seat 2 only, the one
    // remote human other than announcing seat 3.
    t.Mitspieler[2].IstComputer = 0;  // seats 2 and 3 are remote humans
    t.Mitspieler[3].IstComputer = 0;
    KontraReAnsagen(t, 3, -1);
    EXPECT_EQ(a.ton.clips, (std::vector<int>{3, 11}));  // seat 3's voice, then "Re"
    // The tag "Kontr" followed by the announcing seat, sent for a Re as well.
    EXPECT_EQ(a.netz.gesendet, std::vector<std::string>{"2:Kontr3"});
    // Einst.Boxen 0 suppresses the info box even though an announcement happened.
    EXPECT_TRUE(a.anz.boxen.empty());
}

TEST(KontraReAnsagen, ReInASoloRevealsNoParty) {
    Tafel a;
    Tisch& t = a.t;
    t.SoloSpiel = -1;
    for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = s == 3 ? 3 : 1;
    KontraReAnsagen(t, 3, -1);
    EXPECT_EQ(t.Spieler[3].ReAngesagt, -1);
    // In a solo, Re is still recorded, but GezeigtePartei stays 0 and shows no side.
    EXPECT_EQ(t.Spieler[3].GezeigtePartei, 0);
}

TEST(LimitAnsagen, StagesCaptionsAndLog) {
    struct Fall {
        int stufe;
        int gebot;
        int icon;
        std::string text;
        std::string box;
        std::vector<int> clips;
    };
    // The bid in eyes is 30 times the stage, with stage 0 meaning kein Stich. The second clip
    // depends on the stage; the first is the announcing seat's voice.
    const Fall faelle[] = {
        {3, 90, 8, "Limitgebot (keine 90)", "Limit-Ansage!|Spieler2 sagt ein Limit von 90 an.", {2, 6}},
        {2, 60, 7, "Limitgebot (keine 60)", "Limit-Ansage!|Spieler2 sagt ein Limit von 60 an.", {2, 5}},
        {1, 30, 6, "Limitgebot (keine 30)", "Limit-Ansage!|Spieler2 sagt ein Limit von 30 an.", {2, 4}},
        {0, 0, 12, "Limitgebot (kein Stich)", "Limit-Ansage!|Spieler2 sagt SCHWARZ an.", {2, 7}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stufe);
        Tafel a;
        Tisch& t = a.t;
        t.Einst.Sprachausgabe = -1;
        // One finished trick, so the bid is logged in Protokoll[2] as {0, seat, bid}.
        t.FertigeStiche = 1;
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = -1;
        t.Mitspieler[3].IstComputer = 0;
        a.rechner.limit = {f.stufe};
        LimitAnsagen(t, 2);
        EXPECT_EQ(t.Spieler[2].Limitgebot, f.gebot);
        EXPECT_EQ(t.LimitAngesagt, -1);
        EXPECT_EQ(t.Protokoll[2].ProtokollLimit, (std::array<int, 3>{0, 2, f.gebot}));
        EXPECT_EQ(t.Menues.Limit, (Menueeintrag{0, 0, f.text}));
        // Only the sub-item of the chosen stage is marked, with -1.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t.Menues.Unter[i].Markiert, i == f.stufe ? -1 : 0);
        EXPECT_EQ(a.anz.icons, std::vector<int>{200 + f.icon});
        EXPECT_EQ(a.anz.boxen, std::vector<std::string>{f.box});
        EXPECT_EQ(a.ton.clips, f.clips);
        // The stage, not the bid in eyes, goes over the wire: tag "Limit", seat 2, then the stage
        // digit, to remote human seat 3.
        EXPECT_EQ(a.netz.gesendet, std::vector<std::string>{"3:Limit2" + std::to_string(f.stufe)});
        // One bid per game.
        LimitAnsagen(t, 4, 3);
        EXPECT_EQ(t.Spieler[4].Limitgebot, 120);
    }
}

// Stages outside 0 to 3 are ignored, whether the computer chose them or the caller passed them:
// the flag stays 0 and the bid stays 120.
TEST(LimitAnsagen, OnlyStagesZeroToThreeAreBids) {
    for (int stufe : {4, 5, -1, 99}) {
        SCOPED_TRACE(stufe);
        {
            Tafel a;  // from the computer player
            a.rechner.limit = {stufe};
            LimitAnsagen(a.t, 2);
            EXPECT_EQ(a.t.LimitAngesagt, 0);
            EXPECT_EQ(a.t.Spieler[2].Limitgebot, 120);
        }
        {
            Tafel a;  // from outside
            LimitAnsagen(a.t, 2, stufe);
            EXPECT_EQ(a.t.LimitAngesagt, 0);
            EXPECT_EQ(a.t.Spieler[2].Limitgebot, 120);
        }
    }
}

// Only a single character from 0 to 3 is a stage. Empty text, a sign, a space, a second digit or
// trailing characters all give nullopt.
TEST(LimitAnsagen, ReceivedStageIsOneDigitZeroToThree) {
    const std::pair<std::string, std::optional<int>> faelle[] = {
        {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"", std::nullopt}, {"4", std::nullopt}, {"x", std::nullopt},
        {"12", std::nullopt}, {"-1", std::nullopt}, {" 1", std::nullopt}, {"3#", std::nullopt},
    };
    for (const auto& [text, stufe] : faelle) EXPECT_EQ(LimitstufeLesen(text), stufe) << '"' << text << '"';
}

// 60 eyes is stage 2: icon 107 is seat 1, kind 7, the same kind stage 2 gives in
// StagesCaptionsAndLog. As a client the human sends "Limit2" to the host. His own bid plays no
// clip and shows no box.
TEST(LimitKlick, TheHumansBidIsSilentAndTravelsAsItsStage) {
    Tafel a;
    Tisch& t = a.t;
    t.Einst.Sprachausgabe = -1;
    t.Netz.Netzspiel = -1;
    t.Netz.IstClient = -1;
    t.AmZug = 1;
    LimitKlick(t, 60);
    EXPECT_EQ(t.Spieler[1].Limitgebot, 60);
    EXPECT_EQ(t.Protokoll[1].ProtokollLimit, (std::array<int, 3>{0, 1, 60}));
    EXPECT_EQ(t.Menues.Limit, (Menueeintrag{0, 0, "Limitgebot (keine 60)"}));
    EXPECT_EQ(a.anz.icons, std::vector<int>{107});
    EXPECT_TRUE(a.ton.clips.empty());
    EXPECT_TRUE(a.anz.boxen.empty());
    EXPECT_EQ(a.netz.gesendet, std::vector<std::string>{"host:Limit2"});
}

TEST(MenschAnsage, NotOnTheMoveInANetworkGame) {
    Tafel a;
    Tisch& t = a.t;
    t.Netz.Netzspiel = -1;
    // Seat 1, the human, is not on the move, so both clicks only explain why in a box and change
    // nothing.
    t.AmZug = 3;
    KontraGebenKlick(t);
    LimitKlick(t, 90);
    EXPECT_EQ(a.anz.boxen,
              (std::vector<std::string>{
                  "Kontra/Re können Sie beim Netzwerkspiel erst ansagen, wenn Sie am Spiel sind!",
                  "Limitansagen sind beim Netzwerkspiel nur möglich, wenn Sie am Spiel sind!"}));
    EXPECT_EQ(t.Ansagefaktor, 1);
    EXPECT_EQ(t.LimitAngesagt, 0);
}

TEST(MenschAnsage, KontraOnceAndTheItemFollows) {
    Tafel a;
    Tisch& t = a.t;
    // This makes the human Kontra and seat 2 Re, so his click is a Kontra.
    t.Spieler[1].Partei = 1;
    t.Spieler[2].Partei = 2;
    AnsagemenuesAktualisieren(t);
    EXPECT_EQ(t.Menues.KontraGeben.Aktiv, -1);
    EXPECT_EQ(t.Menues.Limit.Aktiv, -1);
    KontraGebenKlick(t);
    EXPECT_EQ(t.Spieler[1].KontraAngesagt, -1);
    EXPECT_EQ(t.Protokoll[1].ProtokollKontra, 1);
    EXPECT_EQ(t.Menues.KontraGeben, (Menueeintrag{0, 0, "Kontra gegeben"}));
    EXPECT_EQ(a.anz.icons, std::vector<int>{101});
    // The repeated click leaves the factor at 2 and is not turned into a Re.
    KontraGebenKlick(t);  // a click that comes anyway
    EXPECT_EQ(t.Ansagefaktor, 2);
    EXPECT_EQ(t.Spieler[1].ReAngesagt, 0);
    AnsagemenuesAktualisieren(t);
    EXPECT_EQ(t.Menues.KontraGeben.Aktiv, 0);
    // After the deadline the items close.
    t.FertigeStiche = 5;
    // The limit item closes at 5 finished tricks under the Tafel's default deadlines.
    AnsagemenuesAktualisieren(t);
    EXPECT_EQ(t.Menues.Limit.Aktiv, 0);
}

// When the solo is fixed, seat 3 becomes the soloist (Partei 3) and the others form Kontra (1), so
// each announcement changes to the other word. Flags, icon kinds (1 and 11) and log entries swap
// together, and each conversion shows its own box.
TEST(KontraReUmwandeln, ASoloTurnsAnnouncementsRound) {
    Tafel a;
    Tisch& t = a.t;
    // Seat 3 announced Kontra in trick 1 and seat 2 Re in trick 2; then seat
    // 3's solo is fixed.
    t.Spieler[3].KontraAngesagt = -1;
    t.Protokoll[1].ProtokollKontra = 3;
    // The icon entry is {kind, seat, trick}; only its kind changes in the conversion.
    t.Symbolliste[17] = Symbol{1, 3, 1};
    t.Spieler[2].ReAngesagt = -1;
    t.Protokoll[2].ProtokollRe = 2;
    t.Symbolliste[9] = Symbol{11, 2, 2};
    t.SoloSpiel = -1;
    for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = s == 3 ? 3 : 1;
    // After the conversion, seat 3's Kontra is a Re and seat 2's Re a Kontra.
    KontraReUmwandeln(t);
    EXPECT_EQ(t.Spieler[3].ReAngesagt, -1);
    EXPECT_EQ(t.Spieler[3].KontraAngesagt, 0);
    EXPECT_EQ(t.Spieler[2].KontraAngesagt, -1);
    EXPECT_EQ(t.Spieler[2].ReAngesagt, 0);
    EXPECT_EQ(t.Symbolliste[17], (Symbol{11, 3, 1}));
    EXPECT_EQ(t.Symbolliste[9], (Symbol{1, 2, 2}));
    EXPECT_EQ(t.Protokoll[1].ProtokollRe, 3);
    EXPECT_EQ(t.Protokoll[1].ProtokollKontra, 0);
    EXPECT_EQ(t.Protokoll[2].ProtokollKontra, 2);
    EXPECT_EQ(t.Protokoll[2].ProtokollRe, 0);
    EXPECT_EQ(a.anz.boxen,
              (std::vector<std::string>{
                  "Kontra/Re-Umwandlung!|Das bereits von 2angesagte Re wird jetzt in ein Kontra umgewandelt!",
                  "Kontra/Re-Umwandlung!|Das bereits vom Solospieler 3angesagte Kontra wird jetzt in ein Re "
                  "umgewandelt!"}));
    // The human plays Kontra and Kontra has been announced.
    EXPECT_EQ(t.Menues.KontraGeben, (Menueeintrag{0, 0, "Kontra gegeben"}));
}

// No Symbolliste entry was set, yet the log entry and the human's menu item still follow the
// conversion.
TEST(KontraReUmwandeln, TheLogFollowsWithoutAnIconList) {
    Tafel a;
    Tisch& t = a.t;
    t.Spieler[1].KontraAngesagt = -1;
    t.Protokoll[1].ProtokollKontra = 1;
    t.SoloSpiel = -1;
    for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = s == 1 ? 3 : 1;
    KontraReUmwandeln(t);
    EXPECT_EQ(t.Protokoll[1].ProtokollRe, 1);
    EXPECT_EQ(t.Protokoll[1].ProtokollKontra, 0);
    EXPECT_EQ(t.Menues.KontraGeben, (Menueeintrag{0, 0, "Re ausgerufen"}));
}

// SoloSpiel is 0, so an existing Re stays as it is and no box appears.
TEST(KontraReUmwandeln, NothingWithoutASolo) {
    Tafel a;
    Tisch& t = a.t;
    t.Spieler[2].ReAngesagt = -1;
    KontraReUmwandeln(t);
    EXPECT_EQ(t.Spieler[2].ReAngesagt, -1);
    EXPECT_TRUE(a.anz.boxen.empty());
}

// FertigeStiche 1 and Klaerungsstich 1 with deadline 1 fall inside the partner's window.
TEST(KontraReErlaubt, TheHumanPartnerOfAMarriageAnnouncesRe) {
    Tafel a;
    Tisch& t = a.t;
    t.HochzeitAktiv = -1;
    t.Klaerungsstich = 1;
    t.Hochzeitspartner = 1;
    t.FertigeStiche = 1;
    t.Regeln.Kontra = 1;
    // His Kontra of the first trick was turned into Re at the clarification.
    t.Spieler[1].ReAngesagt = -1;
    t.Protokoll[1].ProtokollKontra = 1;
    // Besides answering, the check also updates the human's menu text and moves his logged
    // first-trick entry from Kontra to Re.
    EXPECT_EQ(KontraReErlaubt(t, 1), -1);
    EXPECT_EQ(t.Menues.KontraGeben.Text, "Re ausgerufen");
    EXPECT_EQ(t.Protokoll[1].ProtokollRe, 1);
    EXPECT_EQ(t.Protokoll[1].ProtokollKontra, 0);
}

}  // namespace
