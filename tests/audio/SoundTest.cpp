#include "support/GameFixture.h"
#include "support/WindowMouse.h"

// Every effect goes through Play_Sound: it plays only an existing file while Sounds is checked.
class SoundTest : public GameFixture {
protected:
    // Plays what each game event sounds like and returns the file names heard.
    QStringList HearEvents()
    {
        sound.played.clear();
        form->One_New_Click();  // the deal
        WindowMouse mouse(*form);
        for (int i = 0; i < 24; ++i) {  // the stock turned out
            PictureBox& top = Card(form->Stock_List[static_cast<std::size_t>(form->Pile_Count[1])]);
            mouse.Press(mouse.At(top), Qt::RightButton);
            mouse.Release(mouse.At(top), Qt::RightButton);
        }
        mouse.Press(mouse.At(form->PicInterface(0)), Qt::RightButton);
        mouse.Release(mouse.At(form->PicInterface(0)), Qt::RightButton);
        return SoundNames();
    }
};

TEST_F(SoundTest, EventsPlayTheirFiles)
{
    Start();
    const QStringList heard = HearEvents();
    QStringList expected{"cards.wav"};
    for (int i = 0; i < 24; ++i)
        expected << "click_B2.wav";
    expected << "cards.wav";
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(form->Pile_Count[1], 24);  // the waste went back

    // A drop sounds, accepted or refused.
    sound.played.clear();
    WindowMouse mouse(*form);
    mouse.Drag(Card(form->Column_List_1[1]), {0, 200});
    EXPECT_EQ(SoundNames(), QStringList{"click_B1.wav"});
}

TEST_F(SoundTest, SoundsOffSilencesEffectsButNotMusic)
{
    Start();
    form->Sounds->Click();
    EXPECT_FALSE(form->Sounds->Checked());
    media.log.clear();
    EXPECT_TRUE(HearEvents().isEmpty());
    EXPECT_TRUE(media.log.isEmpty());  // the music was not touched
    form->Sounds->Click();
    EXPECT_TRUE(form->Sounds->Checked());
    EXPECT_FALSE(HearEvents().isEmpty());
}

TEST_F(SoundTest, MissingFileIsSkippedSilently)
{
    Start();
    QFile::remove(app_dir.path() + "/gamedata/sound/click_B2.wav");
    QStringList expected{"cards.wav", "cards.wav"};
    EXPECT_EQ(HearEvents(), expected);
    // A folder in place of a file does not count either.
    QDir(app_dir.path()).mkpath("gamedata/sound/click_B2.wav");
    EXPECT_EQ(HearEvents(), expected);
}
