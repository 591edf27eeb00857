#include "PlayFixture.h"

#include <QApplication>
#include <QMenuBar>
#include <functional>
#include <random>

// No card is lost or doubled whatever the buttons do: second presses during a drag,
// drags that leave the window, and drags whose release never arrived.
class RobustnessTest : public PlayFixture {
protected:
    // The release of `button` goes missing (the pointer grab was broken elsewhere).
    static void LoseRelease(Qt::MouseButton button)
    {
        QTestPrivate::qtestMouseButtons.setFlag(button, false);
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    }
    // Waste A♠ over 5♦, an empty foundation row, stock of what is left.
    void LayWaste(bool empty_stock = false)
    {
        Layout layout;
        layout.waste = {305, 101};
        layout.columns[0] = {0, {413, 112}};
        if (empty_stock) {
            layout.stock_from_leftovers = false;
            for (std::size_t k = 1; k < 7; ++k)
                layout.columns[k].down = 8;
        } else {
            for (std::size_t k = 1; k < 7; ++k)
                layout.columns[k].down = static_cast<int>(k);
        }
        LayOut(layout);
    }
};

TEST_F(RobustnessTest, ARightPressOnTheCarriedCardOverTheStockTopTurnsNothing)
{
    LayWaste();
    const int stock_top = TopOf(1);
    // A♠ carried exactly onto the stock's top card position, then the right button.
    const QPoint over_stock = PickAndCarry(101, form->Slot_X[1], form->Slot_Y[1]);
    ASSERT_EQ(Card(101).Left(), static_cast<float>(form->Slot_X[1]));
    ASSERT_EQ(Card(101).Top(), static_cast<float>(form->Slot_Y[1]));
    mouse->Press(over_stock, Qt::RightButton);
    mouse->Release(over_stock, Qt::RightButton);
    EXPECT_EQ(TopOf(1), stock_top);
    EXPECT_EQ(TopOf(2), 101);
    // On to the spades foundation with the left button still down.
    const QPoint home = over_stock + QPoint((5350 - form->Slot_X[1]) / 15, 0);
    mouse->Move(home);
    mouse->Release(home);
    EXPECT_EQ(TopOf(3), 101);
    EXPECT_EQ(TopOf(2), 305);
    ExpectBoardSettled();
}

