#pragma once

#include <string>
#include <string_view>

namespace tavernix::records {

// One line on stderr per call, written in a single write() so threads do not interleave.
void log_request(std::string_view client, std::string_view method, std::string_view target,
                 int status);
void log_problem(std::string_view message);

}  // namespace tavernix::records
