/*
 * Turns the command line into Options: each argument names a flag, --trust-proxy with its trailing
 * addresses, or an option found in a table of value readers that check and store one value each.
 * Every check reports a one-line message, and the first failure ends parsing. After all arguments
 * are read, the time limits are checked against each other and, unless --data was given or only
 * help or version is wanted, the data folder is taken from the environment.
 */
#include "core/Options.h"

#include "core/RecordsFile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace tavernix::records {

// Printed for --help. The defaults it states are plain text, written apart from the initializers
// of Options and its settings, so a changed default must be changed in both.
const char* const kUsage =
    "Usage: tavernix-records [options]\n"
    "Serves the Hot Ten tables of Tavernix and takes new records.\n"
    "\n"
    "  --listen HOST:PORT        address to listen on (default 127.0.0.1:8093; port 0 picks one)\n"
    "  --data DIR                database folder (default $XDG_DATA_HOME/tavernix-records,\n"
    "                            else ~/.local/share/tavernix-records)\n"
    "  --rate-limit N            submissions per minute per client address (default 10, 0 = off)\n"
    "  --rate-limit-addresses N  client addresses the rate limit tracks; the one idle longest\n"
    "                            is forgotten first (default 100000)\n"
    "  --min-time S              shortest plausible game, seconds (default 20)\n"
    "  --max-time S              longest plausible game, seconds (default 86400)\n"
    "  --records MODE            verified (default): a record must prove its game with its deal\n"
    "                            ticket and moves; open: plain records are taken as they come\n"
    "  --ticket-rate-limit N     deal tickets per minute per client address (default 60, 0 = off)\n"
    "  --time-allowance S        seconds a proven game's time may fall short of the time the\n"
    "                            server saw pass since its ticket was issued (default 10)\n"
    "  --time-allowance-percent P\n"
    "                            and P percent of that time on top (default 10)\n"
    "  --trust-proxy [ADDRESS...]\n"
    "                            take the client address from X-Forwarded-For when the peer is\n"
    "                            one of these proxies (addresses or ADDRESS/PREFIX networks;\n"
    "                            none given: loopback)\n"
    "  --ipv6-prefix N           leading bits that make one IPv6 client (default 64)\n"
    "  --header-timeout S        seconds a client has to send a request line and headers, and\n"
    "                            to take an answer (default 5)\n"
    "  --idle-timeout S          seconds a kept-alive connection may wait for its next request\n"
    "                            (default 20)\n"
    "  --max-connections N       open connections in all (default 10000)\n"
    "  --max-connections-per-address N\n"
    "                            open connections from one address (default 256, 0 = no cap)\n"
    "  --keepalive-requests N    requests on one connection before it closes (default 1000)\n"
    "  --keepalive-time S        seconds one connection may stay open (default 3600)\n"
    "  --version                 show the version\n"
    "  --help                    show this text\n"
    "\n"
    "Exit status: 0 after SIGTERM or SIGINT, 1 when it cannot start, 2 for a wrong option,\n"
    "3 when another tavernix-records uses the same data folder.\n";

