#include "lobby/nachrichten.h"

#include <algorithm>
#include <array>

#include "game/netzrolle.h"
#include "game/ports.h"
#include "game/programmtexte.h"
#include "game/regelfelder.h"
#include "game/tisch.h"
#include "lobby/lobbywerte.h"
#include "game/ton.h"
#include "lobby/zeilen.h"
#include "settings/adresse.h"
#include "settings/dienste.h"

namespace dozo {

namespace {

bool Enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

bool NurZiffern(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A player's name inside the description: a blank would end the message at
// the server and a "*" would start a field, so both become "_", as does any
// control character.
std::string NameFuerFeld(const std::string& name) {
    std::string s = name;
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == '*') c = '_';
    }
    return s;
}

// The text between a field and the next one, or to the end.
std::string Zwischen(const std::string& text, const std::string& von, const std::string& bis) {
    const std::size_t a = text.find(von);
    if (a == std::string::npos) return {};
    const std::size_t start = a + von.size();
    const std::size_t e = text.find(bis, start);
    return text.substr(start, e == std::string::npos ? std::string::npos : e - start);
}

// The description from the deck on: what follows the names.
std::string TischfelderOhneNamen(const Tisch& t) {
    const auto& E = t.Einst;
    std::string s = E.Scharfer_Lumo != 0 ? "ScharferLumoY" : "ScharferLumoN";
    s += E.HerzZehn == -1 ? "1.Dulle" : "2.Dulle";
    if (t.Netz.SpielerVerbunden == 4)
        s += "TIIVLL";
    else if (t.FertigeStiche > 0 || t.Spielnummer > 0)
        s += "SPLFTG";
    else
        s += "NETWAIT";
    for (int platz = 0;; ++platz) {
        const char* wort = nullptr;
        bool gibt = false;
        for (const Regelfeld& f : Regelfelder) {
            if (f.lobbyplatz != platz) continue;
            gibt = true;
            if (E.*f.feld != 0) wort = f.lobbywort;
        }
        if (!gibt) break;
        if (wort) s += wort;
    }
    s += "VERSION" + Versionstext;
    return s;
}

}  // namespace

std::string Tischbeschreibung(const Tisch& t, std::size_t bytes, bool utf8) {
    const auto& E = t.Einst;
    // The seats' names; none for a free seat.
    std::array<std::optional<std::string>, 5> namen;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // Seat 1 is this program's own player, whom the state marks as a
        // computer seat outside a network game.
        if (sitz == 1 || Empfaenger(t, sitz))
            namen[static_cast<std::size_t>(sitz)] = NameFuerFeld(E.Spielername[static_cast<std::size_t>(sitz)]);
    }
    const std::string rest = TischfelderOhneNamen(t);
    auto Zusammensetzen = [&] {
        std::string s = "*Namen*";
        for (int sitz = 1; sitz <= 4; ++sitz) {
            const auto& n = namen[static_cast<std::size_t>(sitz)];
            s += "Nme" + std::to_string(sitz) + (n ? *n : std::string("Frei")) + "*";
        }
        return s + rest;
    };
    const std::string ganz = Zusammensetzen();
    const std::size_t laenge = Drahtlaenge(ganz, utf8);
    if (bytes == std::string::npos || laenge <= bytes) return ganz;
    // The longest names give way first, down to a common length, so each
    // name keeps what the others leave it; a free seat stays "Frei".
    std::size_t namenLaenge = 0, laengster = 0;
    for (const auto& n : namen) {
        if (!n) continue;
        namenLaenge += Drahtlaenge(*n, utf8);
        laengster = std::max(laengster, Drahtlaenge(*n, utf8));
    }
    const std::size_t ueber = laenge - bytes;
    const std::size_t erlaubt = namenLaenge > ueber ? namenLaenge - ueber : 0;
    std::size_t grenze = laengster;
    for (; grenze > 0; --grenze) {
        std::size_t summe = 0;
        for (const auto& n : namen) {
            if (n) summe += std::min(grenze, Drahtlaenge(*n, utf8));
        }
        if (summe <= erlaubt) break;
    }
    for (auto& n : namen) {
        if (n) *n = DrahtKuerzen(*n, grenze, utf8);
    }
    return Zusammensetzen();
}

