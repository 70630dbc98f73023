#include <gtest/gtest.h>

#include <memory>

#include "game/abfragen.h"
#include "game/befehle.h"
#include "game/karten.h"
#include "game/pausen.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "game/verlauf.h"

using namespace dozo;

namespace {

// Deal where seat s holds `damen[s]` club queens (codes 21); the rest is filler.
Tisch MitKreuzdamen(std::array<int, 5> damen) {
    Tisch t;
    int slot[5] = {0, 1, 13, 25, 37};
    for (int s = 1; s <= 4; ++s)
        for (int k = 0; k < damen[s]; ++k) t.Platz(slot[s]++).Kartencode = KreuzDameCode;
    int filler = 2;
    for (int s = 1; s <= 4; ++s)
        while (slot[s] <= s * 12) t.Platz(slot[s]++).Kartencode = filler++ % 20 + 1;
    KartenbesitzerSetzen(t);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    return t;
}

struct ParteiFall {
    std::array<int, 5> damen;
    std::array<int, 5> partei;
    std::array<int, 5> gezeigt;
    int still;
};

TEST(ParteienErmitteln, ClubQueensPerSeat) {
    const ParteiFall faelle[] = {
        {{0, 1, 1, 0, 0}, {0, 2, 2, 1, 1}, {0, 2, 0, 0, 0}, 0},
        {{0, 0, 1, 0, 1}, {0, 1, 2, 1, 2}, {0, 1, 0, 0, 0}, 0},
        {{0, 2, 0, 0, 0}, {0, 3, 1, 1, 1}, {0, 3, 1, 1, 1}, 1},
        {{0, 0, 0, 2, 0}, {0, 1, 1, 3, 1}, {0, 1, 0, 0, 0}, 3},
    };
    for (const auto& f : faelle) {
        Tisch t = MitKreuzdamen(f.damen);
        SpielZuruecksetzen(t);
        ParteienErmitteln(t);
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(t.Spieler[s].Partei, f.partei[s]) << s;
            EXPECT_EQ(t.Spieler[s].GezeigtePartei, f.gezeigt[s]) << s;
            EXPECT_EQ(t.Spieler[s].KreuzdamenImBlatt, f.damen[s]) << s;
        }
        EXPECT_EQ(t.StilleHochzeit, f.still);
    }
}

