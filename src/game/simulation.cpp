// Whole games with every seat at the computer, recorded for the log.
#include "game/simulation.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>

#include "game/abfragen.h"
#include "game/einwerfen.h"
#include "game/karten.h"
#include "game/regeln.h"
#include "game/spielen.h"
#include "game/start.h"
#include "game/tisch.h"

namespace dozo {

namespace {

Simspiel Aufnahme(const Tisch& t, const std::array<std::vector<int>, 5>& blatt, int einwurf);

struct Simansage {
    int Stich = 0;  // tricks finished when it was made
    int Sitz = 0;
    int Art = 0;    // 1 Kontra, 11 Re, 0 a limit
    int Gebot = 0;
};
void PartieFelder(Simspiel& s, const Tisch& t, int partie, int spielnummer, const std::vector<Simansage>& ansagen,
                  bool abgerechnet);

// Sees every card reach the table and every special point credited; shows
// nothing. Seat 1's questions of the game start are answered the way a
// computer seat decides, so every seat plays alike.
class Beobachter : public Anzeige {
public:
    bool ZeigtTexte() const override { return false; }
    std::vector<Simkarte> karten;
    std::vector<Simsonderpunkt> punkte;
    Tisch* tisch = nullptr;
    Computerspieler* computer = nullptr;
    int soloTyp = 0;
    bool neuesBlatt = true;
    std::array<std::vector<int>, 5> blatt;  // each seat's codes right after the deal
    std::vector<Simspiel> eingeworfen;      // the thrown-in deals of this start
    std::vector<Simansage> ansagen;
    std::array<int, 5> parteienAmEnde{};  // parties as the last card is played
    int partie = 0;

    void Neu() {
        karten.clear();
        punkte.clear();
        ansagen.clear();
        eingeworfen.clear();
        neuesBlatt = true;
    }
    void KartenAusteilen(const Tisch& t) override {
        if (!neuesBlatt) return;
        neuesBlatt = false;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            blatt[sitz].clear();
            for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) blatt[sitz].push_back(t.Platz(i).Kartencode);
        }
    }
    void Eingepasst(const Tisch& t, int sitz, int art) override {
        eingeworfen.push_back(Aufnahme(t, blatt, art));
        PartieFelder(eingeworfen.back(), t, partie, t.Spielnummer, ansagen, false);
        karten.clear();
        punkte.clear();
        ansagen.clear();
        neuesBlatt = true;
    }
    // After a finished partie the totals still stand: the new one goes ahead.
    int JaNeinFrage(const Tisch&, const std::string& text) override {
        return text == "Möchten Sie die laufende Partie abbrechen?" ? -1 : 0;
    }
    int JaNeinFrageMitIcon(Tisch& t, int icon, const std::string&, const std::string&) override {
        const int art = icon == 13 ? NeunenEinwurf : icon == 16 ? KoenigeEinwurf : icon == 15 ? ArmutEinwurf : 0;
        return art != 0 && ComputerWirftEin(t, 1, art) ? -1 : 0;
    }
    int SoloFrageStellen(const Tisch&, const std::string&) override {
        // The choice weighs the solos in the deal itself; the dialog's answer
        // alone fixes the one it takes.
        const auto blatt = tisch->Spielblatt;
        const int spielart = tisch->Spielart;
        soloTyp = computer->SoloWaehlen(*tisch, 1);
        tisch->Spielblatt = blatt;
        MaskenAufbauen(*tisch);
        tisch->Spielart = spielart;
        return soloTyp > 0 ? 6 : 0;
    }
    int SoloDialog(Tisch&) override { return soloTyp; }
    int HochzeitDialog(const Tisch&) override { return computer->HochzeitEntscheiden(*tisch, 1); }

    void KarteAufTisch(const Tisch& t, int slot) override {
        const Kartenplatz& k = t.Platz(slot);
        karten.push_back({k.Besitzer, k.Kartencode, t.Zensus.Regelcode});
        // The parties of a game that stops before its settlement, as they
        // stood when the last card was played.
        if (static_cast<int>(karten.size()) == t.Kartenzahl)
            for (int sitz = 1; sitz <= 4; ++sitz) parteienAmEnde[sitz] = t.Spieler[sitz].Partei;
    }
    void SonderpunktGewertet(const Tisch& t, int sitz, int art, int wert) override {
        punkte.push_back({t.FertigeStiche + 1, sitz, art, wert});
    }
    void AnsageGemacht(const Tisch& t, int sitz, int art, int gebot) override {
        ansagen.push_back({t.FertigeStiche, sitz, art, gebot});
    }
};

