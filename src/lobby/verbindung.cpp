#include "lobby/verbindung.h"

#include <QHostAddress>
#include <algorithm>
#include <chrono>

#include "game/netzrolle.h"
#include "game/ports.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "lobby/lobbywerte.h"
#include "game/verlauf.h"
#include "lobby/auswertung.h"
#include "lobby/befehle.h"
#include "lobby/listen.h"
#include "lobby/runde.h"
#include "settings/dienste.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

constexpr int InfoSymbol = 64;
constexpr int TimerIntervall = 25;
constexpr int NamenAbfrageTakte = 1400;
// How long the connect and the logon may wait for the server.
constexpr int VerbindenFrist = 15000;
constexpr int AnmeldeFrist = 30000;

// The error numbers the messages name, as the players know them.
int Fehlernummer(QAbstractSocket::SocketError fehler) {
    switch (fehler) {
        case QAbstractSocket::HostNotFoundError: return 11001;
        case QAbstractSocket::ConnectionRefusedError: return 10061;
        case QAbstractSocket::SocketTimeoutError: return 10060;
        case QAbstractSocket::NetworkError: return 10051;
        default: return 10000 + static_cast<int>(fehler);
    }
}

std::string NickKuerzen(const std::string& nick) { return Zeichenzahl(nick) > 9 ? ZeichenKuerzen(nick, 9) : nick; }

// A box of the connection's handlers: shown once the handler returned, and
// forgotten with the connection.
void LobbyMitteilen(Tisch& t, const IRCAusgang& aus, const std::string& text) {
    t.ports.mitteilungen->Melden(aus.Besitzer(), text, [&t, text] { t.ports.lobby->InfoZeigen(t, text, InfoSymbol); });
}

// The tables' list from the reply just read; who sits at them is asked
// with the lobby's round, and here only when it never was on this connection.
void TischeFuellen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus) {
    TischlisteFuellen(t, L);
    if (L.Gaeste.Stand() == Gaestestand::Ungefragt) TischgaesteAnfordern(t, L, d, aus);
}

}  // namespace

std::string ZufallsnameErzeugen(Tisch& t) {
    std::string s;
    for (int i = 0; i < 5; ++i) s += static_cast<char>(static_cast<int>(t.ports.zufall->Rnd() * 25) + 65);
    return s;
}

IRCVerbindung::IRCVerbindung(Tisch& t, Lobbywerte& L, const Dienstwerte& d, QObject* eltern) : QObject(eltern), t_(t), L_(L), d_(d) {
    timer_.setInterval(TimerIntervall);
    uhr_ = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    sendetakt_.setSingleShot(true);
    // What the socket itself keeps unread is bounded too: the server waits.
    sock_.setReadBufferSize(static_cast<qint64>(IRCPufferGrenze));
    // The handlers only record; a box they have to show waits for the event loop.
    Mitteilungen* const& wo = t_.ports.mitteilungen;
    connect(&timer_, &QTimer::timeout, this, Behandler(wo, "IRCTakt", [this] { Takt(); }));
    connect(&sendetakt_, &QTimer::timeout, this, Behandler(wo, "IRCSenden", [this] { Abfertigen(); }));
    connect(&sock_, &QTcpSocket::connected, this, Behandler(wo, "IRCVerbunden", [this] { L_.IRCVerbindungSteht = -1; }));
    // The received bytes are read by the timer's tick alone, a slice at a
    // time: the rest waits in the socket (its buffer bounded), so a burst
    // is parsed over several ticks and the windows draw between them.
    connect(&sock_, &QTcpSocket::disconnected, this, Behandler(wo, "IRCGetrennt", [this] { Getrennt(); }));
    connect(&sock_, &QTcpSocket::errorOccurred, this, Behandler(wo, "IRCFehler", [this](QAbstractSocket::SocketError f) { Fehler(f); }));
}

