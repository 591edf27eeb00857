#include "app/http_routes.hpp"
#include "app/request_log.hpp"
#include "core/options.hpp"
#include "core/records_service.hpp"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <iostream>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <thread>

namespace {

using namespace tavernix::records;

constexpr int kUsageError = 2;

std::optional<std::string> env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string shown_address(const std::string& host, int port)
{
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

sigset_t stop_signals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

int serve(const Options& options)
{
    RecordsService service(options.data_dir, options.limits, options.rate_limit);

    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(5);
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    server.set_payload_max_length(4096);
    // httplib's default is SO_REUSEPORT, which lets a second instance share the port silently,
    // each with its own idea of the tables. SO_REUSEADDR only allows a quick restart.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    install_routes(server, service, options.trust_proxy);

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.host);
        if (port < 0) {
            port = 0;
        }
    } else if (!server.bind_to_port(options.host, port)) {
        port = 0;
    }
    if (port == 0) {
        std::cerr << "tavernix-records: cannot listen on "
                  << shown_address(options.host, options.port) << '\n';
        return 1;
    }
    std::cout << "listening on " << shown_address(options.host, port) << std::endl;

    // Signals wait on their own thread: stopping the server is not async-signal-safe.
    std::atomic<bool> finished = false;
    std::thread stopper([&] {
        const sigset_t set = stop_signals();
        int sig = 0;
        sigwait(&set, &sig);
        // stop() only takes once listening has begun, so keep asking until it has ended.
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool clean = server.listen_after_bind();
    finished = true;
    if (stopper.joinable()) {
        // Wakes the signal thread when the server ended by itself.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const OptionsResult parsed = parse_options(args, env);
    if (!parsed.error.empty()) {
        std::cerr << "tavernix-records: " << parsed.error << " (see --help)\n";
        return kUsageError;
    }
    if (parsed.options.help) {
        std::cout << kUsage;
        return 0;
    }

    // Blocked before any thread starts, so every worker inherits the mask.
    const sigset_t set = stop_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        return serve(parsed.options);
    } catch (const std::exception& e) {
        std::cerr << "tavernix-records: " << e.what() << '\n';
        return 1;
    }
}
