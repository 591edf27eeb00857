#include "PlayFixture.h"

// A double-click on a card, as Qt delivers it through the window: press, release,
// double-click, release. A card that lies alone on top goes home when a foundation takes it.
class DoubleClickTest : public PlayFixture {
protected:
    // Column 1: a face-down card under 9♠ 8♥; column 2: the 2♣ over two face-down cards;
    // waste 5♦ under the A♥; spades home up to 7, clubs to the Ace.
    void LayOpenGame()
    {
        Layout layout;
        layout.columns[0] = {1, {109, 408}};
        layout.columns[1] = {2, {202}};
        layout.waste = {305, 401};
        layout.foundations = {7, 1, 0, 0};
        for (std::size_t k = 2; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k);
        LayOut(layout);
    }

    std::vector<std::vector<int>> Piles()
    {
        std::vector<std::vector<int>> piles;
        for (int p = 1; p <= 13; ++p) {
            auto list = form->PileList(p);
            piles.emplace_back(list.begin() + 1, list.begin() + 1 + form->Pile_Count[p]);
        }
        return piles;
    }

    int Victories() const
    {
        int n = 0;
        for (const auto& message : dialogs.messages)
            n += message.title == QStringLiteral("Перемога!") ? 1 : 0;
        return n;
    }
};

TEST_F(DoubleClickTest, ACardAloneOnTopGoesHomeWhenAFoundationTakesIt)
{
    const struct {
        const char* what;
        int code;      // 0: the face-down card under the 2♣
        int home;      // foundation pile it lands on, 0 when nothing moves
        int clicks;    // drop sounds: the first click's refused drop, the home move's
        QPoint local;  // where on the card, in its pixels
    } cases[] = {
        {"waste Ace onto its empty foundation", 401, 6, 2, {10, 5}},
        {"column top onto its suit's foundation", 202, 4, 2, {10, 5}},
        {"a card no foundation takes", 408, 0, 2, {10, 5}},
        {"a card under another", 109, 0, 2, {10, 5}},
        {"a face-down card", 0, 0, 0, {10, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayOpenGame();
        const int code = c.code != 0 ? c.code : form->Column_List_2[2];
        const QPoint at = Spot(code, c.local);
        ASSERT_EQ(form->board->childAt(form->board->mapFrom(form.get(), at)), &Card(code));
        auto piles = Piles();
        sound.played.clear();

        mouse->DoubleClick(at);

        EXPECT_EQ(SoundNames(), QStringList(c.clicks, QStringLiteral("click_B1.wav")));
        if (c.home != 0) {
            EXPECT_EQ(TopOf(c.home), code);
            EXPECT_EQ(Card(code).Left(), form->Slot_X[c.home]);
            EXPECT_EQ(Card(code).Top(), form->Slot_Y[c.home]);
            EXPECT_FALSE(Card(code).Enabled());
        } else {
            EXPECT_EQ(Piles(), piles);
        }
        ExpectBoardSettled();
        EXPECT_EQ(Victories(), 0);
        EXPECT_FALSE(form->Finishing());
    }
    // The 2♣ gone home uncovered a card, which turned face up and answers.
    LayOpenGame();
    const int under = form->Column_List_2[2];
    mouse->DoubleClick(Spot(202));
    EXPECT_TRUE(Card(under).Enabled());
    EXPECT_EQ(Card(under).Picture().cacheKey(),
              form->ImgCards(Card(under).Index()).Picture().cacheKey());
}

TEST_F(DoubleClickTest, NothingHappensDuringTheCelebration)
{
    LayOpenGame();
    const auto piles = Piles();
    form->Timer2.SetEnabled(true);
    sound.played.clear();
    mouse->DoubleClick(Spot(401));
    EXPECT_EQ(Piles(), piles);
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(form->Drag_Count, 0);
    form->Timer2.SetEnabled(false);
}

// With the last card in a column the game would have finished by itself: the last one to
// click is on the waste.
TEST_F(DoubleClickTest, TheLastCardByDoubleClickWins)
{
    Layout layout;
    layout.foundations = {13, 12, 13, 13};
    layout.waste = {213};
    layout.stock_from_leftovers = false;
    LayOut(layout);
    ASSERT_TRUE(form->Timer1.Enabled());
    mouse->DoubleClick(Spot(213));
    EXPECT_FALSE(form->Finishing());
    for (int p = 3; p <= 6; ++p)
        EXPECT_EQ(form->Pile_Count[p], 13);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(Victories(), 1);
    EXPECT_TRUE(form->Timer2.Enabled());
    EXPECT_EQ(SoundNames().filter(QStringLiteral("win.wav")).size(), 1);
    form->Timer2.SetEnabled(false);
}
