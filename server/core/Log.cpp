#include "core/Log.h"

#include <algorithm>
#include <string>
#include <unistd.h>

namespace tavernix::records {
namespace {

constexpr std::size_t kMaxLoggedTarget = 200;

// Keeps a hostile request from forging log lines or dumping binary into the log.
void AppendPrintable(std::string& out, std::string_view text, std::size_t limit)
{
    if (text.empty()) {
        out += '-';
        return;
    }
    const std::size_t n = std::min(text.size(), limit);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        out += (b < 0x20 || b == 0x7F) ? '?' : static_cast<char>(b);
    }
    if (text.size() > limit) {
        out += "...";
    }
}

// Writes of up to this many bytes reach a pipe whole, never mixed with another thread's.
constexpr std::size_t kAtomicWrite = 4096;

void WriteLine(std::string line)
{
    line += '\n';
    WriteLogLines(line);
}

}  // namespace

void WriteLogLines(std::string_view lines)
{
    while (!lines.empty()) {
        std::size_t size = lines.size();
        if (size > kAtomicWrite) {
            // Up to the last line end that fits (a single longer line goes whole).
            auto end = lines.rfind('\n', kAtomicWrite - 1);
            if (end == std::string_view::npos) {
                end = lines.find('\n');
            }
            size = end == std::string_view::npos ? lines.size() : end + 1;
        }
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, lines.data(), size);
        lines.remove_prefix(size);
    }
}

std::string RequestLogLine(std::string_view client, std::string_view method,
                           std::string_view target, int status)
{
    std::string line;
    line.reserve(64 + std::min(target.size(), kMaxLoggedTarget));
    AppendPrintable(line, client, 64);
    line += ' ';
    AppendPrintable(line, method, 16);
    line += ' ';
    AppendPrintable(line, target, kMaxLoggedTarget);
    line += ' ';
    line += std::to_string(status);
    line += '\n';
    return line;
}

std::string RefusalLogLine(std::string_view client, int status, std::string_view reason)
{
    std::string line = "refused: ";
    AppendPrintable(line, client, 64);
    line += ' ';
    line += std::to_string(status);
    line += ' ';
    AppendPrintable(line, reason, 500);
    line += '\n';
    return line;
}

void LogProblem(std::string_view message)
{
    std::string line = "error: ";
    AppendPrintable(line, message, 500);
    WriteLine(std::move(line));
}

void LogWarning(std::string_view message)
{
    std::string line = "warning: ";
    AppendPrintable(line, message, 500);
    WriteLine(std::move(line));
}

}  // namespace tavernix::records
