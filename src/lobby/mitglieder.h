#pragma once
// Who is in the lobby's two channels: one record per person, kept up to
// date from JOIN, PART, QUIT, KICK and NICK as IRC clients do, and corrected
// by every complete names reply. A person is who the server showed; a nick
// that left and came back is another person, so a choice made for one
// holds his number, not his nick.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lobby/fallregel.h"

namespace dozo {

// The longest nick taken from a server, in characters; servers allow up to
// 30. A longer word of a names reply is no nick: it is skipped, never cut
// (cut, it could pose as another).
inline constexpr std::size_t NickHoechstlaenge = 30;

// How many people the lobby keeps a record of at most. A lobby's server
// holds a few thousand; one that makes up newcomers without end must not
// grow the record without end (a person costs some 200 bytes here, so the
// record stays within a few megabytes). A newcomer beyond it is recorded
// once somebody has left; nobody known is ever dropped for it. The own
// program is recorded at its own join, before any names reply.
inline constexpr std::size_t LeuteHoechstens = 20000;

// The foyer's channel and the tables channel (whose members host the tables).
enum class Lobbykanal { Foyer, Tische };

// Where a person stands.
enum class Stand {
    Fort,       // parted, quit, kicked or no longer named: gone for good
    Da,         // joined, or named by a names reply, under the nick it came with
    Umbenannt,  // joined, and has changed its nick since
};

// Whether a person sits at a table, as far as the tables' own channels said.
enum class Sitz {
    Ungewiss,  // named by a names reply before the tables' own channels answered
    Frei,      // at no table
    AmTisch,   // named by a table's own channel
};

// What one event did to the person it names.
enum class Wirkung {
    Keine,      // nothing changed
    Neu,        // a person came who was not there
    Gewechselt, // the person joined or left one of the two channels, and stays
    Umbenannt,  // the person goes on under another nick
    Fort,       // the person has gone
};

struct Person {
    std::uint64_t nummer = 0;  // never given twice
    std::string nick;          // without a channel mark
    std::string marke;         // the "+" a names reply showed before it, if any
    Stand stand = Stand::Da;
    bool imFoyer = false;
    bool imTischkanal = false;  // hosts a table
    Sitz sitz = Sitz::Ungewiss;
    // The order of coming into each channel (the chat window lists so).
    std::uint64_t foyerfolge = 0, tischfolge = 0;
    std::string Anzeige() const { return marke + nick; }
};

class Mitglieder {
public:
    Mitglieder() = default;
    Mitglieder(const Mitglieder& o);
    Mitglieder& operator=(const Mitglieder& o);
    Mitglieder(Mitglieder&&) = default;
    Mitglieder& operator=(Mitglieder&&) = default;

    // JOIN of a channel.
    Wirkung Beitritt(Lobbykanal k, const std::string& nick);
    // PART of a channel, and KICK out of it.
    Wirkung Austritt(Lobbykanal k, const std::string& nick);
    // QUIT: out of every channel.
    Wirkung Abmeldung(const std::string& nick);
    // NICK: the person goes on under the new nick. One who had the new nick
    // already (a server cannot give it twice) is gone.
    Wirkung Umbenennung(const std::string& alt, const std::string& neu);
    // A names reply of a channel: who it names is there (a new person where
    // nobody had the nick). Who it does not name has left the channel only
    // when the reply is whole: one that was cut on its way (too long to
    // keep) tells nothing of those it leaves out. One named first here sits
    // where the last asking of the tables' own channels saw him; before the
    // first asking that is not known.
    void Namen(Lobbykanal k, const std::vector<std::string>& namen, bool ganz = true);
    // The complete replies of the tables' own channels: who they name sits
    // at a table, everybody else known is at none.
    void Sitze(const std::vector<std::string>& amTisch);
    // The own program left a channel: nothing is known of its members.
    void KanalVerlassen(Lobbykanal k);
    void Vergessen();
    // How the server folds nicks (its announced case mapping): who is
    // known stays, under the keys the mapping gives. Kept when the members
    // are forgotten; a new connection sets it anew.
    void FallregelSetzen(Fallregel r);
    Fallregel Regel() const { return regel_; }

    // The person under a nick (a channel mark before it aside); null for none.
    const Person* Unter(const std::string& nick) const;
    // The person with the number while he is there; null once he has gone.
    const Person* Suchen(std::uint64_t nummer) const;
    // Every person there, in no order.
    std::vector<const Person*> Alle() const;
    std::size_t Anzahl() const { return leute_.size(); }
    // The numbers of the people whose entries in the shown lists may have
    // changed (who came, went, moved, was renamed or seated) since the
    // last call, each once or more; with alle set, everybody's may have
    // (nothing is known of what the lists took before).
    std::vector<std::uint64_t> AenderungenNehmen(bool& alle);

private:
    // A nick as the server compares it, computed once per name.
    std::string Nickschluessel(const std::string& nick) const { return dozo::Nickschluessel(nick, regel_); }
    Person* Finden(const std::string& nick);
    Person& Anlegen(const std::string& nick, const std::string& marke, Sitz sitz);
    void Setzen(Person& p, Lobbykanal k, bool drin);
    void SitzSetzen(Person& p, Sitz s);
    void Merken(const Person& p);
    // Ends a person in neither channel; whether he went.
    bool Aufraeumen(const std::string& schluessel);
    // Whether a newcomer may be recorded.
    bool Platz() const { return leute_.size() < LeuteHoechstens; }

    std::unordered_map<std::string, Person> leute_;  // by Nickschluessel
    // Each person by his number (a map's element stays where it is while
    // others come and go).
    std::unordered_map<std::uint64_t, Person*> nummern_;
    std::uint64_t naechste_ = 1;
    std::uint64_t folge_ = 0;
    // Who the last asking of the tables' own channels named (keys); none
    // before the first asking, when nobody's seat is known.
    std::unordered_set<std::string> sitzend_;
    bool sitzeBekannt_ = false;
    Fallregel regel_ = FallregelOhneAngabe;
    // What changed for the lists since they last asked; past a bound it is
    // all, and they take everybody anew.
    std::vector<std::uint64_t> geaendert_;
    bool alleGeaendert_ = true;
};

}  // namespace dozo
