#pragma once
// The join requests a host has been sent lately, each with what became of
// it. One owner for every way a request can go: asked at once or after the
// question in front of it, answered, asked again too soon, given up by its
// asker before the host's player could answer. So each request gets one
// true answer, and no answer goes where nobody waits for it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dozo {

// The host takes at most AnfragenJeFenster new requests within
// AnfrageFenster ms; a request of a nick within AnfrageAbstand ms of its
// earlier one is no new one.
inline constexpr std::size_t AnfragenJeFenster = 5;
inline constexpr long long AnfrageFenster = 60000;
inline constexpr long long AnfrageAbstand = 30000;
// How long after his latest request an asker still takes the answer: his
// program waits a minute, less what the lines may take on their way.
inline constexpr long long FragerWartet = 55000;
// How many askers are remembered at most; a flood of further nicks within
// the minute gets no answer.
inline constexpr std::size_t AnfragenGemerkt = 32;

// A request as it came: the nick (UTF-8, as shown and compared), its bytes
// on the wire, which the answer is sent to, and the asker's host.
struct Anfrager {
    std::string Nick;
    std::string Draht;
    std::string Adresse;
};

enum class Anfragestand {
    Wartet,     // behind the question in front of it
    Vorn,       // its question is on its way to the host's player, or shown
    Zugesagt,   // the player said yes
    Abgesagt,   // the player said no, or the nick is ignored
    Besetzt,    // the table was full, or more asked than can be asked in time
    Verpasst,   // its asker had given up before the answer could go
};

// What the host does next for a request.
enum class Anfragefolge {
    Nichts,    // nothing now: its answer is still to come, or was given
    Fragen,    // ask the host's player (from the notices, not in a handler)
    Ja,        // send the acceptance with the address and the game port
    Nein,      // send the refusal
    Besetzt,   // send that the table is full
    Verpasst,  // send nothing: the asker has gone; the player is told
};

class Anfragebuch {
public:
    // A request at jetzt (the time port's clock). voll: the table has all
    // its players; ignoriert: the nick is on the ignore list.
    Anfragefolge Eingang(const Anfrager& a, long long jetzt, bool voll, bool ignoriert);
    // The question in front comes to be shown: Fragen to show it, Besetzt
    // when the table filled meanwhile, Verpasst when its asker gave up.
    Anfragefolge Dran(const std::string& nick, long long jetzt, bool voll);
    // The player's answer to the question shown.
    Anfragefolge Entschieden(const std::string& nick, long long jetzt, bool ja, bool voll);
    // With no question in front: the one waiting longest comes to the
    // front, and is to be asked now.
    std::optional<Anfrager> Naechste();
    // A question is in front or waits.
    bool Offen() const;
    std::optional<Anfragestand> Stand(const std::string& nick) const;
    // The connection that would show the questions went: those still to
    // be asked are forgotten, with their askers.
    void Vergessen();

private:
    struct Eintrag {
        Anfrager wer;
        long long erste = 0;   // the request that began this round
        long long letzte = 0;  // the latest one: its asker waits from here
        Anfragestand stand = Anfragestand::Wartet;
        bool wiederholt = false;  // a request too soon was answered once
    };
    Eintrag* Finden(const std::string& nick);
    std::optional<Anfragefolge> Hindernis(Eintrag& e, long long jetzt, bool voll);
    std::vector<Eintrag> liste_;
};

}  // namespace dozo
