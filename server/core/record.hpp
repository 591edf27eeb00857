#pragma once

#include <optional>
#include <string>
#include <string_view>

// The game's submission: GET /game_save.php?Code=<record>, where the record is 62 Windows-1251
// characters: level (2, " 1".." 3"), name right-aligned in 50, time right-aligned in 10.
namespace tavernix::records {

inline constexpr std::size_t kRecordLength = 62;
inline constexpr std::size_t kNameWidth = 50;
inline constexpr std::size_t kTimeWidth = 10;
inline constexpr int kLevels = 3;

struct Submission {
    int level = 0;
    std::string name;  // Windows-1251 bytes, trimmed
    float time = 0;

    bool operator==(const Submission&) const = default;
};

struct TimeLimits {
    double min_seconds = 20;
    double max_seconds = 86400;
};

// Either a submission or the reason it was refused, worded for the client.
struct Parsed {
    Submission submission;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Form-style decoding into raw bytes: "%XX" is a byte, "+" a space. Nothing for a broken escape.
std::optional<std::string> percent_decode(std::string_view encoded);

// The raw (still encoded) value of the first `key` parameter in a request target "path?query".
std::optional<std::string_view> query_value(std::string_view target, std::string_view key);

// Checks a decoded record against the game's layout and the plausible-time limits.
Parsed parse_record(std::string_view record, const TimeLimits& limits);

// The whole path from a request target to a submission.
Parsed parse_submission_target(std::string_view target, const TimeLimits& limits);

// The record the game would send for these values (name trimmed already, cp1251 bytes).
std::string encode_record(int level, std::string_view name, float time);

// Escapes everything but letters and digits, as the game does.
std::string percent_encode(std::string_view bytes);

}  // namespace tavernix::records
