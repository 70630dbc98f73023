// The special points of a trick. They are credited by the true parties; what
// the table says depends on what it shows, so a capture between seats whose
// parties are not both shown is only announced as possible.
#include "game/sonderpunkte.h"

#include <string>

#include "game/stich.h"
#include "game/zug.h"

namespace dozo {

using namespace zug;

namespace {

// Kinds passed to IconSetzen, SonderpunktGewertet and the trick log, so one value names both the
// icon and the kind of point. The provisional kinds mark a capture that the table can only call
// possible.
enum Icon : int {
    FuchsImStich = 2,  // provisional caught fox; also the fox in the last trick
    GefangenerFuchs = 3,
    Karlchen = 4,
    Dozorudizo = 10,
    DolleImStich = 14,  // provisional caught Dolle
    Herzstich = 17,
    GefangeneDolle = 18,
};

// Order value that marks a card as the Karlchen. Both Karlchen checks compare Rangwert against it.
constexpr int KarlchenRang = 0x4000;

// Evaluates one complete trick for its winner W. Every check reads the four trick cards through
// t.StichKarten, and every credit, icon, clip, box and log entry goes to seat W.
struct Wertung {
    Tisch& t;
    int W;

    bool StillesSolo() const { return t.StilleHochzeit != 0; }

    // A silent solo keeps every point but the Dozorudizo from being credited.
    void Gutschreiben(int art, int punkte) {
        // Zero points credit nothing, so a check can pass 0 when only a partner's card was caught
        // and still go on to the provisional announcement.
        if (StillesSolo() || punkte <= 0) return;
        t.Spieler[W].Sonderpunkte += punkte;
        t.ports.anzeige->SonderpunktGewertet(t, W, art, punkte);
    }
    // Assigns the trick's single log slot, so a later point in the same trick replaces an earlier
    // one in the log.
    void Protokollieren(int art, int wert) {
        t.Protokoll[AktuellerStich(t)].ProtokollSonderpunkte = {0, W, art, wert};
    }
    int Icon(int art) { return IconSetzen(t, W, art); }
    // A provisional icon names the seat whose card was caught.
    void VorlaeufigesIcon(int art, int besitzer) {
        // IconSetzen returns the icon's place. Only places 1 to 32 index Symbolliste, so any other
        // return leaves the icon without an owner.
        const int platz = Icon(art);
        if (platz >= 1 && platz <= 32) t.Symbolliste[static_cast<std::size_t>(platz)].Sitz = besitzer;
    }
    // A point announced as certain: the count first (it always waits), then the
    // point's clip, which waits only when no box follows.
    void Ansage(int punkte, int clip) {
        // Clip 12 announces two points and 13 announces one.
        Sprechen(t, punkte == 2 ? 12 : 13, true);
        Sprechen(t, clip, t.Einst.Boxen != -1);
    }
    // text() builds the box's text, only when boxes are shown and read.
    template <class Text>
    void Box(int icon, const char* titel, Text&& text) {
        // Boxes appear only when Einst.Boxen is -1. Without texts the box still shows, with an
        // empty title and text, and text() is never called.
        if (t.Einst.Boxen != -1) return;
        Anzeige& a = *t.ports.anzeige;
        if (a.ZeigtTexte())
            a.InfoMitTitel(t, icon, titel, text());
        else
            a.InfoMitTitel(t, icon, "", "");
    }

    std::string NamensForm() const { return W == 1 ? "Sie" : Name(t, W); }
    std::string ParteiForm(bool mitFuer) const {
        // A party that is neither Re nor Kontra falls through to the soloist wording.
        switch (t.Spieler[W].Partei) {
            case KontraPartei: return "die Kontra-Partei";
            case RePartei: return "die Re-Partei";
        }
        if (W == 1) return "Sie als Solospieler";
        return mitFuer ? "für den Solospieler" : "den Solospieler";
    }
    std::string NameOderPartei(bool mitFuer) const {
        // When ParteienBekannt is -1 the text names the party instead of the seat.
        return t.ParteienBekannt == -1 ? ParteiForm(mitFuer) : NamensForm();
    }
    // True only when both seats have shown their party. This decides between a certain
    // announcement and a provisional one.
    bool Gezeigt(int a, int b) const { return t.Spieler[a].GezeigtePartei != 0 && t.Spieler[b].GezeigtePartei != 0; }
    bool Gegner(int o) const { return t.Spieler[o].Partei != t.Spieler[W].Partei; }

