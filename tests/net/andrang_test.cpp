// Arrivals, greetings, names, refusals, relays, closes and clock jumps in
// generated orders: the host's admission and each client's reading of its
// own place together, with the wire between them as queues that keep the
// order but deliver late, the host doing what the admission answers as its
// port does. After every step the rules of a table where people join are
// checked; a broken one prints the seed and the steps that led to it.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "game/ports.h"
#include "net/einlass.h"
#include "net/eintritt.h"
#include "net/raum.h"
#include "netzhilfen.h"
#include "wortlaut.h"

namespace dozo {
namespace {

constexpr long long N = Einlass::Namensfrist;
constexpr long long B = Einlass::Bedenkzeit;
constexpr long long W = Einlass::Waehlfrist;
constexpr long long S = Einlass::Schweigefrist;
constexpr long long K = Einlass::Schonzeit;

// Who is at the other end: a client of ours, or a stranger that keeps
// silent, answers only with the empty name, or sends what is no answer; or
// a client of the message tables, which sends nothing while its player
// chooses another name.
enum class Art { Ehrlich, Stumm, Leer, Unsinn, Waehler };

struct Leitung {
    Art art = Art::Ehrlich;
    std::string name;  // the name its player wants
    std::string adresse = "127.0.0.1";
    // The host's side.
    Einlass::Nr nr = 0;
    int sitz = 0;  // 2..4, 0 beside the table
    bool offen = true;
    std::deque<std::string> puffer;  // arrived at the host, not read yet
    long long gegruesst = -1;        // when its greeting went out
    long long gewaehlt = -1;         // its first answer the host could not take
    long long bedenken = -1;         // until when it chooses: a Bedenkzeit after the first such answer or a refused name
    long long schluss = -1;          // and when its time to choose is over
    bool sass = false;               // the host took its name
    bool spielt = false;             // on its seat, a player of the running game
    // The wire, both ways.
    std::deque<std::string> hin, her;
    // The client's side.
    Eintritt ein;
    int eigener = 0;                     // its seat as the greeting told it
    std::array<std::string, 5> sicht{};  // the host's seat names as it knows them
    bool waehlt = false;                 // its player chooses another name
    enum class Ende { Offen, Voll, Verloren, Gegangen } ende = Ende::Offen;
};

enum class Grund { Frist, Raeumen, Verdraengt, Abweisen, Abgelehnt };

class Tischmodell {
public:
    // Every other sequence is at a table that takes late joiners: a
    // newcomer waits on his seat for a deal. In one of four, silent ones
    // flood in, many a second, from many addresses and the players' own.
    // The others have a room of a few, so that its bound is reached often.
    // In one of eight, a burst of six hundred comes within a second, at a
    // host whose room its descriptors sized.
    explicit Tischmodell(std::uint64_t saat)
        : z_(saat), nachzuegler_(saat % 2 == 0), flut_(saat % 4 == 1), stoss_(saat % 8 == 3) {
        if (stoss_) e_.RaumBegrenzen(RaumFuer(4096, Einlass::MaxNamenlose, Einlass::HoechsterRaum));
        else if (!flut_) e_.RaumBegrenzen(4 + saat % 5);
    }

