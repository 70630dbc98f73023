#include "game/nachspiel.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "common/skript_zufall.h"
#include "game/netzbild.h"
#include "game/spielen.h"
#include "game/vorbehalt.h"
#include "spieltisch.h"

namespace dozo::test {
namespace {

Tisch MitSummen(std::array<int, 5> summe, int endeBei) {
    Tisch t;
    t.Einst.Abr_Option = 1;
    t.Einst.Ende_bei = endeBei;
    for (int s = 1; s <= 4; ++s) t.Mitspieler[s].Gesamtpunkte = summe[s];
    return t;
}

constexpr int G = BalkenGruen;
constexpr int R = BalkenRot;

struct Balkenfall {
    const char* name;
    int endeBei;
    std::array<int, 5> summe;
    std::array<int, 5> prozent;
    std::array<int, 5> farbe;
    bool vorbei;
};

TEST(Endbox, PointBarsFillAndColour) {
    const Balkenfall faelle[] = {
        {"31 of 30 fills, leader red", 30, {0, 31, 30, 0, 12}, {0, 100, 96, 0, 38}, {0, R, G, G, G}, true},
        {"30 of 30 is not yet the end", 30, {0, 30, 2, 1, 0}, {0, 96, 6, 3, 0}, {0, G, G, G, G}, false},
        {"two leaders above the mark are both red", 30, {0, 33, 33, 5, 0}, {0, 100, 100, 16, 0}, {0, R, R, G, G}, true},
        {"a full bar behind the leader stays green", 30, {0, 31, 40, 0, 0}, {0, 100, 100, 0, 0}, {0, G, R, G, G}, true},
        {"end mark 0: one point fills", 0, {0, 1, 0, 0, 0}, {0, 100, 0, 0, 0}, {0, R, G, G, G}, true},
        // An end mark that would make the divisor zero or negative.
        {"end mark -1", -1, {0, 1, 0, 0, 0}, {0, 100, 0, 0, 0}, {0, R, G, G, G}, true},
        {"end mark -30", -30, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, G, G, G, G}, true},
        {"end mark INT_MIN", INT_MIN, {0, 3, 0, 0, 0}, {0, 100, 0, 0, 0}, {0, R, G, G, G}, true},
        {"huge totals do not overflow", 999, {0, INT_MAX, 999, 500, 0}, {0, 100, 99, 50, 0}, {0, R, G, G, G}, true},
    };
    for (const Balkenfall& f : faelle) {
        const Tisch t = MitSummen(f.summe, f.endeBei);
        const auto b = PunktBalken(t);
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(b[s].Prozent, f.prozent[s]) << f.name << ", seat " << s;
            EXPECT_EQ(b[s].Farbe, f.farbe[s]) << f.name << ", seat " << s;
            EXPECT_EQ(b[s].Punkte, f.summe[s]) << f.name << ", seat " << s;
        }
        EXPECT_EQ(EndboxPartieende(t), f.vorbei) << f.name;
    }
}

TEST(Endbox, EndMarkNamesThePointsItEndsAt) {
    EXPECT_EQ(Endemarke(30), "Partieende bei Überschreiten von 30 Punkten");
    EXPECT_EQ(Endemarke(2), "Partieende bei Überschreiten von 2 Punkten");
    EXPECT_EQ(Endemarke(1), "Partieende bei Überschreiten von 1 Punkt");
}

// A partie counted by games: Spielpunkte[(game - 1) * 4 + seat].
Tisch NachSpielen(int spielnummer, int endeNach = 24) {
    Tisch t;
    t.Einst.Abr_Option = 2;
    t.Einst.Ende_nach = endeNach;
    t.Spielnummer = spielnummer;
    for (int g = 1; g <= spielnummer && g <= 96; ++g)
        for (int s = 1; s <= 4; ++s)
            // Game g goes to seats 1 and 3 (g points each) when odd, to 2 and 4 when even.
            if ((g % 2 == 1) == (s % 2 == 1)) {
                t.Spielpunkte[static_cast<std::size_t>((g - 1) * 4 + s)] = g;
                t.Mitspieler[s].Gesamtpunkte += g;
            }
    return t;
}

