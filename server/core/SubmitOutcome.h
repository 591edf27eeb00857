#pragma once

#include <string>

namespace tavernix::records {

// Invalid: the record itself is malformed; Refused: it is well-formed, but not proven a won game.
enum class SubmitStatus { Accepted, Invalid, Refused, TooMany, StoreFailed };

// What became of one submission; the message is worded for the client.
struct SubmitOutcome {
    SubmitStatus status = SubmitStatus::Accepted;
    std::string message;

    bool operator==(const SubmitOutcome&) const = default;
};

}  // namespace tavernix::records