    // One generated sequence; false with fehler set when a rule broke.
    bool Lauf(int schritte) {
        for (int i = 0; i < schritte && fehler.empty(); ++i) Schritt();
        for (int runde = 0; runde < 12 && fehler.empty(); ++runde) Ausklingen();
        if (fehler.empty()) Schluss();
        return fehler.empty();
    }
    std::string fehler;
    std::vector<std::string> protokoll;

private:
    // --- The host, as its port does what the admission answers --------------
    bool Wartet(const Leitung& x) const { return !x.puffer.empty() && x.puffer.front().rfind("Name:", 0) == 0; }
    int Halter(int s) const {
        for (std::size_t i = 0; i < l_.size(); ++i)
            if (l_[i].offen && l_[i].sitz == s) return static_cast<int>(i);
        return -1;
    }
    // The connection of the admission's number, kept at hand: a flood
    // brings hundreds.
    int Von(Einlass::Nr nr) const {
        const auto it = von_.find(nr);
        if (it == von_.end()) return -1;
        const Leitung& x = l_[static_cast<std::size_t>(it->second)];
        return x.offen && x.nr == nr ? it->second : -1;
    }
    bool NameOk(int sitz, const std::string& n) const {
        if (n.empty() || n.rfind("Computer", 0) == 0) return false;
        for (int s = 1; s <= 4; ++s)
            if (s != sitz && namen_[s] == n) return false;
        return true;
    }
    int FreierPlatz() const {
        for (int s : {3, 2, 4}) {
            if (Halter(s) >= 0) continue;
            bool vorgemerkt = false;
            for (const Leitung& x : l_)
                vorgemerkt = vorgemerkt || (x.offen && x.sitz == 0 && e_.Erzaehlt(x.nr) == s && Wartet(x));
            if (!vorgemerkt) return s;
        }
        return 0;
    }
    // Past its limit: where room is needed (bedacht), silent past the
    // time for the name or choosing past the Bedenkzeit; for the clock,
    // silent past the Schweigefrist or choosing past the Waehlfrist.
    bool Vorbei(const Leitung& x, bool bedacht) const {
        if (x.sass || x.gegruesst < 0 || Wartet(x)) return false;
        if (x.gewaehlt < 0) return jetzt_ >= x.gegruesst + (bedacht ? N : S);
        return jetzt_ >= (bedacht ? x.bedenken : x.schluss);
    }
    // An answer the host could not take, by the rule written out once more:
    // the first one starts the time to choose, a refused name gives a
    // Bedenkzeit from it.
    void Gewaehlt(Leitung& x, bool leer) {
        if (x.gewaehlt < 0) {
            x.gewaehlt = jetzt_;
            x.bedenken = jetzt_ + B;
            x.schluss = jetzt_ + W;
        } else if (!leer) {
            x.bedenken = std::max(x.bedenken, jetzt_ + B);
            x.schluss = std::max(x.schluss, jetzt_ + B);
        }
    }
    // Silent since its question (none came from it, nor waits to be read).
    bool Schweigt(const Leitung& x) const { return !x.sass && x.gegruesst >= 0 && x.gewaehlt < 0 && !Wartet(x); }
    // May make room for a newcomer: silent since a question asked more than
    // a moment ago, or choosing past the Bedenkzeit.
    bool Raeumbar(const Leitung& x) const {
        return x.offen && ((Schweigt(x) && jetzt_ >= x.gegruesst + K) || Vorbei(x, true));
    }
    // The seat's name was taken by someone else.
    bool Benannt(int sitz, const Leitung& ausser) const {
        const int h = Halter(sitz);
        return h >= 0 && l_[h].sass && &l_[h] != &ausser;
    }
    void Senden(int i, const std::string& m) {
        if (l_[i].offen) l_[i].hin.push_back(m);
    }
    void Namen(int i, int ausser) {
        for (int k = 2; k <= 4; ++k)
            if (k != ausser) Senden(i, "Name" + std::to_string(k) + namen_[k]);
    }
    void Gruessen(int i, int sitz) {
        for (const char* m : {"Netzt1", "Serve3Wirt"}) Senden(i, m);
        Senden(i, "CompN" + std::to_string(sitz));
        Senden(i, "Chatk0123456789abcdef");
        Namen(i, sitz);
        Senden(i, "Name?x");
        l_[i].gegruesst = jetzt_;
    }
    void Schliessen(int i, Grund g) {
        Leitung& x = l_[i];
        // Whom the host may close, and why.
        if (x.sass) Brechen("a seated player closed by the admission");
        // Silence holds nothing against an answer: a holder pushed out by
        // a name that came for his seat never answered his question.
        const bool erlaubt = g == Grund::Abweisen || g == Grund::Abgelehnt ||
                             (g == Grund::Frist && Vorbei(x, false)) || (g == Grund::Raeumen && Raeumbar(x)) ||
                             (g == Grund::Verdraengt && (Schweigt(x) || x.gegruesst < 0 || Vorbei(x, true)));
        if (!erlaubt) Brechen("closed within its time (" + std::to_string(static_cast<int>(g)) + ")");
        // A person who takes his time to choose is one of few at his
        // address: a flood at another gives way first.
        if (g == Grund::Raeumen && Schweigt(x) && (x.art == Art::Ehrlich || x.art == Art::Waehler)) {
            std::map<std::string, int> je;
            for (const Leitung& y : l_)
                if (y.offen && !y.sass) ++je[y.adresse];
            for (const Leitung& y : l_)
                if (&y != &x && Raeumbar(y) && je[y.adresse] > je[x.adresse])
                    Brechen("a person at an address of few gave way before a stranger at one of many");
        }
        if (g == Grund::Abweisen && x.sitz != 0) Brechen("a holder turned away");
        // "Voll" only for a full table, or the seat it was told gone to
        // another's name.
        if (g == Grund::Abweisen && x.art == Art::Ehrlich) {
            const int told = e_.Erzaehlt(x.nr);
            bool voll = true;
            for (int s = 2; s <= 4; ++s) voll = voll && Benannt(s, x);
            if (!voll && !(told != 0 && Benannt(told, x))) Brechen("a client told the table is full while it is not");
        }
        x.offen = false;
        Fort(x);
        // What was sent before the close reaches the client before it.
        while (!x.hin.empty()) {
            x.ein.Empfangen(x.hin.front());
            x.hin.pop_front();
        }
        x.ende = x.ein.VorDemTisch() ? Leitung::Ende::Voll : Leitung::Ende::Verloren;
        if (x.ende == Leitung::Ende::Verloren) Brechen("a client ended without having sat");
    }
    // A connection goes, as the port forgets it: nothing of it is kept,
    // its address neither.
    void Fort(const Leitung& x) { e_.Weg(x.nr); }
    // The players' own address, or one of many.
    std::string Adresse() { return "127.0.0." + std::to_string(1 + z_.Naechste() % 20); }
    void Ankunft(Art art, const std::string& adresse = "127.0.0.1") {
        static const char* const wunsch[] = {"Anna", "Bert", "Cora", "Anna", "Wirt", "Dora", "Emil"};
        Leitung neu;
        neu.art = art;
        neu.adresse = adresse;
        neu.name = wunsch[z_.Naechste() % 7];
        const auto daneben = [&] {
            for (int s = 2; s <= 4; ++s)
                if (Halter(s) >= 0 && e_.OhneNamen(s)) return true;
            return false;
        };
        int frei = FreierPlatz();
        if (frei == 0) {
            while (e_.Namenlose() >= e_.Raum()) {
                const Einlass::Nr nr = e_.Raeumen(jetzt_, [&](Einlass::Nr n) { return Von(n) >= 0 && Wartet(l_[Von(n)]); });
                if (nr == 0) break;
                Schliessen(Von(nr), Grund::Raeumen);
            }
            frei = FreierPlatz();
        }
        const bool draussen = frei == 0 && (e_.Namenlose() >= e_.Raum() || !daneben());
        if (draussen) {
            // Turned away before any greeting: its client says the table is full.
            if (art == Art::Ehrlich && FreierPlatz() != 0) Brechen("turned away while a seat is free");
            // A burst fits the room a host's descriptors give it: "voll" is
            // said only at a table whose seats all have their players.
            bool voll = true;
            for (int s = 2; s <= 4; ++s) voll = voll && Halter(s) >= 0 && l_[Halter(s)].sass;
            if (stoss_ && (art == Art::Ehrlich || art == Art::Waehler) && !voll)
                Brechen("turned away in a burst while a seat has no player");
            if (e_.Namenlose() >= e_.Raum())
                for (const Leitung& x : l_)
                    if (Raeumbar(x)) Brechen("turned away at the bound while one who may make room stays");
            neu.offen = false;
            neu.ende = Leitung::Ende::Voll;
            l_.push_back(neu);
            return;
        }
        Anschluss a;
        a.adresse = adresse;
        neu.nr = e_.Ankunft(frei, std::move(a), nachzuegler_);
        neu.sitz = frei;
        neu.spielt = !nachzuegler_;
        von_[neu.nr] = static_cast<int>(l_.size());
        l_.push_back(neu);
    }
    void Gruss() {
        for (int s : {3, 2, 4}) {
            const int h = Halter(s);
            if (h >= 0 && e_.StandVon(l_[h].nr) == Einlass::Stand::Angekommen) {
                e_.Begruesst(l_[h].nr, jetzt_);
                Gruessen(h, s);
            }
        }
        for (const Einlass::Nr nr : e_.Ungegruesst()) {
            const int i = Von(nr);
            if (i < 0) continue;
            if (const int frei = FreierPlatz()) {
                // It comes in on the seat with its record, as the port's does.
                l_[i].nr = e_.Ankunft(frei, e_.Weg(nr), nachzuegler_);
                von_[l_[i].nr] = i;
                l_[i].sitz = frei;
                l_[i].spielt = !nachzuegler_;
                e_.Begruesst(l_[i].nr, jetzt_);
                Gruessen(i, frei);
                continue;
            }
            const int sitz = e_.Zuweisen(jetzt_, nr);
            if (sitz == 0) {
                Schliessen(i, Grund::Abweisen);
                continue;
            }
            e_.Begruesst(nr, jetzt_, sitz);
            Gruessen(i, sitz);
        }
    }
    void Fristen() {
        for (const Einlass::Nr nr : e_.Abgelaufen(jetzt_, [&](Einlass::Nr n) { return Von(n) >= 0 && Wartet(l_[Von(n)]); }))
            if (Von(nr) >= 0) Schliessen(Von(nr), Grund::Frist);
        for (const Leitung& x : l_)
            if (x.offen && Vorbei(x, false)) Brechen("kept past his limits");
    }
    // The seat's message: a name, or what a seat has no business sending.
    void AmSitz(int i, const std::string& m) {
        Leitung& x = l_[i];
        const Einlass::Stand st = e_.StandVon(x.nr);
        const std::string n = m.substr(5);
        if (m.rfind("Name:", 0) != 0 || st == Einlass::Stand::Sitzt || st == Einlass::Stand::Angekommen) {
            if (e_.Verworfen(x.nr)) Schliessen(i, Grund::Abgelehnt);
            return;
        }
        if (NameOk(x.sitz, n)) {
            namen_[x.sitz] = n;
            e_.Angenommen(x.nr);
            e_.Genommen(x.nr);
            x.sass = true;
            // Relayed to every seat's connection, its own included.
            for (int s = 2; s <= 4; ++s)
                if (const int h = Halter(s); h >= 0) Senden(h, "Name" + std::to_string(x.sitz) + n);
            return;
        }
        Gewaehlt(x, n.empty());
        switch (e_.Abgelehnt(x.nr, jetzt_, n.empty())) {
            case Einlass::Antwort::Schliessen: Schliessen(i, Grund::Abgelehnt); return;
            case Einlass::Antwort::Warten: return;
            case Einlass::Antwort::Fragen:
                Namen(i, x.sitz);
                Senden(i, "Name?x");
                return;
        }
    }
    void Lesen(int i) {
        Fristen();
        Leitung& x = l_[i];
        if (!x.offen || x.puffer.empty()) return;
        const std::string m = x.puffer.front();
        if (x.sitz != 0) {
            x.puffer.pop_front();
            AmSitz(i, m);
            return;
        }
        const int sitz = e_.Erzaehlt(x.nr);
        if (sitz == 0) return;  // not greeted yet: it waits
        if (m.rfind("Name:", 0) != 0) {
            Schliessen(i, Grund::Abgelehnt);
            return;
        }
        const int h = Halter(sitz);
        const std::string n = m.substr(5);
        switch (e_.Benannt(x.nr, jetzt_, NameOk(sitz, n), h < 0)) {
            case Einlass::Einsatz::Abweisen: Schliessen(i, Grund::Abweisen); return;
            case Einlass::Einsatz::Warten:
                // An answer waits only for a person who chooses within his
                // Bedenkzeit, never for silence.
                if (h < 0 || l_[h].sass || l_[h].gewaehlt < 0 || jetzt_ >= l_[h].gewaehlt + B)
                    Brechen("an answer waits behind a holder who never answered");
                return;
            case Einlass::Einsatz::Ablehnen:
                x.puffer.pop_front();
                Gewaehlt(x, n.empty());
                if (e_.Abgelehnt(x.nr, jetzt_, n.empty()) == Einlass::Antwort::Schliessen) {
                    Schliessen(i, Grund::Abgelehnt);
                } else if (!n.empty()) {
                    Namen(i, sitz);
                    Senden(i, "Name?x");
                }
                return;
            case Einlass::Einsatz::Setzen: break;
        }
        x.puffer.pop_front();
        if (h >= 0) Schliessen(h, Grund::Verdraengt);
        e_.Eingesetzt(x.nr, nachzuegler_);
        l_[i].sitz = sitz;
        l_[i].spielt = !nachzuegler_;
        // The seat names as they stand now, before its name is answered.
        Namen(i, sitz);
        AmSitz(i, m);
    }
    void Gehen(int i) {
        Leitung& x = l_[i];
        x.offen = false;
        x.ende = Leitung::Ende::Gegangen;
        Fort(x);
        if (x.sass) {
            namen_[x.sitz] = "Computer" + std::to_string(x.sitz - 1);
            for (int s = 2; s <= 4; ++s)
                if (const int h = Halter(s); h >= 0) Senden(h, "Name" + std::to_string(x.sitz) + namen_[x.sitz]);
        }
    }

