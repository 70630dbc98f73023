#pragma once
// Fixtures of the lobby tests: a recording way out to the server and a
// lobby port that scripts the lobby's boxes.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/befehle.h"
#include "lobby/lobbywerte.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"
#include "table/zeilenmodell.h"

namespace dozo::test {

class Mitschrift : public IRCAusgang {
public:
    // Every line leaves at once.
    bool Senden(Tisch& t, const std::string& befehl, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) override {
        if (!verbunden || voll || !Drahtzeile(befehl, utf8)) return false;
        gesendet.push_back(befehl);
        arten.push_back(art);
        if (abgang) abgang();
        return true;
    }
    // A line in bytes of its own is written down as its bytes, without CR LF.
    bool DrahtSenden(Tisch& t, const std::string& draht, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) override {
        if (!verbunden) return false;
        gesendet.push_back(draht.substr(0, draht.size() - 2));
        arten.push_back(art);
        if (abgang) abgang();
        return true;
    }
    bool Voll(Sendeart) const override { return voll; }
    std::string LokaleAdresse() const override { return adresse; }
    void Utf8Angekuendigt() override { utf8 = true; }
    bool SprichtUtf8() const override { return utf8; }
    void PraefixGesehen(const std::string& p) override { praefix = p; }
    std::string EigenerPraefix() const override { return praefix; }
    std::vector<std::string> gesendet;
    std::vector<Sendeart> arten;  // each line's kind, beside it
    bool utf8 = false;
    bool verbunden = true;
    bool voll = false;  // the queue takes no more lines (Senden refuses them)
    std::string praefix;
    std::string adresse = "192.0.2.7";
};

// The lobby's windows as a script: boxes kept, the nick box answered from
// a list (cancelled when it is empty), the accept dialog answered.
class Lobbyboxen : public Lobbyanzeige {
public:
    void InfoZeigen(const Tisch& t, const std::string& text, int icon) override {
        boxen.push_back(text);
        if (beiBox) beiBox(text);
    }
    bool NickErfragen(const Tisch& t, const std::string& text, const std::string& vorschlag,
                      std::string& nick) override {
        nickfragen.push_back(text);
        if (beiNickfrage) beiNickfrage();
        if (nicks.empty()) return false;
        nick = nicks.front();
        nicks.pop_front();
        return true;
    }
    int MitspielwunschFragen(Tisch& t, const std::string& nick, const std::string& frage, int& ign) override {
        fragen.push_back(frage);
        if (beimFragen) beimFragen(t);
        ign = ignorieren;
        return antwort;
    }
    void TischinfoZeigen(const Tisch& t, const std::string& ueberschrift, const std::string& text) override {
        tischinfos.push_back(ueberschrift);
    }
    void FoyerSchliessen(Tisch& t) override { ++foyerGeschlossen; }

    std::vector<std::string> boxen, nickfragen, fragen, tischinfos;
    std::deque<std::string> nicks;
    int antwort = 0;
    int ignorieren = 0;
    int foyerGeschlossen = 0;
    // What happens meanwhile, while the accept dialog is open, and while
    // an information box is.
    std::function<void(Tisch&)> beimFragen;
    std::function<void(const std::string&)> beiBox;
    // What the person does before he answers the nick box.
    std::function<void()> beiNickfrage;
};

// Opens the own table as the foyer does and waits on the table's time port
// for the step's end; whether the server echoed the join.
inline bool TischOeffnen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus) {
    Tischeroeffnung schritt(t, L, d, aus);
    std::optional<bool> offen;
    schritt.Starten([&](bool o) { offen = o; });
    t.ports.zeit->WartenBis([&] { return offen.has_value(); }, Tischeroeffnung::Frist + 5000);
    return offen.value_or(false);
}

// A table in the foyer under the own nick "Bob"; a Dienstwerte left as
// it is names the default rooms.
inline void ImFoyer(Lobbywerte& L) {
    L.EigenerNick = "Bob";
    L.FoyerfensterOffen = -1;
}

// A guest in the foyer's channel, as his JOIN makes him; his number among
// the members.
inline std::uint64_t Gast(Lobbywerte& L, const std::string& nick) {
    L.Leute.Beitritt(Lobbykanal::Foyer, nick);
    return L.Leute.Unter(nick)->nummer;
}

// A list view as the tests read it: its rows' texts, whether one shows a
// text, and choosing the row that shows it (false when none does).
inline std::vector<std::string> Zeilentexte(const Zeilenliste* l) {
    std::vector<std::string> texte;
    for (int i = 0; i < l->Zeilen(); ++i) texte.push_back(l->Text(i).toStdString());
    return texte;
}
inline bool Hat(const Zeilenliste* l, const QString& text) { return l->Suchen(text) >= 0; }
inline bool Waehlen(Zeilenliste* l, const QString& text) {
    const int zeile = l->Suchen(text);
    if (zeile >= 0) l->Waehlen(zeile);
    return zeile >= 0;
}

}  // namespace dozo::test
