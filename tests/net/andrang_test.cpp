// Arrivals, greetings, names, refusals, relays, closes and clock jumps in
// generated orders: the host's admission and each client's reading of its
// own place together, with the wire between them as queues that keep the
// order but deliver late, the host doing what the admission answers as its
// port does. After every step the rules of a table where people join are
// checked; a broken one prints the seed and the steps that led to it.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "game/ports.h"
#include "net/einlass.h"

namespace dozo {
namespace {

constexpr long long N = Einlass::Namensfrist;
constexpr long long B = Einlass::Bedenkzeit;
constexpr long long W = Einlass::Waehlfrist;

// Who is at the other end: a client of ours, or a stranger that keeps
// silent, answers only with the empty name, or sends what is no answer.
enum class Art { Ehrlich, Stumm, Leer, Unsinn };

struct Leitung {
    Art art = Art::Ehrlich;
    std::string name;  // the name its player wants
    // The host's side.
    Einlass::Nr nr = 0;
    int sitz = 0;  // 2..4, 0 beside the table
    bool offen = true;
    std::deque<std::string> puffer;  // arrived at the host, not read yet
    long long gegruesst = -1;        // when its greeting went out
    long long gewaehlt = -1;         // its first answer the host could not take
    bool sass = false;               // the host took its name
    int unsinn = 0;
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
    explicit Tischmodell(std::uint64_t saat) : z_(saat) {}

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
    int Von(Einlass::Nr nr) const {
        for (std::size_t i = 0; i < l_.size(); ++i)
            if (l_[i].offen && l_[i].nr == nr) return static_cast<int>(i);
        return -1;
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
    // Past its limit: silent past the time for the name, or choosing past
    // the Bedenkzeit (bedacht) or the Waehlfrist.
    bool Vorbei(const Leitung& x, bool bedacht) const {
        if (x.sass || x.gegruesst < 0 || Wartet(x)) return false;
        if (x.gewaehlt < 0) return jetzt_ >= x.gegruesst + N;
        return jetzt_ >= x.gewaehlt + (bedacht ? B : W);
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
        Namen(i, sitz);
        Senden(i, "Name?x");
        l_[i].gegruesst = jetzt_;
    }
    void Schliessen(int i, Grund g) {
        Leitung& x = l_[i];
        // Whom the host may close, and why.
        if (x.sass) Brechen("a seated player closed by the admission");
        const bool erlaubt = g == Grund::Abweisen || g == Grund::Abgelehnt ||
                             (g == Grund::Frist && Vorbei(x, false)) ||
                             ((g == Grund::Raeumen || g == Grund::Verdraengt) && Vorbei(x, true));
        if (!erlaubt) Brechen("closed within its time (" + std::to_string(static_cast<int>(g)) + ")");
        if (g == Grund::Abweisen && x.sitz != 0) Brechen("a holder turned away");
        x.offen = false;
        e_.Weg(x.nr);
        // What was sent before the close reaches the client before it.
        while (!x.hin.empty()) {
            x.ein.Empfangen(x.hin.front());
            x.hin.pop_front();
        }
        x.ende = x.ein.Abgewiesen() ? Leitung::Ende::Voll : Leitung::Ende::Verloren;
        if (x.ende == Leitung::Ende::Verloren) Brechen("a client ended without having sat");
    }
    void Ankunft(Art art) {
        static const char* const wunsch[] = {"Anna", "Bert", "Cora", "Anna", "Wirt", "Dora", "Emil"};
        Leitung neu;
        neu.art = art;
        neu.name = wunsch[z_.Naechste() % 7];
        const auto daneben = [&] {
            for (int s = 2; s <= 4; ++s)
                if (Halter(s) >= 0 && e_.OhneNamen(s)) return true;
            return false;
        };
        int frei = FreierPlatz();
        if (frei == 0) {
            while (e_.Namenlose() >= Einlass::MaxNamenlose) {
                const Einlass::Nr nr = e_.Raeumen(jetzt_, [&](Einlass::Nr n) { return Von(n) >= 0 && Wartet(l_[Von(n)]); });
                if (nr == 0) break;
                Schliessen(Von(nr), Grund::Raeumen);
            }
            frei = FreierPlatz();
        }
        const bool draussen = frei == 0 && (e_.Namenlose() >= Einlass::MaxNamenlose || !daneben());
        if (draussen) {
            // Turned away before any greeting: its client says the table is full.
            if (art == Art::Ehrlich && FreierPlatz() != 0) Brechen("turned away while a seat is free");
            if (e_.Namenlose() >= Einlass::MaxNamenlose)
                for (const Leitung& x : l_)
                    if (x.offen && Vorbei(x, true)) Brechen("turned away at the bound while one past his limits stays");
            neu.offen = false;
            neu.ende = Leitung::Ende::Voll;
            l_.push_back(neu);
            return;
        }
        neu.nr = e_.Ankunft(frei);
        neu.sitz = frei;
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
                e_.Weg(nr);
                l_[i].nr = e_.Ankunft(frei);
                l_[i].sitz = frei;
                e_.Begruesst(l_[i].nr, jetzt_);
                Gruessen(i, frei);
                continue;
            }
            const int sitz = e_.Zuweisen(jetzt_);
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
        if (m.rfind("Name:", 0) != 0) {
            if (++x.unsinn >= Einlass::MaxAbgelehnt) Schliessen(i, Grund::Abgelehnt);
            return;
        }
        const std::string n = m.substr(5);
        const Einlass::Stand st = e_.StandVon(x.nr);
        if (st == Einlass::Stand::Sitzt || st == Einlass::Stand::Angekommen) return;
        if (NameOk(x.sitz, n)) {
            namen_[x.sitz] = n;
            e_.Genommen(x.nr);
            x.sass = true;
            // Relayed to every seat's connection, its own included.
            for (int s = 2; s <= 4; ++s)
                if (const int h = Halter(s); h >= 0) Senden(h, "Name" + std::to_string(x.sitz) + n);
            return;
        }
        if (x.gewaehlt < 0) x.gewaehlt = jetzt_;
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
            case Einlass::Einsatz::Warten: return;
            case Einlass::Einsatz::Ablehnen:
                x.puffer.pop_front();
                if (x.gewaehlt < 0) x.gewaehlt = jetzt_;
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
        e_.Eingesetzt(x.nr);
        l_[i].sitz = sitz;
        // The seat names as they stand now, before its name is answered.
        Namen(i, sitz);
        AmSitz(i, m);
    }
    void Gehen(int i) {
        Leitung& x = l_[i];
        x.offen = false;
        x.ende = Leitung::Ende::Gegangen;
        e_.Weg(x.nr);
        if (x.sass) {
            namen_[x.sitz] = "Computer" + std::to_string(x.sitz - 1);
            for (int s = 2; s <= 4; ++s)
                if (const int h = Halter(s); h >= 0) Senden(h, "Name" + std::to_string(x.sitz) + namen_[x.sitz]);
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
    void Schritt() {
        const std::uint64_t w = z_.Naechste() % 30;
        std::ostringstream was;
        int i = -1;
        if (w < 3) {
            Ankunft(Art::Ehrlich);
            was << "an honest client comes";
        } else if (w < 5) {
            const Art a = static_cast<Art>(1 + z_.Naechste() % 3);
            Ankunft(a);
            was << "a stranger (" << static_cast<int>(a) << ") comes";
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
            if (x.art != Art::Ehrlich || x.ende == Leitung::Ende::Gegangen || x.ende == Leitung::Ende::Voll) continue;
            if (!x.offen || x.ein.StandJetzt() != Eintritt::Stand::AmTisch || namen_[x.sitz] != x.name)
                Brechen("client " + std::to_string(i) + " neither seated nor told why");
        }
    }

    SaatZufall z_;
    Einlass e_;
    long long jetzt_ = 0;
    std::array<std::string, 5> namen_{"", "Wirt", "Computer1", "Computer2", "Computer3"};
    std::vector<Leitung> l_;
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

}  // namespace
}  // namespace dozo
