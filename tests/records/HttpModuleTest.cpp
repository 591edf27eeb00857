#include "ScriptedServer.h"
#include "platform/LateHttpClient.h"
#include "platform/Modules.h"

#include <gtest/gtest.h>

// The client as the game wires it: its module, loaded from beside the executable on the
// first request, fetches from the records server.
TEST(HttpModule, TheGamesClientFetchesThroughItsModule)
{
    ScriptedServer server([](const QByteArray&) {
        ScriptedServer::Reply reply;
        reply.body = RecordsFile(QStringList{QStringLiteral("Олена")}, QStringList{"95.3"});
        return reply;
    });
    LateHttpClient http(OpenHttpModule);
    const QString text = http.OpenURL(server.Base() + QStringLiteral("internet/one/records_1.dat"));
    EXPECT_TRUE(text.startsWith(QStringLiteral(">*<Олена>*<95.3>*<"))) << text.toStdString();
    EXPECT_EQ(server.targets, QList<QByteArray>{"/internet/one/records_1.dat"});
    EXPECT_FALSE(http.StillExecuting());
}
