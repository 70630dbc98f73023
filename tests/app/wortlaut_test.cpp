// A real host program with a guest that speaks the protocol to the letter of
// its message tables, on a raw socket: it names itself, answers every
// question of the game start and every card question with a card that
// follows suit, and leaves in the middle of the game. Its card knowledge is
// the order table of the rules; everything it sends and reads is framed here.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <QTcpSocket>
#include <string>
#include <vector>

#include "app/programme.h"
#include "game/karten.h"

namespace dozo::test {
namespace {

class Wortlautspieler {
public:
    explicit Wortlautspieler(std::string name) : name_(std::move(name)) {}
    bool Verbinden(int port) {
        s_.connectToHost("127.0.0.1", static_cast<quint16>(port));
        return s_.waitForConnected(5000);
    }
    // Works off what came within ms; false once the host closed.
    bool Schritt(int ms) {
        if (s_.bytesAvailable() == 0) s_.waitForReadyRead(ms);
        puffer_ += s_.readAll();
        for (qsizetype ende; (ende = puffer_.indexOf("~&~")) >= 0;) {
            const std::string m = puffer_.left(ende).toStdString();
            puffer_.remove(0, ende + 3);
            while (puffer_.startsWith(' ')) puffer_.remove(0, 1);
            ++empfangen;
            Antworten(m);
        }
        return s_.state() == QAbstractSocket::ConnectedState;
    }
    void Gehen() {
        s_.disconnectFromHost();
        if (s_.state() != QAbstractSocket::UnconnectedState) s_.waitForDisconnected(3000);
    }
    int gespielt = 0;   // cards it played
    int empfangen = 0;  // messages it read
    std::vector<std::string> fehler;

private:
    void Senden(const std::string& tag, const std::string& daten) {
        s_.write(QByteArray::fromStdString(tag + daten + "~&~"));
        s_.flush();
    }
    void Antworten(const std::string& m) {
        const std::string tag = m.substr(0, 5), d = m.size() > 5 ? m.substr(5) : std::string();
        if (tag == "CompN" && d.size() == 1) eigener_ = d[0] - '0';
        if (tag == "Name?") Senden("Name:", name_);
        if (tag == "SBere") Senden("CBere", "x");
        if (tag == "Verte") Austeilen(d);
        if (tag == "Vorbe" && d.size() >= 2) spielart_ = std::stoi(d.substr(1));
        if (tag == "Solo?") Senden("Antwo", "Solo10 ");
        if (tag == "Neun?") Senden("Neune", "0");
        if (tag == "Koen?") Senden("Koeni", "0");
        if (tag == "Armu?") Senden("Armut", "0");
        if (tag == "Hoch?") Senden("Hochz", "10");
        if (tag == "Karte") {
            const std::size_t raute = d.find('#');
            if (raute == std::string::npos) return fehler.push_back(m);
            Gelegt(std::stoi(d.substr(raute + 1)));
        }
        if (tag == "Kart?") Spielen();
    }
    // Its own hand of the deal: the host seat's quarter of the slots.
    void Austeilen(const std::string& d) {
        if (d.size() != 96 || eigener_ < 2) return fehler.push_back("Verte" + d);
        int karten = 0;
        for (int i = 0; i < 48; ++i) karten += d.substr(2 * i, 2) != "0 " && d.substr(2 * i, 2) != "  ";
        const int l = karten == 40 ? 20 : 24;
        hand_.clear();
        for (int k = 0; k < l / 2; ++k) hand_.push_back(std::stoi(d.substr((eigener_ - 1) * l + 2 * k, 2)));
        imStich_ = 0;
        spielart_ = 1;
    }
    void Gelegt(int klasse) {
        if (imStich_ % 4 == 0) angespielt_ = klasse;
        ++imStich_;
    }
    // A card that follows the suit class led, else any.
    void Spielen() {
        const auto passt = [&](int code) { return RangBestimmen(code, spielart_).Farbklasse == angespielt_; };
        const bool bedienen = imStich_ % 4 != 0 && std::any_of(hand_.begin(), hand_.end(), passt);
        for (std::size_t i = 0; i < hand_.size(); ++i) {
            if (bedienen && !passt(hand_[i])) continue;
            const Ordnungswert o = RangBestimmen(hand_[i], spielart_);
            Senden("Karte", "1" + std::to_string(o.Rangwert) + "#" + std::to_string(o.Farbklasse));
            Gelegt(o.Farbklasse);
            hand_.erase(hand_.begin() + static_cast<std::ptrdiff_t>(i));
            ++gespielt;
            return;
        }
        fehler.push_back("Kart? with no card in hand");
    }

    std::string name_;
    QTcpSocket s_;
    QByteArray puffer_;
    int eigener_ = 0;
    int spielart_ = 1;
    std::vector<int> hand_;
    int imStich_ = 0;
    int angespielt_ = 0;
};


// Joins, plays the start of the game and its first tricks by its answers,
// and leaves: the host tells who left, the computer plays the seat to the
// end of the game, and nothing else is shown.
TEST(Wortlautgast, SpieltMitUndGehtMittenImSpiel) {
    const int port = FreiesPortpaar();
    Programmtisch tisch(port);
    ASSERT_TRUE(tisch.Bereit());
    Programmlauf& host = tisch.Starten("Gastgeber", "server", {{"spieler", "2"}, {"spiele", "1"}});
    ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
    Wortlautspieler w("Wortlaut");
    ASSERT_TRUE(w.Verbinden(port));
    // The deadline follows the game: it runs while the host sends anything.
    QElapsedTimer still;
    still.start();
    for (int zuletzt = 0; w.gespielt < 3 && still.elapsed() < 60000;) {
        ASSERT_TRUE(w.Schritt(50)) << "the host closed" << tisch.Bericht();
        host.Lesen();
        if (w.empfangen != zuletzt) {
            zuletzt = w.empfangen;
            still.restart();
        }
    }
    EXPECT_TRUE(w.fehler.empty()) << w.fehler.front();
    ASSERT_EQ(w.gespielt, 3) << tisch.Bericht();
    EXPECT_TRUE(Geschrieben(host, "TESTLAUF stiche 1 2\n", 30000)) << tisch.Bericht();
    EXPECT_FALSE(host.ausgabe.contains("TESTLAUF meldung box")) << tisch.Bericht();
    w.Gehen();
    EXPECT_TRUE(Geschrieben(host, "TESTLAUF meldung box Die Verbindung wurde von Wortlaut getrennt!", 30000))
        << tisch.Bericht();
    EXPECT_TRUE(tisch.AlleBeendet(60000)) << tisch.Bericht();
    host.Lesen();
    EXPECT_TRUE(host.ausgabe.contains("TESTLAUF meldung stich 1 12 ")) << "the computer played the game to its end" << tisch.Bericht();
    EXPECT_EQ(host.ausgabe.count("TESTLAUF meldung box"), 1) << tisch.Bericht();
    EXPECT_FALSE(host.ausgabe.contains("im handler")) << tisch.Bericht();
}

}  // namespace
}  // namespace dozo::test
