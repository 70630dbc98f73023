#pragma once
// How every computer-player rule reports the reason for its choice.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/ports.h"

namespace dozo {

struct Tisch;

// Records the rule code in t.Zensus.Regelcode (always, so the simulator can
// log which rule chose each card) and, only in explanation mode, passes the
// message on to the explanation port.
void Erklaeren(Tisch& t, Kanal k, std::string_view routine, std::string_view code, std::string_view text);

// A message in explanation mode that is not the reason of a chosen card
// (a dispatcher's or a query's remark): Regelcode stays as it is.
void Hinweisen(Tisch& t, Kanal k, std::string_view routine, std::string_view text);

// Whether messages reach the explanation port; a text that has to be put
// together is built only then.
bool Erklaerend(const Tisch& t);

// As above, with a text that has to be put together: text() is called only in
// explanation mode, so a computer decision builds no string otherwise.
template <class Text>
    requires std::invocable<Text&>
void Erklaeren(Tisch& t, Kanal k, std::string_view routine, std::string_view code, Text&& text) {
    if (Erklaerend(t))
        Erklaeren(t, k, routine, code, std::string_view(text()));
    else
        Erklaeren(t, k, routine, code, std::string_view());
}

template <class Text>
    requires std::invocable<Text&>
void Hinweisen(Tisch& t, Kanal k, std::string_view routine, Text&& text) {
    if (Erklaerend(t)) Hinweisen(t, k, routine, std::string_view(text()));
}

// The pieces one after the other, for the texts built in explanation mode.
std::string Verkettet(std::initializer_list<std::string_view> teile);

// The trick position of the seat to move as the messages name it:
// "VH", "ZH", "DH" or "HH" (first to fourth card).
std::string Stichposition(const Tisch& t);

// Keeps the rule code recorded so far across a probe that records its own
// and puts it back on Zuruecklegen(). Codes of the usual length are kept in
// place, so the probe allocates nothing.
class Codemerker {
public:
    explicit Codemerker(const Tisch& t);
    void Zuruecklegen(Tisch& t) const;
    std::string_view Code() const;

private:
    static constexpr std::size_t Platz = 47;
    char zeichen_[Platz] = {};
    unsigned char laenge_ = 0;
    std::string lang_;  // a longer code
};

}  // namespace dozo
