// The host's parser of the messages from its clients.
#include <gtest/gtest.h>

#include <sstream>

#include "net/hostparser.h"
#include "netzhilfen.h"

namespace dozo {
namespace {

// A host table in the middle of its first trick: seats 2..4 are remote
// humans, seat 3 is to move. Seat 3 holds one copy of the Herz-Dame (order
// 16, class 2) in slot 26 and has played the other (slot 25); seat 2 holds a
// card (32, 3) in slot 5. No other slot matches anything sent below.
struct Parser : ::testing::Test {
    Tisch t;
    // The questions open toward each seat's connection, as the port keeps them.
    std::array<int, 5> fragen{};
    test::Zeuge a;
    test::Schreiber n;
    void SetUp() override {
        fragen = {};
        t.ports.anzeige = &a;
        t.ports.netz = &n;
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = -1;
        t.Netz.Sitzungsstand = 2;
        for (int s = 2; s <= 4; ++s) t.Mitspieler[s].IstComputer = 0;
        t.Einst.Spielername = {"", "Gastgeber", "Anna", "Bert", "Cora"};
        t.Einst.Sprachausgabe = 0;
        t.Einst.Boxen = 0;
        t.Regeln.KontraReZugelassen = -1;
        t.Regeln.LimitZugelassen = -1;
        t.Spieler[1].Partei = t.Spieler[2].Partei = RePartei;
        t.Spieler[3].Partei = t.Spieler[4].Partei = KontraPartei;
        for (int i = 1; i <= 48; ++i) t.Platz(i) = Kartenplatz{1, ImBlatt, (i - 1) / 12 + 1, 4, 1, 2, 0};
        t.Platz(25) = Kartenplatz{3, Gespielt, 3, 2, Dame, 16, 3};
        t.Platz(26) = Kartenplatz{3, ImBlatt, 3, 2, Dame, 16, 3};
        t.Platz(5) = Kartenplatz{12, ImBlatt, 2, 3, As, 32, 11};
        t.AmZug = 3;
    }
    // What a refused message must leave as it was.
    std::string Zustand() const {
        std::ostringstream o;
        const Netzwerte& w = t.Netz;
        for (int s = 1; s <= 4; ++s)
            o << s << ':' << w.SoloAntwort[s] << '|' << w.EmpfangeneKarte[s] << '|' << w.HochzeitAntwort[s] << '|'
              << w.SitzBereit[s] << '|' << fragen[s] << '|' << t.Einst.Spielername[s] << '|'
              << t.Spieler[s].KontraAngesagt << t.Spieler[s].ReAngesagt << t.Spieler[s].Limitgebot << ';';
        o << w.WerferSitz << '|' << w.AlleBereit << '|' << t.ports.chatverlauf->Text() << '|'
          << n.gesendet.size() << '|' << n.chat.size() << '|' << a.status.size();
        return o.str();
    }
};

TEST_F(Parser, AngenommeneNachrichten) {
    struct Fall {
        int sitz;
        std::string nachricht;
        int fragen;  // open questions of the seat before
        std::function<void(Tisch&)> vorher;
        std::function<void(const Tisch&, const test::Schreiber&)> pruefen;
    };
    const auto nichts = [](Tisch&) {};
    const Fall faelle[] = {
        {3, "Karte116#2", KartenFrage, nichts,
         [](const Tisch& t, auto&) {
             EXPECT_EQ(t.Netz.EmpfangeneKarte[3], 26) << "the copy still in hand";
             EXPECT_EQ(t.Netz.SoloAntwort[3], "Karte26");
         }},
        {3, "Antwo" "Solo10 ", SoloFrage, nichts,
         [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.SoloAntwort[3], "Solo10 ") << "the blank is kept"; }},
        {3, "AntwoSolo116", SoloFrage, nichts, [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.SoloAntwort[3], "Solo116"); }},
        {3, "Hochz10", HochzeitFrage, nichts,
         [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.HochzeitAntwort[3], 0); }},
        {4, "Hochz17", HochzeitFrage, nichts, [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.HochzeitAntwort[4], 7); }},
        {3, "Neune1", NeunenFrage, nichts, [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.WerferSitz, 3); }},
        {3, "Neune0", NeunenFrage, nichts, [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.WerferSitz, 0); }},
        {2, "Koeni1", KoenigeFrage, nichts, [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.WerferSitz, 2); }},
        {4, "Armutx", ArmutFrage, nichts, [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.WerferSitz, 0); }},
        // Any other number is no throw-in, never a throw-in of another seat.
        {2, "Neune3", NeunenFrage, nichts, [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.WerferSitz, 0); }},
        {3, "CBerex", 0, nichts,
         [](const Tisch& t, auto&) {
             EXPECT_EQ(t.Netz.SitzBereit[3], -1);
             EXPECT_EQ(t.Netz.AlleBereit, 0) << "seats 2 and 4 have not answered";
         }},
        {3, "CBerex", 0,
         [](Tisch& t) {
             t.Mitspieler[2].IstComputer = -1;
             t.Netz.SitzBereit[4] = -1;
         },
         [](const Tisch& t, auto&) { EXPECT_EQ(t.Netz.AlleBereit, -1) << "the last human seat is ready"; }},
        {3, "Kontr1", 0, nichts,
         [](const Tisch& t, const test::Schreiber& n) {
             EXPECT_EQ(t.Spieler[3].KontraAngesagt, -1);
             EXPECT_EQ(n.gesendet, (std::vector<std::pair<int, std::string>>{{2, "Kontr3"}, {4, "Kontr3"}}));
         }},
        {4, "Limit2", 0, [](Tisch& t) { t.AmZug = 4; },
         [](const Tisch& t, auto&) { EXPECT_EQ(t.Spieler[4].Limitgebot, 60); }},
        {2, "Name:Dora", NamensFrage, [](Tisch& t) { t.Mitspieler[4].IstComputer = -1; },
         [](const Tisch& t, const test::Schreiber& n) {
             EXPECT_EQ(t.Einst.Spielername[2], "Dora");
             EXPECT_EQ(t.ports.chatverlauf->Text(), "\r\n*** Dora hat sich angemeldet! ***");
             EXPECT_EQ(n.gesendet, (std::vector<std::pair<int, std::string>>{{2, "Name2Dora"}, {3, "Name2Dora"}}))
                 << "to the sender as its confirmation, not to a computer seat";
             EXPECT_EQ(n.chat, (std::vector<std::pair<int, std::string>>{{3, "*** Dora hat sich angemeldet ***"}}));
         }},
        {3, "Name:Jürgen", NamensFrage, nichts,
         [](const Tisch& t, auto&) { EXPECT_EQ(t.Einst.Spielername[3], "Jürgen"); }},
        // A late joiner only gives its name while it waits.
        {4, "Name:Emil", NamensFrage,
         [](Tisch& t) {
             t.Mitspieler[4].IstComputer = -1;
             t.Mitspieler[4].WartetAufSpiel = -1;
         },
         [](const Tisch& t, auto&) { EXPECT_EQ(t.Einst.Spielername[4], "Emil"); }},
    };
    for (const Fall& f : faelle) {
        SetUp();
        n.gesendet.clear();
        n.chat.clear();
        f.vorher(t);
        fragen[f.sitz] = f.fragen;
        SCOPED_TRACE(f.nachricht);
        EXPECT_TRUE(VerarbeiteClientdaten(t, f.sitz, fragen[f.sitz], f.nachricht));
        f.pruefen(t, n);
        EXPECT_EQ(fragen[f.sitz], 0) << "the question is answered";
    }
}

