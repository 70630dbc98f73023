// The table chat over real sockets on 127.0.0.1: which seat a chat connection
// is accepted on, the host showing and relaying a client's line, a client
// showing the host's, and the ends of the connection.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "game/tisch.h"
#include "hilfen.h"
#include "net/chat.h"

namespace dozo {
namespace {

class Boxen : public Anzeige {
public:
    std::vector<std::string> infos;
    void InfoZeigen(const Tisch&, const std::string& text, int) override { infos.push_back(text); }
};

// One program: its table and its chat.
struct Programm {
    Tisch t;
    Boxen boxen;
    // The host's records of the game connections, which the network port
    // keeps, and in which the seats' chat connections live.
    Einlass sitze;
    Chat chat{t};
    Programm() {
        chat.SitzeLesen(&sitze);
        t.ports.anzeige = &boxen;
        t.Netz.Netzspiel = -1;
    }
};

// The lines of a history, oldest first.
std::vector<std::string> Zeilen(const Programm& p) {
    std::vector<std::string> z;
    const std::string& v = p.t.ports.chatverlauf->Text();
    for (std::size_t a = 0; a < v.size();) {
        a += 2;  // the CR LF before every line
        const std::size_t e = std::min(v.find("\r\n", a), v.size());
        z.push_back(v.substr(a, e - a));
        a = e;
    }
    return z;
}

struct ChatTest : ::testing::Test {
    Programm host;
    std::vector<std::unique_ptr<Programm>> clients;

    void SetUp() override {
        host.t.Netz.IstServer = -1;
        host.t.Netz.Sitzungsstand = 3;
        ASSERT_TRUE(host.chat.Lauschen(0, "127.0.0.1"));
    }
    // The host accepted a game connection from the loopback address on the
    // seat and greeted it with its chat key; whoever held the seat before
    // is forgotten.
    std::string Spielverbindung(int sitz) {
        host.t.Mitspieler[sitz].IstComputer = 0;
        host.chat.SitzSchliessen(sitz);
        host.sitze.Weg(host.sitze.AufSitz(sitz));
        Anschluss a;
        a.adresse = "127.0.0.1";
        a.schluessel = NeuerSchluessel();
        host.sitze.Ankunft(sitz, a);
        return a.schluessel;
    }
    // A client of the seat connects its chat and sends the key of its
    // greeting (empty: none).
    Programm& Anmelden(int sitz, const std::string& schluessel) {
        auto c = std::make_unique<Programm>();
        c->t.Netz.IstClient = -1;
        c->chat.Verbinden("127.0.0.1", host.chat.Lauschport());
        c->chat.SchluesselSenden(schluessel);
        Programm& p = *c;
        clients.push_back(std::move(c));
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.chat.ClientVerbunden(); }, 5000));
        if (sitz >= 2) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return host.chat.SitzVerbunden(sitz); }, 5000));
        }
        return p;
    }
    Programm& Anmelden(int sitz) { return Anmelden(sitz, Spielverbindung(sitz)); }
    static bool Zeigt(const Programm& p, const std::string& zeile) {
        return p.t.ports.chatverlauf->Text().find("\r\n" + zeile) != std::string::npos;
    }
};

