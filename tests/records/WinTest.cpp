/*
 * Tests winning a game. It covers whether the time qualifies for the level's hot ten, what is sent
 * to game_save.php (the padded record, the deal ticket and the move log), and how the window
 * announces the win and starts the celebration. It also checks that the celebration timer places
 * random card faces and blocks input until a new game starts. DealRanked gets a ranked deal from a
 * scripted ticket. WinWith sets the player and time, scripts the table and submission replies,
 * calls Win and returns the single message.
 */
#include "HotTenTexts.h"
#include "LiveGame.h"
#include "Tickets.h"
#include "model/Convert.h"
#include "platform/Format.h"
#include "support/GameFixture.h"
#include "support/ScopedLocale.h"
#include "support/WindowMouse.h"

namespace {

struct Entry {
    const char* name;
    float time;
};

// Ten places P1..P10 at 100, 110, ... 190 seconds, with some places replaced.
QString TenPlaces(std::initializer_list<std::pair<int, Entry>> changes = {})
{
    QStringList names;
    QStringList times;
    for (int k = 1; k <= 10; ++k) {
        names << QStringLiteral("P%1").arg(k);
        times << QString::number(90 + 10 * k);
    }
    for (const auto& [place, entry] : changes) {
        names[place - 1] = QString::fromUtf8(entry.name);
        // Going through double prints whole times without a fraction, so 120 is written as "120".
        times[place - 1] = QString::number(static_cast<double>(entry.time));
    }
    return TableText(names, times);
}

}  // namespace

class WinTest : public GameFixture {
protected:
    // A new deal at `level` from a ticket of the records server: a ranked game.
    void DealRanked(int level)
    {
        http.reply = [](const QString& url) {
            // A URL ending in "Level=2" gets a level-2 ticket and any other gets level 1; the seed
            // is always 7.
            return Answer(TicketOf(url.endsWith(QStringLiteral("Level=2")) ? 2 : 1, 7));
        };
        form->Level = static_cast<std::int16_t>(level);
        form->New_Game();
        ASSERT_TRUE(form->Ranked());
    }

    // The game dealt last won by `player` in `time`, the table answering `table` and the
    // submission `reply`. Returns the one message shown.
    QString WinWith(const QString& player, float time, const QString& table,
                    const HttpAnswer& reply = Answer(QStringLiteral("OK")))
    {
        form->Player_Name = player;
        form->Game_Time = time;
        http.requested.clear();
        // Captures by copy, because the reply function is called after this method has returned.
        http.reply = [=](const QString& url) {
            return url.contains(QStringLiteral("game_save.php")) ? reply : Answer(table);
        };
        dialogs.messages.clear();
        form->Win();
        EXPECT_EQ(dialogs.messages.size(), 1u);
        // Returns an empty text when no message was shown, so a failed expectation cannot read
        // past the end.
        return dialogs.messages.empty() ? QString() : dialogs.messages.back().text;
    }

    bool Submitted() const
    {
        // Counts as a submission only when exactly one save request was made.
        return http.requested.filter(QStringLiteral("game_save.php")).size() == 1;
    }
};

