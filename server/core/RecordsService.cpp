#include "core/RecordsService.h"

#include "core/RecordsFile.h"

#include <map>
#include <optional>

namespace tavernix::records {
namespace {

bool WorthRepeating(const SubmitOutcome& outcome)
{
    // "Try again later" answers are not repeated: the retry they ask for is a new attempt.
    return outcome.status == SubmitStatus::Accepted || outcome.status == SubmitStatus::Invalid;
}

}  // namespace

RecordsService::RecordsService(const std::filesystem::path& data_dir,
                               const ServiceSettings& settings)
    : limits_(settings.limits), limiter_(settings.rate_limit, settings.rate_limit_addresses),
      answers_(kRememberedAnswers), store_(data_dir)
{
    for (int level = 1; level <= kLevels; ++level) {
        tables_[level - 1] = HotTen(store_.BestPlaces(level));
        Publish(level);
    }
}

std::vector<SubmitOutcome> RecordsService::Submit(const std::vector<Attempt>& attempts)
{
    std::vector<DecodedRecord> decoded;
    decoded.reserve(attempts.size());
    for (const Attempt& attempt : attempts) {
        decoded.push_back(RecordFromTarget(attempt.target));
    }

    const std::lock_guard lock(mutex_);
    std::vector<std::optional<SubmitOutcome>> outcomes(attempts.size());
    std::vector<Store::Row> rows;
    std::vector<std::size_t> row_of_attempt;  // for the attempts in `rows`
    // An attempt that repeats another of this same batch, still to be stored: answered alike.
    std::map<std::pair<std::string_view, std::string_view>, std::size_t> to_store;
    std::vector<std::pair<std::size_t, std::size_t>> repeats;  // (attempt, the one it repeats)

    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const Attempt& attempt = attempts[i];
        const DecodedRecord& record = decoded[i];
        if (record.ok()) {
            if (const SubmitOutcome* earlier =
                    answers_.Find(attempt.client, record.record, attempt.arrived)) {
                outcomes[i] = *earlier;
                continue;
            }
            if (const auto first = to_store.find({attempt.client, record.record});
                first != to_store.end()) {
                repeats.emplace_back(i, first->second);
                continue;
            }
        }
        // Every attempt counts, valid or not, so that nobody probes the validator at full speed.
        if (!limiter_.Allow(std::string(attempt.client), attempt.arrived)) {
            outcomes[i] = {SubmitStatus::TooMany, "too many submissions, try again in a minute"};
            continue;
        }
        if (!record.ok()) {
            outcomes[i] = {SubmitStatus::Invalid, record.error};
            continue;
        }
        const Parsed parsed = ParseRecord(record.record, limits_);
        if (!parsed.ok()) {
            outcomes[i] = {SubmitStatus::Invalid, parsed.error};
            answers_.Remember(attempt.client, record.record, *outcomes[i], attempt.arrived);
            continue;
        }
        to_store.emplace(std::pair(attempt.client, std::string_view(record.record)), i);
        row_of_attempt.push_back(i);
        rows.push_back(Store::Row{parsed.submission, attempt.client});
    }

    if (!rows.empty()) {
        try {
            const std::vector<std::int64_t> ids = store_.Add(rows);
            std::array<bool, kLevels> changed{};
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const Submission& s = rows[r].submission;
                changed[s.level - 1] |= tables_[s.level - 1].Offer(Place{s.name, s.time, ids[r]});
                outcomes[row_of_attempt[r]] = {SubmitStatus::Accepted, "stored"};
            }
            for (int level = 1; level <= kLevels; ++level) {
                if (changed[level - 1]) {
                    Publish(level);
                }
            }
        } catch (const sql::Error& e) {
            for (const std::size_t i : row_of_attempt) {
                outcomes[i] = {SubmitStatus::StoreFailed, e.what()};
            }
        }
        for (const std::size_t i : row_of_attempt) {
            if (WorthRepeating(*outcomes[i])) {
                answers_.Remember(attempts[i].client, decoded[i].record, *outcomes[i],
                                  attempts[i].arrived);
            }
        }
    }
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

void RecordsService::Publish(int level)
{
    files_[level - 1].store(
        std::make_shared<const std::string>(RenderRecordsFile(tables_[level - 1].Places())));
}

}  // namespace tavernix::records