TEST_F(ChatTest, AClientsLineReachesTheHostAndTheOtherHumansOnly) {
    host.t.Einst.Spielername[2] = "Jörg";
    Programm& a = Anmelden(2);
    Programm& b = Anmelden(3);
    Programm& spaet = Anmelden(4);
    // Seat 4 holds a late joiner, still played by the computer.
    host.t.Mitspieler[4].IstComputer = -1;
    host.t.Mitspieler[4].WartetAufSpiel = -1;

    a.chat.SendeChatAnServer("<Jörg> grüß euch");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Zeigt(host, "<Jörg> grüß euch"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Zeigt(b, "<Jörg> grüß euch"); }, 5000));
    // The host relays as it reads: a line of its own sent now reaches each
    // seat after anything relayed there.
    for (int sitz : {2, 4}) host.chat.SendeChatAnClient(sitz, "*** Marke ***");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Zeigt(a, "*** Marke ***") && Zeigt(spaet, "*** Marke ***"); }, 5000));
    EXPECT_EQ(Zeilen(a), std::vector<std::string>{"*** Marke ***"});
    EXPECT_EQ(Zeilen(spaet), std::vector<std::string>{"*** Marke ***"});

    // The host's own lines reach the late joiner as well; a computer seat
    // without one gets nothing.
    host.chat.SendeChatAnClient(4, "*** Willkommen in der Dozorudizo-Runde ***");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Zeigt(spaet, "*** Willkommen in der Dozorudizo-Runde ***"); }, 5000));
    host.t.Mitspieler[4].WartetAufSpiel = 0;
    host.chat.SendeChatAnClient(4, "nicht fuer den Computer");
    host.t.Mitspieler[4].WartetAufSpiel = -1;
    host.chat.SendeChatAnClient(4, "*** Marke 2 ***");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Zeigt(spaet, "*** Marke 2 ***"); }, 5000));
    EXPECT_FALSE(Zeigt(spaet, "nicht fuer den Computer"));
}

TEST_F(ChatTest, LinesTravelAsWindows1252AndControlsBecomeBlanks) {
    host.t.Einst.Spielername[2] = "A";
    Programm& a = Anmelden(2);
    // A raw peer on seat 3 writes Windows-1252 bytes with control
    // characters in them, and a line that claims another writer.
    host.t.Einst.Spielername[3] = "B";
    const std::string schluessel = Spielverbindung(3);
    QTcpSocket roh;
    roh.connectToHost("127.0.0.1", host.chat.Lauschport());
    ASSERT_TRUE(roh.waitForConnected(5000));
    roh.write(schluessel.c_str());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.chat.SitzVerbunden(3); }, 5000));
    roh.write("<B> gr\xfc\xdf\t\x7f<Host> falsch\x81\r\n<Host> auch falsch\r\n");
    roh.flush();
    for (const char* zeile : {"<B> grüß  <Host> falsch ", "<B> <Host> auch falsch"}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Zeigt(host, zeile); }, 5000)) << zeile;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Zeigt(a, zeile); }, 5000)) << zeile;
    }

    // What the host sends is Windows-1252 on the wire, one line ended by
    // CR LF; a line break inside it does not make two.
    host.chat.SendeChatAnClient(3, "Bedingungen für Partieende\r\nwurden vom Server geändert!");
    QByteArray gelesen;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        gelesen += roh.readAll();
        return gelesen.endsWith('\n');
    }, 5000));
    EXPECT_EQ(gelesen, QByteArray("Bedingungen f\xfcr Partieende  wurden vom Server ge\xe4ndert!\r\n"));
    // So does a client's.
    a.chat.SendeChatAnServer("<A> eins\nzwei");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Zeigt(host, "<A> eins zwei"); }, 5000));

    // An endless line is cut, and speaks for its writer.
    roh.write(QByteArray(3000, 'x'));
    roh.flush();
    roh.write("\r\n<B> Marke\r\n");
    roh.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Zeigt(host, "<B> Marke"); }, 5000));
    const std::string& v = host.t.ports.chatverlauf->Text();
    std::size_t laengste = 0;
    for (std::size_t a = 0, e; a < v.size(); a = e + 2) {
        e = v.find("\r\n", a);
        if (e == std::string::npos) e = v.size();
        laengste = std::max(laengste, e - a);
    }
    EXPECT_LE(laengste, MaxChatzeile);
}