TEST_F(WinTest, QualifiesOnlyByAStrictlyBetterTimeAndByBeatingOnesOwnEntry)
{
    Start();
    DealRanked(1);
    const struct {
        const char* why;
        const char* player;
        float time;
        QString table;
        bool qualifies;
    } rows[] = {
        {"beats place 10", "Нова", 189.9f, TenPlaces(), true},
        {"equals place 10", "Нова", 190.0f, TenPlaces(), false},
        {"equals place 1", "Нова", 100.0f, TenPlaces(), true},
        {"slower than all", "Нова", 250.0f, TenPlaces(), false},
        {"beats places below own entry only", "P3", 125.0f, TenPlaces(), false},
        {"equals own entry", "P3", 120.0f, TenPlaces(), false},
        {"beats own entry", "P3", 119.9f, TenPlaces(), true},
        {"own entry is the last place", "P10", 189.9f, TenPlaces(), true},
        {"a lower-case entry is someone else's", "Taras", 125.0f, TenPlaces({{3, {"taras", 120}}}),
         true},
        {"only the first entry of a name counts", "P3", 150.0f, TenPlaces({{8, {"P3", 170}}}),
         false},
        {"nameless players share one entry", "Anonymous", 155.0f,
         TenPlaces({{5, {"Anonymous", 140}}}), false},
        {"nameless player beats the shared entry", "Anonymous", 139.9f,
         TenPlaces({{5, {"Anonymous", 140}}}), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        const QString message = WinWith(QString::fromUtf8(row.player), row.time, row.table);
        EXPECT_EQ(form->records.Win_Flag, row.qualifies ? 1 : 0);
        EXPECT_EQ(Submitted(), row.qualifies);
        EXPECT_EQ(message, row.qualifies ? kWonIn : kWonOut);
    }
}

// The record first and as it always was, then the deal's ticket and the game's moves.
TEST_F(WinTest, SendsTheRecordWithItsDealAndMovesAsOneEscapedAddress)
{
    Start();
    DealRanked(2);
    WindowMouse mouse(*form);
    const QPoint stock = mouse.At(Card(form->Stock_List[24]));
    // A right-click on the top stock card turns cards over; at level 2 it puts 2 of them on pile
    // 2.
    mouse.Press(stock, Qt::RightButton);
    mouse.Release(stock, Qt::RightButton);
    ASSERT_EQ(form->Pile_Count[2], 2);
    EXPECT_EQ(WinWith(QStringLiteral("Тарас"), 95.3f, TenPlaces()), kWonIn);

    // The record encodes as " 2", 45 spaces, "Тарас" as the Windows-1251 bytes shown, 5 spaces and
    // " 95.3", with each space sent as %20.
    const QString spaces45 = QStringLiteral("%20").repeated(45);
    const QString spaces5 = QStringLiteral("%20").repeated(5);
    const std::string moves = EncodeMoves(form->Moves());
    // The table is fetched first, then one submission carries Code, Deal and Moves in that order.
    EXPECT_EQ(http.requested,
              (QStringList{QStringLiteral("http://records.test/internet/one/records_2.dat"),
                           QStringLiteral("http://records.test/game_save.php?Code=%202") +
                               spaces45 + QStringLiteral("%D2%E0%F0%E0%F1") + spaces5 +
                               QStringLiteral("%2095.3&Deal=") + TicketOf(2, 7) +
                               QStringLiteral("&Moves=") + QString::fromLatin1(moves)}));
    // The log sent is the game's own: the one stock turn.
    const std::optional<std::vector<MoveEntry>> sent = DecodeMoves(moves);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ(sent->front().kind, MoveEntry::Kind::Turn);
    EXPECT_EQ(sent->front().count, 2);
    EXPECT_EQ(form->records.Rec_Code, QStringLiteral(" 2") + QString(45, QLatin1Char(' ')) +
                                          QStringLiteral("Тарас     ") + QStringLiteral(" 95.3"));
    EXPECT_EQ(form->records.Rec_Url, http.requested.back());
    EXPECT_EQ(form->records.Send_Reply, QStringLiteral("OK"));

    // A table that cannot be fetched: nothing compared, nothing sent.
    EXPECT_EQ(WinWith(QStringLiteral("Тарас"), 1.0f, QString()), kWonOut);
    EXPECT_EQ(form->records.Win_Flag, 0);
    EXPECT_EQ(http.requested.size(), 1);
}

TEST_F(WinTest, AWinFromTheLastDragStopsTheClockAnnouncesAndCelebrates)
{
    const ScopedLocale ukrainian(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    Start();
    DealRanked(2);
    form->Player_Name = QStringLiteral("Тарас");
    http.reply = [](const QString& url) {
        return Answer(url.contains(QStringLiteral("game_save.php")) ? QStringLiteral("OK")
                                                                    : TenPlaces());
    };
    PrepareLastMove(*form, 95.0f);
    form->Timer1.SetEnabled(true);  // the clock runs until the last card lands
    dialogs.messages.clear();
    QString caption_at_message;
    bool celebrating_at_message = true;
    // Captures the state at the moment the message appears: the caption already shows the final
    // time, and the celebration timer has not started yet.
    dialogs.on_message = [&](const FakeDialogs::Message&) {
        caption_at_message = form->Caption();
        celebrating_at_message = form->Timer2.Enabled();
    };
    DragLastKing(*form);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kWonIn);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Перемога!"));
    EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::None);
    EXPECT_FALSE(celebrating_at_message);
    EXPECT_EQ(form->Pile_Count[6], 13);
    EXPECT_FALSE(form->Timer1.Enabled());
    // The caption shows the final time, the one submitted (the clock may have ticked
    // during the drag), and keeps it.
    const QString sent_time = form->records.Rec_Code.right(10).trimmed();
    EXPECT_GE(sent_time.toDouble(), 95.0);
    EXPECT_LT(sent_time.toDouble(), 96.0);
    EXPECT_EQ(caption_at_message, QStringLiteral("Tavernix (Тарас, 2 card(s), ") +
                                      FormatTenths(sent_time.toDouble()) +
                                      QStringLiteral(" second(s))"));
    EXPECT_TRUE(caption_at_message.contains(QStringLiteral("95,")));  // the locale's separator
    EXPECT_EQ(form->Caption(), caption_at_message);
    // After the message, Game_Time is reset to zero, the interface pictures are hidden, and Timer2
    // runs every 50 ms.
    EXPECT_EQ(form->Game_Time, 0.0f);
    for (int i = 0; i <= 11; ++i)
        EXPECT_FALSE(form->PicInterface(i).Visible()) << i;
    EXPECT_TRUE(form->Timer2.Enabled());
    EXPECT_EQ(form->Timer2.Interval(), 50);
    EXPECT_EQ(SoundNames().back(), QStringLiteral("win.wav"));
    EXPECT_TRUE(form->Image1->Visible());
    // The victory picture lies under every card.
    const QObjectList& z = form->board->children();
    // A child that comes earlier in the board's children list is drawn beneath the later ones.
    const qsizetype picture_at = z.indexOf(form->Image1);
    for (int i = 1; i <= 52; ++i)
        EXPECT_LT(picture_at, z.indexOf(&form->PicCard(i))) << i;
}

