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
    for (const Anwaerter& a : anwaerter_)
        if (a.nr == nr) {
            AnwaerterSchliessen(a.s);
            return true;
        }
    for (int s = 2; s <= 4; ++s)
        if (einlass_.AufSitz(s) == nr) {
            NamenlosSchliessen(s);
            return true;
        }
    // Known to the admission only: it is forgotten.
    einlass_.Weg(nr);
    return true;
}

bool NetzPort::NameWartet(Einlass::Nr nr) const {
    for (const Anwaerter& a : anwaerter_)
        if (a.nr == nr) return VorneWartet(a.puffer, "Name:");
    for (int s = 2; s <= 4; ++s)
        if (einlass_.AufSitz(s) == nr) return s == behandelt_ || VorneWartet(anschluesse_[s].puffer, "Name:");
    return false;
}

int NetzPort::FreierPlatz() const {
    if (t_.Netz.SpielerVerbunden == 4) return 0;
    for (int s : {3, 2, 4}) {
        if (t_.Mitspieler[s].IstComputer != -1 || t_.Mitspieler[s].WartetAufSpiel != 0) continue;
        // A seat that came free under one beside the table whose name for
        // it waits to be read is his: a newcomer would make him wait for
        // the newcomer's time.
        const bool vorgemerkt = std::any_of(anwaerter_.begin(), anwaerter_.end(), [&](const Anwaerter& a) {
            return einlass_.Erzaehlt(a.nr) == s && VorneWartet(a.puffer, "Name:");
        });
        if (!vorgemerkt) return s;
    }
    return 0;
}

bool NetzPort::OhneNamen(int sitz) const { return sitz >= 2 && sitz <= 4 && anschluesse_[sitz].s && Unbenannt(sitz); }

bool NetzPort::Unbenannt(int sitz) const {
    return sitz >= 2 && sitz <= 4 && einlass_.OhneNamen(sitz);
}

std::size_t NetzPort::NamenloseZahl() const {
    std::size_t n = anwaerter_.size();
    for (int s = 2; s <= 4; ++s) n += OhneNamen(s) ? 1 : 0;
    return n;
}

void NetzPort::NamenNeuErfragen(int sitz, const std::function<void(const std::string&, const std::string&)>& senden) {
    for (int s = 2; s <= 4; ++s)
        if (s != sitz) senden("Name" + std::to_string(s), t_.Einst.Spielername[s]);
    senden("Name?", "x");
}

// --- Connections beside the table -------------------------------------------------

NetzPort::Anwaerter* NetzPort::AnwaerterVon(const QTcpSocket* s) {
    for (Anwaerter& a : anwaerter_)
        if (a.s == s) return &a;
    return nullptr;
}

void NetzPort::AnwaerterAufnehmen(QTcpSocket* neu) {
    neu->setParent(this);
    anwaerter_.push_back({neu, {}, NeuerSchluessel(), Adresstext(neu->peerAddress()), einlass_.Ankunft(0), {}});
    Mitteilungen* const& wo = t_.ports.mitteilungen;
    connect(neu, &QTcpSocket::readyRead, this, Behandler(wo, "AnwaerterDaten", [this, neu] { AnwaerterDaten(neu); }));
    connect(neu, &QTcpSocket::disconnected, this, Behandler(wo, "AnwaerterGetrennt", [this, neu] { AnwaerterSchliessen(neu); }));
    connect(neu, &QTcpSocket::errorOccurred, this,
            Behandler(wo, "AnwaerterFehler", [this, neu](QAbstractSocket::SocketError) { AnwaerterSchliessen(neu); }));
    if (!begruessung_.isActive()) begruessung_.start();
    if (neu->bytesAvailable() > 0) AnwaerterDaten(neu);
}

void NetzPort::AnwaerterDaten(QTcpSocket* s) {
    Anwaerter* a = AnwaerterVon(s);
    if (!a) return;
    const QByteArray eingang = s->readAll();
    if (!PufferAnhaengen(a->puffer, std::string_view(eingang.constData(), eingang.size()))) AnwaerterSchliessen(s);
}

