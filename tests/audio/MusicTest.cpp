#include "support/GameFixture.h"

#include <set>

// The playlist: track 01 first, then random other tracks, never the same twice in a row.
class MusicTest : public GameFixture {
protected:
    int TrackOf(const QString& file) const { return file.right(6).left(2).toInt(); }
};

TEST_F(MusicTest, TrackEndStartsAnotherTrackNeverTheSame)
{
    Start();
    EXPECT_EQ(TrackOf(media.file), 1);
    int previous = 1;
    std::set<int> seen{1};
    for (int i = 0; i < 300; ++i) {
        media.log.clear();
        media.position = media.length;  // the track has played to its end
        form->MMC1_StatusUpdate();
        ASSERT_EQ(media.log.size(), 5) << media.log.join(",").toStdString();
        EXPECT_EQ(media.log[0], "stop");
        EXPECT_EQ(media.log[1], "close");
        EXPECT_TRUE(media.log[2].startsWith("file:" + app_dir.path() + "/gamedata/music/"));
        EXPECT_EQ(media.log[3].toLower(), "open");
        EXPECT_EQ(media.log[4].toLower(), "play");
        const int track = TrackOf(media.file);
        EXPECT_GE(track, 1);
        EXPECT_LE(track, 11);
        EXPECT_NE(track, previous);
        EXPECT_EQ(form->playlist.Cur_Track, track);
        previous = track;
        seen.insert(track);
    }
    EXPECT_EQ(seen.size(), 11u);
}

TEST_F(MusicTest, NothingChangesMidTrackOrWhileMusicIsOff)
{
    Start();
    media.log.clear();
    media.position = 1000;
    form->MMC1_StatusUpdate();
    EXPECT_TRUE(media.log.isEmpty());

    form->Music->Click();
    EXPECT_FALSE(form->Music->Checked());
    EXPECT_EQ(media.log, QStringList{"stop"});
    media.position = media.length;
    for (int i = 0; i < 100; ++i)
        form->MMC1_StatusUpdate();
    form->Music_Change();
    EXPECT_EQ(media.log, QStringList{"stop"});

    // Switched on again, the same track goes on from where it stopped.
    media.position = 1000;
    form->Music->Click();
    EXPECT_EQ(media.log, (QStringList{"stop", "play"}));
    EXPECT_EQ(TrackOf(media.file), 1);
}

// A track that cannot be played reports 0 for both; the next notification moves on,
// one change per notification, so missing files never make a busy loop.
TEST_F(MusicTest, UnplayableTrackMovesOnAtTheNextNotification)
{
    Start();
    media.position = 0;
    media.length = 0;
    for (int i = 1; i <= 3; ++i) {
        form->MMC1_StatusUpdate();
        EXPECT_EQ(media.log.count("close"), i);
    }
}

TEST_F(MusicTest, EffectsAndMusicSwitchIndependently)
{
    Start();
    form->Music->Click();
    sound.played.clear();
    form->One_New_Click();
    EXPECT_EQ(SoundNames(), QStringList{"cards.wav"});
    form->Sounds->Click();
    media.log.clear();
    form->Music->Click();
    EXPECT_EQ(media.log, QStringList{"play"});
}