IRCVerbindung::~IRCVerbindung() {
    timer_.stop();
    sendetakt_.stop();
    // The join questions of this connection that still wait are forgotten
    // with it: nothing is left marked open.
    L_.Anfragen.Vergessen();
    // The close reaches no handler of a connection that is going away: the
    // notices they would frame may be gone before it.
    disconnect(&sock_, nullptr, this, nullptr);
    schliesseSelbst_ = true;
    sock_.abort();
}

bool IRCVerbindung::Senden(Tisch& t, const std::string& befehl, Sendeart art, Abgang abgang) {
    const auto draht = Drahtzeile(befehl, utf8_);
    return draht && DrahtSenden(t, *draht, art, std::move(abgang));
}

bool IRCVerbindung::DrahtSenden(Tisch&, const std::string& draht, Sendeart art, Abgang abgang) {
    if (sock_.state() != QAbstractSocket::ConnectedState) return false;
    if (!schlange_.Anstellen(draht, art, uhr_(), std::move(abgang))) return false;
    Abfertigen();
    return true;
}

void IRCVerbindung::Abfertigen() {
    // What follows on a line's leaving may queue the next one: it is taken
    // in this same pass.
    if (fertigt_) return;
    fertigt_ = true;
    while (sock_.state() == QAbstractSocket::ConnectedState) {
        auto z = schlange_.Nehmen(uhr_());
        if (!z) break;
        sock_.write(z->draht.data(), static_cast<qint64>(z->draht.size()));
        if (z->abgang) z->abgang();
    }
    fertigt_ = false;
    if (sock_.state() != QAbstractSocket::ConnectedState) {
        SchlangeLeeren();
        return;
    }
    if (const auto wann = schlange_.Naechster(uhr_()))
        sendetakt_.start(static_cast<int>(std::max(1.0, static_cast<double>(*wann - uhr_()) / tempo_)));
    else
        sendetakt_.stop();
}

void IRCVerbindung::Schliessen() {
    // The lines still owed (an answer, a chat line) go before the close;
    // the upkeep does not.
    if (sock_.state() == QAbstractSocket::ConnectedState) {
        for (auto& z : schlange_.Abschied()) {
            sock_.write(z.draht.data(), static_cast<qint64>(z.draht.size()));
            if (z.abgang) z.abgang();
        }
        sock_.flush();
    }
    SchlangeLeeren();
}

void IRCVerbindung::SchlangeLeeren() {
    schlange_.Leeren();
    sendetakt_.stop();
}

std::string IRCVerbindung::LokaleAdresse() const {
    QHostAddress a = sock_.localAddress();
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return ok ? QHostAddress(v4).toString().toStdString() : std::string();
}

void IRCVerbindung::IRCAbmelden() {
    // The table is no longer one opened through the lobby, and admits no late joiner.
    t_.Netz.NachzueglerErlaubt = 0;
    t_.Netz.LobbySpiel = 0;
    puffer_.clear();
    Schliessen();
    if (sock_.state() != QAbstractSocket::UnconnectedState) {
        schliesseSelbst_ = true;
        sock_.abort();
        schliesseSelbst_ = false;
    }
    L_.LobbyChatOffen = 0;
    // A welcome stands for the connection it came on.
    L_.Anmeldung.Beenden();
    t_.ports.anzeige->LauschenZeigen(t_, false);
    t_.ports.lobby->LobbyZeichnen();
}

void IRCVerbindung::IRCServerEinstellen() {
    server_ = d_.IRCServer;
    port_ = d_.IRCPort;
    L_.IRCVerbindungSteht = 0;
}

void IRCVerbindung::IRCVerbinden() {
    auto& L = L_;
    puffer_.clear();
    SchlangeLeeren();
    L.Gaeste.Vergessen();
    L.Abbruchmarke = Abbruch::Keiner;
    gegenstelleGetrennt_ = false;
    // Each server says anew what it speaks, how it names us and how it
    // compares names.
    utf8_ = false;
    praefix_.clear();
    L.Leute.FallregelSetzen(FallregelOhneAngabe);
    timer_.start();
    if (port_ < 1 || port_ > 65535 || server_.empty()) {
        t_.ports.lobby->InfoZeigen(t_,
                                   "Der IRC-Server konnte niccht errecht werden!" + Zeilenumbruch +
                                       "380: Server oder Port ungültig",
                                   InfoSymbol);
        return;
    }
    VerbindungAufnehmen();
    L.Statuszeile = "Verbunden";
    t_.ports.lobby->LobbyZeichnen();
}

