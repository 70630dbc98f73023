#pragma once
// Where the program finds its data files: the card decks, the sound file, the
// help. Only beside the program, found from the executable's own place (the
// share folder of an installation, or the data folder the build lays beside
// it), never in the working folder: a file of the same name in whatever
// folder the user started from must not be taken for ours.
#include <QString>
#include <QStringList>

namespace dozo {

// The folder of the running executable, absolute.
QString ProgrammOrdner();

// The folder the file dialogs of saved games and rule sets open in, with a
// trailing "/": the folder last used when it still exists, else the user's
// home folder. Never the program's folder or one inside it, so a user's file
// does not land beside the program.
QString DateiOrdner(const QString& zuletzt, const QString& programmordner, const QString& heim);

// The folders searched for a data file of the program, in order: the data
// folder of an installation, by the way from the configured bin folder to the
// configured data folder taken from the executable's folder, and a data
// folder beside the executable (where the build puts it).
QStringList DatenOrdner();

// Absolute path of the program's own data file (a path relative to its data
// folder, like "help/index.html"); empty when none of the folders holds it.
QString DatenDatei(const QString& name);

// The folders that hold the system's card decks ("carddecks" of the
// installation and of every absolute XDG data folder). Relative entries are
// dropped: they would be resolved against the working folder.
QStringList DeckOrdner();

// The SVG file of a deck, 1 French, 2 German, looked up under the given
// folders (default: DeckOrdner()); empty when it is in none of them.
QString DeckDateiSuchen(int kartenbild, const QStringList& ordner);
QString DeckDateiSuchen(int kartenbild);

// The file name of a deck as the messages name it ("french.svgz").
QString DeckDateiname(int kartenbild);

}  // namespace dozo
