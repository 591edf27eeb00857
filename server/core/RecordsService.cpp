/*
 * Ties decoding, rate limiting, proof checking, storage and the published files together. Submit
 * decodes every target before taking the main mutex, then walks the attempts in order under it: it
 * answers repeats, counts the rest, and parses and proves them. The survivors go into one
 * Store::Add, whose ids update the in-memory HotTen tables before the changed levels are
 * republished. The files are atomic shared pointers, so File reads them without the mutex, and
 * IssueTicket takes only its own mutex.
 */
#include "core/RecordsService.h"

#include "core/RecordsFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace tavernix::records {
namespace {

bool WorthRepeating(const SubmitOutcome& outcome)
{
    // "Try again later" answers are not repeated: the retry they ask for is a new attempt.
    return outcome.status != SubmitStatus::TooMany && outcome.status != SubmitStatus::StoreFailed;
}

// What a retry repeats: the record, and the proof of its game when it came with one (the moves
// by their hash: a long log need not be kept for a minute).
std::string RepeatKey(const DecodedRecord& record)
{
    // Without a proof the key is the record alone, so the same record sent with and without a
    // proof gets different keys.
    if (!record.proof) {
        return record.record;
    }
    return record.record + '&' + std::string(record.proof->ticket) + '&' +
           std::to_string(std::hash<std::string_view>{}(record.proof->moves));
}

}  // namespace

// authority_ is declared before checker_, which keeps a reference to it, so it is built first.
RecordsService::RecordsService(const std::filesystem::path& data_dir,
                               const ServiceSettings& settings, ReplayFunction replay)
    : limits_(settings.limits), proof_rules_(settings.proof), authority_(LoadTicketKey(data_dir)),
      checker_(authority_, settings.proof, settings.limits.max_seconds, replay),
      ticket_limiter_(settings.ticket_rate_limit, settings.rate_limit_addresses),
      limiter_(settings.rate_limit, settings.rate_limit_addresses), answers_(kRememberedAnswers),
      store_(data_dir)
{
    for (int level = 1; level <= kLevels; ++level) {
        // Every level is published before the constructor returns, so File never finds an empty
        // slot.
        tables_[level - 1] = HotTen(store_.BestPlaces(level));
        Publish(level);
    }
}

std::vector<SubmitOutcome> RecordsService::Submit(const std::vector<Attempt>& attempts)
{
    // Decoding touches no shared state, so it runs before the lock is taken.
    std::vector<DecodedRecord> decoded;
    std::vector<std::string> keys;
    decoded.reserve(attempts.size());
    keys.reserve(attempts.size());
    for (const Attempt& attempt : attempts) {
        decoded.push_back(RecordFromTarget(attempt.target));
        keys.push_back(RepeatKey(decoded.back()));
    }

    const std::lock_guard lock(mutex_);
    // Each attempt gets exactly one outcome by the end: set directly below, set by the store step,
    // or copied from the attempt it repeats. The final loop dereferences each one.
    std::vector<std::optional<SubmitOutcome>> outcomes(attempts.size());
    std::vector<Store::Row> rows;
    std::vector<std::size_t> row_of_attempt;  // for the attempts in `rows`
    // An attempt that repeats another of this same batch, still to be stored: answered alike.
    std::map<std::pair<std::string_view, std::string_view>, std::size_t> to_store;
    std::vector<std::pair<std::size_t, std::size_t>> repeats;  // (attempt, the one it repeats)

    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const Attempt& attempt = attempts[i];
        const DecodedRecord& record = decoded[i];
        const std::string& key = keys[i];
        // Only decoded records are looked up. A remembered answer or an in-batch repeat skips the
        // limiter, so a retry is not counted again.
        if (record.ok()) {
            if (const SubmitOutcome* earlier =
                    answers_.Find(attempt.client, key, attempt.arrived)) {
                outcomes[i] = *earlier;
                continue;
            }
            if (const auto first = to_store.find({attempt.client, key}); first != to_store.end()) {
                repeats.emplace_back(i, first->second);
                continue;
            }
        }
        // Every attempt counts, valid or not, so that nobody probes the validator at full speed.
        if (!limiter_.Allow(std::string(attempt.client), attempt.arrived)) {
            outcomes[i] = {SubmitStatus::TooMany, "too many submissions, try again in a minute"};
            continue;
        }
        // Decoding errors are not remembered, so repeating one counts against the limit each time.
        if (!record.ok()) {
            outcomes[i] = {SubmitStatus::Invalid, record.error};
            continue;
        }
        const Parsed parsed = ParseRecord(record.record, limits_);
        if (!parsed.ok()) {
            outcomes[i] = {SubmitStatus::Invalid, parsed.error};
            // Parse and proof refusals are remembered, so a retry within the minute gets the same
            // answer without being counted.
            answers_.Remember(attempt.client, key, *outcomes[i], attempt.arrived);
            continue;
        }
        std::optional<Store::Ticket> ticket;
        if (auto reason = Unproven(attempt, record, parsed, ticket)) {
            outcomes[i] = {SubmitStatus::Refused, std::move(*reason)};
            answers_.Remember(attempt.client, key, *outcomes[i], attempt.arrived);
            continue;
        }
        to_store.emplace(std::pair(attempt.client, std::string_view(key)), i);
        row_of_attempt.push_back(i);
        rows.push_back(Store::Row{parsed.submission, attempt.client, ticket});
    }

    if (!rows.empty()) {
        try {
            // Used tickets are kept as long as they could verify.
            const std::int64_t expired_before =
                attempts.back().arrived_ms - std::llround(limits_.max_seconds * 1000);
            const std::vector<std::int64_t> ids = store_.Add(rows, expired_before);
            std::array<bool, kLevels> changed{};
            for (std::size_t r = 0; r < rows.size(); ++r) {
                // A row whose ticket the store reports as used gets no id and leaves the tables
                // alone.
                if (ids[r] == Store::kTicketUsed) {
                    outcomes[row_of_attempt[r]] = {SubmitStatus::Refused,
                                                   "deal ticket already used"};
                    continue;
                }
                const Submission& s = rows[r].submission;
                // Offer says whether the table changed. Each changed level is republished once
                // after all rows, not once per row.
                changed[s.level - 1] |= tables_[s.level - 1].Offer(Place{s.name, s.time, ids[r]});
                outcomes[row_of_attempt[r]] = {SubmitStatus::Accepted, "stored"};
            }
            for (int level = 1; level <= kLevels; ++level) {
                if (changed[level - 1]) {
                    Publish(level);
                }
            }
        } catch (const sql::Error& e) {
            // The rows share one transaction, so a failure marks every stored attempt as failed,
            // with the error text.
            for (const std::size_t i : row_of_attempt) {
                outcomes[i] = {SubmitStatus::StoreFailed, e.what()};
            }
        }
        // Accepted and ticket-used answers are remembered; StoreFailed is not, so a retry is
        // stored afresh.
        for (const std::size_t i : row_of_attempt) {
            if (WorthRepeating(*outcomes[i])) {
                answers_.Remember(attempts[i].client, keys[i], *outcomes[i], attempts[i].arrived);
            }
        }
    }
    // Copied only now, after the store step, so a repeat gets its first attempt's final answer.
    // That first attempt is always one of the stored rows.
    for (const auto& [repeat, first] : repeats) {
        outcomes[repeat] = outcomes[first];
    }

    std::vector<SubmitOutcome> result;
    result.reserve(outcomes.size());
    for (auto& outcome : outcomes) {
        result.push_back(std::move(*outcome));
    }
    return result;
}