void Zeichenkette(std::string& o, const std::string& s) {
    o += '"';
    for (const unsigned char c : s) {
        if (c == '"' || c == '\\') {
            o += '\\';
            o += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            o += buf;
        } else {
            o += static_cast<char>(c);
        }
    }
    o += '"';
}

// The number in decimal, as std::to_string writes it.
void Zahl(std::string& o, int v) {
    char buf[16];
    const auto [ende, fehler] = std::to_chars(buf, buf + sizeof buf, v);
    o.append(buf, ende);
}

void Feld(std::string& o, const char* name) {
    if (o.size() > 1) o += ',';
    o += '"';
    o += name;
    o += "\":";
}

}  // namespace

std::string SimspielJson(const Simspiel& s) {
    std::string o = "{";
    auto zahl = [&](const char* name, int v) {
        Feld(o, name);
        o += std::to_string(v);
    };
    zahl("game", s.Nummer);
    zahl("vorhand", s.Vorhand);
    zahl("kartenzahl", s.Kartenzahl);
    zahl("spielart", s.Spielart);
    Feld(o, "solo");
    o += s.Solo != 0 ? "true" : "false";
    zahl("solist", s.Solist);
    Feld(o, "regeln");
    o += "{\"HerzZehn\":" + std::to_string(s.HerzZehn) + ",\"Joker\":" + std::to_string(s.Joker) +
         ",\"Scharfer_Lumo\":" + std::to_string(s.Scharfer_Lumo) + ",\"Zwei_Schweine\":" +
         std::to_string(s.Zwei_Schweine) + ",\"Supersau\":" + std::to_string(s.Supersau) + "}";
    Feld(o, "deal");
    o += '[';
    for (int sitz = 1; sitz <= 4; ++sitz) {
        if (sitz > 1) o += ',';
        o += '[';
        for (std::size_t i = 0; i < s.Blatt[sitz].size(); ++i) {
            if (i) o += ',';
            o += std::to_string(s.Blatt[sitz][i]);
        }
        o += ']';
    }
    o += ']';
    Feld(o, "parteien");
    o += '[' + std::to_string(s.Parteien[1]) + ',' + std::to_string(s.Parteien[2]) + ',' +
         std::to_string(s.Parteien[3]) + ',' + std::to_string(s.Parteien[4]) + ']';
    Feld(o, "tricks");
    o += '[';
    for (std::size_t i = 0; i < s.Stiche.size(); ++i) {
        const Simstich& st = s.Stiche[i];
        if (i) o += ',';
        o += "{\"leader\":" + std::to_string(st.Ausspieler) + ",\"cards\":[";
        for (std::size_t k = 0; k < st.Karten.size(); ++k) {
            if (k) o += ',';
            o += '[' + std::to_string(st.Karten[k].Sitz) + ',' + std::to_string(st.Karten[k].Code) + ',';
            Zeichenkette(o, st.Karten[k].Regel);
            o += ']';
        }
        o += "],\"winner\":" + std::to_string(st.Gewinner) + ",\"eyes\":" + std::to_string(st.Augen) + '}';
    }
    o += ']';
    Feld(o, "sonderpunkte");
    o += '[';
    for (std::size_t i = 0; i < s.Sonderpunkte.size(); ++i) {
        const Simsonderpunkt& p = s.Sonderpunkte[i];
        if (i) o += ',';
        o += "{\"trick\":" + std::to_string(p.Stich) + ",\"seat\":" + std::to_string(p.Sitz) +
             ",\"art\":" + std::to_string(p.Art) + ",\"wert\":" + std::to_string(p.Wert) + '}';
    }
    o += ']';
    for (const auto& [name, wert] : s.Felder) {
        if (o.size() > 1) o += ',';
        Zeichenkette(o, name);
        o += ':' + wert;
    }
    o += '}';
    return o;
}

struct Simulation::Teile {
    explicit Teile(std::uint64_t saat) : zufall(saat) {}
    SaatZufall zufall;
    Zeit zeit;
    Ton ton;
    Erklaerung erklaerung;
    Netz netz;
    Beobachter anzeige;
    Tisch t;
    int spiel = 0;
    bool begonnen = false;
    std::deque<Simspiel> warteschlange;  // records not yet handed out, in order
};

Simulation::Simulation(std::uint64_t saat, Computerspieler& computer) : teile_(std::make_unique<Teile>(saat)) {
    Teile& p = *teile_;
    p.t.ports = Ports{&p.zufall, &p.zeit, &p.ton, &p.anzeige, &p.erklaerung, &p.netz, &computer};
    p.anzeige.tisch = &p.t;
    p.anzeige.computer = &computer;
}

