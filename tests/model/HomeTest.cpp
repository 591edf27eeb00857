/*
 * Checks cards sent to the foundations without a drag: PressTwice as a double-click, SendHome on
 * one card, and Decided and NextHome, which together finish a game once nothing is hidden. Each
 * test lays out a board, calls one of these, and reads HomeCount, card places, sounds, the won
 * flag and, for a card that stays, what the press picked up. A covered card, or one no foundation
 * takes, stays put: a double-click then picks it up as a press would, and SendHome leaves it in
 * place without a sound.
 */
#include "ModelFixture.h"

// Cards sent home without a drag: the double-click, and the game finishing by itself once
// nothing is hidden any more.
class HomeTest : public ModelTest {
protected:
    // Column 1: a face-down card under 9♠ 8♥; column 2: the 2♣; column 3: the 3♦ over a
    // face-down card; waste 7♦ over the A♥; spades home up to 7, clubs to the Ace.
    void LayOpenGame()
    {
        Layout layout;
        layout.columns[0] = {1, {109, 408}};
        layout.columns[1] = {0, {202}};
        layout.columns[2] = {1, {303}};
        layout.waste = {401, 307};
        layout.foundations = {7, 1, 0, 0};
        for (std::size_t k = 3; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k);
        LayOut(layout);
    }

    // Nothing hidden: stock and waste empty, nine cards face up in the columns, the rest home.
    static Layout DecidedLayout()
    {
        Layout layout = AlmostDecidedLayout();
        layout.waste.clear();
        layout.columns[6].up = {312};
        return layout;
    }

    int HomeCount() const
    {
        // Piles 3 to 6 are the foundations, so 52 means every card is home.
        return table.Pile_Count[3] + table.Pile_Count[4] + table.Pile_Count[5] +
               table.Pile_Count[6];
    }
};

