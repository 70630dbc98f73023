#pragma once
// The party beliefs of the four seats.
namespace dozo {

struct Tisch;

// Rebuilds every observer's ParteiVermutung from what it may know: its own
// club queens, a solo, a clarified marriage, announcements, trump voids while
// trump is led, and the completion by the number of Kontra and Re seats.
void ParteiwissenAktualisieren(Tisch& t);

}  // namespace dozo
