// One foyer chat line as it comes from the server while the foyer window
// shows a full chat log and a full foyer list: the parser takes the line,
// the log takes it and the window draws it; and a burst of the foyer's
// comings and goings; and the chat window of a lobby table with the
// foyer's list. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "takte.h"
#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/auswertung.h"
#include "lobby/fenster/foyer.h"
#include "lobby/fenster/quelle.h"
#include "lobby/listen.h"
#include "lobby/lobbywerte.h"
#include "lobby/verbindung.h"
#include "lobby/zeilen.h"
#include "net/chat.h"
#include "net/fenster/chatfenster.h"
#include "settings/dienste.h"
#include "settings/registrierung.h"

namespace {

using dozo::bank::InTakten;
using dozo::bank::Schwall;

// The window needs an application; the benchmark's own main makes none.
void Anwendung() {
    static QTemporaryDir ordner;
    static int argc = 1;
    static char name[] = "dozo_bench";
    static char* argv[] = {name, nullptr};
    // It stays to the end of the process: Qt's own statics go after it.
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Nothing of the user's settings is read or written.
        qputenv("XDG_CONFIG_HOME", ordner.path().toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ordner.path());
        return new QApplication(argc, argv);
    }();
    (void)app;
}


// The lobby's port as the program's: a change of the lobby draws the foyer.
struct Foyerport : dozo::Lobbyanzeige {
    dozo::Foyerfenster* foyer = nullptr;
    void LobbyZeichnen() override {
        if (foyer) foyer->Zeichnen();
    }
};

// A server that takes every line.
struct Ausgang : dozo::IRCAusgang {
    bool Senden(dozo::Tisch&, const std::string&, dozo::Sendeart, Abgang) override { return true; }
};

std::string Chatzeile(long long i) {
    return ":Eve" + std::to_string(i % 50) + "!e@h PRIVMSG +REVUVOFOYER :*CHATE*Zeile_" + std::to_string(i) +
           "_mit_ein_wenig_Text_wie_im_Foyer\r\n";
}

// A foyer window shown without its logon, for the player "Bob", drawn
// whenever the lobby asks.
struct Gezeigtesfoyer {
    dozo::Tisch t;
    dozo::Lobbywerte L;
    const dozo::Dienstwerte d{};
    dozo::Registrierung reg{"Velor Dozorudizo"};
    Foyerport port;
    // The lobby port is in place before the connection and the window exist.
    bool angeschlossen = (t.ports.lobby = &port) != nullptr;
    Ausgang aus;
    dozo::IRCVerbindung irc{t, L, d};
    dozo::Foyerfenster foyer{t, d, irc, reg, nullptr};
    struct Teile_ {
        dozo::Tisch& t;
        dozo::Lobbywerte& L;
        const dozo::Dienstwerte& d;
        Ausgang& aus;
        dozo::Foyerfenster& foyer;
    } teile{t, L, d, aus, foyer};

    Gezeigtesfoyer() {
        L.Abbruchmarke = dozo::Abbruch::Lobby;
        foyer.show();
        QApplication::processEvents();
        L.Abbruchmarke = dozo::Abbruch::Keiner;
        L.FoyerfensterOffen = -1;
        L.EigenerNick = "Bob";
        port.foyer = &foyer;
    }
    ~Gezeigtesfoyer() { port.foyer = nullptr; }
    Teile_& Teile() { return teile; }
};

