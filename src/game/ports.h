#pragma once
// The narrow interfaces through which the game reaches the outside world.
// Every method has a headless default (do nothing, answer "no"), so a whole
// partie runs in a test or in the simulator without a window, sound or socket.
// The Qt table window overrides what it shows; tests override what they record.
#include <cstdint>
#include <functional>
#include <string>

namespace dozo {

struct Tisch;

// One seedable pseudo-random source for the whole program.
class Zufall {
public:
    virtual ~Zufall() = default;
    // Uniform in [0, 1), like BASIC's Rnd.
    virtual double Rnd() = 0;
    // Whole number in lo..hi, drawn as Int(Rnd * (hi - lo + 1)) + lo.
    int Ganzzahl(int lo, int hi);
};

// xoshiro256** seeded through splitmix64: the same seed gives the same
// sequence on every platform and compiler.
class SaatZufall : public Zufall {
public:
    explicit SaatZufall(std::uint64_t saat = 1) { Saeen(saat); }
    void Saeen(std::uint64_t saat);
    double Rnd() override;
    std::uint64_t Naechste();

private:
    std::uint64_t s_[4]{};
};

// Time: pauses and a monotonic clock in milliseconds.
class Zeit {
public:
    virtual ~Zeit() = default;
    // A pause that yields to the event loop; headless it only advances the clock.
    virtual void Warten(int millisekunden) { jetzt_ += millisekunden; }
    // Waits until the condition holds, the time is up (ms < 0: no limit) or the
    // program closes. Returns whether the condition holds. Headless nothing
    // else can happen meanwhile, so it only asks once.
    virtual bool WartenBis(const std::function<bool()>& bedingung, int millisekunden) { return bedingung(); }
    // Monotonic milliseconds; never jumps at midnight.
    virtual long long Jetzt() { return jetzt_; }
    void Vorstellen(long long ms) { jetzt_ += ms; }

protected:
    long long jetzt_ = 0;
};

// Sound clips 1..62 of the program's wave file.
class Ton {
public:
    virtual ~Ton() = default;
    virtual bool Verfuegbar() { return false; }
    virtual void Abspielen(int clip, bool warten) {}
    virtual void Schliessen() {}
};

// Explanation channels of the computer players (explanation mode only).
enum class Kanal { Box, Titel, Label, Piep };

class Erklaerung {
public:
    virtual ~Erklaerung() = default;
    // routine: the deciding routine; code: the rule code that fired (may be empty);
    // text: the message as shown.
    virtual void Meldung(Kanal kanal, const std::string& routine, const std::string& code,
                         const std::string& text) {}
};

// Table view and dialogs. Boxes return their answer as a value.
class Anzeige {
public:
    virtual ~Anzeige() = default;
    // Information box: titled with the program title; icon as in the boxes of the table.
    virtual void InfoZeigen(const Tisch& t, const std::string& text, int icon) {}
    // Question with Ja/Nein: -1 yes, 0 no (also when closed without a button).
    virtual int JaNeinFrage(const Tisch& t, const std::string& text) { return 0; }
    // The box of the computer players' absorbed errors, titled with the program
    // title and " - Programmfehler!".
    virtual void Programmfehler(const Tisch& t, const std::string& text) {}
    // The whole table should be drawn again from the state.
    virtual void Neuzeichnen(const Tisch& t) {}
    // One seat's hand cards should be drawn again (after a sort or a raise).
    virtual void HandZeichnen(const Tisch& t, int sitz) {}
};

// The network table. Offline every send fails quietly and nothing arrives.
class Netz {
public:
    virtual ~Netz() = default;
    // Host to a remote seat 2..4; -1 sent, 0 not sent.
    virtual int SendeServerdaten(Tisch& t, int sitz, const std::string& tag, const std::string& daten) { return 0; }
    // Client to host; -1 sent, 0 not sent.
    virtual int SendeClientdaten(Tisch& t, const std::string& tag, const std::string& daten) { return 0; }
};

// The computer players, reached from the game flow through this port so that
// the rules never depend on the computer layer. The headless default proposes
// nothing (0); the game flow then plays the first card that follows suit.
class Computerspieler {
public:
    virtual ~Computerspieler() = default;
    // Rebuilds the four seats' party beliefs whenever the parties may have
    // become clearer (a solo, a marriage, an announcement, a card played).
    virtual void ParteiwissenAktualisieren(Tisch& t) {}
    // Card choice for the seat AmZug. Flag -1: only bring the pig order values
    // up to date, return 0. Returns a slot of that seat in hand, or 0.
    virtual int KarteWaehlen(Tisch& t, int flag) { return 0; }
};

struct Ports {
    Zufall* zufall = nullptr;
    Zeit* zeit = nullptr;
    Ton* ton = nullptr;
    Anzeige* anzeige = nullptr;
    Erklaerung* erklaerung = nullptr;
    Netz* netz = nullptr;
    Computerspieler* computer = nullptr;
};

// Headless instances shared by every state that was given no port of its own.
Ports KopflosePorts();

}  // namespace dozo
