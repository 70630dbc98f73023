/*
 * Checks how ParteiwissenAktualisieren fills t.Wissen.ParteiVermutung, one row per observing seat
 * with a party guess for each seat, from the table alone. Each case builds a fresh Tisch with
 * Normalspiel, which sets every seat's Partei and club-queen count, changes only the fields under
 * test, runs the update and reads one observer's row through ZeileVon. Rows use 0 for unknown, 1
 * Kontra, 2 Re and 3 soloist, the same values Normalspiel assigns. The void cases also capture
 * explanation text, and the last case reaches the update through Rechner's Computerspieler
 * interface.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/aufzeichnung.h"
#include "computer/rechner.h"
#include "computer/wissen.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

using Zeile = std::array<int, 5>;

// A normal game: seats 1 and 3 are Re (one club queen each), 2 and 4 Kontra.
Tisch Normalspiel(Zeile partei = {0, 2, 1, 2, 1}) {
    Tisch t;
    for (int s = 1; s <= 4; ++s) {
        t.Spieler[s].Partei = partei[s];
        // The club-queen count follows the party: one for each Re seat, two for a soloist, none
        // otherwise, so count and Partei agree unless a case changes them.
        t.Spieler[s].KreuzdamenImBlatt = partei[s] == RePartei ? 1 : (partei[s] == Solist ? 2 : 0);
    }
    return t;
}

Zeile ZeileVon(const Tisch& t, int beobachter) {
    // Index 0 stays 0, so a row compares whole with the Zeile literals, whose index 0 is 0 too.
    Zeile z{};
    for (int j = 1; j <= 4; ++j) z[j] = t.Wissen.ParteiVermutung[beobachter][j];
    return z;
}

TEST(Parteiwissen, WhatEachObserverKnowsForCertain) {
    // Each case changes a default normal game and names the observer whose row is checked; without
    // any signal an observer knows only its own party, as the first row shows.
    struct {
        std::string name;
        std::function<void(Tisch&)> lage;
        int beobachter;
        Zeile erwartet;
    } faelle[] = {
        {"only itself at first", [](Tisch&) {}, 2, {0, 0, 1, 0, 0}},
        {"Re announced: everybody knows it", [](Tisch& t) { t.Spieler[3].ReAngesagt = -1; }, 2, {0, 0, 1, 2, 0}},
        {"Kontra announced", [](Tisch& t) { t.Spieler[4].KontraAngesagt = -1; }, 1, {0, 2, 0, 0, 1}},
        {"a solo is fixed", [](Tisch& t) { t.SoloSpiel = -1; }, 4, {0, 2, 1, 2, 1}},
        {"the marriage is clarified", [](Tisch& t) { t.Klaerungsstich = 2; }, 2, {0, 2, 1, 2, 1}},
        {"an announced marriage shows its holder",
         [](Tisch& t) {
             // Seat 1 becomes the marriage holder with both club queens and seat 3 turns Kontra
             // with none, so observer 4 learns seat 1 as Re while seat 3 stays unknown.
             t.Spieler[1].Partei = RePartei;
             t.Spieler[3].Partei = KontraPartei;
             t.Spieler[1].KreuzdamenImBlatt = 2;
             t.Spieler[3].KreuzdamenImBlatt = 0;
             t.HochzeitAktiv = -1;
             t.HochzeitBedingung = 5;
         },
         4, {0, 2, 0, 0, 1}},
    };
    for (const auto& f : faelle) {
        // A fresh default table for each case keeps one lage from reaching the next.
        Tisch t = Normalspiel();
        f.lage(t);
        ParteiwissenAktualisieren(t);
        EXPECT_EQ(ZeileVon(t, f.beobachter), f.erwartet) << f.name;
    }
}

TEST(Parteiwissen, BothClubQueensShowEveryParty) {
    Tisch t = Normalspiel({0, 3, 1, 1, 1});
    t.Spieler[1].KreuzdamenImBlatt = 2;
    ParteiwissenAktualisieren(t);
    EXPECT_EQ(ZeileVon(t, 1), (Zeile{0, 3, 1, 1, 1}));
    EXPECT_EQ(ZeileVon(t, 2), (Zeile{0, 0, 1, 0, 0}));
}

TEST(Parteiwissen, TrumpVoidWhileTrumpIsLed) {
    struct {
        std::string name;
        int hochzeit, bedingung, klaerung, angespielt;
        int leer;  // the seat observer 2 knows out of trump
        int erwartet;
    } faelle[] = {
        {"a true Kontra seat", 0, 0, 0, 1, 4, 1},
        {"a true Re seat stays unknown", 0, 0, 0, 1, 3, 0},
        {"only while trump is led", 0, 0, 0, 3, 4, 0},
        {"marriage by the first trump trick: any seat", -1, 7, 0, 1, 3, 1},
        {"marriage by the first trick: nothing", -1, 5, 0, 1, 4, 0},
    };
    for (const auto& f : faelle) {
        // In a marriage seat 1 holds both club queens and is Re alone until it is clarified.
        Tisch t = f.hochzeit ? Normalspiel({0, 2, 1, 1, 1}) : Normalspiel();
        // Normalspiel gives seat 1 one queen as Re; the marriage holder's second queen is added
        // here.
        if (f.hochzeit) t.Spieler[1].KreuzdamenImBlatt = 2;
        // Explanation text is recorded through the port, with Programmmodus set to 1 before the
        // update runs.
        AufzeichnendeErklaerung e;
        t.ports.erklaerung = &e;
        t.Programmmodus = 1;
        t.HochzeitAktiv = f.hochzeit;
        t.HochzeitBedingung = f.bedingung;
        t.Klaerungsstich = f.klaerung;
        t.AngespielteFarbe = f.angespielt;
        // Only observer 2 is told of the void, so only its row for seat leer may change.
        t.Wissen.TrumpfFrei[2][f.leer] = -1;
        ParteiwissenAktualisieren(t);
        EXPECT_EQ(t.Wissen.ParteiVermutung[2][f.leer], f.erwartet) << f.name;
        // Only the observer that knows the void draws the conclusion.
        EXPECT_EQ(t.Wissen.ParteiVermutung[7 - f.leer][f.leer], 0) << f.name;
        // The sentence differs for a marriage; it must appear exactly when the guess became 1, so
        // a case that stays unknown must write no box.
        const std::string text =
            f.hochzeit ? "Spieler" + std::to_string(f.leer) +
                             " bediente kein Trumpf mehr. Da er den ersten Trumpfstich nicht mehr mitnehmen kann, wird er "
                             "von allen Spielern sicher in der Partei OHNE vermutet!"
                       : "Spieler" + std::to_string(f.leer) +
                             " bediente kein Trumpf mehr. Er wird daher von allen Spielern sicher in der Partei OHNE "
                             "vermutet!";
        EXPECT_EQ(e.Enthaelt(text), f.erwartet == 1) << f.name;
        // Once believed, the box is not shown again.
        e.eintraege.clear();
        ParteiwissenAktualisieren(t);
        EXPECT_TRUE(e.eintraege.empty()) << f.name;
    }
}

TEST(Parteiwissen, CompletionByCounts) {
    struct {
        std::string name;
        Zeile vorher;  // observer 1's row before play adds to it
        int stilleHochzeit;
        Zeile erwartet;
    } faelle[] = {
        {"three Kontra and a silent solo: the fourth is the soloist", {0, 1, 1, 0, 1}, 4, {0, 1, 1, 3, 1}},
        {"three Kontra without a silent solo", {0, 1, 1, 0, 1}, 0, {0, 1, 1, 0, 1}},
        {"two Re: the rest is Kontra", {0, 0, 2, 2, 0}, 0, {0, 1, 2, 2, 1}},
        {"one Re is not enough", {0, 0, 2, 0, 0}, 0, {0, 0, 2, 0, 0}},
    };
    for (const auto& f : faelle) {
        // All parties start at 0, so only observer 1's row, filled in by hand, drives the
        // completion.
        Tisch t = Normalspiel({0, 0, 0, 0, 0});
        // The observer's own party keeps what it believes itself.
        t.Spieler[1].Partei = f.vorher[1];
        // Only the first row sets StilleHochzeit; the same counts without it leave seat 4 unknown.
        t.StilleHochzeit = f.stilleHochzeit;
        for (int j = 1; j <= 4; ++j) t.Wissen.ParteiVermutung[1][j] = f.vorher[j];
        ParteiwissenAktualisieren(t);
        EXPECT_EQ(ZeileVon(t, 1), f.erwartet) << f.name;
    }
}

TEST(Parteiwissen, TheComputerPortReachesIt) {
    Tisch t = Normalspiel();
    Rechner r;
    // Called through a Computerspieler reference to Rechner; seat 2's Kontra announcement must
    // reach observer 3's row, so the interface runs the same update.
    Computerspieler& port = r;
    t.Spieler[2].KontraAngesagt = -1;
    port.ParteiwissenAktualisieren(t);
    EXPECT_EQ(t.Wissen.ParteiVermutung[3][2], KontraPartei);
}

}  // namespace