TEST(SpielZuruecksetzen, ResetsWhatItListsAndLeavesTheRest) {
    Tisch t;
    t.Kartenzahl = 40;
    t.Spielart = 5;
    t.Ansagefaktor = 4;
    t.AmZug = 3;
    t.FertigeStiche = 7;
    t.Schweinebesitzer = 2;
    t.Spieler[2].Limitgebot = 60;
    t.Spieler[3].Stichaugen = 99;
    t.Spieler[4].SoloGefragt = 2;
    t.Platz(9).Kartenort = Gespielt;
    t.Wissen.FarbeFrei[2][3][6] = -1;
    t.Wissen.FarbeFrei[2][3][2] = -1;
    t.Wissen.ParteiVermutung[1][2] = 2;
    t.Wissen.Lage[4].NochImSpiel = 5;
    t.Protokoll[3].ProtokollSchweine = 4;
    t.Protokoll[3].ProtokollGewinner = 2;
    // left untouched
    t.Vorhandspieler = 2;
    t.LetzterGewinner = 4;
    t.NaechstesDoppelt = -1;
    t.Vertragstext = "x";
    t.Wissen.Risikolaune = 55;
    t.Mitspieler[2].Gesamtpunkte = 17;
    t.HochzeitWahl = {0, 2, 6};

    SpielZuruecksetzen(t);

    EXPECT_EQ(t.Spielart, 1);
    EXPECT_EQ(t.Ansagefaktor, 1);
    EXPECT_EQ(t.AmZug, 0);
    EXPECT_EQ(t.FertigeStiche, 0);
    EXPECT_EQ(t.Schweinebesitzer, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(t.Spieler[s].Limitgebot, 120);
    EXPECT_EQ(t.Spieler[3].Stichaugen, 0);
    EXPECT_EQ(t.Spieler[4].SoloGefragt, 0);
    EXPECT_EQ(t.Platz(9).Kartenort, ImBlatt);
    EXPECT_EQ(t.Wissen.FarbeFrei[2][3][6], 0) << "trump classes are cleared too";
    EXPECT_EQ(t.Wissen.FarbeFrei[2][3][2], 0);
    EXPECT_EQ(t.Wissen.ParteiVermutung[1][2], 0);
    EXPECT_EQ(t.Wissen.Lage[4].NochImSpiel, 0);
    EXPECT_EQ(t.Wissen.SoloWertStiche[2][5], 10);
    EXPECT_EQ(t.Wissen.SoloWertAugen[4][8], 240);
    EXPECT_EQ(t.Protokoll[3].ProtokollSchweine, 0);

    EXPECT_EQ(t.Protokoll[3].ProtokollGewinner, 2);
    EXPECT_EQ(t.Vorhandspieler, 2);
    EXPECT_EQ(t.LetzterGewinner, 4);
    EXPECT_EQ(t.NaechstesDoppelt, -1);
    EXPECT_EQ(t.Vertragstext, "x");
    EXPECT_EQ(t.Wissen.Risikolaune, 55);
    EXPECT_EQ(t.Mitspieler[2].Gesamtpunkte, 17);
    EXPECT_EQ(t.HochzeitWahl[2], 6);
    EXPECT_EQ(t.Kartenzahl, 40);
}

TEST(StichverlaufLoeschen, KeepsThePigsOfTheLog) {
    Tisch t;
    t.Protokoll[2].ProtokollSchweine = 3;
    t.Protokoll[2].ProtokollKarten[1] = 6;
    t.Protokoll[5].ProtokollLimit = {0, 2, 90};
    t.HochzeitWahl = {0, 3, 5};
    StichverlaufLoeschen(t);
    EXPECT_EQ(t.Protokoll[2].ProtokollSchweine, 3);
    EXPECT_EQ(t.Protokoll[2].ProtokollKarten[1], 0);
    EXPECT_EQ(t.Protokoll[5].ProtokollLimit[2], 0);
    EXPECT_EQ(t.HochzeitWahl[1], 0);
    EXPECT_EQ(t.HochzeitWahl[2], 0);
}

TEST(KreuzdamenImBlatt, OneMoreWhenAnotherSeatPlaysTheOther) {
    // Played club queens are counted by the play routine; the deal count is the base.
    Tisch t = MitKreuzdamen({0, 1, 0, 1, 0});
    SpielZuruecksetzen(t);
    ParteienErmitteln(t);
    EXPECT_EQ(t.Spieler[1].KreuzdamenImBlatt, 1);
}

}  // namespace

// A table that was given no random source of its own draws on one that
// belongs to it alone: what one table draws never moves another's sequence,
// and a copy (or an assignment) goes on from its original's state on its
// own source, never on the original's.
TEST(Tischzufall, EachTableDrawsOnItsOwnSource) {
    auto ziehen = [](Tisch& t) {
        std::array<double, 4> z{};
        for (double& x : z) x = t.ports.zufall->Rnd();
        return z;
    };
    Tisch a, b, frisch;
    ziehen(a);
    EXPECT_EQ(ziehen(b), ziehen(frisch));

    Tisch kopie = a;
    EXPECT_EQ(kopie.ports.zufall, &kopie.ports.EigenerZufall);
    Tisch zugewiesen;
    zugewiesen = a;
    EXPECT_EQ(zugewiesen.ports.zufall, &zugewiesen.ports.EigenerZufall);
    const auto vonA = ziehen(a);
    EXPECT_EQ(ziehen(kopie), vonA);
    EXPECT_EQ(ziehen(zugewiesen), vonA);

    // A source the owner set stays shared by the copy, as the owner meant it.
    SaatZufall eigene(9);
    a.ports.zufall = &eigene;
    Tisch zweite = a;
    EXPECT_EQ(zweite.ports.zufall, &eigene);
}

