#pragma once

#include <string>
#include <vector>

namespace tavernix::records {

// The operator's commands, `list` and `remove`, run in place of the server.
bool IsToolCommand(const std::vector<std::string>& args);

// `args` as given after the program's name; the exit code. Output on stdout, problems on stderr.
int RunTool(const std::vector<std::string>& args);

extern const char* const kToolUsage;

}  // namespace tavernix::records
