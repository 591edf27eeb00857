#pragma once

#include <filesystem>
#include <httplib.h>
#include <signal.h>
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
RunResult run_to_end(const std::vector<std::string>& args);

// The real tavernix-records on an ephemeral loopback port; stopped with SIGTERM when destroyed.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& data_dir,
                           const std::vector<std::string>& extra_args = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    httplib::Client client() const;

    // Sends `sig` (SIGTERM by default) and waits; the exit code, or 128 + signal if it died of one.
    int stop_with(int sig);
    int stop();
    // SIGKILL and reap, as a crash would.
    void kill();
    // What the server wrote on stderr so far.
    std::string log() const;

private:
    pid_t pid_ = -1;
    int stdout_fd_ = -1;
    int port_ = 0;
    std::filesystem::path log_file_;
};

}  // namespace tavernix::records::testing
