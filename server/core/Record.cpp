/*
 * Decodes and validates the game's record submissions. RecordFromTarget pulls the percent-encoded
 * record and any proof out of a request target, using QueryValue and PercentDecode. ParseRecord
 * then checks the decoded 62 bytes field by field and yields either a Submission or a reason
 * worded for the client.
 */
#include "core/Record.h"

#include "core/Cp1251.h"
#include "core/TimeText.h"

#include <cmath>

namespace tavernix::records {
namespace {

int HexValue(char c)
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

constexpr std::string_view kCodeKey = "Code=";
constexpr std::string_view kDealKey = "&Deal=";
constexpr std::string_view kMovesKey = "&Moves=";

std::string_view TrimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

Parsed Malformed(std::string reason)
{
    Parsed p;
    p.error = std::move(reason);
    return p;
}

std::string NameProblem(std::string_view name)
{
    if (name.empty()) {
        return "empty name";
    }
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL are refused here; bytes from 0x80 up are left to the
        // Windows-1251 conversion test below.
        if (b < 0x20 || b == 0x7F) {
            return "control character in name";
        }
    }
    if (name.find(">*<") != std::string_view::npos) {
        return "name contains the field separator";
    }
    if (!Cp1251ToUtf8(name)) {
        return "name is not Windows-1251 text";
    }
    return {};
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view encoded)
{
    std::string out;
    out.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // An escape needs two more characters: for a trailing "%4", i + 2 equals the size and
            // decoding fails.
            if (i + 2 >= encoded.size()) {
                return std::nullopt;
            }
            const int hi = HexValue(encoded[i + 1]);
            const int lo = HexValue(encoded[i + 2]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            // For example, "%2B" gives the byte '+', while a bare '+' has already become a space
            // above.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string_view> QueryValue(std::string_view target, std::string_view key)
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
        // Only the name before '=' is compared. A pair without '=' that matches yields an empty
        // value, and the search stops at the first match.
        if (pair.substr(0, eq) == key) {
            return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        }
        if (amp == std::string_view::npos) {
            return std::nullopt;
        }
        query.remove_prefix(amp + 1);
    }
}

Parsed ParseRecord(std::string_view record, const TimeLimits& limits)
{
    if (record.size() != kRecordLength) {
        return Malformed("record must be 62 characters, got " + std::to_string(record.size()));
    }
    const std::string_view level_field = record.substr(0, 2);
    // The level field is a space, then a digit from '1' to '0' + kLevels, that is " 1" to " 3".
    if (level_field[0] != ' ' || level_field[1] < '1' || level_field[1] > '0' + kLevels) {
        return Malformed("level must be 1 to 3");
    }
    const std::string_view name = TrimSpaces(record.substr(2, kNameWidth));
    if (auto problem = NameProblem(name); !problem.empty()) {
        return Malformed(std::move(problem));
    }
    const std::string_view time_text = TrimSpaces(record.substr(2 + kNameWidth, kTimeWidth));
    const auto time = ParseTime(time_text);
    // A NaN or infinite time fails here, before the range check, where every comparison with NaN
    // would be false.
    if (!time || !std::isfinite(*time)) {
        return Malformed("time is not a number");
    }
    if (*time <= 0 || *time < limits.min_seconds || *time > limits.max_seconds) {
        return Malformed("time is out of the plausible range");
    }
    Parsed p;
    p.submission = Submission{level_field[1] - '0', std::string(name), *time};
    p.tenths = TimeTenths(time_text);
    return p;
}

DecodedRecord RecordFromTarget(std::string_view target)
{
    DecodedRecord decoded;
    std::optional<std::string_view> raw;
    const auto moves = target.rfind(kMovesKey);
    // "&Deal=" is searched for only left of the last "&Moves=". For
    // "/game_save.php?Code=ab&Deal=T&Moves=M" this gives ticket "T", moves "M" and record "ab".
    const auto deal = moves == std::string_view::npos ? moves : target.rfind(kDealKey, moves);
    const auto question = target.find('?');
    // With no '?' the find returns npos, which is never below deal, so such a target falls through
    // to QueryValue and reports a missing Code.
    if (deal != std::string_view::npos && question < deal) {
        decoded.proof = Proof{target.substr(deal + kDealKey.size(), moves - deal - kDealKey.size()),
                              target.substr(moves + kMovesKey.size())};
        // With a proof, Code is taken only when it is the query's first parameter. Otherwise raw
        // stays empty and the error is "missing Code", although the proof is set.
        if (target.substr(question + 1).starts_with(kCodeKey)) {
            const auto from = question + 1 + kCodeKey.size();
            raw = target.substr(from, deal - from);
        }
    } else {
        raw = QueryValue(target, "Code");
    }
    if (!raw) {
        decoded.error = "missing Code";
        return decoded;
    }
    auto record = PercentDecode(*raw);
    if (!record) {
        decoded.error = "broken percent escape in Code";
        return decoded;
    }
    decoded.record = std::move(*record);
    return decoded;
}

}  // namespace tavernix::records