// How TCP may cut and join the bytes of a chat stream: the writes of the
// sending end, each left to arrive on its own before the next, and the lines
// the receiving end must show, each once, in order. The lines begin with
// their writer's name, so the host puts nothing in front.
struct Teilungsfall {
    const char* was;
    std::vector<QByteArray> schuebe;
    std::vector<std::string> zeilen;
};
const std::string Lang = "<B> " + std::string(MaxChatzeile - 4, 'x');
const std::vector<Teilungsfall> Teilungen = {
    {"two lines in one read", {"<B> eins\r\n<B> zwei\r\n"}, {"<B> eins", "<B> zwei"}},
    {"one line in two reads", {"<B> gr\xfc", "\xdf euch\r\n"}, {"<B> grüß euch"}},
    {"the line end apart from its line", {"<B> eins", "\r\n<B> zwei", "\r\n"}, {"<B> eins", "<B> zwei"}},
    {"CR and LF in two reads", {"<B> eins\r", "\n"}, {"<B> eins"}},
    {"a line and the start of the next", {"<B> eins\r\n<B> zw", "ei\r\n"}, {"<B> eins", "<B> zwei"}},
    {"a bare LF ends a line, an empty line is none", {"<B> eins\n\r\n\n<B> zwei\n"}, {"<B> eins", "<B> zwei"}},
    {"an overlong line without line end, cut once",
     {QByteArray::fromStdString(Lang) + QByteArray(3000, 'y'), QByteArray(3000, 'y'), "y\r\n<B> danach\r\n"},
     {Lang, "<B> danach"}},
    {"a line of the longest length and its line end apart",
     {QByteArray::fromStdString(Lang), "\r", "\n<B> danach\r\n"},
     {Lang, "<B> danach"}},
};

TEST_F(ChatTest, EveryLineShowsOnceHoweverItsBytesAreSplit) {
    host.t.Einst.Spielername[3] = "B";
    Programm& a = Anmelden(2);  // sees what the host relays
    QTcpServer rohhost;
    ASSERT_TRUE(rohhost.listen(QHostAddress::LocalHost, 0));
    // Every case ends with a line of its own: once it shows, whatever the
    // case's bytes made has shown before it.
    const std::string marke = "<B> Marke";
    auto schreiben = [&](QTcpSocket& s, const Teilungsfall& f, const QByteArray& vorweg) {
        s.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        for (std::size_t i = 0; i < f.schuebe.size(); ++i) {
            s.write((i == 0 ? vorweg : QByteArray()) + f.schuebe[i]);
            s.flush();
            // A pause, so that each write is read on its own as far as TCP
            // lets it: no wait for a condition, as nothing says when the peer
            // has read. Where a loaded machine joins two writes, the lines
            // must show the same; only that split goes untried then.
            QTest::qWait(100);
        }
        s.write(QByteArray::fromStdString(marke + "\r\n"));
        s.flush();
    };
    auto gezeigt = [&](const Programm& p) {
        // A wait that runs out shows in the comparison of the lines.
        static_cast<void>(QTest::qWaitFor([&] { return Zeigt(p, marke); }, 5000));
        std::vector<std::string> z = Zeilen(p);
        if (!z.empty() && z.back() == marke) z.pop_back();
        return z;
    };
    for (const Teilungsfall& f : Teilungen) {
        // The host hears a raw client on seat 3, whose key comes in the
        // first write, and relays to seat 2.
        host.t.ports.chatverlauf->Leeren();
        a.t.ports.chatverlauf->Leeren();
        host.chat.SitzSchliessen(3);
        const std::string schluessel = Spielverbindung(3);
        QTcpSocket gast;
        gast.connectToHost("127.0.0.1", host.chat.Lauschport());
        ASSERT_TRUE(gast.waitForConnected(5000));
        schreiben(gast, f, QByteArray::fromStdString(schluessel));
        // The key came in the first write: the seat is taken once the host has read it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return host.chat.SitzVerbunden(3); }, 5000)) << f.was;
        EXPECT_EQ(gezeigt(host), f.zeilen) << "host: " << f.was;
        EXPECT_EQ(gezeigt(a), f.zeilen) << "relayed: " << f.was;

        // A client that told its key hears a raw host in its place.
        Programm c;
        c.t.Netz.IstClient = -1;
        c.chat.Verbinden("127.0.0.1", rohhost.serverPort());
        c.chat.SchluesselSenden(NeuerSchluessel());
        ASSERT_TRUE(rohhost.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> h(rohhost.nextPendingConnection());
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.chat.Verbunden(); }, 5000));
        schreiben(*h, f, {});
        EXPECT_EQ(gezeigt(c), f.zeilen) << "client: " << f.was;
    }
}