// The names a seat may take, as the host checks and keeps them: what is
// shown is the name without the blanks at either end, and no label, chat
// line or status text shows an empty name, one posing as the table, or one
// that breaks the line it stands in or turns it round.
TEST_F(Parser, WelcheNamenEinSitzNehmenKann) {
    struct Fall {
        const char* was;
        std::string name;
        std::string gilt;  // the name kept; empty: refused
    };
    const std::string nbsp = "\xc2\xa0";
    const Fall faelle[] = {
        {"three blanks", "   ", ""},
        {"a no-break space", nbsp, ""},
        {"blanks of both kinds", " " + nbsp + " ", ""},
        {"an ideographic space and a zero-width space", "\xe3\x80\x80\xe2\x80\x8b", ""},
        {"soft hyphens only", "\xc2\xad\xc2\xad", ""},
        {"the table's notice marks", "*** X ist abgemeldet! ***", ""},
        {"the notice marks behind a blank", " ***X", ""},
        {"the notice marks at the end", "Hanna ist abgemeldet! ***", ""},
        {"the notice marks inside", "Ha***nna", ""},
        {"a line separator", "Dora\xe2\x80\xa8<Rolf> Hallo", ""},
        {"a paragraph separator", "Dora\xe2\x80\xa9" "Emil", ""},
        {"a left-to-right embedding", "\xe2\x80\xaa" "Dora", ""},
        {"a right-to-left embedding", "Dora\xe2\x80\xab", ""},
        {"a pop of the direction", "Do\xe2\x80\xacra", ""},
        {"a left-to-right override", "Do\xe2\x80\xadra", ""},
        {"a right-to-left override", "Dora\xe2\x80\xaetreB", ""},
        {"a left-to-right isolate", "Do\xe2\x81\xa6ra", ""},
        {"a right-to-left isolate", "Do\xe2\x81\xa7ra", ""},
        {"a first-strong isolate", "Do\xe2\x81\xa8ra", ""},
        {"a pop of the isolate", "Do\xe2\x81\xa9ra", ""},
        {"someone else's name with a trailing blank", "Bert ", ""},
        {"someone else's name behind a no-break space", nbsp + "bert", ""},
        {"the host's name in other letters, with blanks", " GASTGEBER ", ""},
        {"a trailing blank", "Dora ", "Dora"},
        {"blanks at both ends of two words", nbsp + " Dora Maria " + nbsp, "Dora Maria"},
        {"two stars are no notice", "**Dora", "**Dora"},
        {"30 wide letters", std::string(MaxNamenlaenge, 'W'), std::string(MaxNamenlaenge, 'W')},
        {"30 letters and blanks beyond them", std::string(MaxNamenlaenge, 'W') + "   ",
         std::string(MaxNamenlaenge, 'W')},
        {"31 letters", std::string(MaxNamenlaenge + 1, 'W'), ""},
        {"the seat's own name with a blank", "Cora ", "Cora"},
    };
    for (const Fall& f : faelle) {
        SetUp();
        n.gesendet.clear();
        fragen[4] = NamensFrage;
        EXPECT_EQ(NameZulaessig(t, 4, f.name), !f.gilt.empty()) << f.was;
        EXPECT_EQ(VerarbeiteClientdaten(t, 4, fragen[4], "Name:" + f.name), !f.gilt.empty()) << f.was;
        EXPECT_EQ(t.Einst.Spielername[4], f.gilt.empty() ? "Cora" : f.gilt) << f.was;
        if (!f.gilt.empty()) {
            EXPECT_EQ(n.gesendet, (std::vector<std::pair<int, std::string>>{{2, "Name4" + f.gilt}, {3, "Name4" + f.gilt}, {4, "Name4" + f.gilt}}))
                << f.was << ": the others learn the name as it is kept";
        }
    }
    // "Dup" and "Dup " are one name, whichever came first.
    SetUp();
    t.Einst.Spielername[2] = "Dup ";
    EXPECT_FALSE(NameZulaessig(t, 3, "Dup"));
    EXPECT_FALSE(NameZulaessig(t, 3, "dup" + nbsp));
    EXPECT_TRUE(NameZulaessig(t, 2, "Dup")) << "a seat's own name is no other's";
}

