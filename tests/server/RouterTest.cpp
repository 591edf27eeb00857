/*
 * Tests the routing of a Request (method, target and client) to an Answer carrying a status, body,
 * content type and extra header lines. Records files, submissions and deal tickets are dispatched
 * to a RecordsService. AnswerSubmissions answers a queue of requests in order. The fixture's
 * service allows one counted submission per client a minute.
 */
#include "app/Router.h"

#include "GameRecord.h"
#include "TempDir.h"
#include "model/DealTicket.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

using testing::SubmitTarget;

class RouterTest : public ::testing::Test {
protected:
    Answer Ask(std::string_view method, std::string_view target,
               const std::string& client = "10.0.0.1")
    {
        return AnswerRequest(service_, Request{method, target, client, {}});
    }

    testing::TempDir tmp_;
    // Declared after tmp_, so the directory exists by the time the service is built from it.
    RecordsService service_{tmp_.Path(), ServiceSettings{{}, 1, 100, {RecordsMode::Open}}};
};

std::string BodyOf(const Answer& answer) { return answer.body ? *answer.body : "<none>"; }

TEST_F(RouterTest, RoutesEveryMethodAndPath)
{
    struct Case {
        std::string method;
        std::string target;
        int status;
        std::string allow;  // the Allow header line, if any
    };
    // Records files take GET and HEAD, and submissions take only GET, each answering other methods
    // 405 with its Allow line. Paths must match exactly: "%31" is not decoded to "1" and an
    // absolute-form target is not reduced, so both give 404. Too long a target gives 414, at a
    // smaller length for files than for submissions. A submission with no Code or a bad level
    // gives 400.
    const std::vector<Case> cases = {
        {"GET", "/internet/one/records_1.dat", 200, ""},
        {"GET", "/internet/one/records_3.dat?fresh=1", 200, ""},
        {"HEAD", "/internet/one/records_2.dat", 200, ""},
        {"POST", "/internet/one/records_1.dat", 405, "Allow: GET, HEAD\r\n"},
        {"DELETE", "/internet/one/records_1.dat", 405, "Allow: GET, HEAD\r\n"},
        {"HEAD", SubmitTarget(1, "Head", 30), 405, "Allow: GET\r\n"},
        {"POST", SubmitTarget(1, "Post", 30), 405, "Allow: GET\r\n"},
        {"GET", "/internet/one/records_4.dat", 404, ""},
        {"GET", "/internet/one/records_0.dat", 404, ""},
        {"GET", "/internet/one/records_1.dat.bak", 404, ""},
        {"GET", "/internet/one/records_%31.dat", 404, ""},
        {"GET", "/internet/one/../../etc/passwd", 404, ""},
        {"GET", "/internet/one/%2E%2E/records_1.dat", 404, ""},
        {"GET", "/game_save.phpx?Code=1", 404, ""},
        {"GET", "/", 404, ""},
        {"GET", "http://example.org/internet/one/records_1.dat", 404, ""},
        {"GET", "/internet/one/records_1.dat?" + std::string(1100, 'x'), 414, ""},
        {"GET", "/game_save.php?Code=" + std::string(4100, 'x'), 414, ""},
        {"GET", "/game_save.php", 400, ""},
        {"GET", SubmitTarget(4, "Level", 30), 400, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Each from its own address, so the rate limit of one a minute stays out of the way.
        const Answer answer = Ask(c.method, c.target, "10.1.0." + std::to_string(i));
        EXPECT_EQ(answer.status, c.status) << c.method << ' ' << c.target;
        EXPECT_EQ(answer.extra_headers, c.allow) << c.method << ' ' << c.target;
        // Every answer, errors included, carries a body.
        EXPECT_NE(BodyOf(answer), "") << c.method << ' ' << c.target;
    }
}

TEST_F(RouterTest, ServesTheFilesAsTheyStand)
{
    const Answer get = Ask("GET", "/internet/one/records_2.dat");
    EXPECT_EQ(get.content_type, "text/plain; charset=windows-1251");
    EXPECT_EQ(get.body, service_.File(2));  // the very bytes, not a copy
    EXPECT_FALSE(get.headers_only);
    const Answer head = Ask("HEAD", "/internet/one/records_2.dat");
    EXPECT_TRUE(head.headers_only);
    // HEAD keeps the same body in the Answer and only sets headers_only.
    EXPECT_EQ(BodyOf(head), *service_.File(2));
}

TEST_F(RouterTest, AnswersSubmissions)
{
    const Answer stored = Ask("GET", SubmitTarget(2, "Ann", 40));
    EXPECT_EQ(stored.status, 200);
    // Submission answers are line-ended UTF-8 text, unlike the windows-1251 records files.
    EXPECT_EQ(BodyOf(stored), "OK\n");
    EXPECT_EQ(stored.content_type, "text/plain; charset=utf-8");
    EXPECT_EQ(testing::Names(*service_.File(2)).front(), "Ann");

    const Answer refused = Ask("GET", SubmitTarget(2, "Bob", 40));  // a limit of one a minute
    // Retry-After matches the one-minute window. Another address still has its own budget.
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.extra_headers, "Retry-After: 60\r\n");
    EXPECT_EQ(Ask("GET", SubmitTarget(2, "Bob", 40), "10.0.0.2").status, 200);

    // 90000 is outside the plausible time range, and the parse error comes back as the body, ended
    // by a newline.
    const Answer invalid = Ask("GET", SubmitTarget(1, "Slow", 90000), "10.0.0.3");
    EXPECT_EQ(invalid.status, 400);
    EXPECT_EQ(BodyOf(invalid), "time is out of the plausible range\n");
}

