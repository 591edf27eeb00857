#pragma once

#include "core/Settings.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavernix::records {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8093;
    std::filesystem::path data_dir;
    ServiceSettings service;
    FrontSettings front;
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    Options options;
    std::string error;  // one line, empty on success
};

using GetEnv = std::function<std::optional<std::string>(const char* name)>;

// Arguments without the program name; both "--opt value" and "--opt=value" are accepted.
OptionsResult ParseOptions(const std::vector<std::string>& args, const GetEnv& getenv);

extern const char* const kUsage;

}  // namespace tavernix::records
