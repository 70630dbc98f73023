#include "computer/karte.h"

#include <array>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "computer/erklaerung.h"
#include "computer/routinen.h"
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/bedienen.h"
#include "game/programmtexte.h"
#include "game/stich.h"
#include "game/tisch.h"

namespace dozo {

namespace {

bool IstKaroAs(const Kartenplatz& p) { return p.Kartencode == KaroAsCode && p.Farbklasse == 1; }

// Pig order for every Karo ace in the seat's hand (sitz 1..4) or in all hands
// (sitz 0) whose order is `von`; returns how many changed.
int KaroAsseUmstufen(Tisch& t, int sitz, int von, int auf) {
    int n = 0;
    const int erster = sitz == 0 ? 1 : t.ErsterSlot(sitz);
    const int letzter = sitz == 0 ? t.Kartenzahl : t.LetzterSlot(sitz);
    for (int i = erster; i <= letzter; ++i) {
        Kartenplatz& p = t.Platz(i);
        if (p.Kartenort == ImBlatt && IstKaroAs(p) && p.Rangwert == von) {
            p.Rangwert = auf;
            ++n;
        }
    }
    return n;
}

int KaroAsseZaehlen(const Tisch& t, int sitz, int rang) {
    int n = 0;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (p.Kartenort == ImBlatt && IstKaroAs(p) && p.Rangwert == rang) ++n;
    }
    return n;
}

// The one Karo ace of the seat with order `von`, when it holds exactly one.
void EinzigesKaroAsUmstufen(Tisch& t, int sitz, int von, int auf) {
    if (KaroAsseZaehlen(t, sitz, von) == 1) KaroAsseUmstufen(t, sitz, von, auf);
}

void StichfuechseAnheben(Tisch& t) {
    for (int k = 1; k <= t.StichKartenzahl && k <= 4; ++k) {
        const int slot = t.StichKarten[k];
        if (slot < 1) continue;
        Kartenplatz& p = t.Platz(slot);
        if (IstKaroAs(p) && p.Rangwert == 32) p.Rangwert = SchweinRang;
    }
}

bool PigsGelten(const Tisch& t) {
    return t.SoloSpiel == 0 || (t.SoloSpiel == -1 && t.Spielart == 1 && t.Regeln.Schweine_b_TrSolo != 0);
}

// The number a failure shows in its box, after the run-time error numbers
// of the system the messages come from.
int FehlerNummer(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const std::out_of_range&) {
        return 9;
    } catch (const std::length_error&) {
        return 9;
    } catch (const std::overflow_error&) {
        return 6;
    } catch (const std::range_error&) {
        return 6;
    } catch (const std::bad_alloc&) {
        return 7;
    } catch (...) {
        return 5;
    }
}

// Runs one step of the decision. Outside explanation mode a failure is
// absorbed: the box appears and the decision goes on with the next step. In
// explanation mode the failure is not absorbed and leaves the decision.
template <class F>
auto Schritt(Tisch& t, F f) -> decltype(f()) {
    using Ergebnis = decltype(f());
    if (t.Erklaerungsmodus()) return f();
    try {
        return f();
    } catch (...) {
        t.ports.anzeige->Programmfehler(t, ProgrammfehlerText(t, FehlerNummer(std::current_exception())));
    }
    if constexpr (!std::is_void_v<Ergebnis>) return Ergebnis{};
}

bool SoloVermutet(const Tisch& t, int s) {
    for (int i = 1; i <= 4; ++i)
        if (t.Wissen.ParteiVermutung[s][i] == Solist) return true;
    return false;
}

int Waehlen(Tisch& t, const Kartenroutinen& r) {
    const int s = t.AmZug;
    if (SoloVermutet(t, s)) return t.StichKartenzahl == 0 ? r.SoloAusspiel(t) : SoloFolgekarteWaehlen(t, r);
    return t.StichKartenzahl == 0 ? r.Ausspiel(t) : FolgekarteWaehlen(t, r);
}

bool CensusLeer(const Tisch& t) {
    for (int c = 1; c <= 7; ++c)
        if (t.Wissen.Lage[c].NochImSpiel != 0) return false;
    return true;
}

}  // namespace

void SchweineSichtSetzen(Tisch& t) {
    const int s = t.AmZug;
    const Spielregeln& r = t.Regeln;
    if (!(r.Zwei_Schweine != 0 && t.Schweinebesitzer > 0)) {
        if (r.Stille_befoerderung != 0 && t.SoloSpiel == 0 && t.Supersaubesitzer > 0) {
            if (s == t.Supersaubesitzer) {
                t.Schweinebesitzer = s;
                EinzigesKaroAsUmstufen(t, s, 32, SchweinRang);
            } else {
                t.Schweinebesitzer = t.Supersaubesitzer;
                EinzigesKaroAsUmstufen(t, t.Supersaubesitzer, SchweinRang, 32);
            }
        }
        return;
    }
    if (!PigsGelten(t)) return;
    bool gezeigt = false;
    for (int i = 1; i <= 4; ++i) gezeigt = gezeigt || t.Spieler[i].SchweineGezeigt > 0;
    if (r.Schweine_ansagen != 0) {
        KaroAsseUmstufen(t, 0, 32, SchweinRang);
        StichfuechseAnheben(t);
    } else if (s == t.Schweinebesitzer) {
        KaroAsseUmstufen(t, s, 32, SchweinRang);
    } else if (gezeigt) {
        KaroAsseUmstufen(t, 0, 32, SchweinRang);
        StichfuechseAnheben(t);
    } else {
        KaroAsseUmstufen(t, 0, SchweinRang, 32);
    }
}

