/*
 * Tests the reservation stage around the first trick on Starttisch fixtures whose computer and
 * display fakes give scripted answers and record what was asked. It covers marriage texts, when a
 * computer seat or the human chooses a marriage, and how its condition clarifies the parties after
 * trick 1. It also covers a host's sends during the marriage and the solo round, and how
 * VorbehaltAbfragen, SoloFragen and SoloSP1 fix or refuse a solo, including its spoken
 * announcement and the pig announcement. Most tests deal with Legen, then call
 * SpielregelnFestlegen and ParteienErmitteln before asking, so rules and parties are in place.
 */
#include <gtest/gtest.h>

#include "game/mensch.h"
#include "game/spielen.h"
#include "game/start.h"
#include "game/starthilfe.h"
#include "game/tisch.h"
#include "game/vorbehalt.h"

using namespace dozo;
using namespace dozo::test;

namespace {

// Seat 3 holds both club queens and is a computer seat; the solo round has
// asked every seat once.
struct Hochzeitstisch : Starttisch {
    // Entry 0 is unused; seat 3 gets both Kreuz-Damen, and seat 1 the Pik-As to lead with.
    Hochzeitstisch() {
        Legen(t, {"", "PiA HeZ", "PiK KaN", "KrD KrD PiN KaK", "PiN KaN"});
        SpielregelnFestlegen(t);
        ParteienErmitteln(t);
        // Seats 2..4 count as asked once for a solo.
        for (int s = 2; s <= 4; ++s) t.Spieler[s].SoloGefragt = 1;
        t.Vorhandspieler = t.AmZug = 1;
    }
    // Slot in the seat's range holding that card still in hand, 0 if none; the ImBlatt test finds
    // a second copy once the first is played.
    int Slot(int sitz, const std::string& karte) const {
        for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
            if (t.Platz(i).Kartencode == Karte(karte) && t.Platz(i).Kartenort == ImBlatt) return i;
        return 0;
    }
    // Plays as that seat by first making it the one on move.
    void Spielen(int sitz, const std::string& karte) {
        t.AmZug = sitz;
        KarteSpielen(t, Slot(sitz, karte));
    }
};

TEST(Hochzeit, TextsOfTheMarriage) {
    Tisch t;
    t.Einst.Spielername[3] = "Anna";
    EXPECT_EQ(HochzeitText(t, 3, 5), "Anna heiratet den Gewinner \n des ersten Stichs! ");
    EXPECT_EQ(HochzeitText(t, 3, 6), "Anna heiratet den Gewinner \n des ersten Fehlstichs! ");
    EXPECT_EQ(HochzeitText(t, 3, 7), "Anna heiratet den Gewinner \n des ersten Trumpfstichs! ");
    EXPECT_EQ(HochzeitText(t, 1, 6), "Sie heiraten den Gewinner \n des ersten Fehlstichs! ");
    // Each line break is dropped without its blanks, so the two blanks around it stay.
    EXPECT_EQ(ZeilenumbruecheEntfernen(HochzeitText(t, 3, 5)), "Anna heiratet den Gewinner  des ersten Stichs! ");
    // Each pass looks at all places but the last of the text as it began:
    // a line break left in the last place stays; one leading blank goes.
    EXPECT_EQ(ZeilenumbruecheEntfernen("a\n"), "a\n");
    EXPECT_EQ(ZeilenumbruecheEntfernen(" a\n\nb\n"), "ab");
}

TEST(Hochzeit, AComputerSeatDecidesRightAfterTheFirstCard) {
    Hochzeitstisch h;
    Tisch& t = h.t;
    // Seat 3's scripted condition is 6, the first plain-suit trick.
    h.computer.Hochzeit[3] = 6;
    // Before the first card the check is put off.
    VorbehaltAbfragen(t, 3);
    EXPECT_EQ(t.Spieler[3].SoloGefragt, 1);
    EXPECT_TRUE(h.computer.HochzeitGefragt.empty());
    // Until it decides, seat 3 counts as a silent marriage.
    EXPECT_EQ(t.StilleHochzeit, 3);

    // Seat 1's first card triggers the put-off check.
    h.Spielen(1, "PiA");
    EXPECT_EQ(h.computer.HochzeitGefragt, std::vector<int>{3});
    EXPECT_EQ(t.HochzeitAktiv, -1);
    EXPECT_EQ(t.HochzeitBedingung, 6);
    // HochzeitWahl keeps who chose, seat 3, and what, condition 6.
    EXPECT_EQ(t.HochzeitWahl[1], 3);
    EXPECT_EQ(t.HochzeitWahl[2], 6);
    EXPECT_EQ(t.StilleHochzeit, 0);
    // The contract text drops the line break, leaving two blanks.
    EXPECT_EQ(t.Vertragstext, "Spieler3 heiratet den Gewinner  des ersten Fehlstichs! ");
    EXPECT_EQ(t.Menues.KontraGeben.Text, "Kontra/Re geben");
    // The Kontra/Re and limit menus are disabled right after the choice.
    EXPECT_EQ(t.Menues.KontraGeben.Aktiv, 0);
    EXPECT_EQ(t.Menues.Limit.Aktiv, 0);
    for (int s = 1; s <= 4; ++s) {
        // Only the marrying seat has a party and shows it; the others stay Keine until a trick
        // clarifies, as ClarificationByCondition checks.
        EXPECT_EQ(t.Spieler[s].Partei, s == 3 ? RePartei : Keine) << s;
        EXPECT_EQ(t.Spieler[s].GezeigtePartei, s == 3 ? RePartei : Keine) << s;
    }
    // Decided once: later cards of the trick ask no more.
    h.Spielen(2, "PiK");
    EXPECT_EQ(h.computer.HochzeitGefragt.size(), 1u);
}

TEST(Hochzeit, TheSilentMarriageChangesNothing) {
    Hochzeitstisch h;
    Tisch& t = h.t;
    // Condition 0 is the silent solo: the marriage stays off, seat 3 stays Solist and no contract
    // text is written.
    h.computer.Hochzeit[3] = 0;
    h.Spielen(1, "PiA");
    EXPECT_EQ(h.computer.HochzeitGefragt, std::vector<int>{3});
    EXPECT_EQ(t.HochzeitAktiv, 0);
    EXPECT_EQ(t.StilleHochzeit, 3);
    EXPECT_EQ(t.Spieler[3].Partei, Solist);
    EXPECT_EQ(t.Vertragstext, "");
}

struct KlaerungsFall {
    const char* name;
    int bedingung;
    bool trumpfstich;
    bool geklaert;
};

TEST(Hochzeit, ClarificationByCondition) {
    // Condition 5 clarifies on any first trick, 6 only on a plain-suit one and 7 only on a trump
    // one.
    const KlaerungsFall faelle[] = {
        {"first trick, plain", 5, false, true}, {"first trick, trump", 5, true, true},
        {"first plain-suit trick, plain", 6, false, true}, {"first plain-suit trick, trump", 6, true, false},
        {"first trump trick, plain", 7, false, false}, {"first trump trick, trump", 7, true, true},
    };
    for (const auto& f : faelle) {
        Hochzeitstisch h;
        Tisch& t = h.t;
        h.computer.Hochzeit[3] = f.bedingung;
        // Seat 1 wins either trick: Pik-As over Pik, or the Dolle over trumps.
        if (f.trumpfstich) {
            h.Spielen(1, "HeZ");
            h.Spielen(2, "KaN");
            h.Spielen(3, "KaK");
            h.Spielen(4, "KaN");
        } else {
            h.Spielen(1, "PiA");
            h.Spielen(2, "PiK");
            h.Spielen(3, "PiN");
            h.Spielen(4, "PiN");
        }
        ASSERT_EQ(t.HochzeitAktiv, -1) << f.name;
        ASSERT_EQ(t.FertigeStiche, 1) << f.name;
        // When the first trick does not fit the condition, nothing is clarified and seat 1 stays
        // Keine.
        EXPECT_EQ(t.Klaerungsstich, f.geklaert ? 1 : 0) << f.name;
        EXPECT_EQ(t.Spieler[1].Partei, f.geklaert ? RePartei : Keine) << f.name;
        if (f.geklaert) {
            // The winner, seat 1, becomes partner and Re; seats 2 and 4 become Kontra.
            EXPECT_EQ(t.Hochzeitspartner, 1) << f.name;
            EXPECT_EQ(t.Spieler[2].Partei, KontraPartei) << f.name;
            EXPECT_EQ(t.Spieler[4].Partei, KontraPartei) << f.name;
        }
    }
}

struct BedingungsFall {
    int gegeben;
    int erwartet;  // the condition in force, 0 none
    bool computerGefragt;
};

TEST(Hochzeit, AConditionFromOutsideMustBeOneTheRulesKnow) {
    // Given 0 means none, so the computer is asked and its 7 applies. 5..7 are used as given
    // without asking; any other value leaves no marriage and seat 3 silent.
    const BedingungsFall faelle[] = {
        {0, 7, true}, {5, 5, false}, {6, 6, false}, {7, 7, false}, {9, 0, false}, {4, 0, false}, {-1, 0, false},
    };
    for (const auto& f : faelle) {
        Hochzeitstisch h;
        Tisch& t = h.t;
        h.computer.Hochzeit[3] = 7;
        // Seat 1's Pik-As already lies in the trick, so the check is not put off.
        t.StichKartenzahl = 1;
        t.StichKarten[1] = h.Slot(1, "PiA");
        VorbehaltAbfragen(t, 3, 0, f.gegeben);
        EXPECT_EQ(t.HochzeitBedingung, f.erwartet) << f.gegeben;
        EXPECT_EQ(t.HochzeitAktiv, f.erwartet != 0 ? -1 : 0) << f.gegeben;
        EXPECT_EQ(t.StilleHochzeit, f.erwartet != 0 ? 0 : 3) << f.gegeben;
        EXPECT_EQ(!h.computer.HochzeitGefragt.empty(), f.computerGefragt) << f.gegeben;
    }
}

struct MenschHochzeitFall {
    const char* name;
    int amZug, stichkarten;
    bool gefragt;
};

TEST(Hochzeit, TheHumanIsAskedAtOneMomentOfTheFirstTrick) {
    // He is asked only when on move with no card down or with exactly one, that is, just after the
    // seat before him led.
    const MenschHochzeitFall faelle[] = {
        {"he leads: before his first card", 1, 0, true},
        {"after his own lead", 2, 1, false},
        {"seat 4 led: right after its card", 1, 1, true},
        {"seat 2 is to lead", 2, 0, false},
        {"two cards lie", 1, 2, false},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {"", "KrD KrD", "", "", ""});
        ParteienErmitteln(t);
        t.AmZug = f.amZug;
        t.StichKartenzahl = f.stichkarten;
        // One scripted answer, condition 5; whether the dialog came up shows in the display's
        // protocol.
        s.anzeige.HochzeitAntworten = {5};
        HochzeitFragen(t);
        EXPECT_EQ(!s.anzeige.Protokoll.empty(), f.gefragt) << f.name;
        EXPECT_EQ(t.HochzeitAktiv, f.gefragt ? -1 : 0) << f.name;
    }
}

