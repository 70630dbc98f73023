// Receiving: the socket events fill the buffers, and the pump hands one
// whole message a tick to the host's or the client's parser.
#include "net/netzport.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "game/netzbild.h"
#include "game/netzrolle.h"
#include "game/tisch.h"
#include "game/zeichensatz.h"
#include "net/hostparser.h"
#include "net/rahmen.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

// --- Receiving --------------------------------------------------------------------

void NetzPort::SitzDaten(Einlass::Nr nr) {
    const int sitz = einlass_.SitzVon(nr);
    const Anschluss* a = sitz != 0 ? einlass_.Verbindung(nr) : nullptr;
    QTcpSocket* s = a ? a->s : nullptr;
    if (!s) return;
    AktivitaetsbildWaehlen(t_);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
    const QByteArray eingang = s->readAll();
    const bool passt = einlass_.Empfangen(nr, std::string_view(eingang.constData(), eingang.size()));
    t_.ports.anzeige->NetzbildWaehlen(t_, 0);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
    if (passt) return;
    // No message of ours grows this long: the peer is dropped, and what it
    // sent is not read.
    Abmelden(sitz, true);
    SitzSchliessen(sitz);
}

bool NetzPort::PufferAuswerten(int verbindung) {
    Tisch& t = t_;
    if (verbindung < 1 || verbindung > 4 || !Netzspiel(t)) return false;
    if (verbindung == 1) return anbindung_.Auswerten();
    const Einlass::Nr nr = einlass_.AufSitz(verbindung);
    const Anschluss* a = einlass_.Verbindung(nr);
    if (!a) return false;
    const std::string& puffer = a->puffer;
    if (puffer.empty() || puffer.find(Endezeichen) == std::string::npos) return false;
    AktivitaetsbildWaehlen(t);
    t.ports.anzeige->NetzbildZeigen(t, true);
    // As on the client's link to its host (Anbindung::Auswerten).
    if (IstClient(t) && t.Netz.KarteUnterwegs != 0 && (puffer.rfind("Karte", 0) == 0 || puffer.rfind("Kart?", 0) == 0))
        return false;
    // An announcement made a moment before the host's table has the seat to
    // move waits for it, and so does all behind it.
    if (IstHost(t) && (puffer.rfind("Kontr", 0) == 0 || puffer.rfind("Limit", 0) == 0) &&
        AnsageMoment(t, verbindung) == Ansagezeit::Spaeter)
        return false;
    std::string nachricht;
    einlass_.Schneiden(nr, nachricht);
    t.ports.anzeige->NetzbildWaehlen(t, 0);
    t.ports.anzeige->NetzbildZeigen(t, true);
    const std::string text = AusAnsi(nachricht);
    // Outside the host's table a seat's record is a test's hand, read as
    // the client reads its host.
    if (IstHost(t))
        SitzNachricht(verbindung, text);
    else
        anbindung_.Verarbeiten(text);
    return true;
}

void NetzPort::SitzNachricht(int sitz, const std::string& text) {
    Tisch& t = t_;
    struct Behandelt {
        int& sitz;
        int vorher;
        ~Behandelt() { sitz = vorher; }
    } behandelt{behandelt_, behandelt_};
    behandelt_ = sitz;
    const bool name = text.rfind("Name:", 0) == 0;
    const Einlass::Nr nr = einlass_.AufSitz(sitz);
    const Anschluss* a = einlass_.Verbindung(nr);
    if (!a) return;
    // The parser takes the answered questions off a copy; the record keeps
    // what was asked meanwhile.
    int fragen = a->fragen;
    const int vorher = fragen;
    const std::string adresse = a->adresse;
    const bool genommen = VerarbeiteClientdaten(t, sitz, fragen, text);
    einlass_.Beantwortet(nr, vorher & ~fragen);
    if (genommen) {
        einlass_.Angenommen(nr);
        if (name) {
            einlass_.Genommen(nr);
            if (t.Netz.LobbySpiel == -1) pforte_.Einloesen(QHostAddress(QString::fromStdString(adresse)));
        }
        return;
    }
    // A client of ours sends what its table allows; one whose messages keep
    // being refused is out of step or no client of ours, and the computer
    // player takes its seat. The admission counts the refusals, names and
    // all else alike.
    // An answer to the name question that the host does not take (a name
    // taken already, or the empty one a client sends while its player
    // chooses another): a client of ours is there, and its person is given
    // a person's time to choose, not for ever. A refused name is answered
    // at once with the seat names and the question again, so that its
    // player is asked for another one; the seat stays nameless meanwhile.
    if (!name || !einlass_.OhneNamen(sitz) || einlass_.StandVon(nr) == Einlass::Stand::Angekommen) {
        if (einlass_.Verworfen(nr)) Abmelden(sitz, true);
        return;
    }
    const bool leer = NameOhneRand(text.substr(5)).empty();
    switch (einlass_.Abgelehnt(nr, t.ports.zeit->Jetzt(), leer)) {
        case Einlass::Antwort::Schliessen:
            Abmelden(sitz, true);
            return;
        case Einlass::Antwort::Warten:
            return;
        case Einlass::Antwort::Fragen:
            break;
    }
    NamenNeuErfragen(sitz, [&](const std::string& tag, const std::string& daten) {
        if (einlass_.AufSitz(sitz) == nr) SendeServerdaten(t, sitz, tag, daten);
    });
}

void NetzPort::PumpenTick() {
    Tisch& t = t_;
    // A connection that let its name's time pass is closed first, whatever
    // else holds the pump back: it was nobody at the table, nothing is shown.
    NamensfristenPruefen();
    // One message at a time: a tick that comes while a message is being
    // applied (its card played, its box shown) leaves the next one for later,
    // so no message is taken in the middle of another one's moment.
    if (pumptGerade_) return;
    if (!Netzspiel(t)) return;
    const bool frei = t.ports.anzeige->SpielfensterAktiv(t) && !t.ports.anzeige->InfoboxOffen(t);
    if (!frei && !(IstClient(t) && anbindung_.NamensfrageWartet())) return;
    pumptGerade_ = true;
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{pumptGerade_};
    if (IstClient(t)) {
        PufferAuswerten(1);
        return;
    }
    for (int s = 2; s <= 4; ++s)
        if (Empfaenger(t, s)) PufferAuswerten(s);
    AnwaerterPumpen();
}

}  // namespace dozo
