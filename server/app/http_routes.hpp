#pragma once

#include "core/records_service.hpp"

#include <httplib.h>

namespace tavernix::records {

// The three files, the submission, 404 for everything else; one log line per request.
void install_routes(httplib::Server& server, RecordsService& service, bool trust_proxy);

}  // namespace tavernix::records
