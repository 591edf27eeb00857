/*
 * Splits the raw start of a request into method and target without copying, and cuts an
 * absolute-form target down to its path and query; every result is a view into the caller's text
 * and lives only as long as it does.
 */
#include "app/RequestLine.h"

#include <string>

namespace tavernix::records {

// Example: "GET /x HTTP/1.1\r\nHost…" gives "GET", "/x" and complete; "GE" alone gives method
// "GE", an empty target and not complete.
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

std::string_view OriginForm(std::string_view target)
{
    const auto scheme_end = target.find("://");
    if (target.starts_with('/') || scheme_end == std::string_view::npos) {
        return target;
    }
    const std::string_view scheme = target.substr(0, scheme_end);
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    std::string folded;
    for (const char c : scheme) {
        folded += lower(c);
    }
    if (folded != "http" && folded != "https") {
        return target;
    }
    const std::string_view rest = target.substr(scheme_end + 3);
    const auto path = rest.find_first_of("/?");
    if (path == std::string_view::npos) {
        return "/";
    }
    return rest.substr(path);  // "?q" alone is no path of ours: 404
}

}  // namespace tavernix::records
