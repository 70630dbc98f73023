#pragma once
// A small position builder for the computer players' tests: each seat's cards
// in hand and already played, written by short names, decoded and given the
// order values of the game type, with the census of the seat to move.
//
// Card names: suit Ka, He, Pi, Kr followed by 9, B, D, K, 10 or A (KrD the
// Kreuz-Dame, He10 the Dolle, KaA the fox); Jo is the joker.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "computer/karte.h"
#include "game/karten.h"
#include "game/ports.h"
#include "game/stich.h"
#include "game/tisch.h"

namespace dozo::test {

inline int Karte(std::string_view name) {
    if (name == "Jo") return JokerCode;
    static const char* const farben[] = {"Ka", "He", "Pi", "Kr"};
    static const char* const raenge[] = {"9", "B", "D", "K", "10", "A"};
    for (int f = 0; f < 4; ++f) {
        if (name.substr(0, 2) != farben[f]) continue;
        for (int r = 0; r < 6; ++r)
            if (name.substr(2) == raenge[r]) return f * 6 + r + 1;
    }
    ADD_FAILURE() << "unknown card name " << name;
    return 0;
}

inline std::string KartenName(int code) {
    if (code == JokerCode) return "Jo";
    if (code < 1 || code > 24) return "-";
    static const char* const farben[] = {"Ka", "He", "Pi", "Kr"};
    static const char* const raenge[] = {"9", "B", "D", "K", "10", "A"};
    return std::string(farben[(code - 1) / 6]) + raenge[(code - 1) % 6];
}

inline std::vector<int> Karten(std::string_view liste) {
    std::vector<int> codes;
    std::istringstream in{std::string(liste)};
    std::string wort;
    while (in >> wort) codes.push_back(Karte(wort));
    return codes;
}

class Stellung {
public:
    // Every slot starts empty and counts as played, so a seat holds exactly
    // the cards given to it.
    explicit Stellung(int spielart = 1, int kartenzahl = 48) {
        t.Kartenzahl = kartenzahl;
        SpielZuruecksetzen(t);
        t.Spielart = spielart;
        t.SoloSpiel = spielart == 1 ? 0 : -1;
        for (int i = 1; i <= 48; ++i) {
            t.Platz(i).Kartencode = 0;
            t.Platz(i).Kartenort = Gespielt;
        }
    }

    // The seat's cards in hand, in slot order from its first slot, then the
    // cards it has already played in finished tricks.
    Stellung& Hand(int sitz, std::string_view hand, std::string_view gespielt = "") {
        for (int code : Karten(hand)) Setzen(sitz, code, ImBlatt);
        for (int code : Karten(gespielt)) Setzen(sitz, code, Gespielt);
        return *this;
    }

    // Decodes, sets the order values, makes the seat the one to move with the
    // trick empty and as many finished tricks as it has played cards, and
    // takes the census for it as the card choice does.
    Tisch& Ausspielen(int sitz) {
        Vorbereiten(sitz);
        t.StichKartenzahl = 0;
        t.FertigeStiche = t.ProSitz() - Handgroesse(sitz);
        ZensusErheben();
        return t;
    }

    // The seat is to play after the cards lying in the trick, which the seats
    // before it played in this order; the leader is the seat the first card
    // came from. Sets the trick leader and its value as the follow dispatcher does.
    Tisch& Folgen(int sitz, std::string_view liegend) {
        const std::vector<int> codes = Karten(liegend);
        const int n = static_cast<int>(codes.size());
        const int fuehrer = (sitz - 1 - n + 8) % 4 + 1;
        for (int k = 0; k < n; ++k) {
            const int seat = (fuehrer - 1 + k) % 4 + 1;
            t.StichKarten[k + 1] = naechster_[seat] > 0 ? naechster_[seat] : t.ErsterSlot(seat);
            Setzen(seat, codes[static_cast<std::size_t>(k)], ImStich);
        }
        Vorbereiten(sitz);
        t.StichKartenzahl = n;
        t.Ausspieler = fuehrer;
        t.AngespielteFarbe = n > 0 ? t.Platz(t.StichKarten[1]).Farbklasse : 0;
        t.FertigeStiche = t.ProSitz() - Handgroesse(sitz);
        ZensusErheben();
        t.Zensus.Stichfuehrer = TeilstichAuswerten(t);
        t.Zensus.Stichwert = StichAugenZaehlen(t);
        return t;
    }

