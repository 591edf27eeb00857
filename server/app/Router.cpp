/*
 * Maps a request's path to its answer: the numbered records files from the service, deal tickets
 * per level, submissions batched into one Submit call, and 404 for the rest. Answers hold views
 * for their extra headers, so every such value here is a string literal that outlives the answer;
 * bodies are shared strings.
 */
#include "app/Router.h"

#include "core/Log.h"

namespace tavernix::records {
namespace {

constexpr std::string_view kFilePrefix = "/internet/one/records_";
constexpr std::string_view kFileSuffix = ".dat";
constexpr std::string_view kSubmissionPath = "/game_save.php";
constexpr std::string_view kDealPath = "/game_deal.php";
// A ticket is good for one game: no cache may hand it to another player.
constexpr std::string_view kNoStore = "Cache-Control: no-store\r\n";

// No '?' makes find return npos, so the whole target is the path.
std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

// 1 to 3 for "/internet/one/records_<level>.dat", else 0.
int RecordsFileLevel(std::string_view path)
{
    // Exactly one character between prefix and suffix: "/internet/one/records_2.dat" gives 2,
    // while "records_12.dat" fails on length alone.
    if (path.size() != kFilePrefix.size() + 1 + kFileSuffix.size() ||
        !path.starts_with(kFilePrefix) || !path.ends_with(kFileSuffix)) {
        return 0;
    }
    const char digit = path[kFilePrefix.size()];
    return digit >= '1' && digit <= '0' + kLevels ? digit - '0' : 0;
}

// `allow` is whole header lines, each ending in "\r\n".
Answer NotAllowed(std::string_view allow, std::string_view text)
{
    Answer answer = TextAnswer(405, text);
    answer.extra_headers = allow;
    return answer;
}

Answer SubmissionAnswer(const SubmitOutcome& outcome)
{
    switch (outcome.status) {
    case SubmitStatus::Accepted: return TextAnswer(200, "OK");
    case SubmitStatus::Invalid: return TextAnswer(400, outcome.message);
    case SubmitStatus::Refused: return TextAnswer(403, outcome.message);
    case SubmitStatus::TooMany: {
        Answer answer = TextAnswer(429, outcome.message);
        answer.extra_headers = "Retry-After: 60\r\n";
        return answer;
    }
    case SubmitStatus::StoreFailed:
        LogProblem("cannot store a submission: " + outcome.message);
        return TextAnswer(503, "cannot store the record now, try again later");
    }
    // Reached only when the status holds a value outside the cases above.
    return TextAnswer(500, "internal error");
}

Answer DealAnswer(RecordsService& service, const Request& request)
{
    if (request.method != "GET") {
        // extra_headers holds a single view, so the Allow and no-store lines must come as one
        // literal.
        return NotAllowed("Allow: GET\r\nCache-Control: no-store\r\n",
                          "deal tickets are fetched with GET");
    }
    const auto level = QueryValue(request.target, "Level");
    // The value must be a single digit: "Level=10" and "Level=0" both get 400.
    if (!level || level->size() != 1 || (*level)[0] < '1' || (*level)[0] > '0' + kLevels) {
        Answer answer = TextAnswer(400, "Level must be 1, 2 or 3");
        answer.extra_headers = kNoStore;
        return answer;
    }
    // The arrival time is given both as it is and as wall-clock milliseconds.
    auto ticket = service.IssueTicket((*level)[0] - '0', request.client, request.arrived,
                                      WallMillis(request.arrived));
    // No ticket means the service refused one more for now, answered as 429.
    if (!ticket) {
        Answer answer = TextAnswer(429, "too many deal tickets, try again in a minute");
        answer.extra_headers = "Retry-After: 60\r\nCache-Control: no-store\r\n";
        return answer;
    }
    Answer answer;
    answer.content_type = "text/plain; charset=utf-8";
    answer.body = std::make_shared<const std::string>(std::move(*ticket));
    answer.extra_headers = kNoStore;
    return answer;
}

// The log's line for a record refused, which says why.
void LogRefusals(const std::vector<Request>& requests, const std::vector<Answer>& answers)
{
    std::string lines;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Only 400 and 403 are logged here; their bodies come from TextAnswer, whose trailing
        // newline is cut before the reason goes into the line.
        if (answers[i].status == 400 || answers[i].status == 403) {
            std::string_view reason = *answers[i].body;
            reason.remove_suffix(reason.ends_with('\n') ? 1 : 0);
            lines += RefusalLogLine(requests[i].client, answers[i].status, reason);
        }
    }
    WriteLogLines(lines);
}

}  // namespace

Answer TextAnswer(int status, std::string_view text)
{
    Answer answer;
    answer.status = status;
    answer.content_type = "text/plain; charset=utf-8";
    // Every text body ends in a newline.
    auto body = std::make_shared<std::string>(text);
    *body += '\n';
    answer.body = std::move(body);
    return answer;
}

bool IsSubmission(std::string_view target) { return PathOf(target) == kSubmissionPath; }

bool TargetTooLong(std::string_view target)
{
    // Submissions carry more in the query, so their path gets the larger limit.
    return target.size() > (IsSubmission(target) ? kMaxSubmissionTarget : kMaxTarget);
}

Answer AnswerRequest(RecordsService& service, const Request& request)
{
    // Checked before routing, so an overlong target gets 414 even on an unknown path.
    if (TargetTooLong(request.target)) {
        return TextAnswer(414, "request target too long");
    }
    const std::string_view path = PathOf(request.target);
    // Level 0 means the path names no records file.
    if (const int level = RecordsFileLevel(path)) {
        const bool head = request.method == "HEAD";
        if (request.method != "GET" && !head) {
            return NotAllowed("Allow: GET, HEAD\r\n", "the records files are read with GET");
        }
        Answer answer;
        answer.content_type = "text/plain; charset=windows-1251";
        answer.body = service.File(level);
        // For HEAD the body stays set so its length can still be sent; only the body itself is
        // left out.
        answer.headers_only = head;
        return answer;
    }
    if (path == kSubmissionPath) {
        // A lone submission goes through the batch path as a batch of one.
        return AnswerSubmissions(service, {request}).front();
    }
    if (path == kDealPath) {
        return DealAnswer(service, request);
    }
    return TextAnswer(404, "not found");
}

std::vector<Answer> AnswerSubmissions(RecordsService& service, const std::vector<Request>& requests)
{
    std::vector<Answer> answers(requests.size());
    std::vector<RecordsService::Attempt> attempts;
    // Maps each outcome back to its request: for requests [HEAD, GET], attempts hold the GET and
    // attempt_of is [1].
    std::vector<std::size_t> attempt_of;  // the request of each attempt
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Request& request = requests[i];
        if (TargetTooLong(request.target)) {
            answers[i] = TextAnswer(414, "request target too long");
        } else if (request.method != "GET") {
            // Not even HEAD: a look must not store anything.
            answers[i] = NotAllowed("Allow: GET\r\n", "submissions need GET");
        } else {
            attempts.push_back(
                {request.target, request.client, request.arrived, WallMillis(request.arrived)});
            attempt_of.push_back(i);
        }
    }
    if (!attempts.empty()) {
        // Outcomes are taken to come back in the order of the attempts, one for each.
        const std::vector<SubmitOutcome> outcomes = service.Submit(attempts);
        for (std::size_t a = 0; a < outcomes.size(); ++a) {
            answers[attempt_of[a]] = SubmissionAnswer(outcomes[a]);
        }
    }
    LogRefusals(requests, answers);
    return answers;
}

}  // namespace tavernix::records