namespace {

// Upper bounds for counts and for connection caps; kMaxTimeout, in seconds, bounds every timeout
// option.
constexpr long long kMaxCount = 1'000'000'000;
constexpr long long kMaxConnections = 1'000'000;
constexpr double kMaxTimeout = 3600;

using Problem = std::optional<std::string>;

// The whole text must be a decimal integer within [min, max]: "12abc", "+5" and " 5" are refused,
// as is a number beyond long long.
std::optional<long long> ToInteger(const std::string& text, long long min, long long max)
{
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
        value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Only fixed notation is read, so "1e3" stops at 'e' and is refused; infinities, NaN and negative
// values are refused too.
std::optional<double> ToSeconds(const std::string& text)
{
    double value = 0;
    const auto res =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
        !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

// The proxies of --trust-proxy: each argument an address or network, or several joined by ",".
Problem ReadProxies(const std::vector<std::string>& values, std::vector<Network>& proxies)
{
    // A later --trust-proxy replaces the list given by an earlier one.
    proxies.clear();
    for (const std::string& value : values) {
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::string_view item = rest.substr(0, rest.find(','));
            // Removes the item and its comma; the min stops at the end for the last item. An empty
            // item, as in "a,,b", fails to parse and is reported.
            rest.remove_prefix(std::min(rest.size(), item.size() + 1));
            const auto network = ParseNetwork(item);
            if (!network) {
                return "--trust-proxy wants IP addresses or ADDRESS/PREFIX, got \"" +
                       std::string(item) + "\"";
            }
            proxies.push_back(*network);
        }
    }
    // No addresses, or only empty text such as --trust-proxy=, means loopback.
    if (proxies.empty()) {
        proxies = LoopbackNetworks();
    }
    return std::nullopt;
}

bool ParseListen(const std::string& text, Options& options)
{
    // The last colon splits host from port, so "[::1]:8080" gives host ::1 and port 8080, and an
    // unbracketed "::1:8080" splits the same way. Port 0 is accepted.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    // The port goes through ToInteger, so "80x" or "-1" fails; an empty host, as in ":8093", fails
    // too.
    const auto port = ToInteger(text.substr(colon + 1), 0, 65535);
    if (host.empty() || !port) {
        return false;
    }
    options.host = host;
    options.port = static_cast<int>(*port);
    return true;
}

std::optional<std::filesystem::path> DefaultDataDir(const GetEnv& getenv)
{
    // XDG_DATA_HOME is used only when absolute; an empty or relative value falls back to HOME.
    if (auto xdg = getenv("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        return std::filesystem::path(*xdg) / "tavernix-records";
    }
    if (auto home = getenv("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local/share/tavernix-records";
    }
    return std::nullopt;
}

OptionsResult Failure(std::string message)
{
    // The options in a failed result are defaults, not the partly read ones.
    OptionsResult r;
    r.error = std::move(message);
    return r;
}

// Reads an option's value into the options; a message when the value is wrong.
using ValueReader =
    std::function<Problem(const std::string& name, const std::string& value, Options& o)>;

// The message names the range, as in "--rate-limit wants a whole number from 0 to 1000000000".
Problem ReadCount(const std::string& name, const std::string& value, std::size_t& field,
                  long long min, long long max)
{
    const auto n = ToInteger(value, min, max);
    if (!n) {
        return name + " wants a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", got \"" + value + "\"";
    }
    field = static_cast<std::size_t>(*n);
    return std::nullopt;
}

Problem ReadTimeout(const std::string& name, const std::string& value,
                    std::chrono::milliseconds& field)
{
    const auto s = ToSeconds(value);
    // Seconds are stored as rounded milliseconds, so "2.5" becomes 2500 ms; the lower bound of
    // 0.001 keeps a timeout from rounding to 0 ms.
    if (!s || *s < 0.001 || *s > kMaxTimeout) {
        return name + " wants seconds above 0 and up to 3600, got \"" + value + "\"";
    }
    field = std::chrono::milliseconds(std::llround(*s * 1000));
    return std::nullopt;
}

// Any finite, non-negative decimal is taken; the min and max game times are compared only after
// all options are read.
Problem ReadSeconds(const std::string& name, const std::string& value, double& field)
{
    const auto s = ToSeconds(value);
    if (!s) {
        return name + " wants seconds, got \"" + value + "\"";
    }
    field = *s;
    return std::nullopt;
}

const std::map<std::string, ValueReader>& ValueOptions()
{
    using S = const std::string&;
    // Built once, on the first call; each reader gets the option name for its message, the value,
    // and the options to fill.
    static const std::map<std::string, ValueReader> readers = {
        {"--listen",
         [](S, S v, Options& o) -> Problem {
             if (!ParseListen(v, o)) {
                 return "--listen wants HOST:PORT, got \"" + v + "\"";
             }
             return std::nullopt;
         }},
        {"--data",
         [](S, S v, Options& o) -> Problem {
             // Only empty text is refused here; the path is stored as given.
             if (v.empty()) {
                 return "--data needs a folder";
             }
             o.data_dir = v;
             return std::nullopt;
         }},
        {"--rate-limit",
         [](S n, S v, Options& o) { return ReadCount(n, v, o.service.rate_limit, 0, kMaxCount); }},
        {"--rate-limit-addresses",
         [](S n, S v, Options& o) {
             // Starts at 1, unlike --rate-limit, where 0 is allowed.
             return ReadCount(n, v, o.service.rate_limit_addresses, 1, kMaxCount);
         }},
        {"--min-time",
         [](S n, S v, Options& o) { return ReadSeconds(n, v, o.service.limits.min_seconds); }},
        {"--max-time",
         [](S n, S v, Options& o) { return ReadSeconds(n, v, o.service.limits.max_seconds); }},
        {"--records",
         [](S, S v, Options& o) -> Problem {
             if (v != "verified" && v != "open") {
                 return "--records wants verified or open, got \"" + v + "\"";
             }
             o.service.proof.mode = v == "open" ? RecordsMode::Open : RecordsMode::Verified;
             return std::nullopt;
         }},
        {"--ticket-rate-limit",
         [](S n, S v, Options& o) {
             return ReadCount(n, v, o.service.ticket_rate_limit, 0, kMaxCount);
         }},
        {"--time-allowance",
         [](S n, S v, Options& o) { return ReadSeconds(n, v, o.service.proof.allowance_seconds); }},
        {"--time-allowance-percent",
         [](S n, S v, Options& o) -> Problem {
             // The percentage goes through the seconds parser, which supplies the decimal, finite
             // and non-negative checks; 100 is the top.
             const auto p = ToSeconds(v);
             if (!p || *p > 100) {
                 return n + " wants a percentage from 0 to 100, got \"" + v + "\"";
             }
             o.service.proof.allowance_percent = *p;
             return std::nullopt;
         }},
        {"--header-timeout",
         [](S n, S v, Options& o) { return ReadTimeout(n, v, o.front.header_timeout); }},
        {"--idle-timeout",
         [](S n, S v, Options& o) { return ReadTimeout(n, v, o.front.idle_timeout); }},
        {"--max-connections",
         [](S n, S v, Options& o) {
             // At least one connection in all; the per-address cap below may be 0.
             return ReadCount(n, v, o.front.max_connections, 1, kMaxConnections);
         }},
        {"--ipv6-prefix",
         [](S n, S v, Options& o) -> Problem {
             // Read through a wide temporary; any refusal ends parsing, so the value stored
             // alongside it is never used.
             std::size_t bits = 0;
             auto problem = ReadCount(n, v, bits, 1, 128);
             o.front.ipv6_prefix = static_cast<unsigned>(bits);
             return problem;
         }},
        {"--keepalive-requests",
         [](S n, S v, Options& o) {
             return ReadCount(n, v, o.front.keepalive_requests, 1, kMaxCount);
         }},
        {"--keepalive-time",
         [](S n, S v, Options& o) { return ReadTimeout(n, v, o.front.keepalive_time); }},
        {"--max-connections-per-address",
         [](S n, S v, Options& o) {
             return ReadCount(n, v, o.front.max_connections_per_address, 0, kMaxConnections);
         }},
    };
    return readers;
}

}  // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args, const GetEnv& getenv)
{
    OptionsResult result;
    Options& o = result.options;
    bool data_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        // Only a "--" argument is split at its first '=', so "--data=a=b" gives the folder "a=b",
        // and "-x=1" stays whole and is reported as unknown.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--trust-proxy") {
            // Its addresses follow it, up to the next option.
            std::vector<std::string> values;
            if (inline_value) {
                values.push_back(*inline_value);
            }
            // Arguments are taken until one starts with "-"; with an inline value nothing more is
            // taken.
            while (!inline_value && i + 1 < args.size() && !args[i + 1].starts_with("-")) {
                values.push_back(args[++i]);
            }
            if (auto problem = ReadProxies(values, o.front.trusted_proxies)) {
                return Failure(*problem);
            }
            continue;
        }
        // --help and --version take no value, and setting one does not stop parsing: a wrong later
        // option still fails.
        bool* const flag = name == "--help" ? &o.help : name == "--version" ? &o.version : nullptr;
        if (flag) {
            if (inline_value) {
                return Failure(name + " takes no value");
            }
            *flag = true;
            continue;
        }
        const auto reader = ValueOptions().find(name);
        if (reader == ValueOptions().end()) {
            return Failure("unknown option " + name);
        }
        if (!inline_value && i + 1 >= args.size()) {
            return Failure(name + " needs a value");
        }
        // The next argument is the value even if it starts with "-", so "--data --help" sets the
        // folder "--help".
        const std::string value = inline_value ? *inline_value : args[++i];
        if (auto problem = reader->second(name, value, o)) {
            return Failure(*problem);
        }
        // Remembered so the default folder never overrides one given on the command line, even an
        // earlier one.
        data_given = data_given || name == "--data";
    }
    // Cross-checks run after the loop, so options may come in any order.
    const TimeLimits& limits = o.service.limits;
    if (limits.min_seconds > limits.max_seconds) {
        return Failure("--min-time is above --max-time");
    }
    // The longest game must stay below kFreePlaceTime, which the message calls the free places'
    // time.
    if (limits.max_seconds >= kFreePlaceTime) {
        return Failure("--max-time must stay below the free places' time, 999999");
    }
    // Help and version need no data folder, so they work without HOME or XDG_DATA_HOME.
    if (!data_given && !o.help && !o.version) {
        const auto dir = DefaultDataDir(getenv);
        if (!dir) {
            return Failure("no --data given and neither XDG_DATA_HOME nor HOME is set");
        }
        o.data_dir = *dir;
    }
    return result;
}

}  // namespace tavernix::records
