#include "support/GameFixture.h"
#include "ui/NamePrompt.h"

#include <QMenuBar>

// Start-up: level 1, both switches on, track 01 playing before the name box, the box
// before the window, and only the eight top cards answering the mouse.
class StartUpTest : public GameFixture {};

TEST_F(StartUpTest, StartsAtLevelOneWithMusicPlayingBeforeTheNameBox)
{
    dialogs.answers = {QStringLiteral("Оксана")};
    Start(false);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].title, "Tavernix");
    EXPECT_EQ(dialogs.inputs[0].prompt, NamePrompt());
    EXPECT_TRUE(dialogs.inputs[0].prompt.contains(QChar('\r')));
    EXPECT_EQ(dialogs.inputs[0].preset, "Name of the Player");
    EXPECT_EQ(dialogs.inputs[0].max_length, 50);
    EXPECT_EQ(form->Player_Name, "Оксана");
    EXPECT_EQ(form->Level, 1);
    EXPECT_TRUE(form->Sounds->Checked());
    EXPECT_TRUE(form->Music->Checked());
    EXPECT_EQ(media.log,
              (QStringList{"file:" + app_dir.path() + "/gamedata/music/01.mp3", "open", "play"}));
    EXPECT_EQ(form->playlist.Cur_Track, 1);
    EXPECT_EQ(SoundNames(), QStringList{"cards.wav"});
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_FALSE(form->Timer2.Enabled());
    EXPECT_EQ(form->Caption(), "Tavernix");
    EXPECT_FALSE(form->PicCard(0).Visible());
    EXPECT_FALSE(form->Image1->Visible());
    for (int i = 0; i <= 52; ++i)
        EXPECT_FALSE(form->ImgCards(i).Visible()) << i;
}

TEST_F(StartUpTest, BoardIsTheGreenClientAreaAtItsOwnSize)
{
    Start();
    EXPECT_EQ(form->board->size(), QSize(798, 552));
    EXPECT_EQ(form->board->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_GE(form->Height(), (552 + form->menuBar()->height()) * 15);
    const QImage shot = form->board->grab().toImage();
    EXPECT_EQ(shot.pixelColor(700, 500), QColor(0, 128, 0));  // bare cloth under the columns
}

// The first deal asks for the name; an empty, cancelled or unchanged answer is "Anonymous".
TEST_F(StartUpTest, NameBoxAnswers)
{
    const struct {
        std::optional<QString> answer;
        QString name;
    } cases[] = {
        {QString(), "Anonymous"},
        {std::nullopt, "Anonymous"},
        {QStringLiteral("Name of the Player"), "Anonymous"},
        {QStringLiteral(" "), " "},
        {QStringLiteral("  Taras  "), "  Taras  "},
        {QString(60, QChar('x')), QString(50, QChar('x'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or("<cancel>").toStdString());
        dialogs.answers = {c.answer};
        dialogs.inputs.clear();
        Start(false);
        EXPECT_EQ(form->Player_Name, c.name);
        form.reset();
    }
}

// Only the first deal after start-up asks, at every level, however many deals follow.
TEST_F(StartUpTest, LaterDealsNeverAskAgain)
{
    Start();
    form->Deal_Count = 32767;
    form->Two_New_Click();
    form->Three_New_Click();
    form->One_New_Click();
    EXPECT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_NE(form->Deal_Count, 1);
}

// A deal replaces any board: a won game's picture goes and the clock restarts from 0.
TEST_F(StartUpTest, DealHidesTheVictoryPictureAndRestartsTheClock)
{
    Start();
    for (int i = 0; i < 5; ++i)
        form->Timer1_Timer();
    EXPECT_FLOAT_EQ(form->Game_Time, 0.5f);
    form->Image1->SetVisible(true);
    form->Timer1.SetEnabled(false);
    form->One_New_Click();
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_EQ(form->Game_Time, 0.0f);
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_EQ(form->Found_List_1[0], 0);
}
