/*
 * Each test clears the fake media log and played sounds after Start, so the expectations compare
 * only what leaving does; the fixture's end_process_calls counter shows how many times the end of
 * the process was asked for.
 */
#include "records/Form3.h"
#include "support/GameFixture.h"

// Leaving: the music closes, the click sounds, the windows close and the process ends,
// once, whether by the menu or by the window's close box.
class ExitTest : public GameFixture {};

TEST_F(ExitTest, ExitItemClosesMusicClicksClosesWindowsAndEnds)
{
    Start();
    Form3& records = form->RecordsWindow();
    records.show();
    media.log.clear();
    sound.played.clear();
    form->Exit->Click();
    EXPECT_EQ(media.log, QStringList{"close"});
    EXPECT_EQ(SoundNames(), QStringList{"click_B1.wav"});
    EXPECT_FALSE(records.isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(end_process_calls, 1);
}

TEST_F(ExitTest, CloseBoxLeavesTheSameWayAndOnlyOnce)
{
    Start();
    media.log.clear();
    sound.played.clear();
    // Closing twice and then calling Exit_Click checks that repeats add no second close, click or
    // end.
    form->close();
    form->close();
    form->Exit_Click();
    EXPECT_EQ(media.log, QStringList{"close"});
    EXPECT_EQ(SoundNames(), QStringList{"click_B1.wav"});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(end_process_calls, 1);
}

TEST_F(ExitTest, WithSoundsOffOrClickMissingLeavingIsSilent)
{
    Start();
    form->Sounds->Click();
    sound.played.clear();
    form->Exit->Click();
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(end_process_calls, 1);

    // A fresh window built after the click file is removed starts without that sound; the
    // fixture's counter keeps its count across windows, so it reaches 2.
    form.reset();
    QFile::remove(app_dir.path() + "/gamedata/sound/click_B1.wav");
    Start();
    sound.played.clear();
    form->Exit->Click();
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(end_process_calls, 2);
}
