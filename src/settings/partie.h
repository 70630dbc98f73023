#pragma once
// The saved-game file (*.lmx): the whole game state at a moment when seat 1
// is to move, one item per line, Windows-1252 with CR LF. The writer always
// writes format version 26; the reader takes version 20 and above (every
// version in the explanation mode).
//
// A file is untrusted input: every value is checked against what the game
// can hold before anything is taken over, and the game in progress changes
// only when the whole file was read and found sound.
#include <stdexcept>
#include <string>
#include <string_view>

namespace dozo {

struct Tisch;

inline constexpr int Partieformat = 26;
inline constexpr const char* Partiekopf = "LUMO-PARTIE";

// What the file holds that only the table window knows: the marriage
// panel's caption and whether the panel shows.
struct Tafelangaben {
    std::string Hochzeitstext;
    int HochzeitSichtbar = 0;  // flag
    bool operator==(const Tafelangaben&) const = default;
};

// The file's bytes for the game as it stands.
std::string PartieInhalt(const Tisch& t, const Tafelangaben& tafel);

// Writes the game to the path: into a temporary file beside it, renamed into
// place, so a failed write leaves any older file whole. False on failure,
// with the reason in `fehler`.
bool PartieSchreiben(const Tisch& t, const Tafelangaben& tafel, const std::string& pfad, std::string& fehler);

// Results of the reader.
inline constexpr int PartieGelesen = -1;
inline constexpr int PartieAbgelehnt = 0;  // too old, broken, or holding values the game cannot take
inline constexpr int KeinePartie = 99;     // not a saved game; nothing shown

// Reads a saved game from its bytes. Only on -1 do the game state and the
// table's values change. A file older than version 20 is refused with the
// box "Diese Datei ist veraltet." outside the explanation mode.
int PartieLesen(Tisch& t, Tafelangaben& tafel, std::string_view inhalt);

// The file could not be opened or holds not even its first line; what()
// is the reason, as the load command shows it.
class Partiefehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// PartieLesen on the file at the path. Throws Partiefehler when the file
// cannot be read or is empty.
int PartieDateiLesen(Tisch& t, Tafelangaben& tafel, const std::string& pfad);

// The folder of a chosen file with its trailing separator: where the next
// file dialog of either kind opens.
std::string PartieOrdner(const std::string& pfad);

}  // namespace dozo
