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

bool NetzPort::AeltesterNamenloserGeht() {
    // The oldest connection without a name goes, whether it kept silent or
    // answered with a name it could not take. One whose player chooses
    // another name is spared for the Bedenkzeit after its answer, and goes
    // within it only when nobody else is left; past it, it is no longer
    // spared at the expense of a player who waits for a seat.
    const long long jetzt = t_.ports.zeit->Jetzt();
    for (const bool auchBedenkende : {false, true}) {
        int sitz = 0;
        unsigned long long erster = 0;
        for (int s = 2; s <= 4; ++s)
            if (OhneNamen(s) && (auchBedenkende || !Bedenkt(s)) && (erster == 0 || ankunft_[s] < erster)) {
                sitz = s;
                erster = ankunft_[s];
            }
        QTcpSocket* daneben = nullptr;
        for (const Anwaerter& a : anwaerter_)
            if ((auchBedenkende || jetzt >= a.bedenkenBis) && (erster == 0 || a.ankunft < erster)) {
                daneben = a.s;
                erster = a.ankunft;
            }
        // Nobody at the table learns of it: it was nobody there.
        if (daneben) AnwaerterSchliessen(daneben);
        else if (sitz != 0) NamenlosSchliessen(sitz);
        if (daneben || sitz != 0) return true;
    }
    return false;
}

bool NetzPort::Waehlt(int sitz) const {
    return sitz >= 2 && sitz <= 4 && sitze_[sitz] && namenlos_[sitz] && bedenkenBis_[sitz] != 0;
}

bool NetzPort::Bedenkt(int sitz) const { return Waehlt(sitz) && t_.ports.zeit->Jetzt() < bedenkenBis_[sitz]; }

void NetzPort::WahlBeginnen(long long& bedenkenBis, long long& frist) const {
    if (bedenkenBis != 0) return;
    const long long jetzt = t_.ports.zeit->Jetzt();
    // Never 0, which means no choice under way, whatever the clock says.
    bedenkenBis = std::max(jetzt + Bedenkzeit, 1LL);
    frist = jetzt + Waehlfrist;
}

bool NetzPort::OhneNamen(int sitz) const { return sitz >= 2 && sitz <= 4 && sitze_[sitz] && Unbenannt(sitz); }

bool NetzPort::Unbenannt(int sitz) const {
    return sitz >= 2 && sitz <= 4 && (begruessungOffen_[sitz] > 0 || namenlos_[sitz]);
}

std::size_t NetzPort::NamenloseZahl() const {
    std::size_t n = anwaerter_.size();
    for (int s = 2; s <= 4; ++s) n += OhneNamen(s) ? 1 : 0;
    return n;
}

// --- Connections beside the table -------------------------------------------------

NetzPort::Anwaerter* NetzPort::AnwaerterVon(const QTcpSocket* s) {
    for (Anwaerter& a : anwaerter_)
        if (a.s == s) return &a;
    return nullptr;
}

void NetzPort::AnwaerterAufnehmen(QTcpSocket* neu) {
    neu->setParent(this);
    anwaerter_.push_back({neu, {}, NeuerSchluessel(), Adresstext(neu->peerAddress()), 0, 0, 0, 0, ++ankuenfte_, {}});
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
    anwaerter_.erase(it);
    Entsorgen(s);
}

bool NetzPort::AnwaerterBegruessen() {
    Tisch& t = t_;
    auto it = std::find_if(anwaerter_.begin(), anwaerter_.end(), [](const Anwaerter& a) { return a.sitz == 0; });
    if (it == anwaerter_.end()) return false;
    QTcpSocket* s = it->s;
    // The seat it is told: one whose holder has no name yet, the first of
    // 3, 2, 4 that no other connection beside the table was told, so that
    // several real players who come together get seats of their own.
    // A holder who answered and whose player chooses a name comes after
    // the silent ones while its Bedenkzeit lasts.
    int sitz = 0;
    int rang = 0;
    for (int k : {3, 2, 4}) {
        if (!OhneNamen(k)) continue;
        const bool erzaehlt = std::any_of(anwaerter_.begin(), anwaerter_.end(), [k](const Anwaerter& a) { return a.sitz == k; });
        const int r = (erzaehlt ? 0 : 2) + (Bedenkt(k) ? 0 : 1) + 1;
        if (r > rang) {
            sitz = k;
            rang = r;
        }
    }
    if (sitz == 0) {
        // A seat came free meanwhile: the connection takes it as any other
        // newcomer, or no seat is open any more.
        const int frei = t.Netz.SpielerVerbunden != 4 ? FreierSitz(t) : 0;
        if (frei == 0) {
            AnwaerterSchliessen(s);
            return true;
        }
        const std::string schluessel = it->schluessel;
        std::string schon = std::move(it->puffer);
        disconnect(s, nullptr, this, nullptr);
        anwaerter_.erase(it);
        Setzen(frei, s, schluessel, std::move(schon));
        NeuenSpielerBegruessen(frei, begruessungOffen_[frei]);
        return true;
    }
    it->sitz = sitz;
    begruessungLaeuft_ = true;
    const bool lief = begruessung_.isActive();
    begruessung_.stop();
    const bool wartend = t.Netz.Sitzungsstand == 3 && wartefensterStatus;
    const std::string vorher = wartend ? wartefensterStatus("Anmeldung läuft! Bitte warten...") : std::string();
    const QPointer<QTcpSocket> ziel(s);
    const auto senden = [&](const std::string& tag, const std::string& daten) {
        // The connection may have gone between two sends.
        if (!ziel || !AnwaerterVon(ziel.data()) || ziel->state() != QAbstractSocket::ConnectedState) return;
        const std::string bytes = NachAnsi(Rahmen(tag, daten));
        if (ziel->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
            AnwaerterSchliessen(ziel.data());
            return;
        }
        ziel->write(bytes.data(), static_cast<qint64>(bytes.size()));
        ziel->flush();
    };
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
    if (ziel)
        if (Anwaerter* a = AnwaerterVon(ziel.data())) a->frist = t.ports.zeit->Jetzt() + Namensfrist;
    if (wartend) wartefensterStatus(vorher);
    begruessungLaeuft_ = false;
    if (lief) begruessung_.start();
    return true;
}

