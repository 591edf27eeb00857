#include "PlayFixture.h"
#include "platform/Pictures.h"
#include "platform/Twips.h"

#include <QMenuBar>
#include <QPainter>
#include <cmath>

// The window made larger: the board zooms uniformly and stays centred on green, the
// pointer's pixels come back to the table as the same twips as at the board's own size,
// and the cards are painted from pictures as fine as the scale asks.
struct ZoomSize {
    const char* what;
    QSize board;  // the client area below the menu bar, in pixels
    double scale;
    QPoint origin;  // where the board's corner lies in it
};

namespace {

const ZoomSize kSizes[] = {
    {"its own size", {798, 552}, 1.0, {0, 0}},
    {"half again", {1197, 828}, 1.5, {0, 0}},
    {"twice", {1596, 1104}, 2.0, {0, 0}},
    {"wide: green left and right", {2000, 1104}, 2.0, {202, 0}},
    {"tall: green above and below", {1197, 1000}, 1.5, {0, 86}},
    {"two and a half", {1995, 1380}, 2.5, {0, 0}},
};

// Mean difference per channel of two images of one size, 0..255.
double Difference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

}  // namespace

class ZoomTest : public PlayFixture {
protected:
    // Column 1: a face-down card under 9♠ 8♥ 7♣ 6♦; column 2: the K♥; column 3: the 10♥
    // on two face-down cards; waste 5♦ under the 2♣; the Ace of clubs home.
    void LayRuns()
    {
        Layout layout;
        layout.columns[0] = {1, {109, 408, 207, 306}};
        layout.columns[1] = {0, {413}};
        layout.columns[2] = {2, {410}};
        layout.waste = {305, 202};
        layout.foundations = {0, 1, 0, 0};
        for (std::size_t k = 3; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k);
        LayOut(layout);
    }

    // Makes the window so large that its board is `size.board` pixels.
    void ZoomTo(const ZoomSize& size)
    {
        size_ = size;
        form->resize(size.board + QSize(0, form->menuBar()->height()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->board->size() == size.board; }, 60000))
            << form->board->size().width() << " x " << form->board->size().height();
    }

    // The window pixel of a board point in twips, worked out from the expected zoom.
    QPoint Pixel(double x, double y) const
    {
        const QPoint on_board(size_.origin.x() + Length(x), size_.origin.y() + Length(y));
        return form->board->mapTo(form.get(), on_board);
    }
    int Length(double twips) const
    {
        return static_cast<int>(std::lround(twips * size_.scale / kTwipsPerPixel));
    }

    // Presses a card 150 twips right of and 100 below its corner, carries it in steps and
    // releases it where its corner meets (left, top).
    void DragCard(int code, float left, float top)
    {
        const PictureBox& card = Card(code);
        const QPoint from = Pixel(card.Left() + 150, card.Top() + 100);
        const QPoint to = Pixel(left + 150, top + 100);
        mouse->Press(from);
        for (int step = 1; step <= 4; ++step)
            mouse->Move(from + (to - from) * step / 4);
        mouse->Release(to);
        ExpectTableHolds();
    }

    QImage BoardShot() const { return form->board->grab().toImage(); }
    QImage ShotOf(const PictureBox& box) const { return BoardShot().copy(box.geometry()); }

    ZoomSize size_ = kSizes[0];
};

