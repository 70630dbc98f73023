#pragma once
// The join requests a host has been sent lately, each with what became of
// it. One owner for every way a request can go: asked at once or after the
// question in front of it, answered, asked again too soon, given up by its
// asker before the host's player could answer. So each request gets one
// true answer, and no answer goes where nobody waits for it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dozo {

// The host takes at most AnfragenJeFenster new requests within
// AnfrageFenster ms; a request of a person within AnfrageAbstand ms of his
// earlier one is no new one. Such a retry gets the answer that is true when
// it comes, AnfragenJeFenster times at most in the round, so one person's
// flood of requests brings no flood of answers.
inline constexpr std::size_t AnfragenJeFenster = 5;
inline constexpr long long AnfrageFenster = 60000;
inline constexpr long long AnfrageAbstand = 30000;
// How long after his latest request an asker still takes the answer: his
// program waits a minute, less what the lines may take on their way.
inline constexpr long long FragerWartet = 55000;
// How many askers are remembered at most; a flood of further nicks within
// the minute gets no answer.
inline constexpr std::size_t AnfragenGemerkt = 32;

// A request as it came: the person who sent it (his number among the
// lobby's members, never given twice), the nick he had then (UTF-8, as
// shown), its bytes on the wire, and the asker's host. The answer belongs
// to the person: it goes to the nick he has when it goes, and to nobody once
// he has left, whoever takes his nick.
struct Anfrager {
    std::uint64_t Person = 0;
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
    Verpasst,   // its asker had given up or left before the answer could go
    Getrennt,   // the connection to the server went while it was in front
};

// What the host does next for a request.
enum class Anfragefolge {
    Nichts,    // nothing now: its answer is still to come, or was given
    Fragen,    // ask the host's player (from the notices, not in a handler)
    Ja,        // send the acceptance with the address and the game port
    Nein,      // send the refusal
    Besetzt,   // send that the table is full
    Verpasst,  // send nothing: the asker has gone; the player is told
    Getrennt,  // send nothing: the yes cannot reach him; the player is told
};

class Anfragebuch {
public:
    // A request at jetzt (the time port's clock). voll: the table has all
    // its players; ignoriert: the nick is on the ignore list.
    Anfragefolge Eingang(const Anfrager& a, long long jetzt, bool voll, bool ignoriert);
    // The question in front comes to be shown: Fragen to show it, Besetzt
    // when the table filled meanwhile, Verpasst when its asker gave up or
    // is no longer there (da).
    Anfragefolge Dran(std::uint64_t person, long long jetzt, bool voll, bool da);
    // The player's answer to the question shown.
    Anfragefolge Entschieden(std::uint64_t person, long long jetzt, bool ja, bool voll, bool da);
    // With no question in front: the one waiting longest comes to the
    // front, and is to be asked now.
    std::optional<Anfrager> Naechste();
    // A question is in front or waits.
    bool Offen() const;
    std::optional<Anfragestand> Stand(std::uint64_t person) const;
    // The connection that would show the questions and carry the answers
    // went, and with it whom it knew: those still to be asked are
    // forgotten, and the question in front gets no answer out.
    void Vergessen();

private:
    struct Eintrag {
        Anfrager wer;
        long long erste = 0;   // the request that began this round
        long long letzte = 0;  // the latest one: its asker waits from here
        Anfragestand stand = Anfragestand::Wartet;
        std::size_t wiederholt = 0;  // requests too soon answered in the round
    };
    Eintrag* Finden(std::uint64_t person);
    std::optional<Anfragefolge> Hindernis(Eintrag& e, long long jetzt, bool voll, bool da);
    // The answer to a request too soon after the given one, as it stands
    // now; nullopt when it is no longer what was answered (a seat came free).
    std::optional<Anfragefolge> Wiederholung(Eintrag& e, bool voll) const;
    std::vector<Eintrag> liste_;
};

}  // namespace dozo