void IRCVerbindung::VerbindungAufnehmen() {
    auto& L = L_;
    sock_.connectToHost(QString::fromStdString(server_), static_cast<quint16>(port_));
    const long long start = t_.ports.zeit->Jetzt();
    t_.ports.zeit->WartenBis(
        [&] {
            return L.IRCVerbindungSteht != 0 || L.Abbruchmarke == Abbruch::Lobby || L.FoyerfensterOffen == 0 ||
                   sock_.state() == QAbstractSocket::UnconnectedState;
        },
        VerbindenFrist);
    if (L.IRCVerbindungSteht == 0 && L.Abbruchmarke != Abbruch::Lobby && L.FoyerfensterOffen == -1 &&
        t_.ports.zeit->Jetzt() - start >= VerbindenFrist) {
        // A server that takes the connection neither up nor down.
        schliesseSelbst_ = true;
        sock_.abort();
        schliesseSelbst_ = false;
        SchlangeLeeren();
        t_.ports.lobby->InfoZeigen(t_,
                                   "Der IRC-Server konnte niccht errecht werden!" + Zeilenumbruch +
                                       "10060: Zeitüberschreitung bei der Verbindung",
                                   InfoSymbol);
        L.Abbruchmarke = Abbruch::Lobby;
    }
}

bool IRCVerbindung::NeuAnmelden() {
    auto& L = L_;
    getrenntBeiAnmeldung_ = false;
    schliesseSelbst_ = true;
    sock_.abort();
    schliesseSelbst_ = false;
    puffer_.clear();
    SchlangeLeeren();
    L.Gaeste.Vergessen();
    utf8_ = false;
    praefix_.clear();
    L.Leute.FallregelSetzen(FallregelOhneAngabe);
    L.IRCVerbindungSteht = 0;
    VerbindungAufnehmen();
    if (L.IRCVerbindungSteht == 0 || sock_.state() != QAbstractSocket::ConnectedState) return false;
    const std::string w = ZufallsnameErzeugen(t_) + " ";
    Senden(t_, "USER " + w + w + w + w, Sendeart::Server);
    NickSenden();
    return true;
}

void IRCVerbindung::NickSenden() {
    auto& L = L_;
    // A nick IRC would refuse is not sent: it could break the line, and the
    // user is asked for another one at once, as after the server's refusal.
    if (!NickGueltig(L.EigenerNick)) {
        L.Anmeldung.Abgelehnt();
        return;
    }
    Senden(t_, "NICK " + L.EigenerNick, Sendeart::Server);
}

bool IRCVerbindung::NeuenNickErfragen() {
    auto& L = L_;
    const std::string text = "Der Name " + L.EigenerNick + " wird schon verwendet oder ist ungültig!" +
                             Zeilenumbruch + "Bitte neuen Namen (max. 9 Zeichen) eingeben!";
    std::string nick;
    if (!t_.ports.lobby->NickErfragen(t_, text, t_.Einst.Spielername[1], nick)) return false;
    L.EigenerNick = NickKuerzen(nick);
    L.Anmeldung.NeuerNick();
    NickSenden();
    return true;
}