TEST(Chatzeilen, TheSameLinesAtEverySplitAndNoMoreThanALineHeld) {
    const std::string strom = "<A> eins\r\n<B> zwei\n\r\n" + std::string(700, 'x') + "\r\n<C> drei\r\n";
    const std::vector<std::string> erwartet = {"<A> eins", "<B> zwei", std::string(MaxChatzeile, 'x'), "<C> drei"};
    for (std::size_t teil = 0; teil <= strom.size(); ++teil) {
        Chatzeilen e;
        std::vector<std::string> z;
        e.Aufnehmen(std::string_view(strom).substr(0, teil), z);
        e.Aufnehmen(std::string_view(strom).substr(teil), z);
        EXPECT_EQ(z, erwartet) << "split at " << teil;
        EXPECT_EQ(e.Gehalten(), 0u);
    }
    Chatzeilen e;
    std::vector<std::string> z;
    for (char c : strom) e.Aufnehmen(std::string_view(&c, 1), z);
    EXPECT_EQ(z, erwartet) << "byte by byte";

    // Endless bytes without a line end: one cut line, and the buffer stays small.
    z.clear();
    const std::string block(1000, 'x');
    for (int i = 0; i < 1000; ++i) {
        e.Aufnehmen(block, z);
        ASSERT_LE(e.Gehalten(), MaxChatzeile);
    }
    EXPECT_EQ(z, std::vector<std::string>{std::string(MaxChatzeile, 'x')});
    e.Aufnehmen("\r\nnach\r\n", z);
    EXPECT_EQ(z.back(), "nach") << "the next line counts again";
}

// A peer without a key ends no line: each of its sends is one, and so the
// reader takes each arrival as one line, ended once it is in.
TEST(Chatzeilen, EachArrivalOfAPeerWithoutKeyIsALine) {
    struct Fall {
        const char* was;
        std::vector<std::string> ankuenfte;
        std::vector<std::string> zeilen;
    };
    const std::string w = "*** Willkommen in der Dozorudizo-Runde ***", n = "*** Anna hat sich angemeldet ***";
    const Fall faelle[] = {
        {"one send, one arrival", {w}, {w}},
        {"two sends, the first without a line end", {w, n}, {w, n}},
        {"two sends with CR LF added, in one arrival", {w + "\r\n" + n + "\r\n"}, {w, n}},
        {"a line with its end and the start of one, then the rest of it", {w + "\r\n" + n.substr(0, 4), n.substr(4)},
         {w, n.substr(0, 4), n.substr(4)}},
        {"a CR that ends an arrival is no part of its line", {w + "\r", n}, {w, n}},
        {"an arrival of nothing but a line end is no line", {w, "\r\n", n}, {w, n}},
        {"a long send, cut at the longest line; the next is a line again", {std::string(700, 'x'), n},
         {std::string(MaxChatzeile, 'x'), n}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Chatzeilen e;
        std::vector<std::string> z;
        for (const std::string& a : f.ankuenfte) {
            e.Aufnehmen(a, z);
            e.Abschliessen(z);
            EXPECT_EQ(e.Gehalten(), 0u) << "nothing held past an arrival";
        }
        EXPECT_EQ(z, f.zeilen);
    }
}

// Over a real socket, on a clock that never moves: a peer that told no key
// (a host as the tables have it, or one not known yet) sends a part, and the
// next goes only once the part has shown. Each arrival is a line of its own
// at once, whether or not it ends in a line end, and nothing it held is
// joined with the next; a line a host ended with CR LF is cut there too.
TEST(Chatzeilen, AClientShowsEachArrivalOfAHostWithoutKeyAtOnce) {
    struct Fall {
        const char* was;
        std::vector<std::string> ankuenfte;
        std::vector<std::string> zeilen;
    };
    const std::string w = "*** Willkommen in der Dozorudizo-Runde ***", n = "*** Anna hat sich angemeldet ***",
                      a = "<Anna> hallo";
    const Fall faelle[] = {
        {"the greeting's lines and a player's, close together", {w, n, a}, {w, n, a}},
        {"two lines ended with CR LF in one send, then one without", {w + "\r\n" + n + "\r\n", a}, {w, n, a}},
        {"a line end that comes with the next send", {w + "\r", "\n" + a}, {w, a}},
    };
    QTcpServer rohhost;
    ASSERT_TRUE(rohhost.listen(QHostAddress::LocalHost, 0));
    for (const bool bekannt : {true, false})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.was) + (bekannt ? ", the host told no key" : ", not known yet"));
            Programm c;
            c.t.Netz.IstClient = -1;
            if (bekannt) c.chat.hostOhneSchluessel = [] { return true; };
            c.chat.Verbinden("127.0.0.1", rohhost.serverPort());
            ASSERT_TRUE(rohhost.waitForNewConnection(5000));
            std::unique_ptr<QTcpSocket> h(rohhost.nextPendingConnection());
            h->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return c.chat.Verbunden(); }, 5000));
            Chatzeilen modell;
            std::vector<std::string> erwartet;
            for (const std::string& teil : f.ankuenfte) {
                h->write(teil.data(), static_cast<qint64>(teil.size()));
                h->flush();
                modell.Aufnehmen(teil, erwartet);
                modell.Abschliessen(erwartet);
                ASSERT_TRUE(QTest::qWaitFor([&] { return Zeilen(c).size() == erwartet.size(); }, 5000));
            }
            EXPECT_EQ(Zeilen(c), f.zeilen);
        }
}

