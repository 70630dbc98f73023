#pragma once
// Who sits at the tables, and the one owner of how it is asked. First with
// one NAMES without a channel, which a server answers with the names of
// every channel and one end line ("366 *"): one line whatever the number of
// tables. A server that answers it for none of the lobby's own channels (in
// which the program is), refuses it (the hybrid family's 263 "too busy", an
// error reply), cuts it (416, too many) or keeps silent about it for
// Antwortfrist after it left, is asked each table's own channel instead,
// from then on for this connection. Every event carries the time (ms, the
// time port's clock).
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dozo {

enum class Gaestestand {
    Ungefragt,   // not asked on this connection yet
    Angestellt,  // the NAMES waits in the outgoing queue
    Offen,       // it has left; its answer is awaited
    Bekannt,     // its last answer named the lobby's channels
    Einzeln,     // the server answers it otherwise: the tables' channels are asked each
};

class Gaesteabfrage {
public:
    // How long an asking may stay silent, from when its last line left and
    // from the last line of its answer, before it counts as unanswered.
    static constexpr long long Antwortfrist = 3000;

    Gaestestand Stand() const { return stand_; }
    // Whether the next asking is the one NAMES (else each table's channel).
    bool AlleFragen() const { return stand_ != Gaestestand::Einzeln; }
    // Whether names lines of the tables' channels now belong to its answer.
    bool Erwartet() const { return stand_ == Gaestestand::Offen || stand_ == Gaestestand::Angestellt; }

    // The one NAMES was queued (mitListen: the lobby's two channels were
    // asked just before it, so the per-channel way need not ask them
    // again); the queue did not take it; it left.
    void Angestellt(bool mitListen);
    void NichtAngestellt();
    void Abgegangen(long long jetzt);
    // A names or end line came: an answer that is arriving is no silence.
    void Regung(long long jetzt);
    // A names line of the foyer's or the tables channel; the own end line
    // of one of them (the reply to its own NAMES or to the program's JOIN,
    // which the server sends before its answer to the one NAMES): what was
    // named before belongs to that reply, not to the answer awaited.
    void LobbykanalGenannt();
    void LobbykanalBeendet();
    // A names line of another channel within its answer: kept until the
    // end, when the hosts of the tables are known (the server may name a
    // table's channel before the tables channel). At most `grenze` bytes.
    void KanalGenannt(const std::string& kanal, const std::string& zeile, std::size_t grenze);
    // The lines kept, each with its channel, taken off.
    std::vector<std::pair<std::string, std::string>> KanaeleNehmen();
    // Its end line: true when the answer counts (it named the lobby's
    // channels); otherwise the server answers it for no channel.
    bool Ende();
    // The server refused it or cut its answer: what came of it counts for nothing.
    void Abgewiesen();
    // Whether the one NAMES has been silent past Antwortfrist; its end.
    bool Ueberfaellig(long long jetzt) const;
    void Unbeantwortet();
    // Whether the per-channel way, now begun, still has to ask the lobby's
    // two channels; it asks them, and the next time it must.
    bool ListenNochFragen();

    // The tables' own channels, asked each (Kanalschluessel): a round of
    // them begins; their names lines name the players; each end line, true
    // at the last awaited; a refusal or silence (Antwortfrist once its last
    // line left) ends the round as telling nothing whole (the seats stay as
    // the last whole round left them).
    // Its lines wait here until the outgoing queue takes them (its upkeep
    // holds only so many): the next one taken off to be queued, put back
    // when the queue had no room, and left.
    // A server of the hybrid family answers only the first channel of a
    // NAMES line: seen when it answers a later line while channels of an
    // earlier one are open, or when only such channels are left silent;
    // they are asked again one a line, and so is every round after
    // (JeZeileEiner).
    void TischkanaeleGefragt(std::vector<std::string> schluessel,
                             std::vector<std::pair<std::string, std::vector<std::string>>> zeilen);
    bool JeZeileEiner() const { return jeZeileEiner_; }
    std::optional<std::string> TischzeileNehmen();
    void TischzeileZurueck(std::string zeile);
    void TischzeileAbgegangen(long long jetzt);
    bool TischkanalGefragt(const std::string& schluessel) const;
    bool TischkanaeleOffen() const { return !offen_.empty(); }
    const std::vector<std::string>& TischkanaeleErwartet() const { return offen_; }
    void TischgaesteGenannt(std::vector<std::string> namen, std::size_t hoechstens);
    bool TischkanalBeendet(const std::string& schluessel);
    bool TischkanaeleUeberfaellig(long long jetzt) const;
    // A round silent past its time: what the server skipped is asked one a
    // line; anything else left unanswered ends the round.
    void TischkanaeleStill();
    void TischkanaeleVergessen();
    // The players the round named, taken off; the round is over.
    std::vector<std::string> TischgaesteNehmen();

    // A new connection, or the lobby forgotten.
    void Vergessen();

private:
    void EinzelnFragen(const std::vector<std::string>& schluessel);

    Gaestestand stand_ = Gaestestand::Ungefragt;
    bool genannt_ = false;
    bool mitListen_ = false;
    bool listenGefragt_ = false;
    long long zuletzt_ = 0;
    std::vector<std::pair<std::string, std::string>> kanaele_;
    std::size_t bytes_ = 0;
    // The round of the tables' channels: those awaited, the players named,
    // its lines not yet left, and when it was last heard of.
    std::vector<std::string> offen_;
    std::vector<std::string> gaeste_;
    std::deque<std::string> ungesendet_;
    // Each channel's line in the round (in the order they go), and whether
    // it stood first in it; the last line answered.
    std::unordered_map<std::string, std::pair<std::size_t, bool>> zeileVon_;
    std::size_t zeilen_ = 0;
    std::size_t beantwortetBis_ = 0;
    bool jeZeileEiner_ = false;
    int tischzeilen_ = 0;
    long long tischZuletzt_ = 0;
};

}  // namespace dozo
