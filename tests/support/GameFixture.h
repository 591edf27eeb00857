#pragma once

#include "board/Form1.h"
#include "platform/Random.h"
#include "support/Fakes.h"
#include "support/ManualTicks.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// A real game window on fake services, with a gamedata folder of empty sound files so
// that every sound the game asks for exists.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window and runs the start-up (the name box answers from dialogs.answers).
    void Start(bool show = true);

    // A new deal from a known shuffle (no name box: that is the first deal's only).
    void Deal(std::uint32_t seed, int level = 1);

    // The pile and position of a card code, or {0, 0} when it is in no list.
    std::pair<int, int> Find(int code);
    // Each of the 52 codes stands in exactly one list, between 1 and its pile's count.
    void ExpectCardsConsistent();
    // Every card's picture box stands where its pile puts it (top-left corners, in twips).
    void ExpectPicturesInPlace();

    PictureBox& Card(int code);
    // The file name (without folder) of each sound played so far.
    QStringList SoundNames() const;

    QTemporaryDir app_dir;
    FakeDialogs dialogs;
    RecordingSound sound;
    FakeMedia media;
    FakeHttp http;
    RecordingOpener opener;
    Random random{12345};
    int end_process_calls = 0;
    ManualTicks ticks;
    // What drives the window's timers, set before Start: real time unless a test takes &ticks.
    TickSource* tick_source = nullptr;
    std::unique_ptr<Form1> form;
};
