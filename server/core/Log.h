#pragma once

#include <string>
#include <string_view>

// The server's log on stderr. Lines are written whole, never mixed with another thread's; text from
// outside is cut short, and every byte of it that is not printable UTF-8 (controls, C1
// controls, invalid sequences) becomes "\xHH".
namespace tavernix::records {

// "<client> <method> <target> <status>" and a newline; "-" for a field that is unknown. Request
// lines are gathered by the caller and written together with WriteLogLines.
std::string RequestLogLine(std::string_view client, std::string_view method,
                           std::string_view target, int status);

// `text` with every byte that is not printable UTF-8 written as "\xHH", as log lines show it.
std::string Printable(std::string_view text);

// "refused: <client> <status> <reason>" and a newline: why a submission was not stored.
std::string RefusalLogLine(std::string_view client, int status, std::string_view reason);

// Whole lines, each ending in a newline, in as few writes as keep lines from interleaving.
void WriteLogLines(std::string_view lines);

// "error: <message>": something failed that the operator should see.
void LogProblem(std::string_view message);

// "warning: <message>": the server goes on, but the data is not as it should be.
void LogWarning(std::string_view message);

}  // namespace tavernix::records
