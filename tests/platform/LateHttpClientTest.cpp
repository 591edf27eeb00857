#include "platform/LateHttpClient.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

// The client is made on the first request, once, and everything goes to it from then on: the
// address, the time-out and the whole answer, a refusal's status too.
TEST(LateHttpClient, MakesItsClientOnTheFirstRequest)
{
    int made = 0;
    FakeHttp* client = nullptr;  // owned by the late client
    LateHttpClient http([&]() -> std::unique_ptr<HttpClient> {
        ++made;
        auto fake = std::make_unique<FakeHttp>();
        fake->reply = [](const QString& url) {
            return url.endsWith('b') ? Answer(QString(), 403)
                                     : Answer(QStringLiteral("body of ") + url);
        };
        client = fake.get();
        return fake;
    });
    EXPECT_FALSE(http.StillExecuting());
    http.Cancel();
    EXPECT_EQ(made, 0);

    const HttpAnswer first = http.Get(QStringLiteral("http://records.test/a"), 2500);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "body of http://records.test/a");
    const HttpAnswer refused = http.Get(QStringLiteral("http://records.test/b"), 7000);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body, QString());
    EXPECT_EQ(http.OpenURL(QStringLiteral("http://records.test/c")),
              "body of http://records.test/c");
    ASSERT_EQ(made, 1);
    EXPECT_EQ(client->requested, (QStringList{"http://records.test/a", "http://records.test/b",
                                              "http://records.test/c"}));
    EXPECT_EQ(client->waits, (std::vector<int>{2500, 7000, HttpClient::kOwnTimeout}));
    client->busy = true;
    EXPECT_TRUE(http.StillExecuting());
    http.Cancel();
    EXPECT_EQ(client->cancels, 1);
}

// A module that cannot be loaded fails each request as an unreachable server does (no answer
// at all), and is tried again on the next one.
TEST(LateHttpClient, WithoutAClientEveryRequestGetsNoAnswer)
{
    int tries = 0;
    LateHttpClient http([&tries]() -> std::unique_ptr<HttpClient> {
        ++tries;
        return nullptr;
    });
    const HttpAnswer answer = http.Get(QStringLiteral("http://records.test/a"), 2500);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.body, QString());
    EXPECT_EQ(http.OpenURL(QStringLiteral("http://records.test/a")), QString());
    EXPECT_FALSE(http.StillExecuting());
    http.Cancel();
    EXPECT_EQ(tries, 2);
}