std::string TischinfoText(const Dienstwerte& d, const std::string& c) {
    const std::string br = "\r\n";
    // The status, the rules and the version are looked for only behind the
    // names, so a name cannot forge them.
    const std::size_t pr = c.find("*SCHARFERLUMO");
    const std::string r = pr == std::string::npos ? std::string() : c.substr(pr);
    std::string s;
    const std::size_t pv = r.find("VERSION");
    if (pv != std::string::npos) {
        const std::string v = Zeigetext(r.substr(pv + 7, 7));
        s = "Verwendete Version des Servers:" + br + "Velor Dozorudizo " + v + " " + br + "Du verwendest Version " +
            Versionstext + br + "Die Versionen sind kompatibel." + br;
        if (v.size() == 7) {
            const std::string ziffern = v.substr(0, 1) + v.substr(2, 2) + v.substr(5, 2);
            // Without the maker's web site there is nowhere to point to.
            const bool neuer = NurZiffern(ziffern) && std::stol(ziffern) > Versionsnummer;
            if (neuer && !d.Herstellerseite.empty())
                s += br + "Wir bieten jedoch ein kostenfreies Update Ihrer Version auf " + d.Herstellerseite +
                     " an." + br;
        }
        s += br + br + "Status: ";
    } else {
        s = "Status: ";
    }
    if (Enthaelt(r, "TIIVLL"))
        s += "Tisch ist besetzt!";
    else if (Enthaelt(r, "NETWAIT"))
        s += "Auf Mitspieler wartend";
    else
        s += "Spiel läuft. Mitspielen ist noch möglich!";
    s += br + br + "Spieler an Tisch:" + br;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        const std::string bis = sitz < 4 ? "*NME" + std::to_string(sitz + 1) : std::string("*SCHARFERLUMO");
        s += Zeigetext(Zwischen(c, "*NME" + std::to_string(sitz), bis));
        if (sitz == 1) s += " <Server>";
        if (sitz < 4) s += ", ";
    }
    s += br + br + "Eingestellte Regeln: " + br;
    s += Enthaelt(r, "SCHARFERLUMON") ? "Spiel mit Neunen, " : "Spiel ohne Neunen, ";
    s += Enthaelt(r, "2.DULLE") ? "  2. " : "  1. ";
    s += " Dulle hoch";
    const std::pair<const char*, const char*> regeln[] = {
        {"KONTRA", ", Kontra/Re"},     {"LIMITS", ", Limitabsagen"}, {"2SCHWEINE", ", Schweinerei"},
        {"ANS2SCHW", ", Schweinerei mit Ansage"}, {"NEUNER", ", Neunerwerfen"}, {"KOENIG", ", Königewerfen"},
        {"ARMUT", ", Armut"}};
    for (const auto& [flag, text] : regeln) {
        if (Enthaelt(r, flag)) s += text;
    }
    s += br + br + "Sonderpunkte für: " + br + "Fuchsfang";
    const std::pair<const char*, const char*> sonder[] = {
        {"FLS", ", Fuchs am Ende"},      {"DOPPELF", ", 2 Füchse am Ende"}, {"KARLCH", ", Karlchen am Ende"},
        {"DKARL", ", 2 Karlchen am Ende"}, {"DOLLENS", ", Dollenschlag"},   {"HERZSTICH", ", Herzstich"}};
    for (const auto& [flag, text] : sonder) {
        if (Enthaelt(r, flag)) s += text;
    }
    s += br + br;
    return s;
}

std::optional<Zusage> ZusageLesen(const std::string& c, bool schleifeErlaubt) {
    const std::size_t pj = c.find(TagJa);
    if (pj == std::string::npos) return std::nullopt;
    const std::size_t start = pj + std::string(TagJa).size();
    const std::size_t pp = c.find("PORT", start);
    if (pp == std::string::npos) return std::nullopt;
    const std::string adresse = c.substr(start, pp - start);
    const std::string port = c.substr(pp + 4);
    // The same reader as the host's own address check: what it may send, this takes.
    const auto a = IPv4Lesen(adresse);
    if (!a || (IPv4ImNetz(*a, 0x7F000000u, 8) && !schleifeErlaubt)) return std::nullopt;
    if (!NurZiffern(port) || port.size() > 5) return std::nullopt;
    // Only a port a table of ours can listen on: a forged answer must not
    // aim the greeting at a mail or web server.
    const int p = std::stoi(port);
    if (!SpielportGueltig(p)) return std::nullopt;
    return Zusage{adresse, p};
}

std::string Zeigetext(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) s += c;
    return s;
}

