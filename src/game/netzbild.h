#pragma once
// The picture the network activity image shows while a message is sent or
// received: one of three, drawn at random so the image seems to flicker.
namespace dozo {

struct Tisch;

// Sets NetzAktivitaet to 0, 1 or 2 from the shared random source.
void AktivitaetsbildWaehlen(Tisch& t);

}  // namespace dozo
