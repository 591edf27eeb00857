#pragma once

#include "core/record.hpp"

#include <httplib.h>
#include <string>
#include <vector>

namespace tavernix::records::testing {

inline std::string submit_target(int level, const std::string& name, float time)
{
    return "/game_save.php?Code=" + percent_encode(encode_record(level, name, time));
}

// The status of a submission as the game would send it; 0 when no answer came.
inline int submit(httplib::Client& cli, int level, const std::string& name, float time)
{
    const auto res = cli.Get(submit_target(level, name, time));
    return res ? res->status : 0;
}

inline std::string records_file(httplib::Client& cli, int level)
{
    const auto res = cli.Get("/internet/one/records_" + std::to_string(level) + ".dat");
    return res && res->status == 200 ? res->body : std::string("<no answer>");
}

// Fields between ">*<" separators, as the game splits them; empty when the frame is wrong.
inline std::vector<std::string> fields(const std::string& file)
{
    const std::string sep = ">*<";
    if (file.rfind(sep, 0) != 0) {
        return {};
    }
    std::vector<std::string> out;
    std::size_t from = sep.size();
    for (auto at = file.find(sep, from); at != std::string::npos; at = file.find(sep, from)) {
        out.push_back(file.substr(from, at - from));
        from = at + sep.size();
    }
    if (from != file.size()) {
        return {};
    }
    return out;
}

// Names of the ten places in order.
inline std::vector<std::string> names(const std::string& file)
{
    std::vector<std::string> out;
    const auto f = fields(file);
    for (std::size_t i = 0; i + 1 < f.size(); i += 2) {
        out.push_back(f[i]);
    }
    return out;
}

}  // namespace tavernix::records::testing
