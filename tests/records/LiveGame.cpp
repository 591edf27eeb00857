/*
 * Builds a real Form1 window for tests against a records server and drives it through WindowMouse,
 * which sends real window mouse events. The constructor fills a temporary app directory, queues
 * the player's name, loads the form and waits until it is exposed. PrepareLastMove and
 * DragLastKing set up and play a winning drag. PlayMoves replays a move list and checks each move
 * against the form's own log. WhileRecordsOpen polls for the records window while a menu command
 * runs. CardBox maps a card code to its picture: (code / 100 − 1) * 13 + code % 100.
 */
#include "LiveGame.h"

#include "TableLayout.h"
#include "support/WindowMouse.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <cmath>

// The form holds references to these members. They are declared before `form`, so they are
// destroyed after it.
LiveGame::LiveGame(const QString& base, int timeout_ms, const QString& player) : http(timeout_ms)
{
    QDir(app_dir.path()).mkpath(QStringLiteral("gamedata/sound"));
    for (const char* name : {"cards.wav", "click_B1.wav", "click_B2.wav", "win.wav"}) {
        QFile file(app_dir.path() + QStringLiteral("/gamedata/sound/") + QString::fromLatin1(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Queued before the form exists, so the answer is ready for the form's first name prompt.
    dialogs.answers.push_back(player);
    form = std::make_unique<Form1>(
        GameServices{dialogs, sound, media, http, opener, random, app_dir.path(), base,
                     QStringLiteral("https://web.test/"), QStringLiteral("mail@web.test"), [] {}});
    form->Form_Load();
    form->mmc1_status.SetEnabled(false);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

LiveGame::~LiveGame() = default;

void PrepareLastMove(Form1& form, float time)
{
    Layout layout;
    // Three foundations are complete and the fourth lacks only its King. Code 413 maps to picture
    // (4 − 1) * 13 + 13 = 52, the one DragLastKing carries.
    layout.foundations = {13, 13, 13, 12};
    layout.columns[0].up = {413};
    layout.stock_from_leftovers = false;
    EXPECT_TRUE(LayOutTable(form, layout));
    form.ShowOutcome(form.TakeOutcome());
    // The stopped timer keeps Game_Time exactly at `time` until the win reads it.
    form.Timer1.SetEnabled(false);
    form.Game_Time = time;
}

void DragLastKing(Form1& form)
{
    const PictureBox& king = form.PicCard(52);
    // Slot and card positions are in units of 15 per pixel, so each difference divided by 15 gives
    // the drag in pixels.
    const QPoint by((form.Slot_X[6] - static_cast<int>(king.Left())) / 15,
                    (form.Slot_Y[6] - static_cast<int>(king.Top())) / 15);
    WindowMouse(form).Drag(king, by);
}

namespace {

void RightClick(Form1& form, const QWidget& box)
{
    WindowMouse mouse(form);
    const QPoint at = mouse.At(box);
    mouse.Press(at, Qt::RightButton);
    mouse.Release(at, Qt::RightButton);
}

PictureBox& CardBox(Form1& form, int code)
{
    return form.PicCard((code / 100 - 1) * 13 + code % 100);
}

// The first of the `count` cards on top of `pile`, carried by its visible corner until it
// lies over pile `to`: on a foundation's slot, or just below a column's top card.
void DragCards(Form1& form, int pile, int count, int to)
{
    const auto from = static_cast<std::size_t>(pile);
    // PileList counts from 1 at the bottom. With 5 cards and count 2, the index is 5 − 2 + 1 = 4,
    // the lower of the two top cards.
    const int code =
        form.PileList(pile)[static_cast<std::size_t>(form.Pile_Count[from] - count + 1)];
    const PictureBox& card = CardBox(form, code);
    const auto target = static_cast<std::size_t>(to);
    const auto left = static_cast<float>(form.Slot_X[target]);
    // Piles up to 6 take the slot itself. Higher piles take a point 200 units (about 13 pixels)
    // lower.
    const auto top = static_cast<float>(form.Slot_Y[target] + (to <= 6 ? 0 : 200));
    const QPoint by(static_cast<int>(std::lround((left - card.Left()) / 15)),
                    static_cast<int>(std::lround((top - card.Top()) / 15)));
    // The card is grabbed at (10, 5), inside its visible corner, so the press lands on this card
    // rather than one lying over it.
    WindowMouse(form).Drag(card, by, QPoint(10, 5));
}

}  // namespace

::testing::AssertionResult PlayMoves(Form1& form, std::span<const MoveEntry> moves)
{
    for (std::size_t n = 0; n < moves.size() && !form.Finishing(); ++n) {
        const MoveEntry& move = moves[n];
        // The log size before the action locates the entry this move appends.
        const std::size_t logged = form.Moves().size();
        switch (move.kind) {
        case MoveEntry::Kind::Turn:
            // Pile_Count[1] indexes Stock_List, so the right click lands on the stock's top card.
            RightClick(
                form, CardBox(form, form.Stock_List[static_cast<std::size_t>(form.Pile_Count[1])]));
            break;
        case MoveEntry::Kind::Back: RightClick(form, form.PicInterface(0)); break;
        case MoveEntry::Kind::Cards: DragCards(form, move.from, move.count, move.to); break;
        }
        // The logged clock is not compared: the given move's tenths are copied over it.
        MoveEntry played = form.Moves().size() > logged ? form.Moves()[logged] : MoveEntry{};
        played.tenths = move.tenths;
        // Once the game finishes by itself, its own moves may follow at once.
        const std::size_t now = form.Moves().size();
        // Exactly one new entry is required. More are allowed only once Finishing has started,
        // because the automatic moves follow at once.
        if (now <= logged || (now != logged + 1 && !form.Finishing()) || played != move)
            return ::testing::AssertionFailure()
                   << "move " << n + 1 << " of " << moves.size() << " was not played as given";
    }
    return ::testing::AssertionSuccess();
}

void ClickWindow(QWidget& window, QPoint at)
{
    WindowMouse mouse(window);
    mouse.Press(at);
    mouse.Release(at);
}

bool WhileRecordsOpen(Form1& form, const std::function<void()>& open,
                      const std::function<void(Form3&)>& inspect,
                      const std::function<void(Form3&)>& close)
{
    Form3& form3 = form.RecordsWindow();
    bool shown = false;
    QTimer probe;
    probe.setInterval(5);
    // The probe can only run while open() is still executing if open runs the event loop. If the
    // window never appears, shown stays false.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!form3.isVisible() || shown)
            return;
        shown = true;
        probe.stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form3));
        inspect(form3);
        if (close)
            close(form3);
        else
            ClickWindow(form3, QPoint(540, 330));
        EXPECT_FALSE(form3.isVisible()) << "the click did not close the records window";
        form3.hide();  // never leave the test waiting on a window that stayed open
    });
    probe.start();
    open();
    return shown;
}
