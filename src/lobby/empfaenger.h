#pragma once
// Whom a line of the foyer's chat box goes to: the foyer, the person chosen
// in the foyer list, or the host of the table chosen in the tables list.
// The choice holds the person, not the nick: it follows a person who
// renames, and when he leaves (or his table closes) a line chosen for him
// goes to nobody else unasked; the choice falls back to the foyer with a
// line for the chat that says why. The window shows the choice and tells
// it what the player did and what the lists show; nothing here draws.
#include <cstdint>
#include <optional>
#include <string>

namespace dozo {

struct Lobbywerte;

enum class Empfaengerart { Foyer, Person, Tisch };

class Empfaengerwahl {
public:
    // The entry the foyer list shows chosen (a nick, maybe with its channel
    // mark); empty: none. The person option names it.
    void PersonZeigen(const Lobbywerte& L, const std::string& eintrag);
    // The host of the entry the tables list shows chosen; empty: the list
    // is empty and the tables option is off.
    void TischZeigen(const Lobbywerte& L, const std::string& host);
    // The player picks an option (the tables option only while it is on).
    void Waehlen(Empfaengerart art);

    // After the foyer list changed, `gezeigt` its chosen entry now: the
    // person option keeps its person while he is a free guest, under
    // whatever nick he took; else it names the entry shown and, chosen,
    // falls back to the foyer. The chat's line on that, or empty.
    std::string FoyerGeaendert(const Lobbywerte& L, const std::string& gezeigt);
    // After the tables list changed: the tables option keeps its table while
    // its host hosts; a chosen table that closed falls back to the foyer,
    // never to another host's table. The chat's line on that, or empty.
    std::string TischeGeaendert(const Lobbywerte& L);

    // Where a line goes now: the nick or "+" + the foyer's channel. Nothing
    // when the chosen recipient has gone: the choice fell back, and
    // `zeile` holds the chat's line on it (or stays empty).
    std::optional<std::string> Ziel(const Lobbywerte& L, const std::string& foyerkanal, const std::string& gezeigt,
                                    std::string& zeile);

    Empfaengerart Gewaehlt() const { return art_; }
    // The options' captions, their marked letters with "&".
    std::string PersonText() const;
    // The foyer entry the person option names; empty: nobody yet.
    const std::string& PersonEintrag() const { return eintrag_; }
    // The person it names (0: nobody known by that entry).
    std::uint64_t PersonNr() const { return person_; }
    std::string TischText() const;
    bool TischAn() const { return tischAn_; }
    // The host of the tables option while he hosts (0: none), and his nick.
    std::uint64_t Host() const { return host_; }
    const std::string& HostNick() const { return hostNick_; }

    // The line a chosen person gone to a table gets in the chat.
    static std::string AmTischZeile(const std::string& nick);

private:
    Empfaengerart art_ = Empfaengerart::Foyer;
    std::string eintrag_;  // as the foyer list showed him
    std::uint64_t person_ = 0;
    std::string hostNick_;
    std::uint64_t host_ = 0;
    std::string tischEintrag_;  // the host the tables list showed
    bool tischAn_ = false;
};

}  // namespace dozo