// The host holds both club queens; seat 4, a lost seat the computer took,
// led trick 1. Each send of the marriage turns the event loop, and the user
// clicks a card during the first one: that card must not reach the second
// seat before the marriage, or that seat scores a silent solo.
TEST(Hochzeit, AHostsCardClickedWhileItsMarriageGoesOutWaitsForIt) {
    // Network fake: sending the marriage to seat 2 clicks the host's Pik-As in the middle of the
    // send, and asking for a remote card ends the table instead of waiting.
    struct Sender : Netz {
        Tisch* t = nullptr;
        int slot = 0;
        std::vector<std::string> gesendet;  // "<seat>:<tag><payload>"
        int SendeServerdaten(Tisch&, int sitz, const std::string& tag, const std::string& daten) override {
            gesendet.push_back(std::to_string(sitz) + ":" + tag + daten);
            if (tag == "Hochz" && sitz == 2) KarteAngeklickt(*t, slot);
            // A remote card is not waited for here: the table closes instead.
            if (tag == "Kart?") t->BeendenAngefordert = -1;
            return -1;
        }
    } netz;
    Starttisch s;
    Tisch& t = s.t;
    t.ports.netz = &netz;
    netz.t = &t;
    Legen(t, {"", "KrD KrD PiA", "PiK", "PiN", "PiZ"});
    SpielregelnFestlegen(t);
    ParteienErmitteln(t);
    // This table is a network host.
    t.Netz.Netzspiel = -1;
    t.Netz.IstServer = -1;
    for (int sitz = 2; sitz <= 4; ++sitz) {
        // Seat 4 is a computer seat; seats 2 and 3 are remote humans.
        t.Mitspieler[sitz].IstComputer = sitz == 4 ? -1 : 0;
        t.Spieler[sitz].SoloGefragt = 1;
    }
    t.Vorhandspieler = 4;
    t.AmZug = 4;
    auto slot = [&](int sitz, const std::string& karte) {
        for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
            if (t.Platz(i).Kartencode == Karte(karte) && t.Platz(i).Kartenort == ImBlatt) return i;
        return 0;
    };
    // Seat 4 leads the Pik-Zehn; seat 1 is then on move with one card down, which is when the
    // human is asked.
    KarteSpielen(t, slot(4, "PiZ"));
    ASSERT_EQ(t.AmZug, 1);
    netz.slot = slot(1, "PiA");
    netz.gesendet.clear();
    s.anzeige.HochzeitAntworten = {5};
    HochzeitFragen(t);
    // Both remote seats get the marriage, seat 2 first.
    EXPECT_EQ(netz.gesendet, (std::vector<std::string>{"2:Hochz15", "3:Hochz15"}));
    // The card clicked during the send is still in hand, and the trick still holds one card.
    EXPECT_EQ(t.Platz(netz.slot).Kartenort, ImBlatt);
    EXPECT_EQ(t.StichKartenzahl, 1);
    // Once the news is out the click is free again.
    EXPECT_EQ(t.KlickLaeuft, 0);
}

