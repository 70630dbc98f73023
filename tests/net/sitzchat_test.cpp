// A seat's chat connection lives in the record of the seat's game
// connection: its greeting's line goes once per record, whatever order the
// greeting, the pairing and a drop come in, and it ends with the record. A
// new holder of the seat starts without one, and a chat connection that
// brings an old holder's key finds no seat.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/ports.h"
#include "net/chat.h"
#include "net/einlass.h"
#include "netzhilfen.h"

namespace dozo {
namespace {

using test::Warten;

constexpr const char* Willkommen = "*** Willkommen in der Dozorudizo-Runde ***";

// One seat's record and its chat: G the greeting's line, P its chat
// connection paired (again after a drop: the client builds it anew with the
// same key), D the connection dropped, L the record forgotten and a new
// holder on the seat.
struct Sitzlauf {
    Einlass e;
    Einlass::Nr nr = e.Ankunft(3);
    std::vector<std::unique_ptr<QTcpSocket>> leitungen;  // stand-ins, never connected
    QTcpSocket* gepaart = nullptr;
    bool steht = false;
    std::vector<std::string> gesendet;
    void Ereignis(char c) {
        std::string raus;
        if (c == 'G') raus = e.ChatGruss(nr, Willkommen, steht);
        if (c == 'P') {
            leitungen.push_back(std::make_unique<QTcpSocket>());
            EXPECT_EQ(e.ChatGepaart(nr, leitungen.back().get(), raus), gepaart) << "the one before is handed back";
            gepaart = leitungen.back().get();
            steht = true;
        }
        if (c == 'D') steht = false;
        if (c == 'L') {
            EXPECT_EQ(e.Weg(nr).chat.s, gepaart) << "the chat connection goes with its record";
            nr = e.Ankunft(3);
            gepaart = nullptr;
            steht = false;
        }
        EXPECT_EQ(e.AmSitz(3)->chat.s, gepaart);
        if (!raus.empty()) gesendet.push_back(raus);
    }
};

TEST(Sitzchat, DerGrussEinmalProDatensatzInJederReihenfolge) {
    for (std::string folge : {"GPPD", "GPPDD", "GPPPDD"}) {
        std::sort(folge.begin(), folge.end());
        do {
            Sitzlauf s;
            // Whether the line met a standing connection: at the greeting, or
            // by a pairing after it.
            bool erreichbar = false, gegruesst = false, steht = false;
            for (char e : folge) {
                if (e == 'G') {
                    gegruesst = true;
                    erreichbar = erreichbar || steht;
                }
                if (e == 'P') {
                    steht = true;
                    erreichbar = erreichbar || gegruesst;
                }
                if (e == 'D') steht = false;
                s.Ereignis(e);
            }
            EXPECT_EQ(s.gesendet.size(), erreichbar ? 1u : 0u) << folge;
            if (erreichbar) {
                EXPECT_EQ(s.e.AmSitz(3)->chat.gruss, Anschluss::Chatleitung::Gruss::Zugestellt) << folge;
            }
        } while (std::next_permutation(folge.begin(), folge.end()));
    }
}

// A line is its own record's: the holder after it gets none of it, and
// the chat connection of the one before is not the new holder's.
TEST(Sitzchat, DerNeueHalterBeginntOhneChat) {
    struct Fall {
        const char* was;
        const char* folge;
        std::size_t gesendet;
    } faelle[] = {
        {"the seat emptied before the pairing", "GLP", 0},
        {"the new holder's own greeting", "GLPG", 1},
        {"a new greeting after the seat was emptied", "GPLGP", 2},
        {"the old holder's connection stood at the new greeting", "PLG", 0},
        {"the line waits through a drop", "PDGP", 1},
    };
    for (const Fall& f : faelle) {
        Sitzlauf s;
        for (const char* c = f.folge; *c; ++c) s.Ereignis(*c);
        EXPECT_EQ(s.gesendet.size(), f.gesendet) << f.was;
    }
}

// A host with its real chat over the loopback address. Raw clients come
// (and give their names), pair their chat connections, leave, are removed
// by the host and are followed by new holders; stale clients bring the keys
// of holders gone. After each event: a seat's chat connection stands only
// while its record does and only the one that brought that record's key;
// the chat connection of a record gone is closed; a greeting's line reaches
// the chat connection of its own record at most once.
struct Chattisch {
    test::Hosttisch h;
    Chat chat{h.t};
    struct Leitung {
        std::unique_ptr<QTcpSocket> s;
        std::string schluessel;
        QByteArray empfangen;
    };
    // Every chat connection the clients opened, by the order they came.
    std::vector<std::unique_ptr<Leitung>> leitungen;
    std::array<std::unique_ptr<test::Gast>, 5> spiel;
    std::vector<std::string> alte;  // keys of holders gone
    int namen = 0;

