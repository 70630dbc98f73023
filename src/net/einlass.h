#pragma once
// The way of a connection to a seat on the host, from its arrival to its
// name taken or its close: every connection without a name at the table yet,
// on a seat or beside the table, and the time each has for its name (the
// client's side of it is Eintritt, eintritt.h).
//
// It also holds its connections' records: the socket, the bytes not yet
// read, the chat key, the seat's chat connection and what is still awaited
// of it. It touches no socket and reads no clock: the port and the chat feed
// them what happened and the time it happened at, and do what they answer.
// A connection is forgotten by taking its record out, in one piece, its chat
// connection with it; the port disposes of the sockets in it.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/chatzeilen.h"

class QTcpSocket;

namespace dozo {

// One game connection, as far as the port works with it. Its fields are
// set by the admission's events only; the port reads them.
struct Anschluss {
    // How the connection goes, once it goes.
    enum class Ausgang {
        Offen,
        // Its peer stopped reading: its removal is on its way, and what is
        // meant for it until then is dropped.
        Verloren,
        // The other side closed it: the box names the player as the one who left.
        Getrennt,
        // Its socket is closed and disposed of; the seat's removal follows.
        Geschlossen,
    };
    QTcpSocket* s = nullptr;
    // The bytes received and not yet parsed, bounded by PufferAnhaengen.
    std::string puffer;
    // The peer's address and the key its greeting told: its chat connection
    // is paired with it by these two.
    std::string adresse;
    std::string schluessel;
    Ausgang ausgang = Ausgang::Offen;
    // The questions asked of its seat whose answers are awaited
    // (FrageBit): an answer to nothing asked is refused.
    int fragen = 0;
    // The seat's chat connection, paired by the address and key above: it
    // is this record's and no other's, and goes with it. A new holder of the
    // seat starts without one, and one that brings the old key finds no
    // record to pair with.
    struct Chatleitung {
        QTcpSocket* s = nullptr;
        // What it brought of the line begun.
        Chatzeilen eingang;
        bool liest = false;  // the chat reads it further up
        // Paired without a key, as the game connection accepted last: its
        // peer's lines have no end of their own, and ours go to it so,
        // each a send of its own (ausgang).
        bool ohneSchluessel = false;
        Chatausgang ausgang;
        // Its greeting's chat line: none yet, waiting for the pairing, or
        // gone to it (once a record, however often the connection is
        // paired again).
        enum class Gruss { Keiner, Wartet, Zugestellt };
        Gruss gruss = Gruss::Keiner;
        std::string zeile;
    };
    Chatleitung chat;
};

class Einlass {
public:
    enum class Stand {
        Angekommen,  // taken in, its greeting still to come
        Begruesst,   // greeted: its name is asked, within the Namensfrist
        Waehlt,      // answered with a name it could not take: its person chooses another
        Sitzt,       // its name was taken: a player at the table
    };
    // A connection, by the order in which they came; 0 is none.
    using Nr = unsigned long long;

    // How long a greeted connection holds its place for its name against
    // anyone else: an honest client answers the greeting's name question
    // within a moment, over a slow line too. Past it, one that has not
    // answered gives way where room is needed.
    static constexpr long long Namensfrist = 10000;
    // One whose name was refused (or who sent the empty one a client of
    // ours sends while its player chooses another) has a person's time to
    // choose: within the Bedenkzeit after that answer nobody takes its
    // seat, and without a name by the Waehlfrist after it it is closed.
    static constexpr long long Bedenkzeit = 60000;
    static constexpr long long Waehlfrist = 180000;
    // Silence after the question is no sign of a stranger: a client that
    // knows only the message tables, whose name one of the greeting's names
    // already holds, asks its player for another before it answers at all.
    // So one that has not answered is closed only a Bedenkzeit after its
    // question (Schweigefrist), whatever its program sent meanwhile.
    static constexpr long long Schweigefrist = Bedenkzeit;
    // The room that silence can take: most connections without a name at
    // once, on the seats and beside the table together. Strangers come from
    // any number of addresses, and players share theirs: what is bounded is
    // the room, not who comes. The host sizes it from the descriptors the
    // process may hold (raum.h), between these two: the least is what a
    // machine gives any program; the most bounds the memory and the work a
    // host does for each (a stranger's every event looks at the room), and
    // at three hundred silent arrivals a second still holds a dozen seconds
    // of them, longer than any newcomer's greeting and Schonzeit take. A
    // free seat takes a newcomer regardless.
    static constexpr std::size_t MaxNamenlose = 256;
    static constexpr std::size_t HoechsterRaum = 4096;
    // How long one who was just asked may not be made to give way: his
    // answer may be on its way. When the room is full of such, a newcomer
    // is turned away instead.
    static constexpr long long Schonzeit = 3000;
    // Messages refused one after the other (names or anything else) after
    // which a connection goes: a client of ours sends what its table allows.
    static constexpr int MaxAbgelehnt = 5;

