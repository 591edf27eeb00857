#include "platform/LateHttpClient.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

// The client is made on the first request, once, and everything goes to it from then on.
TEST(LateHttpClient, MakesItsClientOnTheFirstRequest)
{
    int made = 0;
    FakeHttp* client = nullptr;  // owned by the late client
    LateHttpClient http([&]() -> std::unique_ptr<HttpClient> {
        ++made;
        auto fake = std::make_unique<FakeHttp>();
        fake->reply = [](const QString& url) { return QStringLiteral("body of ") + url; };
        client = fake.get();
        return fake;
    });
    EXPECT_FALSE(http.StillExecuting());
    http.Cancel();
    EXPECT_EQ(made, 0);

    EXPECT_EQ(http.OpenURL(QStringLiteral("http://records.test/a")),
              "body of http://records.test/a");
    EXPECT_EQ(http.OpenURL(QStringLiteral("http://records.test/b")),
              "body of http://records.test/b");
    ASSERT_EQ(made, 1);
    EXPECT_EQ(client->requested, (QStringList{"http://records.test/a", "http://records.test/b"}));
    client->busy = true;
    EXPECT_TRUE(http.StillExecuting());
    http.Cancel();
    EXPECT_EQ(client->cancels, 1);
}

// A module that cannot be loaded fails each request as an unreachable server does, and is
// tried again on the next one.
TEST(LateHttpClient, WithoutAClientEveryRequestFails)
{
    int tries = 0;
    LateHttpClient http([&tries]() -> std::unique_ptr<HttpClient> {
        ++tries;
        return nullptr;
    });
    EXPECT_EQ(http.OpenURL(QStringLiteral("http://records.test/a")), QString());
    EXPECT_EQ(http.OpenURL(QStringLiteral("http://records.test/a")), QString());
    EXPECT_FALSE(http.StillExecuting());
    http.Cancel();
    EXPECT_EQ(tries, 2);
}
