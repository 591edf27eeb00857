#include "app/RequestLine.h"

namespace tavernix::records {

RequestLine GuessRequestLine(std::string_view raw)
{
    RequestLine line;
    const auto end = raw.find('\n');
    line.complete = end != std::string_view::npos;
    std::string_view text = raw.substr(0, end);
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    const auto space = text.find(' ');
    line.method = text.substr(0, space);
    if (space != std::string_view::npos) {
        const std::string_view rest = text.substr(space + 1);
        line.target = rest.substr(0, rest.find(' '));
    }
    return line;
}

}  // namespace tavernix::records
