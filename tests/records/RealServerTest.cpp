#include "HotTenTexts.h"
#include "LiveGame.h"
#include "RecordsServer.h"
#include "TableLayout.h"
#include "platform/Format.h"
#include "support/ScopedLocale.h"
#include "support/WindowMouse.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QString title;
    QStringList names;
    QStringList scores;
};

Shown RecordsOfLevelTwo(Form1& form)
{
    Shown shown;
    EXPECT_TRUE(WhileRecordsOpen(
        form, [&] { form.Two->Click(); },
        [&](Form3& w) {
            shown.title = w.Label1(0).Caption();
            for (int i = 0; i <= 9; ++i) {
                shown.names << w.LblName(i).Caption();
                shown.scores << w.LblScore(i).Caption();
            }
        }));
    return shown;
}

}  // namespace

class RealServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Started()) << server.Log().toStdString(); }

    const ScopedLocale ukrainian_{QLocale(QLocale::Ukrainian, QLocale::Ukraine)};
    RecordsServer server;
};

TEST_F(RealServerTest, AWinReachesTheTableAndASlowerOneByTheSamePlayerDoesNot)
{
    // A name with letters from outside the 72 and every sign that means something in an address.
    const QString player = QStringLiteral("Ґонта & <Co> #1 +50% ?=ї");
    LiveGame game(server.Base(), QtHttpClient::kDefaultTimeoutMs, player);
    game.form->Two_New->Click();
    PrepareLastMove(*game.form, 95.3f);
    DragLastKing(*game.form);
    ASSERT_EQ(game.dialogs.messages.size(), 1u);
    EXPECT_EQ(game.dialogs.messages[0].text, kWonIn) << server.Log().toStdString();
    EXPECT_EQ(game.form->records.Send_Reply.trimmed(), QStringLiteral("OK"));

    const Shown first = RecordsOfLevelTwo(*game.form);
    EXPECT_EQ(first.title, QStringLiteral("Рівень \"Дві карти\""));
    EXPECT_EQ(first.names.value(0), QStringLiteral(" 1. ") + player);
    EXPECT_EQ(first.scores.value(0), QStringLiteral("95,3"));
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(first.names.value(i).startsWith(QStringLiteral(" %1. ").arg(i + 1))) << i;

    // Slower than the player's own entry: no submission, the table stays as it was.
    game.dialogs.messages.clear();
    game.form->Two_New->Click();
    PrepareLastMove(*game.form, 120.0f);
    DragLastKing(*game.form);
    ASSERT_EQ(game.dialogs.messages.size(), 1u);
    EXPECT_EQ(game.dialogs.messages[0].text, kWonOut);
    EXPECT_TRUE(game.form->records.Send_Reply.isEmpty());
    const Shown second = RecordsOfLevelTwo(*game.form);
    EXPECT_EQ(second.names, first.names);
    EXPECT_EQ(second.scores, first.scores);
}

TEST_F(RealServerTest, ANewPlayerWithABetterTimeTakesTheFirstPlace)
{
    {
        LiveGame game(server.Base(), QtHttpClient::kDefaultTimeoutMs, QStringLiteral("Олена"));
        game.form->Two_New->Click();
        PrepareLastMove(*game.form, 300.0f);
        DragLastKing(*game.form);
        ASSERT_EQ(game.dialogs.messages.size(), 1u);
        EXPECT_EQ(game.dialogs.messages[0].text, kWonIn);
    }
    LiveGame game(server.Base(), QtHttpClient::kDefaultTimeoutMs, QStringLiteral("Anonymous"));
    game.form->Two_New->Click();
    PrepareLastMove(*game.form, 86.7f);
    DragLastKing(*game.form);
    ASSERT_EQ(game.dialogs.messages.size(), 1u);
    EXPECT_EQ(game.dialogs.messages[0].text, kWonIn);
    const Shown shown = RecordsOfLevelTwo(*game.form);
    EXPECT_EQ(shown.names.mid(0, 2),
              (QStringList{QStringLiteral(" 1. Anonymous"), QStringLiteral(" 2. Олена")}));
    EXPECT_EQ(shown.scores.mid(0, 2),
              (QStringList{QStringLiteral("86,7"), QStringLiteral("300,0")}));
    // A level's table is its own.
    game.form->Hot_Level = 1;
    game.form->records.Fetch(1);
    game.form->records.Split();
    for (int k = 1; k <= 10; ++k)
        EXPECT_NE(game.form->records.Hot_Name[static_cast<std::size_t>(k)],
                  QStringLiteral("Anonymous"));
}

// The whole way from a decided game: the cards go home on their own at the real pace, the
// clock runs to the last one, and the record reaches the server once.
TEST_F(RealServerTest, AGameThatFinishesByItselfIsRecordedOnce)
{
    LiveGame game(server.Base(), QtHttpClient::kDefaultTimeoutMs, QStringLiteral("Марко"));
    Form1& form = *game.form;
    game.form->Two_New->Click();
    ASSERT_TRUE(LayOutTable(form, AlmostDecidedLayout()));
    form.ShowOutcome(form.TakeOutcome());
    form.Game_Time = 95.3f;
    ASSERT_EQ(form.finish_run.Interval(), Form1::kFinishFrameMs);

    // The Q♦ from the waste onto the K♠: nothing is hidden any more.
    const PictureBox& queen = form.PicCard(38);
    WindowMouse(form).Drag(queen,
                           QPoint((form.Slot_X[9] - static_cast<int>(queen.Left())) / 15,
                                  (form.Slot_Y[9] + 300 - static_cast<int>(queen.Top())) / 15));
    ASSERT_TRUE(form.Finishing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !game.dialogs.messages.empty(); }, 20000));
    ASSERT_EQ(game.dialogs.messages.size(), 1u);
    EXPECT_EQ(game.dialogs.messages[0].text, kWonIn) << server.Log().toStdString();
    EXPECT_FALSE(form.Finishing());
    EXPECT_GT(form.records.Rec_Code.trimmed().section(QLatin1Char(' '), -1).toFloat(), 95.3f);

    const Shown shown = RecordsOfLevelTwo(form);
    EXPECT_EQ(shown.names.value(0), QStringLiteral(" 1. Марко"));
    EXPECT_EQ(shown.scores.mid(1), QStringList(9, QString()));  // the free places
    // Once the window's fetch (after the win's own) is in the log, a second submission would
    // be too.
    QString log;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            log += server.Log();
            return log.count(QStringLiteral("GET /internet/one/records_2.dat 200")) == 2;
        },
        5000));
    EXPECT_EQ(log.count(QStringLiteral("GET /game_save.php")), 1) << log.toStdString();
    EXPECT_EQ(game.dialogs.messages.size(), 1u);
}
