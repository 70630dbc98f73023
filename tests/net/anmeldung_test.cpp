// The checks of the new-partie dialog and the address dialog without their
// windows: the network name rules and their messages, the host address from
// the address box, and which addresses are private.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/anmeldung.h"

namespace dozo {
namespace {

// The expected messages are rebuilt from their pieces so that each case can put its own name in.
// They must match what NetznamePruefen produces byte for byte, spelling included.
const std::string Ungueltig1 = "Der Name ";
const std::string Ungueltig2 =
    " ist ungültig! Bitte nur Buchstaben und Zahlen eingeben!\nDas erste Zeichen muß ein Buchstabe sein!";
// With an empty name this gives "Der Name  ist ungültig!…", with two blanks, as the empty-name
// cases below expect.
std::string Ungueltig(const std::string& name) { return Ungueltig1 + name + Ungueltig2; }
std::string Spieler(const std::string& name) {
    return name + " ist kein gülter Name bei Netzwerkspielen! Bitte wählen Sie einen anderen Namen!";
}
std::string Computer(const std::string& name) { return name + " ist kein gültiger Name!"; }
const std::string ZuLang = "Bitte nicht mehr als 13 Zeichen für Ihren Namen eingeben!";
const std::string Leer = "Sie müssen einen Namen eingegeben!";
const std::string OhneHost = "Bitte den Namen oder die IP des Servers angeben!";

TEST(Netzname, UngueltigeUndGueltigeNamen) {
    struct Fall {
        std::string name;
        bool ungueltig;
    };
    // Near misses sit beside rejected names so that the exact edge is pinned down. "ADMIN2" and
    // "Webmaste" pass, while "ADMIN" and "Webmaster" fail. The UTF-8 "Jürgen" fails as well.
    const Fall faelle[] = {
        {"Hans", false},       {"h4ns", false},       {"ADMIN2", false},     {"Administrator", false},
        {"Webmaste", false},   {"Operator", false},   {"Z", false},          {"", true},
        {"   ", true},         {"Hans Peter", true},  {"Anna-Lena", true},   {"J\xc3\xbcrgen", true},
        {"Hans_", true},       {"1Hans", true},       {"9", true},           {"admin", true},
        {"ADMIN", true},       {"Webmaster", true},   {"webMASTER7", true},  {"Operator1", true},
        {"OPERATOR1x", true},  {"Hans\t", true},      {"@Hans", true},       {"Hans.", true},
    };
    // The name is printed in quotes so that blank and tab cases can be seen in a failure.
    for (const Fall& f : faelle) EXPECT_EQ(NameUngueltig(f.name), f.ungueltig) << '"' << f.name << '"';
}

TEST(Netzname, MeldungenInIhrerReihenfolge) {
    struct Fall {
        std::string name;
        bool client;
        std::string host;
        std::vector<std::string> meldungen;
        std::string danach;  // the name as the box holds it afterwards
    };
    // Each vector lists the messages in the order they are produced. "Computer-15chars" shows it:
    // invalid, then too long, then computer. "Spieler 1" on a client gives player, invalid, then
    // no host.
    const Fall faelle[] = {
        {"Hans", false, "", {}, "Hans"},
        {"Hans", true, "gastgeber", {}, "Hans"},
        {"Hans", true, "", {OhneHost}, "Hans"},
        // Nothing between "Der Name " and " ist ungültig!", then the empty name.
        {"", false, "", {Ungueltig(""), Leer}, ""},
        {"", true, "", {Ungueltig(""), Leer, OhneHost}, ""},
        {"Spieler1", false, "", {Spieler("Spieler1")}, "Spieler1"},
        {"sPIELERin", false, "", {Spieler("sPIELERin")}, "sPIELERin"},
        {"Computer3", false, "", {Computer("Computer3")}, "Computer3"},
        {"computer", false, "", {Computer("computer")}, "computer"},
        // A valid name of 10 to 13 characters is cut to 9 without a word.
        {"Maximilian", false, "", {}, "Maximilia"},
        {"Maximilian123", false, "", {}, "Maximilia"},
        {"Maximilian1234", false, "", {ZuLang}, "Maximilian1234"},
        // The later checks see the cut name.
        {"ComputerHans", false, "", {Computer("ComputerH")}, "ComputerH"},
        {"Webmaster7", false, "", {Ungueltig("Webmaster7")}, "Webmaster"},
        {"SpielerNummer1", false, "", {Spieler("SpielerNummer1"), ZuLang}, "SpielerNummer1"},
        {"Spieler 1", true, "", {Spieler("Spieler 1"), Ungueltig("Spieler 1"), OhneHost}, "Spieler 1"},
        {"1Computer", false, "", {Ungueltig("1Computer")}, "1Computer"},
        {"Computer-15chars", false, "", {Ungueltig("Computer-15chars"), ZuLang, Computer("Computer-15chars")},
         "Computer-15chars"},
    };
    for (const Fall& f : faelle) {
        // The name is copied because NetznamePruefen takes it by reference and may shorten it,
        // which the check of danach verifies.
        std::string name = f.name;
        // The host string matters only when client is true: "Hans" as host gets OhneHost only on a
        // client with an empty host.
        const auto m = NetznamePruefen(name, f.client, f.host);
        std::vector<std::string> texte;
        // Only the texts are compared here; the symbols of the messages are checked in the next
        // test.
        for (const Namensmeldung& n : m) texte.push_back(n.text);
        EXPECT_EQ(texte, f.meldungen) << '"' << f.name << '"';
        // "Maximilian123" (13 characters) comes back as "Maximilia" with no message, while
        // "Maximilian1234" (14) keeps its length and draws ZuLang instead.
        EXPECT_EQ(name, f.danach) << '"' << f.name << '"';
    }
}

TEST(Netzname, NurDieUngueltigMeldungOhneSymbol) {
    std::string name = "Spieler 1";
    const auto m = NetznamePruefen(name, true, "");
    // The three messages are player, invalid and no host, in that order, as in the table above.
    ASSERT_EQ(m.size(), 3u);
    // Only the middle message, the invalid one, carries symbol 0; the other two carry 64.
    EXPECT_EQ(m[0].symbol, 64);
    EXPECT_EQ(m[1].symbol, 0);
    EXPECT_EQ(m[2].symbol, 64);
}

TEST(Hostadresse, AusDemAdressfeld) {
    // With "[IP=…]" present, the text between the marker and the closing bracket is taken.
    // Otherwise the whole input is the address. A bare "[IP=" yields an empty address.
    const std::pair<std::string, std::string> faelle[] = {
        {"Tisch von Hans [IP=192.168.1.5]", "192.168.1.5"},
        {"[IP=10.0.0.7]", "10.0.0.7"},
        {"gastgeber.local", "gastgeber.local"},
        {"192.168.1.5", "192.168.1.5"},
        {"", ""},
        {"[IP=", ""},
    };
    // Structured bindings name the pair's halves; each failure prints the input that caused it.
    for (const auto& [eingabe, adresse] : faelle) EXPECT_EQ(ServerAdresseAus(eingabe), adresse) << eingabe;
}

TEST(Adressen, PrivateBereicheUndIhreRaender) {
    const std::pair<const char*, bool> faelle[] = {
        {"9.255.255.255", false},  {"10.0.0.0", true},        {"10.255.255.255", true},  {"11.0.0.0", false},
        {"172.15.255.255", false}, {"172.16.0.0", true},      {"172.31.255.255", true},  {"172.32.0.0", false},
        {"192.167.255.255", false}, {"192.168.0.0", true},    {"192.168.255.255", true}, {"192.169.0.0", false},
        {"192.0.2.1", false},      {"100.63.255.255", false}, {"100.64.0.0", true},      {"100.127.255.255", true},
        {"100.128.0.0", false},    {"169.253.255.255", false}, {"169.254.0.0", true},    {"169.254.255.255", true},
        {"169.255.0.0", false},    {"126.255.255.255", false}, {"127.0.0.1", true},      {"127.255.255.255", true},
        {"128.0.0.0", false},      {"8.8.8.8", false},        {"203.0.113.5", false},
        // Whatever is no address cannot be told to players elsewhere.
        {"...", true},             {"", true},                {"gastgeber", true},       {"1.2.3", true},
        {"256.1.1.1", true},       {"1.2.3.4.5", true},       {"8.8.8.8 ", true},
    };
    for (const auto& [adresse, privat] : faelle) EXPECT_EQ(PrivateAdresse(adresse), privat) << adresse;
}

TEST(Adressen, IPv4Gueltig) {
    const std::pair<const char*, bool> faelle[] = {
        {"1.2.3.4", true},    {"0.0.0.0", false},    {"255.255.255.255", false}, {"010.1.1.1", false},
        {"256.0.0.1", false}, {"1.2.3.256", false},  {"1.2.3", false},          {"1.2.3.4.5", false},
        {"...", false},       {"1..2.3", false},     {".1.2.3", false},         {"1.2.3.4.", false},
        {"a.b.c.d", false},   {"", false},           {"1.2.3.0004", false},     {" 1.2.3.4", false},
        {"-1.2.3.4", false},  {"1.2.3.4a", false},   {"gastgeber.de", false},
    };
    // Each pair holds the input and the expected validity.
    for (const auto& [adresse, gueltig] : faelle) EXPECT_EQ(IPv4Gueltig(adresse), gueltig) << adresse;
}

}  // namespace
}  // namespace dozo