using Reihe = std::array<const char*, 4>;

void ZeilenPruefen(const Tabellenzeilen& z, int erstes, const std::array<Reihe, 4>& erwartet, const char* fall) {
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(z.Spiel[r], erstes + r - 1) << fall << ", row " << r;
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(z.Zelle[r][s], erwartet[r - 1][s - 1]) << fall << ", row " << r << " seat " << s;
    }
}

TEST(Endbox, PerGameTableRows) {
    struct Fall {
        const char* name;
        int spielnummer;
        int rollwert;  // 0: the rows the box opens with
        int erstes;
        std::array<Reihe, 4> zeilen;
    } faelle[] = {
        {"after game 3: games 1..4, game 4 not yet played", 3, 0, 1,
         {{{"1", "-", "1", "-"}, {"-", "2", "-", "2"}, {"3", "-", "3", "-"}, {"", "", "", ""}}}},
        {"after game 10: games 7..10", 10, 0, 7,
         {{{"7", "-", "7", "-"}, {"-", "8", "-", "8"}, {"9", "-", "9", "-"}, {"-", "10", "-", "10"}}}},
        {"after game 10 scrolled to the top", 10, 1, 1,
         {{{"1", "-", "1", "-"}, {"-", "2", "-", "2"}, {"3", "-", "3", "-"}, {"-", "4", "-", "4"}}}},
        {"after game 96: the last four games", 96, 0, 93,
         {{{"93", "-", "93", "-"}, {"-", "94", "-", "94"}, {"95", "-", "95", "-"}, {"-", "96", "-", "96"}}}},
        {"scrolled past the kept games: empty, never out of the table", 96, 95, 95,
         {{{"95", "-", "95", "-"}, {"-", "96", "-", "96"}, {"", "", "", ""}, {"", "", "", ""}}}},
    };
    for (const Fall& f : faelle) {
        const Tisch t = NachSpielen(f.spielnummer, 100);
        const int v = f.rollwert > 0 ? f.rollwert : Rollstart(f.spielnummer);
        if (f.rollwert == 0) {
            EXPECT_EQ(ErstesGezeigtesSpiel(f.spielnummer), f.erstes) << f.name;
        }
        ZeilenPruefen(ZeilenBeiRollwert(t, v), f.erstes, f.zeilen, f.name);
    }
}

TEST(Endbox, ScrollBarOnlyPastTheFourthGame) {
    // game number → scroll maximum, start value
    const int faelle[][3] = {{1, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 2, 2}, {10, 7, 7}, {96, 93, 93}};
    for (const auto& f : faelle) {
        EXPECT_EQ(Rollmaximum(f[0]), f[1]) << "game " << f[0];
        EXPECT_EQ(Rollstart(f[0]), f[2]) << "game " << f[0];
    }
}

TEST(Endbox, TotalRowTurnsRedForTheLeadersAtTheEnd) {
    Tisch t = NachSpielen(23);
    EXPECT_FALSE(EndboxPartieende(t));
    EXPECT_EQ(GesamtRot(t), (std::array<bool, 5>{}));
    t = NachSpielen(24);
    ASSERT_TRUE(EndboxPartieende(t));
    // Seats 2 and 4 took the even games, the bigger ones.
    EXPECT_EQ(GesamtRot(t), (std::array<bool, 5>{false, false, true, false, true}));
}

TEST(Endbox, CaptionRunsLeftOneCharacterPerTick) {
    Tisch t;
    EXPECT_EQ(EndboxTitel(false), "Velor Dozorudizo");
    const std::string titel = EndboxTitel(true);
    EXPECT_EQ(titel, "Velor Dozorudizo - P a r t i e e n d e");
    Lauftext l(titel);
    const std::string voll = "     " + titel + "            ";
    ASSERT_EQ(l.Text(), voll);
    EXPECT_EQ(l.Schritt(), voll) << "the first tick shows it from its start";
    EXPECT_EQ(l.Schritt(), voll.substr(1) + voll.substr(0, 1));
    EXPECT_EQ(l.Schritt(), voll.substr(2) + voll.substr(0, 2));
    for (std::size_t i = 3; i < voll.size(); ++i) l.Schritt();
    EXPECT_EQ(l.Position(), static_cast<int>(voll.size()));
    EXPECT_EQ(l.Schritt(), voll) << "past the end it starts again";
    EXPECT_EQ(l.Position(), 1);

    // A title with umlauts turns by whole characters.
    Lauftext u("Ü");
    for (int i = 0; i < 18; ++i) {
        const std::string s = u.Schritt();
        EXPECT_EQ(s.size(), 19u) << "tick " << i;
        EXPECT_NE(s.find("Ü"), std::string::npos) << "tick " << i;
    }
}

