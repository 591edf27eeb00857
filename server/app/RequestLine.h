#pragma once

#include <string_view>

namespace tavernix::records {

// The start of a request that could not be read in full, as far as it goes: for the log line
// of a refusal, and to tell a request line that is too long from headers that are.
struct RequestLine {
    std::string_view method;
    std::string_view target;
    bool complete = false;  // the line ended
};

RequestLine GuessRequestLine(std::string_view raw);

}  // namespace tavernix::records
