#pragma once

#include "GameRecord.h"
#include "HttpClient.h"

#include <string>
#include <string_view>

// The game's two requests, each on a fresh connection to the server under test.
namespace tavernix::records::testing {

// The status of a submission as the game would send it; 0 when no answer came.
inline int Submit(int port, int level, std::string_view name, float time,
                  std::string_view extra_headers = "")
{
    const auto answer = Get(port, SubmitTarget(level, name, time), extra_headers);
    return answer ? answer->status : 0;
}

inline std::string RecordsFile(int port, int level)
{
    const auto answer = Get(port, "/internet/one/records_" + std::to_string(level) + ".dat");
    return answer && answer->status == 200 ? answer->body : std::string("<no answer>");
}

}  // namespace tavernix::records::testing
