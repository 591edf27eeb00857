#include "HotTenTexts.h"
#include "Tickets.h"
#include "support/GameFixture.h"

namespace {

// A table whose ten places all stand at 100 s.
QString HundredSeconds()
{
    return TableText(QStringList(10, QStringLiteral("P")), QStringList(10, QStringLiteral("100")));
}

// The four card lists a deal writes, in one row for comparing.
std::vector<std::int16_t> Dealt(const Table& table)
{
    std::vector<std::int16_t> cards(table.Stock_List.begin(), table.Stock_List.end());
    for (int pile = 7; pile <= 13; ++pile)
        for (std::int16_t code : table.PileList(pile))
            cards.push_back(code);
    return cards;
}

}  // namespace

// Every deal asks the records server for a ticket; a game dealt from one is ranked.
class RankedGameTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        http.reply = [this](const QString& url) {
            if (url.contains(QStringLiteral("game_deal.php"))) {
                at_ticket.push_back({dialogs.inputs.size(), form ? form->Deal_Count : -1,
                                     SoundNames().count(QStringLiteral("cards.wav"))});
                return ticket(url.right(1).toInt());
            }
            if (url.contains(QStringLiteral("game_save.php")))
                return save;
            return Answer(table);
        };
    }

    // What had happened when a ticket was asked for.
    struct Moment {
        std::size_t name_boxes;
        int deal_count;
        qsizetype shuffles;
    };
    std::vector<Moment> at_ticket;
    std::function<HttpAnswer(int level)> ticket = [](int level) {
        return Answer(TicketOf(level, 0x5eed0000u + static_cast<unsigned>(level)));
    };
    QString table = HundredSeconds();
    HttpAnswer save = Answer(QStringLiteral("OK"));
};

TEST_F(RankedGameTest, EveryDealAsksForATicketAfterTheNameAndBeforeTheShuffle)
{
    Start();
    form->Two_New->Click();
    form->Three_New->Click();
    form->One_New->Click();
    EXPECT_EQ(http.requested,
              (QStringList{QStringLiteral("http://records.test/game_deal.php?Level=1"),
                           QStringLiteral("http://records.test/game_deal.php?Level=2"),
                           QStringLiteral("http://records.test/game_deal.php?Level=3"),
                           QStringLiteral("http://records.test/game_deal.php?Level=1")}));
    EXPECT_EQ(http.waits, std::vector<int>(4, 1500));
    ASSERT_EQ(at_ticket.size(), 4u);
    for (std::size_t i = 0; i < at_ticket.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at_ticket[i].name_boxes, 1u);  // the name first, on the first deal only
        EXPECT_EQ(at_ticket[i].deal_count, static_cast<int>(i) + 1);  // not dealt yet
        EXPECT_EQ(at_ticket[i].shuffles, static_cast<qsizetype>(i));
    }
    EXPECT_EQ(SoundNames().count(QStringLiteral("cards.wav")), 4);
    EXPECT_TRUE(form->Ranked());
    EXPECT_TRUE(form->Timer1.Enabled());
}

// A ticket of the level deals from its seed, whatever the process's generator holds; with
// anything else the game deals from its own generator, unranked.
TEST_F(RankedGameTest, DealsFromTheTicketsSeedOrElseFromItsOwnGenerator)
{
    Start();
    const std::uint64_t seed = 0x0123456789abcdefu;
    const struct {
        const char* why;
        HttpAnswer answer;
        bool ranked;
    } rows[] = {
        {"a ticket of the level", Answer(TicketOf(2, seed)), true},
        {"a ticket and a line end", Answer(TicketOf(2, seed) + QStringLiteral("\r\n")), true},
        {"no answer", NoAnswer(), false},
        {"refused", Answer(QStringLiteral("slow down"), 429), false},
        {"a ticket of another level", Answer(TicketOf(3, seed)), false},
        {"a page that is no ticket", Answer(QStringLiteral("<html>Service moved</html>")), false},
        {"a ticket cut short", Answer(TicketOf(2, seed).chopped(44)), false},
    };
    Table from_seed;
    from_seed.Level = 2;
    from_seed.Deal(seed);
    std::uint32_t state = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        ticket = [&](int) { return row.answer; };
        random.Randomize(++state);
        Random own = random;  // the generator as the deal will find it
        form->Two_New->Click();
        EXPECT_EQ(form->Ranked(), row.ranked);
        Table from_own;
        from_own.Level = 2;
        from_own.Deal([&own] { return own.Rnd(); });
        EXPECT_EQ(Dealt(*form), Dealt(row.ranked ? from_seed : from_own));
        EXPECT_NE(Dealt(*form), Dealt(row.ranked ? from_own : from_seed));
        ExpectCardsConsistent();
        ExpectPicturesInPlace();
    }
}

// Only the server's 200 is a place in the table, and a refusal is never reported as one. An
// unranked game sends nothing; a time that would have earned a place is a network problem.
TEST_F(RankedGameTest, TheAnswerToTheRecordOrTheLackOfATicketDecidesTheMessage)
{
    Start();
    const struct {
        const char* why;
        bool ranked;
        float time;
        QString table;
        HttpAnswer save;
        QString message;
    } rows[] = {
        {"accepted", true, 95.3f, HundredSeconds(), Answer(QStringLiteral("OK")), kWonIn},
        {"accepted, empty body", true, 95.3f, HundredSeconds(), Answer(QString()), kWonIn},
        {"refused", true, 95.3f, HundredSeconds(), Answer(QStringLiteral("used"), 403), kWonOut},
        {"busy", true, 95.3f, HundredSeconds(), Answer(QStringLiteral("later"), 503), kWonOut},
        {"another success", true, 95.3f, HundredSeconds(), Answer(QStringLiteral("OK"), 201),
         kWonOut},
        {"no answer", true, 95.3f, HundredSeconds(), NoAnswer(), kWonNetwork},
        {"unranked, a place earned", false, 95.3f, HundredSeconds(), Answer(QStringLiteral("OK")),
         kWonNetwork},
        {"unranked, no place", false, 120.0f, HundredSeconds(), Answer(QStringLiteral("OK")),
         kWonOut},
        {"unranked, no table", false, 95.3f, QString(), Answer(QStringLiteral("OK")), kWonOut},
        {"ranked, no place", true, 120.0f, HundredSeconds(), Answer(QStringLiteral("OK")), kWonOut},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        ticket = [&](int level) { return row.ranked ? Answer(TicketOf(level, 9)) : NoAnswer(); };
        table = row.table;
        save = row.save;
        form->Three_New->Click();
        ASSERT_EQ(form->Ranked(), row.ranked);
        form->Game_Time = row.time;
        http.requested.clear();
        dialogs.messages.clear();
        form->Win();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, row.message);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Перемога!"));
        const bool sent = row.ranked && row.time < 100.0f && !row.table.isEmpty();
        EXPECT_EQ(http.requested.first(),
                  QStringLiteral("http://records.test/internet/one/records_3.dat"));
        EXPECT_EQ(http.requested.size(), sent ? 2 : 1);
        EXPECT_EQ(form->records.Send_Status, sent ? row.save.status : 0);
        EXPECT_TRUE(form->Timer2.Enabled());  // the celebration follows every win
    }
}