// A table's clock is its own: what one table waits moves no other's time
// (nor that of a test that runs after it in the same program). A copy reads
// what its original read and then runs by its own waits; a table assigned
// another keeps its clock running, which never goes back. The notices, too,
// are each table's own.
TEST(Tischzeit, EachTableRunsOnItsOwnClock) {
    Tisch a, b;
    TischPausieren(a, 50);
    EXPECT_EQ(a.ports.zeit->Jetzt(), 500);
    EXPECT_EQ(b.ports.zeit->Jetzt(), 0) << "another table's pause moved this clock";

    Tisch kopie = a;
    EXPECT_EQ(kopie.ports.zeit, &kopie.ports.EigeneZeit);
    EXPECT_EQ(kopie.ports.zeit->Jetzt(), 500);
    TischPausieren(kopie, 30);
    EXPECT_EQ(kopie.ports.zeit->Jetzt(), 800);
    EXPECT_EQ(a.ports.zeit->Jetzt(), 500);

    TischPausieren(b, 200);
    b = kopie;
    EXPECT_EQ(b.ports.zeit, &b.ports.EigeneZeit);
    EXPECT_EQ(b.ports.zeit->Jetzt(), 2000) << "an assignment turned the clock";

    EXPECT_NE(a.ports.mitteilungen, b.ports.mitteilungen);
    EXPECT_EQ(kopie.ports.mitteilungen, &kopie.ports.EigeneMitteilungen);

    // A clock the owner set stays shared by the copy, as the owner meant it.
    Zeit uhr;
    a.ports.zeit = &uhr;
    Tisch zweite = a;
    EXPECT_EQ(zweite.ports.zeit, &uhr);
}

// The table chat's history is no part of the game. A copy of a table that
// kept its own history starts an empty one of its own: it neither writes into
// the original's (which may be gone long before the copy) nor carries its
// lines. A table assigned another keeps its lines, so that a game loaded
// into a copy and taken over leaves the chat as it was. A history the owner
// wired stays the copy's, as the owner's window does.
TEST(Tischchat, ACopyNeitherSharesNorCarriesTheHistory) {
    auto original = std::make_unique<Tisch>();
    ChatverlaufAnhaengen(*original, "<Anna> Hallo");
    Tisch kopie = *original;
    EXPECT_EQ(kopie.ports.chatverlauf, &kopie.ports.EigenerChatverlauf);
    EXPECT_EQ(kopie.ports.chatverlauf->Text(), "");

    Tisch zugewiesen;
    ChatverlaufAnhaengen(zugewiesen, "<Cleo> Da bin ich");
    zugewiesen = *original;
    EXPECT_EQ(zugewiesen.ports.chatverlauf, &zugewiesen.ports.EigenerChatverlauf);
    EXPECT_EQ(zugewiesen.ports.chatverlauf->Text(), "\r\n<Cleo> Da bin ich");

    original.reset();
    ChatverlaufAnhaengen(kopie, "<Bert> Gut Blatt");
    EXPECT_EQ(kopie.ports.chatverlauf->Text(), "\r\n<Bert> Gut Blatt");

    // Ports that name no history (the headless ones, as the simulator's)
    // leave the table on its own one.
    Tisch sim;
    sim.ports = KopflosePorts();
    ChatverlaufAnhaengen(sim, "<Dora> Hier");
    EXPECT_EQ(sim.ports.EigenerChatverlauf.Text(), "\r\n<Dora> Hier");
    // Ports that name no lobby (as the simulator's) leave the headless one,
    // which a new partie reaches.
    sim.ports = Ports{sim.ports.zufall, sim.ports.zeit};
    EXPECT_EQ(sim.ports.lobby, KopflosePorts().lobby);
    sim.ports.lobby->NeuePartieEingeleitet(sim);

    Chatverlauf chat;
    Tisch verdrahtet;
    verdrahtet.ports.chatverlauf = &chat;
    Tisch zweite = verdrahtet;
    ChatverlaufAnhaengen(zweite, "<Emil> Servus");
    EXPECT_EQ(chat.Text(), "\r\n<Emil> Servus");
}

