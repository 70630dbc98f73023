// The connections without a name yet: a seat's holder that has not given
// it, one that waits beside the table for a seat to be told, the person who
// chooses another name, and the time each of them has for it.
#include "net/netzport.h"

#include <algorithm>
#include <QPointer>
#include <QTcpSocket>

#include "game/mitteilung.h"
#include "game/netzrolle.h"
#include "game/tisch.h"
#include "game/zeichensatz.h"
#include "net/begruessung.h"
#include "net/chat.h"
#include "net/hostparser.h"
#include "net/rahmen.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

bool NetzPort::Namenlos(int sitz) const {
    const Einlass::Nr nr = einlass_.AufSitz(sitz);
    return nr != 0 && einlass_.OhneNamen(sitz) && einlass_.StandVon(nr) != Einlass::Stand::Angekommen;
}

bool NetzPort::NamenloserMachtPlatz() {
    // Who makes room is the admission's choice (see Einlass::Raeumen): a
    // stranger that never answered first, never one that may be a player
    // on his way. Nobody at the table learns of it: it was nobody there.
    const Einlass::Nr nr = einlass_.Raeumen(t_.ports.zeit->Jetzt(), [this](Einlass::Nr n) { return NameWartet(n); });
    if (nr == 0) return false;
    if (const int sitz = einlass_.SitzVon(nr); sitz != 0)
        NamenlosSchliessen(sitz);
    else
        AnwaerterSchliessen(nr);
    return true;
}

bool NetzPort::NameWartet(Einlass::Nr nr) const {
    const Anschluss* a = einlass_.Verbindung(nr);
    if (!a) return false;
    const int sitz = einlass_.SitzVon(nr);
    return (sitz != 0 && sitz == behandelt_) || VorneWartet(a->puffer, "Name:");
}

int NetzPort::FreierPlatz() const {
    if (t_.Netz.SpielerVerbunden == 4) return 0;
    for (int s : {3, 2, 4}) {
        if (!SitzFrei(t_, s)) continue;
        // A seat that came free under one beside the table whose name for
        // it waits to be read is his: a newcomer would make him wait for
        // the newcomer's time.
        const std::vector<Einlass::Nr> daneben = einlass_.Daneben();
        const bool vorgemerkt = std::any_of(daneben.begin(), daneben.end(), [&](Einlass::Nr nr) {
            return einlass_.Erzaehlt(nr) == s && VorneWartet(einlass_.Verbindung(nr)->puffer, "Name:");
        });
        if (!vorgemerkt) return s;
    }
    return 0;
}

bool NetzPort::OhneNamen(int sitz) const { return sitz >= 2 && sitz <= 4 && Socket(sitz) && Unbenannt(sitz); }

bool NetzPort::Unbenannt(int sitz) const {
    return sitz >= 2 && sitz <= 4 && einlass_.OhneNamen(sitz);
}

void NetzPort::NamenNeuErfragen(int sitz, const std::function<void(const std::string&, const std::string&)>& senden) {
    for (int s = 2; s <= 4; ++s)
        if (s != sitz) senden("Name" + std::to_string(s), t_.Einst.Spielername[s]);
    senden("Name?", "x");
}

// --- Connections beside the table -------------------------------------------------

void NetzPort::AnwaerterAufnehmen(QTcpSocket* neu) {
    neu->setParent(this);
    const Einlass::Nr nr =
        einlass_.Ankunft(0, Ankommend(neu));
    Mitteilungen* const& wo = t_.ports.mitteilungen;
    connect(neu, &QTcpSocket::readyRead, this, Behandler(wo, "AnwaerterDaten", [this, nr] { AnwaerterDaten(nr); }));
    connect(neu, &QTcpSocket::disconnected, this, Behandler(wo, "AnwaerterGetrennt", [this, nr] { AnwaerterSchliessen(nr); }));
    connect(neu, &QTcpSocket::errorOccurred, this,
            Behandler(wo, "AnwaerterFehler", [this, nr](QAbstractSocket::SocketError) { AnwaerterSchliessen(nr); }));
    if (!begruessung_.isActive()) begruessung_.start();
    if (neu->bytesAvailable() > 0) AnwaerterDaten(nr);
}