// Names that look alike are one name: a character that shows nothing (the
// soft hyphen, which the wire's code page carries, and the rest of Unicode's
// format characters, which a player may type) counts for nothing, and a
// blank of another kind (the no-break space AltGr+Space types) counts as a
// blank, in the name asked for and in the names the table holds; and two
// names the wire carries alike are one name on every client.
TEST_F(Parser, GleichAussehendeNamenSindEinName) {
    struct Fall {
        const char* was;
        std::string bert;  // seat 3's name at the table
        std::string name;  // asked for by seat 4
        bool gilt;
    };
    const std::string weich = "\xc2\xad";
    const std::string nbsp = "\xc2\xa0";
    const Fall faelle[] = {
        {"a soft hyphen inside", "Bert", "Be" + weich + "rt", false},
        {"a soft hyphen in the host's name", "Bert", "gast" + weich + "GEBER", false},
        {"a zero-width joiner and a direction mark", "Bert", "B\xe2\x80\x8d" "er\xe2\x80\x8ft", false},
        {"a word joiner in front", "Bert", "\xe2\x81\xa0" "Anna", false},
        {"an invisible separator, a format character of no list", "Bert", "Be\xe2\x81\xa3rt", false},
        {"a byte order mark inside", "Bert", "An\xef\xbb\xbfna", false},
        {"a tag character beyond the first plane", "Bert", "Bert\xf3\xa0\x80\x81", false},
        {"a soft hyphen and a blank in front", "Bert", weich + " Bert", false},
        {"the computer's name with a soft hyphen", "Bert", "Com" + weich + "puter9", false},
        {"the notice marks with a soft hyphen", "Bert", "*" + weich + "**X", false},
        {"format characters only", "Bert", "\xe2\x81\xa3" + weich, false},
        {"the table holds the name with a soft hyphen", "Be" + weich + "rt", "Bert", false},
        {"a no-break space inside", "Anna Lena", "Anna" + nbsp + "Lena", false},
        {"the table holds the name with a no-break space", "Anna" + nbsp + "Lena", "anna lena", false},
        {"an em space inside", "Anna Lena", "Anna\xe2\x80\x83Lena", false},
        {"a no-break space where the other has none", "AnnaLena", "Anna" + nbsp + "Lena", true},
        // The clients show what the wire carried: a character its code page
        // has not arrives there as "?".
        {"an em space, which the wire carries as \"?\"", "Bo?b", "Bo\xe2\x80\x83" "b", false},
        {"the table holds a figure space, which the wire cannot carry", "Anna\xe2\x80\x87Lena", "anna?lena", false},
        {"a zero-width joiner the wire cannot carry", "Be?rt", "Be\xe2\x80\x8drt", false},
        {"a letter the wire cannot carry", "Bo?b", "Bo\xc5\x8d" "b", false},
        {"a question mark is no blank", "Bo b", "Bo?b", true},
        {"a question mark of its own", "Bo?b", "Bo!b", true},
        {"a soft hyphen in a name of its own", "Bert", "Be" + weich + "rta", true},
        {"the seat's own name with a soft hyphen", "Bert", "Co" + weich + "ra", true},
    };
    for (const Fall& f : faelle) {
        SetUp();
        t.Einst.Spielername[3] = f.bert;
        fragen[4] = NamensFrage;
        EXPECT_EQ(NameZulaessig(t, 4, f.name), f.gilt) << f.was;
        EXPECT_EQ(VerarbeiteClientdaten(t, 4, fragen[4], "Name:" + f.name), f.gilt) << f.was;
        EXPECT_EQ(t.Einst.Spielername[4], f.gilt ? f.name : "Cora") << f.was;
    }
}