// A reader of the history finds each new line once, also when the history
// is full and keeps its size as a line comes and the oldest goes.
TEST(Tischchat, AReaderFindsEachNewLineOnceAlsoInAFullHistory) {
    Chatverlauf chat;
    std::uint64_t marke = 0;
    EXPECT_EQ(chat.Seit(marke), "");
    chat.Anhaengen("<Anna> eins");
    chat.Anhaengen("<Bert> zwei");
    EXPECT_EQ(chat.Seit(marke), "\r\n<Anna> eins\r\n<Bert> zwei");
    EXPECT_EQ(chat.Seit(marke), "") << "read once";
    const std::string zeile(98, 'x');
    while (chat.Text().size() + 2 + zeile.size() <= MaxChatverlauf) chat.Anhaengen(zeile);
    chat.Anhaengen(zeile);
    chat.Seit(marke);
    const std::size_t voll = chat.Text().size();
    chat.Anhaengen(zeile);
    ASSERT_EQ(chat.Text().size(), voll) << "the oldest line made room";
    EXPECT_EQ(chat.Seit(marke), "\r\n" + zeile);
    // More lines than the history holds came since the last read: what is
    // left of them comes, from the start of a line.
    for (int i = 0; i < 4000; ++i) chat.Anhaengen("<Cora> " + std::to_string(i));
    EXPECT_EQ(chat.Seit(marke), chat.Text());
    // A replaced history comes whole, an emptied one brings nothing.
    chat.Ersetzen("\r\n<Dora> neu");
    EXPECT_EQ(chat.Seit(marke), "\r\n<Dora> neu");
    chat.Leeren();
    EXPECT_EQ(chat.Seit(marke), "");
    chat.Anhaengen("<Emil> da");
    EXPECT_EQ(chat.Seit(marke), "\r\n<Emil> da");
}

// Ports that name only some kinds, as the simulator's and the benchmarks'
// do, leave no kind empty: the table draws on its own source, and every
// other kind is the headless one, which the game calls without asking
// whether there is one.
TEST(Tischports, AKindNotNamedIsTheHeadlessOne) {
    Zeit zeit;
    Tisch t;
    t.ports = Ports{nullptr, &zeit};
    const Ports k = KopflosePorts();
    EXPECT_EQ(t.ports.zufall, &t.ports.EigenerZufall);
    EXPECT_EQ(t.ports.zeit, &zeit);
    EXPECT_EQ(t.ports.ton, k.ton);
    EXPECT_EQ(t.ports.anzeige, k.anzeige);
    EXPECT_EQ(t.ports.erklaerung, k.erklaerung);
    EXPECT_EQ(t.ports.netz, k.netz);
    EXPECT_EQ(t.ports.computer, k.computer);
    EXPECT_EQ(t.ports.lobby, k.lobby);
    EXPECT_EQ(t.ports.chatverlauf, &t.ports.EigenerChatverlauf);
    // The notices keep the frames of the handlers running: like the chat
    // history they are the table's own, and a frame in one table's is none
    // in another's.
    EXPECT_EQ(t.ports.mitteilungen, &t.ports.EigeneMitteilungen);
    EXPECT_EQ(t.ports.partie, k.partie);
    {
        const Tisch andere;
        Ereignisrahmen r(t.ports.mitteilungen->Lage(), "SitzDaten");
        EXPECT_STREQ(t.ports.mitteilungen->Lage().Aktuell(), "SitzDaten");
        EXPECT_EQ(andere.ports.mitteilungen->Lage().Aktuell(), nullptr);
        EXPECT_EQ(Tisch(t).ports.mitteilungen->Lage().Aktuell(), nullptr) << "a copy has notices of its own";
    }
    EXPECT_EQ(t.ports.mitteilungen->Lage().Aktuell(), nullptr);

    // What reaches these kinds runs through on a table without windows.
    t.Einst.Geraeusch = -1;
    TonAbspielen(t, 5, true);
    EXPECT_EQ(t.PauseLaeuft, 0);
    EXPECT_EQ(TonVerfuegbar(t), 0);
    t.AmZug = 1;
    EXPECT_EQ(PartieLaden(t), 0) << "no file is chosen headless";
    int gezeigt = 0;
    const Eigner eigner;
    t.ports.mitteilungen->Anstellen(eigner, [&] { ++gezeigt; });
    t.ports.mitteilungen->Melden(eigner, "x", [&] { ++gezeigt; });
    EXPECT_EQ(gezeigt, 2) << "the headless notices show a box at once";
}

// The computer players' scratch is the table's own: a copy starts with an
// empty one instead of the original's kept masks.
TEST(Rechenablage, ACopyStartsWithItsOwnEmptyScratch) {
    Tisch a = MitKreuzdamen({0, 1, 1, 0, 0});
    {
        const Maskenzeit zeit(a);
        Handbits(a, 1, -1);
        Tisch kopie = a;
        EXPECT_EQ(Handbits(kopie, 1, -1), Handbits(a, 1, -1));
        kopie.Platz(1).Kartenort = Gespielt;
        EXPECT_NE(Handbits(kopie, 1, -1), Handbits(a, 1, -1));
    }
}
