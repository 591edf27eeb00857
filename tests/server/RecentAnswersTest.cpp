/*
 * Checks the cache that repeats an earlier submission outcome. Remember stores an outcome under a
 * client and record pair with its time, and Find returns a pointer to that outcome while less than
 * a minute has passed since it was first remembered, and null otherwise. A capacity given to the
 * constructor bounds how many entries are held.
 */
#include "core/RecentAnswers.h"

#include "Basics.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

using namespace std::chrono_literals;
// An outcome that was not stored, to show that Find gives back whatever status and message was
// remembered.
const SubmitOutcome kWrong{SubmitStatus::Invalid, "level must be 1 to 3"};

TEST(RecentAnswers, RepeatsAnAnswerForAMinutePerClientAndRecord)
{
    RecentAnswers answers(10);
    EXPECT_EQ(answers.Find("1.1.1.1", "rec", kT0), nullptr);
    answers.Remember("1.1.1.1", "rec", kStored, kT0);
    answers.Remember("1.1.1.1", "bad", kWrong, kT0 + 1s);

    ASSERT_NE(answers.Find("1.1.1.1", "rec", kT0 + 59s), nullptr);
    EXPECT_EQ(*answers.Find("1.1.1.1", "rec", kT0 + 59s), kStored);
    EXPECT_EQ(*answers.Find("1.1.1.1", "bad", kT0 + 59s), kWrong);
    EXPECT_EQ(answers.Find("2.2.2.2", "rec", kT0 + 59s), nullptr);  // another client
    EXPECT_EQ(answers.Find("1.1.1.1", "rec2", kT0 + 59s), nullptr);
    // The pair is not just glued together.
    EXPECT_EQ(answers.Find("1.1.1.1r", "ec", kT0 + 59s), nullptr);

    // Expiry falls exactly at sixty seconds: "rec", remembered at kT0, is gone at kT0 + 60s, while
    // "bad", remembered at kT0 + 1s, lasts until kT0 + 61s.
    EXPECT_EQ(answers.Find("1.1.1.1", "rec", kT0 + 60s), nullptr);  // a minute after the first
    EXPECT_NE(answers.Find("1.1.1.1", "bad", kT0 + 60s), nullptr);
    EXPECT_EQ(answers.Find("1.1.1.1", "bad", kT0 + 61s), nullptr);
}

TEST(RecentAnswers, TheFirstAnswerStands)
{
    RecentAnswers answers(10);
    answers.Remember("c", "rec", kStored, kT0);
    // The second Remember for the same pair neither replaces the outcome nor restarts its minute.
    answers.Remember("c", "rec", kWrong, kT0 + 30s);
    EXPECT_EQ(*answers.Find("c", "rec", kT0 + 30s), kStored);
    EXPECT_EQ(answers.Find("c", "rec", kT0 + 60s), nullptr);  // the minute runs from the first
}

TEST(RecentAnswers, ForgetsTheOldestPastItsCapacity)
{
    // With capacity 3 and five entries one second apart, rec0 and rec1 are dropped as the oldest,
    // and rec2 to rec4 stay.
    RecentAnswers answers(3);
    for (int i = 0; i < 5; ++i) {
        answers.Remember("c", "rec" + std::to_string(i), kStored, kT0 + std::chrono::seconds(i));
    }
    EXPECT_EQ(answers.Find("c", "rec0", kT0 + 5s), nullptr);
    EXPECT_EQ(answers.Find("c", "rec1", kT0 + 5s), nullptr);
    for (int i = 2; i < 5; ++i) {
        EXPECT_NE(answers.Find("c", "rec" + std::to_string(i), kT0 + 5s), nullptr) << i;
    }
}

}  // namespace
}  // namespace tavernix::records