    // A deal at a table that takes late joiners: who waits on a seat and
    // whose name was taken plays from it on; whoever else waits gets
    // nothing of it, and the table waits for the players only.
    void Geben() {
        for (int s = 2; s <= 4; ++s) {
            const int h = Halter(s);
            const bool spielt = e_.Mitspielen(s);
            if (spielt && (h < 0 || !l_[h].sass)) Brechen("a deal for seat " + std::to_string(s) + ", whose name was not taken");
            if (h >= 0 && l_[h].sass && !l_[h].spielt && !spielt) Brechen("a named late joiner left out of the deal");
            if (h >= 0 && l_[h].sass) l_[h].spielt = true;
        }
        for (int s = 2; s <= 4; ++s) {
            const int h = Halter(s);
            const bool gewartet = e_.PlatzVon(s) == Einlass::Platz::Spielt;
            if (gewartet != (h >= 0 && l_[h].sass)) Brechen("the table waits for seat " + std::to_string(s) + " wrongly");
        }
    }

    // --- A client, as its start loop answers ------------------------------------
    bool SelbstOk(const Leitung& x, const std::string& n) const {
        if (n.empty() || n.rfind("Computer", 0) == 0) return false;
        for (int k = 1; k <= 4; ++k)
            if (k != x.eigener && x.sicht[k] == n) return false;
        return true;
    }
    void NameSchicken(Leitung& x, const std::string& n) {
        x.her.push_back("Name:" + n);
        x.ein.NameGesendet(n.empty());
    }
    void Zustellen(int i) {
        Leitung& x = l_[i];
        const std::string m = x.hin.front();
        x.hin.pop_front();
        x.ein.Empfangen(m);
        if (m.rfind("CompN", 0) == 0 && x.eigener == 0) x.eigener = m[5] - '0';
        if (m.rfind("Serve", 0) == 0) x.sicht[1] = m.substr(6);
        if (m.size() >= 5 && m.rfind("Name", 0) == 0 && m[4] >= '2' && m[4] <= '4' && m[4] - '0' != x.eigener)
            x.sicht[m[4] - '0'] = m.substr(5);
        if (m != "Name?x") return;
        switch (x.art) {
            case Art::Ehrlich:
                // A name its own check refuses is not sent: the empty one
                // says its player chooses another.
                if (SelbstOk(x, x.name)) {
                    NameSchicken(x, x.name);
                } else {
                    NameSchicken(x, "");
                    x.waehlt = true;
                }
                break;
            case Art::Waehler:
                // Its player is asked for another at once, and nothing goes out meanwhile.
                if (SelbstOk(x, x.name)) NameSchicken(x, x.name);
                else x.waehlt = true;
                break;
            case Art::Leer: NameSchicken(x, ""); break;
            case Art::Unsinn: x.her.push_back("CBerex"); break;
            case Art::Stumm: break;
        }
    }
    void Waehlen(int i) {
        Leitung& x = l_[i];
        x.name += "x";
        if (!SelbstOk(x, x.name)) return;
        x.waehlt = false;
        NameSchicken(x, x.name);
    }