TEST(Hochzeit, TheHumansChoice) {
    for (int wahl : {0, 6}) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {"", "KrD KrD", "", "", ""});
        ParteienErmitteln(t);
        t.AmZug = 1;
        s.anzeige.HochzeitAntworten = {wahl};
        HochzeitFragen(t);
        // The chosen condition is stored, 0 included.
        EXPECT_EQ(t.HochzeitBedingung, wahl);
        // The silent solo is a choice too, and kept as one.
        EXPECT_EQ(t.HochzeitWahl[1], 1);
        EXPECT_EQ(t.HochzeitWahl[2], wahl);
        if (wahl == 0) {
            EXPECT_EQ(t.StilleHochzeit, 1);
            EXPECT_EQ(t.Spieler[1].Partei, Solist);
            EXPECT_EQ(t.HochzeitAktiv, 0);
            continue;
        }
        EXPECT_EQ(t.HochzeitAktiv, -1);
        EXPECT_EQ(t.StilleHochzeit, 0);
        EXPECT_EQ(t.HochzeitWahl[1], 1);
        EXPECT_EQ(t.HochzeitWahl[2], 6);
        EXPECT_EQ(t.Vertragstext, "Sie heiraten den Gewinner  des ersten Fehlstichs! ");
        EXPECT_EQ(t.Spieler[1].Partei, RePartei);
        for (int sitz = 2; sitz <= 4; ++sitz) {
            EXPECT_EQ(t.Spieler[sitz].Partei, Keine);
            EXPECT_EQ(t.Spieler[sitz].GezeigtePartei, Keine);
        }
    }
}

