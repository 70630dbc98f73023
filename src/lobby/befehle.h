#pragma once
// What the foyer says to the IRC server: the list refreshes, a line of its
// chat box, a join request to a table's host and the opening of an own
// table. The window only gathers the input and shows the outcome; nothing
// here waits.
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "game/mitteilung.h"
#include "lobby/sendeart.h"

namespace dozo {

struct Tisch;
struct Lobbywerte;
struct Dienstwerte;
class IRCAusgang;

// What became of a line typed into the foyer's chat box.
enum class Foyereingabe {
    Leer,           // nothing typed: nothing sent
    AnServer,       // "ircd:" + command, sent as it is and not shown
    Gezeigt,        // sent and added to the foyer chat as the own line
    NichtGesendet,  // not sent: the foyer chat says why, the typed text may stay
};
// "ircd:" + command goes to the server as it is; "irc:" + command goes to
// it while `verbunden`; any other line goes to `empfaenger` (a nick, a nick with
// its channel mark, or "+" + channel) as a chat line, its blanks as "_",
// in as many messages as it takes for each to stay one IRC line in the
// server's charset, also as the server delivers it with its prefix.
// Shown lines are added to L.FoyerChat under the own nick; a line
// that did not go out is not shown as the own one, a note says so.
// The chat's note for a line that did not go out, and why (not connected,
// characters IRC does not carry, too long, or `voll`: the player's lines
// that wait fill the queue); `teilweise` when earlier pieces of it went out.
std::string NichtGesendetZeile(const std::string& befehl, bool verbunden, bool utf8, bool teilweise = false,
                               bool voll = false);
Foyereingabe FoyerzeileSenden(Tisch& t, Lobbywerte& L, IRCAusgang& aus, const std::string& eingabe, const std::string& empfaenger,
                              bool verbunden);

// The text of the chat box, line by line as FoyerzeileSenden sends one (a
// paste of several lines goes as its lines, paced by the queue; blank ones
// are skipped). What did not go out, the first line refused and those
// after it, comes back for another try, each line ended by a line break,
// so that what is typed next is a line of its own; empty when all went.
std::string FoyertextSenden(Tisch& t, Lobbywerte& L, IRCAusgang& aus, const std::string& text, const std::string& empfaenger,
                            bool verbunden);

// What became of a chat text sent into the foyer or to one nick.
struct Chatversand {
    bool gesendet = false;  // its first piece went out
    std::string hinweis;    // the chat's note on what did not go out; empty when all did
};
// Every chat line into the foyer or to one of its people: "PRIVMSG " + ziel
// + " *CHATE*" + vorsatz + text, the blanks of vorsatz and text as "_", in
// as many messages as it takes for each to stay one IRC line in the
// server's charset, also as the server delivers it with its prefix; a piece
// ends at a blank where one lies in its second half, and every piece carries
// the vorsatz. `eigenerNick` gives the room for the prefix until the server
// showed it.
Chatversand ChatzeileSenden(Tisch& t, IRCAusgang& aus, const std::string& eigenerNick, const std::string& ziel,
                            const std::string& vorsatz, const std::string& text, bool verbunden);

// A deadline for the answer to a line, counted on the time port's clock
// from when the line left for the server; until then for as long as the
// queue can hold a line besides. A line that cannot go gets the time from
// now. One single-shot timer; its end calls `pruefen` from a handler.
class Abgangsfrist {
public:
    Abgangsfrist(Tisch& t, int dauer, const char* name, std::function<void()> pruefen, QObject* eltern);

    // Sends the line and arms the deadline. Its leaving restarts the
    // deadline, and `gegangen` follows, while `wartet` still holds. False
    // when it was not queued.
    bool Senden(IRCAusgang& aus, const std::string& befehl, Sendeart art, std::function<bool()> wartet,
                std::function<void()> gegangen = {});
    // Whether the time is over on the time port's clock; while it is not,
    // the timer is armed for the rest (a clock that runs behind).
    bool Abgelaufen();
    // Whether the line has left for the server.
    bool Gegangen() const { return gegangen_; }
    void Stoppen() { timer_.stop(); }

private:
    void Ab(long long beginn, int dauer);

