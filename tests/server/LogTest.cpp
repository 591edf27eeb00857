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
        {"10.0.0.1", "G\rET", "/a\nb\x7F", 400, "10.0.0.1 G\\x0DET /a\\x0Ab\\x7F 400\n"},
        // C1 controls (a terminal takes U+009B for an escape), invalid and overlong UTF-8.
        {"c", "GET",
         "/\xC2\x9B"
         "2J\xC2\x85",
         400, "c GET /\\xC2\\x9B2J\\xC2\\x85 400\n"},
        {"c", "GET", "/\x9B\xFF\xC0\xAF\xE0\x80\xAF\xED\xA0\x80", 404,
         "c GET /\\x9B\\xFF\\xC0\\xAF\\xE0\\x80\\xAF\\xED\\xA0\\x80 404\n"},
        {"c", "GET", "/\xD1\x96\xD0\xBC'\xD1\x8F \xE2\x82\xAC \xF0\x9F\x82\xA1", 200,
         "c GET /\xD1\x96\xD0\xBC'\xD1\x8F \xE2\x82\xAC \xF0\x9F\x82\xA1 200\n"},
        {"c", "GET", "/a\\x41", 404, "c GET /a\\\\x41 404\n"},
        {"c", "GET", "/\xD1", 404, "c GET /\\xD1 404\n"},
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
