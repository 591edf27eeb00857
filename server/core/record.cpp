/*
 * Turns the game's submission request into a checked Submission and builds the same record going
 * the other way. parse_submission_target takes the raw Code parameter from query_value and
 * percent-decodes it into bytes. It then passes those bytes to parse_record, which checks the
 * fixed 62-byte layout field by field and trims spaces from the name and time. Every refusal comes
 * back as a Parsed that carries only a reason the client can read. encode_record and
 * percent_encode produce the layout and escaping that this parser reads back.
 */
#include "core/record.hpp"

#include "core/cp1251.hpp"
#include "core/time_text.hpp"

#include <cmath>

namespace tavernix::records {
namespace {

// Returns -1 for any non-hex character, which makes percent_decode reject the escape; upper- and
// lower-case letters are both accepted.
int hex_value(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Only the space character is trimmed. An all-space field becomes empty, and name_problem then
// refuses it.
std::string_view trim_spaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

Parsed refuse(std::string reason)
{
    Parsed p;
    p.error = std::move(reason);
    return p;
}

// An empty result means the name is acceptable. The Windows-1251 check matters because the store
// must convert the name to UTF-8 before inserting it.
std::string name_problem(std::string_view name)
{
    if (name.empty()) {
        return "empty name";
    }
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            return "control character in name";
        }
    }
    if (name.find(">*<") != std::string_view::npos) {
        return "name contains the field separator";
    }
    if (!cp1251_to_utf8(name)) {
        return "name is not Windows-1251 text";
    }
    return {};
}

}  // namespace

// Decoded bytes are not range-checked, so "%00" yields a zero byte. For example, "A%41+b" decodes
// to "AA b".
std::optional<std::string> percent_decode(std::string_view encoded)
{
    std::string out;
    out.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // A "%" needs two more characters, so "ab%4" returns nothing.
            if (i + 2 >= encoded.size()) {
                return std::nullopt;
            }
            const int hi = hex_value(encoded[i + 1]);
            const int lo = hex_value(encoded[i + 2]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The result is a view into target, so target must outlive it. With target
// "/game_save.php?x=1&Code=abc" and key "Code", the result is "abc".
std::optional<std::string_view> query_value(std::string_view target, std::string_view key)
{
    const auto question = target.find('?');
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view query = target.substr(question + 1);
    while (true) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const auto eq = pair.find('=');
        // When a pair has no '=', substr(0, npos) is the whole pair, so a bare "Code" matches and
        // yields an empty value.
        if (pair.substr(0, eq) == key) {
            return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        }
        if (amp == std::string_view::npos) {
            return std::nullopt;
        }
        query.remove_prefix(amp + 1);
    }
}

Parsed parse_record(std::string_view record, const TimeLimits& limits)
{
    if (record.size() != kRecordLength) {
        return refuse("record must be 62 characters, got " + std::to_string(record.size()));
    }
    const std::string_view level_field = record.substr(0, 2);
    // The second character must lie between '1' and '0' + kLevels, which is '3'.
    if (level_field[0] != ' ' || level_field[1] < '1' || level_field[1] > '0' + kLevels) {
        return refuse("level must be 1 to 3");
    }
    const std::string_view name = trim_spaces(record.substr(2, kNameWidth));
    if (auto problem = name_problem(name); !problem.empty()) {
        return refuse(std::move(problem));
    }
    const auto time = parse_time(trim_spaces(record.substr(2 + kNameWidth, kTimeWidth)));
    if (!time || !std::isfinite(*time)) {
        return refuse("time is not a number");
    }
    // A time of zero or less is refused even if min_seconds were lowered. With the default limits,
    // 19.5 and 86400.5 are both refused.
    if (*time <= 0 || *time < limits.min_seconds || *time > limits.max_seconds) {
        return refuse("time is out of the plausible range");
    }
    Parsed p;
    p.submission = Submission{level_field[1] - '0', std::string(name), *time};
    return p;
}

// Decoding happens before the length check, so "%20" counts as one character of the 62.
Parsed parse_submission_target(std::string_view target, const TimeLimits& limits)
{
    const auto raw = query_value(target, "Code");
    if (!raw) {
        return refuse("missing Code");
    }
    const auto record = percent_decode(*raw);
    if (!record) {
        return refuse("broken percent escape in Code");
    }
    return parse_record(*record, limits);
}

// For level 2 and "Bob", out starts " 2" and gets 47 spaces before "Bob". A non-negative time
// gains a leading space and is then padded on the left to 10. A longer name or time is appended
// whole, making the record longer than 62.
std::string encode_record(int level, std::string_view name, float time)
{
    std::string out = " " + std::to_string(level);
    if (name.size() < kNameWidth) {
        out.append(kNameWidth - name.size(), ' ');
    }
    out += name;
    std::string t = format_time(time);
    if (time >= 0) {
        t.insert(0, " ");
    }
    if (t.size() < kTimeWidth) {
        out.append(kTimeWidth - t.size(), ' ');
    }
    out += t;
    return out;
}

// Every other byte, space included, becomes "%" plus two upper-case hex digits, so " 1" encodes as
// "%201".
std::string percent_encode(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

}  // namespace tavernix::records