TEST_F(ZoomTest, APressFindsTheCardUnderItsPixelsAndADropLandsOnTheTargetUnderIt)
{
    for (const ZoomSize& size : kSizes) {
        SCOPED_TRACE(size.what);
        LayRuns();
        ZoomTo(size);
        // The cards lie where the zoom puts them.
        for (int code : {109, 413, 202}) {
            const PictureBox& card = Card(code);
            EXPECT_EQ(card.geometry(),
                      QRect(size.origin + QPoint(Length(card.Left()), Length(card.Top())),
                            QSize(Length(kCardWidth), Length(kCardHeight))))
                << code;
        }
        const struct {
            int code;
            int pile;
            int count;
        } presses[] = {{202, 2, 1}, {207, 7, 2}, {413, 8, 1}, {109, 7, 4}};
        for (const auto& press : presses) {
            SCOPED_TRACE(press.code);
            const PictureBox& card = Card(press.code);
            const QPoint at = Pixel(card.Left() + 150, card.Top() + 100);
            mouse->Press(at);
            EXPECT_EQ(form->Drag_Source, press.pile);
            EXPECT_EQ(form->Drag_Count, press.count);
            EXPECT_EQ(form->Drag_Codes[1], press.code);
            // The grip in twips, as near as one pixel of this zoom tells.
            const double pixel = kTwipsPerPixel / size.scale;
            EXPECT_NEAR(form->Grab_X, 150, pixel);
            EXPECT_NEAR(form->Grab_Y, 100, pixel);
            mouse->Release(at);
            ExpectBoardSettled();
        }

        // The run from 9♠ onto the 10♥, the 2♣ onto its Ace, the K♥ into no pile.
        const float on_ten = Card(410).Top() + kRunStep;
        DragCard(109, 3700, on_ten);
        EXPECT_EQ(TopOf(9), 306);
        EXPECT_EQ(form->Pile_Count[9], 7);
        EXPECT_EQ(Card(109).Left(), 3700.0f);
        EXPECT_EQ(Card(109).Top(), on_ten);
        DragCard(202, 7000, 400);
        EXPECT_EQ(TopOf(4), 202);
        EXPECT_EQ(Card(202).Left(), 7000.0f);
        DragCard(413, 6000, 6500);
        EXPECT_EQ(TopOf(8), 413);
        EXPECT_EQ(Card(413).Left(), 2050.0f);
        ExpectBoardSettled();
        ZoomTo(kSizes[0]);
    }
}

TEST_F(ZoomTest, ADoubleClickSendsTheCardHomeAndTheDecidedGameFinishesAtAnySize)
{
    for (const ZoomSize& size : {kSizes[1], kSizes[3], kSizes[5]}) {
        SCOPED_TRACE(size.what);
        Layout layout;
        layout.waste = {305, 401};
        for (std::size_t k = 0; k < 7; ++k)
            layout.columns[k].down = static_cast<int>(k) + 1;
        LayOut(layout);
        ZoomTo(size);
        const QPoint ace = Pixel(Card(401).Left() + 150, Card(401).Top() + 100);
        mouse->DoubleClick(ace);
        EXPECT_EQ(TopOf(6), 401);
        EXPECT_EQ(Card(401).geometry().topLeft(),
                  size.origin + QPoint(Length(form->Slot_X[6]), Length(400)));

        LayOut(AlmostDecidedLayout());
        dialogs.messages.clear();
        // The Q♦ from the waste onto the K♠ of column 3 decides the game.
        DragCard(312, form->Slot_X[9], form->Slot_Y[9] + kRunStep);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.empty(); }, 60000));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("Перемога!"));
        for (int p = 3; p <= 6; ++p)
            EXPECT_EQ(form->Pile_Count[p], 13) << p;
        form->One_New_Click();  // ends the celebration
        ZoomTo(kSizes[0]);
    }
}