// What goes to a peer that ends no line: each line a send of its own, the
// next no sooner than the gap after the one before, in the order written.
TEST(Chatzeilen, LinesToAPeerWithoutLineEndsGoOneSendEachAGapApart) {
    constexpr long long A = Chatausgang::Zeilenabstand;
    Chatausgang aus;
    EXPECT_EQ(aus.Bis(0), -1) << "nothing waits";
    for (const char* z : {"eins", "zwei", "drei"}) aus.Einreihen(z);
    EXPECT_EQ(aus.Wartend(), 12u);
    struct Schritt {
        long long um;
        const char* geht;  // nullptr: none yet
        long long bis;      // how long the next waits after it
    };
    const Schritt schritte[] = {
        {0, "eins", A}, {0, nullptr, A}, {A - 1, nullptr, 1}, {A, "zwei", A}, {5 * A, "drei", -1}, {6 * A, nullptr, -1},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.um);
        std::string z;
        EXPECT_EQ(aus.Naechste(s.um, z), s.geht != nullptr);
        if (s.geht) {
            EXPECT_EQ(z, s.geht);
        }
        EXPECT_EQ(aus.Bis(s.um), s.bis);
    }
    EXPECT_EQ(aus.Wartend(), 0u);
    // A line written after a long quiet goes at once; a new connection
    // starts without what waited for the old one.
    aus.Einreihen("vier");
    aus.Einreihen("fuenf");
    EXPECT_EQ(aus.Bis(100 * A), 0);
    aus.Leeren();
    EXPECT_EQ(aus.Bis(100 * A), -1);
    EXPECT_EQ(aus.Wartend(), 0u);

    // A flood: the lines beyond the bound join the last, so what waits
    // drains at the gap's pace in a bounded number of sends.
    for (std::size_t i = 0; i < Chatausgang::MaxZeilen + 2; ++i) aus.Einreihen("z" + std::to_string(i % 10));
    EXPECT_EQ(aus.Wartend(), 2 * (Chatausgang::MaxZeilen + 2) + 2);
    std::vector<std::string> gesendet;
    for (long long jetzt = 1000 * A; aus.Bis(jetzt) >= 0; jetzt += A)
        for (std::string z; aus.Naechste(jetzt, z);) gesendet.push_back(z);
    ASSERT_EQ(gesendet.size(), Chatausgang::MaxZeilen);
    EXPECT_EQ(gesendet.front(), "z0");
    EXPECT_EQ(gesendet.back(), "z1 z2 z3");
}