    Tisch& t_;
    const int dauer_;
    QTimer timer_;
    long long beginn_ = 0;
    bool gegangen_ = false;
    unsigned gesendet_ = 0;  // the lines sent so far
    Eigner eigner_;
};

// The player's join request to a table's host, as the foyer makes it: the
// request (L.EigeneAnfrage) is sent at once; the host's answer, the server's
// word that he is not there, Abbrechen or the end of Frist on the time
// port's clock, counted from when the request left for the server, ends
// it, and what follows runs once from the notices, never inside the
// handler that ended it, and not at all once this is gone. The deadline is
// one single-shot timer of this object.
class Mitspielanfrage : public QObject {
public:
    // How long a join request waits for the host's answer once it has left.
    static constexpr int Frist = 60000;

    Mitspielanfrage(Tisch& t, Lobbywerte& L, IRCAusgang& aus, QObject* eltern = nullptr);
    // A request still waiting ends with its foyer (cancelled), and nothing follows.
    ~Mitspielanfrage() override;

    // Sends the request to `nick`, before the player's chat; `gegangen`
    // follows once it has left for the server (at once, or while it still
    // waits), `beendet` its end, with L.EigeneAnfrage telling how it ended;
    // it calls Erledigt when done. False, and nothing sent, while a request
    // has not been done with.
    bool Stellen(const std::string& nick, std::function<void()> beendet, std::function<void()> gegangen = {});
    // Whether the request has left for the server.
    bool Gegangen() const { return frist_.Gegangen(); }
    // Ends a waiting request as cancelled.
    void Abbrechen();
    bool Laeuft() const;
    // Ends the request when its time is over on the time port's clock; the
    // timer calls it at the deadline (a clock that runs behind arms it anew
    // for the rest).
    void FristPruefen();

private:
    void Beendet();

    Tisch& t_;
    Lobbywerte& L_;
    IRCAusgang& aus_;
    Abgangsfrist frist_;
    std::function<void()> beendet_;
    Eigner eigner_;
};

// The opening of an own table (L.Tischoeffnung), as the foyer makes it:
// the join of the tables channel is sent at once; the server's echo of the
// join (the parser), Abbrechen (the foyer closes: the lobby is left or the
// program ends) or the end of Frist on the time port's clock, counted from
// when the join left for the server, ends it. At its
// end the server's time is asked, and a server that never echoed is
// reported (and the channel left again, should the join still arrive). The
// continuation learns whether the table is open, as the report told it,
// not as a late echo during the report would have it. It runs once: after
// the report from the notices, never inside the handler that ended the
// opening, and not at all once this is gone; without a report at once,
// where the end came (it opens no box and waits for nothing). The deadline
// is one single-shot timer of this object.
class Tischeroeffnung : public QObject {
public:
    // How long the server's echo of the join is awaited once the join has left.
    static constexpr int Frist = 15000;

    // The tables channel is the one of the services' record.
    Tischeroeffnung(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, QObject* eltern = nullptr);
    // An opening still waiting ends with its foyer (cancelled), and nothing follows.
    ~Tischeroeffnung() override;

    // Sends the join; false, and nothing sent, while one has not been done with.
    bool Starten(std::function<void(bool offen)> beendet);
    // Ends a waiting opening as cancelled.
    void Abbrechen();
    // From the join sent to the end of what follows on it.
    bool Laeuft() const;
    // Ends the opening when its time is over on the time port's clock; the
    // timer calls it at the deadline (a clock that runs behind arms it anew
    // for the rest).
    void FristPruefen();

private:
    void Beendet();

    Tisch& t_;
    Lobbywerte& L_;
    const Dienstwerte& d_;
    IRCAusgang& aus_;
    Abgangsfrist frist_;
    std::function<void(bool)> beendet_;
    // Its box, and the continuation after it, go with it.
    Eigner eigner_;
};

}  // namespace dozo