std::shared_ptr<const std::string> RecordsService::File(int level) const
{
    // The loaded pointer keeps its bytes alive for the caller even if Publish replaces them
    // meanwhile.
    return files_[level - 1].load();
}

void RecordsService::Reload()
{
    const std::lock_guard lock(mutex_);
    for (int level = 1; level <= kLevels; ++level) {
        tables_[level - 1] = HotTen(store_.BestPlaces(level));
        Publish(level);
    }
}

std::optional<std::string> RecordsService::IssueTicket(int level, const std::string& client,
                                                       TimePoint arrived, std::int64_t now_ms)
{
    {
        const std::lock_guard lock(ticket_mutex_);
        // Requests come from every event loop: their arrivals reach here a little out of order.
        last_ticket_ = std::max(last_ticket_, arrived);
        if (!ticket_limiter_.Allow(client, last_ticket_)) {
            return std::nullopt;
        }
    }
    return TicketText(authority_.Issue(level, now_ms));
}

std::optional<std::string> RecordsService::Unproven(const Attempt& attempt,
                                                    const DecodedRecord& record,
                                                    const Parsed& parsed,
                                                    std::optional<Store::Ticket>& ticket) const
{
    // In open mode no proof is asked for and ticket stays empty, so the row is stored without one.
    if (proof_rules_.mode == RecordsMode::Open) {
        return std::nullopt;
    }
    if (!record.proof) {
        return "a record needs the deal ticket and the moves of its game";
    }
    // The checker compares the replayed game's end against whole tenths, so a time that is not a
    // whole number of tenths cannot be checked.
    if (!parsed.tenths) {
        return "the time is not a whole number of tenths of a second";
    }
    const ProofVerdict verdict = checker_.Check(
        Claim{parsed.submission.level, *parsed.tenths, *record.proof, attempt.arrived_ms});
    if (!verdict.ok()) {
        return verdict.error;
    }
    ticket = Store::Ticket{verdict.ticket.id, verdict.ticket.issued};
    return std::nullopt;
}

void RecordsService::Publish(int level)
{
    // Each publish makes a new string, so readers holding the previous pointer keep the old bytes
    // unchanged.
    files_[level - 1].store(
        std::make_shared<const std::string>(RenderRecordsFile(tables_[level - 1].Places())));
}

}  // namespace tavernix::records
