// The way of a chat connection on the host (Chatpaarung): a table of state
// and event, and generated sequences against the table's game connections
// with the invariants checked after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "net/paarung.h"

namespace dozo {
namespace {

using P = Chatpaarung;
using Spiel = P::Spiel;
using S = P::Stand;

const std::string Adr = "10.0.0.5";
const std::string Fremd = "10.0.0.9";
const std::string K2 = "00112233445566aa", K3 = "77889900aabbccdd";

Spiel Verbindung(P::Nr nr, const std::string& adresse, const std::string& schluessel, bool amSitz, bool benannt,
                 Spiel::Chat chat = Spiel::Chat::Keiner) {
    Spiel s;
    s.nr = nr;
    s.adresse = adresse;
    s.schluessel = schluessel;
    s.amSitz = amSitz;
    s.benannt = benannt;
    s.chat = chat;
    return s;
}

// One chat connection's way, step by step: what the owner did with it.
struct Lauf {
    P p;
    P::Lage lage;
    long long jetzt = 0;
    std::vector<P::Tat> taten;
    void Dazu(std::vector<P::Tat> t) { taten.insert(taten.end(), t.begin(), t.end()); }
    void Kommt(P::Id id, const std::string& adresse, P::Nr letzte) { Dazu(p.Ankunft(id, adresse, jetzt, letzte, lage)); }
    // ende: the last bytes of one arrival.
    void Sendet(P::Id id, const std::string& b, bool ende = true) { Dazu(p.Empfangen(id, b, jetzt, lage, ende)); }
    void Spaeter(long long ms) {
        // The chat looks every few milliseconds; so does the test.
        for (long long bis = jetzt + ms; jetzt < bis;) {
            jetzt = std::min(bis, jetzt + 50);
            Dazu(p.Pruefen(jetzt, lage));
        }
    }
    // How it ended: paired by key or as the last accepted, refused, or still its state.
    S Ausgang(P::Id id, P::Nr* mit = nullptr, std::vector<std::string>* zeilen = nullptr) const {
        for (const P::Tat& t : taten) {
            if (t.id != id) continue;
            if (mit) *mit = t.mit;
            if (zeilen) *zeilen = t.zeilen;
            if (t.art == P::Tat::Art::Schliessen) return S::Abgewiesen;
            return t.perSchluessel ? S::PerSchluessel : S::AlsLetzter;
        }
        return p.StandVon(id);
    }
};

TEST(Chatpaarung, ZustandUndEreignis) {
    struct Fall {
        const char* was;
        P::Lage lage;
        P::Nr letzte;                   // the game connection accepted last when the chat came
        std::string adresse;            // where the chat connection comes from
        std::vector<std::string> bytes;  // what it sends, one arrival a step (a '|' parts one read from the next)
        long long warten;               // then the time that passes
        // The table changes after that, and time passes again.
        std::function<void(P::Lage&)> danach;
        long long nochWarten;
        S ausgang;
        P::Nr mit;
        std::vector<std::string> zeilen;
    };
    using C = Spiel::Chat;
    const Fall faelle[] = {
        {"Neu, the key of a seat: paired by it at once",
         {Verbindung(1, Adr, K2, true, false), Verbindung(2, Adr, K3, true, false)}, 2, Adr, {K2}, 0, {}, 0,
         S::PerSchluessel, 1, {}},
        {"Neu, the key in two parts",
         {Verbindung(1, Adr, K2, true, false)}, 1, Adr, {K2.substr(0, 5), K2.substr(5)}, 0, {}, 0, S::PerSchluessel, 1, {}},
        {"Neu, a key of nobody: refused", {Verbindung(1, Adr, K2, true, true)}, 1, Adr, {"0123456789abcdef"}, 0, {}, 0,
         S::Abgewiesen, 0, {}},
        {"Neu, a seat's key from another address: refused", {Verbindung(1, Adr, K2, true, true)}, 1, Fremd, {K2}, 0, {},
         0, S::Abgewiesen, 0, {}},
        {"Neu, the key of one beside the table: waits for the seat",
         {Verbindung(1, Adr, K2, false, false)}, 1, Adr, {K2}, 5000, {}, 0, S::WartetAufSitz, 0, {}},
        {"WartetAufSitz, its game connection sits: paired by key",
         {Verbindung(1, Adr, K2, false, false)}, 1, Adr, {K2}, 1000, [](P::Lage& l) { l[0].amSitz = true; }, 100,
         S::PerSchluessel, 1, {}},
        {"WartetAufSitz, its game connection goes: refused",
         {Verbindung(1, Adr, K2, false, false)}, 1, Adr, {K2}, 1000, [](P::Lage& l) { l.clear(); }, 100, S::Abgewiesen,
         0, {}},
        {"Neu, no game connection of its address without a chat: refused at the address's moment",
         {Verbindung(1, Adr, K2, true, true, C::PerSchluessel)}, 1, Adr, {}, P::Adressfrist, {}, 0, S::Abgewiesen, 0, {}},
        {"Neu, silent within the address's moment", {Verbindung(1, Adr, K2, true, false)}, 1, Adr, {}, P::Adressfrist - 50,
         {}, 0, S::Neu, 0, {}},
        {"WartetAufSchluessel, silent while its game connection has no name, past the key's time",
         {Verbindung(1, Adr, K2, true, false)}, 1, Adr, {}, 2 * P::Schluesselfrist, {}, 0, S::WartetAufSchluessel, 0, {}},
        {"WartetAufSchluessel, the name taken, the key's moment not yet passed",
         {Verbindung(1, Adr, K2, true, false)}, 1, Adr, {}, 1000, [](P::Lage& l) { l[0].benannt = true; },
         P::Schluesselmoment - 100, S::WartetAufSchluessel, 0, {}},
        {"WartetAufSchluessel, the name taken and the key's moment passed: paired as the last accepted",
         {Verbindung(1, Adr, K2, true, false)}, 1, Adr, {}, 1000, [](P::Lage& l) { l[0].benannt = true; },
         P::Schluesselmoment + 100, S::AlsLetzter, 1, {}},
        {"Schluessellos: its first bytes are its first line",
         {Verbindung(1, Adr, K2, true, true)}, 1, Adr, {"<Bo> hallo"}, P::Adressfrist + P::Schluesselmoment + 100, {}, 0, S::AlsLetzter, 1,
         {"<Bo> hallo"}},
        {"Schluessellos: each arrival is a line, the first without a line end",
         {Verbindung(1, Adr, K2, true, false)}, 1, Adr, {"<Bo> hallo", "<Bo> da"}, 500,
         [](P::Lage& l) { l[0].benannt = true; }, P::Schluesselmoment + 100, S::AlsLetzter, 1, {"<Bo> hallo", "<Bo> da"}},
        {"Schluessellos: one arrival in several reads is one line",
         {Verbindung(1, Adr, K2, true, true)}, 1, Adr, {"<Bo> |ha|llo", "0a|1"}, P::Adressfrist + P::Schluesselmoment + 100, {}, 0,
         S::AlsLetzter, 1, {"<Bo> hallo", "0a1"}},
        {"a beginning that could have been a key stays one: a line",
         {Verbindung(1, Adr, K2, true, true)}, 1, Adr, {"0a1b"}, P::Adressfrist + P::Schluesselmoment + 100, {}, 0, S::AlsLetzter, 1,
         {"0a1b"}},
        {"arrivals that could have begun a key, and one that cannot: a line each",
         {Verbindung(1, Adr, K2, true, true)}, 1, Adr, {"0a1b", "ff", "<Bo> da"}, P::Adressfrist + P::Schluesselmoment + 100, {}, 0,
         S::AlsLetzter, 1, {"0a1b", "ff", "<Bo> da"}},
        {"a key in two arrivals is still a key",
         {Verbindung(1, Adr, K2, true, true)}, 1, Adr, {K2.substr(0, 7), K2.substr(7)}, 0, {}, 0, S::PerSchluessel, 1, {}},
        {"Schluessellos, the game connection accepted last has a chat of its key: refused",
         {Verbindung(1, Adr, K2, true, true, C::PerSchluessel), Verbindung(2, Adr, K3, true, false)}, 1, Adr, {"<X> hi"},
         P::Adressfrist + 100, {}, 0, S::Abgewiesen, 0, {}},
        {"silent, the game connection accepted last has a chat of its key: refused after the key's time",
         {Verbindung(1, Adr, K2, true, true, C::PerSchluessel), Verbindung(2, Adr, K3, true, false)}, 1, Adr, {},
         P::Schluesselfrist + 100, {}, 0, S::Abgewiesen, 0, {}},
        {"keyless, one paired without a key holds it: refused",
         {Verbindung(1, Adr, K2, true, true, C::AlsLetzter), Verbindung(2, Adr, K3, true, false)}, 1, Adr, {"<X> hi"},
         P::Adressfrist + 100, {}, 0, S::Abgewiesen, 0, {}},
        {"a key displaces one paired without a key",
         {Verbindung(1, Adr, K2, true, true, C::AlsLetzter)}, 1, Adr, {K2}, 0, {}, 0, S::PerSchluessel, 1, {}},
        {"a key does not displace one paired by a key",
         {Verbindung(1, Adr, K2, true, true, C::PerSchluessel)}, 1, Adr, {K2}, 0, {}, 0, S::Abgewiesen, 0, {}},
        {"the last accepted came from elsewhere: the first of its address after it",
         {Verbindung(4, Fremd, K3, true, false), Verbindung(5, Adr, K2, true, true)}, 4, Adr, {"<Bo> da"},
         P::Adressfrist + P::Schluesselmoment + 100, {}, 0, S::AlsLetzter, 5, {"<Bo> da"}},
        {"others' connections came between its game connection and it: the last of its address before it",
         {Verbindung(3, Adr, K2, true, true), Verbindung(4, Fremd, K3, true, false), Verbindung(5, Fremd, K3, false, false)},
         5, Adr, {"<Bo> da"}, P::Adressfrist + P::Schluesselmoment + 100, {}, 0, S::AlsLetzter, 3, {"<Bo> da"}},
        {"one of its address between with its key's chat: the one before that",
         {Verbindung(1, Adr, K2, true, false), Verbindung(2, Fremd, K3, true, false),
          Verbindung(3, Adr, K3, true, true, C::PerSchluessel)},
         3, Adr, {}, 1000, [](P::Lage& l) { l[0].benannt = true; }, P::Schluesselmoment + 100, S::AlsLetzter, 1, {}},
        {"its game connection on its way to its name among strangers: it waits, however long",
         {Verbindung(1, Adr, K2, true, false), Verbindung(2, Fremd, K3, true, false)}, 2, Adr, {"<Bo> x"},
         3 * P::Schluesselfrist, {}, 0, S::Schluessellos, 0, {}},
        {"its game connection goes: the one of its address before it, once it had its name for the key's moment",
         {Verbindung(1, Adr, K2, true, true), Verbindung(2, Adr, K3, true, false)}, 2, Adr, {}, 3000,
         [](P::Lage& l) { l.pop_back(); }, P::Schluesselmoment + 100, S::AlsLetzter, 1, {}},
        {"before any game connection of its address: the first after it",
         {Verbindung(1, Fremd, K3, true, false), Verbindung(2, Adr, K2, true, true)}, 1, Adr, {},
         P::Adressfrist + P::Schluesselmoment + 100, {}, 0, S::AlsLetzter, 2, {}},
        {"its game connection waits beside the table with its name: waits, and pairs once it sits",
         {Verbindung(1, Adr, K2, false, true)}, 1, Adr, {}, 5000, [](P::Lage& l) { l[0].amSitz = true; },
         P::Schluesselmoment + 100, S::AlsLetzter, 1, {}},
        {"its game connection goes before its name: refused",
         {Verbindung(1, Adr, K2, true, false)}, 1, Adr, {"<Bo> x"}, 3000, [](P::Lage& l) { l.clear(); }, 100,
         S::Abgewiesen, 0, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Lauf l;
        l.lage = f.lage;
        l.Kommt(1, f.adresse, f.letzte);
        for (const std::string& b : f.bytes) {
            for (std::size_t von = 0;;) {
                const std::size_t bis = b.find('|', von);
                l.Sendet(1, b.substr(von, bis - von), bis == std::string::npos);
                if (bis == std::string::npos) break;
                von = bis + 1;
            }
            l.Spaeter(10);
        }
        l.Spaeter(f.warten);
        if (f.danach) {
            f.danach(l.lage);
            l.Spaeter(f.nochWarten);
        }
        P::Nr mit = 0;
        std::vector<std::string> zeilen;
        EXPECT_EQ(l.Ausgang(1, &mit, &zeilen), f.ausgang);
        EXPECT_EQ(mit, f.mit);
        EXPECT_EQ(zeilen, f.zeilen);
    }
}

TEST(Chatpaarung, WerWartetMachtPlatz) {
    // Three wait without a game connection of their own: a fourth such
    // takes the place of the oldest of them. Those that wait with one stay,
    // and one that comes with one pushes nobody out.
    Lauf l;
    l.lage = {Verbindung(1, Adr, K2, true, false), Verbindung(2, Adr, K3, true, false)};
    l.Kommt(1, Adr, 2);
    for (P::Id id : {2, 3, 4}) l.Kommt(id, Fremd, 2);
    l.Kommt(5, Adr, 2);
    EXPECT_EQ(l.p.Alle().size(), 5u) << "one with a game connection of its own makes nobody give way";
    l.Kommt(6, Fremd, 2);
    EXPECT_EQ(l.Ausgang(2), S::Abgewiesen);
    l.Kommt(7, Adr, 2);
    EXPECT_EQ(l.Ausgang(3), S::Abgewiesen) << "its address's game connections are taken: it has none of its own";
    for (P::Id id : {1, 5}) EXPECT_EQ(l.Ausgang(id), S::Neu) << id;
    EXPECT_EQ(l.p.Alle().size(), 2 + P::MaxOffen);
    // Their game connections take their names: the first to come has the
    // one accepted last, the second the one before.
    for (Spiel& s : l.lage) s.benannt = true;
    l.Spaeter(P::Adressfrist + P::Schluesselmoment + 100);
    P::Nr mit = 0;
    EXPECT_EQ(l.Ausgang(1, &mit), S::AlsLetzter);
    EXPECT_EQ(mit, 2u);
    EXPECT_EQ(l.Ausgang(5, &mit), S::AlsLetzter);
    EXPECT_EQ(mit, 1u);
}

// Generated sequences: game connections come, sit, take their names and go;
// chat connections come with a key, a wrong key, a line or nothing; a
// client without a key opens its chat a round trip after its game
// connection, with strangers' connections from elsewhere between; time
// jumps. After every step: nothing pairs but with the seat of its key, or,
// without one, with a game connection of its address that sits with its
// name, lacks a chat and had its name for the key's moment; no key is
// displaced by a keyless one; the waiting stay bounded by the game
// connections they wait with; a client's chat, when nothing of its address
// came between or before it still waits, pairs with its own game
// connection only and is not closed while that one is there without a
// chat; and once the table is still, every chat connection has its answer.
TEST(Chatpaarung, ErzeugteFolgen) {
    const std::string adressen[] = {Adr, Fremd};
    for (unsigned saat = 1; saat <= 2000; ++saat) {
        SCOPED_TRACE("saat " + std::to_string(saat));
        std::mt19937 zufall(saat);
        const auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
        P p;
        P::Lage lage;
        std::map<P::Nr, long long> benanntUm;
        long long jetzt = 0;
        P::Nr naechsteNr = 0;
        P::Id naechsteId = 0;
        struct Chat {
            std::string adresse;
            P::Nr letzte = 0;
            bool vorher = false;  // a game connection of its address was accepted before it
            std::string gesendet;
            std::vector<std::string> sendungen;  // one an arrival
            bool fertig = false;
            // A client's: its own game connection, when nothing of its
            // address can be taken for it (0: a stranger's, or unclear).
            P::Nr eigen = 0;
        };
        std::map<P::Id, Chat> chats;
        const auto schluessel = [](P::Nr nr) {
            std::string k = "0000000000000000" + std::to_string(nr);
            return k.substr(k.size() - 16);
        };
        const auto tun = [&](const std::vector<P::Tat>& taten) {
            for (const P::Tat& t : taten) {
                Chat& c = chats.at(t.id);
                ASSERT_FALSE(c.fertig) << "an answer twice";
                c.fertig = true;
                if (t.art != P::Tat::Art::Paaren) {
                    for (const Spiel& x : lage)
                        ASSERT_FALSE(x.nr == c.eigen && x.chat == Spiel::Chat::Keiner)
                            << "a client's chat closed while its game connection is there without one";
                    continue;
                }
                Spiel* s = nullptr;
                for (Spiel& x : lage)
                    if (x.nr == t.mit) s = &x;
                ASSERT_NE(s, nullptr) << "paired with a game connection that is gone";
                ASSERT_EQ(s->adresse, c.adresse);
                ASSERT_TRUE(s->amSitz);
                ASSERT_NE(s->chat, Spiel::Chat::PerSchluessel) << "a chat of a key displaced";
                if (t.perSchluessel) {
                    ASSERT_EQ(c.gesendet.substr(0, 16), s->schluessel);
                    s->chat = Spiel::Chat::PerSchluessel;
                } else {
                    ASSERT_EQ(s->chat, Spiel::Chat::Keiner);
                    ASSERT_TRUE(s->benannt);
                    ASSERT_GE(jetzt, benanntUm.at(s->nr) + P::Schluesselmoment) << "before a key could have come";
                    ASSERT_TRUE(s->nr <= c.letzte || !c.vorher)
                        << "one of its address came before it, and it took one that came after";
                    ASSERT_FALSE(c.gesendet.size() >= 16 && c.gesendet.find_first_not_of("0123456789abcdef") >= 16)
                        << "a key taken for a line";
                    // Each send close after the last is a line of its own,
                    // never joined with the next.
                    std::vector<std::string> erwartet(c.sendungen.begin(),
                                                      c.sendungen.begin() + static_cast<std::ptrdiff_t>(std::min(c.sendungen.size(), P::MaxWartend)));
                    ASSERT_EQ(t.zeilen, erwartet);
                    s->chat = Spiel::Chat::AlsLetzter;
                }
            }
        };
        const auto kommt = [&](const std::string& adresse) {
            const P::Id id = ++naechsteId;
            Chat c;
            c.adresse = adresse;
            c.letzte = naechsteNr;
            for (const Spiel& s : lage)
                if (s.nr <= naechsteNr && s.adresse == c.adresse) c.vorher = true;
            chats[id] = c;
            return id;
        };
        for (int schritt = 0; schritt < 60; ++schritt) {
            switch (wuerfel(10)) {
                case 0: {  // a game connection comes, on a seat or beside
                    const P::Nr nr = ++naechsteNr;
                    lage.push_back(Verbindung(nr, adressen[wuerfel(2)], schluessel(nr), wuerfel(3) != 0, false));
                    break;
                }
                case 1:  // one takes its name
                    if (!lage.empty()) {
                        Spiel& s = lage[static_cast<std::size_t>(wuerfel(static_cast<int>(lage.size())))];
                        if (!s.benannt) benanntUm[s.nr] = jetzt;
                        s.benannt = true;
                    }
                    break;
                case 2:  // one beside the table takes a seat
                    for (Spiel& s : lage)
                        if (!s.amSitz) {
                            s.amSitz = true;
                            break;
                        }
                    break;
                case 3:  // one goes, and its chat with it; the chat looks again
                    if (!lage.empty()) lage.erase(lage.begin() + wuerfel(static_cast<int>(lage.size())));
                    tun(p.Pruefen(jetzt, lage));
                    break;
                case 4: {  // a chat connection comes
                    const P::Id id = kommt(adressen[wuerfel(2)]);
                    tun(p.Ankunft(id, chats[id].adresse, jetzt, naechsteNr, lage));
                    break;
                }
                case 9: {  // a client without a key: its game connection, others' from elsewhere, its chat
                    const int a = wuerfel(2);
                    const P::Nr eigen = ++naechsteNr;
                    lage.push_back(Verbindung(eigen, adressen[a], schluessel(eigen), wuerfel(3) != 0, false));
                    for (int k = wuerfel(4); k > 0; --k) {
                        const P::Nr nr = ++naechsteNr;
                        lage.push_back(Verbindung(nr, adressen[1 - a], schluessel(nr), wuerfel(2) != 0, false));
                    }
                    // A round trip later, in the chat's steps.
                    for (long long bis = jetzt + (wuerfel(2) ? 200 : 1000); jetzt < bis;) {
                        jetzt += 50;
                        tun(p.Pruefen(jetzt, lage));
                        if (HasFatalFailure()) return;
                    }
                    if (std::none_of(lage.begin(), lage.end(), [&](const Spiel& s) { return s.nr == eigen; })) break;
                    const P::Id id = kommt(adressen[a]);
                    // Whose it is is clear unless another of its address still waits.
                    bool klar = true;
                    for (const P::Id w : p.Alle()) klar = klar && chats[w].adresse != adressen[a];
                    if (klar) chats[id].eigen = eigen;
                    tun(p.Ankunft(id, adressen[a], jetzt, naechsteNr, lage));
                    if (wuerfel(2)) {
                        chats[id].gesendet = "<Bo> hallo";
                        chats[id].sendungen.push_back("<Bo> hallo");
                        tun(p.Empfangen(id, "<Bo> hallo", jetzt, lage));
                    }
                    break;
                }
                case 5: {  // one that waits sends: its key, another, a line, a part
                    const std::vector<P::Id> alle = p.Alle();
                    if (alle.empty()) break;
                    const P::Id id = alle[static_cast<std::size_t>(wuerfel(static_cast<int>(alle.size())))];
                    std::string b;
                    switch (wuerfel(4)) {
                        case 0: b = lage.empty() ? "ffffffffffffffff" : lage[0].schluessel; break;
                        case 1: b = schluessel(naechsteNr + 7); break;
                        case 2: b = "<Bo> hallo"; break;
                        default: b = "0a1"; break;
                    }
                    chats[id].gesendet += b;
                    chats[id].sendungen.push_back(b);
                    // What it sends now may be a key: whose it is is open.
                    chats[id].eigen = 0;
                    tun(p.Empfangen(id, b, jetzt, lage));
                    break;
                }
                case 6: {  // one closes by itself
                    const std::vector<P::Id> alle = p.Alle();
                    if (alle.empty()) break;
                    const P::Id id = alle.front();
                    p.Getrennt(id);
                    chats[id].fertig = true;
                    break;
                }
                default:  // time passes, a little or much
                    jetzt += wuerfel(2) ? 50 : 1 + wuerfel(P::Schluesselfrist);
                    tun(p.Pruefen(jetzt, lage));
                    break;
            }
            if (HasFatalFailure()) return;
            // Each that waits beyond the few holds a game connection of its
            // own, or waits for its key's.
            ASSERT_LE(p.Alle().size(), P::MaxOffen + 2 * lage.size());
            for (const P::Id id : p.Alle()) ASSERT_FALSE(chats[id].fertig) << "answered and still waiting";
        }
        // The table is still: names taken, seats taken; within the key's
        // time and moment every chat connection has its answer.
        for (Spiel& s : lage) {
            if (!s.benannt) benanntUm[s.nr] = jetzt;
            s.benannt = s.amSitz = true;
        }
        for (int i = 0; i < 4 && !p.Leer(); ++i) {
            jetzt += P::Schluesselfrist;
            tun(p.Pruefen(jetzt, lage));
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(p.Leer());
        for (const auto& [id, c] : chats) ASSERT_TRUE(c.fertig) << id;
    }
}

}  // namespace
}  // namespace dozo
