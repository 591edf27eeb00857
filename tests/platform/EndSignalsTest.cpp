#include "platform/EndSignals.h"

#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

// A logout, a shutdown or Ctrl+C reaches the game as one call on its event loop.
TEST(EndSignals, EachSignalBecomesOneCallOnTheEventLoopThenTheDefaultIsBack)
{
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        int calls = 0;
        {
            const EndSignals end([&] { ++calls; });
            ASSERT_TRUE(end.Installed());
            ASSERT_EQ(raise(signal), 0);
            EXPECT_EQ(calls, 0) << "called inside the signal handler";
            EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
            EXPECT_EQ(calls, 1);
            // A second signal would end the process at once.
            struct sigaction now = {};
            sigaction(signal, nullptr, &now);
            EXPECT_EQ(now.sa_handler, SIG_DFL);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
    }
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);  // put back when the watcher goes
}