TEST_F(ZoomTest, ThePicturesArePaintedAtTheResolutionOfTheScale)
{
    for (const ZoomSize& size : kSizes) {
        SCOPED_TRACE(size.what);
        LayRuns();
        ZoomTo(size);
        const QSize card_size(Length(kCardWidth), Length(kCardHeight));
        const int stock_top = form->Stock_List[static_cast<std::size_t>(form->Pile_Count[1])];
        const struct {
            int code;
            QString picture;
        } cards[] = {{413, QStringLiteral("card_%1").arg(PictureOf(413))},
                     {stock_top, QStringLiteral("back")}};
        for (const auto& card : cards) {
            SCOPED_TRACE(card.picture.toStdString());
            const QImage whole = ShotOf(Card(card.code));
            ASSERT_EQ(whole.size(), card_size);
            // Inside the rounded corners, where nothing beneath shows through.
            const int inset = Length(150);
            const QRect inside =
                QRect(QPoint(0, 0), card_size).adjusted(inset, inset, -inset, -inset);
            auto drawn = [&](double density) {
                QImage picture = LoadPicture(card.picture, density).toImage();
                picture.setDevicePixelRatio(1.0);
                if (picture.size() != card_size)
                    picture =
                        picture.scaled(card_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                return picture.copy(inside);
            };
            ASSERT_EQ(LoadPicture(card.picture, 2.0).width(), 2 * TwipsToPixels(kCardWidth));
            const QImage shot = whole.copy(inside);
            const QImage plain = drawn(1.0);
            const QImage fine = drawn(2.0);
            if (size.scale == 1.0) {
                EXPECT_EQ(Difference(shot, plain), 0.0);
            } else if (size.scale == 2.0) {
                EXPECT_EQ(Difference(shot, fine), 0.0);
            } else {
                // Made from the fine drawing, not the plain one enlarged.
                EXPECT_LT(Difference(shot, fine), 0.5);
                EXPECT_LT(Difference(shot, fine) * 4, Difference(shot, plain));
            }
        }
        ZoomTo(kSizes[0]);
    }
}

TEST_F(ZoomTest, AtItsOwnSizeTheBoardIsPaintedPixelForPixelAsAlways)
{
    StartPlay(11);
    EXPECT_EQ(form->board->size(), QSize(798, 552));
    EXPECT_EQ(form->size(), QSize(798, 552 + form->menuBar()->height()));
    EXPECT_EQ(form->minimumSize(), form->size());

    // The board as drawn before it could zoom: green, then every shown card and marker,
    // back to front, its picture unscaled at its twips rounded to pixels.
    auto expected = [this] {
        QImage image(798, 552, BoardShot().format());
        image.fill(QColor(0, 128, 0));
        QPainter painter(&image);
        for (QObject* child : form->board->children()) {
            const auto* box = qobject_cast<const PictureBox*>(child);
            if (box && box->Visible())
                painter.drawPixmap(TwipsToPixels(box->Left()), TwipsToPixels(box->Top()),
                                   box->Picture().Pixmap());
        }
        return image;
    };
    EXPECT_EQ(BoardShot(), expected());
    const QImage before = BoardShot();

    // Larger and back again: nothing of the zoom is left behind.
    ZoomTo(kSizes[2]);
    EXPECT_NE(BoardShot().size(), before.size());
    ZoomTo(kSizes[0]);
    EXPECT_EQ(BoardShot(), before);
    mouse->Drag(Card(TopOf(13)), {-60, 80});  // refused: back where it was
    EXPECT_EQ(BoardShot(), before);
    EXPECT_EQ(BoardShot(), expected());
}

TEST_F(ZoomTest, ADraggedCardAndTheCelebrationReachIntoTheMarginsButStayInTheWindow)
{
    LayRuns();
    const ZoomSize& wide = kSizes[3];
    ZoomTo(wide);
    // The window's outer size from the board's corner, as the margins are measured at the
    // board's own size too.
    const QRect window(QPoint(0, 0), form->frameGeometry().size());

    // Carried to the far corner of the window: it stops inside it, in the green margin.
    const QPoint from = Pixel(Card(413).Left() + 150, Card(413).Top() + 100);
    const QPoint corner(form->width() - 2, form->height() - 2);
    mouse->Press(from);
    mouse->Move((from + corner) / 2);
    mouse->Move(corner);
    EXPECT_TRUE(window.contains(Card(413).geometry())) << Card(413).Left();
    EXPECT_GT(Card(413).geometry().right(), wide.origin.x() + Length(kBoardWidth));
    mouse->Release(corner);
    ExpectBoardSettled();

    // The celebration throws the cards over the whole window, margins included.
    QRect reached;
    for (int tick = 0; tick < 500; ++tick) {
        form->Timer2_Timer();
        for (int i = 1; i <= 52; ++i) {
            if (!form->PicCard(i).Visible())
                continue;
            const QRect box = form->PicCard(i).geometry();
            ASSERT_TRUE(window.contains(box)) << i;
            reached |= box;
        }
    }
    EXPECT_LT(reached.left(), wide.origin.x() / 2);
    EXPECT_GT(reached.right(), wide.origin.x() + Length(kBoardWidth) + wide.origin.x() / 2);
}
