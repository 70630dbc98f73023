// A real host program with a guest that speaks the protocol to the letter of
// its message tables, on a raw socket: it names itself, answers every
// question of the game start and every card question with a card that
// follows suit, and leaves in the middle of the game. Its card knowledge is
// the order table of the rules; everything it sends and reads is framed here.
// A guest whose name the greeting shows taken sends nothing while its player
// types another, for as long as he takes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cctype>
#include <QTcpSocket>
#include <string>
#include <vector>

#include "app/programme.h"
#include "game/karten.h"

namespace dozo::test {
namespace {

class Wortlautspieler {
public:
    // neu: the name its player types when the greeting shows its own
    // taken, bedenkt ms later.
    explicit Wortlautspieler(std::string name, std::string neu = {}, int bedenkt = 0)
        : name_(std::move(name)), neu_(std::move(neu)), bedenkt_(bedenkt) {}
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
        if (waehlt_.isValid() && waehlt_.elapsed() >= bedenkt_) {
            waehlt_.invalidate();
            name_ = neu_;
            Senden("Name:", name_);
        }
        return s_.state() == QAbstractSocket::ConnectedState;
    }
    // Its player chooses another name, and nothing went out meanwhile.
    bool Waehlt() const { return waehlt_.isValid(); }
    const std::string& Name() const { return name_; }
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
        if (tag == "Serve" && d.size() > 1) vergeben_.push_back(Gross(d.substr(1)));
        if (tag.rfind("Name", 0) == 0 && tag[4] >= '2' && tag[4] <= '4' && tag[4] - '0' != eigener_)
            vergeben_.push_back(Gross(d));
        if (tag == "Name?") {
            if (std::find(vergeben_.begin(), vergeben_.end(), Gross(name_)) == vergeben_.end()) Senden("Name:", name_);
            else waehlt_.start();
        }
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

    static std::string Gross(std::string n) {
        for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return n;
    }

    std::string name_;
    std::string neu_;
    int bedenkt_;
    QElapsedTimer waehlt_;
    std::vector<std::string> vergeben_;  // the names the greeting and the relays told, in capitals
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

// The guest's name is the host's: its player takes half a minute of the
// host's own time to type another, and nothing goes out meanwhile. The host
// keeps him, takes the name and plays with him.
TEST(Wortlautgast, WaehltEineHalbeMinuteUndSpieltMit) {
    const int port = FreiesPortpaar();
    Programmtisch tisch(port);
    ASSERT_TRUE(tisch.Bereit());
    Programmlauf& host = tisch.Starten("Gastgeber", "server", {{"spieler", "2"}, {"spiele", "1"}});
    ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
    constexpr int Bedenkt = 30000;
    Wortlautspieler w("GASTGEBER", "Berta", Bedenkt);
    ASSERT_TRUE(w.Verbinden(port));
    QElapsedTimer uhr;
    uhr.start();
    while (!w.Waehlt() && uhr.elapsed() < 30000) {
        ASSERT_TRUE(w.Schritt(50)) << "the host closed" << tisch.Bericht();
        host.Lesen();
    }
    ASSERT_TRUE(w.Waehlt()) << "the greeting showed the name taken" << tisch.Bericht();
    while (w.Waehlt()) {
        ASSERT_TRUE(w.Schritt(50)) << "the host closed while the player chose, after " << uhr.elapsed() << " ms"
                                   << tisch.Bericht();
        host.Lesen();
    }
    ASSERT_EQ(w.Name(), "Berta");
    QElapsedTimer still;
    still.start();
    for (int zuletzt = 0; w.gespielt < 1 && still.elapsed() < 60000;) {
        ASSERT_TRUE(w.Schritt(50)) << "the host closed" << tisch.Bericht();
        host.Lesen();
        if (w.empfangen != zuletzt) {
            zuletzt = w.empfangen;
            still.restart();
        }
    }
    ASSERT_EQ(w.gespielt, 1) << "seated under the name chosen, it plays" << tisch.Bericht();
    EXPECT_TRUE(w.fehler.empty()) << w.fehler.front();
    w.Gehen();
    EXPECT_TRUE(Geschrieben(host, "TESTLAUF meldung box Die Verbindung wurde von Berta getrennt!", 30000))
        << tisch.Bericht();
    EXPECT_TRUE(tisch.AlleBeendet(60000)) << tisch.Bericht();
    EXPECT_EQ(host.ausgabe.count("TESTLAUF meldung box"), 1) << tisch.Bericht();
}

}  // namespace
}  // namespace dozo::test
