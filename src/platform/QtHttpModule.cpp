// The module of the records server's client: Qt Network and its libraries load with it.
#include "platform/Modules.h"
#include "platform/QtHttpClient.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT std::unique_ptr<HttpClient> TavernixOpenHttp()
{
    return std::make_unique<QtHttpClient>();
}
static_assert(std::is_same_v<decltype(TavernixOpenHttp), OpenHttpFunction>);
