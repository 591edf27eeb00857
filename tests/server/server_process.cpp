/*
 * Launches the records server executable as a child process for tests, either running it to
 * completion while collecting its stdout, stderr and exit code, or keeping it serving on a
 * loopback port. spawn forks and execs it with stdout on a pipe and stderr in a file; run_to_end
 * drains that pipe until end of output or a deadline, then reaps the child. ServerProcess reads
 * the first stdout line to learn its port, then repeats a request until the server answers.
 * stop_with and kill signal the child, reap it and reset pid_ so that the destructor does not
 * signal it again.
 */
#include "server_process.hpp"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tavernix::records::testing {
namespace {

using namespace std::chrono_literals;

// Bounds the wait for the server's first line, the wait for its first answer, and the whole of
// run_to_end.
constexpr auto kStartTimeout = 10s;

// Builds a null-terminated argv for execv from pointers into `args`, which stay valid only while
// `args` lives unchanged, so callers keep it until exec.
std::vector<char*> argv_of(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Starts the executable with stdout into a pipe (returned) and stderr into `err_file`.
pid_t spawn(std::vector<std::string> args, const std::filesystem::path& err_file, int& out_fd)
{
    // The executable path goes first so it is both argv[0] and the file execv runs.
    args.insert(args.begin(), TAVERNIX_RECORDS_EXE);
    auto argv = argv_of(args);
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the executed program; the dup2 copy on stdout does not
    // carry the flag, so only that one survives exec.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only if execv fails, so 127 becomes the exit code; _exit skips the copied
        // parent's atexit handlers and buffered output.
        _exit(127);
    }
    // The parent closes its write end so that a read sees end of output once the child's stdout is
    // closed.
    close(fds[1]);
    out_fd = fds[0];
    return pid;
}

// Maps a waitpid status to a shell-style code: the exit status, 128 plus the signal when killed
// (SIGKILL, 9, gives 137), otherwise -1.
int exit_code_of(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

std::string read_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One line from `fd`, or what arrived before the time-out or end of output.
std::string read_line(int fd, std::chrono::steady_clock::duration timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Polls in 100 ms slices so the deadline is checked again even when nothing arrives; a
        // poll error also just retries.
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        // One byte per read, so nothing after the newline is taken from the pipe; end of output or
        // a read error ends the line early with the partial text.
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        line += c;
    }
    return line;
}

}  // namespace

RunResult run_to_end(const std::vector<std::string>& args)
{
    // mkstemp fills in XXXXXX in place and creates the file; only the name is used, so the
    // descriptor is closed and spawn reopens the file with truncation.
    char err_pattern[] = "/tmp/tavernix-rec-err-XXXXXX";
    const int err_fd = mkstemp(err_pattern);
    close(err_fd);
    int out_fd = -1;
    const pid_t pid = spawn(args, err_pattern, out_fd);
    RunResult result;
    // A run that should end but serves instead is a failure, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    char buf[4096];
    while (true) {
        // Past the deadline the child is killed; waitpid below then reaps it, and the code reports
        // 128 plus the signal.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{out_fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        const ssize_t n = read(out_fd, buf, sizeof buf);
        // 0 means every writer closed the pipe, normally because the process ended; a read error
        // also stops collecting.
        if (n <= 0) {
            break;
        }
        result.out.append(buf, static_cast<std::size_t>(n));
    }
    close(out_fd);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_code = exit_code_of(status);
    result.err = read_file(err_pattern);
    // Removed after reading so each run leaves no temporary file behind.
    unlink(err_pattern);
    return result;
}

ServerProcess::ServerProcess(const std::filesystem::path& data_dir,
                             const std::vector<std::string>& extra_args)
    : log_file_(data_dir.string() + ".log")
{
    // Port 0 lets the system pick a free port, which the server reports on its first stdout line.
    std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--data", data_dir.string()};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    pid_ = spawn(args, log_file_, stdout_fd_);

    const std::string line = read_line(stdout_fd_, kStartTimeout);
    const std::string prefix = "listening on 127.0.0.1:";
    // rfind at position 0 only checks whether the line starts with the prefix.
    if (line.rfind(prefix, 0) != 0) {
        // The child is killed and reaped here because a throwing constructor never runs the
        // destructor.
        kill();
        throw std::runtime_error("server did not start: \"" + line + "\"; log: " + log());
    }
    port_ = std::stoi(line.substr(prefix.size()));

    // The socket listens before the line is printed; still, make sure requests are served.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    auto cli = client();
    // Any response counts, whatever its status; a false result means the connection or request
    // failed, so it retries every 20 ms.
    while (!cli.Get("/internet/one/records_1.dat")) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill();
            throw std::runtime_error("server does not answer; log: " + log());
        }
        std::this_thread::sleep_for(20ms);
    }
}

ServerProcess::~ServerProcess()
{
    // pid_ is -1 after stop_with or kill, so a stopped server is not signalled twice.
    if (pid_ > 0) {
        stop();
    }
    if (stdout_fd_ >= 0) {
        close(stdout_fd_);
    }
    std::error_code ignored;
    // The error_code overload keeps a missing log file from throwing out of a destructor.
    std::filesystem::remove(log_file_, ignored);
}

httplib::Client ServerProcess::client() const
{
    httplib::Client cli("127.0.0.1", port_);
    cli.set_connection_timeout(5);
    cli.set_read_timeout(10);
    cli.set_url_encode(false);  // targets here are sent exactly as written
    return cli;
}

int ServerProcess::stop() { return stop_with(SIGTERM); }

int ServerProcess::stop_with(int sig)
{
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Reset so a later stop, kill or the destructor does nothing.
    pid_ = -1;
    return exit_code_of(status);
}

void ServerProcess::kill()
{
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string ServerProcess::log() const { return read_file(log_file_); }

}  // namespace tavernix::records::testing
