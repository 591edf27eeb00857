#pragma once

#include "core/RecordsService.h"
#include "core/TimePoint.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the server answers, without sockets: the front reads a request, asks here, writes the
// answer.
namespace tavernix::records {

// Far above any file name or deal request.
inline constexpr std::size_t kMaxTarget = 1024;
// A submission carries its record, its deal ticket and the move log of a long game.
inline constexpr std::size_t kMaxSubmissionTarget = 4096;

struct Request {
    std::string_view method;
    std::string_view target;
    std::string client;  // the address a submission counts against
    TimePoint arrived;
};

struct Answer {
    int status = 200;
    std::string_view content_type;
    std::shared_ptr<const std::string> body;
    std::string_view extra_headers;  // whole header lines, each ending in "\r\n"
    bool headers_only = false;       // the answer to HEAD: the body's length, not the body
};

// The three files, the deal tickets, the submission, 404 for everything else.
Answer AnswerRequest(RecordsService& service, const Request& request);

// Requests to the submission path (see IsSubmission) in arrival order, the valid ones stored in
// one transaction: one write to disk for all that queued up while the last one was written.
std::vector<Answer> AnswerSubmissions(RecordsService& service,
                                      const std::vector<Request>& requests);

// A short text answer, for refusals the front makes before a request reaches the router.
Answer TextAnswer(int status, std::string_view text);

// A submission writes to the store; the front answers them off the threads that serve the files.
bool IsSubmission(std::string_view target);

// Whether `target` is longer than its path allows.
bool TargetTooLong(std::string_view target);

}  // namespace tavernix::records
