#pragma once

#include "app/ConnectionLimits.h"
#include "app/EventLoop.h"

#include <string>

namespace tavernix::records::front {

// Serves a connection on `loop` (callable from any thread): reads each request's header (never a
// body) and answers it, until the client closes, a time-out or a cap ends it, or a newcomer at
// the connection cap takes its slot while it waits for its next request. `peer` is the socket's
// peer address as text.
void StartSession(Socket socket, std::string peer, ConnectionLimits::Slot slot, Loop& loop,
                  const Shared& shared);

}  // namespace tavernix::records::front
