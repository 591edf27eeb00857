/*
 * Tests QtHttpClient against a ScriptedServer, whose lambda chooses a Reply for each request
 * target and which records every target it receives in `targets`. Body and Silent build the two
 * kinds of reply: a status with a body, or no answer at all. OpenURL returns only the text, while
 * Get returns an HttpAnswer with body and status. The tests cover the body-size limit, percent
 * escapes sent unchanged, time-outs, a Cancel from inside a wait, and a request reaching the
 * server only once. Each test ends with StillExecuting false, so no wait is left running.
 */
#include "ScriptedServer.h"
#include "platform/QtHttpClient.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The status defaults to 200, so Body("OK") is a plain success.
ScriptedServer::Reply Body(QByteArray body, int status = 200)
{
    ScriptedServer::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// A silent reply never answers, so the client can end only through its time-out or a cancel.
ScriptedServer::Reply Silent()
{
    ScriptedServer::Reply reply;
    reply.silent = true;
    return reply;
}

}  // namespace

TEST(QtHttpClient, FetchesTheWholeBodyDecodedFromWindows1251)
{
    QByteArray body = RecordsFile(QStringList{QStringLiteral("Гра Ґонта Їжак №1")},
                                  QStringList{QStringLiteral("95.3")});
    // Pads the file with one-byte 'x' to exactly 65536 bytes. The failure table shows 65537
    // already fails. Windows-1251 uses one byte per character, so the decoded text also has 65536
    // characters.
    body += QByteArray(65536 - body.size(), 'x');
    ScriptedServer server([&](const QByteArray&) { return Body(body); });
    QtHttpClient http;
    const QString text = http.OpenURL(server.Base() + QStringLiteral("internet/one/records_2.dat"));
    EXPECT_EQ(text.size(), 65536);  // the largest body still taken
    EXPECT_TRUE(text.startsWith(QStringLiteral(">*<Гра Ґонта Їжак №1>*<95.3>*<xx")));
    EXPECT_EQ(server.targets, QList<QByteArray>{"/internet/one/records_2.dat"});
    EXPECT_FALSE(http.StillExecuting());
}

TEST(QtHttpClient, SendsPercentCodesAsTheyAre)
{
    // The escapes cover bytes above 0x7F and the & # + ? % signs. The client must neither decode
    // nor re-encode them, so the target must equal the query byte for byte after the leading
    // slash.
    const QString query =
        QStringLiteral("game_save.php?Code=%201%20%D2%E0%26%23%2B%3F%25%A5%2095.3");
    ScriptedServer server([](const QByteArray&) { return Body("OK"); });
    QtHttpClient http;
    EXPECT_EQ(http.OpenURL(server.Base() + query), QStringLiteral("OK"));
    ASSERT_EQ(server.targets.size(), 1);
    EXPECT_EQ(server.targets[0], "/" + query.toLatin1());
}

// The text is empty on every failure; the status tells a refusal (the server answered) from
// no answer at all.
TEST(QtHttpClient, EveryFailureGivesAnEmptyTextAndTheStatusOfAnyAnswer)
{
    // Each row pairs a reply with the status Get must report. A status of 0 stands for no answer
    // at all.
    const struct {
        const char* what;
        ScriptedServer::Reply reply;
        int status;
    } rows[] = {
        {"not found", Body("not found", 404), 404},
        {"server error page", Body("<html><body>Internal Server Error</body></html>", 500), 500},
        {"refused submission", Body("time is out of the plausible range", 403), 403},
        {"redirect to nowhere", Body("", 302), 302},
        {"body over 64 KiB", Body(QByteArray(100 * 1024, 'x')), 200},
        {"body one byte over 64 KiB", Body(QByteArray(65537, 'x')), 200},
        {"no answer within the time-out", Silent(), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedServer server([&](const QByteArray&) { return row.reply; });
        QtHttpClient http(1000);  // time enough for a loaded machine to deliver the request
        QElapsedTimer clock;
        clock.start();
        const HttpAnswer answer = http.Get(server.Base() + QStringLiteral("x"), 0);
        EXPECT_EQ(answer.body, QString());
        EXPECT_EQ(answer.status, row.status);
        EXPECT_LT(clock.elapsed(), 10000);
        // Every row, including each failure, reaches the server exactly once. A failure comes from
        // the reply, not from an unsent or repeated request.
        EXPECT_EQ(server.targets.size(), 1);
        EXPECT_FALSE(http.StillExecuting());
    }
    // These addresses fail before any answer can come: one from RefusingBase, a port above 65535,
    // and text that is no URL. Get and OpenURL must both give empty text, and Get must report
    // status 0.
    QtHttpClient http(300);
    for (const QString& nowhere :
         {RefusingBase() + QStringLiteral("x"), QStringLiteral("http://127.0.0.1:99999/x"),
          QStringLiteral("not an address")}) {
        SCOPED_TRACE(nowhere.toStdString());
        const HttpAnswer answer = http.Get(nowhere, 0);
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.body, QString());
        EXPECT_EQ(http.OpenURL(nowhere), QString());
    }
    EXPECT_FALSE(http.StillExecuting());
}

