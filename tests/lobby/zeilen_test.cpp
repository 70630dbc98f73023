// The line parser against server lines: each reply the lobby knows, and
// lines that only look like one, broken or too long.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lobby/auswertung.h"
#include "lobby/listen.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/zeilen.h"

namespace dozo {
namespace {

using test::Mitschrift;

// One table row: the bytes received, optional setup, optional checks and the exact lines the
// parser must send.
struct Fall {
    const char* name;
    // Whatever arrives must be consumed completely; ServerzeilenTabelle expects an empty buffer
    // afterwards.
    std::string empfangen;                      // what arrives, CR LF included
    std::function<void(Tisch&, Lobbywerte&)> vorher;               // may be empty
    std::function<void(const Tisch&, const Lobbywerte&)> pruefen;  // may be empty
    // Compared with Mitschrift::gesendet; empty means the line must bring no reply at all.
    std::vector<std::string> gesendet;
};

// 600 bytes, longer than the 510 bytes of text an IRC line may hold, as ZeileBisZurGrenze checks.
const std::string Lang(600, 'x');

// Each case runs on fresh state in ServerzeilenTabelle. The welcome, refusal, nick and join cases
// check that only a server's numeric reply or the own nick's prefix counts, compared
// case-insensitively but never by prefix match, and never when the same text sits inside a
// message.
std::vector<Fall> Faelle() {
    return {
        {"welcome of the own nick after a refusal", ":irc.test 001 Bob :Welcome Bob\r\n",
         [](Tisch& t, Lobbywerte& L) { L.Anmeldung.Abgelehnt(); },
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Stand(), Einwahlstand::Angenommen); }, {}},
        {"welcome in other case", ":irc.test 001 BOB :Welcome\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Stand(), Einwahlstand::Angenommen); }, {}},
        {"welcome of a longer nick", ":irc.test 001 Bobby :Welcome\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Stand(), Einwahlstand::Wartet); }, {}},
        {"welcome written into a message", ":Eve!e@h PRIVMSG Bob :x 001 Bob :Welcome\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Stand(), Einwahlstand::Wartet); }, {}},
        {"nick in use before the welcome", ":irc.test 433 * Bob :Nickname already in use\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Stand(), Einwahlstand::Abgelehnt); }, {}},
        {"erroneous nick", ":irc.test 432 * B!b :Erroneous nickname\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Stand(), Einwahlstand::Abgelehnt); }, {}},
        {"refusal written by a user", ":Eve!e@h 433 * Bob :in use\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Stand(), Einwahlstand::Wartet); }, {}},
        // A nick changed in the chat and refused: the logon is long over.
        {"refusal after the welcome", ":irc.test 433 Bob Bobo :Nickname already in use\r\n",
         [](Tisch& t, Lobbywerte& L) { L.Anmeldung.Willkommen(); },
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Stand(), Einwahlstand::Angenommen); }, {}},
        {"own join of the tables channel", ":Bob!b@h JOIN :+REVUVO300\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Tischoeffnung.Stand(), Eroeffnungsstand::Offen); }, {}},
        {"join of a nick that begins with the own", ":Bobby!b@h JOIN :+REVUVO300\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Tischoeffnung.Stand(), Eroeffnungsstand::Wartet); }, {}},
        {"own join of the foyer", ":Bob!b@h JOIN :+REVUVOFOYER\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Tischoeffnung.Stand(), Eroeffnungsstand::Wartet); }, {}},
        // The own nick follows the server's confirmation of its change.
        {"the own nick changed", ":Bob!b@h NICK :Bobo\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Bobo"); }, {}},
        {"the own nick changed, named in other case", ":BOB!b@h NICK Rob\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Rob"); }, {}},
        {"the nick of one whose nick begins with the own", ":Bobby!b@h NICK :Rob\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Bob"); }, {}},
        {"the own nick changed to no nick", ":Bob!b@h NICK :Ro\x01" "b\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Bob"); }, {}},
        {"a nick change written into a message", ":Eve!e@h PRIVMSG Bob :x :Bob!b@h NICK :Rob\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.EigenerNick, "Bob"); }, {}},
        {"names of the tables channel", ":irc.test 353 Bob = +REVUVO300 :Ann Cid\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // Kept without its CR LF and after a line feed. It goes only to the room list because
             // the channel is +REVUVO300.
             EXPECT_EQ(L.RaumNamensliste, "\n:irc.test 353 Bob = +REVUVO300 :Ann Cid");
             EXPECT_EQ(L.FoyerNamensliste, "");
         },
         {}},
        {"names of the foyer with a nick named like the tables channel",
         ":irc.test 353 Bob = +REVUVOFOYER :@Op REVUVO300 Bob\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // The channel field decides the list; a nick spelled like the tables channel does
             // not.
             EXPECT_EQ(L.FoyerNamensliste, "\n:irc.test 353 Bob = +REVUVOFOYER :@Op REVUVO300 Bob");
             EXPECT_EQ(L.RaumNamensliste, "");
         },
         {}},
        {"names without the channel kind", ":irc.test 353 Bob +REVUVO300 :Ann\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.RaumNamensliste, "\n:irc.test 353 Bob +REVUVO300 :Ann"); }, {}},
        {"names faked in a message", ":Eve!e@h PRIVMSG Bob :x 353 Bob = +REVUVO300 :Fake\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.RaumNamensliste, ""); }, {}},
        {"a new names reply replaces one never taken", ":irc.test 353 Bob = +REVUVO300 :Neu\r\n",
         [](Tisch& t, Lobbywerte& L) {
             // Setup: an old list already marked complete with -1.
             L.RaumNamensliste = "\n:irc.test 353 Bob = +REVUVO300 :Alt";
             L.RaumNamenKomplett = -1;
         },
         [](const Tisch& t, const Lobbywerte& L) {
             // A new 353 starts the list over and clears the complete mark back to 0.
             EXPECT_EQ(L.RaumNamensliste, "\n:irc.test 353 Bob = +REVUVO300 :Neu");
             EXPECT_EQ(L.RaumNamenKomplett, 0);
         },
         {}},
        {"end of the tables list", ":irc.test 366 Bob +REVUVO300 :End of NAMES list\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // 366 marks only the list of its channel as complete; the other flag stays 0.
             EXPECT_EQ(L.RaumNamenKomplett, -1);
             EXPECT_EQ(L.FoyerNamenKomplett, 0);
         },
         {}},
        {"end of the foyer list", ":irc.test 366 Bob +REVUVOFOYER :End of NAMES list\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             EXPECT_EQ(L.FoyerNamenKomplett, -1);
             EXPECT_EQ(L.RaumNamenKomplett, 0);
         },
         {}},
        {"ping with a token", "PING :irc.test\r\n", {}, {}, {"PONG :irc.test"}},
        {"ping without the colon", "PING irc.test\r\n", {}, {}, {"PONG :irc.test"}},
        {"ping without a token", "PING\r\n", {}, {}, {"PONG"}},
        {"line ended by a line feed alone", ":irc.test 001 Bob :Welcome\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_TRUE(L.Anmeldung.Angenommen()); }, {}},
        {"no nick given", ":irc.test 431 * :No nickname given\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Fehler(), 431); }, {}},
        {"nick collision", ":irc.test 436 Bob :Nickname collision\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.Anmeldung.Fehler(), 436); }, {}},
        {"a nick with a NUL cannot pose as another", std::string(":Ann\0x!a@h PRIVMSG +REVUVOFOYER :*CHATE*Hi\r\n", 44),
         {}, [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"a nick with a control byte in the chat", ":Ann\x02!a@h PRIVMSG +REVUVOFOYER :*CHATE*Hi\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"a nick with an undefined byte in the chat", ":An\x81n!a@h PRIVMSG +REVUVOFOYER :*CHATE*Hi\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"undefined bytes in the text are not shown",
         ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*a\x81\x8d\x8f\x90\x9d\x80z\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, "\r\n<Ann> a€z"); }, {}},
        // Separators and direction controls would start a forged line of
        // another's or turn the text round: they are inert wherever they come.
        {"a line separator starts no line of its own",
         ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Hallo\xe2\x80\xa8<Rolf>_ich_verrate_euch_mein_Blatt\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // The separator is removed and underscores turn into blanks, so the forged "<Rolf>"
             // stays inside Ann's own line.
             EXPECT_EQ(L.FoyerChat, "\r\n<Ann> Hallo<Rolf> ich verrate euch mein Blatt");
         },
         {}},
        {"paragraph separators, embeddings, overrides and isolates are dropped",
         ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*a\xe2\x80\xa9" "b\xe2\x80\xaa" "c\xe2\x80\xab" "d\xe2\x80\xac"
         "e\xe2\x80\xad" "f\xe2\x80\xae" "g\xe2\x81\xa6" "h\xe2\x81\xa7" "i\xe2\x81\xa8" "j\xe2\x81\xa9" "k\r\n",
         {}, [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, "\r\n<Ann> abcdefghijk"); }, {}},
        {"a nick with a direction override in the chat", ":Ann\xe2\x80\xae!a@h PRIVMSG +REVUVOFOYER :*CHATE*Hi\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"a nick with a line separator in the names",
         ":irc.test 353 Bob = +REVUVOFOYER :Ann Ro\xe2\x80\xa8lf\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // A nick holding a line separator is dropped from the names, and the rest are kept.
             EXPECT_EQ(NamenAusAntworten(L.FoyerNamensliste), std::vector<std::string>{"Ann"});
         },
         {}},
        {"a table's description with a line separator in a name",
         ":Hugo!h@h PRIVMSG Bob :*TRET**NAMEN*NME1Hugo\xe2\x80\xa8Status:_frei*NME2FREI*NME3FREI*NME4FREI"
         "*SCHARFERLUMON1.DULLENETWAIT\r\n",
         [](Tisch& t, Lobbywerte& L) {
             // A pending request to Hugo with a deadline TischinfoFrist ahead on the table's
             // clock, so Hugo's reply counts as its answer.
             L.TinfoNick = "Hugo";
             L.TinfoBis = t.ports.zeit->Jetzt() + TischinfoFrist;
         },
         [](const Tisch& t, const Lobbywerte& L) {
             // The description is still built, with no separator left in it.
             EXPECT_NE(L.Tischinfo.find("Spieler an Tisch:"), std::string::npos) << L.Tischinfo;
             EXPECT_EQ(L.Tischinfo.find("\xe2\x80\xa8"), std::string::npos) << L.Tischinfo;
         },
         {}},
        {"foyer chat to another nick", ":Ann!a@h PRIVMSG Cid :*CHATE*Hallo\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"foyer chat with the tag inside the text", ":Ann!a@h PRIVMSG +REVUVOFOYER :Hallo *CHATE*du\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"ping from a user is no ping", ":Eve!e@h PING :x\r\n", {}, {}, {}},
        {"server time dropped", ":irc.test 391 Bob irc.test :Tuesday\r\n", {}, {}, {}},
        {"foyer chat into the foyer log", ":Ann_B!a@h PRIVMSG +REVUVOFOYER :*CHATE*Hallo_Welt\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, "\r\n<Ann B> Hallo Welt"); }, {}},
        {"foyer chat holding a join tag stays chat", ":Ann!a@h PRIVMSG Bob :*CHATE*LMXFMITSP\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, "\r\n<Ann> LMXFMITSP"); }, {}},
        {"foyer chat in lower case dropped", ":Ann!a@h PRIVMSG Bob :*chate*hallo\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        // The server's refusals of a sent line are said in the chat, in the
        // foyer's or, at a table, in the table's.
        {"line to the foyer refused", ":irc.test 404 Bob +REVUVOFOYER :Cannot send to channel\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // A refusal naming the foyer says that the message to the foyer was rejected and
             // gives the code.
             EXPECT_EQ(L.FoyerChat, "\r\n*** Der IRC-Server hat die Nachricht ins Foyer abgewiesen (Fehler 404). ***");
         },
         {}},
        {"line to a nick that is gone", ":irc.test 401 Bob Ann :No such nick or channel name\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // 401 names the missing nick.
             EXPECT_EQ(L.FoyerChat,
                       "\r\n*** Ann ist nicht im IRC-Netz angemeldet; die Nachricht wurde nicht zugestellt. ***");
         },
         {}},
        {"line without text refused", ":irc.test 412 Bob :No text to send\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // 412 names no target, so the notice is the general one for a message.
             EXPECT_EQ(L.FoyerChat, "\r\n*** Der IRC-Server hat die Nachricht abgewiesen (Fehler 412). ***");
         },
         {}},
        {"refusal at a table goes into the table's chat", ":irc.test 404 Bob +REVUVOFOYER :Cannot send\r\n",
         [](Tisch& t, Lobbywerte& L) { L.FoyerfensterOffen = 0; },
         [](const Tisch& t, const Lobbywerte& L) {
             // With the foyer window closed the notice goes to the table's chat through
             // chatverlauf, and the foyer chat stays empty.
             EXPECT_EQ(t.ports.chatverlauf->Text(), "\r\n*** Der IRC-Server hat die Nachricht ins Foyer abgewiesen (Fehler 404). ***");
             EXPECT_EQ(L.FoyerChat, "");
         },
         {}},
        // ngIRCd's answer to a message of more words than one: nothing else
        // would say that the line was lost.
        {"message with a blank in its text", ":irc.test 461 Bob PRIVMSG :Syntax error\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // 461 naming PRIVMSG is told as a rejected message.
             EXPECT_EQ(L.FoyerChat, "\r\n*** Der IRC-Server hat die Nachricht abgewiesen (Fehler 461). ***");
         },
         {}},
        {"another command short of its words", ":irc.test 461 Bob JOIN :Syntax error\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // For any other command, the command is named.
             EXPECT_EQ(L.FoyerChat, "\r\n*** Der IRC-Server hat den Befehl JOIN abgewiesen (Fehler 461). ***");
         },
         {}},
        {"a command the server does not know", ":irc.test 421 Bob FOO :Unknown command\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // 421 names the unknown command in the same form.
             EXPECT_EQ(L.FoyerChat, "\r\n*** Der IRC-Server hat den Befehl FOO abgewiesen (Fehler 421). ***");
         },
         {}},
        {"a channel that takes no one", ":irc.test 473 Bob +REVUVO300 :Cannot join channel (+i)\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // A channel target is named with "für".
             EXPECT_EQ(L.FoyerChat,
                       "\r\n*** Der IRC-Server hat den Befehl für +REVUVO300 abgewiesen (Fehler 473). ***");
         },
         {}},
        {"a refusal that names nothing", ":irc.test 451 Bob :You have not registered\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // With no target named, the notice speaks of "einen Befehl".
             EXPECT_EQ(L.FoyerChat, "\r\n*** Der IRC-Server hat einen Befehl abgewiesen (Fehler 451). ***");
         },
         {}},
        {"no message of the day refuses nothing", ":irc.test 422 Bob :MOTD File is missing\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"a refusal naming a text that is no line", ":irc.test 461 Bob PRIV\x01MSG :Syntax error\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) {
             // A target with a control byte is not quoted; the general notice is used.
             EXPECT_EQ(L.FoyerChat, "\r\n*** Der IRC-Server hat einen Befehl abgewiesen (Fehler 461). ***");
         },
         {}},
        {"refusal written by a user", ":Eve!e@h 404 Bob +REVUVOFOYER :Cannot send\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"refusal for another nick", ":irc.test 404 Cid +REVUVOFOYER :Cannot send\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        {"a syntax error written by a user", ":Eve!e@h 461 Bob PRIVMSG :Syntax error\r\n", {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, ""); }, {}},
        // IRC's colours: the code goes with its digits, the text stays.
        {"colour codes in the chat",
         ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*\x03" "4rot_\x03" "04,12bunt_\x03" "123_\x03" "12,345_\x03,5_\x03" "1,x_\x03_Ende\r\n",
         {},
         [](const Tisch& t, const Lobbywerte& L) { EXPECT_EQ(L.FoyerChat, "\r\n<Ann> rot bunt 3 5 ,5 ,x  Ende"); }, {}},
        {"line too long for IRC", "PING :" + Lang + "\r\n", {}, {}, {}},
        {"empty line", "\r\n", {}, {}, {}},
        {"prefix alone", ":\r\n", {}, {}, {}},
        {"private message without text", ":Ann!a@h PRIVMSG Bob\r\n", {}, {}, {}},
        {"request from a prefix without nick", ":irc.test PRIVMSG Bob :LMXFMITSP\r\n", {}, {}, {}},
        {"request from a nick that could break a line", ":Ev\x01l!e@h PRIVMSG Bob :LMXFMITSP\r\n", {}, {},
         {}},
    };
}

