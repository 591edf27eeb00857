/*
 * Checks that the callback given to an AfterFirstExpose does not run while only a hidden widget
 * exists, runs after the first shown window is exposed, and then never runs again, whether another
 * window shows or the first is hidden and shown again.
 */
#include "platform/AfterFirstExpose.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(AfterFirstExpose, RunsOnceAfterTheFirstWindowShows)
{
    int calls = 0;
    const AfterFirstExpose after([&calls] { ++calls; });
    QWidget hidden;
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);

    QWidget first;
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ASSERT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, 60000));

    QWidget second;
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    first.hide();
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}
