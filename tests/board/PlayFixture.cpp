/*
 * Helpers that drive a real Form1 through a WindowMouse and check the board after every event.
 * StartPlay deals by seed, and LayOut lays a hand-built table. Both create the window and the
 * mouse when needed. The drag helpers turn a target in twips into pixel moves. ExpectBoardSettled
 * checks faces and stacking pile by pile.
 */
#include "PlayFixture.h"

#include "platform/Twips.h"

#include <cmath>

void PlayFixture::StartPlay(std::uint32_t seed, int level)
{
    Start();
    mouse.emplace(*form);
    Deal(seed, level);
}

void PlayFixture::LayOut(const Layout& layout, int level)
{
    // LayOut creates the window only when there is none yet, so a test can lay a new table over
    // the old one in a loop.
    if (!form) {
        Start();
        mouse.emplace(*form);
    }
    // The level is chosen before laying, and afterwards the outcome of the laying is taken and
    // shown.
    form->ChooseLevel(level);
    ASSERT_TRUE(LayOutTable(*form, layout));
    form->ShowOutcome(form->TakeOutcome());
    ExpectBoardSettled();
}

QPoint PlayFixture::Spot(int code, QPoint local) { return SpotOf(Card(code), local); }

QPoint PlayFixture::SpotOf(const QWidget& box, QPoint local) { return mouse->At(box, local); }

void PlayFixture::RightClick(const QWidget& box)
{
    const QPoint at = SpotOf(box);
    mouse->Press(at, Qt::RightButton);
    ExpectTableHolds();
    mouse->Release(at, Qt::RightButton);
    ExpectTableHolds();
}

void PlayFixture::ExpectTableHolds() { EXPECT_EQ(form->Check_Invariants(), ""); }

QPoint PlayFixture::PickAndCarry(int code, float left, float top)
{
    const PictureBox& box = Card(code);
    const QPoint at = Spot(code);
    // The twip gap is divided by kTwipsPerPixel and rounded; if that is 15, a 650-twip gap becomes
    // round(43.3) = 43 pixels.
    const QPoint by(static_cast<int>(std::lround((left - box.Left()) / kTwipsPerPixel)),
                    static_cast<int>(std::lround((top - box.Top()) / kTwipsPerPixel)));
    mouse->Press(at);
    ExpectTableHolds();
    // The pointer moves in thirds, so the table sees motion between press and target; the third
    // step lands exactly on at + by.
    for (int step = 1; step <= 3; ++step) {
        mouse->Move(at + by * step / 3);
        ExpectTableHolds();
    }
    return at + by;
}

void PlayFixture::DragTo(int code, float left, float top)
{
    mouse->Release(PickAndCarry(code, left, top));
    ExpectTableHolds();
}

int PlayFixture::TopOf(int pile)
{
    // Pile lists are indexed from 1, so index Pile_Count is the top card, and an empty pile reads
    // index 0.
    return form->PileList(pile)[static_cast<std::size_t>(form->Pile_Count[pile])];
}

void PlayFixture::ExpectBoardSettled()
{
    ExpectCardsConsistent();
    ExpectPicturesInPlace();
    EXPECT_EQ(form->Drag_Count, 0);
    EXPECT_EQ(form->Check_Invariants(), "");
    for (int p = 1; p <= 13; ++p) {
        auto list = form->PileList(p);
        for (int i = 1; i <= form->Pile_Count[p]; ++i) {
            const int code = list[static_cast<std::size_t>(i)];
            const PictureBox& box = Card(code);
            const bool top = i == form->Pile_Count[p];
            // A card counts as face up when its picture has the same cache key as the ImgCards
            // face at its index.
            const bool face_up =
                box.Picture().cacheKey() == form->ImgCards(box.Index()).Picture().cacheKey();
            // The stock must be all face down, and piles 2 to 6 all face up; a column only needs
            // its top card face up.
            if (p == 1) {
                EXPECT_FALSE(face_up) << code;
            } else if (p <= 6) {
                EXPECT_TRUE(face_up) << code;
            } else if (top) {
                EXPECT_TRUE(face_up) << code;
            }
            // The widget found at the grip point must be the card itself, so no other picture
            // covers its visible strip.
            if (top || (p >= 7 && face_up)) {
                const QPoint at = box.mapTo(form->board, QPoint(10, 5));
                EXPECT_EQ(form->board->childAt(at), &box) << "card " << code << " is covered";
            }
        }
    }
}
