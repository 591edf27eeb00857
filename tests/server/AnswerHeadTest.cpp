/*
 * Checks the status line and headers that AnswerHead builds from an Answer. The status code is
 * named by its reason phrase, Content-Type is copied, Content-Length is measured from the body,
 * extra headers are placed after it, and the boolean argument chooses between keep-alive and
 * close.
 */
#include "app/AnswerHead.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

TEST(AnswerHead, WritesStatusTypeLengthAndConnection)
{
    Answer file;
    file.content_type = "text/plain; charset=windows-1251";
    file.body = std::make_shared<const std::string>(">*<a>*<1>*<");
    EXPECT_EQ(AnswerHead(file, true), "HTTP/1.1 200 OK\r\n"
                                      "Content-Type: text/plain; charset=windows-1251\r\n"
                                      "Content-Length: 11\r\n"
                                      "Connection: keep-alive\r\n\r\n");
    // HEAD: the length of the body it would have had.
    file.headers_only = true;
    // Only the Content-Length line is checked here; the rest of the head is not compared in the
    // headers-only case.
    EXPECT_NE(AnswerHead(file, true).find("Content-Length: 11\r\n"), std::string::npos);

    Answer busy = TextAnswer(429, "too many");
    busy.extra_headers = "Retry-After: 60\r\n";
    // Content-Length 9 against the eight characters of "too many" shows that TextAnswer's body is
    // one byte longer than the text it is given. The extra header lands between Content-Length and
    // Connection.
    EXPECT_EQ(AnswerHead(busy, false), "HTTP/1.1 429 Too Many Requests\r\n"
                                       "Content-Type: text/plain; charset=utf-8\r\n"
                                       "Content-Length: 9\r\n"
                                       "Retry-After: 60\r\n"
                                       "Connection: close\r\n\r\n");
}

TEST(AnswerHead, NamesEveryStatusTheServerSends)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {400, "Bad Request"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {408, "Request Timeout"},
        {413, "Content Too Large"},
        {414, "URI Too Long"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {503, "Service Unavailable"},
    };
    for (const auto& [status, reason] : cases) {
        // rfind with position 0 returns 0 only when the head starts with that exact status line,
        // and streaming the status names the failing case.
        EXPECT_EQ(AnswerHead(TextAnswer(status, "x"), false)
                      .rfind("HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n", 0),
                  0u)
            << status;
    }
}

}  // namespace
}  // namespace tavernix::records
