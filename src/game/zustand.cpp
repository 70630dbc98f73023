/*
 * Resets the table between games, clears the trick record, assigns parties from the club queens
 * dealt, and writes the table out as text for inspection. SpielZuruecksetzen puts the game's
 * fields back to their starting values, returns every card slot to the hand and then rebuilds the
 * hand masks. StichverlaufLoeschen clears the per-trick records but keeps ProtokollSchweine, which
 * only SpielZuruecksetzen sets back to zero. ParteienErmitteln adds up the club queens per seat
 * and derives each seat's party, and seat 1's shown party, from that count.
 */
#include <sstream>

#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

void SpielZuruecksetzen(Tisch& t) {
    t.Spielart = 1;
    t.Ansagefaktor = 1;
    t.AmZug = 0;
    t.FertigeStiche = 0;
    t.StichKartenzahl = 0;
    t.AngespielteFarbe = 0;
    t.Ausspieler = 0;
    t.LetzterAusspieler = 0;
    t.LimitAngesagt = 0;
    t.SoloSpiel = 0;
    t.StilleHochzeit = 0;
    t.HochzeitAktiv = 0;
    t.Klaerungsstich = 0;
    t.HochzeitBedingung = 0;
    // Read only once this game's clarifying trick has set it; an earlier
    // game's partner is not this game's.
    t.Hochzeitspartner = 0;
    t.ParteienBekannt = 0;
    t.Wissen.Solokandidat = 0;
    t.Schweinebesitzer = 0;
    t.Supersaubesitzer = 0;

    // StichverlaufLoeschen keeps this field, so it is cleared only here.
    for (int k = 1; k <= 12; ++k) t.Protokoll[k].ProtokollSchweine = 0;

    // The computer players' knowledge. FarbeFrei is cleared over every suit
    // class that is ever read (1..7), not only the plain suits.
    Computerwissen& w = t.Wissen;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            w.ParteiVermutung[i][j] = 0;
            w.TrumpfFrei[i][j] = 0;
            w.VermutungFest[i][j] = 0;
            for (int f = 1; f <= 7; ++f) w.FarbeFrei[i][j][f] = 0;
        }
        for (int f = 1; f <= 7; ++f) w.FehlAbwuerfe[i][f] = 0;
    }
    w.LangfarbeOhneTrumpf = 0;

    for (int p = 1; p <= 3; ++p) t.Parteien[p] = Parteistand{};

    for (int s = 1; s <= 4; ++s) {
        Spielerstand& st = t.Spieler[s];
        st.Limitgebot = 120;
        st.KreuzdamenGespielt = 0;
        st.GewonneneStiche = 0;
        st.Stichaugen = 0;
        st.KontraAngesagt = 0;
        st.ReAngesagt = 0;
        st.Sonderpunkte = 0;
        st.Stichposition = 0;
        st.Partei = 0;
        st.GezeigtePartei = 0;
        st.KreuzdamenImBlatt = 0;
        st.SchweineGezeigt = 0;
        t.StichKarten[s] = 0;
    }
    // MaskenAufbauen runs only after every slot is back in the hand.
    for (int i = 1; i <= 48; ++i) t.Platz(i).Kartenort = ImBlatt;
    MaskenAufbauen(t);
    for (int s = 2; s <= 4; ++s) t.Spieler[s].SoloGefragt = 0;
    for (int f = 1; f <= 7; ++f) {
        w.FarbeAngespielt[f] = 0;
        w.Lage[f] = Farblage{};
    }
    for (int s = 1; s <= 4; ++s)
        for (int a = 1; a <= 8; ++a) {
            // The solo estimates start at all tricks of the deal and 240; for example, Kartenzahl
            // 48 gives 12 tricks and 40 gives 10.
            w.SoloWertStiche[s][a] = t.Kartenzahl / 4;
            w.SoloWertAugen[s][a] = 240;
        }
}

void StichverlaufLoeschen(Tisch& t) {
    for (int k = 1; k <= 12; ++k) {
        Stichprotokoll& p = t.Protokoll[k];
        const int schweine = p.ProtokollSchweine;
        // Assigning a default record clears every field in one step; the saved ProtokollSchweine
        // is then put back.
        p = Stichprotokoll{};
        p.ProtokollSchweine = schweine;
    }
    t.HochzeitWahl[1] = 0;
    t.HochzeitWahl[2] = 0;
}

void ParteienErmitteln(Tisch& t) {
    std::array<int, 5> damen{};
    for (int s = 1; s <= 4; ++s) {
        for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i)
            if (t.Platz(i).Rangwert == KreuzdameRang) ++damen[s];
        // This adds to the count rather than setting it, so it relies on SpielZuruecksetzen having
        // zeroed the count first.
        t.Spieler[s].KreuzdamenImBlatt += damen[s];
    }
    // Only seat 1's shown party comes from its own queens. The other seats get a shown party here
    // only when seat 1 holds both queens, in which case they are shown as Kontra.
    if (damen[1] == 0) t.Spieler[1].GezeigtePartei = KontraPartei;
    if (damen[1] == 1) t.Spieler[1].GezeigtePartei = RePartei;
    if (damen[1] == 2) {
        t.Spieler[1].GezeigtePartei = Solist;
        for (int s = 2; s <= 4; ++s) t.Spieler[s].GezeigtePartei = KontraPartei;
    }
    for (int s = 1; s <= 4; ++s) {
        if (damen[s] == 0) t.Spieler[s].Partei = KontraPartei;
        if (damen[s] == 1) t.Spieler[s].Partei = RePartei;
        // Two or more queens make the seat the Solist and record it in StilleHochzeit. If several
        // seats qualify, the last one checked wins.
        if (damen[s] >= 2) {
            t.Spieler[s].Partei = Solist;
            t.StilleHochzeit = s;
            if (t.Erklaerungsmodus())
                t.ports.erklaerung->Meldung(Kanal::Box, "ParteienErmitteln", "",
                                            "Stelle ersteinmal ein Stilles Solo bei Spieler " +
                                                std::to_string(s) + " fest.");
        }
    }
}

// The output is one line of game state, then one line per seat listing each slot as [slot:code
// oPlace kClass rRank], then the four trick cards.
std::string Beschreibung(const Tisch& t) {
    std::ostringstream o;
    o << "Spielart " << t.Spielart << " Kartenzahl " << t.Kartenzahl << " AmZug " << t.AmZug
      << " Stiche " << t.FertigeStiche << " Stichkarten " << t.StichKartenzahl << "\n";
    for (int s = 1; s <= 4; ++s) {
        o << "Sitz " << s << " Partei " << t.Spieler[s].Partei << ":";
        for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i) {
            const Kartenplatz& p = t.Platz(i);
            o << " [" << i << ":" << p.Kartencode << " o" << p.Kartenort << " k" << p.Farbklasse << " r"
              << p.Rangwert << "]";
        }
        o << "\n";
    }
    o << "Stich:";
    for (int k = 1; k <= 4; ++k) o << " " << t.StichKarten[k];
    o << "\n";
    return o.str();
}

}  // namespace dozo