TEST(Endbox, SoundOfTheFirstShowing) {
    struct Fall {
        int sprache, signal, endeart;
        std::vector<std::pair<int, bool>> clips;
        int piepen;
    } faelle[] = {
        {-1, -1, 1, {{51, false}}, 0}, {-1, -1, 3, {{51, false}}, 0}, {-1, 0, 2, {{50, false}}, 0},
        {-1, 0, 4, {{50, false}}, 0},  {-1, -1, 0, {}, 0},             {0, -1, 1, {}, 1},
        {0, -1, 0, {}, 1},             {0, 0, 4, {}, 0},
    };
    for (const Fall& f : faelle) {
        Spieltisch st;
        st.t.Einst.Sprachausgabe = f.sprache;
        st.t.Einst.Signal = f.signal;
        st.t.Einst.Geraeusch = 0;
        EndboxTonGeben(st.t, f.endeart);
        EXPECT_EQ(st.ton.clips, f.clips) << "speech " << f.sprache << " signal " << f.signal << " end " << f.endeart;
        EXPECT_EQ(st.anzeige.hinweistoene, f.piepen)
            << "speech " << f.sprache << " signal " << f.signal << " end " << f.endeart;
    }
}

// --- Trick viewer -------------------------------------------------------------------

// Plays one Herz trick from the leader through the game flow: seat s plays code[s].
void HerzstichSpielen(Spieltisch& st, int leader, const std::array<int, 5>& code) {
    st.Austeilen({code[1]}, {code[2]}, {code[3]}, {code[4]});
    st.t.AmZug = leader;
    st.t.Vorhandspieler = leader;
    for (int i = 0; i < 4; ++i) {
        const int slot = st.Slot(st.t.AmZug, code[static_cast<std::size_t>(st.t.AmZug)]);
        ASSERT_NE(slot, 0);
        KarteSpielen(st.t, slot);
    }
    ASSERT_EQ(st.t.FertigeStiche, 1);
}

TEST(Stichanzeige, EveryCardLiesAtTheSeatThatPlayedItForEachLeader) {
    const std::array<int, 5> code{0, HerzNeun, HerzKoenig, HerzZehn, HerzAs};
    for (int leader = 1; leader <= 4; ++leader) {
        Spieltisch st;
        HerzstichSpielen(st, leader, code);
        ASSERT_EQ(st.t.Protokoll[1].ProtokollAusspieler, leader);
        const Stichansicht a = StichBeschreiben(st.t, 1);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(a.KarteBeiSitz[s], code[s]) << "leader " << leader << ", seat " << s;
    }
}

TEST(Stichanzeige, EntryOfTheLogAndItsSeat) {
    // Led by seat 2: entries 1..4 are the cards of positions 2, 3, 4, 1, i.e. of seats 3, 4, 1, 2.
    const int sitz[5][5] = {{}, {0, 1, 2, 3, 4}, {0, 3, 4, 1, 2}, {0, 1, 2, 3, 4}, {0, 3, 4, 1, 2}};
    for (int L = 1; L <= 4; ++L)
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(EintragSitz(L, k), sitz[L][k]) << "leader " << L << " entry " << k;
}