void SchweinehirtErkennen(Tisch& t) {
    const int s = t.AmZug;
    const Spielregeln& r = t.Regeln;
    if (r.Zwei_Schweine == 0 || r.Schweine_ansagen != 0) return;
    const bool karoSolo = t.SoloSpiel == -1 && t.Spielart == 1 && r.Schweine_b_TrSolo != 0 && t.Schweinebesitzer < 1;
    if (!(t.SoloSpiel == 0 || karoSolo)) return;
    int frei = 0;
    for (int i = 1; i <= 4; ++i) frei += t.Wissen.TrumpfFrei[s][i] == -1 ? 1 : 0;
    if (frei != 2) return;
    for (int i = 1; i <= 4; ++i) {
        if (i == s || KaroAsseZaehlen(t, i, 32) != 2) continue;
        t.Schweinebesitzer = i;
        KaroAsseUmstufen(t, i, 32, SchweinRang);
        Hinweisen(t, Kanal::Box, "ComputerkarteWaehlen", [&] {
            return "Spieler " + std::to_string(s) + " merkt, daß Spieler " + std::to_string(i) + "  ein Schweinehirt ist !!!";
        });
    }
}

void ZufallsfaktorWuerfeln(Tisch& t) {
    // The reset before every deal empties the census and every full decision
    // fills it, so an empty census marks the first decision of the game,
    // whichever seat and trick position it falls to.
    if (!CensusLeer(t)) return;
    t.Wissen.Risikolaune = static_cast<int>(t.ports.zufall->Rnd() * 100 + 1);
}

namespace {

// The trump census from the census of the trump class.
void TrumpfZensusAus(Tisch& t, const Klassenzensus& k) {
    const int s = t.AmZug;
    Entscheidungswerte& z = t.Zensus;
    auto& frei = t.Wissen.TrumpfFrei;
    z.TruempfeImSpiel = k.ImSpiel;
    if (z.TruempfeImSpiel == 0) {
        // Nothing of the last seat asked may stand for this one.
        z.EigeneTruempfe = 0;
        z.HoechsterTrumpf = 0;
        z.HoechsterFremdtrumpf = 0;
        z.FremdeTruempfe = 0;
        frei[s][s] = -1;
    } else {
        z.HoechsterTrumpf = k.HoechsterRang;
        // No foreign trump left means "none", never a value from an earlier decision.
        z.HoechsterFremdtrumpf = k.HoechsterFremderRang;
        z.EigeneTruempfe = k.Eigene;
        if (z.EigeneTruempfe == 0) frei[s][s] = -1;
        z.FremdeTruempfe = z.TruempfeImSpiel - z.EigeneTruempfe;
    }

    if (z.FremdeTruempfe == 0) {
        for (int i = 1; i <= 4; ++i)
            if (i != s) frei[s][i] = -1;
        return;
    }
    const int hirt = t.Schweinebesitzer;
    if (hirt < 1 || hirt > 4 || hirt == s) return;
    // Every trump that is not the seat's own is one of the holder's raised
    // pigs: then the other two seats hold no trump.
    if (z.EigeneTruempfe + KaroAsseZaehlen(t, hirt, SchweinRang) != z.TruempfeImSpiel) return;
    for (int i = 1; i <= 4; ++i) {
        if (i == s || i == hirt) continue;
        frei[s][i] = -1;
        Hinweisen(t, Kanal::Box, "ComputerkarteWaehlen", [&] {
            return " Ich, Spieler (" + std::to_string(s) + ") weiß jetzt, daß Spieler " + std::to_string(i) +
                   " kein Trumpf hat, weil ich alle Trümpfe ggf. außer den Schweinen habe, und Spieler " +
                   std::to_string(i) + " kein Schweinehirt ist!";
        });
    }
}

void FarbZensusAus(Tisch& t, const Klassenzensen& klassen) {
    const int s = t.AmZug;
    auto& frei = t.Wissen.FarbeFrei;
    for (int c = 1; c <= 7; ++c) {
        Farblage& l = t.Wissen.Lage[c];
        const Klassenzensus& k = klassen[static_cast<std::size_t>(c)];
        l.EigeneHoechste = k.Wertvollste;
        l.EigeneNiedrigste = k.Billigste;
        l.NochImSpiel = k.ImSpiel;
        if (l.NochImSpiel == 0) {
            // An exhausted class: no count or order of an earlier seat stays.
            l.FremdeAnzahl = 0;
            l.EigeneAnzahl = 0;
            l.HoechsteImSpiel = 0;
            frei[s][s][c] = -1;
            continue;
        }
        l.HoechsteImSpiel = k.HoechsterRang;
        l.EigeneAnzahl = k.Eigene;
        l.FremdeAnzahl = l.NochImSpiel - l.EigeneAnzahl;
    }
    for (int c = 1; c <= 4; ++c) {
        if (c == t.Spielart || t.Wissen.Lage[c].FremdeAnzahl != 0) continue;
        for (int i = 1; i <= 4; ++i)
            if (i != s) frei[s][i][c] = -1;
    }
}

}  // namespace

