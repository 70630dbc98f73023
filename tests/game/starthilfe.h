#pragma once
// Fixtures for the game-start tests: hands written as short card names, a
// random source that deals given hands, and ports that script the answers and
// record what was asked.
#include <array>
#include <deque>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/karten.h"
#include "game/ports.h"
#include "game/regeln.h"
#include "game/tisch.h"

namespace dozo::test {

// "KaN" .. "KrA": suit Ka He Pi Kr, rank N B D K Z A; "Jo" the joker.
inline int Karte(const std::string& name) {
    if (name == "Jo") return JokerCode;
    static const std::string farben[4] = {"Ka", "He", "Pi", "Kr"};
    static const std::string raenge = "NBDKZA";
    for (int f = 0; f < 4; ++f)
        if (name.size() == 3 && name.compare(0, 2, farben[f]) == 0) {
            const auto r = raenge.find(name[2]);
            if (r != std::string::npos) return f * 6 + static_cast<int>(r) + 1;
        }
    throw std::invalid_argument("Karte: " + name);
}

inline std::vector<int> Karten(const std::string& liste) {
    std::vector<int> codes;
    std::istringstream in(liste);
    for (std::string w; in >> w;) codes.push_back(Karte(w));
    return codes;
}

// The deal's codes per slot: the hands given (up to 12 cards each), the rest of
// a 48-card deck dealt round-robin to the seats that still have room.
inline std::array<int, 49> Verteilung(const std::array<std::string, 5>& haende) {
    std::array<int, 25> rest{};
    for (int c = 1; c <= 24; ++c) rest[c] = 2;
    std::array<std::vector<int>, 5> hand;
    for (int s = 1; s <= 4; ++s) {
        hand[s] = Karten(haende[s]);
        for (int c : hand[s]) {
            if (c == JokerCode) c = 1;  // the joker takes a Karo-Neun's place
            if (rest[c]-- <= 0) throw std::invalid_argument("Verteilung: a card three times");
        }
    }
    std::vector<int> pool;
    for (int c = 1; c <= 24; ++c)
        for (int k = 0; k < rest[c]; ++k) pool.push_back(c);
    std::size_t i = 0;
    for (bool voll = false; !voll && i < pool.size();) {
        voll = true;
        for (int s = 1; s <= 4 && i < pool.size(); ++s)
            if (hand[s].size() < 12) {
                hand[s].push_back(pool[i++]);
                voll = false;
            }
    }
    std::array<int, 49> codes{};
    for (int s = 1; s <= 4; ++s)
        for (int k = 0; k < 12; ++k) codes[(s - 1) * 12 + k + 1] = hand[s][k];
    return codes;
}

// Lays the deal on the table, decoded, with the order values of the game type.
inline void Legen(Tisch& t, const std::array<std::string, 5>& haende, int spielart = 1) {
    const auto codes = Verteilung(haende);
    t.Kartenzahl = 48;
    for (int i = 1; i <= 48; ++i) {
        t.Platz(i) = Kartenplatz{};
        t.Platz(i).Kartencode = codes[i];
    }
    KartenbesitzerSetzen(t);
    t.Spielart = spielart;
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, spielart);
}

// A random source that deals the given deals one after the other (each as the
// draws of a shuffle), then goes on with a seeded sequence.
class GeberZufall : public Zufall {
public:
    void Geben(const std::array<std::string, 5>& haende) {
        const auto codes = Verteilung(haende);
        std::array<bool, 49> benutzt{};
        for (int i = 1; i <= 48; ++i) {
            int d = codes[i];
            if (benutzt[d]) d += 24;
            benutzt[d] = true;
            zuege_.push_back((d - 1 + 0.5) / 48.0);
        }
    }
    void Zahlen(std::initializer_list<double> werte) { zuege_.insert(zuege_.end(), werte); }
    double Rnd() override {
        if (zuege_.empty()) return rest_.Rnd();
        const double r = zuege_.front();
        zuege_.pop_front();
        return r;
    }

private:
    std::deque<double> zuege_;
    SaatZufall rest_{7};
};

