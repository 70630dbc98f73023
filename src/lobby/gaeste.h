#pragma once
// Who sits at the tables is asked with one NAMES without a channel, which a
// server answers with the names of every channel and one end line ("366 *"):
// one line whatever the number of tables. A server that answers it for no
// channel (it names neither of the lobby's own, in which the program is),
// refuses it or leaves it unanswered until the next asking, is asked each
// table's own channel instead, from then on for this connection.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dozo {

enum class Gaestestand {
    Ungefragt,  // not asked on this connection yet
    Angestellt, // the NAMES waits in the outgoing queue
    Offen,      // it has left; its end line is awaited
    Bekannt,    // its last answer named the lobby's channels
    Einzeln,    // the server answers it for no channel: the tables' channels are asked each
};

class Gaesteabfrage {
public:
    // Whether the next asking is the one NAMES (else each table's channel).
    bool AlleFragen() const { return stand_ != Gaestestand::Einzeln; }
    // The NAMES was queued; it left; the next asking comes while it is
    // still unanswered (the server leaves it so).
    void Angestellt();
    void Abgegangen();
    void Unbeantwortet();
    // A names line of the foyer's or the tables channel within its answer.
    void LobbykanalGenannt();
    // A names line of another channel within it: kept until the end, when
    // the hosts of the tables are known (the server may name a table's
    // channel before the tables channel). At most `grenze` bytes are kept.
    void KanalGenannt(const std::string& kanal, const std::string& zeile, std::size_t grenze);
    // The lines kept, each with its channel, taken off.
    std::vector<std::pair<std::string, std::string>> KanaeleNehmen();
    // Its end line: true when the answer counts (it named the lobby's
    // channels), and who it named at the tables sits there.
    bool Ende();
    // The server refused it (an error reply to NAMES).
    void Abgewiesen();
    // A new connection, or the lobby forgotten.
    void Vergessen();

    Gaestestand Stand() const { return stand_; }
    // Whether names lines of the tables' channels now belong to its answer.
    bool Erwartet() const { return stand_ == Gaestestand::Offen || stand_ == Gaestestand::Angestellt; }

private:
    Gaestestand stand_ = Gaestestand::Ungefragt;
    bool genannt_ = false;
    std::vector<std::pair<std::string, std::string>> kanaele_;
    std::size_t bytes_ = 0;
};

}  // namespace dozo