TEST(Stichanzeige, TextsOfLeaderWinnerAndPartnerLine) {
    Spieltisch st;
    st.t.Einst.Spielername = {"", "Ich", "Anna", "Bert", "Cleo"};
    st.t.Protokoll[3].ProtokollAusspieler = 1;
    st.t.Protokoll[3].ProtokollGewinner = 2;
    st.t.Protokoll[4].ProtokollAusspieler = 3;
    st.t.Protokoll[4].ProtokollGewinner = 1;
    Stichansicht a = StichBeschreiben(st.t, 3);
    EXPECT_EQ(a.Infozeile, "Sie kamen raus.\nStich ging an Anna.");
    EXPECT_EQ(a.Namen, (std::array<std::string, 5>{"", "Ihre Karte", "Anna", "Bert", "Cleo"}));
    EXPECT_EQ(a.Partnerzeile, "") << "no marriage, no solo: the yellow line stays hidden";
    EXPECT_EQ(StichBeschreiben(st.t, 4).Infozeile, "Bert kam raus.\nStich ging an Sie.");

    struct Fall {
        int sitz, bedingung;
        const char* zeile;
    } faelle[] = {
        {4, 7, "Cleo und der Gewinner des\nersten Trumpfstiches spielen zusammen!"},
        {1, 5, "Sie und der Gewinner des\nersten Stiches spielen zusammen!"},
        {2, 6, "Anna und der Gewinner des\nersten Fehlstiches spielen zusammen!"},
        {1, 0, ""},  // the human's silent solo: he plays alone
    };
    for (const Fall& f : faelle) {
        st.t.HochzeitWahl = {0, f.sitz, f.bedingung};
        EXPECT_EQ(StichBeschreiben(st.t, 3).Partnerzeile, f.zeile);
    }

    // A solo: the caption the table shows for it.
    st.t.HochzeitWahl = {};
    st.Parteien(KontraPartei, KontraPartei, Solist, KontraPartei, true);
    st.t.SoloSpiel = -1;
    SoloinfoSetzen(st.t, 2);
    EXPECT_EQ(StichBeschreiben(st.t, 3).Partnerzeile, "Bert spielt ein Herz-Solo! ");
}

TEST(Stichanzeige, IconsOfTheTrickAtTheirSeats) {
    Spieltisch st;
    Tisch& t = st.t;
    t.Protokoll[5].ProtokollAusspieler = 2;
    t.Protokoll[5].ProtokollGewinner = 3;
    auto icon = [&t](int platz, int art, int sitz, int stich) {
        t.Symbolliste[static_cast<std::size_t>(platz)] = Symbol{art, sitz, stich};
    };
    // Seat 4: Re, a limit, a caught fox and a Dozorudizo in trick 5, and one more that finds no place.
    icon(25, 11, 4, 5);
    icon(26, 7, 4, 5);
    icon(27, 3, 4, 5);
    icon(28, 10, 4, 5);
    icon(29, 17, 4, 5);
    // Provisional fox and Dolle of seat 1 go to the winner of the trick.
    icon(1, 2, 1, 5);
    icon(2, 14, 1, 5);
    // Pigs from the list are not drawn; the trick's own pig is.
    icon(9, 5, 2, 5);
    t.Protokoll[5].ProtokollSchweine = 2;
    // Other tricks' icons and free places stay out.
    icon(10, 1, 2, 4);
    icon(11, 0, 2, 5);

    const Stichansicht a = StichBeschreiben(t, 5);
    EXPECT_EQ(a.Icons[4], (std::array<int, 5>{0, 11, 7, 3, 10}));
    EXPECT_EQ(a.Icons[3], (std::array<int, 5>{0, 2, 14, 0, 0}));
    EXPECT_EQ(a.Icons[2], (std::array<int, 5>{0, 5, 0, 0, 0}));
    EXPECT_EQ(a.Icons[1], (std::array<int, 5>{}));

    // A pig that finds its seat's four places taken is left out.
    t.Protokoll[5].ProtokollSchweine = 4;
    EXPECT_EQ(StichBeschreiben(t, 5).Icons[4], (std::array<int, 5>{0, 11, 7, 3, 10}));
}

struct Blaetterschritt {
    char taste;  // '<' or '>'
    int n;
    bool zurueck, vor;
    const char* nummer;
};

