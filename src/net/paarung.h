#pragma once
// The way of a chat connection on the host, from its arrival to its seat or
// its close. A client of ours begins its chat connection with the key its
// greeting told, before it answers the name question; a client that knows
// no key sends nothing of the kind, opens its chat connection right after
// its game connection, and its first bytes, when any come, are its first
// line. So a connection is paired with the seat of its key, or, with no key,
// with the game connection of its address accepted last before it that has
// no chat and that no chat connection before it took (a real line has a
// round trip: others' connections may come between a client's two), once
// that one sits at the table with its name taken and the moment in which a
// client of ours would have sent its key has passed. Meanwhile it waits
// with it, however long its way to its name takes. Which of two keyless
// connections from one address is whose cannot be known: the first to come
// keeps its game connection. A keyless connection never takes or displaces
// a chat that a key paired; a key displaces one paired without.
//
// It touches no socket and reads no clock: the chat tells it what came and
// when, and what the table's game connections are at that moment, and does
// what it answers.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "net/chatzeilen.h"

namespace dozo {

class Chatpaarung {
public:
    enum class Stand {
        Neu,                  // just came; whether its address has a game connection without a chat is still open
        WartetAufSchluessel,  // its address has one: its key may still come
        WartetAufSitz,        // its key is that of a game connection beside the table: it waits for the seat
        Schluessellos,        // no key came: it waits to be paired with the game connection accepted last
        PerSchluessel,        // paired with the seat of its key
        AlsLetzter,           // paired with the game connection accepted last before it
        Abgewiesen,           // closed
    };
    using Id = unsigned long long;  // a chat connection, by the order they came
    using Nr = unsigned long long;  // a game connection, by the order they came

    // One of the table's game connections, as it stands at the moment.
    struct Spiel {
        Nr nr = 0;
        std::string adresse;
        std::string schluessel;
        bool amSitz = false;   // on a seat whose messages go to it (not beside the table)
        bool benannt = false;  // its name was taken
        enum class Chat { Keiner, PerSchluessel, AlsLetzter };
        Chat chat = Chat::Keiner;  // its chat connection, open or none
    };
    using Lage = std::vector<Spiel>;

    // What the chat does with a connection.
    struct Tat {
        enum class Art { Paaren, Schliessen };
        Art art = Art::Schliessen;
        Id id = 0;
        Nr mit = 0;                      // Paaren: with this game connection
        bool perSchluessel = false;      // Paaren: by its key (or as the last accepted)
        std::vector<std::string> zeilen;  // Paaren without a key: the lines it sent meanwhile
    };

    // How soon a chat connection from an address without a game connection
    // that lacks a chat is closed: the game listener's event of the same
    // moment may come after the chat's.
    static constexpr long long Adressfrist = 200;
    // How long after its name was taken a client of ours has sent its key
    // for certain: it sends it before it answers the name question, on
    // another connection, so only the two connections' ways differ.
    static constexpr long long Schluesselmoment = 1000;
    // How long a connection with a key, or one that has nothing to wait
    // for, may wait to be paired.
    static constexpr long long Schluesselfrist = 30000;
    // How many wait at once without a game connection of their own (or a
    // key's seat) to wait for; past that the one that waited longest makes
    // room. Those that have one are bounded by the game connections, one
    // each, and no newcomer pushes them out.
    static constexpr std::size_t MaxOffen = 3;
    // Lines a keyless connection may send before it is paired; more are dropped.
    static constexpr std::size_t MaxWartend = 8;

    // --- Events ---------------------------------------------------------------
    // A chat connection came from the address; letzte: the game connection
    // accepted last by then (0: none yet). Answers the ones that make room.
    std::vector<Tat> Ankunft(Id id, const std::string& adresse, long long jetzt, Nr letzte, const Lage& lage);
    // Bytes it sent at jetzt; ende: the last of one arrival. A keyless
    // peer's arrival is one line (or more where it ended them with LF), and
    // it is paired only once its arrival is in, so a line is never parted.
    std::vector<Tat> Empfangen(Id id, std::string_view bytes, long long jetzt, const Lage& lage, bool ende = true);
    // Time passed, or the table changed (a name taken, a seat taken, a
    // connection gone).
    std::vector<Tat> Pruefen(long long jetzt, const Lage& lage);
    // It closed by itself: forgotten.
    void Getrennt(Id id);
    // Every connection forgotten (the chat closes them).
    void Leeren() { liste_.clear(); }

    // --- What the chat asks ---------------------------------------------------
    // How many of its bytes it is to be given now: a key's rest while its
    // form is open, none while it waits for a seat, any once it is keyless.
    std::size_t Gewuenscht(Id id) const;
    // Its state; Abgewiesen once it is not known (paired ones are handed on).
    Stand StandVon(Id id) const;
    std::vector<Id> Alle() const;
    bool Leer() const { return liste_.empty(); }

private:
    struct Eintrag {
        Id id = 0;
        std::string adresse;
        long long seit = 0;
        Nr letzte = 0;
        bool gesichtet = false;  // the address was looked at after the Adressfrist
        bool vorher = false;     // a game connection of its address was accepted before it
        Nr nach = 0;             // without one: the first of its address accepted after letzte, once looked at
        Nr kandidat = 0;         // its game connection as the table stood when last looked at (Zuordnen)
        long long benanntGesehen = -1;  // when its candidate's name was first seen taken
        Stand stand = Stand::Neu;
        std::string anfang;  // its first bytes while they may be a key
        std::vector<std::size_t> enden;  // where arrivals ended within them
        Chatzeilen eingang;
        std::vector<std::string> zeilen;  // keyless: lines sent before the pairing
    };
    struct Tafel;
    Eintrag* Suchen(Id id);
    const Eintrag* Suchen(Id id) const;
    // Its game connection, taken from those still free in the pass.
    static Nr Waehlen(const Eintrag& e, Tafel& tafel);
    // Its game connection as the table stands: its key's, or, without a
    // key, the one it waits with (0: none).
    static void Zuordnen(Eintrag& e, Tafel& tafel);
    // At most MaxOffen wait without one: the one that waited longest goes.
    void Beschraenken(std::vector<Tat>& taten);
    // What the entry's state calls for now; true when it left.
    bool Schritt(std::list<Eintrag>::iterator it, long long jetzt, Tafel& tafel, std::vector<Tat>& taten);
    void Schluessellos(Eintrag& e, std::string_view bytes, bool ende);
    // A beginning that was no key, cut into lines where its arrivals ended;
    // the last arrival's part stays begun.
    void AnfangAufnehmen(Eintrag& e);
    // Its lines so far, up to MaxWartend.
    void Sammeln(Eintrag& e, std::vector<std::string> neu);
    void Raus(std::list<Eintrag>::iterator it, Tat tat, std::vector<Tat>& taten);
    std::list<Eintrag> liste_;
};

}  // namespace dozo