TEST_F(Parser, VerweigerteNachrichtenAendernNichts) {
    struct Fall {
        int sitz;
        std::string nachricht;
        int fragen;
    };
    const std::string langerName(MaxNamenlaenge + 1, 'x');
    const Fall faelle[] = {
        // Answers without their question.
        {3, "Karte116#2", 0}, {3, "AntwoSolo10 ", 0}, {3, "Hochz15", 0}, {3, "Neune1", 0}, {3, "Name:Dora", 0},
        {3, "Koeni1", NeunenFrage},  // the wrong answer to the question asked
        // Cards: not this seat's turn (seat 3 is to move), not its card, not well formed.
        {2, "Karte132#3", KartenFrage}, {3, "Karte132#3", KartenFrage}, {3, "Karte116", KartenFrage},
        {3, "Karte1#2", KartenFrage}, {3, "Karte1ab#2", KartenFrage}, {3, "Karte116#9", KartenFrage},
        {3, "Karte116#", KartenFrage}, {3, "Karte117#2", KartenFrage}, {3, "Karte199999999999#2", KartenFrage},
        {3, "Kartex16#2", KartenFrage}, {3, "Karte1-16#2", KartenFrage}, {3, "Karte116#2x", KartenFrage},
        // Solo answers outside their form.
        {3, "AntwoSolo119", SoloFrage}, {3, "AntwoSolo12x", SoloFrage}, {3, "AntwoSolo11", SoloFrage},
        {3, "AntwoSolo116 ", SoloFrage}, {3, "AntwoSolo2" "16", SoloFrage},
        // Marriage conditions other than 0, 5, 6, 7.
        {3, "Hochz14", HochzeitFrage}, {3, "Hochz1", HochzeitFrage}, {3, "Hochz105", HochzeitFrage},
        // Limit stages other than one digit 0..3.
        {3, "Limitx", 0}, {3, "Limit4", 0}, {3, "Limit22", 0}, {3, "Limit", 0},
        // Announcements of a seat that is not to move.
        {2, "Kontr1", 0}, {4, "Limit1", 0},
        // Names the seat may not take.
        {3, "Name:", NamensFrage}, {3, "Name:Computer9", NamensFrage}, {3, "Name:cOMPUTER", NamensFrage},
        {3, "Name:anna", NamensFrage}, {3, "Name:GASTGEBER", NamensFrage}, {3, "Name:" + langerName, NamensFrage},
        {3, "Name:A\tB", NamensFrage}, {3, "Name:A\xc2\x81", NamensFrage},
        // Unknown or cut tags; seats outside 2..4.
        {3, "Hallox", 0}, {3, "CBer", 0}, {3, "", 0}, {3, "cberex", 0}, {1, "CBerex", 0}, {5, "CBerex", 0},
        {0, "Kontr1", 0},
    };
    for (const Fall& f : faelle) {
        SetUp();
        n.gesendet.clear();
        n.chat.clear();
        a.status.clear();
        int ohneSitz = 0;
        int& offen = f.sitz >= 1 && f.sitz <= 4 ? fragen[f.sitz] : ohneSitz;
        offen = f.fragen;
        const std::string vorher = Zustand();
        EXPECT_FALSE(VerarbeiteClientdaten(t, f.sitz, offen, f.nachricht)) << f.nachricht;
        EXPECT_EQ(Zustand(), vorher) << f.nachricht;
    }
}