// ---------------------------------------------------------------------------

TEST(VorbehaltAbfragen, ASoloWeighedButNotFixedLeavesTheDealAsItWas) {
    Starttisch s;
    Tisch& t = s.t;
    Legen(t, {"", "KaA PiN", "KrB KrB PiB", "", "KaA"});
    SpielregelnFestlegen(t);
    ParteienErmitteln(t);
    // The first card lies: a raised pig. The choice switches to a Buben-Solo
    // while it weighs, as the real one does, and answers it.
    t.StichKartenzahl = 1;
    t.StichKarten[1] = t.ErsterSlot(1);
    t.Platz(t.ErsterSlot(1)).Kartenort = ImStich;
    t.Platz(t.ErsterSlot(1)).Rangwert = SchweinRang;
    // Copy of every slot, ranks included, to compare after the check.
    const auto vorher = t.Spielblatt;
    s.computer.Solo[2] = 5;
    s.computer.ArtUmstellen = true;
    VorbehaltAbfragen(t, 2);
    EXPECT_EQ(s.computer.SoloGefragt, std::vector<int>{2});
    // With a card already in the trick no solo is fixed: the game stays normal, type 1, and every
    // slot equals the copy, so the switch was undone.
    EXPECT_EQ(t.SoloSpiel, 0);
    EXPECT_EQ(t.Spielart, 1);
    EXPECT_TRUE(t.Spielblatt == vorher) << Beschreibung(t);
}

