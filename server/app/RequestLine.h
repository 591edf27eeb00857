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

// The path and query of a target in absolute form ("http://host/path?q" gives "/path?q"), which
// a server must take as well as the usual "/path?q"; any other target as it is.
std::string_view OriginForm(std::string_view target);

}  // namespace tavernix::records
