#pragma once
// The picture the network activity image shows while a message is sent or
// received: one of three, drawn at random so the image seems to flicker.
namespace dozo {

struct Tisch;

// Draws picture 0, 1 or 2 from the screen's random source (never the game's),
// chooses it for the display's network-activity image and returns it.
int AktivitaetsbildWaehlen(Tisch& t);

}  // namespace dozo