    const Kartenplatz& Karte(int p) const { return t.Platz(t.StichKarten[p]); }
    const Kartenplatz& EigeneKarte() const { return Karte(t.Spieler[W].Stichposition); }
    // A fox is a card worth 11 whose suit class equals the game type's class.
    bool IstFuchs(const Kartenplatz& k) const { return k.Kartenaugen == 11 && k.Farbklasse == t.Spielart; }
    std::string FuerPartei() const {
        return t.Spieler[W].Partei == RePartei ? " für die Re-Partei." : " für die Kontra-Partei.";
    }
    bool ParteiBox() const { return t.Spieler[W].Partei == RePartei || t.Spieler[W].Partei == KontraPartei; }

    // Records W as the last and logged winner and adds the trick's points and one trick to W's
    // totals.
    void Buchfuehren() {
        t.LetzterGewinner = W;
        t.Protokoll[AktuellerStich(t)].ProtokollGewinner = W;
        t.Spieler[W].Stichaugen += StichAugenZaehlen(t);
        t.Spieler[W].GewonneneStiche += 1;
    }

    void DozorudizoWerten() {
        // In a solo the point counts only when Sopu_lumo_b_Solo is -1. A trick of 42 points earns
        // it, while a trick of 39 earns nothing.
        if (t.SoloSpiel != 0 && t.Regeln.Sopu_lumo_b_Solo != -1) return;
        if (StichAugenZaehlen(t) < 40) return;
        // Credited even during a silent solo.
        t.Spieler[W].Sonderpunkte += 1;
        t.ports.anzeige->SonderpunktGewertet(t, W, Dozorudizo, 1);
        Icon(Dozorudizo);
        Ansage(1, 19);
        Box(Dozorudizo, "Dozorudizo!", [&] { return "Sonderpunkt für " + NameOderPartei(false) + "."; });
    }

    void DolleWerten() {
        // Runs only for Spielart 1 to 4 with Sopu_Dollenschlag at -1. The winner's own Dolle never
        // counts, and a trick won with a pig counts no Dolle at all.
        if (t.Spielart < 1 || t.Spielart > 4 || t.Regeln.Sopu_Dollenschlag != -1) return;
        const bool mitSchwein = EigeneKarte().Rangwert == SchweinRang;
        bool gefunden = false, gezeigt = false;
        int punkt = 0, besitzer = 0;
        // The first opponent's Dolle sets punkt to 1 and ends the scan. A partner's Dolle is still
        // found but earns nothing. gezeigt is set if any found owner and W have both shown their
        // party.
        for (int p = 1; p <= 4; ++p) {
            const Kartenplatz& k = Karte(p);
            const int o = k.Besitzer;
            if (k.Rangwert != DolleRang || o == W) continue;
            if (mitSchwein) {
                if (t.Erklaerungsmodus())
                    t.ports.erklaerung->Meldung(Kanal::Box, "SonderpunkteWerten", "",
                                                "Gewinner schlug Dolle mit Schwein! Daher kein Sonderpunkt möglich "
                                                "für den Gewinner des Stichs! Weitere Prüfung erfolgt hier daher "
                                                "nicht mehr.");
                continue;
            }
            gefunden = true;
            besitzer = o;
            if (Gezeigt(o, W)) gezeigt = true;
            if (Gegner(o)) {
                punkt = 1;
                break;
            }
        }
        if (!gefunden) return;
        Gutschreiben(GefangeneDolle, punkt);
        // The credit follows the true parties, but unshown parties are announced only as possible,
        // with an icon naming the Dolle's owner. Shown parties with a partner's Dolle announce
        // nothing.
        if (!gezeigt) {
            Sprechen(t, 40, true);
            Box(DolleImStich, "Geschlagene Dolle im Stich!", [&] { return "Eventuell Sonderpunkt für " + Name(t, W) + "."; });
            VorlaeufigesIcon(DolleImStich, besitzer);
        } else if (punkt == 1) {
            Icon(GefangeneDolle);
            Protokollieren(GefangeneDolle, 1);
            Ansage(1, 46);
            Box(GefangeneDolle, "Gefangene Dolle!", [&] { return "1 Sonderpunkt für " + NameOderPartei(true) + "."; });
        }
    }

