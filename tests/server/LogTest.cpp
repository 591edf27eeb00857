#include "core/Log.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

// What a client sends must not forge log lines or fill the log.
TEST(Log, RequestLinesShowOutsideTextSafely)
{
    struct Case {
        std::string client;
        std::string method;
        std::string target;
        int status;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1", "GET", "/x", 200, "127.0.0.1 GET /x 200\n"},
        {"::1", "", "", 503, "::1 - - 503\n"},
        {"10.0.0.1", "G\rET", "/a\nb\x7F", 400, "10.0.0.1 G?ET /a?b? 400\n"},
        {"c", "GET", "/" + std::string(250, 'x'), 414,
         "c GET /" + std::string(199, 'x') + "... 414\n"},
        {"c", std::string(20, 'M'), "/", 400, "c " + std::string(16, 'M') + "... / 400\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestLogLine(c.client, c.method, c.target, c.status), c.line) << c.line;
    }
}

}  // namespace
}  // namespace tavernix::records