TEST_F(RouterTest, AnswersQueuedSubmissionsInOrder)
{
    const std::string ann = SubmitTarget(1, "Ann", 40);
    const std::string look = SubmitTarget(1, "Look", 40);
    const std::string bob = SubmitTarget(1, "Bob", 40);
    const std::string huge = "/game_save.php?Code=" + std::string(4100, 'x');
    // Answers come back in request order. HEAD gives 405, and bob is refused because ann used up
    // the limit of one. The oversized target gives 414. The repeated ann still gets 200 from the
    // repeat cache even though the budget is spent.
    const std::vector<Request> requests = {
        {"GET", ann, "10.0.0.1", {}},  {"HEAD", look, "10.0.0.1", {}}, {"GET", bob, "10.0.0.1", {}},
        {"GET", huge, "10.0.0.2", {}}, {"GET", ann, "10.0.0.1", {}},
    };
    const std::vector<Answer> answers = AnswerSubmissions(service_, requests);
    std::vector<int> statuses;
    for (const Answer& answer : answers) {
        statuses.push_back(answer.status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 405, 429, 414, 200}));
}

// A fresh ticket on every GET, for no cache to keep; its own limit per address.
TEST(RouterDeal, IssuesTicketsThatNoCacheKeeps)
{
    testing::TempDir tmp;
    // The trailing 2 is the ticket limit this test relies on: two GETs pass and the third gets
    // 429.
    RecordsService service(tmp.Path(), ServiceSettings{{}, 10, 100, {RecordsMode::Open}, 2});
    const auto ask = [&](std::string_view method, std::string_view target) {
        return AnswerRequest(service, Request{method, target, "10.0.0.1", {}});
    };
    const Answer first = ask("GET", "/game_deal.php?Level=3");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.content_type, "text/plain; charset=utf-8");
    EXPECT_EQ(first.extra_headers, "Cache-Control: no-store\r\n");
    // ParseTicket must accept the body as it is. The issued field is compared in milliseconds
    // since the epoch.
    const auto ticket = ParseTicket(BodyOf(first));  // the ticket alone, no line end
    ASSERT_TRUE(ticket) << BodyOf(first);
    EXPECT_EQ(ticket->level, 3);
    const auto now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    EXPECT_LE(ticket->issued, now_ms);
    EXPECT_NE(BodyOf(ask("GET", "/game_deal.php?Level=3")), BodyOf(first));

    const Answer limited = ask("GET", "/game_deal.php?Level=1");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.extra_headers, "Retry-After: 60\r\nCache-Control: no-store\r\n");
    // Although the ticket budget is already spent, these get 400 rather than 429. Level must be a
    // literal 1 to 3 under the exact key "Level".
    for (const std::string target :
         {"/game_deal.php", "/game_deal.php?Level=0", "/game_deal.php?Level=4",
          "/game_deal.php?Level=12", "/game_deal.php?Level=%31", "/game_deal.php?level=1"}) {
        EXPECT_EQ(ask("GET", target).status, 400) << target;
    }
    for (const std::string method : {"HEAD", "POST"}) {
        const Answer answer = ask(method, "/game_deal.php?Level=1");
        EXPECT_EQ(answer.status, 405) << method;
        // Every deal answer, refusals included, ends its headers with Cache-Control: no-store.
        EXPECT_EQ(answer.extra_headers, "Allow: GET\r\nCache-Control: no-store\r\n");
    }
}

TEST(IsSubmission, LooksAtThePathOnly)
{
    // Only the part before "?" is compared, and it must be "/game_save.php" exactly.
    EXPECT_TRUE(IsSubmission("/game_save.php?Code=x"));
    EXPECT_TRUE(IsSubmission("/game_save.php"));
    EXPECT_FALSE(IsSubmission("/game_save.php/x"));
    EXPECT_FALSE(IsSubmission("/internet/one/records_1.dat?/game_save.php"));
}

}  // namespace
}  // namespace tavernix::records