std::string Chatzeile(const std::string& absender, const std::string& mitte, const std::string& text) {
    std::string z = "<" + absender + mitte + text;
    std::string s;
    s.reserve(z.size());
    auto Ziffer = [&](std::size_t i) { return i < z.size() && z[i] >= '0' && z[i] <= '9'; };
    for (std::size_t i = 0; i < z.size(); ++i) {
        const char c = z[i];
        if (c == '\x03') {
            // Ctrl-C, a foreground of one or two digits and maybe ",background".
            std::size_t j = i + 1;
            if (Ziffer(j)) {
                j += Ziffer(j + 1) ? 2 : 1;
                if (j < z.size() && z[j] == ',' && Ziffer(j + 1)) j += Ziffer(j + 2) ? 3 : 2;
            }
            i = j - 1;
        } else if (c == '_') {
            s += ' ';
        } else {
            s += c;
        }
    }
    return Zeigetext(s);
}

bool TischinfoZulassen(Tisch& t, Lobbywerte& L, const std::string& absender) {
    const long long jetzt = t.ports.zeit->Jetzt();
    auto& liste = L.LetzteTinfos;
    std::erase_if(liste, [&](const auto& a) { return jetzt - a.second >= AnfrageFenster; });
    const auto vonIhm =
        std::count_if(liste.begin(), liste.end(), [&](const auto& a) { return GleicherNick(L, a.first, absender); });
    if (static_cast<std::size_t>(vonIhm) >= TinfosJeNick || liste.size() >= TinfosJeFenster) return false;
    liste.emplace_back(absender, jetzt);
    return true;
}

bool Ignoriert(const Lobbywerte& L, const std::string& nick) {
    const int n = std::min<int>(L.IgnorierZahl, static_cast<int>(L.Ignorierliste.size()));
    for (int i = 0; i < n; ++i) {
        if (GleicherNick(L, L.Ignorierliste[static_cast<std::size_t>(i)], nick)) return true;
    }
    return false;
}

namespace {

bool Voll(const Tisch& t) { return t.Netz.SpielerVerbunden >= 4; }

// The asker as he is now: his nick and the bytes it goes out in; null once
// he has left the lobby (one who took his nick since is somebody else).
const Person* Frager(const Lobbywerte& L, const Anfrager& a) { return a.Person ? L.Leute.Suchen(a.Person) : nullptr; }

void FrageAnstellen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const Anfrager& a);

void Sagen(Tisch& t, const IRCAusgang& aus, const std::string& text) {
    t.ports.mitteilungen->Melden(aus.Besitzer(), text, [&t, text] { t.ports.lobby->InfoZeigen(t, text, 64); });
}

// Does what the book said for a request: the answer on the wire to the
// person who asked, the question to the player, or the word to him that
// its asker has gone or cannot be reached.
void Folgen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const Anfrager& a, Anfragefolge f) {
    const Person* p = Frager(L, a);
    // The answer goes to the nick he has now; in the bytes it came in while
    // it is the nick he asked under.
    const std::string nick = p ? p->nick : a.Nick;
    const std::string draht = p && p->nick == a.Nick ? a.Draht : std::string();
    switch (f) {
        case Anfragefolge::Nichts: return;
        case Anfragefolge::Fragen:
            if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, 61, false);
            FrageAnstellen(t, L, d, aus, a);
            return;
        case Anfragefolge::Ja: {
            if (!p) {
                Sagen(t, aus, a.Nick + " wartet nicht mehr auf Deine Antwort.");
                return;
            }
            // Only an address the joiner's reader takes; else the connection's own.
            const std::string eigene = Tischadresse(d.EigeneIP, aus.LokaleAdresse());
            // The table's answers go before the player's chat: the asker waits for them.
            if (!aus.Antworten(t, nick, draht, TagJa + eigene + "PORT" + std::to_string(t.Einst.Serverport),
                               Sendeart::Protokoll)) {
                Sagen(t, aus, "Deine Zusage hat " + nick + " nicht erreicht: " +
                                  (aus.Voll(Sendeart::Protokoll) ? GrundVoll : GrundGetrennt));
                return;
            }
            // The table takes the accepted player's game connection, and only
            // that, once he has been told where to connect: a yes that went
            // nowhere lets nobody in.
            if (!a.Adresse.empty()) t.ports.netz->BeitrittZulassen(t, a.Adresse);
            return;
        }
        case Anfragefolge::Nein:
            if (p) aus.Antworten(t, nick, draht, TagNein, Sendeart::Protokoll);
            return;
        case Anfragefolge::Besetzt:
            if (p) aus.Antworten(t, nick, draht, TagVoll, Sendeart::Protokoll);
            return;
        case Anfragefolge::Verpasst: Sagen(t, aus, nick + " wartet nicht mehr auf Deine Antwort."); return;
        case Anfragefolge::Getrennt:
            Sagen(t, aus, "Deine Zusage hat " + nick + " nicht erreicht: " + GrundGetrennt);
            return;
    }
}