    // Takes at most two foxes of other seats. l counts the opponents' foxes and is the credit. n
    // counts the foxes whose owner and W have not both shown their party. For example, an
    // opponent's shown fox plus a partner's unshown fox give l = 1 and n = 1: the point is
    // announced as certain, and a provisional icon is added for the partner's fox.
    void FuechseWerten() {
        int l = 0, n = 0;
        bool einerGezeigt = false;
        std::array<int, 3> ungezeigt{};
        std::array<bool, 3> zaehlt{};
        int gefangen = 0;
        for (int p = 1; p <= 4 && gefangen < 2; ++p) {
            const Kartenplatz& k = Karte(p);
            if (!IstFuchs(k) || k.Besitzer == W) continue;
            ++gefangen;
            zaehlt[gefangen] = Gegner(k.Besitzer);
            if (zaehlt[gefangen]) ++l;
            if (Gezeigt(W, k.Besitzer))
                einerGezeigt = true;
            else
                ungezeigt[++n] = k.Besitzer;
        }
        Gutschreiben(GefangenerFuchs, l);
        // Once any fox's owners are shown, each opponent's fox gets an icon and a log entry
        // carrying the total l.
        if (einerGezeigt) {
            for (int i = 1; i <= gefangen; ++i)
                if (zaehlt[i]) {
                    Icon(GefangenerFuchs);
                    Protokollieren(GefangenerFuchs, l);
                }
            if (l == 1) {
                Ansage(1, 14);
                Box(GefangenerFuchs, "Gefangener Fuchs!", [&] { return "1 Sonderpunkt für " + ParteiForm(false) + "."; });
            } else if (l == 2) {
                Ansage(2, 15);
                Box(GefangenerFuchs, "Gefangene Füchse!", [&] { return "2 Sonderpunkte für " + ParteiForm(false) + "."; });
            }
        }
        if (n == 0) return;
        // Clip 39 is for two foxes and clip 20 for one. It waits only when no box follows.
        Sprechen(t, n == 2 ? 39 : 20, t.Einst.Boxen != -1);
        Box(FuchsImStich, n == 2 ? "Zwei Füchse im Stich!" : "Fuchs im Stich!", [&] {
            if (W == 1) return std::string(n == 2 ? "Eventuell Sonderpunkte für Sie." : "Eventuell ein Sonderpunkt für Sie.");
            return (n == 2 ? "Eventuell Sonderpunkte für " : "Eventuell ein Sonderpunkt für ") + Name(t, W) + ".";
        });
        for (int i = 1; i <= n; ++i) VorlaeufigesIcon(FuchsImStich, ungezeigt[i]);
    }

    void HerzstichWerten() {
        // Needs Sopu_Herzstich at -1 and all four cards of suit class 2. Kartenbild 2 switches the
        // clip and the title to the other wording.
        if (t.Regeln.Sopu_Herzstich != -1) return;
        for (int p = 1; p <= 4; ++p)
            if (Karte(p).Farbklasse != 2) return;
        const bool deutsch = t.Einst.Kartenbild == 2;
        Gutschreiben(Herzstich, 1);
        Icon(Herzstich);
        Protokollieren(Herzstich, 1);
        Ansage(1, deutsch ? 42 : 41);
        Box(Herzstich, deutsch ? "Rotstich!" : "Herzstich!", [&] { return "1 Sonderpunkt für " + NameOderPartei(true) + "."; });
    }

