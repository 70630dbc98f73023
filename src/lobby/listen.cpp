#include "lobby/listen.h"

#include <QString>
#include <algorithm>

#include "game/ports.h"
#include "game/tisch.h"
#include "lobby/lobbywerte.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"

namespace dozo {

namespace {

// A name as a German reader looks it up: without regard to case, and an
// umlaut or an accented letter as its base letter ("ß" as "ss").
QString Sortierform(const QString& name) {
    QString form;
    form.reserve(name.size());
    for (QChar z : name) {
        if (z == QChar(0xDF)) {
            form += u"ss";
            continue;
        }
        while (z.decompositionTag() == QChar::Canonical) z = z.decomposition().at(0);
        form += z.toCaseFolded();
    }
    return form;
}

// Names alike so come plain before accented ("Anne" before "Änne"), then
// capitals first, so the order never depends on the order of arrival.
bool SortiertVor(const QString& a, const QString& b) {
    if (const int k = QString::compare(Sortierform(a), Sortierform(b)); k != 0) return k < 0;
    if (const int k = QString::compare(a, b, Qt::CaseInsensitive); k != 0) return k < 0;
    return QString::compare(a, b) < 0;
}

void SortiertEinfuegen(std::vector<std::string>& liste, const std::string& eintrag) {
    const QString neu = QString::fromStdString(eintrag);
    auto it = std::upper_bound(liste.begin(), liste.end(), neu, [](const QString& a, const std::string& b) {
        return SortiertVor(a, QString::fromStdString(b));
    });
    liste.insert(it, eintrag);
}

// Whether any collected line carries a names part; a text without one stays
// until more comes.
bool HatNamen(const std::string& gesammelt) {
    std::size_t p = 0;
    while (p < gesammelt.size()) {
        std::size_t e = gesammelt.find('\n', p);
        if (e == std::string::npos) e = gesammelt.size();
        if (e > p + 1 && gesammelt.find(':', p + 1) < e) return true;
        p = e + 1;
    }
    return false;
}

// A table's host stays in the foyer's channel, and so does a player at a
// table: it is shown as its table, and a program at a table does not show
// itself among the foyer's guests.
bool KeinFoyergast(const Lobbywerte& L, const std::string& nick) {
    const std::string g = Gross(nick);
    if (L.LobbyChatOffen == -1 && g == Gross(L.EigenerNick)) return true;
    return std::any_of(L.Tischhosts.begin(), L.Tischhosts.end(), [&](const std::string& h) { return Gross(h) == g; });
}

}  // namespace

std::vector<std::string> NamenAusAntworten(const std::string& gesammelt) {
    std::vector<std::string> namen;
    std::size_t p = 0;
    while (p < gesammelt.size()) {
        std::size_t e = gesammelt.find('\n', p);
        if (e == std::string::npos) e = gesammelt.size();
        const std::string zeile = gesammelt.substr(p, e - p);
        p = e + 1;
        // The names follow the first colon after the server's own.
        const std::size_t k = zeile.find(':', 1);
        if (k == std::string::npos) continue;
        std::string rest = zeile.substr(k + 1);
        std::erase(rest, '@');
        std::erase(rest, '\r');
        std::size_t w = 0;
        while (w < rest.size()) {
            std::size_t b = rest.find(' ', w);
            if (b == std::string::npos) b = rest.size();
            // A word with a control character is no nick: it could pose as
            // another or break the list's lines.
            if (b > w && namen.size() < NamenHoechstens && !HatSteuerzeichen(rest.substr(w, b - w)))
                namen.push_back(rest.substr(w, b - w));
            w = b + 1;
        }
    }
    return namen;
}

void FoyerlisteFuellen(Tisch& t, Lobbywerte& L) {
    if (L.FoyerNamensliste.empty() || !HatNamen(L.FoyerNamensliste)) return;
    for (const auto& nick : NamenAusAntworten(L.FoyerNamensliste)) {
        if (KeinFoyergast(L, nick)) continue;
        if (L.LobbyChatOffen == -1)
            L.ChatFoyerliste.push_back(nick);
        else
            SortiertEinfuegen(L.Foyerliste, nick);
    }
    L.FoyerNamensliste.clear();
    L.FoyerNamenKomplett = 0;
    t.ports.lobby->LobbyZeichnen();
}

void TischlisteFuellen(Tisch& t, Lobbywerte& L) {
    if (L.RaumNamensliste.empty() || !HatNamen(L.RaumNamensliste)) return;
    L.Tischhosts = NamenAusAntworten(L.RaumNamensliste);
    // The foyer's list may have come first: the hosts leave it now.
    std::erase_if(L.Foyerliste, [&](const std::string& n) { return KeinFoyergast(L, n); });
    std::erase_if(L.ChatFoyerliste, [&](const std::string& n) { return KeinFoyergast(L, n); });
    for (const auto& nick : L.Tischhosts) {
        if (L.LobbyChatOffen == -1) {
            const std::string eintrag = "(" + nick + ")";
            if (std::find(L.ChatFoyerliste.begin(), L.ChatFoyerliste.end(), eintrag) == L.ChatFoyerliste.end())
                L.ChatFoyerliste.push_back(eintrag);
        } else {
            SortiertEinfuegen(L.Tischliste, "Tisch von " + nick);
        }
    }
    L.RaumNamensliste.clear();
    L.RaumNamenKomplett = 0;
    t.ports.lobby->LobbyZeichnen();
}

}  // namespace dozo