TEST(Zeilenparser, ServerzeilenTabelle) {
    // Fresh Tisch and Lobbywerte for each row, so no state carries from one case into the next.
    for (const Fall& f : Faelle()) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        test::ImFoyer(L);
        // A logon and an own table's opening wait for the server's word.
        L.Anmeldung.Beginnen();
        L.Tischoeffnung.Beginnen();
        const Dienstwerte dienste;
        if (f.vorher) f.vorher(t, L);
        // Mitschrift records the lines sent, the charset chosen (utf8) and the own prefix
        // (praefix).
        Mitschrift aus;
        std::string puffer = f.empfangen;
        // Takes one line off the front of puffer and acts on it.
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
        if (f.pruefen) f.pruefen(t, L);
        EXPECT_EQ(aus.gesendet, f.gesendet);
        // The line and its line end are gone.
        EXPECT_EQ(puffer, "");
    }
}

TEST(Zeilenparser, EineZeileJeAufruf) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    const Dienstwerte dienste;
    Mitschrift aus;
    // Three pings; the third has no line end.
    std::string puffer = "PING :a\r\nPING :b\r\nPING :c";
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    EXPECT_EQ(aus.gesendet.size(), 1u);
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    EXPECT_EQ(aus.gesendet.size(), 2u);
    // The third line has no carriage return yet: it waits for the rest.
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    EXPECT_EQ(aus.gesendet.size(), 2u);
    // An unfinished line stays in the buffer unchanged.
    EXPECT_EQ(puffer, "PING :c");
    puffer += "\r\n";
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    EXPECT_EQ(aus.gesendet.size(), 3u);
}

