#pragma once

#include "core/RecordsService.h"
#include "core/Settings.h"

#include <memory>
#include <string>

namespace tavernix::records {

// The HTTP/1.1 front: an event loop per core, one session per connection with its own time-outs
// and limits, and submissions answered on a thread of their own so that a slow disk never holds
// up the files.
class HttpFront {
public:
    // Binds and listens; throws std::runtime_error when it cannot.
    HttpFront(RecordsService& service, const std::string& host, int port,
              const FrontSettings& settings);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    int Port() const;

    // Serves on threads of its own until Stop().
    void Start();

    // Drops every connection at once; waits only for the answers being worked out right now.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavernix::records