void NetzPort::AnwaerterDaten(Einlass::Nr nr) {
    const Anschluss* a = einlass_.Verbindung(nr);
    if (!a || !a->s || einlass_.SitzVon(nr) != 0) return;
    const QByteArray eingang = a->s->readAll();
    if (!einlass_.Empfangen(nr, std::string_view(eingang.constData(), eingang.size()))) AnwaerterSchliessen(nr);
}

void NetzPort::AnwaerterSchliessen(Einlass::Nr nr) {
    // It was nobody at the table: nothing is shown, nothing of a seat changes.
    if (nr == 0 || einlass_.SitzVon(nr) != 0 || !einlass_.Bekannt(nr)) return;
    Vergessen(nr);
}

bool NetzPort::AnwaerterSenden(Einlass::Nr nr, const std::string& tag, const std::string& daten) {
    // The connection may have gone between two sends.
    const Anschluss* a = einlass_.SitzVon(nr) == 0 ? einlass_.Verbindung(nr) : nullptr;
    QTcpSocket* ziel = a ? a->s : nullptr;
    if (!ziel || ziel->state() != QAbstractSocket::ConnectedState) return false;
    const std::string bytes = Drahtnachricht(tag, daten);
    if (ziel->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
        AnwaerterSchliessen(nr);
        return false;
    }
    ziel->write(bytes.data(), static_cast<qint64>(bytes.size()));
    ziel->flush();
    return true;
}

bool NetzPort::AnwaerterBegruessen() {
    Tisch& t = t_;
    const std::vector<Einlass::Nr> ungegruesst = einlass_.Ungegruesst();
    if (ungegruesst.empty()) return false;
    const Einlass::Nr nr = ungegruesst.front();
    // The seat it is told: one whose holder has no name yet, so that
    // several real players who come together get seats of their own.
    // A seat that came free meanwhile is taken as any other newcomer takes
    // one, before a seat whose holder may still give his name.
    const int frei = FreierPlatz();
    const int sitz = frei != 0 ? 0 : einlass_.Zuweisen(t.ports.zeit->Jetzt(), nr);
    if (sitz == 0) {
        if (frei == 0) {
            AnwaerterSchliessen(nr);
            return true;
        }
        // It comes in as a newcomer on a free seat does, with what it sent.
        Anschluss a = einlass_.Weg(nr);
        disconnect(a.s, nullptr, this, nullptr);
        Setzen(frei, std::move(a));
        NeuenSpielerBegruessen(frei, HostsitzBeimClient(frei));
        return true;
    }
    begruessungLaeuft_ = true;
    const bool lief = begruessung_.isActive();
    begruessung_.stop();
    const bool wartend = t.Netz.Sitzungsstand == 3 && wartefensterStatus;
    const std::string vorher = wartend ? wartefensterStatus("Anmeldung läuft! Bitte warten...") : std::string();
    const auto senden = [&](const std::string& tag, const std::string& daten) { AnwaerterSenden(nr, tag, daten); };
    // Its chat connection is paired only once it sits at the table, and
    // the chat line waits for that. The key is a copy: a send that fails
    // closes the connection, and its record goes.
    const std::string schluessel = einlass_.Verbindung(nr)->schluessel;
    const auto plaudern = [&](const std::string& zeile) { einlass_.ChatGruss(nr, zeile, false); };
    BegruessungSenden(t, sitz, std::to_string(HostsitzBeimClient(sitz)) + t.Einst.Spielername[1], std::to_string(sitz),
                      schluessel, LobbytischMitNachzueglern(t_), senden, plaudern);
    einlass_.Begruesst(nr, t.ports.zeit->Jetzt(), sitz);
    if (wartend) wartefensterStatus(vorher);
    begruessungLaeuft_ = false;
    if (lief) begruessung_.start();
    return true;
}

