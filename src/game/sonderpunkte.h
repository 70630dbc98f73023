#pragma once
// The special points of a trick.
namespace dozo {

struct Tisch;

// Credits the complete trick to its winner (AmZug) and awards the special
// points of the rules in force, with their icons, clips, boxes and log entry.
// Runs once per trick, before FertigeStiche is raised for it.
void SonderpunkteWerten(Tisch& t);

}  // namespace dozo
