#pragma once
// The client side of a network table: the parser of the host's messages, the
// deal taken in the client's own seat rotation, the client's steps of the game
// start, and the waits for the host with their time-out question.
//
// Everything here works on the one game state and reaches the outside only
// through its ports: sending through t.ports.netz->SendeClientdaten, boxes and
// the status line through t.ports.anzeige, waits through t.ports.zeit. So the
// parser needs no socket: any port that takes the sends stands in.
//
// Every seat number in a host message is a host seat (1 = the host's own
// player); the parser turns it into a local seat with t.Netz.SitzUmrechnung
// before it touches anything per seat. The client itself always sits at 1.
#include <string>

#include "game/frist.h"

namespace dozo {

struct Tisch;
class Eintritt;

// One message from the host: five-character tag, then the payload, the
// terminator already removed. Unknown tags, and messages whose seat digits,
// numbers, card codes or lengths do not fit, change nothing. Returns whether
// the message was taken. Every message goes to the client's connection
// (eintritt) first, which holds the greeting's chat key ("Chatk"): a key is
// taken when the connection took it.
bool VerarbeiteServerdaten(Tisch& t, Eintritt& eintritt, const std::string& nachricht);

// A deal payload ("Verte"): 48 two-character card codes in host slot order.
// The four hands are taken in the client's rotation, so the own hand lies in
// slots 1..N/4. Refused (deal unchanged, false) unless the hands hold exactly
// the cards of a deck of t.Kartenzahl cards, or before the own seat is known.
bool VerteilungEmpfangen(Tisch& t, const std::string& daten);

// The host's seat of the client's own player and the rotation from it
// ("CompN"); false, and nothing changed, for a seat other than 2..4.
bool SitzUmrechnungSetzen(Tisch& t, int eigenerServersitz);

// --- Steps of the game start on a client ------------------------------------
// Waits until the host starts the game (Sitzungsstand 2, set by "Vorha"),
// answering each "Name?" with the own name after the name check.
void ClientAufStartWarten(Tisch& t);
// The own name for "Name:": refused while empty, equal to another seat's name
// or beginning with "COMPUTER" (case ignored), or when the host refused it
// already; then asked again, and what the player types must also pass the
// new-partie dialog's network name rule (NetznamePruefen).
std::string NamePruefen(Tisch& t, bool vomHostAbgelehnt = false);
// The ready handshake of every deal: "CBere" to the host, then the waits for
// "SBere", "ABere" and the first player.
void ClientHandshake(Tisch& t);
// The steps after the deal: the solo question of the host, the own solo
// answer, the first player of the first trick and a solo reported by the host.
void ClientVorSpiel(Tisch& t);

// --- Waits (Sekunden is the time-out; each yields while it waits) -----------
// Each ends early when the host starts a new partie (ClientwartenAbbrechen).
void WarteAufServerBereit(Tisch& t, int sekunden);
void WarteAufVorhand(Tisch& t, int sekunden);
void WarteAufSoloanfrage(Tisch& t, int sekunden);
void WarteAufAusspieler(Tisch& t, int sekunden);
// Host and client: until every seat is ready ("ABere" on a client), nobody
// else is left at the table or the network game ended. A client asks its
// time-out question after 60 seconds; a host removes a player who is not
// ready within Antwortfrist.
void WarteAufAlleBereit(Tisch& t);
// Host: until the remote seat's answer is in SoloAntwort, the seat became a
// computer seat or the program closes; at Antwortfrist the player is removed.
void WarteAufClientantwort(Tisch& t, int sitz, const std::string& art);

// "Dozorudizo wirklich beenden?": -1 yes, 0 no.
int FrageObBeenden(Tisch& t);

// One tick of the client's one-second timer: starts the new partie
// (WeiterOption 1) or the next game (2) the settlement or the host asked for.
void WeiteroptionTick(Tisch& t);

}  // namespace dozo
