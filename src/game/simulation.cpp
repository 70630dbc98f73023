// Whole games with every seat at the computer, recorded for the log.
#include "game/simulation.h"

#include <algorithm>
#include <cstdio>

#include "game/karten.h"
#include "game/regeln.h"
#include "game/spielen.h"
#include "game/tisch.h"

namespace dozo {

namespace {

// Sees every card reach the table and every special point credited; shows nothing.
class Beobachter : public Anzeige {
public:
    std::vector<Simkarte> karten;
    std::vector<Simsonderpunkt> punkte;

    void KarteAufTisch(const Tisch& t, int slot) override {
        const Kartenplatz& k = t.Platz(slot);
        karten.push_back({k.Besitzer, k.Kartencode, t.Zensus.Regelcode});
    }
    void SonderpunktGewertet(const Tisch& t, int sitz, int art, int wert) override {
        punkte.push_back({t.FertigeStiche + 1, sitz, art, wert});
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
};

Simulation::Simulation(std::uint64_t saat, Computerspieler& computer) : teile_(std::make_unique<Teile>(saat)) {
    Teile& p = *teile_;
    p.t.ports = Ports{&p.zufall, &p.zeit, &p.ton, &p.anzeige, &p.erklaerung, &p.netz, &computer};
}

Simulation::~Simulation() = default;

Tisch& Simulation::tisch() { return teile_->t; }

Simspiel Simulation::SpielSpielen() {
    Teile& p = *teile_;
    Tisch& t = p.t;
    const int nummer = ++p.spiel;

    // The deal, as the game start makes it; parties from the club queens.
    SpielregelnFestlegen(t);
    SpielZuruecksetzen(t);
    StichverlaufLoeschen(t);
    KartenMischen(t);
    KartenbesitzerSetzen(t);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, t.Spielart);
    HandSortieren(t, t.Spielart);
    ParteienErmitteln(t);
    t.Vorhandspieler = (nummer - 1) % 4 + 1;
    t.AmZug = t.Vorhandspieler;
    t.Hochzeitspartner = 0;
    t.BlattNeuGezeigt = 0;
    t.Netz.HochzeitBeantwortet = {};
    t.Folgeschritt = 0;
    for (int s = 1; s <= 4; ++s) t.Mitspieler[s].IstComputer = -1;
    t.Automatikbetrieb = -1;
    t.AutomatikFortsetzen = 0;

    Simspiel s;
    s.Nummer = nummer;
    s.Vorhand = t.Vorhandspieler;
    s.Kartenzahl = t.Kartenzahl;
    s.HerzZehn = t.Regeln.HerzZehn;
    s.Joker = t.Regeln.Joker;
    s.Scharfer_Lumo = t.Regeln.Scharfer_Lumo;
    s.Zwei_Schweine = t.Regeln.Zwei_Schweine;
    s.Supersau = t.Regeln.Supersau;
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) s.Blatt[sitz].push_back(t.Platz(i).Kartencode);

    p.anzeige.karten.clear();
    p.anzeige.punkte.clear();
    // One call plays the whole game under automatic play; the loop only
    // guards against a move loop that stops early.
    for (int versuch = 0; versuch < 4 && t.FertigeStiche < t.Kartenzahl / 4 && t.Folgeschritt == 0; ++versuch) {
        t.Automatikbetrieb = -1;
        SpielWeiterfuehren(t);
    }

    s.Spielart = t.Spielart;
    s.Solo = t.SoloSpiel;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        s.Parteien[sitz] = t.Spieler[sitz].Partei;
        if (t.Spieler[sitz].Partei == Solist) s.Solist = sitz;
    }
    const std::vector<Simkarte>& karten = p.anzeige.karten;
    // The settlement may already have cleared the trick count; the cards seen
    // and the trick log remain.
    const int stiche = std::min(static_cast<int>(karten.size() / 4), t.Kartenzahl / 4);
    for (int k = 1; k <= stiche; ++k) {
        Simstich st;
        st.Ausspieler = t.Protokoll[k].ProtokollAusspieler;
        st.Gewinner = t.Protokoll[k].ProtokollGewinner;
        for (int i = 0; i < 4; ++i) {
            const Simkarte& c = karten[static_cast<std::size_t>((k - 1) * 4 + i)];
            st.Karten.push_back(c);
            st.Augen += AugenVon(c.Code);
        }
        s.Stiche.push_back(std::move(st));
    }
    s.Sonderpunkte = p.anzeige.punkte;
    return s;
}

}  // namespace dozo
