/*
 * Tests the rules window (Form4) and the developers window (Form2) as modal dialogs opened from
 * menu items of a started game. WhileOpen queues a zero-delay timer before clicking the item, so
 * its checks run inside the modal loop once the window is up, and it hides a window left open so
 * the click returns. The tests check titles, sizes and the unscaled picture, that clicks and
 * Escape close the windows, that the two link areas open their addresses without closing the
 * window, that each window object is reused, and that the pointer becomes the hand picture only
 * over the links.
 */
#include "platform/Pictures.h"
#include "support/GameFixture.h"
#include "support/WindowMouse.h"
#include "ui/Form2.h"
#include "ui/Form4.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <ostream>

// Addresses in failure messages as text.
static void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

// The rules and developers windows, opened from their menu items and clicked through the
// window as a player would, while they are shown modally.
class WindowsTest : public GameFixture {
protected:
    // Clicks the menu item and runs `act` once the window is up. A window still open after
    // `act` fails the test and is hidden, so the modal call always returns.
    template <class Window>
    void WhileOpen(MenuItem* item, Window& (Form1::*window_of)(),
                   const std::function<void(Window&, WindowMouse&)>& act)
    {
        // Shows that the queued lambda fired at all inside the modal loop.
        bool ran = false;
        // The single shot fires only once an event loop runs, here the modal loop started by the
        // click below; queuing it before the click lets the lambda find the window shown.
        QTimer::singleShot(0, form.get(), [&] {
            Window& window = (form.get()->*window_of)();
            ran = true;
            EXPECT_EQ(QApplication::activeModalWidget(), &window);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            WindowMouse mouse(window);
            act(window, mouse);
            // Hiding a window left open ends its modal loop, so item->Click returns and the test
            // fails instead of hanging.
            if (window.isVisible()) {
                ADD_FAILURE() << "the window is still open";
                window.hide();
            }
        });
        item->Click();
        EXPECT_TRUE(ran);
        // After the click returns, the same window object must be hidden.
        EXPECT_FALSE((form.get()->*window_of)().isVisible());
    }

    // Press and release at the same point, which Qt turns into a click on the widget under it.
    static void Click(WindowMouse& mouse, QPoint at)
    {
        mouse.Press(at);
        mouse.Release(at);
    }

    // The window shows its picture unscaled from the top-left corner.
    static void ExpectPictureShown(QWidget& window, const QPixmap& picture)
    {
        // The 800 by 500 picture is larger than either window, so copying the window's rectangle
        // crops it from the top-left corner.
        ASSERT_EQ(picture.size(), QSize(800, 500));
        // Both images are converted to RGB32 so a format difference alone cannot make them
        // unequal.
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected =
            picture.toImage().copy(window.rect()).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == expected);
    }
};

TEST_F(WindowsTest, RulesWindowShowsItsPictureAndAnyClickHidesIt)
{
    Start();
    const Form4* loaded = nullptr;
    // Corners and middle of the 798 by 497 window: a click anywhere on it closes it.
    for (QPoint at : {QPoint(1, 1), QPoint(400, 250), QPoint(796, 495), QPoint(20, 480)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        WhileOpen<Form4>(form->Rules, &Form1::RulesWindow, [&](Form4& window, WindowMouse& mouse) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavernix - Rules"));
            EXPECT_EQ(window.size(), QSize(798, 497));
            ExpectPictureShown(window, window.Picture());
            // The same Form4 object must come back on each opening.
            EXPECT_TRUE(!loaded || &window == loaded) << "loaded again instead of shown again";
            loaded = &window;
            Click(mouse, at);
            EXPECT_FALSE(window.isVisible());
        });
    }
}

