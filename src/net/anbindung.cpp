#include "net/anbindung.h"

#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include "game/frist.h"
#include "game/netzbild.h"
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "game/zeichensatz.h"
#include "net/client.h"
#include "net/entsorgung.h"
#include "net/rahmen.h"
#include "net/sitze.h"
#include "net/tischchat.h"

namespace dozo {

using namespace netzsitz;

namespace {

std::string Verbindungsfrage() {
    const std::string& lf = Zeilenumbruch;
    return "Die Verbindung zum Server ist unterbrochen!" + lf +
           "Möchten Sie ins Foyer zurückkehren oder das Programm beenden?" + lf + lf + "Mit \"Ja\" zurück ins Foyer;" +
           lf + "mit \"Nein\" Programm beenden!";
}

// The lost host, told once the handler has returned. A table reached
// through the lobby leads back into it, whether or not the lobby's server
// is still there (the restart logs on afresh, the shutdown writes the nick
// for it into the lobby); any other table ends the program.
void VerlustMelden(Tisch& t, bool lobby, const std::string& text) {
    if (lobby) {
        if (t.ports.anzeige->JaNeinFrage(t, Verbindungsfrage()) == -1) t.Netz.ZurueckInsFoyer = -1;
        return;
    }
    t.ports.anzeige->InfoZeigen(t, text + Zeilenumbruch + "Das Programm wird beendet!", KritischSymbol);
    t.Netz.ZurueckInsFoyer = 0;
}

bool Beendet(const Tisch& t) { return t.BeendenAngefordert != 0; }

// How long a client waits for the host's greeting before it asks whether to
// go on waiting: the host greets nobody while its player has a box open or
// while it waits for its other players, so as long as for any host message.
constexpr int SitzFrist = Hostfrist;

}  // namespace

Anbindung::Anbindung(Tisch& t, Entsorgung& entsorgung, Tischchat* const& chat, std::shared_ptr<std::size_t> freigegeben)
    : t_(t), entsorgung_(entsorgung), chat_(chat), freigegeben_(std::move(freigegeben)) {}

void Anbindung::Mitteilen(std::function<void()> box) { t_.ports.mitteilungen->Anstellen(eigner_, std::move(box)); }

void Anbindung::Entsorgen(QTcpSocket* s) { entsorgung_.Wegwerfen(s, this); }

// --- The socket -----------------------------------------------------------------

void Anbindung::Verbinden(const QString& host, quint16 port) {
    Entsorgen(eintritt_.Loesen());
    QTcpSocket* client = new QTcpSocket(this);
    eintritt_.Verbinden(client);
    connect(client, &QTcpSocket::destroyed, [frei = freigegeben_] { ++*frei; });
    Mitteilungen* const& wo = t_.ports.mitteilungen;
    connect(client, &QTcpSocket::connected, this, Behandler(wo, "ClientVerbunden", [this] { eintritt_.Verbunden(); }));
    connect(client, &QTcpSocket::readyRead, this, Behandler(wo, "ClientDaten", [this] { Daten(); }));
    connect(client, &QTcpSocket::disconnected, this, Behandler(wo, "ClientGetrennt", [this] { Getrennt(); }));
    connect(client, &QTcpSocket::errorOccurred, this, Behandler(wo, "ClientFehler", [this](QAbstractSocket::SocketError e) {
        // A refused or unreachable host is known at once, not only when
        // the setup's wait runs out.
        eintritt_.Fehler();
        // A closed connection is the disconnected event's, not an error.
        if (e != QAbstractSocket::RemoteHostClosedError) Fehler();
    }));
    client->connectToHost(host, port);
}

void Anbindung::Schliessen() { Entsorgen(eintritt_.Loesen()); }

// --- Sending and receiving ------------------------------------------------------

int Anbindung::Senden(Tisch& t, const std::string& tag, const std::string& daten) {
    AktivitaetsbildWaehlen(t);
    t.ports.anzeige->NetzbildZeigen(t, true);
    const std::string bytes = Drahtnachricht(tag, daten);
    // The socket outlives this send even when its error closes it meanwhile:
    // it is disposed of from the event loop.
    QTcpSocket* const client = eintritt_.Socket();
    if (client && client->state() == QAbstractSocket::ConnectedState &&
        client->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
        // A host that reads nothing more is as good as gone.
        Schliessen();
        Getrennt();
        return 0;
    }
    if (!client || client->state() != QAbstractSocket::ConnectedState ||
        client->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // A client without its host cannot go on; once its loss is told,
        // this send has nothing to add.
        if (eintritt_.Beendet()) return 0;
        eintritt_.Verlieren();
        Mitteilen([this, &t, text = "Netzwerkfehler " + Fehlertext(client)] {
            t.ports.anzeige->InfoZeigen(t, text, InfoSymbol);
            if (beenden) beenden();
        });
        return 0;
    }
    client->flush();
    if (tag == "Name:") eintritt_.NameGesendet(daten.empty());
    t.ports.anzeige->NetzbildWaehlen(t, 0);
    t.ports.anzeige->NetzbildZeigen(t, true);
    return -1;
}

void Anbindung::Daten() {
    QTcpSocket* const s = eintritt_.Socket();
    if (!s) return;
    const QByteArray eingang = s->readAll();
    Eingang(std::string_view(eingang.constData(), static_cast<std::size_t>(eingang.size())));
}

void Anbindung::Eingang(std::string_view bytes) {
    AktivitaetsbildWaehlen(t_);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
    const bool passt = eintritt_.Eingang(bytes);
    t_.ports.anzeige->NetzbildWaehlen(t_, 0);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
    if (passt) return;
    // A host that sends no messages of ours is taken for a lost one; what
    // it sent is not read.
    Schliessen();
    Getrennt();
}

bool Anbindung::Auswerten() {
    Tisch& t = t_;
    const std::string& puffer = eintritt_.Puffer();
    if (puffer.empty() || puffer.find(Endezeichen) == std::string::npos) return false;
    AktivitaetsbildWaehlen(t);
    t.ports.anzeige->NetzbildZeigen(t, true);
    // While the own card is still being played, a card message and all behind
    // it wait: they belong after it.
    if (IstClient(t) && t.Netz.KarteUnterwegs != 0 && (puffer.rfind("Karte", 0) == 0 || puffer.rfind("Kart?", 0) == 0))
        return false;
    std::string nachricht;
    eintritt_.Schneiden(nachricht);
    t.ports.anzeige->NetzbildWaehlen(t, 0);
    t.ports.anzeige->NetzbildZeigen(t, true);
    // A host reads nothing of a link to a host.
    if (!IstHost(t)) Verarbeiten(AusAnsi(nachricht));
    return true;
}

void Anbindung::Verarbeiten(const std::string& text) {
    Tisch& t = t_;
    const bool angenommen = VerarbeiteServerdaten(t, eintritt_, text);
    // A late joiner learns in the waiting window why nothing starts yet;
    // a window shown after the message reads the flag itself.
    if (angenommen && text.rfind("Waite", 0) == 0 && aufNaechstesSpiel) aufNaechstesSpiel();
    if (!eintritt_.Schluessel().empty()) chat_->SchluesselSenden(eintritt_.Schluessel());
}

bool Anbindung::NamensfrageWartet() const { return VorneWartet(eintritt_.Puffer(), "Name?"); }

// --- The end of the connection ------------------------------------------------------

bool Anbindung::Abweisung() {
    Tisch& t = t_;
    // A host closes a connection before it took its name only when it turns
    // it away (a full table, a running game, no admission, a seat another
    // player's name took, a name that did not come in time): the player was
    // not at the table yet. The player goes back to the network setup,
    // which tells why; a table of the lobby has its own way back, into the
    // foyer.
    // What the host sent and the pump has not read yet counts too: a name
    // refused and asked again just before the close was not taken.
    for (std::string rest = eintritt_.Puffer(); rest.find(Endezeichen) != std::string::npos;) {
        std::string nachricht;
        NachrichtSchneiden(rest, nachricht);
        eintritt_.Empfangen(AusAnsi(nachricht));
    }
    if (t.Netz.LobbySpiel == -1 || !eintritt_.VorDemTisch()) return false;
    // The setup's wait for the connection has its answer either way; what
    // comes after it looks at the refusal. Once greeted, the client waits
    // for its start, which ends with the network game.
    eintritt_.Abweisen();
    Schliessen();
    if (t.Netz.EigenerServerSitz != 0) t.Netz.Netzspiel = 0;
    return true;
}

void Anbindung::Getrennt() {
    Tisch& t = t_;
    if (!eintritt_.Steht() || eintritt_.Beendet()) return;
    if (Abweisung()) return;
    eintritt_.Verlieren();
    // The box and what follows its answer come from the event loop; the
    // game's waits stop as the table ends.
    const bool lobby = t.Netz.LobbySpiel == -1;
    Mitteilen([this, &t, lobby] {
        VerlustMelden(t, lobby, "Die Verbindung zum Server ist unterbrochen!");
        t.Netz.Netzspiel = 0;
        TonDateiSchliessen(t);
        chat_->ClientSchliessen();
        if (beenden) beenden();
    });
}

void Anbindung::Fehler() {
    Tisch& t = t_;
    if (!Netzspiel(t) || eintritt_.Beendet()) return;  // the setup's connect wait notices it by its time-out
    if (eintritt_.Steht() && Abweisung()) return;
    eintritt_.Verlieren();
    QTcpSocket* client = eintritt_.Socket();
    if (client) disconnect(client, nullptr, this, nullptr);
    const bool lobby = t.Netz.LobbySpiel == -1;
    // The box ends the connection that failed, whatever holds its place by then.
    Mitteilen([this, &t, lobby, s = QPointer<QTcpSocket>(client)] {
        VerlustMelden(t, lobby, "Fehler! Die Verbindung zum Server ist unterbrochen!");
        eintritt_.Loesen(s.data());
        Entsorgen(s.data());
        if (beenden) beenden();
    });
}

// --- The setup ------------------------------------------------------------------------

void Anbindung::SitzAbwarten() {
    Tisch& t = t_;
    Zeit& z = *t.ports.zeit;
    long long start = z.Jetzt();
    while (t.Netz.EigenerServerSitz == 0 && !Beendet(t) && Netzspiel(t) && !eintritt_.Abgewiesen()) {
        if (z.WartenBis(
                [&] { return t.Netz.EigenerServerSitz != 0 || Beendet(t) || !Netzspiel(t) || eintritt_.Abgewiesen(); },
                1000))
            break;
        const int r = ZeitueberschreitungPruefen(t, start, SitzFrist);
        if (r == 4) start = z.Jetzt();
        if (r == 2) {
            t.BeendenAngefordert = -1;
            t.ports.anzeige->ProgrammSofortBeenden(t);
            return;
        }
    }
}

}  // namespace dozo