void NetzPort::AnwaerterPumpen() {
    for (const Einlass::Nr nr : einlass_.Daneben()) {
        const Anschluss* a = einlass_.Verbindung(nr);
        if (!a || einlass_.Erzaehlt(nr) == 0 || a->puffer.find(Endezeichen) == std::string::npos) continue;
        // A name that waits for a seat whose holder chooses stays in front,
        // read again at every tick until the holder has decided.
        std::string rest = a->puffer;
        std::string nachricht;
        NachrichtSchneiden(rest, nachricht);
        const bool verbraucht = AnwaerterEinsetzen(nr, AusAnsi(nachricht));
        const bool daneben = einlass_.SitzVon(nr) == 0 && einlass_.Bekannt(nr);
        if (verbraucht && daneben) einlass_.Schneiden(nr, nachricht);
        // A name that waits holds back nobody else's.
        if (!verbraucht && daneben) continue;
        return;  // one message a tick; the list may have changed
    }
}

bool NetzPort::AnwaerterEinsetzen(Einlass::Nr nr, const std::string& text) {
    Tisch& t = t_;
    const Anschluss* a = einlass_.SitzVon(nr) == 0 ? einlass_.Verbindung(nr) : nullptr;
    if (!a) return false;
    const int sitz = einlass_.Erzaehlt(nr);
    const long long jetzt = t.ports.zeit->Jetzt();
    // Before its name a connection has nothing to say.
    if (text.rfind("Name:", 0) != 0) {
        AnwaerterSchliessen(nr);
        return false;
    }
    const bool frei = sitz >= 2 && sitz <= 4 && einlass_.AufSitz(sitz) == 0 && SitzFrei(t, sitz);
    const bool zulaessig = NameZulaessig(t, sitz, text.substr(5));
    switch (einlass_.Benannt(nr, jetzt, zulaessig, frei)) {
        case Einlass::Einsatz::Abweisen:
            // The seat's holder gave its name first: turned away, as a full
            // table turns one away, before its name was taken.
            AnwaerterSchliessen(nr);
            return false;
        case Einlass::Einsatz::Warten:
            return false;
        case Einlass::Einsatz::Ablehnen: {
            // Its person chooses another, beside a holder who chooses too,
            // as long as it may and within the refusals any seat is allowed.
            const bool leer = NameOhneRand(text.substr(5)).empty();
            if (einlass_.Abgelehnt(nr, jetzt, leer) == Einlass::Antwort::Schliessen) {
                AnwaerterSchliessen(nr);
                return false;
            }
            if (!leer) NamenNeuErfragen(sitz, [&](const std::string& tag, const std::string& daten) { AnwaerterSenden(nr, tag, daten); });
            return true;
        }
        case Einlass::Einsatz::Setzen:
            break;
    }
    disconnect(a->s, nullptr, this, nullptr);
    // What follows the name in its buffer is the seat's now.
    std::string nachricht;
    einlass_.Schneiden(nr, nachricht);
    // The holder that kept silent gives way, without a word.
    if (OhneNamen(sitz)) NamenlosSchliessen(sitz);
    Setzen(sitz, {}, nr);
    // Its name answers the question of its greeting beside the table. Its
    // record may have gone with what came on its socket meanwhile.
    if (einlass_.SitzVon(nr) != sitz) return false;
    einlass_.Gefragt(nr, "Name?");
    // Its greeting told the seat names as they stood then; names taken
    // since were relayed to the seats only. It learns them as they stand
    // before its own name is answered.
    for (int k = 2; k <= 4; ++k)
        if (k != sitz) SendeServerdaten(t, sitz, "Name" + std::to_string(k), t.Einst.Spielername[k]);
    SitzNachricht(sitz, text);
    chat_->Nachholen(sitz);
    return false;
}

void NetzPort::NamensfristenPruefen() {
    if (!IstHost(t_)) return;
    const long long jetzt = t_.ports.zeit->Jetzt();
    // A name that came in time and waits for the pump has been given.
    // Nor while the seat's message is being applied: the game's waits in
    // it turn the event loop, and it may be the very name whose time is up.
    for (const Einlass::Nr nr : einlass_.Abgelaufen(jetzt, [this](Einlass::Nr n) { return NameWartet(n); })) {
        if (const int sitz = einlass_.SitzVon(nr); sitz != 0)
            Abmelden(sitz, false);
        else
            AnwaerterSchliessen(nr);
    }
}

}  // namespace dozo
