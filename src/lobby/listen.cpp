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

bool Unter(const std::vector<std::string>& nicks, const std::string& gross) {
    return std::any_of(nicks.begin(), nicks.end(), [&](const std::string& n) { return Gross(n) == gross; });
}

// A table's host stays in the foyer's channel, and so does a player at a
// table: they are shown as their table, and a program at a table does not
// show itself among the foyer's guests.
bool KeinFoyergast(const Lobbywerte& L, const std::string& nick) {
    const std::string g = Gross(nick);
    if (L.LobbyChatOffen == -1 && g == Gross(L.EigenerNick)) return true;
    return Unter(L.Tischhosts, g) || Unter(L.Tischgaeste, g);
}

// The guests again after the hosts or the players at the tables changed:
// who went to a table leaves the list, who came back from one (his table
// closed, or he left it) is listed again from the last foyer list.
void GaesteNachziehen(Lobbywerte& L) {
    if (L.LobbyChatOffen != -1) {
        L.Foyerliste.clear();
        for (const auto& nick : L.Foyernamen)
            if (!KeinFoyergast(L, nick)) SortiertEinfuegen(L.Foyerliste, nick);
        return;
    }
    auto& liste = L.ChatFoyerliste;
    std::erase_if(liste, [&](const std::string& n) { return KeinFoyergast(L, n); });
    // The guests stand before the tables' "(" + nick + ")" entries.
    for (const auto& nick : L.Foyernamen) {
        if (KeinFoyergast(L, nick) || std::find(liste.begin(), liste.end(), nick) != liste.end()) continue;
        const auto tische = std::find_if(liste.begin(), liste.end(), [](const std::string& e) {
            return e.size() > 2 && e.front() == '(' && e.back() == ')';
        });
        liste.insert(tische, nick);
    }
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
    L.Foyernamen = NamenAusAntworten(L.FoyerNamensliste);
    for (const auto& nick : L.Foyernamen) {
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
    // A complete reply without a name (its end line alone) says that no
    // table is open; an incomplete one waits for more.
    const bool namen = !L.RaumNamensliste.empty() && HatNamen(L.RaumNamensliste);
    if (!namen && L.RaumNamenKomplett != -1) return;
    L.Tischhosts = namen ? NamenAusAntworten(L.RaumNamensliste) : std::vector<std::string>{};
    // Without a table nobody sits at one, and no asking of the tables' own
    // channels is still awaited.
    if (L.Tischhosts.empty()) {
        L.Tischgaeste.clear();
        L.TischkanaeleOffen.clear();
        L.TischgaesteNeu.clear();
    }
    // The foyer's list may have come first: the hosts leave it now, and one
    // who hosts no longer is a guest again.
    GaesteNachziehen(L);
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

void TischgaesteUebernehmen(Tisch& t, Lobbywerte& L) {
    L.Tischgaeste = std::move(L.TischgaesteNeu);
    L.TischgaesteNeu.clear();
    L.TischkanaeleOffen.clear();
    GaesteNachziehen(L);
    t.ports.lobby->LobbyZeichnen();
}

bool AmTisch(const Lobbywerte& L, const std::string& nick) { return Unter(L.Tischgaeste, Gross(nick)); }

}  // namespace dozo