void NetzPort::AnwaerterSchliessen(QTcpSocket* s) {
    // It was nobody at the table: nothing is shown, nothing of a seat changes.
    auto it = std::find_if(anwaerter_.begin(), anwaerter_.end(), [s](const Anwaerter& a) { return a.s == s; });
    if (it == anwaerter_.end()) return;
    einlass_.Weg(it->nr);
    anwaerter_.erase(it);
    Entsorgen(s);
}

bool NetzPort::AnwaerterSenden(const QPointer<QTcpSocket>& ziel, const std::string& tag, const std::string& daten) {
    // The connection may have gone between two sends.
    if (!ziel || !AnwaerterVon(ziel.data()) || ziel->state() != QAbstractSocket::ConnectedState) return false;
    const std::string bytes = NachAnsi(Rahmen(tag, daten));
    if (ziel->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
        AnwaerterSchliessen(ziel.data());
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
    auto it = std::find_if(anwaerter_.begin(), anwaerter_.end(), [&](const Anwaerter& a) { return a.nr == ungegruesst.front(); });
    if (it == anwaerter_.end()) {
        einlass_.Weg(ungegruesst.front());
        return true;
    }
    QTcpSocket* s = it->s;
    const Einlass::Nr nr = it->nr;
    // The seat it is told: one whose holder has no name yet, so that
    // several real players who come together get seats of their own.
    // A seat that came free meanwhile is taken as any other newcomer takes
    // one, before a seat whose holder may still give his name.
    const int frei = FreierPlatz();
    const int sitz = frei != 0 ? 0 : einlass_.Zuweisen(t.ports.zeit->Jetzt());
    if (sitz == 0) {
        if (frei == 0) {
            AnwaerterSchliessen(s);
            return true;
        }
        const std::string schluessel = it->schluessel;
        std::string schon = std::move(it->puffer);
        disconnect(s, nullptr, this, nullptr);
        anwaerter_.erase(it);
        einlass_.Weg(nr);
        Setzen(frei, s, schluessel, std::move(schon));
        NeuenSpielerBegruessen(frei, HostsitzBeimClient(frei));
        return true;
    }
    begruessungLaeuft_ = true;
    const bool lief = begruessung_.isActive();
    begruessung_.stop();
    const bool wartend = t.Netz.Sitzungsstand == 3 && wartefensterStatus;
    const std::string vorher = wartend ? wartefensterStatus("Anmeldung läuft! Bitte warten...") : std::string();
    const QPointer<QTcpSocket> ziel(s);
    const auto senden = [&](const std::string& tag, const std::string& daten) { AnwaerterSenden(ziel, tag, daten); };
    // Its chat connection is paired only once it sits at the table, and
    // the chat line waits for that. The key is a copy: a send that fails
    // closes the connection, and its entry goes.
    const std::string schluessel = it->schluessel;
    const auto plaudern = [&](const std::string& zeile) {
        if (ziel)
            if (Anwaerter* a = AnwaerterVon(ziel.data())) a->gruss = zeile;
    };
    BegruessungSenden(t, sitz, std::to_string(HostsitzBeimClient(sitz)) + t.Einst.Spielername[1], std::to_string(sitz),
                      schluessel, LobbytischMitNachzueglern(t_), senden, plaudern);
    einlass_.Begruesst(nr, t.ports.zeit->Jetzt(), sitz);
    if (wartend) wartefensterStatus(vorher);
    begruessungLaeuft_ = false;
    if (lief) begruessung_.start();
    return true;
}

void NetzPort::AnwaerterPumpen() {
    for (std::size_t i = 0; i < anwaerter_.size(); ++i) {
        Anwaerter& a = anwaerter_[i];
        if (einlass_.Erzaehlt(a.nr) == 0 || a.puffer.find(Endezeichen) == std::string::npos) continue;
        // A name that waits for a seat whose holder chooses stays in front,
        // read again at every tick until the holder has decided.
        std::string rest = a.puffer;
        std::string nachricht;
        NachrichtSchneiden(rest, nachricht);
        QTcpSocket* s = a.s;
        const bool verbraucht = AnwaerterEinsetzen(s, AusAnsi(nachricht));
        Anwaerter* b = AnwaerterVon(s);
        if (verbraucht && b) b->puffer = std::move(rest);
        // A name that waits holds back nobody else's.
        if (!verbraucht && b) continue;
        return;  // one message a tick; the list may have changed
    }
}

bool NetzPort::AnwaerterEinsetzen(QTcpSocket* s, const std::string& text) {
    Tisch& t = t_;
    Anwaerter* a = AnwaerterVon(s);
    if (!a) return false;
    const int sitz = einlass_.Erzaehlt(a->nr);
    const long long jetzt = t.ports.zeit->Jetzt();
    // Before its name a connection has nothing to say.
    if (text.rfind("Name:", 0) != 0) {
        AnwaerterSchliessen(s);
        return false;
    }
    const bool frei = sitz >= 2 && sitz <= 4 && !anschluesse_[sitz].s && t.Mitspieler[sitz].IstComputer == -1 &&
                      t.Mitspieler[sitz].WartetAufSpiel == 0 && t.Netz.SpielerVerbunden != 4;
    const bool zulaessig = NameZulaessig(t, sitz, text.substr(5));
    switch (einlass_.Benannt(a->nr, jetzt, zulaessig, frei)) {
        case Einlass::Einsatz::Abweisen:
            // The seat's holder gave its name first: turned away, as a full
            // table turns one away, before its name was taken.
            AnwaerterSchliessen(s);
            return false;
        case Einlass::Einsatz::Warten:
            return false;
        case Einlass::Einsatz::Ablehnen: {
            // Its person chooses another, beside a holder who chooses too,
            // as long as it may and within the refusals any seat is allowed.
            const QPointer<QTcpSocket> ziel(s);
            const bool leer = NameOhneRand(text.substr(5)).empty();
            if (einlass_.Abgelehnt(a->nr, jetzt, leer) == Einlass::Antwort::Schliessen) {
                AnwaerterSchliessen(s);
                return false;
            }
            if (!leer) NamenNeuErfragen(sitz, [&](const std::string& tag, const std::string& daten) { AnwaerterSenden(ziel, tag, daten); });
            return true;
        }
        case Einlass::Einsatz::Setzen:
            break;
    }
    Anwaerter bleibt = *a;
    disconnect(s, nullptr, this, nullptr);
    anwaerter_.erase(anwaerter_.begin() + (a - anwaerter_.data()));
    // The holder that kept silent gives way, without a word.
    if (OhneNamen(sitz)) NamenlosSchliessen(sitz);
    // What follows the name in its buffer is the seat's now.
    std::string rest = bleibt.puffer;
    std::string nachricht;
    NachrichtSchneiden(rest, nachricht);
    Setzen(sitz, s, bleibt.schluessel, std::move(rest), bleibt.nr);
    anschluesse_[sitz].fragen = NamensFrage;
    // Its greeting told the seat names as they stood then; names taken
    // since were relayed to the seats only. It learns them as they stand
    // before its own name is answered.
    for (int k = 2; k <= 4; ++k)
        if (k != sitz) SendeServerdaten(t, sitz, "Name" + std::to_string(k), t.Einst.Spielername[k]);
    if (!bleibt.gruss.empty()) chat_->NachPaarungSenden(sitz, bleibt.gruss);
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
        bool daneben = false;
        for (const Anwaerter& a : anwaerter_)
            if (a.nr == nr) {
                AnwaerterSchliessen(a.s);
                daneben = true;
                break;
            }
        if (daneben) continue;
        for (int s = 2; s <= 4; ++s)
            if (einlass_.AufSitz(s) == nr) Abmelden(s, false);
    }
}

}  // namespace dozo
