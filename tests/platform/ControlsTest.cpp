/*
 * Tests PictureBox and MenuItem against a real widget. OneBoxWindow builds a 400x300 window
 * holding one PictureBox with index 7, sized and placed in twips, showing a checkerboard and
 * recording every mouse-down it reports. The tests read back its twip position and pixel geometry,
 * grab its painted look, and drive presses through WindowMouse. The MenuItem test wraps an action
 * of a QMenu and calls Click directly, so no window or event loop is involved.
 */
#include "platform/MenuItem.h"
#include "platform/PictureBox.h"
#include "support/WindowMouse.h"

#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QPixmap Checkerboard()
{
    QPixmap picture(84, 112);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 42, 56, Qt::red);
    painter.fillRect(42, 56, 42, 56, Qt::black);
    return picture;
}

struct OneBoxWindow {
    OneBoxWindow()
    {
        window.resize(400, 300);
        // Size and position are in twips; with the 15 twips to a pixel that the expectations below
        // bear out, 1260x1680 twips is 84x112 pixels, the checkerboard's own size.
        box.SetSize(1260, 1680);
        box.Move(1090.5f, 400);
        box.SetPicture(Checkerboard());
        box.SetVisible(true);
        box.on_mouse_down = [this](int i, int b, int s, float x, float y) {
            downs.push_back({i, b, s, x, y});
        };
        window.show();
    }
    struct Event {
        int index, button, shift;
        float x, y;
    };
    QWidget window;
    PictureBox box{&window, 7};
    std::vector<Event> downs;
};

}  // namespace

// Positions stay exactly as set in twips; the screen only gets the nearest pixel.
TEST(PictureBoxTest, KeepsTwipsExactlyAndPlacesInPixels)
{
    OneBoxWindow board;
    EXPECT_EQ(board.box.Left(), 1090.5f);
    EXPECT_EQ(board.box.Top(), 400.0f);
    // Only the pixel geometry is rounded: 1090.5 / 15 = 72.7 becomes 73 and 400 / 15 = 26.67
    // becomes 27, while Left() still returns the exact 1090.5.
    EXPECT_EQ(board.box.geometry(), QRect(73, 27, 84, 112));
    board.box.SetLeft(-0.25f);
    EXPECT_EQ(board.box.Left(), -0.25f);
}

// A disabled card looks like any other card, and a press on it reaches no handler.
TEST(PictureBoxTest, DisabledCardLooksTheSameAndIgnoresPresses)
{
    OneBoxWindow board;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board.window));
    const QImage enabled = board.box.grab().toImage();
    board.box.SetEnabled(false);
    EXPECT_FALSE(board.box.Enabled());
    // The grab after disabling must equal the enabled grab pixel for pixel, so disabling must not
    // grey or dim the picture.
    EXPECT_EQ(board.box.grab().toImage(), enabled);

    WindowMouse mouse(board.window);
    mouse.Press(mouse.At(board.box), Qt::LeftButton);
    mouse.Release(mouse.At(board.box), Qt::LeftButton);
    EXPECT_TRUE(board.downs.empty());

    board.box.SetEnabled(true);
    mouse.Press(mouse.At(board.box, {10, 20}), Qt::RightButton);
    mouse.Release(mouse.At(board.box, {10, 20}), Qt::RightButton);
    ASSERT_EQ(board.downs.size(), 1u);
    EXPECT_EQ(board.downs[0].index, 7);
    EXPECT_EQ(board.downs[0].button, 2);
    // The handler gets coordinates relative to the box and in twips: a press 10,20 pixels into the
    // box arrives as 150,300, and the right button arrives as 2.
    EXPECT_EQ(board.downs[0].x, 150.0f);
    EXPECT_EQ(board.downs[0].y, 300.0f);
}

// The check mark changes only when the program sets it, not by itself on a click.
TEST(MenuItemTest, ClickRunsTheHandlerWithoutTogglingTheMark)
{
    QMenu menu;
    MenuItem item(menu.addAction(QStringLiteral("Звуки")));
    int clicks = 0;
    item.on_click = [&] { ++clicks; };
    item.SetChecked(true);
    // Click runs the handler but leaves the mark as SetChecked left it, both when it was set and
    // when it was cleared.
    item.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(item.Checked());
    EXPECT_TRUE(item.Action()->isChecked());
    item.SetChecked(false);
    item.Click();
    EXPECT_FALSE(item.Action()->isChecked());
}