    // --- The invariants after every step ------------------------------------------
    void Brechen(const std::string& was) {
        if (fehler.empty()) fehler = was;
    }
    void Pruefen() {
        for (int s = 2; s <= 4; ++s) {
            int zahl = 0;
            Einlass::Nr nr = 0;
            for (const Leitung& x : l_)
                if (x.offen && x.sitz == s) {
                    ++zahl;
                    nr = x.nr;
                }
            if (zahl > 1) Brechen("seat " + std::to_string(s) + " held by two");
            if (e_.AufSitz(s) != nr) Brechen("the admission and the port disagree on seat " + std::to_string(s));
        }
        // The counts the table shows, derived from the admission, are those
        // of the connections as they are.
        int besetzt = 0, spieler = 0, derSpieler = 0;
        for (const Leitung& x : l_)
            if (x.offen && x.sitz != 0) {
                ++besetzt;
                if (x.spielt) ++spieler;
                if (x.spielt && nachzuegler_ && !x.sass) Brechen("a player whose name was not taken");
            }
        for (int s = 2; s <= 4; ++s) derSpieler += e_.PlatzVon(s) == Einlass::Platz::Spielt ? 1 : 0;
        if (e_.Besetzt() != besetzt || derSpieler != spieler)
            Brechen("derived " + std::to_string(e_.Besetzt()) + " held, " + std::to_string(derSpieler) + " playing; recounted " +
                    std::to_string(besetzt) + ", " + std::to_string(spieler));
        for (const Leitung& x : l_) {
            if (!x.offen || x.ein.StandJetzt() != Eintritt::Stand::AmTisch) continue;
            if (!x.sass || x.sitz != x.eigener) Brechen("a client seated that the host did not seat");
            if (!x.hin.empty()) continue;
            for (int k = 1; k <= 4; ++k)
                if (k != x.eigener && x.sicht[k] != namen_[k])
                    Brechen("a seated client sees seat " + std::to_string(k) + " as " + x.sicht[k] + ", the host as " + namen_[k]);
        }
    }

    // --- The generator --------------------------------------------------------------
    int Irgendeine(bool (*passt)(const Leitung&)) {
        std::vector<int> kandidaten;
        for (std::size_t i = 0; i < l_.size(); ++i)
            if (l_[i].offen && passt(l_[i])) kandidaten.push_back(static_cast<int>(i));
        if (kandidaten.empty()) return -1;
        return kandidaten[z_.Naechste() % kandidaten.size()];
    }
    // Silent ones arrive one after another, each gap ms after the last,
    // from many addresses; the greeting ticks every two seconds meanwhile.
    void Flut(int zahl, long long gap, bool fremd) {
        for (int k = 0; k < zahl && fehler.empty(); ++k) {
            Ankunft(Art::Stumm, fremd ? "127.0.1." + std::to_string(1 + z_.Naechste() % 3) : Adresse());
            const long long vorher = jetzt_;
            jetzt_ += gap;
            Fristen();
            if (vorher / 2000 != jetzt_ / 2000) Gruss();
        }
    }
    // Six hundred silent ones within a second from many addresses, and
    // players among them.
    void Stoss() {
        const int spieler[] = {static_cast<int>(z_.Naechste() % 600), static_cast<int>(z_.Naechste() % 600)};
        for (int k = 0; k < 600 && fehler.empty(); ++k) {
            for (const int p : spieler)
                if (p == k) Ankunft(z_.Naechste() % 2 == 0 ? Art::Ehrlich : Art::Waehler);
            Ankunft(Art::Stumm, "127.0." + std::to_string(1 + k % 7) + "." + std::to_string(2 + k % 200));
            const long long vorher = jetzt_;
            jetzt_ += 1 + k % 3 / 2;
            Fristen();
            if (vorher / 2000 != jetzt_ / 2000) Gruss();
        }
    }
    void Schritt() {
        const std::uint64_t w = z_.Naechste() % 33;
        std::ostringstream was;
        int i = -1;
        if (stoss_ && !gestossen_ && z_.Naechste() % 8 == 0) {
            gestossen_ = true;
            Stoss();
            was << "a burst of 600 silent ones within a second, two players among them";
        } else if (flut_ && z_.Naechste() % 3 == 0) {
            const int zahl = 10 + static_cast<int>(z_.Naechste() % 60);
            const long long gap = z_.Naechste() % 2 == 0 ? 50 : 10;
            // From many addresses, the players' among them, or from others only.
            const bool fremd = z_.Naechste() % 2 == 0;
            Flut(zahl, gap, fremd);
            was << zahl << " silent ones flood in, one every " << gap << " ms" << (fremd ? ", from elsewhere" : "");
        } else if (w < 3) {
            const Art a = z_.Naechste() % 3 == 0 ? Art::Waehler : Art::Ehrlich;
            Ankunft(a);
            was << (a == Art::Waehler ? "a client of the tables comes" : "an honest client comes");
        } else if (w < 5) {
            const Art a = static_cast<Art>(1 + z_.Naechste() % 3);
            const std::string von = Adresse();
            Ankunft(a, von);
            was << "a stranger (" << static_cast<int>(a) << ") comes from " << von;
        } else if (w < 8) {
            Gruss();
            was << "greeting tick";
        } else if (w < 13) {
            if ((i = Irgendeine([](const Leitung& x) { return !x.hin.empty(); })) >= 0) Zustellen(i);
            was << "host to client " << i;
        } else if (w < 18) {
            if ((i = Irgendeine([](const Leitung& x) { return !x.her.empty(); })) >= 0) {
                l_[i].puffer.push_back(l_[i].her.front());
                l_[i].her.pop_front();
            }
            was << "client " << i << " to host";
        } else if (w < 23) {
            if ((i = Irgendeine([](const Leitung& x) { return !x.puffer.empty(); })) >= 0) Lesen(i);
            was << "host reads " << i;
        } else if (w < 25) {
            if ((i = Irgendeine([](const Leitung& x) { return x.waehlt; })) >= 0) Waehlen(i);
            was << "player " << i << " chooses";
        } else if (w < 26) {
            if ((i = Irgendeine([](const Leitung&) { return true; })) >= 0) Gehen(i);
            was << "client " << i << " leaves";
        } else if (w < 27 && nachzuegler_) {
            Geben();
            was << "a deal";
        } else if (w >= 30) {
            // One program's silent strangers in rotation, from the players'
            // address or others: one closes and comes back at once.
            const std::string adresse = Adresse();
            if ((i = Irgendeine([](const Leitung& x) { return x.art == Art::Stumm; })) >= 0 && z_.Naechste() % 2 == 0) {
                const std::string von = l_[i].adresse;
                Gehen(i);
                Ankunft(Art::Stumm, von);
                was << "stranger " << i << " comes back from " << von;
            } else {
                Ankunft(Art::Stumm, adresse);
                was << "a silent stranger comes from " << adresse;
            }
        } else {
            static constexpr long long spruenge[] = {50, 1000, N / 2, N, B / 2, B, W};
            const long long d = spruenge[z_.Naechste() % 7];
            jetzt_ += d;
            Fristen();
            was << "clock +" << d;
        }
        protokoll.push_back(was.str());
        Pruefen();
    }
    // Everything on the way arrives and is answered, the players choose,
    // and time goes on, until nothing moves any more.
    void Ausklingen() {
        for (int runde = 0; runde < 20 && fehler.empty(); ++runde) {
            for (std::size_t i = 0; i < l_.size(); ++i) {
                while (l_[i].offen && !l_[i].hin.empty()) Zustellen(static_cast<int>(i));
                while (l_[i].offen && !l_[i].her.empty()) {
                    l_[i].puffer.push_back(l_[i].her.front());
                    l_[i].her.pop_front();
                }
                for (int k = 0; k < 4 && l_[i].offen && !l_[i].puffer.empty(); ++k) Lesen(static_cast<int>(i));
                if (l_[i].offen && l_[i].waehlt) Waehlen(static_cast<int>(i));
            }
            Gruss();
            if (nachzuegler_) Geben();
            Pruefen();
        }
        jetzt_ += N;
        Fristen();
        protokoll.push_back("all delivered, clock +" + std::to_string(N));
        Pruefen();
    }
    // Every client of ours ends seated under its name, or was told why.
    void Schluss() {
        for (std::size_t i = 0; i < l_.size(); ++i) {
            const Leitung& x = l_[i];
            if ((x.art != Art::Ehrlich && x.art != Art::Waehler) || x.ende == Leitung::Ende::Gegangen ||
                x.ende == Leitung::Ende::Voll)
                continue;
            if (!x.offen || x.ein.StandJetzt() != Eintritt::Stand::AmTisch || namen_[x.sitz] != x.name)
                Brechen("client " + std::to_string(i) + " neither seated nor told why");
        }
    }

