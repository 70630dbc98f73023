#pragma once
// Small positions for the follow routines of the computer players: the cards
// each seat holds, the cards already lying in the trick, what the deciding
// seat believes and knows. Every slot that is not given holds a card already
// played, so only the given cards are in play.
//
//   Stellung st;                       // normal game, 48 cards
//   st.Hand(2, {HerzAs, HerzNeun});
//   st.Legen(1, HerzKoenig);           // seat 1 leads
//   st.Fertig();                       // seat 2 is to move
//   const int karte = st.Waehlen();    // the full card choice
//
// Seat 3's slots 26 and 27 are kept apart for the two coins of the deal that
// the discard rules read; Muenzen() sets them.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "computer/karte.h"
#include "game/karten.h"
#include "game/ports.h"
#include "game/stich.h"
#include "game/tisch.h"

namespace folgen {

// Card codes: (suit - 1) * 6 + rank.
enum : int {
    KaroNeun = 1, KaroBube, KaroDame, KaroKoenig, KaroZehn, KaroAs,
    HerzNeun, HerzBube, HerzDame, HerzKoenig, HerzZehn, HerzAs,
    PikNeun, PikBube, PikDame, PikKoenig, PikZehn, PikAs,
    KreuzNeun, KreuzBube, KreuzDame, KreuzKoenig, KreuzZehn, KreuzAs,
    Joker
};

// Every draw answers the same value.
class FesterZufall : public dozo::Zufall {
public:
    double wert = 0.5;
    double Rnd() override { return wert; }
};

struct Meldung {
    dozo::Kanal kanal;
    std::string routine, code, text;
};

class Meldungen : public dozo::Erklaerung {
public:
    void Meldung(dozo::Kanal kanal, const std::string& routine, const std::string& code,
                 const std::string& text) override {
        liste.push_back({kanal, routine, code, text});
    }
    bool Enthaelt(const std::string& text) const {
        for (const auto& m : liste)
            if (m.text == text) return true;
        return false;
    }
    std::vector<folgen::Meldung> liste;
};

class Stellung {
public:
    dozo::Tisch t;
    Meldungen meldungen;
    FesterZufall zufall;

    explicit Stellung(int spielart = 1) {
        t.ports.erklaerung = &meldungen;
        t.ports.zufall = &zufall;
        t.Kartenzahl = 48;
        t.Spielart = spielart;
        t.SoloSpiel = spielart == 1 ? 0 : -1;
        Laune(50);
        for (int i = 1; i <= 48; ++i) {
            t.Platz(i).Kartencode = PikNeun;
            t.Platz(i).Kartenort = dozo::Gespielt;
        }
        for (int s = 1; s <= 4; ++s) frei_[s] = t.ErsterSlot(s);
        Muenzen(false, false);
    }

    // Gives the seat a card in hand; returns its slot.
    int Hand(int sitz, int code) {
        const int slot = NaechsterSlot(sitz);
        t.Platz(slot).Kartencode = code;
        t.Platz(slot).Kartenort = dozo::ImBlatt;
        return slot;
    }
    std::vector<int> Hand(int sitz, std::initializer_list<int> codes) {
        std::vector<int> slots;
        for (int c : codes) slots.push_back(Hand(sitz, c));
        return slots;
    }

    // The seat plays the card as the next card of the trick; returns its slot.
    int Legen(int sitz, int code) {
        const int slot = NaechsterSlot(sitz);
        t.Platz(slot).Kartencode = code;
        t.Platz(slot).Kartenort = dozo::ImStich;
        gelegt_.push_back(slot);
        if (gelegt_.size() == 1) ausspieler_ = sitz;
        return slot;
    }

    // The coins of the deal (classes of the cards in slots 26 and 27).
    void Muenzen(bool a, bool b) {
        // a: slot 27 Herz or slot 26 Karo; b: slot 27 Kreuz or slot 26 Pik.
        t.Platz(26).Kartencode = a ? KaroNeun : (b ? PikNeun : HerzNeun);
        t.Platz(27).Kartencode = (a && b) ? KreuzNeun : (b ? PikNeun : KaroNeun);
    }

    // The game's mood, also as the first decision of the game draws it.
    void Laune(int r) {
        t.Wissen.Risikolaune = r;
        zufall.wert = (r - 0.5) / 100.0;
    }

    // What `beobachter` believes about seats 1..4.
    void Glaubt(int beobachter, std::array<int, 4> parteien) {
        for (int s = 1; s <= 4; ++s) t.Wissen.ParteiVermutung[beobachter][s] = parteien[s - 1];
    }
    void Parteien(std::array<int, 4> parteien) {
        for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = parteien[s - 1];
    }
    void Frei(int beobachter, int sitz, int klasse) { t.Wissen.FarbeFrei[beobachter][sitz][klasse] = -1; }
    void OhneTrumpf(int beobachter, int sitz) { t.Wissen.TrumpfFrei[beobachter][sitz] = -1; }

    // Decodes the cards under the game type and lays the trick; the seat
    // after the last card lying is to move.
    void Fertig() {
        dozo::KartenbesitzerSetzen(t);
        dozo::KartenAufschluesseln(t);
        dozo::RangfolgeSetzen(t, t.Spielart);
        t.StichKartenzahl = static_cast<int>(gelegt_.size());
        for (int k = 1; k <= 4; ++k) t.StichKarten[k] = k <= t.StichKartenzahl ? gelegt_[k - 1] : 0;
        if (!gelegt_.empty()) {
            t.Ausspieler = ausspieler_;
            t.AngespielteFarbe = t.Platz(gelegt_[0]).Farbklasse;
            if (t.Wissen.FarbeAngespielt[t.AngespielteFarbe] == 0) t.Wissen.FarbeAngespielt[t.AngespielteFarbe] = 1;
            t.AmZug = (ausspieler_ - 1 + t.StichKartenzahl) % 4 + 1;
        }
    }

    // The full card choice for the seat to move (what the move loop asks).
    int Waehlen() { return dozo::ComputerkarteWaehlen(t, 0); }

    // The steps before the choice, without the choice: for tests that call one
    // routine on its own.
    void Zensus() {
        dozo::SchweineSichtSetzen(t);
        dozo::TrumpfZensusErheben(t);
        dozo::FarbZensusErheben(t);
    }

    // The trick values the follow dispatcher sets before it asks a routine.
    void Folgewerte() {
        t.Zensus.Stichfuehrer = dozo::TeilstichAuswerten(t);
        t.Zensus.Stichwert = dozo::StichAugenZaehlen(t);
    }

    std::string Code() const { return t.Zensus.Regelcode; }

private:
    int NaechsterSlot(int sitz) {
        int slot = frei_[sitz]++;
        if (slot == 26 || slot == 27) {
            frei_[sitz] = 28;
            slot = frei_[sitz]++;
        }
        return slot;
    }

    std::array<int, 5> frei_{};
    std::vector<int> gelegt_;
    int ausspieler_ = 0;
};

}  // namespace folgen