    Chattisch() {
        EXPECT_TRUE(chat.Lauschen(0, "127.0.0.1"));
        h.port.ChatAnschliessen(chat);
    }
    bool Lebt(const std::string& schluessel) const {
        if (schluessel.empty()) return false;
        for (int s = 2; s <= 4; ++s)
            if (h.port.ChatSchluessel(s) == schluessel) return true;
        return false;
    }
    Leitung* Von(const std::string& schluessel) {
        for (auto& l : leitungen)
            if (l->schluessel == schluessel) return l.get();
        return nullptr;
    }
    std::vector<int> Besetzt() const {
        std::vector<int> s;
        for (int k = 2; k <= 4; ++k)
            if (spiel[k]) s.push_back(k);
        return s;
    }
    void Oeffnen(const std::string& schluessel) {
        auto l = std::make_unique<Leitung>();
        l->s = std::make_unique<QTcpSocket>();
        l->schluessel = schluessel;
        Leitung* roh = l.get();
        QObject::connect(roh->s.get(), &QTcpSocket::readyRead, roh->s.get(), [roh] { roh->empfangen += roh->s->readAll(); });
        roh->s->connectToHost("127.0.0.1", chat.Lauschport());
        ASSERT_TRUE(roh->s->waitForConnected(10000));
        roh->s->write(schluessel.data(), static_cast<qint64>(schluessel.size()));
        roh->s->flush();
        leitungen.push_back(std::move(l));
    }
    void Ankunft() {
        auto g = std::make_unique<test::Gast>(h.Port());
        const int sitz = h.Hinzu(*g);
        ASSERT_TRUE(sitz >= 2 && sitz <= 4 && !spiel[sitz]);
        EXPECT_EQ(chat.SitzVerbunden(sitz), false) << "a new holder starts without a chat connection";
        spiel[sitz] = std::move(g);
        // A holder who gives his name answers his greeting: his leaving
        // never counts against the address.
        h.Benennen(sitz, "Spieler" + std::to_string(++namen));
    }
    // The holder's record is gone.
    void Vergangen(int sitz, const std::string& schluessel) {
        ASSERT_TRUE(Warten([&] { return h.port.ChatSchluessel(sitz) != schluessel; })) << sitz;
        alte.push_back(schluessel);
        spiel[sitz].reset();
    }
    void Ereignis(char c, SaatZufall& z) {
        const std::vector<int> besetzt = Besetzt();
        const int sitz = besetzt.empty() ? 0 : besetzt[z.Naechste() % besetzt.size()];
        const std::string schluessel = sitz ? h.port.ChatSchluessel(sitz) : std::string();
        switch (c) {
            case 'A':  // a newcomer
                if (besetzt.size() < 3) Ankunft();
                break;
            case 'P':  // a holder's chat connection with his key
                if (sitz && !Von(schluessel)) {
                    Oeffnen(schluessel);
                    ASSERT_TRUE(Warten([&] { return chat.SitzVerbunden(sitz); })) << sitz;
                }
                break;
            case 'O':  // a chat connection with the key of a holder gone
                if (!alte.empty()) Oeffnen(alte[z.Naechste() % alte.size()]);
                break;
            case 'G':  // a holder closes his program
                if (sitz) {
                    spiel[sitz]->s.abort();
                    Vergangen(sitz, schluessel);
                }
                break;
            case 'V':  // the host removes him
                if (sitz) {
                    h.port.Abmelden(sitz, false);
                    Vergangen(sitz, schluessel);
                }
                break;
            case 'N':  // he leaves, and the next comes at once
                if (sitz && besetzt.size() == 3) {
                    spiel[sitz]->s.abort();
                    Vergangen(sitz, schluessel);
                    Ankunft();
                }
                break;
        }
    }
    void Pruefen(const std::string& wo) {
        SCOPED_TRACE(wo);
        for (int s = 2; s <= 4; ++s) {
            // A seat's chat connection is that of its record's key.
            if (!chat.SitzVerbunden(s)) continue;
            const std::string schluessel = h.port.ChatSchluessel(s);
            ASSERT_FALSE(schluessel.empty()) << s;
            const Leitung* l = Von(schluessel);
            ASSERT_NE(l, nullptr) << s;
            EXPECT_EQ(l->s->state(), QAbstractSocket::ConnectedState) << s;
        }
        for (const auto& l : leitungen) {
            if (Lebt(l->schluessel)) {
                EXPECT_EQ(l->s->state(), QAbstractSocket::ConnectedState) << l->schluessel;
            } else {
                ASSERT_TRUE(Warten([&] { return l->s->state() == QAbstractSocket::UnconnectedState; }))
                    << "the chat connection of a record gone is closed: " << l->schluessel;
            }
            EXPECT_LE(l->empfangen.count(Willkommen), 1) << l->schluessel;
        }
    }
};

TEST(Sitzchat, ErzeugteFolgenHaltenDenChatBeimDatensatz) {
    for (std::uint64_t saat = 1; saat <= 8; ++saat) {
        SCOPED_TRACE("saat " + std::to_string(saat));
        SaatZufall z(saat);
        Chattisch c;
        std::string folge;
        for (int i = 0; i < 30; ++i) {
            static constexpr char ereignisse[] = "AAPPOGVN";
            const char e = ereignisse[z.Naechste() % (sizeof ereignisse - 1)];
            folge += e;
            c.Ereignis(e, z);
            c.Pruefen(folge);
            if (::testing::Test::HasFatalFailure()) return;
        }
        // A record's greeting reaches its chat connection once it is paired.
        for (const int s : c.Besetzt())
            if (const auto* l = c.Von(c.h.port.ChatSchluessel(s))) {
                EXPECT_TRUE(Warten([&] { return l->empfangen.contains(Willkommen); })) << s;
            }
        // The end of the table takes every chat connection with its record.
        c.h.port.AllesSchliessen();
        for (int s = 2; s <= 4; ++s) EXPECT_FALSE(c.chat.SitzVerbunden(s));
        for (const auto& l : c.leitungen)
            EXPECT_TRUE(Warten([&] { return l->s->state() == QAbstractSocket::UnconnectedState; })) << l->schluessel;
    }
}

}  // namespace
}  // namespace dozo