    SaatZufall z_;
    bool nachzuegler_ = false;
    bool flut_ = false;
    bool stoss_ = false;
    bool gestossen_ = false;
    Einlass e_;
    long long jetzt_ = 0;
    std::array<std::string, 5> namen_{"", "Wirt", "Computer1", "Computer2", "Computer3"};
    std::vector<Leitung> l_;
    std::map<Einlass::Nr, int> von_;
};

TEST(Andrang, ErzeugteFolgenHaltenDieRegelnDesTisches) {
    constexpr int Folgen = 3000;
    for (std::uint64_t saat = 1; saat <= Folgen; ++saat) {
        Tischmodell m(saat);
        if (m.Lauf(60)) continue;
        std::ostringstream schritte;
        for (std::size_t i = 0; i < m.protokoll.size(); ++i) schritte << "\n  " << i << ": " << m.protokoll[i];
        ADD_FAILURE() << "seed " << saat << ": " << m.fehler << schritte.str();
        return;
    }
}

// --- A host as the protocol's tables write it -------------------------------------

// Clients of ours at a host that keeps nobody beside its table: a connection
// takes the first free seat of 3, 2, 4 or is taken by nobody; the greeting
// tells no chat key; any name is taken and relayed to the other seats only;
// a player who goes is replaced by the computer; the host itself may go.
// Whom it greeted sits: its close after that is the table's end.
class Wortlautmodell {
public:
    explicit Wortlautmodell(std::uint64_t saat) : z_(saat) {}
    bool Lauf(int schritte) {
        for (int i = 0; i < schritte && fehler.empty(); ++i) Schritt();
        for (int runde = 0; runde < 8 && fehler.empty(); ++runde) Ausklingen();
        if (fehler.empty() && !weg_) {
            for (std::size_t i = 0; i < g_.size(); ++i)
                if (g_[i].offen && (g_[i].ein.StandJetzt() != Eintritt::Stand::AmTisch || namen_[g_[i].sitz] != g_[i].name))
                    Brechen("client " + std::to_string(i) + " not seated under its name");
        }
        return fehler.empty();
    }
    std::string fehler;
    std::vector<std::string> protokoll;

private:
    struct Gast {
        std::string name;
        int sitz = 0;
        bool offen = true;
        bool gefragt = false;  // the greeting's name question reached it
        std::deque<std::string> hin, her;
        Eintritt ein;
        int eigener = 0;
        std::array<std::string, 5> sicht{};
        bool waehlt = false;
        std::vector<std::string> gesendet;  // the names it sent
    };
    void Brechen(const std::string& was) {
        if (fehler.empty()) fehler = was;
    }
    int Halter(int s) const {
        for (std::size_t i = 0; i < g_.size(); ++i)
            if (g_[i].offen && g_[i].sitz == s) return static_cast<int>(i);
        return -1;
    }
    void Senden(int s, const std::string& m) {
        if (const int h = Halter(s); h >= 0) g_[h].hin.push_back(m);
    }
    void Weitersagen(int von, const std::string& name) {
        for (int s = 2; s <= 4; ++s)
            if (s != von) Senden(s, "Name" + std::to_string(von) + name);
    }
    // The client's end as it reads it once everything before the close came.
    void Zu(Gast& x) {
        while (!x.hin.empty()) Zustellen(x);
        x.offen = false;
        if (x.gefragt && x.ein.VorDemTisch()) Brechen("a greeted client takes the table's end for a turning away");
    }
    void Ankunft() {
        static const char* const wunsch[] = {"Anna", "Bert", "Cora", "Anna", "Wirt"};
        Gast neu;
        neu.name = wunsch[z_.Naechste() % 5];
        int frei = 0;
        for (int s : {3, 2, 4})
            if (!frei && Halter(s) < 0) frei = s;
        g_.push_back(neu);
        Gast& x = g_.back();
        if (weg_ || !frei) {
            // Taken by nobody: the client was never at the table.
            Zu(x);
            if (!x.ein.VorDemTisch()) Brechen("a client nobody took counts itself seated");
            return;
        }
        x.sitz = frei;
        const int k = frei == 2 ? 4 : frei == 3 ? 3 : 2;
        for (const std::string& m : {std::string("Netzt1"), "Serve" + std::to_string(k) + "Wirt", "CompN" + std::to_string(frei)})
            x.hin.push_back(m);
        for (int s = 2; s <= 4; ++s)
            if (s != frei) x.hin.push_back("Name" + std::to_string(s) + namen_[s]);
        x.hin.push_back("Einst");
        x.hin.push_back("Name?x");
    }
    bool SelbstOk(const Gast& x, const std::string& n) const {
        if (n.empty() || n.rfind("Computer", 0) == 0) return false;
        for (int k = 1; k <= 4; ++k)
            if (k != 1 && x.sicht[k] == n) return false;
        return true;
    }
    void Schicken(Gast& x, const std::string& n) {
        x.her.push_back("Name:" + n);
        x.gesendet.push_back(n);
        x.ein.NameGesendet(n.empty());
    }
    // What the client's start loop does with a host message: its table turned
    // so that it is seat 1, the other seats' names as the host tells them.
    void Zustellen(Gast& x) {
        const std::string m = x.hin.front();
        x.hin.pop_front();
        x.ein.Empfangen(m);
        if (m.rfind("CompN", 0) == 0 && x.eigener == 0) x.eigener = m[5] - '0';
        const auto lokal = [&](int h) { return ((h - x.eigener + 4) % 4) + 1; };
        if (m.rfind("Serve", 0) == 0) x.sicht[m[5] - '0'] = m.substr(6);
        if (m.size() >= 5 && m.rfind("Name", 0) == 0 && m[4] >= '2' && m[4] <= '4' && m[4] - '0' != x.eigener)
            x.sicht[lokal(m[4] - '0')] = m.substr(5);
        if (m != "Name?x") return;
        x.gefragt = true;
        if (x.ein.VorDemTisch()) Brechen("the name question of a host without a key did not seat");
        // A name its own check refuses is chosen anew; such a host is sent
        // nothing meanwhile.
        if (SelbstOk(x, x.name)) {
            Schicken(x, x.name);
        } else {
            if (x.ein.HostMitSchluessel()) Brechen("a host without a key taken for one of ours");
            x.waehlt = true;
        }
    }
    void Waehlen(Gast& x) {
        x.name += "x";
        if (!SelbstOk(x, x.name)) return;
        x.waehlt = false;
        Schicken(x, x.name);
    }
    void Lesen(Gast& x) {
        const std::string m = x.her.front();
        x.her.pop_front();
        if (m.rfind("Name:", 0) != 0) return;
        namen_[x.sitz] = m.substr(5);
        Weitersagen(x.sitz, namen_[x.sitz]);
    }
    void Gehen(int i) {
        Gast& x = g_[i];
        x.offen = false;
        namen_[x.sitz] = "Computer" + std::to_string(x.sitz - 1);
        Weitersagen(x.sitz, namen_[x.sitz]);
    }
    void Pruefen() {
        for (const Gast& x : g_) {
            if (!x.offen) continue;
            for (const std::string& n : x.gesendet)
                if (n.empty()) Brechen("the empty name sent to a host that takes any name");
            if (!x.hin.empty() || x.ein.VorDemTisch()) continue;
            for (int h = 1; h <= 4; ++h) {
                const int k = ((h - x.eigener + 4) % 4) + 1;
                if (h != x.eigener && x.sicht[k] != namen_[h])
                    Brechen("a seated client sees host seat " + std::to_string(h) + " as " + x.sicht[k] + ", the host as " + namen_[h]);
            }
        }
    }
    int Irgendeiner(bool (*passt)(const Gast&)) {
        std::vector<int> k;
        for (std::size_t i = 0; i < g_.size(); ++i)
            if (g_[i].offen && passt(g_[i])) k.push_back(static_cast<int>(i));
        return k.empty() ? -1 : k[z_.Naechste() % k.size()];
    }
    void Schritt() {
        const std::uint64_t w = z_.Naechste() % 24;
        std::ostringstream was;
        int i = -1;
        if (w < 3) {
            Ankunft();
            was << "a client comes";
        } else if (w < 11) {
            if ((i = Irgendeiner([](const Gast& x) { return !x.hin.empty(); })) >= 0) Zustellen(g_[i]);
            was << "host to client " << i;
        } else if (w < 18) {
            if ((i = Irgendeiner([](const Gast& x) { return !x.her.empty(); })) >= 0) Lesen(g_[i]);
            was << "client " << i << " to host";
        } else if (w < 21) {
            if ((i = Irgendeiner([](const Gast& x) { return x.waehlt; })) >= 0) Waehlen(g_[i]);
            was << "player " << i << " chooses";
        } else if (w < 23) {
            if ((i = Irgendeiner([](const Gast&) { return true; })) >= 0) Gehen(i);
            was << "client " << i << " leaves";
        } else if (!weg_) {
            // The host goes: whom it greeted, it had seated.
            weg_ = true;
            for (Gast& x : g_)
                if (x.offen) Zu(x);
            was << "the host goes";
        }
        protokoll.push_back(was.str());
        Pruefen();
    }
    void Ausklingen() {
        for (Gast& x : g_) {
            while (x.offen && !x.hin.empty()) Zustellen(x);
            while (x.offen && !x.her.empty()) Lesen(x);
            if (x.offen && x.waehlt) Waehlen(x);
        }
        protokoll.push_back("all delivered");
        Pruefen();
    }

