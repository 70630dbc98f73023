#pragma once
// Kontra/Re and limit announcements: the permission tests with their
// deadlines and the marriage window, the announcements of computer seats and
// of announcements received over the network, the human's menu commands, and
// the conversion of announcements when a solo becomes fixed.
#include <optional>
#include <string_view>

namespace dozo {

struct Tisch;

// -1 when the seat may still announce Kontra/Re, else 0. For the human as the
// marriage partner it also sets his menu item.
int KontraReErlaubt(Tisch& t, int sitz);
// -1 when the seat may still bid a limit, else 0.
int LimitErlaubt(const Tisch& t, int sitz);

// The seat's Kontra or Re. erzwungen -1 announces without asking (a remote
// player's announcement); 0 lets the computer player decide. Returns the
// decision (-1 announced, 0 not).
int KontraReAnsagen(Tisch& t, int sitz, int erzwungen = 0);
// The seat's limit bid. A stage given from elsewhere (a network answer) is
// taken only when it is 0..3; without one the computer player decides.
void LimitAnsagen(Tisch& t, int sitz, std::optional<int> stufe = std::nullopt);
// The stage of a received limit message: exactly one digit 0..3, else none.
std::optional<int> LimitstufeLesen(std::string_view text);

// Turns announcements round that a newly fixed solo contradicts.
void KontraReUmwandeln(Tisch& t);
// Turns the seat's Kontra icons and trick-log entries into Re (zuRe != 0) or back.
void KontraReSymbolTauschen(Tisch& t, int sitz, int zuRe);

// The human's menu commands: m_kontra_geben and m_unter(index 0, 30, 60, 90).
void KontraGebenKlick(Tisch& t);
void LimitKlick(Tisch& t, int index);

// After a trick: the human's Kontra/Re item follows the permission test and
// whether his side has announced; the limit item follows the limit test.
void AnsagemenuesAktualisieren(Tisch& t);

}  // namespace dozo