TEST_F(WinTest, TheCelebrationThrowsFacesOntoTheWindowFromTheGamesGenerator)
{
    Start();
    Deal(8, 1);
    const float width = static_cast<float>(form->Width());
    const float height = static_cast<float>(form->Height());
    for (int tick = 0; tick < 200; ++tick) {
        // A copy of the game's generator predicts the three draws each tick makes, in order: the
        // card, its left and its top.
        Random expected = random;  // the same generator state as the game's
        const int n = RandomIndex(expected.Rnd(), 52);
        const float left =
            static_cast<float>(Fix(static_cast<double>(expected.Rnd() * (width - 1260.0f))));
        const float top = static_cast<float>(
            Fix(static_cast<double>(expected.Rnd() * (height - 1.44f * 1680.0f))));
        form->Timer2_Timer();
        const PictureBox& card = form->PicCard(n);
        ASSERT_EQ(card.Left(), left) << tick;
        ASSERT_EQ(card.Top(), top) << tick;
        ASSERT_GE(card.Left(), 0.0f);
        ASSERT_LE(card.Left(), width - 1260.0f);
        ASSERT_LE(card.Top(), height - 1.44f * 1680.0f);
        ASSERT_EQ(card.Picture().cacheKey(), form->ImgCards(n).Picture().cacheKey()) << tick;
        // The thrown card becomes the board's last child, so it is drawn in front of all the
        // others.
        ASSERT_EQ(form->board->children().last(), &card) << tick;  // in front
    }
}

TEST_F(WinTest, DuringTheCelebrationCardsIgnoreInputAndANewGameEndsIt)
{
    Start();
    Deal(11, 1);
    // With no answer the table fetch fails, yet Win still starts the celebration.
    http.reply = [](const QString&) { return NoAnswer(); };
    form->Win();
    ASSERT_TRUE(form->Timer2.Enabled());
    const auto piles = form->Pile_Count;
    const auto column7 = form->Column_List_7;

    WindowMouse mouse(*form);
    PictureBox& top7 = Card(form->Column_List_7[7]);
    PictureBox& stock_top = Card(form->Stock_List[24]);
    const QPoint stock_at = mouse.At(stock_top);
    mouse.Press(stock_at, Qt::RightButton);
    mouse.Release(stock_at, Qt::RightButton);
    mouse.Drag(top7, QPoint(-300, -120));
    // Neither the stock turn nor the drag changed anything: no drag count, piles unchanged and
    // column 7 unchanged.
    EXPECT_EQ(form->Drag_Count, 0);
    EXPECT_EQ(form->Pile_Count, piles);
    EXPECT_EQ(form->Column_List_7, column7);
    EXPECT_EQ(form->Pile_Count[2], 0);

    // Starting a new game at level 1 stops the celebration, hides the victory picture, restarts
    // the clock and shows the interface pictures again.
    form->One_New->Click();
    EXPECT_FALSE(form->Timer2.Enabled());
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_EQ(form->Level, 1);
    for (int i = 0; i <= 11; ++i)
        EXPECT_TRUE(form->PicInterface(i).Visible()) << i;
    ExpectCardsConsistent();
    ExpectPicturesInPlace();
}
