#pragma once
// The internet lobby tied into the program: the new-partie dialog's choice
// "Live gegen Andere im Internet spielen" leads through the version check
// into the foyer; the foyer reaches the external address dialog and the
// table's chat window; the network table sends its lobby lines on the
// lobby's connection; and the program's end mails waiting results files
// before it leaves the lobby.
#include <string>

class QWidget;

namespace dozo {

struct Tisch;
struct Dienstwerte;
class Lobby;
class Netzanmeldung;
class Netztisch;
class Programm;
class Registrierung;

// The internet choice of the dialog: the version check, then the foyer.
// A refused check leaves the cancel marker Abbruch::Lobby (the dialog stays
// open); otherwise the foyer leaves IstServer or IstClient with LobbySpiel,
// or the marker when the player left the lobby. False while the marker is set.
bool InternetBetreten(Tisch& t, Dienstwerte& d, Lobby& lobby, Netzanmeldung& dialog, QWidget* haupt,
                      Registrierung* reg);

// Wires the lobby to the program and its network table. Registers the
// program's end steps of the lobby, so it comes after the network table.
void LobbyVerdrahten(Programm& p, Netztisch& netz, Lobby& lobby);

}  // namespace dozo
