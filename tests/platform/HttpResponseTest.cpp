/*
 * Feeds whole raw answers to ResponseBody, ResponseComplete and ResponseStatus and checks each one
 * separately. The status comes from a well-formed status line, the body only from a 2xx answer,
 * and completeness only from a Content-Length that the received bytes fully cover. The table mixes
 * length-framed answers, answers read to the close, and cut-off and malformed ones, so each row
 * pins one rule.
 */
#include "platform/HttpResponse.h"

#include <gtest/gtest.h>

// A whole answer as read off a connection the server closed.
TEST(HttpResponse, TakesTheStatusOfAnyAnswerAndTheBodyOfA2xxOnly)
{
    const struct {
        const char* what;
        QByteArray response;
        std::optional<QByteArray> body;
        bool complete;
        std::optional<int> status;  // the server answered, whatever the body
    } rows[] = {
        {"200 with a length", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK", "OK", true, 200},
        {"200 read to the close", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nOK\r\n", "OK\r\n", false,
         200},
        {"length in other case and spaces",
         "HTTP/1.1 201 Created\r\ncontent-LENGTH:  3 \r\n\r\nabc", "abc", true, 201},
        {"bytes beyond the length", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOKextra", "OK",
         true, 200},
        {"empty 204", "HTTP/1.1 204 No Content\r\n\r\n", "", false, 204},
        {"cut off before the length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nOK",
         std::nullopt, false, 200},
        {"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno", std::nullopt, true, 404},
        {"302", "HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n", std::nullopt, false, 302},
        {"no head end", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n", std::nullopt, false,
         std::nullopt},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", std::nullopt, false, std::nullopt},
        {"nothing", "", std::nullopt, false, std::nullopt},
        {"status no number", "HTTP/1.1 2xx OK\r\n\r\nOK", std::nullopt, false, std::nullopt},
        {"length no number", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\nOK", "OK", false, 200},
        {"refused", "HTTP/1.1 403 Forbidden\r\nContent-Length: 6\r\n\r\nreused", std::nullopt, true,
         403},
        {"status out of range", "HTTP/1.1 999 What\r\n\r\n", std::nullopt, false, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A limit of 100 bytes is far above every body in the table; the limit itself is tested
        // below.
        EXPECT_EQ(ResponseBody(row.response, 100), row.body);
        // True only when a numeric Content-Length is present and enough body bytes arrived,
        // whatever the status: the 404 row is complete yet has no body.
        EXPECT_EQ(ResponseComplete(row.response), row.complete);
        EXPECT_EQ(ResponseStatus(row.response), row.status);
    }
}

TEST(HttpResponse, ABodyOverTheLimitIsNone)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\n\r\n";
    // Exactly 100 bytes still passes and 101 gives none, so the limit is inclusive.
    EXPECT_EQ(ResponseBody(head + QByteArray(100, 'x'), 100), QByteArray(100, 'x'));
    EXPECT_EQ(ResponseBody(head + QByteArray(101, 'x'), 100), std::nullopt);
}
