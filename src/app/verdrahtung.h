#pragma once
// The windows of the settings set into the program: the settings command
// (owned by the program, reached by the menu item, the welcome window and
// the network table) and the save and load commands (owned by the main
// window). The table knows them only by their interfaces.
namespace dozo {

class Programm;
class Einstellungsbefehl;

// Sets both in; the settings command it returns lives as long as the program.
Einstellungsbefehl& EinstellungenEinsetzen(Programm& p);

}  // namespace dozo