    // Where a seat stands at the table, as its record says: nobody holds it
    // (the computer plays it), a connection holds it and waits there for a
    // deal (the computer plays it meanwhile, and nobody waits for it), or
    // a player of the running game holds it.
    enum class Platz { Frei, Wartet, Spielt };

    // Told after each event that may change who holds a seat and how (an
    // arrival, a name taken, a seat taken from beside, a deal, a connection
    // forgotten): the port derives the table's copies of the seats there,
    // so that no way a seat changes can pass them by.
    void BeiAenderung(std::function<void()> f) { geaendert_ = std::move(f); }

    Einlass() = default;
    // Its records are its own: they are not copied.
    Einlass(const Einlass&) = delete;
    Einlass& operator=(const Einlass&) = delete;

    // --- Events ---------------------------------------------------------------
    // A connection taken in on a seat 2..4, or beside the table (0). A seat
    // holds one: the port has forgotten whoever held it before. wartet: it
    // comes to a table that takes late joiners, and waits on its seat for
    // the first deal after its name was taken; otherwise the game has not
    // begun, the seat is its player's from now on, and the start closes it
    // unless its name was taken by then.
    Nr Ankunft(int sitz, Anschluss a = {}, bool wartet = false);
    // Its greeting went out; beside the table it told the seat erzaehlt.
    void Begruesst(Nr nr, long long jetzt, int erzaehlt = 0);
    // Its name was taken at its seat.
    void Genommen(Nr nr);
    // One beside the table moves onto the seat its greeting told, with its
    // record (wartet as at an arrival on a seat).
    void Eingesetzt(Nr nr, bool wartet = false);
    // A deal begins: the seat's connection that waits there and whose name
    // was taken plays from it on. Whether it does.
    bool Mitspielen(int sitz);
    // A record for a seat played by hand: a player seated without a
    // connection. The only record handed out to be written, which the table
    // sees only when its writer says so (it is told no change).
    Anschluss& Sitzend(int sitz);
    // Bytes it sent; false when they made its buffer longer than any
    // message of ours (PufferAnhaengen), which is then emptied.
    bool Empfangen(Nr nr, std::string_view bytes);
    // The first whole message cut off the front of its buffer; false when none.
    bool Schneiden(Nr nr, std::string& nachricht);
    // A question went out to it (the tag's FrageBit), and answers came to
    // these bits.
    void Gefragt(Nr nr, std::string_view tag);
    void Beantwortet(Nr nr, int bits);
    // Its way out: its peer stopped reading (true when that is news and
    // its removal is to be arranged); the other side closed it; its socket
    // was closed, and is handed back to be disposed of.
    bool Verlieren(Nr nr);
    void Getrennt(Nr nr);
    QTcpSocket* Schliessen(Nr nr);
    // Closed, for whatever reason: it is forgotten, and its record, whose
    // socket is the caller's to dispose of, is handed back.
    Anschluss Weg(Nr nr);
    std::vector<Anschluss> AllesWeg();

