// The lead of a computer seat that believes some seat, possibly itself, to be
// the soloist: its own trump pull, its own priority list, then the same second
// look at a trump lead as the normal lead.
#include <string>

#include "computer/ausspiel.h"
#include "computer/ausspielhilfe.h"
#include "computer/erklaerung.h"
#include "computer/farbausspiel.h"
#include "computer/routinen.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace ausspiel;

int LangeFarbeOhneTrumpfAusspielen(Tisch& t);
int HochGegenSolistenAusspielen(Tisch& t);
int SolistStechenLassen(Tisch& t);

namespace {

const char* const kRoutine = "SoloAusspielWaehlen";

int AsSpielen(Tisch& t) { return AsAusspielen(t, t.AmZug); }
int KleinsteSingle(Tisch& t) { return KleinsteSingleAusspielen(t, t.AmZug); }
int Unstechbare(Tisch& t) { return UnstechbareHoechsteAusspielen(t, t.AmZug); }

const Listenplatz kListe[] = {
    {LangeFarbeOhneTrumpfAusspielen, "VH101",
     "Lange Farbe bei fleichlosem Solo ausspielen, bzw. zum Stehen bringen!"},
    {BlankeDolleAusspielen, "VH002", "blanke Dolle ausspielen!"},
    {AsSpielen, nullptr, nullptr},
    {KleinsteSingle, "VH007", "Warf kleinste Single!"},
    {Unstechbare, "VH003", "Höchste ausspielen, die keiner stechen kann!"},
    {Freispielen, "VH016", "Freispielen!"},
    {TrumpfVonObenZiehen, "VH017", "Trumpf von oben ziehen!"},
    {GegnerOhneTrumpfAusspielen, nullptr, nullptr},
    {FehlStattLetztemTrumpfAusspielen, "VH019", "Besser Fehl als letzten Trumpf ausspielen!"},
    {MittlerenTrumpfAusspielen, "VH020", "Mit mittelmäßigen Trumpf vom Stich gehen!"},
    {KleineZiehenGrosse, "VH021", "Die Kleinen ziehen die Großen!"},
    {LangeFarbeAusspielen, "VH022", "Lange Farbe ausspielen!"},
    {HochGegenSolistenAusspielen, "VH113", "Hoch gegen Solisten ausspielen!"},
    {SolistStechenLassen, "VH114", "Der Solist soll die ausgespielte Farbe stechen!"},
    {RelativZufaelligAusspielen, "VH023", "Relativ zufällig ausspielen!"},
};

// The first seat in seat order that s believes to be the soloist; 0 none.
int ErsterSolist(const Tisch& t, int s) {
    for (int i = 1; i <= 4; ++i)
        if (PV(t, s, i) == Solist) return i;
    return 0;
}

}  // namespace

int SoloAusspielWaehlen(Tisch& t) {
    const int s = t.AmZug;
    AusspielTitelZuruecksetzen(t, kRoutine);

    int karte = 0;
    if (KannFarbeAbziehen(t, s, t.Spielart) == -1 && t.Zensus.FremdeTruempfe > 0) {
        // The lowest trump that still beats everything outside.
        const int v = RangDer(t, HoechsteFremdeFinden(t, s, t.Spielart));
        karte = NiedrigsteHoehereFinden(t, s, t.Spielart, v - 1);
        if (karte > 0)
            Erklaeren(t, Kanal::Titel, kRoutine, "VH100", "Ziehe Trumpf > von oben < !  Kann Trumpf abziehen!?!");
    } else {
        karte = ListeFragen(t, kRoutine, kListe);
    }
    if (karte <= 0) {
        karte = ZufallskarteWaehlen(t);
        if (t.FertigeStiche < t.ProSitz() - 1)
            Erklaeren(t, Kanal::Box, kRoutine, "",
                      "Bin ratlos beim AUSSPIEL !   Erbitte entsprechende Datei mit dem gespeicherten Spiel!");
        t.Zensus.Regelcode.clear();
    }
    return AusspielVerfeinern(t, karte);
}

int LangeFarbeOhneTrumpfAusspielen(Tisch& t) {
    const int s = t.AmZug;
    if (t.Spielart != 8) return 0;
    // The long suit is the soloist's own, remembered by its solo choice in
    // this game; it means nothing to the seats playing against it.
    if (t.Spieler[s].Partei != Solist) return 0;
    const int c = t.Wissen.LangfarbeOhneTrumpf;
    if (c < 1 || c > 4 || HatFarbe(t, s, c) != -1) return 0;
    const int oben = KarteMitRangFinden(t, s, c, t.Wissen.Lage[static_cast<std::size_t>(c)].HoechsteImSpiel);
    if (t.Wissen.FarbeAngespielt[c] >= 1) return oben;
    // Both aces and a ten make 2304 in the order of the game without trump.
    if (RangSummeBilden(t, s, c) >= 2304) return oben;
    return NiedrigsteKarteFinden(t, s, c);
}

int HochGegenSolistenAusspielen(Tisch& t) {
    const int s = t.AmZug;
    const int solist = ErsterSolist(t, s);
    if (solist == 0 || solist == s) return 0;
    for (int j = 4; j >= 1; --j) {
        if (!IstFehlfarbe(t, j) || HatFarbe(t, s, j) != -1) continue;
        const Farblage& l = t.Wissen.Lage[static_cast<std::size_t>(j)];
        if (RangDer(t, l.EigeneHoechste) >= l.HoechsteImSpiel) return l.EigeneHoechste;
    }
    return 0;
}

int SolistStechenLassen(Tisch& t) {
    const int s = t.AmZug;
    const int solist = ErsterSolist(t, s);
    if (solist == 0 || solist == s) return 0;
    for (int j = 4; j >= 1; --j) {
        if (!IstFehlfarbe(t, j) || t.Wissen.FarbeFrei[s][solist][j] == 0 || HatFarbe(t, s, j) != -1) continue;
        const Farblage& l = t.Wissen.Lage[static_cast<std::size_t>(j)];
        if (solist != Hinterhand(s) || l.FremdeAnzahl != 0 || l.EigeneAnzahl == 1) return l.EigeneHoechste;
        // The soloist sits last and nobody else holds the suit: leading it
        // would only let the soloist ruff in peace, so such a suit is never
        // led by this rule.
    }
    return 0;
}

}  // namespace dozo
