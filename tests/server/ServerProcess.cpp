/*
 * Starts and controls the server executable as a child process for the tests. Spawn forks and
 * execs it with stdout on a pipe and stderr in a file. RunToEnd gathers both from a run that
 * should exit. ServerProcess reads the "listening on" line from the pipe to learn the port, keeps
 * the pid for Stop, StopWith and Kill, and reads stderr back from the log file for Log, LogLines
 * and WaitForLogLine. Every stop path reaps the child with waitpid and sets pid_ to -1, so a
 * second stop, or the destructor after a stop, does nothing to the process.
 */
#include "ServerProcess.h"

#include "HttpClient.h"

#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tavernix::records::testing {
namespace {

using namespace std::chrono_literals;

// Bounds both the wait for the start-up line and a whole RunToEnd run.
constexpr auto kStartTimeout = 10s;

// Starts the executable with stdout into a pipe (returned) and stderr into `err_file`.
pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& err_file, int& out_fd,
            std::optional<unsigned> open_files = std::nullopt)
{
    // The pointers in argv point into `args`, which is taken by value and stays alive until execv
    // in the child.
    args.insert(args.begin(), TAVERNIX_RECORDS_EXE);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    // O_CLOEXEC keeps the pipe ends out of the executed program; the stdout copy made by dup2 does
    // not carry the flag, so only it survives exec.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    // In the child: stdout goes to the pipe and stderr to a truncated file. The optional
    // descriptor limit is set as both soft and hard. Exit status 127 is returned if execv fails.
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        if (open_files) {
            const rlimit limit{*open_files, *open_files};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must close its write end, or reading the pipe would never see end of output after
    // the child exits.
    close(fds[1]);
    out_fd = fds[0];
    return pid;
}

int ExitCodeOf(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // Follows the shell convention: a SIGKILL death reads as 137. -1 is returned for any other
    // status.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One line from `fd`, or what arrived before the time-out or end of output.
std::string ReadLine(int fd, std::chrono::steady_clock::duration timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // The 100 ms poll lets the deadline be rechecked. Reading one byte at a time consumes
        // nothing past the newline, and end of output or an error ends the line early.
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        line += c;
    }
    return line;
}

}  // namespace

RunResult RunToEnd(const std::vector<std::string>& args)
{
    // mkstemp only reserves a unique name; the child reopens it by name with O_TRUNC.
    char err_pattern[] = "/tmp/tavernix-rec-err-XXXXXX";
    const int err_fd = mkstemp(err_pattern);
    close(err_fd);
    int out_fd = -1;
    const pid_t pid = Spawn(args, err_pattern, out_fd);
    RunResult result;
    // A run that should end but serves instead is a failure, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    char buf[4096];
    while (true) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{out_fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        const ssize_t n = read(out_fd, buf, sizeof buf);
        // Zero means every write end is closed, normally because the child exited. After the
        // SIGKILL above, the loop has already ended.
        if (n <= 0) {
            break;
        }
        result.out.append(buf, static_cast<std::size_t>(n));
    }
    close(out_fd);
    int status = 0;
    // Blocks until the child ends, which the deadline kill guarantees for a server that would
    // otherwise keep serving.
    waitpid(pid, &status, 0);
    result.exit_code = ExitCodeOf(status);
    result.err = ReadFile(err_pattern);
    unlink(err_pattern);
    return result;
}

ServerProcess::ServerProcess(const std::filesystem::path& data_dir,
                             const std::vector<std::string>& extra_args,
                             std::optional<unsigned> open_files)
    : log_file_(data_dir.string() + ".log")
{
    // Plain records unless the test asks for proofs: most tests are about HTTP and the tables.
    std::vector<std::string> args = {"--listen",        "127.0.0.1:0", "--data",
                                     data_dir.string(), "--records",   "open"};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    // The log sits beside the data folder, not inside it, so the folder's own contents are
    // unchanged by it.
    pid_ = Spawn(args, log_file_, stdout_fd_, open_files);

    const std::string line = ReadLine(stdout_fd_, kStartTimeout);
    const std::string prefix = "listening on 127.0.0.1:";
    // Kill is needed here because a constructor that throws never runs the destructor, which would
    // otherwise stop the child.
    if (line.rfind(prefix, 0) != 0) {
        Kill();
        throw std::runtime_error("server did not start: \"" + line + "\"; log: " + Log());
    }
    // Port 0 was requested, so the real ephemeral port is known only from this line.
    port_ = std::stoi(line.substr(prefix.size()));
    // The socket listens before the line is printed; still, make sure requests are served.
    if (!Get(port_, "/internet/one/records_1.dat")) {
        Kill();
        throw std::runtime_error("server does not answer; log: " + Log());
    }
}

// Any log file left over is removed; errors such as a missing file are ignored.
ServerProcess::~ServerProcess()
{
    if (pid_ > 0) {
        Stop();
    }
    if (stdout_fd_ >= 0) {
        close(stdout_fd_);
    }
    std::error_code ignored;
    std::filesystem::remove(log_file_, ignored);
}

int ServerProcess::Stop() { return StopWith(SIGTERM); }

int ServerProcess::StopWith(int sig)
{
    // Returns -1 if the process was already stopped or killed.
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return ExitCodeOf(status);
}

void ServerProcess::Kill()
{
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string ServerProcess::Log() const { return ReadFile(log_file_); }

std::vector<std::string> ServerProcess::LogLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string ServerProcess::WaitForLogLine(const std::string& text,
                                          std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A do-while scans at least once even with a zero timeout; the whole log is reread every 10
    // ms, and the earliest matching line wins.
    do {
        for (const auto& line : LogLines()) {
            if (line.find(text) != std::string::npos) {
                return line;
            }
        }
        std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

long ServerProcess::ResidentKiB() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // A line such as "VmRSS:    1234 kB": stol skips the spaces and stops at " kB". -1 is
            // returned when there is no such line or the status file cannot be read.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

}  // namespace tavernix::records::testing