void TrumpfZensusErheben(Tisch& t) { TrumpfZensusAus(t, KlasseErheben(t, t.AmZug, t.Spielart)); }

void FarbZensusErheben(Tisch& t) { FarbZensusAus(t, KlassenErheben(t, t.AmZug)); }

int FolgekarteWaehlen(Tisch& t, const Kartenroutinen& r) {
    const int s = t.AmZug;
    t.Zensus.Stichfuehrer = TeilstichAuswerten(t);
    t.Zensus.Stichwert = StichAugenZaehlen(t);
    const int farbe = t.AngespielteFarbe;
    const bool hat = HatFarbe(t, s, farbe) == -1;
    if (farbe == t.Spielart) return hat ? r.TrumpfBedienen(t) : r.Abwerfen(t);
    if (hat) return r.Bedienen(t);
    if (t.Wissen.TrumpfFrei[s][s] != -1) {
        const int karte = r.StechenOderAbwerfen(t);
        if (karte > 0) return karte;
    }
    const int karte = r.Abwerfen(t);
    if (karte > 0)
        Hinweisen(t, Kanal::Box, "FolgekarteWaehlen",
                  "Werfe ab, weil ich in  S t e c h e n  o d e r  A b w e r f e n  keine Antwort gefunden habe!?");
    return karte;
}

int SoloFolgekarteWaehlen(Tisch& t, const Kartenroutinen& r) { return FolgekarteWaehlen(t, r); }

std::string ProgrammfehlerText(const Tisch& t, int nummer) {
    const std::string& nl = Zeilenumbruch;
    return "Im Programm ist ein Fehler (Nr. " + std::to_string(nummer) + ") aufgetreten!" + nl +
           "Dieser Fehler wird nun selbständig behoben, so daß Sie die Partie fortsetzen können." + nl +
           "Wir (die Autoren) bitten Sie jedoch, uns über diesen Fehler" + nl +
           "sofort zu verständigen. Je eher wir von diesen Fehler erfahren," + nl +
           "desto schneller können wir ihn beseitigen." + nl +
           "Um uns dieses zu ermöglichen ist es jedoch erforderlich, daß Sie die Partie abspeichern (Befehl 'Partie "
           "speichern' im Menü 'Spiel') und uns die Diskette zukommen lassen. " +
           "Für Ihre Mühe bedanken wir uns!";
}

int ComputerkarteWaehlen(Tisch& t, int flag) {
    // Made once: the six function wrappers need not be built and torn down
    // at every decision.
    static const Kartenroutinen standard;
    return ComputerkarteWaehlen(t, flag, standard);
}

int ComputerkarteWaehlen(Tisch& t, int flag, const Kartenroutinen& routinen) {
    const int s = t.AmZug;
    if (s < 1 || s > 4) return 0;
    Schritt(t, [&] { SchweineSichtSetzen(t); });
    Schritt(t, [&] { SchweinehirtErkennen(t); });
    if (flag != 0) return 0;

    const Maskenzeit masken(t);
    t.Zensus.Regelcode.clear();
    Schritt(t, [&] { ZufallsfaktorWuerfeln(t); });
    // One census of the classes serves both: the trump class of a suit game
    // is one of them, and neither step changes what the other reads.
    Klassenzensen klassen{};
    bool erhoben = false;
    Schritt(t, [&] {
        klassen = KlassenErheben(t, s);
        erhoben = true;
        const int trumpf = t.Spielart;
        TrumpfZensusAus(t, trumpf >= 1 && trumpf <= 7 ? klassen[static_cast<std::size_t>(trumpf)]
                                                      : KlasseErheben(t, s, trumpf));
    });
    Schritt(t, [&] {
        if (!erhoben) klassen = KlassenErheben(t, s);
        FarbZensusAus(t, klassen);
    });

    int karte = 0;
    {
        // Whatever the routines change in the deal, the trick or the seat to
        // move while they think is undone here, also when they fail.
        Vorausschau schutz(t, true);
        karte = Schritt(t, [&] { return Waehlen(t, routinen); });
    }
    if (!KarteErlaubt(t, karte)) {
        karte = ErsteErlaubteKarte(t);
        t.Zensus.Regelcode.clear();
    }
    return karte;
}

}  // namespace dozo
