/*
 * Formats request and problem lines with bounded, control-free fields and writes each line to
 * stderr in one call.
 */
#include "app/request_log.hpp"

#include <algorithm>
#include <string>
#include <unistd.h>

namespace tavernix::records {
namespace {

constexpr std::size_t kMaxLoggedTarget = 200;

// Keeps a hostile path from forging log lines or dumping binary into the log.
std::string printable(std::string_view text, std::size_t limit)
{
    std::string out;
    const std::size_t n = std::min(text.size(), limit);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Bytes below 0x20 and DEL become "?", so "a\nb" logs as "a?b"; bytes from 0x80 up pass
        // through unchanged.
        out += (b < 0x20 || b == 0x7F) ? '?' : static_cast<char>(b);
    }
    // The "..." marks a cut, as when a 300-byte target is shortened to 200.
    if (text.size() > limit) {
        out += "...";
    }
    return out;
}

void write_line(std::string line)
{
    line += '\n';
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

void log_request(std::string_view client, std::string_view method, std::string_view target,
                 int status)
{
    // The client field is capped at 64 bytes, the method at 16 and the target at 200.
    write_line(printable(client, 64) + ' ' + printable(method, 16) + ' ' +
               printable(target, kMaxLoggedTarget) + ' ' + std::to_string(status));
}

void log_problem(std::string_view message) { write_line("error: " + printable(message, 500)); }

}  // namespace tavernix::records