void NetzPort::AnwaerterPumpen() {
    for (std::size_t i = 0; i < anwaerter_.size(); ++i) {
        Anwaerter& a = anwaerter_[i];
        if (a.sitz == 0 || a.puffer.find(Endezeichen) == std::string::npos) continue;
        std::string nachricht;
        NachrichtSchneiden(a.puffer, nachricht);
        AnwaerterEinsetzen(a.s, AusAnsi(nachricht));
        return;  // one message a tick; the list may have changed
    }
}

void NetzPort::AnwaerterEinsetzen(QTcpSocket* s, const std::string& text) {
    Tisch& t = t_;
    Anwaerter* a = AnwaerterVon(s);
    if (!a) return;
    const int sitz = a->sitz;
    // Before its name a connection has nothing to say; and once the seat's
    // holder has given its name, the seat is gone.
    const bool frei = sitz >= 2 && sitz <= 4 && !sitze_[sitz] && t.Mitspieler[sitz].IstComputer == -1 &&
                      t.Mitspieler[sitz].WartetAufSpiel == 0 && t.Netz.SpielerVerbunden != 4;
    if (text.rfind("Name:", 0) != 0 || !(OhneNamen(sitz) || frei)) {
        AnwaerterSchliessen(s);
        return;
    }
    // A name the seat cannot take, from a client of ours whose player
    // chooses another: it does not push out a holder who is choosing too.
    // It waits on beside the table, as long as its person may choose,
    // within the refusals any seat is allowed.
    if (!frei && Waehlt(sitz) && !NameZulaessig(t, sitz, text.substr(5))) {
        WahlBeginnen(a->bedenkenBis, a->frist);
        if (++a->abgelehnt >= MaxAbgelehnt) AnwaerterSchliessen(s);
        return;
    }
    Anwaerter bleibt = *a;
    disconnect(s, nullptr, this, nullptr);
    anwaerter_.erase(anwaerter_.begin() + (a - anwaerter_.data()));
    // The holder that kept silent gives way, without a word.
    if (OhneNamen(sitz)) NamenlosSchliessen(sitz);
    Setzen(sitz, s, bleibt.schluessel, std::move(bleibt.puffer));
    begruessungOffen_[sitz] = 0;
    t.Netz.OffeneFragen[sitz] = NamensFrage;
    namenlos_[sitz] = true;
    namensfrist_[sitz] = bleibt.frist;
    bedenkenBis_[sitz] = bleibt.bedenkenBis;
    if (!bleibt.gruss.empty()) chat_->NachPaarungSenden(sitz, bleibt.gruss);
    SitzNachricht(sitz, text);
    chat_->Nachholen(sitz);
}

void NetzPort::NamensfristenPruefen() {
    if (!IstHost(t_)) return;
    const long long jetzt = t_.ports.zeit->Jetzt();
    // A name that came in time and waits for the pump has been given.
    // Nor while the seat's message is being applied: the game's waits in
    // it turn the event loop, and it may be the very name whose time is up.
    for (int s = 2; s <= 4; ++s)
        if (namenlos_[s] && namensfrist_[s] != 0 && jetzt >= namensfrist_[s] && s != behandelt_ &&
            !VorneWartet(empfangspuffer_[s], "Name:"))
            Abmelden(s, false);
    std::vector<QTcpSocket*> vorbei;
    for (const Anwaerter& a : anwaerter_)
        if (a.frist != 0 && jetzt >= a.frist && !VorneWartet(a.puffer, "Name:")) vorbei.push_back(a.s);
    for (QTcpSocket* s : vorbei) AnwaerterSchliessen(s);
}

}  // namespace dozo
