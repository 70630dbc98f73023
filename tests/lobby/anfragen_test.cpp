// The host's book of join requests: what each request gets in each state
// of the asker's earlier one, on a clock the test moves; the order in which
// a second asker's events can come; and generated runs of askers who come,
// leave, come back as somebody else under their nick, and a connection that
// goes, checked against what an asker may be told.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>

#include "lobby/anfragen.h"

namespace dozo {
namespace {

using F = Anfragefolge;
using S = Anfragestand;

// The persons of the cases, by their numbers among the members; a newcomer
// under Ann's nick is another person.
constexpr std::uint64_t Ann = 1, Cid = 2, NeueAnn = 3;

Anfrager Wer(std::uint64_t person, const std::string& nick) { return {person, nick, nick, "h"}; }
Anfrager Wer(std::uint64_t person) { return Wer(person, person == Cid ? "Cid" : "Ann"); }

// A book on its own clock: Ann asks; Cid's question may be in front. Ann
// is there until she leaves.
struct Buch {
    Anfragebuch b;
    long long jetzt = 1000;
    bool da = true;
    F Fragt(std::uint64_t person, long long spaeter = 0, bool voll = false) {
        jetzt += spaeter;
        return b.Eingang(Wer(person), jetzt, voll, false);
    }
    F Dran(long long spaeter = 0, bool voll = false) {
        jetzt += spaeter;
        return b.Dran(Ann, jetzt, voll, da);
    }
    F Antwort(bool ja, long long spaeter = 0, bool voll = false) {
        jetzt += spaeter;
        return b.Entschieden(Ann, jetzt, ja, voll, da);
    }
};

// Ann's request brought to each state.
void Wartend(Buch& x) {
    x.Fragt(Cid);
    EXPECT_EQ(x.Fragt(Ann), F::Nichts);
}
void Vorn(Buch& x) { EXPECT_EQ(x.Fragt(Ann), F::Fragen); }
void Gefragt(Buch& x) {
    Vorn(x);
    EXPECT_EQ(x.Dran(), F::Fragen);
}
void Zugesagt(Buch& x) {
    Gefragt(x);
    EXPECT_EQ(x.Antwort(true, 1000), F::Ja);
}
void Abgesagt(Buch& x) {
    Gefragt(x);
    EXPECT_EQ(x.Antwort(false, 1000), F::Nein);
}
void Besetzt(Buch& x) { EXPECT_EQ(x.Fragt(Ann, 0, true), F::Besetzt); }
void Verpasst(Buch& x) {
    Vorn(x);
    EXPECT_EQ(x.Dran(FragerWartet), F::Verpasst);
}

TEST(Anfragebuch, ZustandUndEreignis) {
    const struct {
        const char* name;
        std::function<void(Buch&)> vorher;
        std::function<F(Buch&)> ereignis;
        F folge;
        std::optional<S> stand;
    } faelle[] = {
        // Waiting behind another question: every retry waits on with it.
        {"waiting, asked again", Wartend, [](Buch& x) { return x.Fragt(Ann, 1000); }, F::Nichts, S::Wartet},
        {"waiting, asked again after the interval", Wartend, [](Buch& x) { return x.Fragt(Ann, AnfrageAbstand); },
         F::Nichts, S::Wartet},
        {"waiting is not yet its turn", Wartend, [](Buch& x) { return x.Dran(); }, F::Nichts, S::Wartet},
        {"waiting takes no answer", Wartend, [](Buch& x) { return x.Antwort(true); }, F::Nichts, S::Wartet},
        {"waiting, the one in front ends",
         [](Buch& x) {
             Wartend(x);
             EXPECT_FALSE(x.b.Naechste()) << "one question in front at a time";
             EXPECT_EQ(x.b.Dran(Cid, x.jetzt, false, true), F::Fragen);
             EXPECT_EQ(x.b.Entschieden(Cid, x.jetzt, false, false, true), F::Nein);
         },
         [](Buch& x) { return x.b.Naechste() ? F::Fragen : F::Nichts; }, F::Fragen, S::Vorn},
        {"waiting, forgotten with the connection", Wartend,
         [](Buch& x) {
             x.b.Vergessen();
             return F::Nichts;
         },
         F::Nichts, std::nullopt},
        // In front.
        {"in front, asked again", Vorn, [](Buch& x) { return x.Fragt(Ann, 1000); }, F::Nichts, S::Vorn},
        {"in front, shown in time", Vorn, [](Buch& x) { return x.Dran(FragerWartet - 1); }, F::Fragen, S::Vorn},
        {"in front after the asker gave up", Vorn, [](Buch& x) { return x.Dran(FragerWartet); }, F::Verpasst,
         S::Verpasst},
        {"in front, the asker waits anew after his retry",
         [](Buch& x) {
             Vorn(x);
             x.Fragt(Ann, AnfrageAbstand);
         },
         [](Buch& x) { return x.Dran(FragerWartet - 1); }, F::Fragen, S::Vorn},
        {"in front, the table filled meanwhile", Vorn, [](Buch& x) { return x.Dran(1000, true); }, F::Besetzt,
         S::Besetzt},
        {"shown, yes", Gefragt, [](Buch& x) { return x.Antwort(true, FragerWartet - 1); }, F::Ja, S::Zugesagt},
        {"shown, yes after the asker gave up", Gefragt, [](Buch& x) { return x.Antwort(true, FragerWartet); },
         F::Verpasst, S::Verpasst},
        {"shown, yes to a full table", Gefragt, [](Buch& x) { return x.Antwort(true, 1000, true); }, F::Besetzt,
         S::Besetzt},
        {"shown, no, late or not", Gefragt, [](Buch& x) { return x.Antwort(false, 65530); }, F::Nein, S::Abgesagt},
        {"shown, the connection goes", Gefragt,
         [](Buch& x) {
             x.b.Vergessen();
             return x.b.Offen() ? F::Fragen : F::Nichts;
         },
         F::Nichts, S::Getrennt},
        {"shown, yes after the connection went",
         [](Buch& x) {
             Gefragt(x);
             x.b.Vergessen();
         },
         [](Buch& x) { return x.Antwort(true, 1000); }, F::Getrennt, S::Verpasst},
        {"shown, no after the connection went",
         [](Buch& x) {
             Gefragt(x);
             x.b.Vergessen();
         },
         [](Buch& x) { return x.Antwort(false, 1000); }, F::Nichts, S::Verpasst},
        {"in front and still queued when the connection went",
         [](Buch& x) {
             Vorn(x);
             x.b.Vergessen();
         },
         [](Buch& x) { return x.Dran(1000); }, F::Nichts, S::Verpasst},
        // The asker leaves: his answer goes to nobody, whoever takes his nick.
        {"in front, the asker left", Vorn,
         [](Buch& x) {
             x.da = false;
             return x.Dran(1000);
         },
         F::Verpasst, S::Verpasst},
        {"shown, yes after the asker left", Gefragt,
         [](Buch& x) {
             x.da = false;
             return x.Antwort(true, 1000);
         },
         F::Verpasst, S::Verpasst},
        {"shown, no after the asker left", Gefragt,
         [](Buch& x) {
             x.da = false;
             return x.Antwort(false, 1000);
         },
         F::Nichts, S::Abgesagt},
        {"shown, a newcomer under the nick asks", Gefragt,
         [](Buch& x) {
             x.da = false;
             EXPECT_EQ(x.b.Eingang(Wer(NeueAnn), x.jetzt, false, false), F::Nichts) << "behind the question shown";
             EXPECT_EQ(x.b.Stand(NeueAnn), S::Wartet);
             return x.Antwort(true, 1000);
         },
         F::Verpasst, S::Verpasst},
        {"accepted, a newcomer under the nick is asked anew", Zugesagt,
         [](Buch& x) { return x.b.Eingang(Wer(NeueAnn), x.jetzt + 1000, false, false); }, F::Fragen, S::Zugesagt},
        {"waiting, asked again under a new nick",
         [](Buch& x) {
             Wartend(x);
             EXPECT_EQ(x.b.Eingang(Wer(Ann, "Anna"), x.jetzt + 10, false, false), F::Nichts);
             EXPECT_EQ(x.b.Dran(Cid, x.jetzt, false, true), F::Fragen);
             EXPECT_EQ(x.b.Entschieden(Cid, x.jetzt, false, false, true), F::Nein);
         },
         [](Buch& x) {
             const auto n = x.b.Naechste();
             return n && n->Nick == "Anna" ? F::Fragen : F::Nichts;
         },
         F::Fragen, S::Vorn},
        // Answered: too soon is the same answer once; later a new question.
        {"accepted, asked again too soon", Zugesagt, [](Buch& x) { return x.Fragt(Ann, 1000); }, F::Ja, S::Zugesagt},
        {"accepted, asked again too soon, the table full", Zugesagt,
         [](Buch& x) { return x.Fragt(Ann, 1000, true); }, F::Besetzt, S::Zugesagt},
        {"accepted, a third time too soon",
         [](Buch& x) {
             Zugesagt(x);
             x.Fragt(Ann, 1000);
             x.Fragt(Ann, 1000);
         },
         [](Buch& x) { return x.Fragt(Ann, 1000); }, F::Ja, S::Zugesagt},
        {"accepted, a flood of retries gets a few answers",
         [](Buch& x) {
             Zugesagt(x);
             for (std::size_t i = 0; i < AnfragenJeFenster; ++i) EXPECT_EQ(x.Fragt(Ann, 10), F::Ja);
         },
         [](Buch& x) { return x.Fragt(Ann, 10); }, F::Nichts, S::Zugesagt},
        {"refused, asked again too soon", Abgesagt, [](Buch& x) { return x.Fragt(Ann, 1000); }, F::Nein, S::Abgesagt},
        {"refused, asked again after the interval", Abgesagt,
         [](Buch& x) { return x.Fragt(Ann, AnfrageAbstand); }, F::Fragen, S::Vorn},
        {"full, asked again too soon, still full", Besetzt, [](Buch& x) { return x.Fragt(Ann, 1000, true); },
         F::Besetzt, S::Besetzt},
        {"full, asked again too soon, a seat came free", Besetzt, [](Buch& x) { return x.Fragt(Ann, 1000); },
         F::Fragen, S::Vorn},
        {"busy with others, asked again while they wait",
         [](Buch& x) {
             for (std::uint64_t n = 10; n < 10 + AnfragenJeFenster; ++n) x.b.Eingang(Wer(n, "N"), x.jetzt, false, false);
             EXPECT_EQ(x.Fragt(Ann), F::Besetzt);
         },
         [](Buch& x) { return x.Fragt(Ann, 1000); }, F::Besetzt, S::Besetzt},
        {"full, asked again later", Besetzt, [](Buch& x) { return x.Fragt(Ann, AnfrageAbstand); }, F::Fragen, S::Vorn},
        {"given up, asked again", Verpasst, [](Buch& x) { return x.Fragt(Ann, 1000); }, F::Fragen, S::Vorn},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Buch x;
        f.vorher(x);
        EXPECT_EQ(f.ereignis(x), f.folge);
        EXPECT_EQ(x.b.Stand(Ann), f.stand);
    }
}

// Ann's question is shown; Cid waits behind it. Ann's answer, Cid's retry,
// and the end of Cid's wait come in every order: Cid is asked only within
// his time, and once his time is over nobody says yes to him.
TEST(Anfragebuch, ZweiterFragerInJederReihenfolge) {
    enum Ereignis { AnnBeantwortet, CidFragtWieder, CidsZeitVergeht };
    std::array<Ereignis, 3> folge = {AnnBeantwortet, CidFragtWieder, CidsZeitVergeht};
    std::sort(folge.begin(), folge.end());
    do {
        Anfragebuch b;
        long long jetzt = 0, cidZuletzt = 0;
        ASSERT_EQ(b.Eingang(Wer(Ann), jetzt, false, false), F::Fragen);
        ASSERT_EQ(b.Dran(Ann, jetzt, false, true), F::Fragen);
        ASSERT_EQ(b.Eingang(Wer(Cid), jetzt, false, false), F::Nichts);
        std::optional<Anfrager> cidDran;
        for (Ereignis e : folge) {
            switch (e) {
                case AnnBeantwortet:
                    jetzt += 1;
                    EXPECT_EQ(b.Entschieden(Ann, jetzt, false, false, true), F::Nein);
                    cidDran = b.Naechste();
                    ASSERT_TRUE(cidDran);
                    EXPECT_EQ(cidDran->Person, Cid);
                    break;
                case CidFragtWieder:
                    jetzt += AnfrageAbstand;
                    cidZuletzt = jetzt;
                    EXPECT_EQ(b.Eingang(Wer(Cid), jetzt, false, false), F::Nichts) << "his question is still open";
                    break;
                case CidsZeitVergeht: jetzt = cidZuletzt + FragerWartet; break;
            }
        }
        // Cid's question, now at the front, comes to be shown.
        const bool inDerZeit = jetzt - cidZuletzt < FragerWartet;
        const F dran = b.Dran(Cid, jetzt, false, true);
        EXPECT_EQ(dran, inDerZeit ? F::Fragen : F::Verpasst);
        if (dran == F::Fragen) {
            EXPECT_EQ(b.Entschieden(Cid, jetzt, true, false, true), F::Ja);
        }
        EXPECT_FALSE(b.Offen());
    } while (std::next_permutation(folge.begin(), folge.end()));
}

// Generated runs: askers ask and ask again, are shown and answered, leave
// (and somebody else comes under the nick), the table fills and empties,
// time passes and the connection goes. After every step: one question at
// a time in front, none forgotten behind it, and no answer that is not
// true: a yes only to one who is there and waits, at a table with a seat,
// nothing at all to one who left.
TEST(Anfragebuch, ErzeugteLaeufe) {
    for (unsigned saat = 1; saat <= 3000; ++saat) {
        SCOPED_TRACE("seed " + std::to_string(saat));
        std::mt19937 zufall(saat);
        auto Wurf = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
        Anfragebuch b;
        long long jetzt = 0;
        bool voll = false;
        // Three nicks; each is held by one person at a time, a new number
        // after each leave.
        std::uint64_t naechste = 1;
        std::array<std::uint64_t, 3> unter = {naechste++, naechste++, naechste++};
        std::map<std::uint64_t, bool> da = {{unter[0], true}, {unter[1], true}, {unter[2], true}};
        std::map<std::uint64_t, long long> zuletzt;  // the latest request of each person
        // The question on its way to the player, and whether it is shown.
        std::optional<std::uint64_t> vorn;
        bool gezeigt = false;
        auto Da = [&](std::uint64_t p) { return da.count(p) && da[p]; };
        auto Pruefen = [&](std::uint64_t p, F f, const char* wo) {
            if (f == F::Ja) {
                EXPECT_TRUE(Da(p)) << wo << ": a yes to one who left";
                EXPECT_FALSE(voll) << wo << ": a yes to a full table";
                EXPECT_LT(jetzt - zuletzt[p], FragerWartet) << wo << ": a yes nobody waits for";
            }
            if (!Da(p)) {
                EXPECT_TRUE(f == F::Nichts || f == F::Verpasst || f == F::Getrennt) << wo << ": an answer to one who left";
            }
        };
        auto Weiter = [&] {
            vorn.reset();
            gezeigt = false;
            if (const auto n = b.Naechste()) vorn = n->Person;
        };
        // The question in front when the connection went: its notice still
        // comes, and its box may stand.
        std::optional<std::uint64_t> alt;
        bool altGezeigt = false;
        auto AltEndet = [&] {
            alt.reset();
            // What follows it goes on only where nothing is in front.
            if (!vorn) {
                Weiter();
            } else {
                EXPECT_FALSE(b.Naechste());
            }
        };
        for (int schritt = 0; schritt < 60; ++schritt) {
            switch (Wurf(9)) {
                case 0:
                case 1: {
                    const std::uint64_t p = unter[static_cast<std::size_t>(Wurf(3))];
                    zuletzt[p] = jetzt;
                    const F f = b.Eingang(Wer(p, "N"), jetzt, voll, false);
                    if (f == F::Fragen) {
                        EXPECT_FALSE(vorn) << "a second question in front";
                        vorn = p;
                        gezeigt = false;
                    }
                    EXPECT_NE(f, F::Verpasst);
                    EXPECT_NE(f, F::Getrennt);
                    if (f == F::Ja) {
                        EXPECT_FALSE(voll);
                    }
                    break;
                }
                case 2:
                    if (vorn && !gezeigt) {
                        const F f = b.Dran(*vorn, jetzt, voll, Da(*vorn));
                        Pruefen(*vorn, f, "shown");
                        if (f == F::Fragen)
                            gezeigt = true;
                        else
                            Weiter();
                    }
                    break;
                case 3:
                    if (vorn && gezeigt) {
                        const F f = b.Entschieden(*vorn, jetzt, Wurf(2) == 0, voll, Da(*vorn));
                        Pruefen(*vorn, f, "answered");
                        Weiter();
                    }
                    break;
                case 4: {
                    // Somebody leaves, and a newcomer takes the nick.
                    const auto i = static_cast<std::size_t>(Wurf(3));
                    da[unter[i]] = false;
                    unter[i] = naechste++;
                    da[unter[i]] = true;
                    break;
                }
                case 5: voll = !voll; break;
                case 6: jetzt += Wurf(3) == 0 ? FragerWartet : 1000 * Wurf(20); break;
                case 7:
                    if (Wurf(4) == 0 && !alt) {
                        b.Vergessen();
                        EXPECT_FALSE(b.Offen()) << "a question left open after the connection went";
                        alt = vorn;
                        altGezeigt = gezeigt;
                        vorn.reset();
                        // The members went with it: on the next logon
                        // everybody is somebody new.
                        for (auto& p : unter) {
                            da[p] = false;
                            p = naechste++;
                            da[p] = true;
                        }
                    }
                    break;
                case 8:
                    // The notice or the box of before the loss: nothing goes out.
                    if (alt && !altGezeigt) {
                        EXPECT_EQ(b.Dran(*alt, jetzt, voll, Da(*alt)), F::Nichts) << "asked after the connection went";
                        AltEndet();
                    } else if (alt) {
                        const bool ja = Wurf(2) == 0;
                        EXPECT_EQ(b.Entschieden(*alt, jetzt, ja, voll, Da(*alt)), ja ? F::Getrennt : F::Nichts);
                        AltEndet();
                    }
                    break;
            }
            // One question in front, the one the run holds; none waits
            // without one in front.
            int vorne = 0;
            for (const auto& [p, x] : da)
                if (b.Stand(p) == S::Vorn) ++vorne;
            EXPECT_LE(vorne, 1);
            if (vorne == 1) {
                EXPECT_TRUE(vorn && b.Stand(*vorn) == S::Vorn);
            }
            if (!vorn) {
                EXPECT_FALSE(b.Offen()) << "a question waits with none in front";
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace dozo
