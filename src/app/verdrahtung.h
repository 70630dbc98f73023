#pragma once
// The windows of the settings set into the program: the settings command
// (owned by the program, reached by the menu item, the welcome window and
// the network table) and the save and load commands (owned by the main
// window). The table knows them only by their interfaces.
namespace dozo {

class Programm;
class Einstellungsbefehl;
class IRCVerbindung;

// Sets both in; the settings command it returns lives as long as the program.
// lobby: the program's lobby connection; while it is not closed, the
// dialog's "&Schließen" keeps the network adapter the lobby table is bound
// to. nullptr: a program without a lobby.
Einstellungsbefehl& EinstellungenEinsetzen(Programm& p, IRCVerbindung* lobby = nullptr);

}  // namespace dozo