void IRCVerbindung::NicknameAnmelden() {
    auto& L = L_;
    auto Verlassen = [&] { return L.Abbruchmarke == Abbruch::Lobby || L.FoyerfensterOffen == 0; };
    Einwahl& e = L.Anmeldung;
    e.Beginnen();
    if (Verlassen()) {
        e.Beenden();
        return;
    }
    // Until the logon is over, a closed connection is the logon's to judge.
    anmeldung_ = true;
    getrenntBeiAnmeldung_ = false;
    const std::string w = ZufallsnameErzeugen(t_) + " ";
    Senden(t_, "USER " + w + w + w + w, Sendeart::Server);
    t_.ports.zeit->Warten(1);
    if (Verlassen()) {
        e.Beenden();
        AnmeldungBeendet(true);
        return;
    }
    L.EigenerNick = NickKuerzen(L.EigenerNick);
    L.Statuszeile = "Anmeldung...";
    t_.ports.lobby->LobbyZeichnen();
    NickSenden();
    t_.ports.zeit->Warten(1);
    // The parser, run by the timer meanwhile, gives the logon the server's
    // answers. The time runs from the last nick sent, not while the user
    // types a new one.
    long long frist = t_.ports.zeit->Jetzt() + AnmeldeFrist;
    bool abgebrochen = false;
    bool neuAnmelden = false;
    const auto fertig = [&] {
            if (e.Stand() == Einwahlstand::Angenommen || e.Stand() == Einwahlstand::Verweigert) return true;
            if (e.Stand() == Einwahlstand::Abgelehnt) {
                if (!NeuenNickErfragen()) {
                    abgebrochen = true;
                    return true;
                }
                // The server may drop a connection that stays unregistered
                // while the person chooses: the new nick goes out on a new one.
                if (sock_.state() != QAbstractSocket::ConnectedState && !Verlassen()) {
                    neuAnmelden = true;
                    return true;
                }
                frist = t_.ports.zeit->Jetzt() + AnmeldeFrist;
            }
            return e.Angenommen() || Verlassen() || sock_.state() != QAbstractSocket::ConnectedState ||
                   t_.ports.zeit->Jetzt() >= frist;
    };
    // The wait ends at the deadline of the last nick sent; a new nick moves
    // it, and the wait goes on to the new one.
    for (;;) {
        const long long bis = frist;
        t_.ports.zeit->WartenBis(fertig, static_cast<int>(std::max(0LL, bis - t_.ports.zeit->Jetzt())));
        if (neuAnmelden) {
            neuAnmelden = false;
            if (!NeuAnmelden()) break;
            frist = t_.ports.zeit->Jetzt() + AnmeldeFrist;
            continue;
        }
        if (frist == bis) break;
    }
    AnmeldungBeendet(abgebrochen);
    if (e.Angenommen()) {
        if (Verlassen()) return;
        L.FoyerNamenKomplett = 0;
        // The welcome answered the logon's lines: the server has taken them.
        schlange_.Quittiert(uhr_());
        // The logon's last lines go with it: until the server has said who
        // sits at the tables nobody in the foyer is known to be free.
        Senden(t_, "JOIN +" + d_.FoyerKanal, Sendeart::Server);
        LogonlistenAnfordern(t_, L_, d_, *this);
        Senden(t_, "Time", Sendeart::Pflege);
        FoyerlisteFuellen(t_, L_);
        return;
    }
    // Say why the logon ended, unless the user ended it or the connection's
    // own message says so (a closed connection, the program closing).
    if (!abgebrochen && !Verlassen() && sock_.state() == QAbstractSocket::ConnectedState &&
        t_.BeendenAngefordert == 0) {
        const std::string& lf = Zeilenumbruch;
        if (e.Fehler() != 0)
            t_.ports.lobby->InfoZeigen(t_,
                                       "Der IRC-Server hat die Anmeldung als " + L.EigenerNick + " abgelehnt!" + lf +
                                           std::to_string(e.Fehler()) +
                                           (e.Fehler() == 431 ? ": Kein Name angegeben" : ": Namenskonflikt"),
                                       InfoSymbol);
        else if (t_.ports.zeit->Jetzt() >= frist)
            t_.ports.lobby->InfoZeigen(t_, "Der IRC-Server antwortet nicht mehr!", InfoSymbol);
    }
    e.Beenden();
    L.Abbruchmarke = Abbruch::Lobby;
}

void IRCVerbindung::DatenDa() {
    auto& L = L_;
    if (L.Abbruchmarke == Abbruch::Lobby || puffer_.size() >= IRCPufferGrenze) return;
    // The tick comes before the connection stands and after it was closed
    // here: such a socket has nothing to read. One the server closed stays
    // readable until its last bytes are taken.
    if (!sock_.isReadable()) return;
    const QByteArray d = sock_.read(static_cast<qint64>(std::min(IRCLesehappen, IRCPufferGrenze - puffer_.size())));
    puffer_.append(d.constData(), static_cast<std::size_t>(d.size()));
}