TEST_F(RobustnessTest, ADragWhoseReleaseWasLostGoesBackAtTheNextPressOrMarkerRelease)
{
    struct Case {
        const char* what;
        bool empty_stock;
        int carried;
        std::function<void()> next;
    };
    const Case cases[] = {
        {"a right click on the stock top", false, 101, [this] { RightClick(Card(TopOf(1))); }},
        {"a left click on a column card", false, 101,
         [this] {
             mouse->Press(Spot(112));
             mouse->Release(Spot(112));
         }},
        {"a middle click on a column card", false, 413,
         [this] {
             mouse->Press(Spot(112), Qt::MiddleButton);
             mouse->Release(Spot(112), Qt::MiddleButton);
         }},
        {"a right click on the empty-stock marker", true, 413,
         [this] { RightClick(form->PicInterface(0)); }},
        {"a left click on the empty-stock marker", true, 101,
         [this] {
             const QPoint at = SpotOf(form->PicInterface(0));
             mouse->Press(at);
             mouse->Release(at);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayWaste(c.empty_stock);
        PickAndCarry(c.carried, 6000, 5000);
        LoseRelease(Qt::LeftButton);
        c.next();
        ExpectBoardSettled();
        // Everything still plays: the A♠ goes home when it is on top of the waste.
        if (TopOf(2) == 101) {
            DragTo(101, 5350, 400);
            EXPECT_EQ(TopOf(3), 101);
            ExpectBoardSettled();
        }
    }
}

// The press that closes an open menu is the menu's: a card pressed with the left button while
// the right one that closed the menu is still down must be put down at the left release.
TEST_F(RobustnessTest, ACardPressedWhileTheButtonThatClosedAMenuIsDownIsPutDownAtItsRelease)
{
    LayWaste();
    QMenuBar& bar = *form->menuBar();
    const QPoint title = bar.mapTo(form.get(), bar.actionGeometry(bar.actions().at(0)).center());
    mouse->Press(title);
    mouse->Release(title);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    const QPoint green = SpotOf(form->PicInterface(0)) + QPoint(0, 200);
    mouse->Press(green, Qt::RightButton);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    // With two buttons down the card stays where it is; the left release puts it back.
    const QPoint at = PickAndCarry(101, 5350, 400);
    ASSERT_EQ(form->Drag_Count, 1);
    mouse->Release(at);
    EXPECT_EQ(form->Drag_Count, 0);
    mouse->Release(at, Qt::RightButton);
    ExpectBoardSettled();
    EXPECT_EQ(TopOf(2), 101);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The next drag is an ordinary one.
    DragTo(101, 5350, 400);
    EXPECT_EQ(TopOf(3), 101);
    ExpectBoardSettled();
}

TEST_F(RobustnessTest, AnyMixOfButtonsLeavesEveryCardOnceAndInPlace)
{
    StartPlay(2024);
    for (std::uint32_t seed : {99u, 7u, 123456u}) {
        SCOPED_TRACE(seed);
        Deal(seed);
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const Qt::MouseButton buttons[] = {Qt::LeftButton,  Qt::LeftButton,  Qt::LeftButton,
                                           Qt::RightButton, Qt::RightButton, Qt::MiddleButton};
        Qt::MouseButtons held;
        QPoint at(10, 10);

        // Points worth pressing: the tops of the piles, face-up column cards, the marker.
        auto press_point = [&]() -> QPoint {
            std::vector<QPoint> spots;
            for (int p = 1; p <= 13; ++p) {
                auto list = form->PileList(p);
                for (int i = 1; i <= form->Pile_Count[p]; ++i) {
                    const PictureBox& box = Card(list[static_cast<std::size_t>(i)]);
                    if (i == form->Pile_Count[p] || (p >= 7 && box.Enabled()))
                        spots.push_back(SpotOf(box));
                }
            }
            spots.push_back(SpotOf(form->PicInterface(0)));
            spots.push_back(QPoint(pick(798), pick(571)));
            return spots[static_cast<std::size_t>(pick(static_cast<int>(spots.size())))];
        };
        // Points worth moving to: every pile's slot, or anywhere, even beyond the window.
        auto move_point = [&]() -> QPoint {
            if (pick(3) == 0)
                return QPoint(pick(1000) - 100, pick(800) - 100);
            const int p = 3 + pick(11);
            const QPoint slot(form->Slot_X[p] / 15, form->Slot_Y[p] / 15 + (p >= 7 ? pick(60) : 0));
            // The grabbed card's corner lands near the slot: offset by the grip.
            return slot + QPoint(10, 5) + QPoint(0, form->menuBar()->height());
        };

        int releases = 0;
        for (int step = 0; step < 4000 && !HasFatalFailure(); ++step) {
            if (!held) {
                const Qt::MouseButton b = buttons[pick(6)];
                at = press_point();
                mouse->Press(at, b);
                held |= b;
                ASSERT_EQ(form->Check_Invariants(), "") << "step " << step;
                continue;
            }
            const int action = pick(20);
            if (action < 11) {
                at = move_point();
                mouse->Move(at);
                ASSERT_EQ(form->Check_Invariants(), "") << "step " << step;
            } else if (action < 13) {
                const Qt::MouseButton b = buttons[pick(6)];
                if (!held.testFlag(b)) {
                    mouse->Press(at, b);
                    held |= b;
                    ASSERT_EQ(form->Check_Invariants(), "") << "step " << step;
                }
            } else {
                for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                    if (held.testFlag(b)) {
                        mouse->Release(at, b);
                        held &= ~Qt::MouseButtons(b);
                        ASSERT_EQ(form->Check_Invariants(), "") << "step " << step;
                        break;
                    }
                }
                if (!held) {
                    ++releases;
                    SCOPED_TRACE(testing::Message() << "step " << step);
                    ExpectBoardSettled();
                    if (form->Timer2.Enabled())
                        break;  // won: the celebration scatters the cards
                }
            }
        }
        EXPECT_GT(releases, 100);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held.testFlag(b))
                mouse->Release(at, b);
        ExpectBoardSettled();
    }
}
