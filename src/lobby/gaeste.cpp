#include "lobby/gaeste.h"

#include <utility>

namespace dozo {

void Gaesteabfrage::Angestellt() {
    if (stand_ == Gaestestand::Einzeln || stand_ == Gaestestand::Offen) return;
    stand_ = Gaestestand::Angestellt;
}

void Gaesteabfrage::Abgegangen() {
    if (stand_ != Gaestestand::Angestellt) return;
    stand_ = Gaestestand::Offen;
    genannt_ = false;
    KanaeleNehmen();
}

void Gaesteabfrage::Unbeantwortet() {
    if (stand_ != Gaestestand::Offen) return;
    stand_ = Gaestestand::Einzeln;
    KanaeleNehmen();
}

void Gaesteabfrage::LobbykanalGenannt() {
    if (stand_ == Gaestestand::Offen) genannt_ = true;
}

void Gaesteabfrage::KanalGenannt(const std::string& kanal, const std::string& zeile, std::size_t grenze) {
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
    stand_ = genannt_ ? Gaestestand::Bekannt : Gaestestand::Einzeln;
    if (!genannt_) KanaeleNehmen();
    return genannt_;
}

void Gaesteabfrage::Abgewiesen() {
    if (stand_ == Gaestestand::Offen || stand_ == Gaestestand::Angestellt) stand_ = Gaestestand::Einzeln;
    KanaeleNehmen();
}

void Gaesteabfrage::Vergessen() {
    stand_ = Gaestestand::Ungefragt;
    genannt_ = false;
    KanaeleNehmen();
}

}  // namespace dozo