TEST(Stichanzeige, PagingThroughTheFinishedTricks) {
    struct Fall {
        const char* name;
        int karten, fertig;
        Blaetterschritt start;
        std::vector<Blaetterschritt> schritte;
    } faelle[] = {
        {"after trick 1 nothing to page", 48, 1, {0, 1, false, false, "1.Stich"}, {}},
        {"from the end box after the last trick",
         48,
         12,
         {0, 12, true, false, "12.Stich"},
         {{'<', 11, true, true, "11. Stich"}, {'>', 12, true, false, "12. Stich"}}},
        {"back to the first and forward again",
         48,
         3,
         {0, 3, true, false, "3.Stich"},
         {{'<', 2, true, true, "2. Stich"},
          {'<', 1, false, true, "1. Stich"},
          {'>', 2, true, true, "2. Stich"},
          {'>', 3, true, false, "3. Stich"}}},
        {"without nines ten tricks", 40, 10, {0, 10, true, false, "10.Stich"}, {{'<', 9, true, true, "9. Stich"}, {'>', 10, true, false, "10. Stich"}}},
    };
    for (const Fall& f : faelle) {
        Tisch t;
        t.Kartenzahl = f.karten;
        t.FertigeStiche = f.fertig;
        Stichblaettern b = BlaetternBeginnen(t);
        auto pruefen = [&](const Blaetterschritt& e, int i) {
            EXPECT_EQ(b.n, e.n) << f.name << ", step " << i;
            EXPECT_EQ(b.Zurueck, e.zurueck) << f.name << ", step " << i;
            EXPECT_EQ(b.Vor, e.vor) << f.name << ", step " << i;
            EXPECT_EQ(b.Nummer, e.nummer) << f.name << ", step " << i;
        };
        pruefen(f.start, 0);
        int i = 1;
        for (const Blaetterschritt& s : f.schritte) {
            if (s.taste == '<')
                BlaetternZurueck(t, b);
            else
                BlaetternVor(t, b);
            pruefen(s, i++);
        }
    }
}

// --- Game information ---------------------------------------------------------------

TEST(Spielinfo, FirstGameWithoutSolo) {
    Spieltisch st;
    Tisch& t = st.t;
    t.Einst.Spielername = {"", "Ich", "Anna", "Bert", "Cleo"};
    t.Spielnummer = 1;
    t.Einst.Abr_Option = 2;
    t.Einst.Ende_nach = 24;
    const Spielinfotexte x = SpielinfoTexte(t);
    EXPECT_EQ(x.Vertrag, "Es wurde kein Solospiel ausgerufen!\n");
    EXPECT_EQ(x.Rahmen, "Zwischenstand nach 0 Spielen:");
    EXPECT_EQ(x.Namen, "Ich:\nAnna:\nBert:\nCleo:");
    EXPECT_EQ(x.Punkte, "0 Punkte\n0 Punkte\n0 Punkte\n0 Punkte");
    EXPECT_EQ(x.Ende, " nach 24 Spielen");
}

TEST(Spielinfo, AfterOneGameTheTotalsAndThePointsEnd) {
    Spieltisch st;
    Tisch& t = st.t;
    t.Spielnummer = 2;
    t.Einst.Abr_Option = 1;
    t.Einst.Ende_bei = 30;
    const int summe[5] = {0, 1, -1, 2, 0};
    for (int s = 1; s <= 4; ++s) t.Mitspieler[s].Gesamtpunkte = summe[s];
    const Spielinfotexte x = SpielinfoTexte(t);
    EXPECT_EQ(x.Rahmen, "Zwischenstand nach 1 Spiel:");
    EXPECT_EQ(x.Punkte, "1 Punkt\n-1 Punkte\n2 Punkte\n0 Punkte");
    EXPECT_EQ(x.Ende, " bei Überschreiten von 30 Punkten");
    t.Spielnummer = 3;
    EXPECT_EQ(SpielinfoTexte(t).Rahmen, "Zwischenstand nach 2 Spielen:");
}

