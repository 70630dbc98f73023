#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lobby/anfragen.h"
#include "lobby/einwahl.h"
#include "lobby/eroeffnung.h"
#include "lobby/gaeste.h"
#include "lobby/gesuch.h"
#include "lobby/mitglieder.h"
#include "lobby/reihe.h"

namespace dozo {

// What the shown lists were last built for: the window that shows them
// (the chat window's one list, or the foyer window's two) and the own
// nick's key, which the chat window's list leaves out.
struct Listenstand {
    bool gebaut = false;
    bool chat = false;
    std::string selbst;
};

// What the lobby's cancel asks for: nothing, or leaving the lobby. (The
// cancel of a join request is the request's own: Gesuch.)
enum class Abbruch { Keiner, Lobby };

// The lobby's run state: the nicks, the logon and list flags of the IRC
// connection, the join requests, and what the foyer and chat windows show.
// The lobby owns it beside its connection; the game and the network table
// never see it, they ask the lobby port.
struct Lobbywerte {
    std::string EigenerNick;
    std::string Tischgastgeber;
    std::vector<std::string> Ignorierliste;  // at most 100 nicks
    int IgnorierZahl = 0;
    int FoyerfensterOffen = 0;
    int LobbyChatOffen = 0;
    // The player's own join request, from the click to the end of what
    // follows on it; after an acceptance, the host whose table is joined.
    Gesuch EigeneAnfrage;
    std::string FoyerNamensliste;
    std::string RaumNamensliste;
    // The IRC connection: the cancel marker and the logon and list flags the
    // line parser sets.
    Abbruch Abbruchmarke = Abbruch::Keiner;
    int IRCVerbindungSteht = 0;
    // The logon of the own nick, and the server's word on it.
    Einwahl Anmeldung;
    int IRCTakte = 0;
    int FoyerNamenKomplett = 0;
    int RaumNamenKomplett = 0;
    // The opening of an own table, from its join to the server's echo.
    Eroeffnung Tischoeffnung;
    int AnnahmeGesperrt = 0;  // the host greets a new client: join requests get no answer
    int MitspielAntwort = 0;
    // The table information asked of this nick, awaited until the time
    // (the time port's clock); answers from others are not shown.
    std::string TinfoNick;
    long long TinfoBis = 0;
    // The join requests this host has seen lately and what became of them;
    // a few at most, so that a flood of requests brings no flood of dialogs.
    Anfragebuch Anfragen;
    // The table information requests this host answered lately (nick, time).
    std::vector<std::pair<std::string, long long>> LetzteTinfos;
    // The external address dialog was cancelled.
    int IPAbgebrochen = 0;
    // Counts the table list's refreshes in the foyer, so the window knows
    // when to bring its controls in line with the list.
    int Tischrunde = 0;
    // What the foyer and chat windows show, kept here so they can draw it.
    Reihe Foyerliste;      // nicks in the foyer, sorted
    Reihe Tischliste;      // "Tisch von " + nick, sorted
    Reihe ChatFoyerliste;  // the chat window's list in lobby mode
    // What the lists were built for (ListenBilden's own).
    Listenstand ListenGebaut;
    // A member event changed who is where since the lists were built: they
    // are built once after the lines of the tick (ListenNachziehen).
    bool ListenFaellig = false;
    // Who is in the foyer's and the tables channel, and who sits at a table
    // (the tables' own channels named him at their last asking). A player
    // at a table stays in the foyer's channel (its lines into the foyer need
    // it), so only that tells him from a free guest.
    Mitglieder Leute;
    // Who sits at the tables, and how it is asked: one NAMES for every
    // channel while the server answers it so, else each table's channel.
    Gaesteabfrage Gaeste;
    std::string FoyerChat;                    // the foyer window's chat log
    int ChatIgnorieren = 0;                   // the chat window ignores the foyer
    std::string Statuszeile;                  // the foyer window's status bar
    std::string Foyerhinweis;                 // the foyer window's hint text
    std::string Tischinfo;                    // the last table information shown
};

// Whether two nicks, or two channel names, are one to the server: by the
// case mapping it announced, which the members hold.
inline bool GleicherNick(const Lobbywerte& L, std::string_view a, std::string_view b) {
    return Nickschluessel(a, L.Leute.Regel()) == Nickschluessel(b, L.Leute.Regel());
}
inline bool GleicherKanal(const Lobbywerte& L, std::string_view a, std::string_view b) {
    return Kanalschluessel(a, L.Leute.Regel()) == Kanalschluessel(b, L.Leute.Regel());
}

}  // namespace dozo