void BM_Foyerzeile(benchmark::State& state) {
    Anwendung();
    Gezeigtesfoyer g;
    auto& [t, L, d, aus, foyer] = g.Teile();
    for (int i = 0; i < 1000; ++i) L.Leute.Beitritt(dozo::Lobbykanal::Foyer, "Gast" + std::to_string(1000 + i));
    for (int i = 0; i < 20; ++i) L.Leute.Beitritt(dozo::Lobbykanal::Tische, "Wirt" + std::to_string(10 + i));
    dozo::ListenBilden(L);
    long long n = 0;
    // A full log first.
    while (L.FoyerChat.size() + 200 < dozo::Loglaenge) {
        std::string puffer = Chatzeile(n++);
        dozo::VerarbeiteIRCZeile(t, L, d, aus, puffer);
    }
    QApplication::processEvents();
    for (auto _ : state) {
        std::string puffer = Chatzeile(n++);
        dozo::VerarbeiteIRCZeile(t, L, d, aus, puffer);
        // The window paints what changed.
        QApplication::processEvents();
    }
    state.counters["Zeilen/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Foyerzeile)->Unit(benchmark::kMicrosecond);

// A burst of JOIN lines, and in the next tick as many PART lines, read
// while the window shows a foyer of 1,000 people, the window painting after
// each: what a netsplit and its healing cost the window.
void BM_Foyerschwall(benchmark::State& state) {
    Anwendung();
    const int n = static_cast<int>(state.range(0));
    Gezeigtesfoyer g;
    auto& [t, L, d, aus, foyer] = g.Teile();
    std::string antwort;
    for (int i = 0; i < 1000; ++i) {
        if (i % 40 == 0) antwort += ":irc.test 353 Bob = +REVUVOFOYER :";
        antwort += "Gast" + std::to_string(1000 + i) + (i % 40 == 39 ? "\r\n" : " ");
    }
    antwort += ":irc.test 366 Bob +REVUVOFOYER :End\r\n:irc.test 366 Bob +REVUVO300 :End\r\n";
    dozo::AlleZeilenVerarbeiten(t, L, d, aus, antwort);
    QApplication::processEvents();
    bool kommen = true;
    for (auto _ : state) {
        // Newcomers come in, and in the next tick they go again: each burst
        // changes so many rows (their nicks sort before the guests').
        std::string puffer;
        for (int i = 0; i < n; ++i)
            puffer += ":Ada" + std::to_string(i) + (kommen ? "!n@h JOIN :+REVUVOFOYER\r\n" : "!n@h PART +REVUVOFOYER\r\n");
        kommen = !kommen;
        dozo::AlleZeilenVerarbeiten(t, L, d, aus, puffer);
        QApplication::processEvents();
    }
    state.counters["Zeilen"] = static_cast<double>(n);
}
BENCHMARK(BM_Foyerschwall)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A foyer as full as the lobby's record: 20,000 people, 19,000 guests and
// 1,000 tables whose hosts are in the foyer too, all shown in a window.
// What one refresh holds the window: the first listing (the tables' own
// channels answer, and the 19,000 guests are listed at once), the foyer's
// names reply again (the poll), one newcomer's JOIN or QUIT, and a burst
// of 5,000 QUITs and 5,000 JOINs in one tick (in turn the guests go and
// newcomers come, and back). The foyer window shows them in its two lists;
// the chat window of a lobby table in its one list, in the order they came.
constexpr int Volk = 20000, Tische = 1000;

// The first names replies of the foyer and of the tables channel.
std::pair<std::string, std::string> Volksantworten() {
    std::string foyer, wirte, zeile;
    auto Zeile = [&](std::string& text, const std::string& kanal, const std::string& nick) {
        if (zeile.size() > 400) {
            text += ":irc.test 353 Bob = " + kanal + " :" + zeile + "\r\n";
            zeile.clear();
        }
        zeile += nick + " ";
    };
    for (int i = 0; i < Volk - Tische; ++i) Zeile(foyer, "+REVUVOFOYER", "Gast" + std::to_string(i));
    for (int i = 0; i < Tische; ++i) Zeile(foyer, "+REVUVOFOYER", "Wirt" + std::to_string(i));
    foyer += ":irc.test 353 Bob = +REVUVOFOYER :" + zeile + "\r\n:irc.test 366 Bob +REVUVOFOYER :End\r\n";
    zeile.clear();
    for (int i = 0; i < Tische; ++i) Zeile(wirte, "+REVUVO300", "Wirt" + std::to_string(i));
    wirte += ":irc.test 353 Bob = +REVUVO300 :" + zeile + "\r\n:irc.test 366 Bob +REVUVO300 :End\r\n";
    return {foyer, wirte};
}

// The parts a full foyer's benchmark reads and drives: the lobby, the
// replies that filled it, and the lines of a tick, the window drawing
// after them.
struct Volksteile {
    dozo::Tisch& t;
    dozo::Lobbywerte& L;
    const dozo::Dienstwerte& d;
    Ausgang& aus;
    std::string foyerantwort;
    double sitze_ms = 0;
    // The first replies into an empty lobby.
    void Fuellen() {
        auto [foyer, wirte] = Volksantworten();
        foyerantwort = foyer;
        std::string antworten = foyer + wirte;
        dozo::AlleZeilenVerarbeiten(t, L, d, aus, antworten);
        // The tables' own channels have answered: nobody sits at one. It
        // lists the 19,000 guests at once, the largest refresh of all.
        const auto beginn = std::chrono::steady_clock::now();
        dozo::TischgaesteUebernehmen(t, L);
        QApplication::processEvents();
        sitze_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
    }
    void Zeilen(std::string puffer) {
        dozo::AlleZeilenVerarbeiten(t, L, d, aus, puffer);
        QApplication::processEvents();
    }
};

struct Volksfoyer {
    Gezeigtesfoyer g;
    Volksteile v{g.t, g.L, g.d, g.aus, {}};
    explicit Volksfoyer(bool fuellen = true) {
        if (fuellen) v.Fuellen();
    }
    int Zeilen() const { return g.foyer.lstFoyer()->Zeilen(); }
};

// The lobby's port as the program's while a lobby table's chat window is
// open: a change of the lobby draws its foyer list.
struct Chatport : dozo::Lobbyanzeige {
    dozo::Chatfenster* chat = nullptr;
    void LobbyZeichnen() override {
        if (chat) chat->FoyerlisteZeigen();
    }
};

// The chat window of "Bob"'s table, shown at a lobby table whose chat
// window has the foyer's list.
struct Volkschat {
    dozo::Tisch t;
    dozo::Lobbywerte L;
    const dozo::Dienstwerte d{};
    Chatport port;
    bool angeschlossen = (t.ports.lobby = &port) != nullptr;
    Ausgang aus;
    dozo::Chat chat{t};
    dozo::Reihenquelle quelle{L.ChatFoyerliste};
    std::unique_ptr<dozo::Chatfenster> fenster;
    Volksteile v{t, L, d, aus, {}};
    explicit Volkschat(bool fuellen = true) {
        t.Einst.Spielername[1] = "Bob";
        t.Netz.Netzspiel = t.Netz.IstServer = t.Netz.LobbySpiel = -1;
        L.EigenerNick = "Bob";
        dozo::Chatlobby c;
        c.chatOffen = [this] { return L.LobbyChatOffen == -1; };
        c.chatOffenSetzen = [this](bool offen) { L.LobbyChatOffen = offen ? -1 : 0; };
        c.foyerliste = [this] { return &quelle; };
        fenster = std::make_unique<dozo::Chatfenster>(t, chat, nullptr, nullptr, c);
        dozo::ChatfensterZeigen(*fenster);
        QApplication::processEvents();
        port.chat = fenster.get();
        if (fuellen) v.Fuellen();
    }
    ~Volkschat() { port.chat = nullptr; }
    int Zeilen() const { return fenster->Foyerliste()->Zeilen(); }
};

// The first names replies of the foyer and of the tables, with the
// tables' own channels' answers: three refreshes into an empty window.
template <class Volksfenster>
void Fuellen20000(benchmark::State& state) {
    Anwendung();
    double laengste = 0, summe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Volksfenster>(false);
        state.ResumeTiming();
        f->v.Fuellen();
        state.PauseTiming();
        laengste = std::max(laengste, f->v.sitze_ms);
        summe += f->v.sitze_ms;
        f.reset();
        state.ResumeTiming();
    }
    state.counters["Sitze_ms"] = summe / static_cast<double>(state.iterations());
    state.counters["Sitze_ms_max"] = laengste;
}

template <class Volksfenster>
void Namen20000(benchmark::State& state) {
    Anwendung();
    Volksfenster f;
    for (auto _ : state) f.v.Zeilen(f.v.foyerantwort);
    state.counters["Zeilen"] = static_cast<double>(f.Zeilen());
}

// A tick as the program's: the lines of one slice read, then the window draws.
template <class Volksfenster>
auto Fenstertakt(Volksfenster& f) {
    return [&f](std::string& p) {
        dozo::AlleZeilenVerarbeiten(f.v.t, f.v.L, f.v.d, f.v.aus, p);
        QApplication::processEvents();
    };
}

// The first names reply of the foyer after a burst (the guests gone and
// newcomers in their place, or back), read as the program reads it: in
// ticks of at most IRCLesehappen bytes, the window drawing after each.
// Its end line's tick refreshes the lists of every person the burst
// changed; the longest tick.
template <class Volksfenster>
void NamenNachSchwall20000(benchmark::State& state) {
    Anwendung();
    Volksfenster f;
    const auto [hin, her] = Schwall();
    bool hinweg = true;
    double laengster = 0;
    const auto Takt = Fenstertakt(f);
    for (auto _ : state) {
        state.PauseTiming();
        InTakten(hinweg ? hin : her, Takt);
        hinweg = !hinweg;
        state.ResumeTiming();
        laengster = std::max(laengster, InTakten(f.v.foyerantwort, Takt));
    }
    state.counters["Takt_ms"] = laengster;
}

template <class Volksfenster>
void Beitritt20000(benchmark::State& state) {
    Anwendung();
    Volksfenster f;
    f.v.Zeilen(":Gast0!g@h QUIT :weg\r\n");
    bool kommen = true;
    for (auto _ : state) {
        f.v.Zeilen(kommen ? ":Neu!n@h JOIN :+REVUVOFOYER\r\n" : ":Neu!n@h QUIT :weg\r\n");
        kommen = !kommen;
    }
}

template <class Volksfenster>
void Schwall20000(benchmark::State& state) {
    Anwendung();
    Volksfenster f;
    const auto [hin, her] = Schwall();
    bool hinweg = true;
    double laengster = 0;
    for (auto _ : state) {
        // As the program reads it: the window draws after each tick.
        laengster = std::max(laengster, InTakten(hinweg ? hin : her, Fenstertakt(f)));
        hinweg = !hinweg;
    }
    state.counters["Zeilen"] = static_cast<double>(f.Zeilen());
    state.counters["Takt_ms"] = laengster;
}

void BM_Fensterfuellen20000(benchmark::State& s) { Fuellen20000<Volksfoyer>(s); }
void BM_Fensternamen20000(benchmark::State& s) { Namen20000<Volksfoyer>(s); }
void BM_Fensterbeitritt20000(benchmark::State& s) { Beitritt20000<Volksfoyer>(s); }
void BM_FensternamenNachSchwall20000(benchmark::State& s) { NamenNachSchwall20000<Volksfoyer>(s); }
void BM_Fensterschwall20000(benchmark::State& s) { Schwall20000<Volksfoyer>(s); }
void BM_Chatfensterfuellen20000(benchmark::State& s) { Fuellen20000<Volkschat>(s); }
void BM_Chatfensternamen20000(benchmark::State& s) { Namen20000<Volkschat>(s); }
void BM_Chatfensterbeitritt20000(benchmark::State& s) { Beitritt20000<Volkschat>(s); }
void BM_ChatfensternamenNachSchwall20000(benchmark::State& s) { NamenNachSchwall20000<Volkschat>(s); }
void BM_Chatfensterschwall20000(benchmark::State& s) { Schwall20000<Volkschat>(s); }
// For comparison with the first listing: a plain sort of the same 20,000
// nicks as they come in the foyer's reply, std::string by std::string.
void BM_Sortieren20000(benchmark::State& state) {
    std::vector<std::string> nicks;
    for (int i = 0; i < Volk - Tische; ++i) nicks.push_back("Gast" + std::to_string(i));
    for (int i = 0; i < Tische; ++i) nicks.push_back("Wirt" + std::to_string(i));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> v = nicks;
        state.ResumeTiming();
        std::sort(v.begin(), v.end());
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_Sortieren20000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Fensterfuellen20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fensternamen20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fensterbeitritt20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FensternamenNachSchwall20000)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Fensterschwall20000)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Chatfensterfuellen20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Chatfensternamen20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chatfensterbeitritt20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatfensternamenNachSchwall20000)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Chatfensterschwall20000)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