TEST(Spielinfo, MarriageReadsInThePastOnceThePartiesAreKnown) {
    struct Fall {
        int sitz, bedingung;
        const char* vorher;
        const char* nachher;
    } faelle[] = {
        {3, ErsterStich, "Bert heiratet den Gewinner des ersten Stichs! ",
         "Bert heiratete den Gewinner des ersten Stichs! "},
        {1, ErsterTrumpfstich, "Sie heiraten den Gewinner des ersten Trumpfstichs! ",
         "Sie heirateten den Gewinner des ersten Trumpfstichs! "},
    };
    for (const Fall& f : faelle) {
        Spieltisch st;
        Tisch& t = st.t;
        t.Einst.Spielername = {"", "Ich", "Anna", "Bert", "Cleo"};
        t.Spielnummer = 1;
        // The contract text exactly as the marriage announcement leaves it.
        t.Vertragstext = ZeilenumbruecheEntfernen(HochzeitText(t, f.sitz, f.bedingung));
        st.Parteien(RePartei, KontraPartei, RePartei, KontraPartei, false);
        EXPECT_EQ(SpielinfoTexte(t).Vertrag, f.vorher) << "parties not yet shown: no eyes, present tense";

        st.Parteien(RePartei, KontraPartei, RePartei, KontraPartei, true);
        const int augen[5] = {0, 30, 12, 25, 10};
        for (int s = 1; s <= 4; ++s) t.Spieler[s].Stichaugen = augen[s];
        EXPECT_EQ(SpielinfoTexte(t).Vertrag, std::string(f.nachher) +
                                                 "\nDie Re-Partei hat bisher 55 Augen."
                                                 "\nDie Kontra-Partei hat bisher 22 Augen.");
    }
}

TEST(Spielinfo, SoloShowsTheEyesFromTheStart) {
    Spieltisch st;
    Tisch& t = st.t;
    t.Einst.Spielername = {"", "Ich", "Anna", "Bert", "Cleo"};
    t.Spielnummer = 5;
    st.Parteien(KontraPartei, Solist, KontraPartei, KontraPartei, true);
    t.SoloSpiel = -1;
    SoloinfoSetzen(t, 8);
    t.Spieler[2].Stichaugen = 40;
    t.Spieler[4].Stichaugen = 7;
    EXPECT_EQ(SpielinfoTexte(t).Vertrag,
              "Anna spielt ein Solo ohne Trumpf! \n"
              "\nDie Re-Partei hat bisher 40 Augen."
              "\nDie Kontra-Partei hat bisher 7 Augen.");

    // The human's own solo: the double blank of its caption is reduced to one.
    st.Parteien(Solist, KontraPartei, KontraPartei, KontraPartei, true);
    SoloinfoSetzen(t, 4);
    EXPECT_EQ(SpielinfoTexte(t).Vertrag.substr(0, 29), "Sie spielen ein Kreuz-Solo! \n");
}

TEST(Netzbild, OneOfThreePicturesDrawnBesideTheGamesSource) {
    struct Bildanzeige : Anzeige {
        int bild = -1;
        void NetzbildWaehlen(const Tisch&, int b) override { bild = b; }
    } anzeige;
    SkriptZufall z{0.0, 0.3333, 0.34, 0.6667, 0.9999};
    Tisch t;
    t.ports.bildzufall = &z;
    t.ports.anzeige = &anzeige;
    for (const int erwartet : {0, 0, 1, 2, 2}) {
        EXPECT_EQ(AktivitaetsbildWaehlen(t), erwartet);
        EXPECT_EQ(anzeige.bild, erwartet) << "the display shows the picture drawn";
    }
    // However often the messages made the picture flicker, the game draws
    // on as its seed began: its source lent the picture nothing.
    Tisch flackernd, ruhig;
    for (int i = 0; i < 7; ++i) AktivitaetsbildWaehlen(flackernd);
    EXPECT_EQ(flackernd.ports.zufall->Rnd(), ruhig.ports.zufall->Rnd());
    Tisch kopie = flackernd;
    EXPECT_EQ(kopie.ports.bildzufall, &kopie.ports.EigenerBildzufall) << "a copy draws pictures on its own source";
}

}  // namespace
}  // namespace dozo::test