    SaatZufall z_;
    bool weg_ = false;
    std::array<std::string, 5> namen_{"", "Wirt", "Computer1", "Computer2", "Computer3"};
    std::vector<Gast> g_;
};

TEST(Andrang, ErzeugteFolgenAnEinemHostNachDemWortlaut) {
    constexpr int Folgen = 3000;
    for (std::uint64_t saat = 1; saat <= Folgen; ++saat) {
        Wortlautmodell m(saat);
        if (m.Lauf(60)) continue;
        std::ostringstream schritte;
        for (std::size_t i = 0; i < m.protokoll.size(); ++i) schritte << "\n  " << i << ": " << m.protokoll[i];
        ADD_FAILURE() << "seed " << saat << ": " << m.fehler << schritte.str();
        return;
    }
}

// --- The host's own port, with raw peers on the loopback address ------------------

// The host's clock, moved on by the sequence only.
struct Stellzeit : QtZeit {
    using QtZeit::QtZeit;
    long long jetzt = 0;
    long long Jetzt() override { return jetzt; }
};

// A peer that speaks the wire as a client of ours would, or as a stranger.
struct Roh {
    Art art = Art::Ehrlich;
    std::string name;
    std::unique_ptr<QTcpSocket> s = std::make_unique<QTcpSocket>();
    std::string rest;                // bytes not cut into messages yet
    std::vector<std::string> neu;    // messages not answered yet
    int eigener = 0;                 // its seat from the greeting
    long long gegruesst = -1;        // the host's clock when the question came
    bool gesendet = false;           // it sent anything at all
    bool bestaetigt = false;         // the relay of its own seat's name came
    bool zu = false;                 // the host closed it
    bool gegangen = false;           // it closed itself
    bool waehlt = false;             // its player chooses another name, and nothing goes out
    std::array<std::string, 5> sicht{};
    std::string gelesen;  // every message it read, for the report
};

class Portmodell {
public:
    explicit Portmodell(std::uint64_t saat) : z_(saat) {
        h_.t.ports.zeit = &zeit_;
        h_.port.Begruessung().stop();
        h_.port.Pumpe().stop();
    }
    ~Portmodell() {
        for (Roh& r : r_) r.s->abort();
        test::Laufen(1);
    }
    // The steps, then everything answered and read until nothing moves,
    // and the table as it ends checked. What is on its way over the
    // loopback may come late on a busy machine: the checks wait for quiet.
    bool Lauf(int schritte) {
        for (int i = 0; i < schritte && fehler.empty(); ++i) Schritt();
        for (int runde = 0; runde < 3 && fehler.empty(); ++runde) {
            for (int k = 0; k < 2; ++k) {
                for (std::size_t i = 0; i < r_.size(); ++i) Antworten(static_cast<int>(i), true);
                Ruhe(15);
                h_.port.PumpenTick();
                h_.port.BegruessungsTick();
                Ruhe(15);
            }
            zeit_.jetzt += B + 1;
            h_.port.PumpenTick();
            protokoll.push_back("all answered, clock +" + std::to_string(B + 1));
        }
        Ruhe(200);
        Pruefen();
        for (std::size_t i = 0; i < r_.size() && fehler.empty(); ++i) {
            const Roh& r = r_[i];
            if (r.art == Art::Ehrlich && !r.gegangen && !r.zu && !r.bestaetigt)
                Brechen("peer " + std::to_string(i) + " neither seated nor turned away");
        }
        return fehler.empty();
    }
    std::string fehler;
    std::vector<std::string> protokoll;

private:
    void Brechen(const std::string& was) {
        if (!fehler.empty()) return;
        fehler = was;
        for (std::size_t i = 0; i < r_.size(); ++i) fehler += "\n  peer " + std::to_string(i) + ": " + Bild(r_[i]);
    }
    // A peer as it stands, for the report.
    std::string Bild(const Roh& r) const {
        std::ostringstream o;
        o << "art " << static_cast<int>(r.art) << ", closed " << r.zu << r.gegangen << ", name " << r.name << ", seat " << r.eigener << ", greeted at " << r.gegruesst << ", sent "
          << r.gesendet << ", socket " << static_cast<int>(r.s->state()) << "; host's names:";
        for (int k = 1; k <= 4; ++k) o << " " << h_.t.Einst.Spielername[k];
        o << "; beside " << h_.port.Beiseite() << "; unsent " << h_.port.Unversandt(2) << h_.port.Unversandt(3)
          << h_.port.Unversandt(4) << "; boxes " << h_.a.boxen.size() << "; it read: " << r.gelesen;
        return o.str();
    }
    // The event loop turns, each peer reading what came, until nothing new
    // came for still ms (0: a few rounds that wait for nothing).
    void Ruhe(int still = 0) {
        QElapsedTimer seit;
        seit.start();
        for (int runde = 0; runde < 10000; ++runde) {
            if (still > 0) {
                QEventLoop schleife;
                QTimer::singleShot(2, &schleife, &QEventLoop::quit);
                schleife.exec();
            } else {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            }
            bool etwas = false;
            for (Roh& r : r_) {
                const auto st = r.s->state();
                if (r.s->bytesToWrite() > 0 || st == QAbstractSocket::HostLookupState || st == QAbstractSocket::ConnectingState)
                    etwas = true;
                if (r.s->bytesAvailable() > 0) etwas = true;
                Lesen(r);
            }
            if (etwas) seit.restart();
            if (still == 0 ? runde >= 8 : seit.elapsed() >= still) return;
        }
    }
    void Lesen(Roh& r) {
        if (r.zu || r.gegangen) return;
        const QByteArray b = r.s->readAll();
        r.rest.append(b.constData(), static_cast<std::size_t>(b.size()));
        for (std::size_t ende; (ende = r.rest.find("~&~")) != std::string::npos;) {
            const std::string m = r.rest.substr(0, ende);
            r.rest.erase(0, ende + 3);
            if (m.rfind("CompN", 0) == 0 && m.size() == 6 && r.eigener == 0) r.eigener = m[5] - '0';
            if (m.rfind("Serve", 0) == 0 && m.size() > 6) r.sicht[1] = m.substr(6);
            if (m.size() >= 5 && m.rfind("Name", 0) == 0 && m[4] >= '2' && m[4] <= '4') {
                const int k = m[4] - '0';
                if (k == r.eigener && r.gesendet && m.substr(5) == r.name) r.bestaetigt = true;
                if (k != r.eigener) r.sicht[k] = m.substr(5);
            }
            if (m == "Name?x" && r.gegruesst < 0) r.gegruesst = zeit_.jetzt;
            r.neu.push_back(m);
            r.gelesen += m + " ";
        }
        // It is connecting from its start on: unconnected, it was closed.
        if (r.s->state() == QAbstractSocket::UnconnectedState) Geschlossen(r);
    }
    // The host closed the peer: whom it may close, and when.
    void Geschlossen(Roh& r) {
        if (r.zu || r.gegangen) return;
        r.zu = true;
        // None is ended without having sat: once its own seat's name came,
        // the host never closes it in this table's time before the start.
        if (r.bestaetigt) Brechen("a seated player's connection closed");
    }
    void Senden(Roh& r, const std::string& m) {
        r.s->write(QByteArray::fromStdString(m + "~&~"));
        r.s->flush();
        r.gesendet = true;
    }
    bool SelbstOk(const Roh& r, const std::string& n) const {
        for (int k = 1; k <= 4; ++k)
            if (k != r.eigener && r.sicht[k] == n) return false;
        return true;
    }
    void Antworten(int i, bool alle) {
        Roh& r = r_[i];
        if (r.zu || r.gegangen) return;
        // A chooser's player has typed another name.
        if (r.waehlt) {
            while (!SelbstOk(r, r.name)) r.name += "x";
            Senden(r, "Name:" + r.name);
            r.waehlt = false;
        }
        for (const std::string& m : r.neu) {
            if (m != "Name?x") continue;
            switch (r.art) {
                case Art::Ehrlich:
                    while (!SelbstOk(r, r.name)) r.name += "x";
                    Senden(r, "Name:" + r.name);
                    break;
                case Art::Waehler:
                    if (SelbstOk(r, r.name)) Senden(r, "Name:" + r.name);
                    else r.waehlt = true;
                    break;
                case Art::Leer:
                    Senden(r, "Name:");
                    break;
                case Art::Unsinn: Senden(r, "CBerex"); break;
                case Art::Stumm: break;
            }
            if (!alle) break;
        }
        r.neu.clear();
    }
    void Pruefen() {
        std::array<int, 5> bestaetigt{};
        for (const Roh& r : r_) {
            if (!r.bestaetigt || r.zu || r.gegangen) continue;
            if (r.eigener < 2 || r.eigener > 4 || ++bestaetigt[r.eigener] > 1) Brechen("a seat held by two");
            if (h_.t.Einst.Spielername[r.eigener] != r.name) Brechen("a seated peer's name is not its seat's");
            if (!r.rest.empty()) continue;
            for (int k = 1; k <= 4; ++k)
                if (k != r.eigener && r.sicht[k] != h_.t.Einst.Spielername[k])
                    Brechen("a seated peer sees seat " + std::to_string(k) + " as " + r.sicht[k] + ", the host as " +
                            h_.t.Einst.Spielername[k] + ": " + Bild(r));
        }
        for (int s = 2; s <= 4; ++s)
            if (h_.t.Einst.Spielername[s].rfind("Computer", 0) != 0 && bestaetigt[s] != 1)
                Brechen("seat " + std::to_string(s) + " named without its peer seated");
        // The table counts the seats that hold a connection, and only
        // those: a connection forgotten leaves no seat taken, and a seat's
        // player is one the host is still connected to.
        int verbunden = 0;
        for (int s = 2; s <= 4; ++s) {
            verbunden += h_.port.SitzVerbunden(s) ? 1 : 0;
            if (h_.t.Mitspieler[s].IstComputer == 0 && !h_.port.SitzVerbunden(s))
                Brechen("seat " + std::to_string(s) + " a person's without a connection");
        }
        if (h_.t.Netz.SpielerVerbunden != 1 + verbunden)
            Brechen("the table counts " + std::to_string(h_.t.Netz.SpielerVerbunden) + " players, " +
                    std::to_string(1 + verbunden) + " are connected");
        // Every socket the host took is freed but those it still holds.
        const std::size_t offen = static_cast<std::size_t>(verbunden) + h_.port.Beiseite();
        if (!test::Warten([&] { return h_.port.Freigegeben() + offen == h_.port.Angenommen(); }, 5000))
            Brechen("of " + std::to_string(h_.port.Angenommen()) + " sockets taken " +
                    std::to_string(h_.port.Freigegeben()) + " are freed and " + std::to_string(offen) + " held");
    }
    void Schritt() {
        static const char* const wunsch[] = {"Anna", "Bert", "Cora", "Anna", "Gastgeber", "Dora"};
        const std::uint64_t w = z_.Naechste() % 20;
        std::ostringstream was;
        if (w < 4) {
            Roh r;
            r.art = w < 2 ? Art::Ehrlich : static_cast<Art>(1 + z_.Naechste() % 4);
            r.name = wunsch[z_.Naechste() % 6];
            // Strangers from the players' address or others of the loopback.
            if (r.art != Art::Ehrlich) r.s->bind(QHostAddress(QString::fromStdString("127.0.0." + std::to_string(1 + z_.Naechste() % 4))));
            r.s->connectToHost("127.0.0.1", h_.Port());
            r_.push_back(std::move(r));
            was << "peer " << r_.size() - 1 << " (" << static_cast<int>(r_.back().art) << ") comes";
        } else if (w < 8) {
            h_.port.BegruessungsTick();
            was << "greeting tick";
        } else if (w < 12) {
            h_.port.PumpenTick();
            was << "pump tick";
        } else if (w < 17) {
            const int i = r_.empty() ? -1 : static_cast<int>(z_.Naechste() % r_.size());
            if (i >= 0) Antworten(i, false);
            was << "peer " << i << " answers";
        } else if (w < 18) {
            if (!r_.empty()) {
                const int i = static_cast<int>(z_.Naechste() % r_.size());
                if (!r_[i].zu && !r_[i].gegangen) {
                    r_[i].gegangen = true;
                    r_[i].s->disconnectFromHost();
                }
                was << "peer " << i << " leaves";
            }
        } else {
            static constexpr long long spruenge[] = {100, N / 2, N, B / 2, B};
            const long long d = spruenge[z_.Naechste() % 5];
            zeit_.jetzt += d;
            was << "clock +" << d;
        }
        protokoll.push_back(was.str());
        Ruhe();
    }

