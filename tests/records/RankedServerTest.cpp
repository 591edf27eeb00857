#include "HotTenTexts.h"
#include "LiveGame.h"
#include "RecordsServer.h"
#include "Solver.h"
#include "model/DealTicket.h"
#include "platform/Format.h"
#include "support/ScopedLocale.h"

#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

// The game against the records server that checks every record: it deals the game, replays
// its moves and times it. Games here are won with the solver's moves played by the mouse.
class RankedServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Started()) << server.Log().toStdString(); }

    // Deals at level 1 until a deal from the server's ticket has a win the solver finds.
    std::vector<MoveEntry> DealAWinnableGame(Form1& form)
    {
        for (int deal = 0; deal < 20; ++deal) {
            if (deal > 0)
                form.One_New->Click();
            EXPECT_TRUE(form.Ranked()) << server.Log().toStdString();
            const std::optional<DealTicket> ticket = ParseTicket(form.Ticket().toStdString());
            if (!ticket)
                return {};
            if (auto moves = SolveDeal(ticket->seed, 1, 500000))
                return *moves;
        }
        return {};
    }

    const ScopedLocale ukrainian_{QLocale(QLocale::Ukrainian, QLocale::Ukraine)};
    // The solver's search holds the game's clock while the server's runs on: a generous
    // allowance for the time the server saw pass.
    RecordsServer server{{QStringLiteral("--records"), QStringLiteral("verified"),
                          QStringLiteral("--min-time"), QStringLiteral("0.1"),
                          QStringLiteral("--time-allowance"), QStringLiteral("120")}};
};

TEST_F(RankedServerTest, AGameDealtFromATicketAndWonWithTheMouseEntersTheTable)
{
    LiveGame game(server.Base(), QtHttpClient::kDefaultTimeoutMs, QStringLiteral("Соломія"));
    Form1& form = *game.form;
    const std::vector<MoveEntry> moves = DealAWinnableGame(form);
    ASSERT_FALSE(moves.empty()) << "no winnable deal came";

    ASSERT_TRUE(PlayMoves(form, moves));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.dialogs.messages.empty(); }, 30000));
    ASSERT_EQ(game.dialogs.messages.size(), 1u);
    EXPECT_EQ(game.dialogs.messages[0].text, kWonIn) << server.Log().toStdString();
    EXPECT_EQ(form.records.Send_Status, 200);
    for (int p = 3; p <= 6; ++p)
        EXPECT_EQ(form.Pile_Count[p], 13);

    // The record's time is the clock of the game's last move, as the server's replay reads it.
    const QString time = form.records.Rec_Code.right(10).trimmed();
    ASSERT_FALSE(form.Moves().empty());
    EXPECT_EQ(qRound(time.toDouble() * 10), form.Moves().back().tenths);
    EXPECT_TRUE(form.records.Rec_Url.contains(QStringLiteral("&Deal=") + form.Ticket() +
                                              QStringLiteral("&Moves=")));
    QString name;
    QStringList scores;
    EXPECT_TRUE(WhileRecordsOpen(
        form, [&] { form.One->Click(); },
        [&](Form3& w) {
            name = w.LblName(0).Caption();
            for (int i = 0; i <= 9; ++i)
                scores << w.LblScore(i).Caption();
        }));
    EXPECT_EQ(name, QStringLiteral(" 1. Соломія"));
    EXPECT_EQ(scores.value(0), FormatTenths(time.toDouble()));
    EXPECT_EQ(scores.mid(1), QStringList(9, QString()));  // the free places
}

// A stopped server takes the ticket's connection and answers nothing: the deal waits its
// 1.5 s and deals its own game, which wins no place and is never sent.
TEST_F(RankedServerTest, AGameDealtWhileTheServerIsDownIsNotSubmitted)
{
    LiveGame game(server.Base(), QtHttpClient::kDefaultTimeoutMs, QStringLiteral("Тарас"));
    Form1& form = *game.form;
    ASSERT_TRUE(form.Ranked()) << server.Log().toStdString();
    server.Stop();
    form.Two_New->Click();
    server.Resume();
    EXPECT_FALSE(form.Ranked());

    PrepareLastMove(form, 50.0f);
    DragLastKing(form);
    ASSERT_EQ(game.dialogs.messages.size(), 1u);
    EXPECT_EQ(game.dialogs.messages[0].text, kWonNetwork);
    EXPECT_EQ(form.records.Send_Status, 0);
    QString log;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            log += server.Log();
            return log.contains(QStringLiteral("GET /internet/one/records_2.dat 200"));
        },
        5000))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("game_save.php"))) << log.toStdString();
}