void IRCVerbindung::AnmeldungBeendet(bool abgebrochen) {
    anmeldung_ = false;
    if (!getrenntBeiAnmeldung_) return;
    getrenntBeiAnmeldung_ = false;
    // Closed by the server, and not made good by a new logon: the tear-down
    // says so, unless the person ended the logon himself.
    L_.Abbruchmarke = Abbruch::Lobby;
    if (!abgebrochen) gegenstelleGetrennt_ = true;
}

void IRCVerbindung::Getrennt() {
    if (schliesseSelbst_) return;
    L_.IRCVerbindungSteht = 0;
    puffer_.clear();
    SchlangeLeeren();
    if (anmeldung_) {
        getrenntBeiAnmeldung_ = true;
        return;
    }
    L_.Abbruchmarke = Abbruch::Lobby;
    gegenstelleGetrennt_ = true;
}

void IRCVerbindung::Fehler(QAbstractSocket::SocketError fehler) {
    // The server closing its side is the disconnect, not an error to show.
    if (fehler == QAbstractSocket::RemoteHostClosedError || schliesseSelbst_) return;
    if (L_.Abbruchmarke == Abbruch::Lobby) return;
    const std::string& lf = Zeilenumbruch;
    const int nr = Fehlernummer(fehler);
    std::string text = "Fehler bei der Anmeldung im IRC" + lf;
    if (nr == 11001)
        text += "11001: Sie sind nicht mit dem Internet verbunden!" + lf +
                "Bitte stellen Sie zunächst eine Internet-Verbindung her!";
    else
        text += std::to_string(nr) + ": " + sock_.errorString().toStdString();
    LobbyMitteilen(t_, *this, text);
    L_.Abbruchmarke = Abbruch::Lobby;
}

void IRCVerbindung::Abbauen() {
    auto& L = L_;
    timer_.stop();
    L.Abbruchmarke = Abbruch::Keiner;
    // A table opened in the lobby plays on without the server and stays a
    // lobby table: its way back into the foyer (the server menu, the question
    // when the host leaves) restarts the program, which logs on afresh.
    const bool amTisch = L.FoyerfensterOffen != -1 && t_.Netz.LobbySpiel == -1 &&
                         (HostGewaehlt(t_) || ClientGewaehlt(t_));
    const int nachzuegler = t_.Netz.NachzueglerErlaubt;
    if (gegenstelleGetrennt_) {
        gegenstelleGetrennt_ = false;
        // In the middle of a game no box stops the play; the table's chat says it.
        if (amTisch)
            ChatverlaufAnhaengen(t_, "*** Die Verbindung zum IRC-Server wurde getrennt. Das Spiel geht weiter; "
                                     "zurück ins Foyer geht es mit einer neuen Anmeldung. ***");
        else
            LobbyMitteilen(t_, *this, "Die Verbindung wurde von der Gegenstelle getrennt. Mögliche Ursachen: Sie sind "
                               "bereits im IRC-Netz angemeldet oder der IRC-Server ist überlastet!");
    }
    IRCAbmelden();
    // A host or a client at its table plays on without the lobby, and its
    // table stays a lobby table that admits late joiners as before. Only in
    // the foyer is there no table to keep: the roles end, and they are the
    // network side's to take back.
    if (L.FoyerfensterOffen == -1) t_.ports.netz->LobbyRollenLoesen(t_);
    if (amTisch) {
        t_.Netz.LobbySpiel = -1;
        t_.Netz.NachzueglerErlaubt = nachzuegler;
        // What the foyer looked like is no longer known.
        L.Leute.Vergessen();
        L.Gaeste.Vergessen();
    }
    puffer_.clear();
    L.IRCVerbindungSteht = 0;
    // Every join request ends with the connection that would answer it:
    // nobody queued is asked, and a yes to the one in front says it went nowhere.
    L.Anfragen.Vergessen();
    ListenLeeren(L);
    L.IRCTakte = 0;
    // The foyer window's cancel and close: a window that was not open is
    // loaded for it, and its loading forgets the host nick. A request of
    // the player's still waiting ends here, and the foyer's close ends
    // what would follow on it; the lobby's cancel is then no more to do.
    if (L.FoyerfensterOffen != -1) L.EigeneAnfrage.Vergessen();
    const bool anfrage = L.FoyerfensterOffen == -1 && L.EigeneAnfrage.Offen();
    L.EigeneAnfrage.Abbruch();
    L.Abbruchmarke = anfrage ? Abbruch::Keiner : Abbruch::Lobby;
    L.FoyerfensterOffen = 0;
    t_.ports.lobby->FoyerSchliessen(t_);
}

