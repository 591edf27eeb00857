#pragma once

#include "app/Router.h"

#include <string>

namespace tavernix::records {

// The status line and header of an answer, up to and with the empty line. Answers are never
// compressed, so one cached copy suits every client.
std::string AnswerHead(const Answer& answer, bool keep_alive);

}  // namespace tavernix::records