    // Its chat connection: the chat paired s with it, with nothing read of
    // it yet; the one it had is handed back to be disposed of. gruss: its
    // greeting's chat line when that goes out now. ohneSchluessel: paired
    // as the game connection accepted last.
    QTcpSocket* ChatGepaart(Nr nr, QTcpSocket* s, std::string& gruss, bool ohneSchluessel = false);
    // Its chat connection ends, the record stays; its socket is handed back.
    QTcpSocket* ChatSchliessen(Nr nr);
    // Bytes its chat connection brought: the lines they complete. ende: the
    // last of one arrival, which ends the line of a chat paired without a key.
    void ChatEmpfangen(Nr nr, std::string_view bytes, std::vector<std::string>& zeilen, bool ende = true);
    void ChatLiest(Nr nr, bool liest);
    // The lines waiting for its chat connection (nullptr: no record).
    Chatausgang* ChatAusgang(Nr nr);
    // Its greeting's chat line: what goes out now (steht: its chat
    // connection is paired and open); otherwise the line waits for the
    // pairing (beside the table: until it sits, and its chat is paired
    // there). Once a record.
    std::string ChatGruss(Nr nr, const std::string& zeile, bool steht);

    // Its answer to the name question could not be taken (leer: the empty
    // one). What the host does: ask again with the seat names as they now
    // stand, wait for its person's next answer, or close it.
    enum class Antwort { Fragen, Warten, Schliessen };
    Antwort Abgelehnt(Nr nr, long long jetzt, bool leer);
    // Any other message of it the table could not take: true when that
    // made MaxAbgelehnt refusals in a row, and it goes. One it took starts
    // the count again.
    bool Verworfen(Nr nr);
    void Angenommen(Nr nr);

    // One beside the table names itself for the seat its greeting told
    // (zulaessig: the name fits that seat; frei: the seat is free now).
    // An answer beats silence: a holder who has not answered his question
    // (or was not asked yet) gives way to a name that came, whatever his
    // time; so a stranger who took a free seat a moment before keeps nobody
    // waiting who answers. A holder who answered is a person.
    enum class Einsatz {
        Setzen,     // it takes the seat; a holder without a name gives way
        Warten,     // the holder chooses within his Bedenkzeit: the name waits
        Ablehnen,   // a name that does not fit, beside a holder who chooses
        Abweisen,   // the seat is gone: turned away
    };
    Einsatz Benannt(Nr nr, long long jetzt, bool zulaessig, bool frei) const;

    // The room that silence may take here: MaxNamenlose until the host
    // sizes it, or a smaller one set, whose bound is reached with fewer.
    std::size_t Raum() const { return raum_; }
    void RaumBegrenzen(std::size_t n) { raum_ = n; }