TEST(VorbehaltAbfragen, ASoloFixedBeforeTheFirstCard) {
    // Runs with the soloist-leads setting off (0) and on (-1).
    for (int vhSolo : {0, -1}) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {});
        t.Einst.Vh_Solo = vhSolo;
        SpielregelnFestlegen(t);
        ParteienErmitteln(t);
        // Seat 4 leads; seat 3 plays a Damen-Solo, type 6.
        t.Vorhandspieler = t.AmZug = 4;
        s.computer.Solo[3] = 6;
        VorbehaltAbfragen(t, 3);
        EXPECT_EQ(t.SoloSpiel, -1);
        EXPECT_EQ(t.Spielart, 6);
        EXPECT_EQ(t.StilleHochzeit, 0);
        // Everyone but the soloist becomes Kontra.
        for (int sitz = 1; sitz <= 4; ++sitz) EXPECT_EQ(t.Spieler[sitz].Partei, sitz == 3 ? Solist : KontraPartei);
        EXPECT_EQ(t.Vertragstext, "Spieler3 spielt ein Damen-Solo! \n");
        // With the setting on, the soloist takes the move while Vorhandspieler stays 4;
        // SoloVorhandGesetzt and GemerkteVorhand record that.
        EXPECT_EQ(t.AmZug, vhSolo ? 3 : 4);
        EXPECT_EQ(t.Vorhandspieler, 4);
        EXPECT_EQ(t.SoloVorhandGesetzt, vhSolo);
        EXPECT_EQ(t.GemerkteVorhand, vhSolo ? 1 : 0);
    }
}

// The solo check is a seat's first step; every later one takes no solo and
// empties the thinking note while solos are allowed.
TEST(VorbehaltAbfragen, LaterStepsEmptyTheThinkingNote) {
    for (int solis : {-1, 0}) {
        SCOPED_TRACE(solis);
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {});
        t.Einst.Solis = solis;
        SpielregelnFestlegen(t);
        ParteienErmitteln(t);
        // The first call is the solo check; with no solo scripted, nothing is fixed and the note
        // is left.
        VorbehaltAbfragen(t, 2);
        EXPECT_EQ(s.anzeige.UeberlegtGeloescht, 0);
        s.computer.Solo[2] = 5;
        // A solo scripted now is never taken: each of the two later calls empties the note when
        // solos are allowed.
        VorbehaltAbfragen(t, 2);
        VorbehaltAbfragen(t, 2);
        EXPECT_EQ(s.anzeige.UeberlegtGeloescht, solis == -1 ? 2 : 0);
        EXPECT_EQ(t.SoloSpiel, 0);
        // With solos off the computer is never asked at all.
        EXPECT_EQ(s.computer.SoloGefragt, solis == -1 ? std::vector<int>{2} : std::vector<int>{});
    }
}

struct SolotypFall {
    int gegeben, dabu;
    int erwartet;
};

