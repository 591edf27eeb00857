#include "app/ConnectionLimits.h"
#include "app/HttpFront.h"
#include "app/Tools.h"
#include "core/DataFolder.h"
#include "core/Log.h"
#include "core/Options.h"
#include "core/RecordsService.h"

#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace tavernix::records;

constexpr int kStartFailed = 1;
constexpr int kUsageError = 2;
constexpr int kFolderInUse = 3;

std::optional<std::string> Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string ShownAddress(const std::string& host, int port)
{
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// SIGTERM and SIGINT stop the server; SIGHUP has it rebuild its files from the database.
sigset_t AwaitedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

// Every connection is a descriptor; the soft limit is often 1024, the hard one far above. When
// even the hard one is too low for the connection cap, the cap comes down to what fits, so that
// clients past it get a 503 instead of waiting unheard in the listen backlog.
void FitDescriptors(FrontSettings& front)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    const std::size_t open_files =
        limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<std::size_t>(limit.rlim_cur);
    const std::size_t fits = ConnectionsThatFit(front.max_connections, open_files,
                                                std::max(1u, std::thread::hardware_concurrency()));
    if (fits < front.max_connections) {
        LogWarning("only " + std::to_string(open_files) +
                   " files may be open (ulimit -n): connections capped at " + std::to_string(fits) +
                   " instead of " + std::to_string(front.max_connections));
        front.max_connections = fits;
    }
}

int Serve(Options options)
{
    FitDescriptors(options.front);
    const DataFolder folder(options.data_dir);
    RecordsService service(options.data_dir, options.service);
    HttpFront front(service, options.host, options.port, options.front);
    std::cout << "listening on " << ShownAddress(options.host, front.Port()) << std::endl;
    front.Start();
    const sigset_t set = AwaitedSignals();
    int sig = 0;
    while (sigwait(&set, &sig) == 0 && sig == SIGHUP) {
        try {
            service.Reload();
        } catch (const std::exception& e) {
            LogProblem(std::string("cannot reload the records: ") + e.what());
        }
    }
    front.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsToolCommand(args)) {
        return RunTool(args);
    }
    const OptionsResult parsed = ParseOptions(args, Env);
    if (!parsed.error.empty()) {
        std::cerr << "tavernix-records: " << parsed.error << " (see --help)\n";
        return kUsageError;
    }
    if (parsed.options.help) {
        std::cout << kUsage << "\nThe operator's commands:\n" << kToolUsage;
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "tavernix-records " << TAVERNIX_VERSION << '\n';
        return 0;
    }

    // The data folder holds client addresses: whatever is created in it is for this user only.
    umask(077);
    // Blocked before any thread starts, so that every thread inherits the mask and the signals
    // wait for sigwait().
    const sigset_t set = AwaitedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        return Serve(parsed.options);
    } catch (const FolderInUse& e) {
        std::cerr << "tavernix-records: " << e.what() << '\n';
        return kFolderInUse;
    } catch (const std::exception& e) {
        std::cerr << "tavernix-records: " << e.what() << '\n';
        return kStartFailed;
    }
}
