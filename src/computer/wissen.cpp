#include "computer/wissen.h"

#include <array>
#include <string>

#include "computer/erklaerung.h"
#include "game/ablage.h"
#include "game/tisch.h"

namespace dozo {

namespace {

// What every observer may know for certain, before play adds anything.
void SichereParteien(Tisch& t) {
    auto& pv = t.Wissen.ParteiVermutung;
    for (int i = 1; i <= 4; ++i) {
        if (t.Spieler[i].KreuzdamenImBlatt == 2 || t.SoloSpiel == -1 || t.Klaerungsstich > 0) {
            for (int j = 1; j <= 4; ++j) pv[i][j] = t.Spieler[j].Partei;
            continue;
        }
        for (int j = 1; j <= 4; ++j)
            if (j == i || t.Spieler[j].KontraAngesagt != 0 || t.Spieler[j].ReAngesagt != 0)
                pv[i][j] = t.Spieler[j].Partei;
        // An announced marriage shows its holder as Re to everybody.
        if (t.HochzeitAktiv == -1)
            for (int j = 1; j <= 4; ++j)
                if (t.Spieler[j].Partei == RePartei) pv[i][j] = RePartei;
    }
}

// A seat known to be out of trump while trump is led is taken for Kontra
// where that is sure: outside a marriage only when it really is Kontra; in a
// marriage to be decided by the first trump trick, because it can no longer
// take that trick.
void TrumpfloseAlsKontra(Tisch& t) {
    if (t.AngespielteFarbe != t.Spielart) return;
    auto& pv = t.Wissen.ParteiVermutung;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            if (t.Wissen.TrumpfFrei[i][j] != -1) continue;
            const char* text = nullptr;
            if (t.HochzeitAktiv == -1) {
                if (t.Klaerungsstich != 0 || t.HochzeitBedingung != 7) continue;
                text = " bediente kein Trumpf mehr. Da er den ersten Trumpfstich nicht mehr mitnehmen kann, wird er von "
                       "allen Spielern sicher in der Partei OHNE vermutet!";
            } else {
                if (t.Spieler[j].Partei != KontraPartei) continue;
                text = " bediente kein Trumpf mehr. Er wird daher von allen Spielern sicher in der Partei OHNE vermutet!";
            }
            if (pv[i][j] != KontraPartei && t.Erklaerungsmodus())
                Hinweisen(t, Kanal::Box, "ParteiwissenAktualisieren",
                          [&] { return "Spieler" + std::to_string(j) + text; });
            pv[i][j] = KontraPartei;
        }
    }
}

std::array<int, 5> ZeilenZaehlen(const Tisch& t, int partei) {
    std::array<int, 5> n{};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) n[i] += t.Wissen.ParteiVermutung[i][j] == partei ? 1 : 0;
    return n;
}

// Three Kontra seats with a silent solo at the table: the fourth is the soloist.
void NachKontrazahlErgaenzen(Tisch& t) {
    if (t.StilleHochzeit == 0) return;
    const auto kontra = ZeilenZaehlen(t, KontraPartei);
    for (int i = 1; i <= 4; ++i) {
        if (kontra[i] != 3) continue;
        for (int j = 1; j <= 4; ++j)
            if (t.Wissen.ParteiVermutung[i][j] != KontraPartei) t.Wissen.ParteiVermutung[i][j] = Solist;
    }
}

// Both Re seats known: everybody else is Kontra.
void NachRezahlErgaenzen(Tisch& t) {
    const auto re = ZeilenZaehlen(t, RePartei);
    for (int i = 1; i <= 4; ++i) {
        if (re[i] != 2) continue;
        for (int j = 1; j <= 4; ++j)
            if (t.Wissen.ParteiVermutung[i][j] != RePartei) t.Wissen.ParteiVermutung[i][j] = KontraPartei;
    }
}

}  // namespace

void ParteiwissenAktualisieren(Tisch& t) {
    t.Ablage->Ansage.Gueltig = false;
    SichereParteien(t);
    TrumpfloseAlsKontra(t);
    NachKontrazahlErgaenzen(t);
    NachRezahlErgaenzen(t);
}

}  // namespace dozo
