#include "ScriptedServer.h"
#include "platform/LateHttpClient.h"
#include "platform/Modules.h"

#include <gtest/gtest.h>

// The client as the game wires it: its module, loaded from beside the executable on the
// first request, fetches from the records server and tells a refusal by its status.
TEST(HttpModule, TheGamesClientFetchesThroughItsModule)
{
    ScriptedServer server([](const QByteArray& target) {
        ScriptedServer::Reply reply;
        if (target.endsWith("records_1.dat"))
            reply.body = RecordsFile(QStringList{QStringLiteral("Олена")}, QStringList{"95.3"});
        else
            reply.status = 404;
        return reply;
    });
    LateHttpClient http(OpenHttpModule);
    const HttpAnswer answer =
        http.Get(server.Base() + QStringLiteral("internet/one/records_1.dat"), 60000);
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body.startsWith(QStringLiteral(">*<Олена>*<95.3>*<")))
        << answer.body.toStdString();
    EXPECT_EQ(http.Get(server.Base() + QStringLiteral("internet/one/records_9.dat"), 60000).status,
              404);
    EXPECT_EQ(server.targets,
              (QList<QByteArray>{"/internet/one/records_1.dat", "/internet/one/records_9.dat"}));
    EXPECT_FALSE(http.StillExecuting());
}
