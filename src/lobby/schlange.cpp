/*
 * Keeps the lobby's outgoing IRC lines in one queue per kind, plus belegt_, an estimate of until
 * when the server is busy with what was sent. Anstellen files a line and merges repeats of a PONG
 * or upkeep line. Nehmen hands out the front of the first non-empty kind only while the backlog
 * (belegt_ minus now) fits that kind's room, then adds the line's cost to belegt_. Naechster tells
 * when that will next happen.
 */
#include "lobby/schlange.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace dozo {

namespace {

// The first word of a line, in capitals.
std::string Befehl(const std::string& draht) {
    // Stops at the first space, CR or LF, and raises only ASCII a to z, so "privmsg x" gives
    // "PRIVMSG" and an empty line gives an empty word with no surcharge.
    std::string w;
    for (char c : draht) {
        if (c == ' ' || c == '\r' || c == '\n') break;
        w += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return w;
}

// How many times the surcharge a server counts for a command (ngIRCd:
// NAMES, TIME and MODE a second, LIST two, WHO the most).
long long Zuschlaege(const std::string& befehl) {
    static constexpr std::pair<std::string_view, int> schwer[] = {
        {"NAMES", 1}, {"TIME", 1},  {"MODE", 1},  {"WHOIS", 1}, {"WHOWAS", 1},  {"MOTD", 1}, {"LUSERS", 1},
        {"STATS", 1}, {"ADMIN", 1}, {"INFO", 1},  {"LINKS", 1}, {"VERSION", 1}, {"LIST", 2},
        {"WHO", Sendeschlange::HoechsteZuschlaege},
    };
    // Names match whole, so WHOIS counts 1 while WHO counts HoechsteZuschlaege; an unlisted
    // command counts 0.
    for (const auto& [name, n] : schwer)
        if (befehl == name) return n;
    return 0;
}

void Anhaengen(std::function<void()>& an, std::function<void()> dazu) {
    if (!dazu) return;
    if (!an) {
        an = std::move(dazu);
        return;
    }
    // Both callbacks run in turn, the earlier one first.
    an = [a = std::move(an), b = std::move(dazu)] {
        a();
        b();
    };
}

}  // namespace

long long Sendeschlange::Kosten(const std::string& draht) {
    // For example "NAMES #x" costs 2200 + 1000 = 3200 ms, "WHO x" costs 2200 + 4 × 1000 = 6200,
    // and a chat line costs 2200.
    return Abstand + Zuschlag * Zuschlaege(Befehl(draht));
}

long long Sendeschlange::Raum(Sendeart art) {
    switch (art) {
        // Past the pace: whatever the server counts.
        case Sendeart::Lebenszeichen: return std::numeric_limits<long long>::max();
        case Sendeart::Server:
        case Sendeart::Protokoll:
        // With Schubzeilen 4 this is 6600. From an idle clock at 0, four chat lines go at once and
        // push belegt_ to 2200, 4400, 6600 and 8800. The fifth sees a backlog of 8800 and waits
        // until 2200.
        case Sendeart::Spieler: return (Schubzeilen - 1) * Abstand;
        // Only while the server counts nothing: the upkeep never holds a line of the player's.
        case Sendeart::Pflege: return 0;
    }
    return 0;
}

std::deque<Sendeschlange::Zeile>& Sendeschlange::Art(Sendeart art) {
    switch (art) {
        case Sendeart::Lebenszeichen: return lebenszeichen_;
        case Sendeart::Server: return server_;
        case Sendeart::Protokoll: return protokoll_;
        case Sendeart::Spieler: return spieler_;
        case Sendeart::Pflege: break;
    }
    return pflege_;
}

const std::deque<Sendeschlange::Zeile>* Sendeschlange::Vorderste() const {
    // The order is strict: a held line in front keeps every lower kind back, even a line that
    // would fit.
    for (const auto* q : {&lebenszeichen_, &server_, &protokoll_, &spieler_, &pflege_})
        if (!q->empty()) return q;
    return nullptr;
}

std::size_t Sendeschlange::Wartend() const {
    return lebenszeichen_.size() + server_.size() + protokoll_.size() + spieler_.size() + pflege_.size();
}

bool Sendeschlange::Voll(Sendeart art) const {
    switch (art) {
        case Sendeart::Lebenszeichen: return false;
        case Sendeart::Server:
        // Logon and protocol lines share the single limit ProtokollHoechstens.
        case Sendeart::Protokoll: return server_.size() + protokoll_.size() >= ProtokollHoechstens;
        case Sendeart::Spieler: return spieler_.size() >= Hoechstens;
        case Sendeart::Pflege: return pflege_.size() >= PflegeHoechstens;
    }
    return true;
}

bool Sendeschlange::Anstellen(std::string draht, Sendeart art, long long jetzt, std::function<void()> abgang) {
    (void)jetzt;
    auto& q = Art(art);
    // Another PONG, or the same question of the upkeep, adds nothing to the
    // one that waits.
    if (art == Sendeart::Pflege || art == Sendeart::Lebenszeichen) {
        // Repeats are matched on the whole bytes. The merge comes before the full check, so a
        // repeated upkeep line is accepted even when its queue is full.
        const auto gleich = std::find_if(q.begin(), q.end(), [&](const Zeile& z) { return z.draht == draht; });
        if (gleich != q.end()) {
            Anhaengen(gleich->abgang, std::move(abgang));
            return true;
        }
    }
    if (art == Sendeart::Lebenszeichen && q.size() >= LebenszeichenHoechstens) {
        // The oldest gives way; what was to follow on it follows on the newest.
        Anhaengen(abgang, std::move(q.front().abgang));
        q.pop_front();
    }
    if (Voll(art)) return false;
    q.push_back({std::move(draht), art, std::move(abgang)});
    return true;
}

std::optional<Sendeschlange::Zeile> Sendeschlange::Nehmen(long long jetzt) {
    const auto* vorn = Vorderste();
    // A line goes while the backlog is at most its kind's room: an upkeep line only at a backlog
    // of 0, a PONG always.
    if (!vorn || std::max(0LL, belegt_ - jetzt) > Raum(vorn->front().art)) return std::nullopt;
    auto& q = Art(vorn->front().art);
    Zeile z = std::move(q.front());
    q.pop_front();
    // Counting from now once the clock has run down keeps idle time from piling up as credit
    // beyond one burst.
    belegt_ = std::max(belegt_, jetzt) + Kosten(z.draht);
    return z;
}

std::optional<long long> Sendeschlange::Naechster(long long jetzt) const {
    const auto* vorn = Vorderste();
    if (!vorn) return std::nullopt;
    // This is the moment the backlog shrinks to the front's room, exactly when Nehmen's check
    // passes: belegt_ 8800 with room 6600 gives 2200.
    return std::max(jetzt, belegt_ - Raum(vorn->front().art));
}

std::vector<Sendeschlange::Zeile> Sendeschlange::Abschied() {
    std::vector<Zeile> rest;
    for (auto* q : {&lebenszeichen_, &server_, &protokoll_, &spieler_})
        for (auto& z : *q) rest.push_back(std::move(z));
    Leeren();
    return rest;
}

void Sendeschlange::Leeren() {
    for (auto* q : {&lebenszeichen_, &server_, &protokoll_, &spieler_, &pflege_}) q->clear();
    belegt_ = 0;
}

// Only pulls the clock back to now, never forward.
void Sendeschlange::Quittiert(long long jetzt) { belegt_ = std::min(belegt_, jetzt); }

Sendestand Sendeschlange::Stand(long long jetzt) const {
    // The state is throttled whenever anything waits, even a line that Nehmen would take right
    // now.
    if (Wartend() > 0) return Sendestand::Gedrosselt;
    return belegt_ <= jetzt ? Sendestand::Ruhig : Sendestand::Schub;
}

}  // namespace dozo