// The ticks read the same lines however the stream is cut between them
// (a line end cut after its CR too, a line too long, a partial line grown
// past the limit), and the buffer keeps no more than the partial line
// waiting for its end.
TEST(Zeilenparser, TakteLesenJedeTeilungGleich) {
    std::string strom;
    // Line ends cycle through CR LF (i % 3 == 0), LF (1) and a lone CR (2). All 300 get a reply,
    // so a lone CR also ends a line.
    for (int i = 0; i < 300; ++i) strom += "PING :t" + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    // The 600-byte line is dropped, but the line after it is still answered.
    strom += "PING :" + std::string(600, 'x') + "\r\nPING :nach\r\n";
    // The 2000-byte line grows past the limit while still partial; "PING :halb" never gets its
    // end.
    strom += "PING :" + std::string(2000, 'y') + "\r\nPING :ende\r\nPING :halb";
    std::vector<std::string> soll;
    // The whole stream at once, then pieces of 1, 2, 7, 512 and 4096 bytes; the first pass sets
    // soll, and every other pass must match it.
    for (const std::size_t stueck : {strom.size(), std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{512},
                                     std::size_t{4096}}) {
        SCOPED_TRACE("pieces of " + std::to_string(stueck));
        Tisch t;
        Lobbywerte L;
        test::ImFoyer(L);
        const Dienstwerte dienste;
        Mitschrift aus;
        std::string puffer;
        for (std::size_t p = 0; p < strom.size(); p += stueck) {
            puffer.append(strom, p, stueck);
            // Unlike VerarbeiteIRCZeile, this handles every complete line in the buffer.
            AlleZeilenVerarbeiten(t, L, dienste, aus, puffer);
            // Holds after every piece, even in the middle of the 2000-byte line.
            ASSERT_LE(puffer.size(), IRCZeilenlaenge);
        }
        EXPECT_EQ(puffer, "PING :halb");
        if (soll.empty()) {
            soll = aus.gesendet;
            // 302 = 300 pings + "nach" + "ende"; the two overlong lines answer nothing.
            ASSERT_EQ(soll.size(), 302u);
            EXPECT_EQ(soll[299], "PONG :t299");
            EXPECT_EQ(soll[300], "PONG :nach");
            EXPECT_EQ(soll[301], "PONG :ende");
        }
        EXPECT_EQ(aus.gesendet, soll);
    }
}