    // --- What the port asks ---------------------------------------------------
    // The connection's record (nullptr when it is not known).
    const Anschluss* Verbindung(Nr nr) const;
    // Every connection known, in the order they came.
    std::vector<Nr> Alle() const;
    // The connection taken in last, whether or not it is still known; 0 before any.
    Nr Zuletzt() const { return zaehler_; }
    // The record of the seat's connection.
    const Anschluss* AmSitz(int sitz) const { return Verbindung(AufSitz(sitz)); }
    // The connection whose socket this is; 0 when none.
    Nr MitSocket(const QTcpSocket* s) const;
    // Its seat 2..4, or 0 beside the table.
    int SitzVon(Nr nr) const;
    // Seats that hold a connection, whether or not it gave its name.
    int Besetzt() const;
    Platz PlatzVon(int sitz) const;
    // Those beside the table, in the order they came.
    std::vector<Nr> Daneben() const;
    Stand StandVon(Nr nr) const;
    bool Bekannt(Nr nr) const { return Suchen(nr) != nullptr; }
    // Its refusals in a row so far.
    int Verworfene(Nr nr) const;
    // The seat's connection waits for its greeting.
    bool GrussOffen(int sitz) const;
    // The connection on the seat, and whether it has no name yet.
    Nr AufSitz(int sitz) const;
    bool OhneNamen(int sitz) const;
    // Its person chooses a name, and within the Bedenkzeit.
    bool Waehlt(int sitz) const;
    bool Bedenkt(int sitz, long long jetzt) const;
    // The seat told in its greeting to one beside the table.
    int Erzaehlt(Nr nr) const;
    // Connections without a name, beside the table and on the seats.
    std::size_t Namenlose() const;
    std::size_t Beiseite() const;
    // Those beside the table not greeted yet, oldest first.
    std::vector<Nr> Ungegruesst() const;
    // The seat to tell one beside the table (fuer): one whose holder has no
    // name; of those the seat told to the fewest beside the table whose
    // address holds no more connections without a name than his (so that
    // players who come together from one address, or from few, are told
    // seats of their own whatever a flood from an address of many brings
    // between them), then the one told to the fewest of all, then one whose
    // holder does not choose within his Bedenkzeit, then the holder asked
    // longest ago (one not asked yet last), then the first of 3, 2, 4. So
    // several who come together are told seats of their own, and a silent
    // holder, not one whose answer may be on its way, is the one an
    // answer pushes out. Among holders told to as many, the one whose
    // address holds the most connections without a name comes before the
    // time of the question, as in Raeumen. 0 when none.
    int Zuweisen(long long jetzt, Nr fuer = 0) const;
    // At the bound: the connection without a name that makes room; 0 when
    // none may. As a server's bounded cache of half-open connections does,
    // one silent since it was asked gives way, whether his time for the
    // name is over or not: never one whose greeting is still to go, nor one
    // asked within the Schonzeit, nor one whose name waits to be read
    // (wartet), nor a person choosing within the Bedenkzeit. Of the silent,
    // the longest silent of the address that holds the most connections
    // without a name: a flood comes from few addresses or is spread thin
    // over many, and a person who takes his time to choose a name (his
    // client sends nothing meanwhile) is one of few at his. Nobody is
    // turned away for his address. After the silent ones, the oldest
    // first, one whose Bedenkzeit is over.
    Nr Raeumen(long long jetzt, const std::function<bool(Nr)>& wartet) const;
    Nr Raeumen(long long jetzt) const {
        return Raeumen(jetzt, [](Nr) { return false; });
    }
    // Those whose time for their name is up: silent a Schweigefrist after
    // the question, or choosing a Waehlfrist after the first answer
    // (wartet: its name has come and waits to be read, so it is not late).
    template <class Wartet>
    std::vector<Nr> Abgelaufen(long long jetzt, Wartet wartet) const {
        std::vector<Nr> vorbei;
        for (const Eintrag& e : liste_)
            if (e.stand != Stand::Sitzt && e.stand != Stand::Angekommen && jetzt >= e.schluss && !wartet(e.nr))
                vorbei.push_back(e.nr);
        return vorbei;
    }

private:
    struct Eintrag {
        Nr nr = 0;
        int sitz = 0;      // 2..4, or 0 beside the table
        int erzaehlt = 0;  // beside the table: the seat its greeting told
        Stand stand = Stand::Angekommen;
        bool spielt = false;  // on a seat: a player of the running game
        long long gefragt = 0;      // when its greeting asked for its name
        long long bedenkenBis = 0;  // 0 while nobody chooses
        long long schluss = 0;      // when it is closed without its name
        int abgelehnt = 0;  // messages refused in a row
        Anschluss a;
        // Its address's count of those without a name, while it is one.
        std::pair<const std::string, std::size_t>* je = nullptr;
    };
    const Eintrag* Suchen(Nr nr) const;
    Eintrag* Suchen(Nr nr);
    const Eintrag* AufDemSitz(int sitz) const;
    // A list: a record's address holds until it is forgotten, whoever
    // comes or goes meanwhile (a parser works on a seat's open questions
    // by reference).
    std::list<Eintrag> liste_;
    // Each record by its number: a flood holds thousands, and every event
    // of one of them looks its record up.
    std::unordered_map<Nr, std::list<Eintrag>::iterator> index_;
    // Whatever holds the seat is forgotten.
    void SitzRaeumen(int sitz);
    // Connections without a name, per address: counted as one comes,
    // uncounted as its name is taken or it goes.
    std::unordered_map<std::string, std::size_t> je_;
    void Zaehlen(Eintrag& e);
    void Abzaehlen(Eintrag& e);
    static std::size_t Seine(const Eintrag& e);
    Nr zaehler_ = 0;
    std::function<void()> geaendert_;
    std::size_t raum_ = MaxNamenlose;
    void Geaendert() const {
        if (geaendert_) geaendert_();
    }
};

}  // namespace dozo
