/*
 * Sends keys to the game window through its window handle and checks the results. F2 deals again
 * at the current level and shows the shortcut only on that level's New item. F1 opens the rules
 * window. Ctrl+Q leaves the game. Keys with no command change nothing. Each test calls StartActive
 * first, because the key clicks go to the window system's handle.
 */
#include "support/GameFixture.h"
#include "ui/Form4.h"

#include <QTimer>

// The keys of the menu commands, pressed on the game's window as a player would.
class KeysTest : public GameFixture {
protected:
    // Waits until the window is active, so the key clicks that follow reach it and not another
    // window.
    void StartActive()
    {
        Start();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form->windowHandle(), static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(KeysTest, F2DealsAgainAtTheLevelBeingPlayed)
{
    StartActive();
    // Each case points at a Form1 member, so one loop can click a different New item before
    // pressing F2.
    const struct {
        MenuItem* Form1::*item;  // the New item that chose the level, null: as started
        int level;
    } cases[] = {{nullptr, 1}, {&Form1::Three_New, 3}, {&Form1::Two_New, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.item)
            ((*form).*c.item)->Click();
        const auto stock = form->Stock_List;
        const int deals = form->Deal_Count;
        // A running clock and an enabled Timer2 are set up here, so the checks after F2 can show
        // that the deal reset both.
        form->Game_Time = 12.5f;
        form->Timer2.SetEnabled(true);  // a celebration ends too, as with the menu
        sound.played.clear();
        Press(Qt::Key_F2);
        EXPECT_EQ(form->Deal_Count, deals + 1);
        EXPECT_EQ(form->Level, c.level);
        EXPECT_EQ(form->Game_Time, 0.0f);
        EXPECT_FALSE(form->Timer2.Enabled());
        EXPECT_NE(form->Stock_List, stock);
        EXPECT_EQ(SoundNames(), QStringList{QStringLiteral("cards.wav")});
        // The key shows on that level's item only.
        const MenuItem* items[] = {form->One_New, form->Two_New, form->Three_New};
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(items[level - 1]->Action()->shortcut(),
                      level == c.level ? QKeySequence(Qt::Key_F2) : QKeySequence());
    }
    EXPECT_EQ(dialogs.inputs.size(), 1u);  // the name is asked at start-up only
}

TEST_F(KeysTest, F1ShowsTheRules)
{
    StartActive();
    bool shown = false;
    // The check is queued before the key press and runs when the event loop next turns, while the
    // rules window may be open; it waits for the window to be exposed, then hides it so the test
    // can go on.
    QTimer::singleShot(0, form.get(), [&] {
        Form4& rules = form->RulesWindow();
        shown = QTest::qWaitForWindowExposed(&rules);
        rules.hide();
    });
    Press(Qt::Key_F1);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form->RulesWindow().isVisible());
    EXPECT_TRUE(form->Timer1.Enabled());  // the game goes on
}

TEST_F(KeysTest, CtrlQLeavesAsTheMenuDoes)
{
    StartActive();
    media.log.clear();
    sound.played.clear();
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(media.log, QStringList{"close"});
    EXPECT_EQ(SoundNames(), QStringList{"click_B1.wav"});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(end_process_calls, 1);
}

TEST_F(KeysTest, KeysWithoutACommandChangeNothing)
{
    StartActive();
    const auto stock = form->Stock_List;
    const int deals = form->Deal_Count;
    // Q without Ctrl is here on purpose, so only the Ctrl combination leaves.
    for (int key : {Qt::Key_Escape, Qt::Key_F3, Qt::Key_Q, Qt::Key_Return})
        Press(key);
    EXPECT_EQ(form->Deal_Count, deals);
    EXPECT_EQ(form->Stock_List, stock);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(end_process_calls, 0);
}
