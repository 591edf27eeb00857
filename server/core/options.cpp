/*
 * Turns command-line arguments into Options or an error message. parse_options walks the arguments
 * once, taking "--name value" and "--name=value". It sets two flags directly and parses each other
 * value with a checker. After the loop it checks the minimum time against the maximum, and the
 * maximum against kFreePlaceTime. It fills the data folder from the environment last, and only
 * when --data was not given and --help was not asked. The environment is read through the getenv
 * passed in, so callers can supply the variables.
 */
#include "core/options.hpp"

#include "core/records_file.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tavernix::records {

const char* const kUsage =
    "Usage: tavernix-records [options]\n"
    "Serves the Hot Ten tables of Tavernix and takes new records.\n"
    "\n"
    "  --listen HOST:PORT  address to listen on (default 127.0.0.1:8093; port 0 picks one)\n"
    "  --data DIR          database folder (default $XDG_DATA_HOME/tavernix-records,\n"
    "                      else ~/.local/share/tavernix-records)\n"
    "  --rate-limit N      submissions per minute per client address (default 10, 0 = off)\n"
    "  --min-time S        shortest plausible game, seconds (default 20)\n"
    "  --max-time S        longest plausible game, seconds (default 86400)\n"
    "  --trust-proxy       take the client address from X-Forwarded-For\n"
    "                      (only behind a reverse proxy on loopback)\n"
    "  --help              show this text\n";

namespace {

// Example: "10x" is refused because parsing stops before "x". A leading "-" parses, so the check
// for value < 0 is needed. The caller sets max: 65535 for a port, 1'000'000'000 for the rate
// limit.
std::optional<long long> to_integer(const std::string& text, long long max)
{
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
        value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

// The fixed format stops at an "e", so "1e3" leaves text over and is refused. isfinite turns away
// "inf" and "nan".
std::optional<double> to_seconds(const std::string& text)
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

bool parse_listen(const std::string& text, Options& options)
{
    // The last colon splits off the port, so "[::1]:8093" gives host "::1" once the brackets are
    // stripped.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    // Port 0 passes; the usage text says it picks a free port.
    const auto port = to_integer(text.substr(colon + 1), 65535);
    if (host.empty() || !port) {
        return false;
    }
    options.host = host;
    options.port = static_cast<int>(*port);
    return true;
}

std::optional<std::filesystem::path> default_data_dir(const GetEnv& getenv)
{
    // Only an absolute XDG_DATA_HOME counts; an empty or relative one falls back to HOME.
    if (auto xdg = getenv("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        return std::filesystem::path(*xdg) / "tavernix-records";
    }
    if (auto home = getenv("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local/share/tavernix-records";
    }
    return std::nullopt;
}

OptionsResult failure(std::string message)
{
    OptionsResult r;
    r.error = std::move(message);
    return r;
}

}  // namespace

OptionsResult parse_options(const std::vector<std::string>& args, const GetEnv& getenv)
{
    OptionsResult result;
    Options& o = result.options;
    bool data_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        // Only arguments starting with "--" split, and at the first "=": "--data=a=b" gives the
        // value "a=b".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name.resize(eq);
        }
        // Flags never take the next argument as a value.
        const bool is_flag = name == "--help" || name == "--trust-proxy";
        if (is_flag) {
            if (inline_value) {
                return failure(name + " takes no value");
            }
            (name == "--help" ? o.help : o.trust_proxy) = true;
            continue;
        }
        // Anything else, including an argument without "--", is an unknown option.
        if (name != "--listen" && name != "--data" && name != "--rate-limit" &&
            name != "--min-time" && name != "--max-time") {
            return failure("unknown option " + name);
        }
        if (!inline_value && i + 1 >= args.size()) {
            return failure(name + " needs a value");
        }
        // The next argument is taken as the value whatever it looks like: "--data --help" sets the
        // folder to "--help".
        const std::string value = inline_value ? *inline_value : args[++i];
        if (name == "--listen") {
            if (!parse_listen(value, o)) {
                return failure("--listen wants HOST:PORT, got \"" + value + "\"");
            }
        } else if (name == "--data") {
            if (value.empty()) {
                return failure("--data needs a folder");
            }
            o.data_dir = value;
            data_given = true;
        } else if (name == "--rate-limit") {
            // The cap bounds the cast to size_t and rejects absurd counts.
            const auto n = to_integer(value, 1'000'000'000);
            if (!n) {
                return failure("--rate-limit wants a whole number, got \"" + value + "\"");
            }
            o.rate_limit = static_cast<std::size_t>(*n);
        } else {
            const auto s = to_seconds(value);
            if (!s) {
                return failure(name + " wants seconds, got \"" + value + "\"");
            }
            (name == "--min-time" ? o.limits.min_seconds : o.limits.max_seconds) = *s;
        }
    }
    // Checked only after all arguments, so the order of --min-time and --max-time does not matter;
    // a repeated option keeps its last value.
    if (o.limits.min_seconds > o.limits.max_seconds) {
        return failure("--min-time is above --max-time");
    }
    // Refuses any maximum at or above kFreePlaceTime.
    if (o.limits.max_seconds >= kFreePlaceTime) {
        return failure("--max-time must stay below the free places' time, 999999");
    }
    // --help needs no folder, so the usage text still shows when neither variable is set.
    if (!data_given && !o.help) {
        const auto dir = default_data_dir(getenv);
        if (!dir) {
            return failure("no --data given and neither XDG_DATA_HOME nor HOME is set");
        }
        o.data_dir = *dir;
    }
    return result;
}

}  // namespace tavernix::records
