#pragma once

#include <string>

namespace tavernix::records {

enum class SubmitStatus { Accepted, Invalid, TooMany, StoreFailed };

// What became of one submission; the message is worded for the client.
struct SubmitOutcome {
    SubmitStatus status = SubmitStatus::Accepted;
    std::string message;

    bool operator==(const SubmitOutcome&) const = default;
};

}  // namespace tavernix::records