    // The census again (after the test changed the deal or the tricks done).
    void ZensusErheben() {
        TrumpfZensusErheben(t);
        FarbZensusErheben(t);
    }

    // The seat's first slot in hand holding the card; 0 when it holds none.
    int Slot(int sitz, std::string_view name) const {
        const int code = Karte(name);
        for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
            if (t.Platz(i).Kartencode == code && t.Platz(i).Kartenort == ImBlatt) return i;
        return 0;
    }

    int Handgroesse(int sitz) const {
        int n = 0;
        for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
            if (t.Platz(i).Kartenort == ImBlatt && t.Platz(i).Kartencode != 0) ++n;
        return n;
    }

    // Every seat's belief about every seat, one row per observer (index 0 unused).
    void Glauben(int beobachter, std::array<int, 5> reihe) {
        for (int i = 1; i <= 4; ++i) t.Wissen.ParteiVermutung[beobachter][i] = reihe[i];
    }
    void Parteien(std::array<int, 5> parteien) {
        for (int i = 1; i <= 4; ++i) t.Spieler[i].Partei = parteien[i];
    }

    Tisch t;

private:
    void Setzen(int sitz, int code, int ort) {
        int& slot = naechster_[sitz];
        if (slot == 0) slot = t.ErsterSlot(sitz);
        if (slot > t.LetzterSlot(sitz)) {
            ADD_FAILURE() << "seat " << sitz << " holds more than " << t.ProSitz() << " cards";
            return;
        }
        t.Platz(slot).Kartencode = code;
        t.Platz(slot).Kartenort = ort;
        ++slot;
    }

    std::array<int, 5> naechster_{};

    void Vorbereiten(int sitz) {
        // A position a real deal could not reach hides the fault it is meant to show.
        std::array<int, 26> anzahl{};
        for (int i = 1; i <= 48; ++i) ++anzahl[static_cast<std::size_t>(t.Platz(i).Kartencode)];
        for (int c = 1; c <= 25; ++c)
            if (anzahl[static_cast<std::size_t>(c)] > (c == JokerCode ? 1 : 2))
                ADD_FAILURE() << KartenName(c) << " appears " << anzahl[static_cast<std::size_t>(c)] << " times";
        KartenbesitzerSetzen(t);
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, t.Spielart);
        for (int s = 1; s <= 4; ++s) {
            int damen = 0;
            for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i)
                if (t.Platz(i).Kartencode == KreuzDameCode) ++damen;
            t.Spieler[s].KreuzdamenImBlatt = damen;
        }
        t.AmZug = sitz;
    }
};

// Records what the computer players explain (explanation mode only).
struct Mitschrift : Erklaerung {
    struct Eintrag {
        Kanal kanal;
        std::string routine, code, text;
    };
    std::vector<Eintrag> eintraege;
    void Meldung(Kanal kanal, const std::string& routine, const std::string& code, const std::string& text) override {
        eintraege.push_back({kanal, routine, code, text});
    }
    std::vector<std::string> Texte(Kanal kanal) const {
        std::vector<std::string> texte;
        for (const Eintrag& e : eintraege)
            if (e.kanal == kanal) texte.push_back(e.text);
        return texte;
    }
};

// The seat's card in the slot, by name; "-" for no card.
inline std::string Name(const Tisch& t, int slot) {
    if (slot < 1 || slot > 48) return "-";
    return KartenName(t.Platz(slot).Kartencode);
}

}  // namespace dozo::test
