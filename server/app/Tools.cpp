/*
 * Runs the operator's commands in place of the server. RunTool parses the arguments into ToolArgs
 * and rejects bad usage with exit code 2, then runs List or Remove on a RecordsAdmin opened on the
 * data folder, and turns any exception into exit code 1. List prints tab-separated ranking lines,
 * level by level. Remove deletes a name's records in one level, then uses DataFolder::LockHolder
 * to find a server holding that folder and sends it SIGHUP so it rebuilds its files.
 */
#include "app/Tools.h"

#include "core/DataFolder.h"
#include "core/Log.h"
#include "core/Record.h"
#include "core/RecordsAdmin.h"
#include "core/TimeText.h"

#include <charconv>
#include <csignal>
#include <iostream>
#include <map>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavernix::records {
namespace {

// Exit codes: 0 done, 1 the command failed, 2 the arguments were wrong.
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

struct ToolArgs {
    std::string command;
    std::optional<int> level;
    std::optional<std::string> name;
    std::optional<std::filesystem::path> data;
    std::string error;
};

// args.front() is the command, so args must not be empty. Options come as "--x=value" or "--x
// value", and the first error stops parsing: "remove --level=2 --name Bob --data /d" gives level
// 2, name "Bob" and data "/d".
ToolArgs ParseToolArgs(const std::vector<std::string>& args)
{
    ToolArgs parsed;
    parsed.command = args.front();
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        if (!value) {
            parsed.error = name + " needs a value";
        } else if (name == "--level") {
            int level = 0;
            const auto res = std::from_chars(value->data(), value->data() + value->size(), level);
            // The whole text must be a number from 1 to kLevels: "2x", "0" and "4" are all
            // refused.
            if (res.ec != std::errc() || res.ptr != value->data() + value->size() || level < 1 ||
                level > kLevels) {
                parsed.error = "--level wants 1, 2 or 3, got \"" + *value + "\"";
            }
            parsed.level = level;
        } else if (name == "--name" && !value->empty()) {
            parsed.name = *value;
        } else if (name == "--data" && !value->empty()) {
            parsed.data = *value;
        } else {
            // "--name=" and "--data=" end here too, since an empty value fails the checks above.
            parsed.error = "unknown or empty option " + name + " for " + parsed.command;
        }
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    // These checks run only once every option has been read, because the options may come in any
    // order.
    if (!parsed.data) {
        parsed.error = parsed.command + " needs --data DIR";
    } else if (parsed.command == "remove" && (!parsed.level || !parsed.name)) {
        parsed.error = "remove needs --level N and --name NAME";
    } else if (parsed.command == "list" && parsed.name) {
        parsed.error = "list takes no --name";
    }
    return parsed;
}

int List(const ToolArgs& args)
{
    RecordsAdmin admin(*args.data);
    for (int level = 1; level <= kLevels; ++level) {
        if (args.level && *args.level != level) {
            continue;
        }
        // Ranks start again at 1 for each level and follow the order BestOfLevel returns.
        int rank = 0;
        for (const auto& best : admin.BestOfLevel(level)) {
            std::cout << level << '\t' << ++rank << '\t'
                      << FormatTime(static_cast<float>(best.time)) << '\t' << Printable(best.name)
                      << '\t' << Printable(best.client) << '\t' << Printable(best.arrived_at)
                      << '\n';
        }
    }
    return 0;
}

// Asks the server that holds the folder to rebuild its files; false when none runs. The pid is
// held as a pidfd before it is checked, so that it cannot be another process's by the time the
// signal goes.
bool TellServer(const std::filesystem::path& dir)
{
    const auto pid = DataFolder::LockHolder(dir);
    if (!pid) {
        return false;
    }
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, *pid, 0));
    // Also fails when the process has already exited since the lock file was read.
    if (pidfd < 0) {
        return false;
    }
    const bool told = DataFolder::LockHolder(dir) == pid &&
                      ::syscall(SYS_pidfd_send_signal, pidfd, SIGHUP, nullptr, 0) == 0;
    ::close(pidfd);
    return told;
}

int Remove(const ToolArgs& args)
{
    RecordsAdmin admin(*args.data);
    const std::size_t removed = admin.Remove(*args.level, *args.name);
    // Nothing was removed, so the server is not told and the exit code is 1.
    if (removed == 0) {
        std::cerr << "tavernix-records: no record of \"" << Printable(*args.name) << "\" in level "
                  << *args.level << '\n';
        return kFailed;
    }
    std::cout << "removed " << removed << (removed == 1 ? " record" : " records") << " of \""
              << Printable(*args.name) << "\" in level " << *args.level << '\n';
    // The records are already gone, so a server that is not running still counts as success.
    if (TellServer(*args.data)) {
        std::cout << "the running server rebuilds its files now\n";
    } else {
        std::cout << "no server runs on this folder; its files will show it when one starts\n";
    }
    return 0;
}

}  // namespace

const char* const kToolUsage = "       tavernix-records list [--level N] --data DIR\n"
                               "       tavernix-records remove --level N --name NAME --data DIR\n";

bool IsToolCommand(const std::vector<std::string>& args)
{
    return !args.empty() && (args.front() == "list" || args.front() == "remove");
}

int RunTool(const std::vector<std::string>& args)
{
    // ParseToolArgs reads args.front(), so callers check IsToolCommand first.
    const ToolArgs parsed = ParseToolArgs(args);
    if (!parsed.error.empty()) {
        std::cerr << "tavernix-records: " << parsed.error << " (see --help)\n";
        return kUsageError;
    }
    try {
        // After parsing succeeds, the command can only be "list" or "remove".
        return parsed.command == "list" ? List(parsed) : Remove(parsed);
    } catch (const std::exception& e) {
        std::cerr << "tavernix-records: " << e.what() << '\n';
        return kFailed;
    }
}

}  // namespace tavernix::records
