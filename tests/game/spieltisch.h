#pragma once
// Small tables for the trick-play tests: hands given by card codes, a trick
// laid from them, and ports that record what the game asked for.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/karten.h"
#include "game/ports.h"
#include "game/tisch.h"

namespace dozo::test {

// Card codes the tests name.
enum Code : int {
    KaroNeun = 1, KaroBube = 2, KaroDame = 3, KaroKoenig = 4, KaroZehn = 5, KaroAs = 6,
    HerzNeun = 7, HerzBube = 8, HerzDame = 9, HerzKoenig = 10, HerzZehn = 11, HerzAs = 12,
    PikNeun = 13, PikBube = 14, PikDame = 15, PikKoenig = 16, PikZehn = 17, PikAs = 18,
    KreuzNeun = 19, KreuzBube = 20, KreuzDame = 21, KreuzKoenig = 22, KreuzZehn = 23, KreuzAs = 24,
    Joker = 25,
};

using Icons = std::vector<std::pair<int, int>>;  // seat, kind

struct TonProtokoll : Ton {
    std::vector<std::pair<int, bool>> clips;  // clip, waits
    void Abspielen(int clip, bool warten) override { clips.emplace_back(clip, warten); }
};

struct AnzeigeProtokoll : Anzeige {
    struct Box {
        int icon;
        std::string titel, text;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> boxen;
    std::vector<std::pair<int, int>> icons;  // seat, kind
    std::vector<std::pair<std::string, std::string>> fehlbedient;
    std::vector<int> tippfeil;
    int hinweistoene = 0;
    std::vector<int> eingesammelt;           // winners
    std::vector<long long> eingesammeltUm;   // clock when collected
    std::vector<int> gerahmt;
    std::vector<std::pair<int, int>> entfernt;  // seat, kind
    std::vector<long long> gelegtUm;            // clock when a card reached the trick
    std::vector<std::string> fragen;
    std::function<int(const Tisch&)> antwort = [](const Tisch&) { return 0; };

    void InfoMitTitel(const Tisch&, int icon, const std::string& titel, const std::string& text) override {
        boxen.push_back({icon, titel, text});
    }
    int IconSetzen(Tisch& t, int sitz, int art) override {
        icons.emplace_back(sitz, art);
        const int platz = 8 * (sitz - 1) + static_cast<int>(icons.size() % 8) + 1;
        t.Symbolliste[static_cast<std::size_t>(platz)] = Symbol{art, sitz, t.FertigeStiche + 1};
        return platz;
    }
    void FehlbedienungMelden(const Tisch&, const std::string& a, const std::string& b) override {
        fehlbedient.emplace_back(a, b);
    }
    void TipPfeilSetzen(const Tisch&, int slot) override { tippfeil.push_back(slot); }
    void HinweistonGeben(const Tisch&) override { ++hinweistoene; }
    void StichEinsammeln(Tisch& t, int w) override {
        eingesammelt.push_back(w);
        eingesammeltUm.push_back(t.ports.zeit->Jetzt());
    }
    void NamenRahmen(const Tisch&, int sitz) override { gerahmt.push_back(sitz); }
    std::map<std::string, bool> menue;  // each item's last state
    void Menuepunkt(const Tisch&, const std::string& name, bool frei) override { menue[name] = frei; }
    void IconEntfernen(Tisch&, int sitz, int art) override { entfernt.emplace_back(sitz, art); }
    void KarteAufTisch(const Tisch& t, int) override { gelegtUm.push_back(t.ports.zeit->Jetzt()); }
    int JaNeinFrage(const Tisch& t, const std::string& text) override {
        fragen.push_back(text);
        return antwort(t);
    }
};

// A clock that lets a wait run its full time unless the condition holds first.
struct Uhr : Zeit {
    bool WartenBis(const std::function<bool()>& bedingung, int ms) override {
        if (bedingung()) return true;
        if (ms < 0) return false;
        jetzt_ += ms;
        return bedingung();
    }
};

// A table with its own recording ports; the other ports stay headless.
struct Spieltisch {
    Tisch t;
    SaatZufall zufall{1};
    Uhr zeit;
    TonProtokoll ton;
    AnzeigeProtokoll anzeige;

    Spieltisch() {
        t.ports.zufall = &zufall;
        t.ports.zeit = &zeit;
        t.ports.ton = &ton;
        t.ports.anzeige = &anzeige;
        SpielZuruecksetzen(t);
        for (int s = 1; s <= 4; ++s) t.Einst.Spielername[s] = "Spieler" + std::to_string(s);
    }

    // Each seat's cards by code, from its first slot; the rest of its slots
    // stay empty. Decoded for the game type (a solo when it is not 1).
    void Austeilen(const std::array<std::vector<int>, 5>& haende, int spielart = 1) {
        for (int i = 1; i <= 48; ++i) t.Platz(i) = Kartenplatz{};
        KartenbesitzerSetzen(t);
        for (int s = 1; s <= 4; ++s)
            for (std::size_t k = 0; k < haende[s].size(); ++k)
                t.Platz(t.ErsterSlot(s) + static_cast<int>(k)).Kartencode = haende[s][k];
        t.Spielart = spielart;
        t.SoloSpiel = spielart == 1 ? 0 : -1;
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, spielart);
    }
    void Austeilen(const std::vector<int>& s1, const std::vector<int>& s2, const std::vector<int>& s3,
                   const std::vector<int>& s4, int spielart = 1) {
        Austeilen(std::array<std::vector<int>, 5>{std::vector<int>{}, s1, s2, s3, s4}, spielart);
    }

    // The first slot of the seat that holds the code in hand.
    int Slot(int sitz, int code) const {
        for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
            if (t.Platz(i).Kartencode == code && t.Platz(i).Kartenort == ImBlatt) return i;
        return 0;
    }

    // Lays the cards (play order) from the leader's seat onward into the
    // current trick without playing them; AmZug is then the seat that played
    // the fourth card, or the seat to move in an incomplete trick.
    void StichLegen(int leader, const std::vector<int>& codes) {
        for (std::size_t p = 1; p <= codes.size(); ++p) {
            const int sitz = (leader + static_cast<int>(p) - 2) % 4 + 1;
            const int slot = Slot(sitz, codes[p - 1]);
            t.Platz(slot).Kartenort = ImStich;
            t.StichKarten[p] = slot;
            t.Spieler[sitz].Stichposition = static_cast<int>(p);
        }
        t.StichKartenzahl = static_cast<int>(codes.size());
        t.Ausspieler = leader;
        t.AngespielteFarbe = t.Platz(t.StichKarten[1]).Farbklasse;
        const int n = static_cast<int>(codes.size());
        t.AmZug = n == 4 ? (leader + 2) % 4 + 1 : (leader + n - 1) % 4 + 1;
    }

    void Parteien(int p1, int p2, int p3, int p4, bool gezeigt) {
        const int p[5] = {0, p1, p2, p3, p4};
        for (int s = 1; s <= 4; ++s) {
            t.Spieler[s].Partei = p[s];
            t.Spieler[s].GezeigtePartei = gezeigt ? p[s] : 0;
        }
    }
};

}  // namespace dozo::test
