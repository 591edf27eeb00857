/*
 * Sets up a real Form1 game window for tests and checks its state. SetUp creates an application
 * folder holding empty sound files; Start builds the window on the fixture's fake services and
 * runs its load step; Deal shuffles from a seed. Find, ExpectCardsConsistent and
 * ExpectPicturesInPlace then inspect the 13 piles through PileList and Pile_Count, whose lists are
 * used from index 1. TearDown destroys the window first.
 */
#include "support/GameFixture.h"

#include "model/CardCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void GameFixture::SetUp()
{
    ASSERT_TRUE(app_dir.isValid());
    // mkpath creates both nested folders in one call.
    QDir(app_dir.path()).mkpath(QStringLiteral("gamedata/sound"));
    for (const char* name : {"cards.wav", "click_B1.wav", "click_B2.wav", "win.wav"}) {
        QFile file(app_dir.path() + QStringLiteral("/gamedata/sound/") + QString::fromLatin1(name));
        // Opening for writing creates each file empty; QFile closes it when it leaves scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

// Destroys the window while the fakes and tick source it was given still exist.
void GameFixture::TearDown() { form.reset(); }

void GameFixture::Start(bool show)
{
    // The end-process hook only counts calls, so the test process keeps running.
    form = std::make_unique<Form1>(GameServices{
        dialogs, sound, media, http, opener, random, app_dir.path(),
        QStringLiteral("http://records.test/"), QStringLiteral("https://web.test/"),
        QStringLiteral("mail@web.test"), [this] { ++end_process_calls; }, tick_source});
    form->Form_Load();
    form->mmc1_status.SetEnabled(false);  // tests send the music notifications themselves
    if (show) {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
}

void GameFixture::Deal(std::uint32_t seed, int level)
{
    // Seeding the shared Random before New_Game makes the shuffle the same for the same seed and
    // level.
    random.Randomize(seed);
    form->ChooseLevel(level);
    form->New_Game();
}

std::pair<int, int> GameFixture::Find(int code)
{
    // Piles run from 1 to 13 and positions from 1, so {0, 0} is never a real place.
    for (int p = 1; p <= 13; ++p) {
        auto list = form->PileList(p);
        for (int i = 1; i <= form->Pile_Count[p]; ++i)
            if (list[static_cast<std::size_t>(i)] == code)
                return {p, i};
    }
    return {0, 0};
}

void GameFixture::ExpectCardsConsistent()
{
    std::map<int, int> seen;
    for (int p = 1; p <= 13; ++p) {
        auto list = form->PileList(p);
        const int count = form->Pile_Count[p];
        ASSERT_GE(count, 0) << "pile " << p;
        // Index 0 of each list is unused, so the count must stay below the list's size.
        ASSERT_LT(count, static_cast<int>(list.size())) << "pile " << p;
        // Entries above the count must be 0, so a card left in a stale slot is caught.
        for (int i = 1; i < static_cast<int>(list.size()); ++i) {
            const int code = list[static_cast<std::size_t>(i)];
            if (i <= count) {
                EXPECT_NE(code, 0) << "pile " << p << " entry " << i;
                ++seen[code];
            } else {
                EXPECT_EQ(code, 0) << "pile " << p << " entry " << i << " above the count";
            }
        }
    }
    // Codes are suit times 100 plus rank, e.g. suit 2, rank 13 is 213; each must appear once.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            EXPECT_EQ(seen[suit * 100 + rank], 1) << "card " << suit * 100 + rank;
    // The lookups above insert all 52 valid codes, so a larger size means some other code was in a
    // list.
    EXPECT_EQ(seen.size(), 52u);
}

void GameFixture::ExpectPicturesInPlace()
{
    for (int p = 1; p <= 13; ++p) {
        auto list = form->PileList(p);
        float previous_top = -1;
        for (int i = 1; i <= form->Pile_Count[p]; ++i) {
            const int code = list[static_cast<std::size_t>(i)];
            const PictureBox& card = Card(code);
            const bool top = i == form->Pile_Count[p];
            EXPECT_TRUE(card.Visible()) << code;
            if (p == 1) {
                // Pile 1 fans to the right from 400 twips in 30-twip steps, e.g. the third card at
                // 460; only its top card is enabled.
                EXPECT_EQ(card.Left(), 400.0f + 30.0f * static_cast<float>(i - 1)) << code;
                EXPECT_EQ(card.Top(), 400.0f) << code;
                EXPECT_EQ(card.Enabled(), top) << code;
            } else if (p == 2) {
                EXPECT_EQ(card.Left(), 2800.0f) << code;
                EXPECT_EQ(card.Top(), 400.0f) << code;
            } else if (p <= 6) {
                // Piles 3 to 6 stack on their slot, and none of their cards is enabled.
                EXPECT_EQ(card.Left(), static_cast<float>(form->Slot_X[p])) << code;
                EXPECT_EQ(card.Top(), static_cast<float>(form->Slot_Y[p])) << code;
                EXPECT_FALSE(card.Enabled()) << code;
            } else {
                EXPECT_EQ(card.Left(), static_cast<float>(form->Slot_X[p])) << code;
                // Piles 7 to 13 cascade downward: each card must sit lower than the one beneath
                // it, and the top card must be enabled.
                EXPECT_GT(card.Top(), previous_top) << code;
                previous_top = card.Top();
                if (top) {
                    EXPECT_TRUE(card.Enabled()) << code;
                }
            }
        }
    }
}

PictureBox& GameFixture::Card(int code) { return form->PicCard(PictureOf(code)); }

QStringList GameFixture::SoundNames() const
{
    QStringList names;
    for (const QString& path : sound.played)
        names << QFileInfo(path).fileName();
    return names;
}
