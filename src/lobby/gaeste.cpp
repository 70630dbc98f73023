/*
 * Tracks how the program asks who sits at the tables. The one NAMES moves through Ungefragt,
 * Angestellt, Offen and Bekannt; silence, a refusal or an end line without the lobby's channels
 * sends it through Unbeantwortet to Einzeln, where AlleFragen stays false until Vergessen. A round
 * of the tables' channels keeps the awaited keys, the queued lines, each channel's line number and
 * first flag, the count of lines taken but not yet left, and the names gathered.
 */
#include "lobby/gaeste.h"

#include <algorithm>
#include <utility>

namespace dozo {

void Gaesteabfrage::Angestellt(bool mitListen) {
    // A NAMES already queued or awaited is not restarted, and in Einzeln it is never asked.
    if (!AlleFragen() || Erwartet()) return;
    stand_ = Gaestestand::Angestellt;
    mitListen_ = mitListen;
}

void Gaesteabfrage::NichtAngestellt() {
    // Nothing was asked: as before it, on this connection not asked yet.
    if (stand_ == Gaestestand::Angestellt) stand_ = Gaestestand::Ungefragt;
}

// The answer's clock starts here; marks and kept lines of an earlier answer are dropped.
void Gaesteabfrage::Abgegangen(long long jetzt) {
    if (stand_ != Gaestestand::Angestellt) return;
    stand_ = Gaestestand::Offen;
    genannt_ = false;
    zuletzt_ = jetzt;
    KanaeleNehmen();
}

void Gaesteabfrage::Regung(long long jetzt) {
    // max keeps the clock from going back when times arrive out of order.
    if (stand_ == Gaestestand::Offen) zuletzt_ = std::max(zuletzt_, jetzt);
    if (!offen_.empty()) tischZuletzt_ = std::max(tischZuletzt_, jetzt);
}

void Gaesteabfrage::LobbykanalGenannt() {
    if (stand_ == Gaestestand::Offen) genannt_ = true;
}

void Gaesteabfrage::LobbykanalBeendet() { genannt_ = false; }

void Gaesteabfrage::KanalGenannt(const std::string& kanal, const std::string& zeile, std::size_t grenze) {
    // A line that would pass the bound is dropped whole: bytes_ 900, a 10-byte channel and a
    // 100-byte line with grenze 1000 give 1010, dropped, so a shorter line may still fit later.
    if (stand_ != Gaestestand::Offen || bytes_ + kanal.size() + zeile.size() > grenze) return;
    bytes_ += kanal.size() + zeile.size();
    kanaele_.emplace_back(kanal, zeile);
}

std::vector<std::pair<std::string, std::string>> Gaesteabfrage::KanaeleNehmen() {
    bytes_ = 0;
    return std::exchange(kanaele_, {});
}

bool Gaesteabfrage::Ende() {
    if (stand_ != Gaestestand::Offen) return false;
    if (!genannt_) {
        // Unbeantwortet also drops the kept lines of this answer.
        Unbeantwortet();
        return false;
    }
    stand_ = Gaestestand::Bekannt;
    return true;
}

void Gaesteabfrage::Abgewiesen() {
    if (Erwartet()) Unbeantwortet();
}

bool Gaesteabfrage::Ueberfaellig(long long jetzt) const {
    // Strictly later: with zuletzt_ 1000 it is overdue at 4001, not at 4000.
    return stand_ == Gaestestand::Offen && jetzt - zuletzt_ > Antwortfrist;
}

void Gaesteabfrage::Unbeantwortet() {
    if (!Erwartet()) return;
    stand_ = Gaestestand::Einzeln;
    // With mitListen_ set, the first ListenNochFragen returns false, since the lobby's channels
    // were just asked.
    listenGefragt_ = mitListen_;
    genannt_ = false;
    KanaeleNehmen();
}

// The first call returns !listenGefragt_ and clears it; every later call returns true.
bool Gaesteabfrage::ListenNochFragen() { return !std::exchange(listenGefragt_, false); }

void Gaesteabfrage::TischkanaeleGefragt(std::vector<std::string> schluessel,
                                        std::vector<std::pair<std::string, std::vector<std::string>>> zeilen) {
    offen_ = std::move(schluessel);
    gaeste_.clear();
    ungesendet_.clear();
    zeileVon_.clear();
    zeilen_ = 0;
    beantwortetBis_ = 0;
    for (auto& [zeile, kanaele] : zeilen) {
        // Lines are numbered in the order given: {a,b} then {c} gives a (0, first), b (0, not
        // first), c (1, first).
        for (std::size_t i = 0; i < kanaele.size(); ++i) zeileVon_[kanaele[i]] = {zeilen_, i == 0};
        ungesendet_.push_back(std::move(zeile));
        ++zeilen_;
    }
    tischzeilen_ = 0;
}

void Gaesteabfrage::EinzelnFragen(const std::vector<std::string>& schluessel) {
    jeZeileEiner_ = true;
    for (const auto& k : schluessel) {
        // Each key gets its own new line after the existing ones; jeZeileEiner_ stays set until
        // Vergessen.
        zeileVon_[k] = {zeilen_++, true};
        ungesendet_.push_back("NAMES " + k);
    }
}

std::optional<std::string> Gaesteabfrage::TischzeileNehmen() {
    if (ungesendet_.empty()) return std::nullopt;
    std::string z = std::move(ungesendet_.front());
    ungesendet_.pop_front();
    ++tischzeilen_;
    return z;
}

void Gaesteabfrage::TischzeileZurueck(std::string zeile) {
    // Put back at the front, so the lines still go in their order; the count taken is undone.
    ungesendet_.push_front(std::move(zeile));
    if (tischzeilen_ > 0) --tischzeilen_;
}

void Gaesteabfrage::TischzeileAbgegangen(long long jetzt) {
    if (tischzeilen_ > 0) --tischzeilen_;
    tischZuletzt_ = std::max(tischZuletzt_, jetzt);
}

bool Gaesteabfrage::TischkanalGefragt(const std::string& schluessel) const {
    return std::find(offen_.begin(), offen_.end(), schluessel) != offen_.end();
}

void Gaesteabfrage::TischgaesteGenannt(std::vector<std::string> namen, std::size_t hoechstens) {
    for (auto& n : namen) {
        // hoechstens bounds all names gathered in the round, not per call; the rest are dropped.
        if (gaeste_.size() >= hoechstens) break;
        gaeste_.push_back(std::move(n));
    }
}

bool Gaesteabfrage::TischkanalBeendet(const std::string& schluessel) {
    const auto weg = std::erase(offen_, schluessel);
    if (weg == 0) return false;
    const auto wo = zeileVon_.find(schluessel);
    if (wo != zeileVon_.end() && wo->second.first > beantwortetBis_) {
        // The server answers in order: what is still open of an earlier
        // line it skipped.
        beantwortetBis_ = wo->second.first;
        std::vector<std::string> uebersprungen;
        for (const auto& k : offen_) {
            const auto z = zeileVon_.find(k);
            if (z != zeileVon_.end() && z->second.first < beantwortetBis_) uebersprungen.push_back(k);
        }
        if (!uebersprungen.empty()) EinzelnFragen(uebersprungen);
    }
    return offen_.empty();
}

void Gaesteabfrage::TischkanaeleStill() {
    // Only channels that stood behind the first of their line, never asked
    // alone: the server answered each line's first.
    const bool uebersprungen = std::all_of(offen_.begin(), offen_.end(), [this](const std::string& k) {
        const auto z = zeileVon_.find(k);
        return z != zeileVon_.end() && !z->second.second;
    });
    // all_of is true on an empty list, hence the separate check. A silent channel that stood first
    // in its line ends the round.
    if (!uebersprungen || offen_.empty()) {
        TischkanaeleVergessen();
        return;
    }
    EinzelnFragen(offen_);
}

bool Gaesteabfrage::TischkanaeleUeberfaellig(long long jetzt) const {
    // Only once every line has been taken and has left.
    return !offen_.empty() && ungesendet_.empty() && tischzeilen_ == 0 && jetzt - tischZuletzt_ > Antwortfrist;
}

void Gaesteabfrage::TischkanaeleVergessen() {
    offen_.clear();
    gaeste_.clear();
    ungesendet_.clear();
    zeileVon_.clear();
    tischzeilen_ = 0;
}

std::vector<std::string> Gaesteabfrage::TischgaesteNehmen() {
    offen_.clear();
    ungesendet_.clear();
    zeileVon_.clear();
    tischzeilen_ = 0;
    return std::exchange(gaeste_, {});
}

void Gaesteabfrage::Vergessen() {
    *this = Gaesteabfrage{};
}

}  // namespace dozo
