#pragma once

#include "core/Network.h"
#include "core/Record.h"

#include <chrono>
#include <cstddef>
#include <vector>

namespace tavernix::records {

// Whether a record must come with the proof of its game (its deal ticket and move log).
enum class RecordsMode { Verified, Open };

// How a proven game's time is held against the server's own clock: the game's clock may lag
// (a slow machine, the network), so its time may fall short of the time the server saw pass
// between issuing the ticket and receiving the record by this much at most.
struct ProofRules {
    RecordsMode mode = RecordsMode::Verified;
    double allowance_seconds = 10;
    double allowance_percent = 10;  // of the time the server saw pass
};

// How submissions are taken.
struct ServiceSettings {
    TimeLimits limits;
    std::size_t rate_limit = 10;                // submissions per minute per address, 0 = none
    std::size_t rate_limit_addresses = 100000;  // addresses the rate limit tracks at most
    ProofRules proof;
    std::size_t ticket_rate_limit = 60;  // deal tickets per minute per address, 0 = none
};

// How much the HTTP front lets a client hold.
struct FrontSettings {
    std::chrono::milliseconds header_timeout{5000};  // for a request's line and headers
    std::chrono::milliseconds idle_timeout{20000};   // between requests on a kept-alive connection
    std::size_t max_connections = 10000;
    std::size_t max_connections_per_address = 256;  // 0 = no cap

    // Peers whose X-Forwarded-For names the client; none unless --trust-proxy.
    std::vector<Network> trusted_proxies;
    unsigned ipv6_prefix = 64;  // IPv6 clients are counted by this many leading bits
    // A kept-alive connection closes after this many requests or this long, as nginx's do.
    std::size_t keepalive_requests = 1000;
    std::chrono::milliseconds keepalive_time{3'600'000};
};

}  // namespace tavernix::records
