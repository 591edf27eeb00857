#pragma once

#include <string>
#include <string_view>

// The server's log on stderr: one line per call, written in a single write() so that threads do
// not interleave. Text from outside is cut short and its control characters become "?".
namespace tavernix::records {

// "<client> <method> <target> <status>"; "-" for a field that is unknown.
void LogRequest(std::string_view client, std::string_view method, std::string_view target,
                int status);

// The line LogRequest writes, with its newline, for callers that gather several into one write.
std::string RequestLogLine(std::string_view client, std::string_view method,
                           std::string_view target, int status);

// Whole lines, each ending in a newline, in as few writes as keep lines from interleaving.
void WriteLogLines(std::string_view lines);

// "error: <message>": something failed that the operator should see.
void LogProblem(std::string_view message);

// "warning: <message>": the server goes on, but the data is not as it should be.
void LogWarning(std::string_view message);

}  // namespace tavernix::records
