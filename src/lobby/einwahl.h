#pragma once
// The logon of the own nick at the IRC server, from the NICK sent to the
// server's welcome. One owner for the server's answers: it welcomes the
// nick (001), refuses it so that another may be chosen (432, 433), or
// refuses the logon for good (431, 436). The logon's wait ends on the
// state these answers leave; an answer that no logon awaits changes nothing
// but a welcome, which stands for the connection it came on.
namespace dozo {

enum class Einwahlstand {
    Keine,       // no logon under way, and no nick welcomed
    Wartet,      // the nick was sent; the server's answer is awaited
    Abgelehnt,   // the server refused the nick: another one is to be chosen
    Angenommen,  // the server welcomed the nick: the lobby is open to it
    Verweigert,  // the server refused the logon for good
};

class Einwahl {
public:
    // The logon begins (USER and NICK go out): it waits, and what an
    // earlier logon left is forgotten.
    void Beginnen();
    // The server's answers; each true when it changed the state.
    // The welcome counts whenever it comes, once per connection.
    bool Willkommen();
    // 432 or 433 to the nick awaited, or a nick IRC would refuse that was
    // therefore not sent.
    bool Abgelehnt();
    // 431 or 436: the numeric is kept for the message.
    bool Verweigert(int numerisch);
    // After a refusal the player chose another nick, and it goes out: the
    // answer to that one is awaited.
    bool NeuerNick();
    // The logon ended without a welcome (cancelled, no answer in time, the
    // connection gone, refused for good: once that was told), or the
    // connection a welcome stands for closed.
    void Beenden();

    Einwahlstand Stand() const { return stand_; }
    bool Angenommen() const { return stand_ == Einwahlstand::Angenommen; }
    // The numeric of a refusal for good; 0 otherwise.
    int Fehler() const { return stand_ == Einwahlstand::Verweigert ? fehler_ : 0; }

private:
    Einwahlstand stand_ = Einwahlstand::Keine;
    int fehler_ = 0;
};

}  // namespace dozo