TEST_F(ChatTest, AChatConnectionPairsOnlyWithTheSeatOfItsKey) {
    // The keys of seats 3, 2 and 4; the clients connect in another order.
    const std::string drei = Spielverbindung(3), zwei = Spielverbindung(2), vier = Spielverbindung(4);
    Anmelden(4, vier);
    Anmelden(3, drei);
    Anmelden(2, zwei);
    // A further one, with a seat's key or none, takes nobody's place and
    // ends nothing of its own program but the chat.
    for (const std::string& k : {drei, std::string("0123456789abcdef"), std::string()}) {
        Programm& zuviel = Anmelden(0, k);
        // One without a key is looked at once its address had its moment.
        host.t.ports.zeit->Vorstellen(Chat::Adressfrist);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !zuviel.chat.Verbunden(); }, 5000)) << k;
        EXPECT_EQ(zuviel.t.Netz.Netzspiel, -1) << k;
    }
    EXPECT_TRUE(host.chat.SitzVerbunden(2) && host.chat.SitzVerbunden(3) && host.chat.SitzVerbunden(4));
}

TEST_F(ChatTest, NoChatConnectionOutsideANetworkGameOrDuringAClosedGame) {
    struct Fall {
        int netzspiel, sitzungsstand, lobby, nachzuegler;
        bool angenommen;
    };
    for (const Fall f : {Fall{0, 3, 0, 0, false}, Fall{-1, 2, 0, 0, false}, Fall{-1, 2, -1, 0, false},
                         Fall{-1, 2, -1, -1, true}, Fall{-1, 1, 0, 0, true}}) {
        host.chat.SitzSchliessen(2);
        host.t.Netz.Netzspiel = f.netzspiel;
        host.t.Netz.Sitzungsstand = f.sitzungsstand;
        host.t.Netz.LobbySpiel = f.lobby;
        host.t.Netz.NachzueglerErlaubt = f.nachzuegler;
        const std::string schluessel = Spielverbindung(2);
        QTcpSocket roh;
        roh.connectToHost("127.0.0.1", host.chat.Lauschport());
        ASSERT_TRUE(roh.waitForConnected(5000));
        roh.write(schluessel.c_str());
        if (f.angenommen) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return host.chat.SitzVerbunden(2); }, 5000)) << f.sitzungsstand;
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return roh.state() == QAbstractSocket::UnconnectedState; }, 5000))
                << f.netzspiel << " " << f.sitzungsstand << " " << f.lobby;
            EXPECT_FALSE(host.chat.SitzVerbunden(2));
        }
    }
}

TEST_F(ChatTest, TheHostClosingTheChatEndsOnlyTheChat) {
    Programm& a = Anmelden(2);
    host.chat.SitzSchliessen(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !a.chat.Verbunden(); }, 5000));
    EXPECT_TRUE(Nachgelaufen());  // what the close set going has run
    EXPECT_EQ(a.t.Netz.Netzspiel, -1) << "the game goes on over its own connection";
}

TEST_F(ChatTest, AFailedSendOfAClientEndsNothingAndTheChatWindowSaysSo) {
    Programm c;
    c.t.Netz.IstClient = -1;
    EXPECT_FALSE(c.chat.SendeChatAnServer("<X> hallo"));
    EXPECT_TRUE(c.boxen.infos.empty());
    EXPECT_EQ(Zeilen(c), std::vector<std::string>{Chat::NichtGesendet});
    EXPECT_EQ(c.t.Netz.Netzspiel, -1);
    EXPECT_EQ(c.t.BeendenAngefordert, 0);
}

}  // namespace
}  // namespace dozo