void IRCVerbindung::Takt() {
    auto& L = L_;
    if (L.Abbruchmarke == Abbruch::Lobby) {
        Abbauen();
        return;
    }
    ++L.IRCTakte;
    // What came is read before anything is asked anew: an answer that is
    // arriving is not taken for silence.
    DatenDa();
    AlleZeilenVerarbeiten(t_, L_, d_, *this, puffer_);
    if (L.Abbruchmarke == Abbruch::Lobby) return;
    if (!L.EigeneAnfrage.Offen() && L.IRCTakte >= NamenAbfrageTakte) {
        L.IRCTakte = 0;
        // One line for both channels and every table's, where the server
        // answers so.
        if (sock_.state() == QAbstractSocket::ConnectedState) LobbyrundeAnfordern(t_, L_, d_, *this);
    } else if (sock_.state() == QAbstractSocket::ConnectedState) {
        GaesteFristPruefen(t_, L_, d_, *this);
    }
    // The window switches the label's colour only while it shows it.
    if (L.IRCTakte % 15 == 0) t_.ports.lobby->LauschenBlinken(t_);

    if (L.FoyerNamenKomplett == -1 && (L.FoyerfensterOffen == -1 || L.LobbyChatOffen == -1)) {
        if (L.LobbyChatOffen == -1) {
            // The chat window shows both lists in one: it waits for the
            // tables, and the names poll goes on meanwhile.
            if (L.RaumNamenKomplett == -1) {
                L.IRCTakte = 0;
                FoyerlisteFuellen(t_, L_);
                TischeFuellen(t_, L_, d_, *this);
                L.FoyerNamenKomplett = 0;
                L.RaumNamenKomplett = 0;
            }
        } else {
            L.IRCTakte = 0;
            FoyerlisteFuellen(t_, L_);
            L.Statuszeile = "Listen werden automatisch aktualisiert";
            L.FoyerNamenKomplett = 0;
        }
        t_.ports.lobby->LobbyZeichnen();
    }

    if (L.RaumNamenKomplett != -1 || L.FoyerfensterOffen != -1) return;
    L.IRCTakte = 0;
    if (L.LobbyChatOffen == -1) {
        TischeFuellen(t_, L_, d_, *this);
        L.RaumNamenKomplett = 0;
        return;
    }
    TischeFuellen(t_, L_, d_, *this);
    ++L.Tischrunde;
    const std::string& lf = Zeilenumbruch;
    if (!L.EigeneAnfrage.Wartet()) {
        if (L.Tischliste.empty())
            L.Foyerhinweis = "Du kannst jetzt einen neuen Spieltisch eröffnen" + lf +
                             "an dem sich dann Mitspieler anmelden können." + lf +
                             "Wenn Du Hilfe benötigst, klicke auf das Fragezeichen!";
        else
            L.Foyerhinweis = "Du kannst Dich jetzt an einem Tisch" + lf + "anmelden oder einen eigenen Tisch eröffnen." +
                             lf + "Wenn Du Hilfe benötigst, klicke auf das Fragezeichen!";
    }
    L.RaumNamenKomplett = 0;
    L.Statuszeile = "Listen werden automatisch aktuallisiert";
    t_.ports.lobby->LobbyZeichnen();
}

}  // namespace dozo
