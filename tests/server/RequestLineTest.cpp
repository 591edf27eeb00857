/*
 * Checks GuessRequestLine, which takes the method and target from whatever bytes of a request have
 * arrived and reports whether the line has ended. It also checks OriginForm, which reduces an
 * absolute-form target to its path and query.
 */
#include "app/RequestLine.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

TEST(RequestLine, TakesWhatThereIsOfAnUnfinishedOrBrokenRequest)
{
    struct Case {
        std::string raw;
        std::string method;
        std::string target;
        bool complete;
    };
    // A line ends at "\r\n" or at a bare "\n". The target is empty when only a method has arrived
    // or when two spaces follow the method. An unfinished target is kept as far as it goes.
    const std::vector<Case> cases = {
        {"GET /x HTTP/1.1\r\nHost: a\r\n", "GET", "/x", true},
        {"GET /x HTTP/1.1\nHost: a\n", "GET", "/x", true},
        {"GET /aaaaaaaaaa", "GET", "/aaaaaaaaaa", false},
        {"GE", "GE", "", false},
        {"", "", "", false},
        {"BLAH\r\n\r\n", "BLAH", "", true},
        {"GET  /two-spaces HTTP/1.1\r\n", "GET", "", true},
    };
    for (const auto& c : cases) {
        const RequestLine line = GuessRequestLine(c.raw);
        EXPECT_EQ(line.method, c.method) << c.raw;
        EXPECT_EQ(line.target, c.target) << c.raw;
        EXPECT_EQ(line.complete, c.complete) << c.raw;
    }
}

TEST(RequestLine, AbsoluteFormGivesItsPath)
{
    // Only http and https, in any case, are stripped. A missing path becomes "/", and a query with
    // no path is kept as it stands. Other schemes, "*" and URLs inside a query are left unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/internet/one/records_1.dat", "/internet/one/records_1.dat"},
        {"http://h/internet/one/records_1.dat", "/internet/one/records_1.dat"},
        {"HTTP://h:80/game_save.php?Code=a", "/game_save.php?Code=a"},
        {"https://h/x", "/x"},
        {"http://h", "/"},
        {"http://h?x", "?x"},
        {"ftp://h/x", "ftp://h/x"},
        {"/a?u=http://h/b", "/a?u=http://h/b"},
        {"*", "*"},
    };
    for (const auto& [target, origin] : cases) {
        EXPECT_EQ(OriginForm(target), origin) << target;
    }
}

}  // namespace
}  // namespace tavernix::records