TEST_F(HomeTest, ADoubleClickSendsACardThatLiesAloneToTheFoundationThatTakesIt)
{
    const struct {
        const char* what;
        int code;
        bool home;
        std::vector<int> picked;  // what the press holds when the card stays
    } cases[] = {
        {"column top onto its suit", 408, false, {408}},  // hearts still empty
        {"the 2♣ onto the A♣", 202, true, {}},
        {"a card under another", 109, false, {109, 408}},
        {"a face-down card: nothing is picked up", 0, false, {}},
        {"the 3♦ no foundation takes", 303, false, {303}},
        {"the waste's 7♦", 307, false, {307}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayOpenGame();
        // A code of 0 stands for column 3's face-down card, looked up once the board is laid.
        int code = c.code;
        if (code == 0)
            code = Cards(9).front();  // under the 3♦
        const int before = HomeCount();
        // Button 1 at the card's point (150, 75); a card that cannot go home is picked up as by a
        // press.
        const Outcome done = table.PressTwice(PictureOf(code), 1, 150, 75);
        if (c.home) {
            EXPECT_EQ(HomeCount(), before + 1);
            // HomeOf names the foundation for the card's suit. The only card sent home here is the
            // 2♣, onto clubs at pile 4, hence Slot_X[4].
            EXPECT_EQ(TopOf(Table::HomeOf(PictureOf(code))), code);
            EXPECT_EQ(done.sounds, std::vector<Sound>{Sound::Drop});
            EXPECT_EQ(Card(code).left, table.Slot_X[static_cast<std::size_t>(4)]);
            EXPECT_FALSE(Card(code).enabled);
            ExpectSettled();
            // The release that ends the double-click finds nothing carried: silent.
            EXPECT_TRUE(Release(code).sounds.empty());
        } else {
            EXPECT_EQ(HomeCount(), before);
            EXPECT_TRUE(done.sounds.empty());
            // Drag_Codes starts at entry 1 and holds Drag_Count codes, the pressed card first.
            const std::vector<int> picked(table.Drag_Codes.begin() + 1,
                                          table.Drag_Codes.begin() + 1 + table.Drag_Count);
            EXPECT_EQ(picked, c.picked);
            // As a press: the release is the drop onto the card's own place, refused; after
            // a press that picked nothing up it is silent.
            EXPECT_EQ(Release(code).sounds.empty(), c.picked.empty());
            ExpectSettled();
        }
        // With 8 cards home, none of these boards can be won by one card.
        EXPECT_FALSE(done.won);
    }
}

TEST_F(HomeTest, TheWasteAceGoesOntoItsEmptyFoundationAndTheCardBelowAnswers)
{
    Layout layout;
    layout.waste = {202, 401};
    for (std::size_t k = 0; k < 7; ++k)
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    // The A♥ goes to hearts, pile 6, whose slot is at (10300, 400).
    const Outcome done = table.PressTwice(PictureOf(401), 1, 10, 10);
    EXPECT_EQ(Cards(6), std::vector<int>{401});
    EXPECT_EQ(Card(401).left, 10300);
    EXPECT_EQ(Card(401).top, 400);
    EXPECT_EQ(Cards(2), std::vector<int>{202});
    // The 2♣ left on the waste answers again.
    EXPECT_TRUE(Card(202).enabled);
    EXPECT_EQ(done.sounds, std::vector<Sound>{Sound::Drop});
    ExpectSettled();

    // A right double-click is two presses of the right button: the stock turns twice.
    const int stock = table.Pile_Count[1];
    table.PressTwice(PictureOf(TopOf(1)), 2, 10, 10);
    EXPECT_EQ(table.Pile_Count[1], stock - 1);
}

TEST_F(HomeTest, AColumnCardGoingHomeTurnsUpTheCardUnderIt)
{
    Layout layout;
    layout.columns[2] = {2, {101}};
    for (std::size_t k = 3; k < 7; ++k)
        layout.columns[k].down = 1;
    LayOut(layout);
    // Cards(9)[1] is the upper of column 3's two face-down cards, the one the A♠ covers.
    const int under = Cards(9)[1];
    EXPECT_FALSE(Card(under).face_up);
    table.PressTwice(PictureOf(101), 1, 10, 10);
    EXPECT_EQ(Cards(3), std::vector<int>{101});
    EXPECT_TRUE(Card(under).face_up);
    EXPECT_TRUE(Card(under).enabled);
    ExpectSettled();
}

TEST_F(HomeTest, TheLastCardByDoubleClickWins)
{
    Layout layout;
    // Every foundation is full except diamonds, which stand at the Q♦, so the K♦ alone in column 5
    // is the last card.
    layout.foundations = {13, 13, 12, 13};
    layout.columns[4].up = {313};
    layout.stock_from_leftovers = false;
    LayOut(layout);
    const Outcome done = table.PressTwice(PictureOf(313), 1, 10, 10);
    EXPECT_TRUE(done.won);
    EXPECT_EQ(HomeCount(), 52);
    ExpectSettled();
}

TEST_F(HomeTest, SendHomeMovesOnlyACardThatLiesAloneOnTop)
{
    LayOpenGame();
    const std::vector<int> column = Cards(7);
    const float left = Card(109).left;
    const float top = Card(109).top;
    // The 9♠ is covered by the 8♥; the 8♥, 3♦ and 7♦ have no foundation that takes them yet; and
    // the stock's top card is not sent home.
    for (int code : {109, 408, 303, 307, TopOf(1)}) {
        SCOPED_TRACE(code);
        const Outcome done = table.SendHome(PictureOf(code));
        EXPECT_TRUE(done.sounds.empty());
        ExpectSettled();
    }
    EXPECT_EQ(Cards(7), column);
    EXPECT_EQ(Card(109).left, left);
    EXPECT_EQ(Card(109).top, top);
    EXPECT_EQ(table.SendHome(PictureOf(202)).sounds, std::vector<Sound>{Sound::Drop});
    EXPECT_EQ(Cards(4), (std::vector<int>{201, 202}));
    ExpectSettled();
}

TEST_F(HomeTest, TheGameIsDecidedOnlyWhenNothingIsHiddenAndNothingCarried)
{
    LayOut(DecidedLayout());
    EXPECT_TRUE(table.Decided());

    Press(212);
    EXPECT_FALSE(table.Decided()) << "a card is carried";
    Release(212);
    EXPECT_TRUE(table.Decided());

    const struct {
        const char* what;
        std::function<void(Layout&)> change;
    } cases[] = {
        {"a card in the stock", [](Layout& l) { l.columns[6].up.clear(), l.stock = {312}; }},
        {"a card on the waste", [](Layout& l) { l.columns[6].up.clear(), l.waste = {312}; }},
        {"a face-down card",
         [](Layout& l) {
             // Column 7 gets a face-down card under the Q♦, and column 3 loses its face-up cards.
             l.columns[6] = {1, {312}}, l.columns[2].up.clear();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout = DecidedLayout();
        c.change(layout);
        layout.stock_from_leftovers = true;
        LayOut(layout);
        EXPECT_FALSE(table.Decided());
    }

    Layout won;
    won.foundations = {13, 13, 13, 13};
    won.stock_from_leftovers = false;
    LayOut(won);
    EXPECT_FALSE(table.Decided()) << "nothing is left to send home";
}

TEST_F(HomeTest, ADecidedGameGoesHomeLowestRankFirstAndWinsWithTheLast)
{
    LayOut(DecidedLayout());
    std::vector<int> order;
    Outcome done;
    // NextHome gives the picture of the next card to send home, or 0 when there is none.
    for (int pic = table.NextHome(); pic != 0; pic = table.NextHome()) {
        // Nine cards remain, so a tenth round would mean the loop does not end.
        ASSERT_LT(order.size(), 9u);
        // Pictures run 1 to 13 within each suit, suit after suit. For example, picture 24 gives
        // (23 / 13) × 100 + 100 = 200 and 23 % 13 + 1 = 11, so code 211, the J♣.
        order.push_back((pic - 1) / 13 * 100 + 100 + (pic - 1) % 13 + 1);
        done = table.SendHome(pic);
        EXPECT_EQ(done.sounds, std::vector<Sound>{Sound::Drop});
        EXPECT_EQ(done.won, order.size() == 9u);
        ExpectSettled();
    }
    // The jacks, then the queens and the kings, the leftmost column first among equals.
    EXPECT_EQ(order, (std::vector<int>{111, 211, 212, 112, 312, 313, 413, 113, 213}));
    EXPECT_EQ(HomeCount(), 52);
    // With every card home nothing is left to send, so the game is no longer decided.
    EXPECT_FALSE(table.Decided());
}

TEST_F(HomeTest, NoCardIsNextWhenNoColumnTopFits)
{
    LayOpenGame();
    // In the open game only the 2♣ fits, onto the A♣.
    EXPECT_EQ(table.NextHome(), PictureOf(202));
    Layout layout;
    // With tops 5♦ and 2♥ and every foundation empty, nothing fits.
    layout.columns[0].up = {305};
    layout.columns[1].up = {402};
    for (std::size_t k = 2; k < 7; ++k)
        layout.columns[k].down = static_cast<int>(k);
    LayOut(layout);
    EXPECT_EQ(table.NextHome(), 0);
}