Simulation::~Simulation() = default;

Tisch& Simulation::tisch() { return teile_->t; }

Simspiel Simulation::SpielSpielen() {
    Teile& p = *teile_;
    Tisch& t = p.t;
    if (p.warteschlange.empty()) {
        for (int s = 1; s <= 4; ++s) t.Mitspieler[s].IstComputer = -1;
        p.anzeige.Neu();
        // A new partie first and whenever one has ended; then the game start
        // deals (again after a throw-in) and, under automatic play, its move
        // loop plays the whole game. Every game starts from here, so no call
        // chain grows from one game to the next.
        const bool neuePartie = !p.begonnen || t.Folgeschritt == 2;
        p.begonnen = true;
        t.Folgeschritt = 0;
        t.Automatikbetrieb = 0;
        t.AutomatikFortsetzen = 0;
        if (neuePartie) {
            NeuePartieEinleiten(t);
            ++p.anzeige.partie;
        }
        t.Automatikbetrieb = -1;
        SpielStarten(t);
        // The loop only guards against a move loop that stops early.
        for (int versuch = 0; versuch < 4 && t.FertigeStiche < t.Kartenzahl / 4 && t.Folgeschritt == 0; ++versuch) {
            t.Automatikbetrieb = -1;
            SpielWeiterfuehren(t);
        }

        Simspiel s = Aufnahme(t, p.anzeige.blatt, KeinEinwurf);
        // The cards seen are taken over into the record; Neu() empties the list.
        std::vector<Simkarte>& karten = p.anzeige.karten;
        // A settled game logs the parties its settlement counted (a marriage may
        // find its partner in the last trick, or none at all); a game that
        // stopped early those of its last card.
        const bool abgerechnet = t.Folgeschritt != 0;
        if (abgerechnet)
            s.Parteien = t.Abrechnung.Parteien;
        else if (static_cast<int>(karten.size()) == t.Kartenzahl)
            s.Parteien = p.anzeige.parteienAmEnde;
        // The settlement may already have cleared the trick count; the cards seen
        // and the trick log remain.
        const int stiche = std::min(static_cast<int>(karten.size() / 4), t.Kartenzahl / 4);
        s.Stiche.reserve(static_cast<std::size_t>(std::max(stiche, 0)));
        for (int k = 1; k <= stiche; ++k) {
            Simstich& st = s.Stiche.emplace_back();
            st.Ausspieler = t.Protokoll[k].ProtokollAusspieler;
            st.Gewinner = t.Protokoll[k].ProtokollGewinner;
            st.Karten.reserve(4);
            for (int i = 0; i < 4; ++i) {
                Simkarte& c = karten[static_cast<std::size_t>((k - 1) * 4 + i)];
                st.Augen += AugenVon(c.Code);
                st.Karten.push_back(std::move(c));
            }
        }
        s.Sonderpunkte = p.anzeige.punkte;
        // A settled game leaves its next step; its values stay until the next settlement.
        PartieFelder(s, t, p.anzeige.partie, abgerechnet ? t.Abrechnung.Spielnummer : t.Spielnummer,
                     p.anzeige.ansagen, abgerechnet);
        // A thrown-in deal is a game of the log, before the one that was played.
        if (p.anzeige.eingeworfen.empty()) {
            s.Nummer = ++p.spiel;
            return s;
        }
        for (Simspiel& e : p.anzeige.eingeworfen) p.warteschlange.push_back(std::move(e));
        p.warteschlange.push_back(std::move(s));
    }
    Simspiel s = std::move(p.warteschlange.front());
    p.warteschlange.pop_front();
    s.Nummer = ++p.spiel;
    return s;
}