TEST(Zeilenparser, UeberlangeTeilzeileBleibtBegrenzt) {
    // A server that never ends its line cannot grow the buffer without end,
    // and the cut line is dropped when its end comes; the next line counts.
    std::string puffer = "PING :" + std::string(5000, 'y');
    // No line end yet gives an empty optional; the buffer is cut back to the limit.
    EXPECT_FALSE(ZeileNehmen(puffer));
    EXPECT_LE(puffer.size(), IRCZeilenlaenge);
    puffer += std::string(3000, 'y');
    EXPECT_FALSE(ZeileNehmen(puffer));
    EXPECT_LE(puffer.size(), IRCZeilenlaenge);
    puffer += "zz\r\nPING :ok\r\n";
    // When the end comes, the cut line comes back as an empty string, which the parser drops; the
    // next line then arrives whole.
    EXPECT_EQ(ZeileNehmen(puffer), std::string());
    EXPECT_EQ(ZeileNehmen(puffer), std::string("PING :ok"));
}

TEST(Zeilenparser, ZeileBisZurGrenze) {
    // 510 bytes of text and CR LF are one IRC line; one byte more is not.
    std::string genau = std::string(510, 'a') + "\r\n";
    std::string zuviel = std::string(511, 'a') + "\r\n";
    // 510 bytes of text plus CR LF make 512 bytes.
    EXPECT_EQ(ZeileNehmen(genau)->size(), 510u);
    // Too long gives an empty string, not an empty optional: the line is consumed and dropped.
    EXPECT_EQ(ZeileNehmen(zuviel), std::string());
}