TEST(VorbehaltAbfragen, ASoloTypeFromOutsideMustBeOneTheRulesAllow) {
    // Types 1..8 are taken, except 7 without the Damen-Buben setting; 9 and above give no solo.
    const SolotypFall faelle[] = {
        {3, 0, 3}, {8, 0, 8}, {9, 0, 0}, {7, 0, 0}, {7, -1, 7}, {100, -1, 0},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {});
        t.Einst.DaBu_Solo = f.dabu;
        SpielregelnFestlegen(t);
        ParteienErmitteln(t);
        s.computer.Solo[2] = 5;
        VorbehaltAbfragen(t, 2, f.gegeben);
        // A type given from outside replaces the computer's answer; the seat counts as asked
        // either way.
        EXPECT_TRUE(s.computer.SoloGefragt.empty()) << f.gegeben;
        EXPECT_EQ(t.SoloSpiel, f.erwartet ? -1 : 0) << f.gegeben;
        EXPECT_EQ(t.Spielart, f.erwartet ? f.erwartet : 1) << f.gegeben;
        EXPECT_EQ(t.Spieler[2].SoloGefragt, 1) << f.gegeben;
    }
}

struct FernantwortFall {
    const char* antwort;
    int erwartet;
};

TEST(Solorunde, AHostReadsARemoteSeatsAnswer) {
    // The answer reads as Solo1, then 1 for a solo or 0 for none, then the type, which may follow
    // a blank: Solo11 5 gives 5. A 9, a 7 while Damen-Buben is off, a letter or a cut-off answer
    // give no solo.
    const FernantwortFall faelle[] = {
        {"Solo10 ", 0}, {"Solo113", 3}, {"Solo11 5", 5}, {"Solo118", 8}, {"Solo119", 0},
        {"Solo117", 0}, {"Solo11x", 0}, {"Solo1", 0},   {"", 0},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {});
        SpielregelnFestlegen(t);
        ParteienErmitteln(t);
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = -1;
        t.Mitspieler[2].IstComputer = 0;
        t.Vorhandspieler = t.AmZug = 2;
        struct Fern : Netz {
            std::string antwort;
            std::vector<std::string> gesendet;
            int SendeServerdaten(Tisch&, int sitz, const std::string& tag, const std::string& d) override {
                gesendet.push_back(std::to_string(sitz) + tag + d);
                return -1;
            }
            void WarteAufClientantwort(Tisch& t, int sitz, const std::string&) override {
                // Writes the scripted answer where the host reads that seat's reply.
                t.Netz.SoloAntwort[sitz] = antwort;
            }
        } netz;
        netz.antwort = f.antwort;
        t.ports.netz = &netz;
        Solorunde(t);
        ASSERT_FALSE(netz.gesendet.empty()) << f.antwort;
        EXPECT_EQ(netz.gesendet.front(), "2Solo?x") << f.antwort;
        EXPECT_EQ(t.Spielart, f.erwartet ? f.erwartet : 1) << f.antwort;
        EXPECT_EQ(t.Spieler[2].Partei, f.erwartet ? Solist : t.Spieler[2].Partei) << f.antwort;
        EXPECT_EQ(t.Spieler[2].SoloGefragt, 1) << f.antwort;
        // The answer is cleared once read.
        EXPECT_EQ(t.Netz.SoloAntwort[2], "") << f.antwort;
        // A remote soloist is recorded by seat.
        EXPECT_EQ(t.Netz.NetzSolospieler, f.erwartet ? 2 : 0) << f.antwort;
        // The remote human's choice is never the computer's.
        for (int sitz : s.computer.SoloGefragt) EXPECT_NE(sitz, 2) << f.antwort;
    }
}

// ---------------------------------------------------------------------------

struct MenschSoloFall {
    // Fields: the scripted dialog answer (0 none), the Damen-Buben and soloist-leads settings, and
    // whether the table is a network client. Then come the expected game type, seat on move,
    // Vorhandspieler and message sent.
    const char* name;
    int dialog, dabu, vhSolo, client;
    int spielart, amZug, vorhand;
    std::string gesendet;
};