TEST_F(WindowsTest, EscapeClosesTheRulesAndTheDevelopersWindow)
{
    Start();
    // Twice each, so Escape also works on a window shown again after being closed.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        WhileOpen<Form4>(form->Rules, &Form1::RulesWindow, [](Form4& window, WindowMouse&) {
            QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(window.isVisible());
        });
        WhileOpen<Form2>(form->Autors, &Form1::AutorsWindow, [](Form2& window, WindowMouse&) {
            QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(window.isVisible());
        });
    }
    // Escape must not open any address.
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(WindowsTest, DevelopersLinksOpenTheirAddressesAndKeepTheWindowOpen)
{
    Start();
    WhileOpen<Form2>(form->Autors, &Form1::AutorsWindow, [&](Form2& window, WindowMouse& mouse) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavernix - Autors"));
        EXPECT_EQ(window.size(), QSize(795, 494));
        ExpectPictureShown(window, window.Picture());

        Click(mouse, {120, 96});  // the web address
        EXPECT_TRUE(window.isVisible());
        Click(mouse, {396, 464});  // the mail address
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(
            opener.opened,
            QStringList({QStringLiteral("https://web.test/"),
                         QStringLiteral("mailto:mail@web.test?Subject=Питання по грі Tavernix")}));

        // A press on a link that ends outside it is no click, and does not close the window.
        mouse.Press({120, 96});
        // Qt's implicit grab sends the move and release to the pressed link, which sees the
        // release outside itself and does nothing.
        mouse.Move({400, 250});
        mouse.Release({400, 250});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(opener.opened.size(), 2);

        Click(mouse, {400, 250});
        EXPECT_FALSE(window.isVisible());
    });
    // Closing the window opened nothing more.
    EXPECT_EQ(opener.opened.size(), 2);
}

TEST_F(WindowsTest, DevelopersWindowClosesOnAClickBesideTheLinks)
{
    Start();
    const Form2* loaded = nullptr;
    // Just outside each side of the two link areas, and far from them.
    for (QPoint at :
         {QPoint(7, 96), QPoint(233, 96), QPoint(120, 79), QPoint(120, 113), QPoint(271, 464),
          QPoint(521, 464), QPoint(396, 447), QPoint(396, 481), QPoint(700, 100)}) {
        // From the next test's corners, the web link covers x 8 to 232, y 80 to 112 and the mail
        // link x 272 to 520, y 448 to 480, so e.g. (7, 96) and (233, 96) lie one pixel left and
        // right of the web link.
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        WhileOpen<Form2>(
            form->Autors, &Form1::AutorsWindow, [&](Form2& window, WindowMouse& mouse) {
                EXPECT_TRUE(!loaded || &window == loaded) << "loaded again instead of shown again";
                loaded = &window;
                Click(mouse, at);
                EXPECT_FALSE(window.isVisible());
            });
    }
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(WindowsTest, PointerIsAHandOverTheLinkAreasOnly)
{
    Start();
    // Taken without the menu item, so it is shown non-modally below and hidden again at the end.
    Form2& window = form->AutorsWindow();
    const QImage hand = LoadPicture(QStringLiteral("hand")).toImage();
    ASSERT_EQ(hand.size(), QSize(32, 32));
    // Image2 stays hidden yet holds the same hand picture that the link cursors must show.
    EXPECT_FALSE(window.Image2->isVisible());
    EXPECT_EQ(window.Image2->Picture().toImage(), hand);

    // Corners of the two address areas of the picture, and points beside them.
    const struct {
        QPoint at;
        const Image* link;
    } cases[] = {
        {{8, 80}, window.Image3},    {{232, 112}, window.Image3}, {{7, 80}, nullptr},
        {{8, 79}, nullptr},          {{233, 100}, nullptr},       {{272, 448}, window.Image4},
        {{520, 480}, window.Image4}, {{271, 460}, nullptr},       {{400, 481}, nullptr},
        {{600, 300}, nullptr},
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        // childAt finds the link under each point; a null result means the window itself is there.
        QWidget* under = window.childAt(c.at);
        EXPECT_EQ(under, c.link);
        const QCursor pointer = (under ? under : &window)->cursor();
        if (c.link) {
            // A link's cursor must be the 32 by 32 hand bitmap, with its hot spot at (12, 1)
            // rather than the corner.
            ASSERT_EQ(pointer.shape(), Qt::BitmapCursor);
            EXPECT_EQ(pointer.hotSpot(), QPoint(12, 1));
            // Converted to the hand's format so only the pixels are compared.
            EXPECT_EQ(pointer.pixmap().toImage().convertToFormat(hand.format()), hand);
        } else {
            // Elsewhere the window keeps the ordinary arrow.
            EXPECT_EQ(pointer.shape(), Qt::ArrowCursor);
        }
    }
    window.hide();
}
