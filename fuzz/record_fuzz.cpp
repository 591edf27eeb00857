// libFuzzer target: any request target through the submission decoder and parser.
#include "core/record.hpp"
#include "core/records_file.hpp"
#include "core/time_text.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace tavernix::records;

// Aborting is how libFuzzer is told that a property failed.
void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Times below 20 s or above 86400 s are out of range.
    const TimeLimits limits{20, 86400};

    // The decoded result is unused; this call only runs the decoder on arbitrary input.
    percent_decode(input);
    const Parsed parsed = parse_submission_target(input, limits);
    // The raw record is parsed directly as well as through the full target path, and both results
    // are checked.
    const Parsed direct = parse_record(input, limits);
    if (!parsed.ok()) {
        // A refusal must always carry a reason.
        require(!parsed.error.empty());
    }
    for (const Parsed* p : {&parsed, &direct}) {
        if (!p->ok()) {
            continue;
        }
        const Submission& s = p->submission;
        // Any accepted record keeps these bounds: a valid level, a name that fits its width and
        // has no ">*<", and a time within the limits.
        require(s.level >= 1 && s.level <= kLevels);
        require(!s.name.empty() && s.name.size() <= kNameWidth);
        require(s.name.find(">*<") == std::string::npos);
        require(s.time >= limits.min_seconds && s.time <= limits.max_seconds);

        // What the game would send for it parses back to the same place.
        const std::string again = encode_record(s.level, s.name, s.time);
        require(again.size() == kRecordLength);
        const Parsed round = parse_record(again, limits);
        // Times are compared through format_time, so a float that changes after its last shown
        // digit still counts as the same.
        require(round.ok() && round.submission.level == s.level &&
                round.submission.name == s.name &&
                format_time(round.submission.time) == format_time(s.time));

        // And its file keeps the frame the game splits on.
        const std::string file = render_records_file({Place{s.name, s.time, 1}});
        std::size_t separators = 0;
        for (auto at = file.find(kSeparator); at != std::string::npos;
             at = file.find(kSeparator, at + kSeparator.size())) {
            ++separators;
        }
        // Even from one place the file holds twenty fields (ten name and time pairs) framed by 21
        // separators.
        require(separators == 21);
    }
    return 0;
}