namespace {

// The record of the deal in place: contract, rules, hands after the deal, and
// the game start's keys of the log line.
Simspiel Aufnahme(const Tisch& t, const std::array<std::vector<int>, 5>& blatt, int einwurf) {
    Simspiel s;
    s.Vorhand = t.Vorhandspieler;
    s.Kartenzahl = t.Kartenzahl;
    s.HerzZehn = t.Regeln.HerzZehn;
    s.Joker = t.Regeln.Joker;
    s.Scharfer_Lumo = t.Regeln.Scharfer_Lumo;
    s.Zwei_Schweine = t.Regeln.Zwei_Schweine;
    s.Supersau = t.Regeln.Supersau;
    s.Blatt = blatt;
    s.Spielart = t.Spielart;
    s.Solo = t.SoloSpiel;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        s.Parteien[sitz] = t.Spieler[sitz].Partei;
        if (t.Spieler[sitz].Partei == Solist) s.Solist = sitz;
    }
    // The deal's four keys and the partie's five or six.
    s.Felder.reserve(10);
    static const char* const einwuerfe[4] = {"null", "\"Neunen\"", "\"Koenige\"", "\"Armut\""};
    s.Felder.emplace_back("eingeworfen", einwuerfe[(einwurf >= 1 && einwurf <= 3) ? einwurf : 0]);
    const bool hochzeit = t.HochzeitAktiv == -1;
    std::string h;
    h.reserve(64);
    h += "{\"spieler\":";
    Zahl(h, hochzeit ? t.HochzeitWahl[1] : 0);
    h += ",\"bedingung\":";
    Zahl(h, hochzeit ? t.HochzeitBedingung : 0);
    h += ",\"klaerungsstich\":";
    Zahl(h, hochzeit ? t.Klaerungsstich : 0);
    h += '}';
    s.Felder.emplace_back("hochzeit", std::move(h));
    s.Felder.emplace_back("schweine", std::to_string(t.Schweinebesitzer));
    s.Felder.emplace_back("supersau", std::to_string(t.Supersaubesitzer));
    return s;
}

void Liste(std::string& o, const std::array<int, 5>& w) {
    for (int sitz = 1; sitz <= 4; ++sitz) {
        o += sitz == 1 ? '[' : ',';
        Zahl(o, w[sitz]);
    }
    o += ']';
}

// Four small totals fit into the string itself.
std::string Liste(const std::array<int, 5>& w) {
    std::string o;
    Liste(o, w);
    return o;
}

// The partie's keys of the log line: the partie and game number, the
// announcements, the settlement (null for a deal that was not settled) and
// each seat's total after the game.
void PartieFelder(Simspiel& s, const Tisch& t, int partie, int spielnummer, const std::vector<Simansage>& ansagen,
                  bool abgerechnet) {
    s.Felder.emplace_back("partie", std::to_string(partie));
    s.Felder.emplace_back("spielnummer", std::to_string(spielnummer));
    std::string a;
    a.reserve(2 + 64 * ansagen.size());
    a += '[';
    for (const Simansage& n : ansagen) {
        if (a.size() > 1) a += ',';
        a += "{\"trick\":";
        Zahl(a, n.Stich);
        a += ",\"seat\":";
        Zahl(a, n.Sitz);
        a += ",\"art\":";
        if (n.Art == 0) {
            a += "\"Limit\",\"stufe\":";
            Zahl(a, n.Gebot);
        } else {
            a += n.Art == 1 ? "\"Kontra\"" : "\"Re\"";
        }
        a += '}';
    }
    a += ']';
    s.Felder.emplace_back("ansagen", std::move(a));
    std::array<int, 5> gesamt{};
    for (int sitz = 1; sitz <= 4; ++sitz) gesamt[sitz] = t.Mitspieler[sitz].Gesamtpunkte;
    if (!abgerechnet) {
        s.Felder.emplace_back("ergebnis", "null");
        s.Felder.emplace_back("gesamt", Liste(gesamt));
        return;
    }
    const Abrechnungswerte& r = t.Abrechnung;
    std::string e;
    e.reserve(192);
    auto proPartei = [&](auto feld) {
        e += '{';
        for (int p = 1; p <= 3; ++p) {
            e += p > 1 ? ",\"" : "\"";
            Zahl(e, p);
            e += "\":";
            Zahl(e, feld(t.Parteien[p]));
        }
        e += '}';
    };
    e += "{\"augen\":";
    proPartei([](const Parteistand& p) { return p.ParteiAugen; });
    e += ",\"stiche\":";
    proPartei([](const Parteistand& p) { return p.ParteiStiche; });
    e += ",\"gewinner\":";
    Zahl(e, r.Gewinnerpartei);
    e += ",\"wert\":";
    Zahl(e, r.Spielwert);
    e += ",\"punkte\":";
    Liste(e, r.Punkte);
    e += ",\"doppelt\":";
    e += r.Doppelt != 0 ? "true" : "false";
    e += '}';
    s.Felder.emplace_back("ergebnis", std::move(e));
    // The totals as the end box showed them, before "&Neue Partie" cleared them.
    s.Felder.emplace_back("gesamt", Liste(r.Gesamtpunkte));
}

}  // namespace

}  // namespace dozo
