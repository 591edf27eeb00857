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
    std::optional<int> tenths;  // the time as sent, when it is a whole number of tenths
    std::string error;

    bool ok() const { return error.empty(); }
};

// What proves a record: the deal ticket its game was dealt from and the game's move log, both
// URL-safe text taken as sent.
struct Proof {
    std::string_view ticket;
    std::string_view moves;
};

// Either the percent-decoded record of a submission target or why there is none.
struct DecodedRecord {
    std::string record;
    std::string error;
    std::optional<Proof> proof;  // views into the target

    bool ok() const { return error.empty(); }
};

// Form-style decoding into raw bytes: "%XX" is a byte, "+" a space. Nothing for a broken escape.
std::optional<std::string> PercentDecode(std::string_view encoded);

// The raw (still encoded) value of the first `key` parameter in a request target "path?query".
std::optional<std::string_view> QueryValue(std::string_view target, std::string_view key);

// The record in "...?Code=<record>", decoded; or in "...?Code=<record>&Deal=<ticket>&Moves=<log>"
// with its proof. The proof's parts are found from the right, as they never hold '&': the record
// before them is everything after "Code=", raw '&' and all.
DecodedRecord RecordFromTarget(std::string_view target);

// Checks a decoded record against the game's layout and the plausible-time limits.
Parsed ParseRecord(std::string_view record, const TimeLimits& limits);

}  // namespace tavernix::records