// The question in front is over: the one waiting longest comes next.
void Weiter(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus) {
    if (auto naechste = L.Anfragen.Naechste()) Folgen(t, L, d, aus, *naechste, Anfragefolge::Fragen);
}

// The question opens once the IRC handler that read the request returned,
// after the boxes in front of it. It belongs to the connection that answers
// the asker: forgotten with it.
void FrageAnstellen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const Anfrager& a) {
    t.ports.mitteilungen->Anstellen(aus.Besitzer(), [&t, &L, &d, &aus, lebt = aus.Besitzer().Zeichen(), a] {
        // The table may have filled, or the asker given up or left, while
        // the question waited.
        const Anfragefolge dran = L.Anfragen.Dran(a.Person, t.ports.zeit->Jetzt(), Voll(t), Frager(L, a) != nullptr);
        if (dran != Anfragefolge::Fragen) {
            if (dran == Anfragefolge::Verpasst) {
                // Never shown: the player learns whom he missed.
                Sagen(t, aus, a.Nick + " wollte zwischenzeitlich mit Dir spielen!");
            } else {
                Folgen(t, L, d, aus, a, dran);
            }
            Weiter(t, L, d, aus);
            return;
        }
        // The question names him as he is called now.
        const std::string nick = Frager(L, a)->nick;
        const std::string frage = nick + " möchte an Deinem Tisch mitspielen!" + Zeilenumbruch + "Aktzeptierst Du " +
                                  nick + " als Mitspieler?";
        int ignorieren = 0;
        L.MitspielAntwort = t.ports.lobby->MitspielwunschFragen(t, nick, frage, ignorieren) == -1 ? -1 : 0;
        if (ignorieren == -1 && L.IgnorierZahl < 100) {
            if (L.Ignorierliste.size() < static_cast<std::size_t>(L.IgnorierZahl + 1))
                L.Ignorierliste.resize(static_cast<std::size_t>(L.IgnorierZahl + 1));
            L.Ignorierliste[static_cast<std::size_t>(L.IgnorierZahl)] = nick;
            ++L.IgnorierZahl;
        }
        // A connection that went while the question was open answers nobody.
        if (lebt.expired()) return;
        // He may have left, or the connection gone, while the box stood.
        const Anfragefolge f = L.Anfragen.Entschieden(a.Person, t.ports.zeit->Jetzt(), L.MitspielAntwort == -1, Voll(t),
                                                      Frager(L, a) != nullptr);
        if (f != Anfragefolge::Ja) L.MitspielAntwort = 0;
        Folgen(t, L, d, aus, a, f);
        Weiter(t, L, d, aus);
    });
}

}  // namespace

void MitspielanfrageBeantworten(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const Anfrager& a) {
    // Only a member of the lobby's channels can be followed to his answer:
    // the request of one the lobby does not know gets none.
    if (!Frager(L, a)) return;
    Folgen(t, L, d, aus, a, L.Anfragen.Eingang(a, t.ports.zeit->Jetzt(), Voll(t), Ignoriert(L, a.Nick)));
}

void MitspielanfrageBeantworten(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus,
                                const std::string& absender, const std::string& adresse) {
    const Person* p = L.Leute.Unter(absender);
    MitspielanfrageBeantworten(t, L, d, aus, Anfrager{p ? p->nummer : 0, absender, {}, adresse});
}

namespace {

std::string Wort(std::string s) {
    for (char& z : s)
        if (z == ' ') z = '_';
    return s;
}

}  // namespace

std::string Tischvorsatz(const Tisch& t, const Lobbywerte& L) {
    // Every part of the line is one word to the server, the host's name too
    // (its own check of the copy looks for it so).
    return ClientGewaehlt(t) ? Wort("(Am_Tisch_" + L.Tischgastgeber + ")_") : "";
}

std::string FoyerzeileVomTisch(const Tisch& t, const Lobbywerte& L, const Dienstwerte& d, const std::string& text) {
    return "PRIVMSG +" + d.FoyerKanal + " " + TagChat + Tischvorsatz(t, L) + Wort(text);
}

}  // namespace dozo
