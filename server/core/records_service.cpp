/*
 * Connects the records server's parts. A submission is rate-limited per client, parsed, committed
 * to the store under store_mutex_, and then offered to its level's HotTen table. When the table
 * accepts it, that level's file is re-rendered and swapped in atomically, so file() readers never
 * take the mutex.
 */
#include "core/records_service.hpp"

#include "core/records_file.hpp"

namespace tavernix::records {

RecordsService::RecordsService(const std::filesystem::path& data_dir, TimeLimits limits,
                               std::size_t rate_limit)
    : limits_(limits), limiter_(rate_limit), store_(data_dir)
{
    // The tables are rebuilt from the store's best places, so every level has a file before the
    // first submission.
    for (int level = 1; level <= kLevels; ++level) {
        tables_[level - 1] = HotTen(store_.best_places(level));
        publish(level);
    }
}

RecordsService::Outcome RecordsService::submit(std::string_view target, const std::string& client)
{
    // The limiter runs before parsing, so refused and malformed attempts count against the client
    // too.
    if (!limiter_.allow(client, RateLimiter::Clock::now())) {
        return {Status::TooMany, "too many submissions, try again in a minute"};
    }
    const Parsed parsed = parse_submission_target(target, limits_);
    if (!parsed.ok()) {
        return {Status::Invalid, parsed.error};
    }
    const Submission& s = parsed.submission;
    const std::lock_guard lock(store_mutex_);
    std::int64_t id = 0;
    try {
        // A store failure returns before the table is touched, so a published file never lists an
        // uncommitted time.
        id = store_.add(s, client);
    } catch (const sql::Error& e) {
        return {Status::StoreFailed, e.what()};
    }
    if (tables_[s.level - 1].offer(Place{s.name, s.time, id})) {
        publish(s.level);
    }
    return {Status::Accepted, "stored"};
}

std::shared_ptr<const std::string> RecordsService::file(int level) const
{
    return files_[level - 1].load();
}

void RecordsService::publish(int level)
{
    files_[level - 1].store(
        std::make_shared<const std::string>(render_records_file(tables_[level - 1].places())));
}

}  // namespace tavernix::records