    void KarlchenWerten() {
        // Reached only in the last trick. The winner's own card must carry KarlchenRang, and
        // Sopu_karlchen must be nonzero.
        if (EigeneKarte().Rangwert != KarlchenRang || t.Regeln.Sopu_karlchen == 0) return;
        Gutschreiben(Karlchen, 1);
        Icon(Karlchen);
        Protokollieren(Karlchen, 1);
        int zahl = 1;
        // With Sopu_doppelkarlchen at -1, each further Karlchen from a non-opponent adds a point,
        // is logged with value 2 and sets zahl to 2.
        if (t.Regeln.Sopu_doppelkarlchen == -1)
            for (int p = 1; p <= 4; ++p) {
                const Kartenplatz& k = Karte(p);
                if (p == t.Spieler[W].Stichposition || k.Rangwert != KarlchenRang) continue;
                if (Gegner(k.Besitzer)) continue;
                Gutschreiben(Karlchen, 1);
                Icon(Karlchen);
                Protokollieren(Karlchen, 2);
                zahl = 2;
            }
        Sprechen(t, zahl == 2 ? 12 : 13, true);
        Sprechen(t, zahl == 2 ? 18 : 17, true);
        if (ParteiBox())
            Box(Karlchen, zahl == 2 ? "Doppel-Karlchen!" : "Karlchen Müller!",
                [&] { return (zahl == 2 ? "2 Sonderpunkte" : "1 Sonderpunkt") + FuerPartei(); });
    }

    void LetzterFuchsWerten() {
        const Kartenplatz& eigene = EigeneKarte();
        // Reached only in the last trick. The winner's own card must be a fox not raised to pig
        // rank, and Sopu_Fuchs must be -1.
        if (!IstFuchs(eigene) || eigene.Rangwert == SchweinRang || t.Regeln.Sopu_Fuchs != -1) return;
        Gutschreiben(FuchsImStich, 1);
        Icon(FuchsImStich);
        Protokollieren(FuchsImStich, 1);
        int zahl = 1;
        if (t.Regeln.Sopu_doppelfuchs == -1)
            for (int p = 1; p <= 4; ++p) {
                const Kartenplatz& k = Karte(p);
                if (p == t.Spieler[W].Stichposition || !IstFuchs(k) || Gegner(k.Besitzer)) continue;
                Gutschreiben(FuchsImStich, 1);
                // A silent solo credits nothing, so zahl stays 1 and the announcement speaks of
                // one point.
                if (!StillesSolo()) zahl = 2;
                Icon(FuchsImStich);
                Protokollieren(FuchsImStich, 1);
            }
        Sprechen(t, zahl == 2 ? 12 : 13, true);
        Sprechen(t, 16, true);
        if (ParteiBox())
            Box(FuchsImStich, zahl == 2 ? "Doppel-Fuchs im letzten Stich!" : "Fuchs im letzten Stich!",
                [&] { return (zahl == 2 ? "2 Sonderpunkte" : "1 Sonderpunkt") + FuerPartei(); });
    }
};

}  // namespace

void SonderpunkteWerten(Tisch& t) {
    // Runs only for a full trick whose winner AmZug holds a trick position. Otherwise the trick is
    // neither credited nor scored.
    if (t.StichKartenzahl != 4 || t.AmZug < 1 || t.AmZug > 4 || t.Spieler[t.AmZug].Stichposition == 0) return;
    Wertung w{t, t.AmZug};
    w.Buchfuehren();
    w.DozorudizoWerten();
    w.DolleWerten();
    // Dozorudizo and the Dolle are scored in any game. The other points are skipped in a solo or
    // when StilleHochzeit is 1.
    if (t.SoloSpiel == -1 || t.StilleHochzeit == 1) return;
    w.FuechseWerten();
    w.HerzstichWerten();
    if (LetzterStich(t)) {
        w.KarlchenWerten();
        w.LetzterFuchsWerten();
    }
}

}  // namespace dozo
