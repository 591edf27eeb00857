#include "core/Log.h"

#include <algorithm>
#include <string>
#include <unistd.h>

namespace tavernix::records {
namespace {

constexpr std::size_t kMaxLoggedTarget = 200;

// The length of the valid UTF-8 sequence at the start of `text` that is a printable character
// (no C1 control), or 0.
std::size_t PrintableSequence(std::string_view text)
{
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t c = 0;
    if (b0 >= 0x20 && b0 < 0x7F) {
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    const bool c1 = c >= 0x80 && c <= 0x9F;
    return overlong || surrogate || c1 || c > 0x10FFFF ? 0 : length;
}

// Keeps a hostile request from forging log lines or writing terminal controls into the log:
// printable UTF-8 stays, every other byte becomes \xHH (and a backslash \\).
void AppendPrintable(std::string& out, std::string_view text, std::size_t limit)
{
    if (text.empty()) {
        out += '-';
        return;
    }
    constexpr std::string_view kHex = "0123456789ABCDEF";
    const std::string_view shown = text.substr(0, limit);
    for (std::size_t i = 0; i < shown.size();) {
        if (shown[i] == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        if (const std::size_t n = PrintableSequence(shown.substr(i))) {
            out += shown.substr(i, n);
            i += n;
            continue;
        }
        const auto b = static_cast<unsigned char>(shown[i]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
        ++i;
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

std::string Printable(std::string_view text)
{
    std::string out;
    if (!text.empty()) {
        AppendPrintable(out, text, text.size());
    }
    return out;
}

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