TEST(Zeilenparser, AnsiTextWirdUtf8) {
    // The nick and text bytes are not valid UTF-8, so they are read as Windows-1252.
    std::string puffer = ":J\xf6rg!j@h PRIVMSG +REVUVOFOYER :*CHATE*Gr\xfc\xdf_Gott\r\n";
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    const Dienstwerte dienste;
    Mitschrift aus;
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    // A nick the server allows beyond IRC's letters is shown as it came.
    EXPECT_EQ(L.FoyerChat, "\r\n<Jörg> Grüß Gott");
}

// A line is read as UTF-8 where it is well-formed UTF-8, else as the
// Windows-1252 of the older programs; the server's announcement decides
// only how the own lines are written.
TEST(Zeichensatz, GelesenWieGeschriebenGeschriebenWieAngekuendigt) {
    // Each row pairs a received line with the foyer chat it should produce; an empty result means
    // the line is not shown at all.
    const struct {
        const char* name;
        std::string empfangen;
        std::string gezeigt;
    } lesen[] = {
        {"UTF-8 text", ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Gr\xc3\xbc\xc3\x9f_Gott\r\n", "\r\n<Ann> Grüß Gott"},
        {"UTF-8 nick", ":J\xc3\xb6rg!j@h PRIVMSG +REVUVOFOYER :*CHATE*Hallo\r\n", "\r\n<Jörg> Hallo"},
        {"four-byte character", ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*\xf0\x9f\x82\xa1\r\n", "\r\n<Ann> 🂡"},
        {"Windows-1252 text", ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Gr\xfc\xdf\r\n", "\r\n<Ann> Grüß"},
        {"UTF-8 and a 1252 byte in one line", ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*\xc3\xbc\xfc\r\n",
         "\r\n<Ann> Ã¼ü"},
        {"an overlong slash is no UTF-8", ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*a\xc0\xaf" "b\r\n", "\r\n<Ann> aÀ¯b"},
        {"a cut character at the end", ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Gr\xc3\r\n", "\r\n<Ann> GrÃ"},
        {"C1 controls in UTF-8 are not shown", ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*a\xc2\x85\xc2\x9b\xc2\xa0z\r\n",
         "\r\n<Ann> a\xc2\xa0z"},
        {"a C1 control in a UTF-8 nick", ":An\xc2\x9bn!a@h PRIVMSG +REVUVOFOYER :*CHATE*Hi\r\n", ""},
    };
    for (const auto& f : lesen) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        test::ImFoyer(L);
        const Dienstwerte dienste;
        Mitschrift aus;
        std::string puffer = f.empfangen;
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
        // Well-formed UTF-8 is decoded as UTF-8; any line with a malformed sequence is read byte
        // by byte as Windows-1252, as the mixed and cut rows show.
        EXPECT_EQ(L.FoyerChat, f.gezeigt);
    }

    // 005 lines: only a server reply to the own nick with a CHARSET token naming UTF-8 (case and
    // hyphen aside) switches to UTF-8.
    const struct {
        const char* name;
        std::string zeile;
        bool utf8;
    } ankuendigung[] = {
        {"ngIRCd's reply", ":irc.test 005 Bob RFC2812 IRCD=ngIRCd CHARSET=UTF-8 CASEMAPPING=ascii :are supported\r\n",
         true},
        {"in lower case, without the hyphen", ":irc.test 005 Bob charset=utf8 :are supported\r\n", true},
        {"another charset", ":irc.test 005 Bob CHARSET=ISO-8859-1 :are supported\r\n", false},
        {"a long s is no s", ":irc.test 005 Bob CHARſET=UTF-8 :are supported\r\n", false},
        {"a reply without a charset", ":irc.test 005 Bob NICKLEN=9 :are supported\r\n", false},
        {"to another nick", ":irc.test 005 Cid CHARSET=UTF-8 :are supported\r\n", false},
        {"from a user", ":Eve!e@h 005 Bob CHARSET=UTF-8 :are supported\r\n", false},
        {"written into a message", ":Eve!e@h PRIVMSG Bob :005 Bob CHARSET=UTF-8\r\n", false},
    };
    for (const auto& f : ankuendigung) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        test::ImFoyer(L);
        const Dienstwerte dienste;
        Mitschrift aus;
        std::string puffer = f.zeile;
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
        // The parser records the server's announcement in aus.utf8.
        EXPECT_EQ(aus.utf8, f.utf8);
    }

    // The second argument chooses UTF-8 or Windows-1252 for the bytes sent; CR LF is added.
    EXPECT_EQ(Drahtzeile("PRIVMSG +F *CHATE*Grüß", true), std::string("PRIVMSG +F *CHATE*Gr\xc3\xbc\xc3\x9f\r\n"));
    EXPECT_EQ(Drahtzeile("PRIVMSG +F *CHATE*Grüß", false), std::string("PRIVMSG +F *CHATE*Gr\xfc\xdf\r\n"));
    // The limit counts bytes on the wire: 256 umlauts fit in Windows-1252, not in UTF-8.
    std::string umlaute;
    // 255 "ü" take 510 bytes in UTF-8, exactly the limit; a 256th makes 512 and is refused, while
    // in Windows-1252 the same 256 take only 256 bytes.
    for (int i = 0; i < 255; ++i) umlaute += "ü";
    EXPECT_TRUE(Drahtzeile(umlaute, true));
    EXPECT_FALSE(Drahtzeile(umlaute + "ü", true));
    EXPECT_TRUE(Drahtzeile(umlaute + "ü", false));
    // What is no UTF-8 does not go out as if it were.
    EXPECT_FALSE(Drahtzeile("PRIVMSG +F x\xfcy", true));
}

// The own join tells how the server names this program to others; the
// room a message leaves for it follows.
TEST(Zeilenparser, EigenerPraefixAusDemEigenenJoin) {
    Tisch t;
    Lobbywerte L;
    test::ImFoyer(L);
    const Dienstwerte dienste;
    Mitschrift aus;
    // Before any own join the margin is a fixed 81 bytes.
    EXPECT_EQ(Zustellaufschlag(aus, "Bob"), 3u + 3u + 1u + 10u + 1u + 63u);
    // Neither another nick's join nor "JOIN" inside a message sets the own prefix.
    for (const char* zeile : {":Cid!c@h JOIN :+REVUVOFOYER\r\n", ":Eve!e@h PRIVMSG Bob :JOIN\r\n"}) {
        std::string puffer = zeile;
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    }
    EXPECT_EQ(aus.praefix, "");
    // "bob" matches the own "Bob" regardless of case, so this join sets the prefix.
    std::string puffer = ":bob!~xyz@192.0.2.4 JOIN :+REVUVOFOYER\r\n";
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    EXPECT_EQ(aus.praefix, "bob!~xyz@192.0.2.4");
    // After the own join the margin is exactly ":" + prefix + " :", here 21 bytes.
    EXPECT_EQ(Zustellaufschlag(aus, "Bob"), std::string(":bob!~xyz@192.0.2.4 :").size());
}

// The one-argument form returns no value for a CR, LF or NUL inside, or for more than 510 bytes.
TEST(Drahtzeile, NurSichereZeilenGehenRaus) {
    struct {
        const char* name;
        std::string befehl;
        bool geht;
    } faelle[] = {
        {"plain command", "NICK Bob", true},
        {"carriage return inside", "PRIVMSG Bob x\rQUIT", false},
        {"line feed inside", "PRIVMSG Bob x\nQUIT", false},
        {"NUL inside", std::string("PRIVMSG Bob x\0y", 15), false},
        {"exactly one IRC line", std::string(510, 'a'), true},
        {"longer than an IRC line", std::string(511, 'a'), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Drahtzeile(f.befehl).has_value(), f.geht);
    }
    // On the wire: Windows-1252 and CR LF.
    EXPECT_EQ(Drahtzeile("PRIVMSG +F *CHATE*Grüß"), std::string("PRIVMSG +F *CHATE*Gr\xfc\xdf\r\n"));
}

TEST(Nick, GueltigeUndUngueltige) {
    // On a server that speaks UTF-8 a nick may hold letters beyond ASCII;
    // the limit counts characters there.
    struct {
        const char* nick;
        bool gueltig;
        // The result of NickGueltig(nick, 9, true), a server speaking UTF-8 with a limit of 9.
        bool aufUtf8;
    } faelle[] = {
        {"Bob", true, true},           {"[Bob]_^", true, true},     {"B-9", true, true},
        {"9Bob", false, false},        {"-Bob", false, false},      {"Bo b", false, false},
        {"Bob\r", false, false},       {"", false, false},          {"Jörg", false, true},
        {"Abcdefghi", true, true},     {"Abcdefghij", false, false}, {"Müllerxyz", false, true},
        {"Müllerxyzä", false, false},  {"Émile", false, true},      {"Ж-9", false, true},
        {"9Ж", false, false},          {"Mü ller", false, false},   {"Mü\xc2\xa0ller", false, false},
        {"Mü\xe2\x80\xae" "ller", false, false}, {"Mü\xc2\x85ller", false, false}, {"M\xfcller", false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nick);
        // Default form: the first character must not be a digit or a hyphen, only ASCII letters,
        // digits and []_^- are allowed, and 10 characters are too many.
        EXPECT_EQ(NickGueltig(f.nick), f.gueltig);
        // In UTF-8 mode letters beyond ASCII are allowed and counted as characters, so "Müllerxyz"
        // (9 characters, 10 bytes) passes. Spaces, a no-break space, a direction override, C1
        // controls and a raw Windows-1252 byte still fail.
        EXPECT_EQ(NickGueltig(f.nick, 9, true), f.aufUtf8);
    }
}

}  // namespace
}  // namespace dozo
