// The host's book of join requests: what each request gets in each state
// of the asker's earlier one, on a clock the test moves, and the order in
// which a second asker's events can come.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "lobby/anfragen.h"

namespace dozo {
namespace {

using F = Anfragefolge;
using S = Anfragestand;

Anfrager Wer(const std::string& nick) { return {nick, nick, "h"}; }

// A book on its own clock: Ann asks; Cid's question may be in front.
struct Buch {
    Anfragebuch b;
    long long jetzt = 1000;
    F Fragt(const std::string& nick, long long spaeter = 0, bool voll = false) {
        jetzt += spaeter;
        return b.Eingang(Wer(nick), jetzt, voll, false);
    }
    F Dran(long long spaeter = 0, bool voll = false) {
        jetzt += spaeter;
        return b.Dran("Ann", jetzt, voll);
    }
    F Antwort(bool ja, long long spaeter = 0, bool voll = false) {
        jetzt += spaeter;
        return b.Entschieden("Ann", jetzt, ja, voll);
    }
};

// Ann's request brought to each state.
void Wartend(Buch& x) {
    x.Fragt("Cid");
    EXPECT_EQ(x.Fragt("Ann"), F::Nichts);
}
void Vorn(Buch& x) { EXPECT_EQ(x.Fragt("Ann"), F::Fragen); }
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
void Besetzt(Buch& x) { EXPECT_EQ(x.Fragt("Ann", 0, true), F::Besetzt); }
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
        {"waiting, asked again", Wartend, [](Buch& x) { return x.Fragt("Ann", 1000); }, F::Nichts, S::Wartet},
        {"waiting, asked again after the interval", Wartend, [](Buch& x) { return x.Fragt("Ann", AnfrageAbstand); },
         F::Nichts, S::Wartet},
        {"waiting is not yet its turn", Wartend, [](Buch& x) { return x.Dran(); }, F::Nichts, S::Wartet},
        {"waiting takes no answer", Wartend, [](Buch& x) { return x.Antwort(true); }, F::Nichts, S::Wartet},
        {"waiting, the one in front ends",
         [](Buch& x) {
             Wartend(x);
             EXPECT_FALSE(x.b.Naechste()) << "one question in front at a time";
             EXPECT_EQ(x.b.Dran("Cid", x.jetzt, false), F::Fragen);
             EXPECT_EQ(x.b.Entschieden("Cid", x.jetzt, false, false), F::Nein);
         },
         [](Buch& x) { return x.b.Naechste() ? F::Fragen : F::Nichts; }, F::Fragen, S::Vorn},
        {"waiting, forgotten with the connection", Wartend,
         [](Buch& x) {
             x.b.Vergessen();
             return F::Nichts;
         },
         F::Nichts, std::nullopt},
        // In front.
        {"in front, asked again", Vorn, [](Buch& x) { return x.Fragt("Ann", 1000); }, F::Nichts, S::Vorn},
        {"in front, shown in time", Vorn, [](Buch& x) { return x.Dran(FragerWartet - 1); }, F::Fragen, S::Vorn},
        {"in front after the asker gave up", Vorn, [](Buch& x) { return x.Dran(FragerWartet); }, F::Verpasst,
         S::Verpasst},
        {"in front, the asker waits anew after his retry",
         [](Buch& x) {
             Vorn(x);
             x.Fragt("Ann", AnfrageAbstand);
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
        {"shown, forgotten with the connection", Gefragt,
         [](Buch& x) {
             x.b.Vergessen();
             return F::Nichts;
         },
         F::Nichts, std::nullopt},
        // Answered: too soon is the same answer once; later a new question.
        {"accepted, asked again too soon", Zugesagt, [](Buch& x) { return x.Fragt("Ann", 1000); }, F::Ja, S::Zugesagt},
        {"accepted, asked again too soon, the table full", Zugesagt,
         [](Buch& x) { return x.Fragt("Ann", 1000, true); }, F::Besetzt, S::Zugesagt},
        {"accepted, a third time too soon",
         [](Buch& x) {
             Zugesagt(x);
             x.Fragt("Ann", 1000);
         },
         [](Buch& x) { return x.Fragt("Ann", 1000); }, F::Nichts, S::Zugesagt},
        {"refused, asked again too soon", Abgesagt, [](Buch& x) { return x.Fragt("Ann", 1000); }, F::Nein, S::Abgesagt},
        {"refused, asked again after the interval", Abgesagt,
         [](Buch& x) { return x.Fragt("Ann", AnfrageAbstand); }, F::Fragen, S::Vorn},
        {"full, asked again too soon", Besetzt, [](Buch& x) { return x.Fragt("Ann", 1000); }, F::Besetzt, S::Besetzt},
        {"full, asked again later", Besetzt, [](Buch& x) { return x.Fragt("Ann", AnfrageAbstand); }, F::Fragen, S::Vorn},
        {"given up, asked again", Verpasst, [](Buch& x) { return x.Fragt("Ann", 1000); }, F::Fragen, S::Vorn},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Buch x;
        f.vorher(x);
        EXPECT_EQ(f.ereignis(x), f.folge);
        EXPECT_EQ(x.b.Stand("Ann"), f.stand);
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
        ASSERT_EQ(b.Eingang(Wer("Ann"), jetzt, false, false), F::Fragen);
        ASSERT_EQ(b.Dran("Ann", jetzt, false), F::Fragen);
        ASSERT_EQ(b.Eingang(Wer("Cid"), jetzt, false, false), F::Nichts);
        std::optional<Anfrager> cidDran;
        for (Ereignis e : folge) {
            switch (e) {
                case AnnBeantwortet:
                    jetzt += 1;
                    EXPECT_EQ(b.Entschieden("Ann", jetzt, false, false), F::Nein);
                    cidDran = b.Naechste();
                    ASSERT_TRUE(cidDran);
                    EXPECT_EQ(cidDran->Nick, "Cid");
                    break;
                case CidFragtWieder:
                    jetzt += AnfrageAbstand;
                    cidZuletzt = jetzt;
                    EXPECT_EQ(b.Eingang(Wer("Cid"), jetzt, false, false), F::Nichts) << "his question is still open";
                    break;
                case CidsZeitVergeht: jetzt = cidZuletzt + FragerWartet; break;
            }
        }
        // Cid's question, now at the front, comes to be shown.
        const bool inDerZeit = jetzt - cidZuletzt < FragerWartet;
        const F dran = b.Dran("Cid", jetzt, false);
        EXPECT_EQ(dran, inDerZeit ? F::Fragen : F::Verpasst);
        if (dran == F::Fragen) {
            EXPECT_EQ(b.Entschieden("Cid", jetzt, true, false), F::Ja);
        }
        EXPECT_FALSE(b.Offen());
    } while (std::next_permutation(folge.begin(), folge.end()));
}

}  // namespace
}  // namespace dozo