TEST(SoloFragen, TheHumansSolo) {
    const MenschSoloFall faelle[] = {
        {"Herz solo", 2, 0, 0, 0, 2, 3, 3, ""},
        {"Herz solo, the soloist leads", 2, 0, -1, 0, 2, 1, 4, ""},
        {"no solo", 0, 0, -1, 0, 1, 3, 3, ""},
        {"Damen-Buben without the setting", 7, 0, 0, 0, 1, 3, 3, ""},
        {"Damen-Buben with the setting", 7, -1, 0, 0, 7, 3, 3, ""},
        {"client: solo", 8, 0, 0, -1, 8, 3, 3, "Antwo:Solo118"},
        {"client: no solo", 0, 0, 0, -1, 1, 3, 3, "Antwo:Solo10 "},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {"", "HeA HeZ HeK HeN", "", "", ""});
        t.Einst.DaBu_Solo = f.dabu;
        t.Einst.Vh_Solo = f.vhSolo;
        SpielregelnFestlegen(t);
        ParteienErmitteln(t);
        t.Netz.Netzspiel = f.client;
        t.Netz.IstClient = f.client;
        // Seat 3 is on move and in Vorhand before the dialog.
        t.Vorhandspieler = t.AmZug = 3;
        struct Sender : Netz {
            std::string gesendet;
            int SendeClientdaten(Tisch&, const std::string& tag, const std::string& d) override {
                gesendet = tag + ":" + d;
                return -1;
            }
        } netz;
        t.ports.netz = &netz;
        s.anzeige.SoloDialogAntworten = {f.dialog};
        SoloFragen(t);
        EXPECT_EQ(t.Spielart, f.spielart) << f.name;
        EXPECT_EQ(t.SoloSpiel, f.spielart != 1 ? -1 : 0) << f.name;
        EXPECT_EQ(t.AmZug, f.amZug) << f.name;
        EXPECT_EQ(t.Vorhandspieler, f.vorhand) << f.name;
        // A client sends its answer to the host in the format a host reads, e.g. Solo118 for a
        // Solo ohne Trumpf.
        EXPECT_EQ(netz.gesendet, f.gesendet) << f.name;
        if (f.spielart != 1) {
            EXPECT_EQ(t.Spieler[1].Partei, Solist) << f.name;
        }
        // The hand is sorted for the game in force: in a Herz-Solo the Herz
        // cards lead the trumps' end, the Herz-Zehn at the top.
        if (f.spielart == 2) {
            EXPECT_EQ(t.Platz(1).Kartencode, HerzZehnCode) << f.name;
        }
    }
}

TEST(SoloFragen, WithoutASoloTheNormalGameKeepsItsTrumps) {
    // A dialog that shows the hand under another game type and is left
    // without a solo.
    Starttisch s;
    Tisch& t = s.t;
    Legen(t, {});
    SpielregelnFestlegen(t);
    ParteienErmitteln(t);
    t.AmZug = 1;
    // The dialog hook re-ranks the hand as type 5 while open; with no solo chosen, SoloFragen must
    // leave type 1 and the normal game's rank and suit class in all 48 slots.
    s.anzeige.BeimSoloDialog = [](Tisch& t) {
        t.Spielart = 5;
        HandSortieren(t, 5);
    };
    SoloFragen(t);
    EXPECT_EQ(t.Spielart, 1);
    EXPECT_EQ(t.SoloSpiel, 0);
    for (int i = 1; i <= 48; ++i) {
        const Ordnungswert r = RangBestimmen(t.Platz(i).Kartencode, 1);
        EXPECT_EQ(t.Platz(i).Rangwert, r.Rangwert) << i;
        EXPECT_EQ(t.Platz(i).Farbklasse, r.Farbklasse) << i;
    }
}

TEST(SoloSP1, TheClientsQuestionAnswersTheHost) {
    // A question answer of 6 leads on to the dialog, whose type 4 is sent; 0 sends no solo.
    for (int ja : {0, 6}) {
        Starttisch s;
        Tisch& t = s.t;
        Legen(t, {});
        SpielregelnFestlegen(t);
        t.Netz.Netzspiel = t.Netz.IstClient = -1;
        t.AmZug = 4;
        struct Sender : Netz {
            std::string gesendet;
            int SendeClientdaten(Tisch&, const std::string& tag, const std::string& d) override {
                gesendet = tag + ":" + d;
                return -1;
            }
        } netz;
        t.ports.netz = &netz;
        s.anzeige.SoloFrageAntworten = {ja};
        s.anzeige.SoloDialogAntworten = {4};
        SoloSP1(t);
        ASSERT_EQ(s.anzeige.Soloeinfragen.size(), 1u);
        // The question is put once, with SoloFrageText's text.
        EXPECT_EQ(s.anzeige.Soloeinfragen[0], SoloFrageText(t));
        EXPECT_EQ(netz.gesendet, ja == 6 ? "Antwo:Solo114" : "Antwo:Solo10 ");
    }
}