    SaatZufall z_;
    test::Hosttisch h_;
    Stellzeit zeit_{&h_.t.BeendenAngefordert};
    std::vector<Roh> r_;
};

TEST(Andrang, DerPortHaeltDieRegelnGegenRoheGegenstellen) {
    constexpr int Folgen = 10;
    for (std::uint64_t saat = 1; saat <= Folgen; ++saat) {
        Portmodell m(saat);
        if (m.Lauf(30)) continue;
        std::ostringstream schritte;
        for (std::size_t i = 0; i < m.protokoll.size(); ++i) schritte << "\n  " << i << ": " << m.protokoll[i];
        ADD_FAILURE() << "seed " << saat << ": " << m.fehler << schritte.str();
        return;
    }
}

// --- A client of the tables whose chat comes a round trip late ---------------------

// A client of the message tables on a real line opens its chat connection a
// round trip after its game connection; others' connections come between,
// silent ones from elsewhere, and keyless chat connections from its own
// address just after its own. Its chat is paired with its seat once its name
// is taken, gets the greeting's line, and stays open; the host's clock moves
// only as the order says, and every connection is accepted in that order.
TEST(Andrang, EinChatFindetSeinenSitzUeberEineEchteLeitung) {
    struct Fall {
        const char* was;
        int vorher;      // silent ones from elsewhere before him: on the seats
        long long rtt;   // the round trip, on the host's clock
        int zwischen;    // silent ones from elsewhere between his two connections
        int chats;       // keyless chat connections of his address after his own
    };
    const Fall faelle[] = {
        {"a free seat, nothing between", 0, 200, 0, 0},
        {"beside the table, 0.2 s late, strangers at 20 a second", 3, 200, 4, 0},
        {"beside the table, 1 s late, strangers at 20 a second", 3, 1000, 20, 0},
        {"one silent from elsewhere between", 0, 1000, 1, 0},
        {"four chats of his address 0.1 s after his", 3, 200, 4, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        test::Chathost c;
        test::Hosttisch& h = c.h;
        Chat& chat = c.chat;
        long long jetzt = 0;
        // The chat looks at its waiting every Prueftakt; so does the test.
        const auto spaeter = [&](long long ms) {
            for (const long long bis = jetzt + ms; jetzt < bis;) {
                jetzt = std::min(bis, jetzt + Chat::Prueftakt);
                h.zeit.Stellen(jetzt);
                test::Laufen(1);
            }
        };
        std::vector<std::unique_ptr<QTcpSocket>> fremde;
        const auto fremder = [&](quint16 port, const char* von) {
            fremde.push_back(std::make_unique<QTcpSocket>());
            fremde.back()->bind(QHostAddress(QString::fromLatin1(von)));
            fremde.back()->connectToHost("127.0.0.1", port);
        };
        std::size_t angenommen = 0;
        const auto angekommen = [&] { return test::Warten([&] { return h.port.Angenommen() == angenommen; }, 5000); };
        for (int k = 0; k < f.vorher; ++k) {
            fremder(h.Port(), "127.0.0.2");
            ++angenommen;
            ASSERT_TRUE(angekommen());
        }
        test::Wortlautgast anna(h.Port());
        ++angenommen;
        ASSERT_TRUE(angekommen());
        for (int k = 0; k < f.zwischen; ++k) {
            spaeter(f.rtt / (f.zwischen + 1));
            fremder(h.Port(), "127.0.0.2");
            ++angenommen;
            ASSERT_TRUE(angekommen());
        }
        spaeter(f.rtt - f.zwischen * (f.rtt / (f.zwischen + 1)));
        anna.chat.connectToHost("127.0.0.1", chat.Lauschport());
        ASSERT_TRUE(test::Warten([&] { return chat.Wartende() == 1; }, 5000)) << "the host took his chat in";
        if (f.chats > 0) spaeter(100);
        for (int k = 0; k < f.chats; ++k) fremder(chat.Lauschport(), "127.0.0.1");
        // The host took them in, and the few beyond its bound made room.
        ASSERT_TRUE(test::Warten([&] { return chat.Wartende() == std::min<std::size_t>(1 + f.chats, 1 + Chat::MaxOffen); }, 5000));
        // The greeting, his answer at once, and the host's ticks.
        h.port.BegruessungsTick();
        std::string d;
        ASSERT_TRUE(anna.Erwarten("Name?", d));
        anna.Senden("Name:", "Anna");
        // A step of the clock for each look of the chat.
        for (int k = 0; k < 100 && !anna.ChatZeigt("*** Willkommen in der Dozorudizo-Runde ***", 0); ++k) {
            jetzt += Chat::Prueftakt;
            h.zeit.Stellen(jetzt);
            test::Laufen(Chat::Prueftakt + 10);
            h.port.PumpenTick();
        }
        ASSERT_TRUE(anna.ChatZeigt("*** Willkommen in der Dozorudizo-Runde ***")) << "his chat has its seat";
        EXPECT_TRUE(std::find(h.t.Einst.Spielername.begin(), h.t.Einst.Spielername.end(), "Anna") !=
                    h.t.Einst.Spielername.end());
        // It keeps it: whatever waited beside it is answered meanwhile.
        for (int k = 0; k < 8; ++k) {
            jetzt += Chat::Schluesselfrist / 4;
            h.zeit.Stellen(jetzt);
            test::Laufen(Chat::Prueftakt + 20);
            h.port.PumpenTick();
        }
        EXPECT_EQ(anna.chat.state(), QAbstractSocket::ConnectedState) << "his chat stays open";
        chat.SendeChatAnClient(3, "<Gastgeber> da");
        chat.SendeChatAnClient(2, "<Gastgeber> da");
        chat.SendeChatAnClient(4, "<Gastgeber> da");
        EXPECT_TRUE(anna.ChatZeigt("<Gastgeber> da"));
        for (const auto& x : fremde) {
            if (x->peerPort() == chat.Lauschport()) {
                EXPECT_EQ(x->state(), QAbstractSocket::UnconnectedState) << "another's chat of his address closed";
            }
        }
    }
}

}  // namespace
}  // namespace dozo