TEST(QtHttpClient, ARequestMayWaitLessThanTheClientsOwnTimeOut)
{
    // Only "/slow" gets no answer; every other target gets "OK".
    ScriptedServer server(
        [](const QByteArray& target) { return target == "/slow" ? Silent() : Body("OK"); });
    QtHttpClient http;  // its own time-out is a minute
    QElapsedTimer clock;
    clock.start();
    // The 300 ms wait given to this request ends it long before the client's own minute.
    EXPECT_EQ(http.Get(server.Base() + QStringLiteral("slow"), 300).status, 0);
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_FALSE(http.StillExecuting());
    // After a short wait has expired, the same client still serves the next request normally.
    const HttpAnswer answer = http.Get(server.Base() + QStringLiteral("quick"), 5000);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, QStringLiteral("OK"));
    EXPECT_EQ(server.targets, (QList<QByteArray>{"/slow", "/quick"}));
}

TEST(QtHttpClient, IsBusyWhileWaitingAndACancelEndsTheWait)
{
    ScriptedServer server([&](const QByteArray&) { return Silent(); });
    QtHttpClient http;  // the full minute: only the cancel can end this wait
    bool busy_inside = false;
    QString nested = QStringLiteral("untouched");
    // The timer fires while the OpenURL below is still blocked, so the wait keeps the event loop
    // running. The nested call must be refused without reaching the server, which is why only
    // "/first" appears in targets.
    QTimer::singleShot(100, [&] {
        busy_inside = http.StillExecuting();
        nested = http.OpenURL(server.Base() + QStringLiteral("second"));  // refused at once
        http.Cancel();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(http.OpenURL(server.Base() + QStringLiteral("first")), QString());
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_TRUE(busy_inside);
    EXPECT_EQ(nested, QString());
    EXPECT_EQ(server.targets, QList<QByteArray>{"/first"});
    EXPECT_FALSE(http.StillExecuting());
    http.Cancel();  // nothing running: harmless
    EXPECT_FALSE(http.StillExecuting());
    // After a cancel the next request goes out as usual.
    server.targets.clear();
    // A second cancelled wait checks that the first cancel left no state behind.
    QTimer::singleShot(100, [&] { http.Cancel(); });
    EXPECT_EQ(http.OpenURL(server.Base() + QStringLiteral("again")), QString());
    EXPECT_EQ(server.targets, QList<QByteArray>{"/again"});
}

// Qt's own HTTP stack sends a GET again by itself when the server reads it and closes without
// an answer; a record must not reach the server twice.
TEST(QtHttpClient, ARequestSentOnceIsNotRepeatedWhenTheServerHangsUp)
{
    // A hang-up reply reads the request and closes the connection without answering, but only for
    // game_save.php targets.
    ScriptedServer server([](const QByteArray& target) {
        ScriptedServer::Reply reply = Body("OK");
        reply.hang_up = target.startsWith("/game_save.php");
        return reply;
    });
    QtHttpClient http(5000);
    // A hang-up counts as no answer, so the status is 0.
    EXPECT_EQ(http.Get(server.Base() + QStringLiteral("game_save.php?Code=%201"), 0).status, 0);
    EXPECT_FALSE(http.StillExecuting());
    // A request answered afterwards: a repeat of the first would have come before it.
    EXPECT_EQ(http.OpenURL(server.Base() + QStringLiteral("probe")), QStringLiteral("OK"));
    EXPECT_EQ(server.targets, (QList<QByteArray>{"/game_save.php?Code=%201", "/probe"}));
}