TEST(SoloinfoSetzen, ContractTexts) {
    Tisch t;
    t.Einst.Spielername[3] = "Anna";
    SoloParteienSetzen(t, 1);
    SoloinfoSetzen(t, 8);
    EXPECT_EQ(t.Vertragstext, "Sie spielen ein  Solo ohne Trumpf! \n");
    SoloParteienSetzen(t, 3);
    SoloinfoSetzen(t, 2);
    EXPECT_EQ(t.Vertragstext, "Anna spielt ein Herz-Solo! \n");
    t.Einst.Kartenbild = 2;
    // The second deck's word is used: type 3 is Grün.
    SoloinfoSetzen(t, 3);
    EXPECT_EQ(t.Vertragstext, "Anna spielt ein Grün-Solo! \n");
    // With no soloist the text is left as it was.
    SoloParteienSetzen(t, 0);
    t.Vertragstext = "x";
    SoloinfoSetzen(t, 3);
    EXPECT_EQ(t.Vertragstext, "x");
}

}  // namespace

namespace {

// Keeps only the clip numbers; the wait flag is ignored.
struct Tonband : Ton {
    std::vector<int> clips;
    void Abspielen(int clip, bool) override { clips.push_back(clip); }
};

struct SoloklangFall {
    int kartenbild, typ;
    std::vector<int> clips;
};

TEST(VorbehaltAbfragen, TheSoloIsAnnouncedInTheDecksWords) {
    // Seat 3's voice (clip 3), "Solo" (29), then the type: French 21..28,
    // German 30..36 and 28 for the Solo ohne Trumpf.
    const SoloklangFall faelle[] = {
        {1, 1, {3, 29, 21}}, {1, 8, {3, 29, 28}}, {2, 2, {3, 29, 31}}, {2, 7, {3, 29, 36}}, {2, 8, {3, 29, 28}},
    };
    for (const auto& f : faelle) {
        Starttisch s;
        Tisch& t = s.t;
        Tonband band;
        t.ports.ton = &band;
        t.Einst.Sprachausgabe = -1;
        t.Einst.Kartenbild = f.kartenbild;
        // Damen-Buben is allowed so type 7 can be announced.
        t.Einst.DaBu_Solo = -1;
        Legen(t, {});
        SpielregelnFestlegen(t);
        ParteienErmitteln(t);
        // Seat 3's first check takes the scripted solo and announces it.
        s.computer.Solo[3] = f.typ;
        VorbehaltAbfragen(t, 3);
        EXPECT_EQ(band.clips, f.clips) << f.kartenbild << "/" << f.typ;
    }
}

TEST(SchweineSetzen, AnnouncedPigsAreHeard) {
    for (int halter : {1, 4}) {
        Starttisch s;
        Tisch& t = s.t;
        Tonband band;
        t.ports.ton = &band;
        t.Einst.Sprachausgabe = -1;
        std::array<std::string, 5> haende{};
        haende[static_cast<std::size_t>(halter)] = "KaA KaA";
        Legen(t, haende);
        t.Regeln.Zwei_Schweine = -1;
        t.Regeln.Schweine_ansagen = -1;
        SchweineSetzen(t);
        // The clips depend on the holder's seat; for seat 4 the first is its voice clip 1, as in
        // SitzplatzAnsagen.
        const std::vector<int> erwartet = halter == 1 ? std::vector<int>{47, 47} : std::vector<int>{1, 44};
        EXPECT_EQ(band.clips, erwartet) << halter;
    }
}

}  // namespace
