#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tavernix::records::testing {

// Result of running the server executable to completion (for command-line checks).
struct RunResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};
RunResult RunToEnd(const std::vector<std::string>& args);

// The real tavernix-records on an ephemeral loopback port; stopped with SIGTERM when destroyed.
// It takes plain records (`--records open`) unless `extra_args` says `--records verified`.
class ServerProcess {
public:
    // `open_files`: the server's descriptor limit, soft and hard (as `ulimit -n` sets), if given.
    explicit ServerProcess(const std::filesystem::path& data_dir,
                           const std::vector<std::string>& extra_args = {},
                           std::optional<unsigned> open_files = std::nullopt);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

    // Sends `sig` and waits; the exit code, or 128 + signal if it died of one.
    int StopWith(int sig);
    int Stop();
    // SIGKILL and reap, as a crash would.
    void Kill();
    // What the server wrote on stderr so far, and its lines.
    std::string Log() const;
    std::vector<std::string> LogLines() const;
    // Polls the log until a line containing `text` shows, or the time is up; that line or "".
    std::string WaitForLogLine(const std::string& text,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Resident memory of the process (VmRSS in /proc), in KiB.
    long ResidentKiB() const;

private:
    pid_t pid_ = -1;
    int stdout_fd_ = -1;
    int port_ = 0;
    std::filesystem::path log_file_;
};

}  // namespace tavernix::records::testing
