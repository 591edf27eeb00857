#pragma once

#include "core/HotTen.h"
#include "core/ProofCheck.h"
#include "core/RateLimiter.h"
#include "core/RecentAnswers.h"
#include "core/Record.h"
#include "core/Settings.h"
#include "core/Store.h"
#include "core/SubmitOutcome.h"
#include "core/TicketAuthority.h"
#include "core/TimePoint.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavernix::records {

// The records server without HTTP: takes submissions, keeps the three files ready to send.
class RecordsService {
public:
    // Answers remembered for retries (a minute's worth at the highest rates seen).
    static constexpr std::size_t kRememberedAnswers = 10000;

    // `data_dir` must exist; the ticket key is read from it, or made there. In verified mode
    // games are played again with `replay`: the table's own rules.
    RecordsService(const std::filesystem::path& data_dir, const ServiceSettings& settings,
                   ReplayFunction replay = Replay);

    struct Attempt {
        std::string_view target;  // "/game_save.php?Code=..."
        std::string_view client;
        TimePoint arrived;            // never earlier than an attempt taken before
        std::int64_t arrived_ms = 0;  // the same on the wall clock, ms since 1970
    };

    // Takes submissions in the order given, storing the valid ones in one transaction, and says
    // what became of each. Accepted means committed to disk and shown in the file. The same record
    // from the same client within a minute gets the answer the first got and is neither stored
    // nor counted again, unless that answer asked it to try again later. Safe from any thread.
    std::vector<SubmitOutcome> Submit(const std::vector<Attempt>& attempts);

    // The current bytes of records_<level>.dat; level 1 to 3. Safe from any thread.
    std::shared_ptr<const std::string> File(int level) const;

    // Derives the tables and files from the store again, after the operator changed it (removed
    // a record). Safe from any thread.
    void Reload();

    // The text of a fresh deal ticket for `level` (1 to 3), issued at `now_ms`; nothing when the
    // client has had its share of tickets this minute. Safe from any thread, and never waits
    // for a submission being stored.
    std::optional<std::string> IssueTicket(int level, const std::string& client, TimePoint arrived,
                                           std::int64_t now_ms);

private:
    void Publish(int level);
    // Why a valid record is not taken as a won game; nothing when it is (and its ticket, in
    // verified mode).
    std::optional<std::string> Unproven(const Attempt& attempt, const DecodedRecord& record,
                                        const Parsed& parsed,
                                        std::optional<Store::Ticket>& ticket) const;

    TimeLimits limits_;
    ProofRules proof_rules_;
    TicketAuthority authority_;
    ProofChecker checker_;
    std::mutex ticket_mutex_;  // guards the ticket limiter and its clock alone
    RateLimiter ticket_limiter_;
    TimePoint last_ticket_{};
    std::mutex mutex_;  // one writer: guards everything below but the files
    RateLimiter limiter_;
    RecentAnswers answers_;
    Store store_;
    std::array<HotTen, kLevels> tables_;
    std::array<std::atomic<std::shared_ptr<const std::string>>, kLevels> files_;
};

}  // namespace tavernix::records