// Answers the dialogs as scripted and records what was shown.
class Skriptanzeige : public Anzeige {
public:
    std::vector<std::string> Protokoll;   // in order: "solofrage", "ja/nein:<text>", "info:<title>" ...
    std::deque<int> SoloFrageAntworten;   // 6 yes, 0 no; empty: no
    std::deque<int> SoloDialogAntworten;  // game type; empty: none
    std::deque<int> JaNeinAntworten;      // -1 / 0; empty: no
    std::deque<int> HochzeitAntworten;    // condition; empty: 0
    std::vector<int> Eingepasst_;         // art per thrown-in deal
    std::vector<int> VorhandBeimEinpassen;
    std::vector<int> SpielnummerBeimEinpassen;
    std::vector<std::pair<int, int>> Icons;  // seat, kind
    std::vector<std::string> Soloeinfragen;  // the solo question texts
    // The status line's texts, each with the number of Protokoll entries before it.
    std::vector<std::pair<std::string, std::size_t>> Status;
    std::function<void(Tisch&)> BeimSoloDialog;

    static int Nimm(std::deque<int>& q, int sonst) {
        if (q.empty()) return sonst;
        const int v = q.front();
        q.pop_front();
        return v;
    }
    int JaNeinFrage(const Tisch&, const std::string& text) override {
        Protokoll.push_back("ja/nein:" + text);
        return Nimm(JaNeinAntworten, 0);
    }
    int JaNeinFrageMitIcon(Tisch&, int icon, const std::string& text, const std::string&) override {
        Protokoll.push_back("ja/nein:" + text);
        return Nimm(JaNeinAntworten, 0);
    }
    int SoloFrageStellen(const Tisch&, const std::string& text) override {
        Protokoll.push_back("solofrage");
        Soloeinfragen.push_back(text);
        return Nimm(SoloFrageAntworten, 0);
    }
    int SoloDialog(Tisch& t) override {
        if (BeimSoloDialog) BeimSoloDialog(t);
        return Nimm(SoloDialogAntworten, 0);
    }
    int HochzeitDialog(const Tisch&) override {
        Protokoll.push_back("hochzeit");
        return Nimm(HochzeitAntworten, 0);
    }
    void InfoMitTitel(const Tisch&, int, const std::string& titel, const std::string& text) override {
        Protokoll.push_back("info:" + titel + ":" + text);
    }
    void Eingepasst(const Tisch& t, int sitz, int art) override {
        Eingepasst_.push_back(art);
        VorhandBeimEinpassen.push_back(t.Vorhandspieler);
        SpielnummerBeimEinpassen.push_back(t.Spielnummer);
    }
    int IconSetzen(Tisch&, int sitz, int art) override {
        Icons.emplace_back(sitz, art);
        return 0;
    }
    void Statustext(const Tisch&, const std::string& text) override { Status.emplace_back(text, Protokoll.size()); }
    int UeberlegtGeloescht = 0;  // how often the thinking note was emptied
    void UeberlegtLoeschen(const Tisch&) override { ++UeberlegtGeloescht; }
};

// A computer player whose solo and marriage answers are scripted per seat; it
// records the seats it was asked, in order.
class Skriptcomputer : public Computerspieler {
public:
    std::array<int, 5> Solo{};       // the type each seat answers
    std::array<int, 5> Hochzeit{};   // the condition each seat answers
    std::vector<int> SoloGefragt;    // seats asked for a solo, in order
    std::vector<int> HochzeitGefragt;
    // Switches the game type like the real choice does while it weighs a solo.
    bool ArtUmstellen = false;

    int SoloWaehlen(Tisch& t, int sitz) override {
        SoloGefragt.push_back(sitz);
        const int typ = Solo[static_cast<std::size_t>(sitz)];
        if (ArtUmstellen && typ > 0) {
            t.Spielart = typ;
            KartenAufschluesseln(t);
            RangfolgeSetzen(t, typ);
        }
        return typ;
    }
    int HochzeitEntscheiden(Tisch&, int sitz) override {
        HochzeitGefragt.push_back(sitz);
        return Hochzeit[static_cast<std::size_t>(sitz)];
    }
};

// A table with its own headless ports; the scripted ones are in reach.
struct Starttisch {
    GeberZufall zufall;
    Skriptanzeige anzeige;
    Skriptcomputer computer;
    Zeit zeit;
    Tisch t;
    Starttisch() {
        t.ports.zufall = &zufall;
        t.ports.anzeige = &anzeige;
        t.ports.computer = &computer;
        t.ports.zeit = &zeit;
        t.Einst.Sprachausgabe = 0;
        t.Einst.Geraeusch = 0;
    }
};

}  // namespace dozo::test
