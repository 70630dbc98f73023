// The lobby's lists built from names replies as large as a busy or hostile
// lobby sends them: so many people in the foyer, so many tables and so many
// players at them, each kind as many as the argument says. The time should
// grow with the names, not with their pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "takte.h"
#include "game/tisch.h"
#include "lobby/auswertung.h"
#include "lobby/listen.h"
#include "lobby/lobbywerte.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"

namespace {

using dozo::bank::InTakten;
using dozo::bank::Schwall;

// Names replies of one channel as the server sends them, lines of at most
// 400 bytes.
std::string Antworten(const std::string& kanal, const std::vector<std::string>& nicks) {
    std::string text, zeile;
    for (const auto& n : nicks) {
        if (zeile.size() + n.size() > 400) {
            text += "\n:irc.test 353 Bob = " + kanal + " :" + zeile;
            zeile.clear();
        }
        zeile += (zeile.empty() ? "" : " ") + n;
    }
    return text + "\n:irc.test 353 Bob = " + kanal + " :" + zeile;
}


// A server that takes every line.
struct Stumm : dozo::IRCAusgang {
    bool Senden(dozo::Tisch&, const std::string&, dozo::Sendeart, Abgang) override { return true; }
};

std::vector<std::string> Nicks(const char* art, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(art + std::to_string(i));
    return v;
}

// A foyer window open (and the chat's list with it) whose foyer channel has
// just answered with these names, and whose tables channel with those.
dozo::Lobbywerte Foyer(dozo::Tisch& t, bool chat, const std::string& foyertext, const std::string& tischtext) {
    dozo::Lobbywerte L;
    L.EigenerNick = "Bob";
    L.FoyerfensterOffen = -1;
    L.LobbyChatOffen = chat ? -1 : 0;
    L.FoyerNamensliste = foyertext;
    dozo::NamenKomplett(t, L, dozo::Lobbykanal::Foyer);
    L.RaumNamensliste = tischtext;
    dozo::NamenKomplett(t, L, dozo::Lobbykanal::Tische);
    return L;
}

// One refresh: the foyer's reply (its guests, the hosts and the players
// all in the foyer's channel), the tables channel's and the tables' own.
void Listenbau(benchmark::State& s, bool chat) {
    const int n = static_cast<int>(s.range(0));
    const auto gaeste = Nicks("Gast", n), wirte = Nicks("Wirt", n), spieler = Nicks("Spieler", n);
    // The three kinds mixed, as they come; the foyer's reply holds as many
    // names as a list shows, so the figures compare with earlier ones.
    std::vector<std::string> foyer;
    for (int i = 0; i < n; ++i) foyer.insert(foyer.end(), {gaeste[i], wirte[i], spieler[i]});
    foyer.resize(std::min<std::size_t>(foyer.size(), 1000));
    const std::string foyertext = Antworten("+REVUVOFOYER", foyer), tischtext = Antworten("+REVUVO300", wirte);
    dozo::Tisch t;
    for (auto _ : s) {
        dozo::Lobbywerte L = Foyer(t, chat, foyertext, tischtext);
        // A round of the tables' channels that named the players.
        L.Gaeste.TischkanaeleGefragt({"+revuvowirt"}, {});
        L.Gaeste.TischgaesteGenannt(spieler, dozo::LeuteHoechstens);
        dozo::TischgaesteUebernehmen(t, L);
        benchmark::DoNotOptimize(L.Foyerliste.size() + L.ChatFoyerliste.size());
    }
    s.SetComplexityN(n);
}

void BM_Foyerfensterlisten(benchmark::State& s) { Listenbau(s, false); }
void BM_Chatfensterliste(benchmark::State& s) { Listenbau(s, true); }

// A burst as a netsplit brings it: so many JOIN, PART and QUIT lines (a
// third of each, the JOINs of newcomers) read in one tick, into a foyer of
// as many people. It should cost what one refresh costs, not one per event.
void Schwall(benchmark::State& s, bool chat) {
    const int n = static_cast<int>(s.range(0));
    const auto gaeste = Nicks("Gast", n), neue = Nicks("Neu", n);
    std::string foyertext = Antworten("+REVUVOFOYER", gaeste);
    std::string zeilen;
    for (int i = 0; i < n; ++i) {
        const std::string& g = gaeste[static_cast<std::size_t>(i)];
        switch (i % 3) {
            case 0: zeilen += ":" + neue[static_cast<std::size_t>(i)] + "!n@h JOIN :+REVUVOFOYER\r\n"; break;
            case 1: zeilen += ":" + g + "!g@h PART +REVUVOFOYER :weg\r\n"; break;
            default: zeilen += ":" + g + "!g@h QUIT :weg\r\n"; break;
        }
    }
    const dozo::Dienstwerte d;
    Stumm aus;
    dozo::Tisch t;
    for (auto _ : s) {
        s.PauseTiming();
        dozo::Lobbywerte L = Foyer(t, chat, foyertext, {});
        std::string puffer = zeilen;
        s.ResumeTiming();
        dozo::AlleZeilenVerarbeiten(t, L, d, aus, puffer);
        benchmark::DoNotOptimize(L.Foyerliste.size() + L.ChatFoyerliste.size());
    }
    s.SetComplexityN(n);
}

void BM_SchwallFoyerfenster(benchmark::State& s) { Schwall(s, false); }
void BM_SchwallChatfenster(benchmark::State& s) { Schwall(s, true); }

// A lobby as full as the record holds: 20,000 people, 19,000 guests in the
// foyer and 1,000 tables whose hosts are in the foyer too, the foyer window
// (or the chat window) showing them. The lists should follow each event in
// time that grows with the log of the people, not with the people.
constexpr int Volk = 20000, Tische = 1000;

struct Volles {
    dozo::Tisch t;
    dozo::Lobbywerte L;
    const dozo::Dienstwerte d;
    Stumm aus;
    std::string foyertext;
    explicit Volles(bool chat) {
        const auto gaeste = Nicks("Gast", Volk - Tische), wirte = Nicks("Wirt", Tische);
        std::vector<std::string> foyer = gaeste;
        foyer.insert(foyer.end(), wirte.begin(), wirte.end());
        foyertext = Antworten("+REVUVOFOYER", foyer);
        L = Foyer(t, chat, foyertext, Antworten("+REVUVO300", wirte));
        // The tables' own channels have answered: nobody sits at one.
        dozo::TischgaesteUebernehmen(t, L);
    }
    void Zeilen(std::string puffer) { dozo::AlleZeilenVerarbeiten(t, L, d, aus, puffer); }
};

// The foyer's names reply again, naming the same people (the poll every
// 35 seconds).
void BM_Namensantwort20000(benchmark::State& s) {
    Volles v(s.range(0) != 0);
    for (auto _ : s) {
        v.L.FoyerNamensliste = v.foyertext;
        dozo::NamenKomplett(v.t, v.L, dozo::Lobbykanal::Foyer);
        benchmark::DoNotOptimize(v.L.Foyerliste.size() + v.L.ChatFoyerliste.size());
    }
}

// One newcomer's JOIN into the foyer (in its own tick), and in the next
// iteration his QUIT: the record stays full.
void BM_Beitritt20000(benchmark::State& s) {
    Volles v(s.range(0) != 0);
    v.Zeilen(":Gast0!g@h QUIT :weg\r\n");
    bool kommen = true;
    for (auto _ : s) {
        v.Zeilen(kommen ? ":Neu!n@h JOIN :+REVUVOFOYER\r\n" : ":Neu!n@h QUIT :weg\r\n");
        kommen = !kommen;
        benchmark::DoNotOptimize(v.L.Foyerliste.size() + v.L.ChatFoyerliste.size());
    }
}

// A burst of 5,000 QUITs and 5,000 JOINs of newcomers, in turn, read as
// the program reads it (in ticks of at most IRCLesehappen bytes, the
// lists following after each); and back (the newcomers go, the guests
// come again). Besides the time of the burst, the longest tick.
void BM_Schwall20000(benchmark::State& s) {
    Volles v(s.range(0) != 0);
    const auto [hin, her] = Schwall();
    bool hinweg = true;
    double laengster = 0;
    for (auto _ : s) {
        laengster = std::max(laengster, InTakten(hinweg ? hin : her, [&](std::string& p) {
                                 dozo::AlleZeilenVerarbeiten(v.t, v.L, v.d, v.aus, p);
                             }));
        hinweg = !hinweg;
        benchmark::DoNotOptimize(v.L.Foyerliste.size() + v.L.ChatFoyerliste.size());
    }
    s.counters["Takt_ms"] = laengster;
}

}  // namespace

BENCHMARK(BM_Foyerfensterlisten)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Chatfensterliste)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SchwallFoyerfenster)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SchwallChatfenster)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
// The argument: 0 the foyer window's lists, 1 the chat window's.
BENCHMARK(BM_Namensantwort20000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Beitritt20000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schwall20000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(6);