TEST_F(Parser, ComputersitzUndWartenderNachzueglerSpielenNicht) {
    for (const std::string m : {"CBerex", "Kontr1", "Limit2", "Karte132#3"}) {
        SetUp();
        t.Mitspieler[2].IstComputer = -1;
        t.Mitspieler[2].WartetAufSpiel = -1;  // connected, not yet playing
        fragen[2] = KartenFrage;
        t.AmZug = 2;
        const std::string vorher = Zustand();
        EXPECT_FALSE(VerarbeiteClientdaten(t, 2, fragen[2], m)) << m;
        EXPECT_EQ(Zustand(), vorher) << m;
    }
}

// A seat counts as a remote human only while the host's network game is on:
// once it has ended, what a former client still sends plays nothing.
TEST_F(Parser, NachDemNetzspielSpieltKeinSitz) {
    for (const std::string m : {"CBerex", "Kontr1", "Limit2", "Karte116#2"}) {
        SetUp();
        fragen[3] = KartenFrage;
        t.Netz.Netzspiel = 0;
        const std::string vorher = Zustand();
        EXPECT_FALSE(VerarbeiteClientdaten(t, 3, fragen[3], m)) << m;
        EXPECT_EQ(Zustand(), vorher) << m;
    }
}

// Fault mended: a card message that came while the host waited for the same
// seat's solo answer was read as "Karte" + slot, whose sixth and seventh
// characters made a solo of the card's slot number.
TEST_F(Parser, KarteWaehrendDerSolofrageIstKeinSolo) {
    fragen[3] = SoloFrage;
    EXPECT_FALSE(VerarbeiteClientdaten(t, 3, fragen[3], "Karte116#2"));
    EXPECT_EQ(t.Netz.SoloAntwort[3], "");
}

TEST_F(Parser, SchweinWirdErstNachDemAuffrischenGefunden) {
    struct Auffrischer : Computerspieler {
        int KarteWaehlen(Tisch& tisch, int flag) override {
            if (flag == -1) tisch.Platz(30).Rangwert = SchweinRang;
            return 0;
        }
    } rechner;
    t.ports.computer = &rechner;
    t.Platz(30) = Kartenplatz{KaroAsCode, ImBlatt, 3, 1, As, 32, 11};
    fragen[3] = KartenFrage;
    EXPECT_TRUE(VerarbeiteClientdaten(t, 3, fragen[3], "Karte1" + std::to_string(SchweinRang) + "#1"));
    EXPECT_EQ(t.Netz.EmpfangeneKarte[3], 30);
}

TEST_F(Parser, FragenWerdenBeimSendenVermerkt) {
    FrageVermerken(fragen[3], "Neun?");
    FrageVermerken(fragen[3], "Kart?");
    EXPECT_EQ(fragen[3], NeunenFrage | KartenFrage);
    FrageVermerken(fragen[3], "Koen?");
    EXPECT_EQ(fragen[3], KoenigeFrage | KartenFrage) << "a throw-in question replaces the last one";
    FrageVermerken(fragen[3], "Karte");
    EXPECT_EQ(fragen[3], KoenigeFrage | KartenFrage);
}

}  // namespace
}  // namespace dozo
