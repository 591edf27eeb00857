// libFuzzer target: the request path that is ours. A method, client and target (or several queued
// submissions) go through the router to their answers, and so through the record parser, the
// repeat memory, the rate limiter, the store and the ranking, of a server that takes plain records
// and of one that takes proven games only; the input is also the move log of a real ticket, for
// the proof's checks and the replay. The rate limiter is held to a model, the deal ticket's text to
// its one form, and the Windows-1251 conversion to its round trips.
#include "app/AnswerHead.h"
#include "app/Router.h"
#include "core/Cp1251.h"
#include "core/Network.h"
#include "core/ProofCheck.h"
#include "core/RateLimiter.h"
#include "core/RecordsFile.h"
#include "core/TimeText.h"
#include "model/DealTicket.h"
#include "model/Replay.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <unistd.h>

namespace {

using namespace tavernix::records;
using namespace std::chrono_literals;

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// A folder for the run's database, removed at the end (after the service, made later).
struct RunFolder {
    RunFolder()
    {
        // In memory where there is /dev/shm: every accepted record is written with a sync.
        const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/tavernix-fuzz-XXXXXX";
        Require(mkdtemp(pattern.data()) != nullptr);
        path = pattern;
    }
    ~RunFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

RecordsService& Service()
{
    static const RunFolder folder;
    // Few addresses tracked, so that forgetting them is exercised too.
    static RecordsService service(folder.path,
                                  ServiceSettings{{20, 86400}, 3, 4, {RecordsMode::Open}});
    return service;
}

RecordsService& VerifiedService()
{
    static const RunFolder folder;
    static RecordsService service(folder.path,
                                  ServiceSettings{{20, 86400}, 3, 4, {RecordsMode::Verified}});
    return service;
}

// A ticket's text reads back only as the ticket it was written from.
void CheckTicketText(std::string_view input)
{
    if (const auto ticket = ParseTicket(input)) {
        Require(TicketText(*ticket) == input);
    }
}

// A file as the game reads it: ten places, each name once, best time first.
void CheckFile(const std::string& file)
{
    Require(file.starts_with(kSeparator) && file.ends_with(kSeparator));
    std::vector<std::string> fields;
    std::size_t from = kSeparator.size();
    for (auto at = file.find(kSeparator, from); at != std::string::npos;
         at = file.find(kSeparator, from)) {
        fields.push_back(file.substr(from, at - from));
        from = at + kSeparator.size();
    }
    Require(fields.size() == 20);
    std::map<std::string, int> seen;
    float previous = 0;
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        const auto time = ParseTime(fields[i + 1]);
        Require(time && *time >= previous);
        previous = *time;
        if (*time != kFreePlaceTime) {
            Require(++seen[fields[i]] == 1);
        }
    }
}

void CheckAnswer(const Answer& answer)
{
    static const std::set<int> kStatuses = {200, 400, 403, 404, 405, 414, 429, 503};
    Require(kStatuses.contains(answer.status));
    Require(answer.body && !answer.body->empty());
    Require(!AnswerHead(answer, true).empty());
    if (answer.content_type == "text/plain; charset=windows-1251") {
        CheckFile(*answer.body);
    } else if (answer.status == 200 && answer.extra_headers == "Cache-Control: no-store\r\n") {
        Require(ParseTicket(*answer.body).has_value());  // a deal ticket, alone
    } else {
        Require(answer.body->back() == '\n');
    }
}

// The input as the move log of a game dealt from a real ticket: the proof holds exactly when the
// replay wins, and a refusal is one line.
void CheckProof(std::string_view moves)
{
    static const TicketAuthority authority(TicketKey{1, 2, 3});
    static const ProofChecker checker(authority, ProofRules{}, 86400, Replay);
    constexpr std::int64_t kIssued = 1'700'000'000'000;
    const DealTicket ticket = authority.Issue(1 + moves.size() % 3, kIssued);
    const ReplayResult game = Replay(ticket.seed, ticket.level, moves);
    Require(game.error.find('\n') == std::string::npos);
    const std::string text = TicketText(ticket);
    const ProofVerdict verdict = checker.Check(
        Claim{ticket.level, game.tenths, Proof{text, moves}, kIssued + 100 * game.tenths});
    Require(verdict.ok() == game.ok());
}

// The rate limiter's rule written plainly: at most two counted attempts an address in any minute,
// at most `cap` addresses held, the one whose last counted attempt is oldest forgotten first.
class LimiterModel {
public:
    explicit LimiterModel(std::size_t cap) : cap_(cap) {}

    bool Allow(int address, TimePoint now)
    {
        std::erase_if(held_,
                      [&](const auto& entry) { return now - entry.second.times.back() >= 1min; });
        auto it = held_.find(address);
        if (it == held_.end()) {
            if (held_.size() >= cap_) {
                held_.erase(
                    std::min_element(held_.begin(), held_.end(), [](const auto& a, const auto& b) {
                        return a.second.stamp < b.second.stamp;
                    }));
            }
            it = held_.emplace(address, Held{}).first;
        }
        auto& times = it->second.times;
        while (!times.empty() && now - times.front() >= 1min) {
            times.pop_front();
        }
        if (times.size() >= 2) {
            return false;
        }
        times.push_back(now);
        it->second.stamp = ++stamps_;
        return true;
    }

private:
    struct Held {
        std::deque<TimePoint> times;
        std::uint64_t stamp = 0;
    };
    std::size_t cap_;
    std::map<int, Held> held_;
    std::uint64_t stamps_ = 0;
};

void CheckRateLimiter(std::string_view input)
{
    input = input.substr(0, 512);  // long enough for every rule, short enough to run fast
    for (const std::size_t cap : {2, 4}) {
        RateLimiter limiter(2, cap);
        LimiterModel model(cap);
        TimePoint now{};
        for (const char c : input) {
            const auto b = static_cast<unsigned char>(c);
            const int address = b & 3;
            now += std::chrono::seconds(b >> 2);
            Require(limiter.Allow("a" + std::to_string(address), now) == model.Allow(address, now));
        }
    }
}

void CheckCp1251(std::string_view input)
{
    if (const auto utf8 = Cp1251ToUtf8(input)) {
        const Cp1251Text back = Utf8ToCp1251(*utf8);
        Require(back.exact && back.bytes == input);
    }
    const Cp1251Text text = Utf8ToCp1251(input);
    Require(text.bytes.size() <= input.size());
    if (text.exact) {
        Require(Cp1251ToUtf8(text.bytes) == input);
    } else {
        Require(text.bytes.find('?') != std::string::npos);
    }
}

}  // namespace

// Input: a method byte, a client byte, seconds since the last input, then targets one per line;
// several targets are queued submissions taken together.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckRateLimiter(input);
    CheckCp1251(input);
    CheckTicketText(input);
    if (size < 3) {
        return 0;
    }
    static constexpr std::string_view kMethods[] = {"GET", "GET", "HEAD", "POST"};
    static TimePoint now{};
    now += std::chrono::seconds(data[2]);
    const std::string_view method = kMethods[data[0] & 3];
    const std::string client = "10.0.0." + std::to_string(data[1] & 7);
    // Behind a trusted proxy, the client byte picks what it appended; "6.6.6.6, " is a client's
    // claim. The header of an untrusted peer is never read.
    static const std::vector<Network> kProxies = {*ParseNetwork("10.0.0.0/29")};
    const std::string forwarded = "6.6.6.6, 10.1." + std::to_string(data[1] >> 3) + ".1";
    Require(ClientAddress(client, forwarded, kProxies) ==
            "10.1." + std::to_string(data[1] >> 3) + ".1");
    Require(ClientAddress(client, input.substr(3), {}) == client);

    std::vector<std::string> targets;
    std::string_view rest = input.substr(3);
    while (targets.size() < 4) {
        const auto newline = rest.find('\n');
        targets.emplace_back(rest.substr(0, newline));
        if (newline == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(newline + 1);
    }

    CheckProof(input.substr(3));
    RecordsService& service = Service();
    if (targets.size() == 1) {
        const Answer answer = AnswerRequest(service, Request{method, targets[0], client, now});
        CheckAnswer(answer);
        const Answer verified =
            AnswerRequest(VerifiedService(), Request{method, targets[0], client, now});
        CheckAnswer(verified);
        // Nothing but a proven game is stored.
        Require(verified.status != 200 || !IsSubmission(targets[0]));
    } else {
        std::vector<Request> requests;
        for (const auto& target : targets) {
            requests.push_back(Request{"GET", target, client, now});
        }
        const std::vector<Answer> answers = AnswerSubmissions(service, requests);
        Require(answers.size() == requests.size());
        for (std::size_t i = 0; i < answers.size(); ++i) {
            CheckAnswer(answers[i]);
            // The same record from the same client is answered alike.
            for (std::size_t j = 0; j < i; ++j) {
                const DecodedRecord a = RecordFromTarget(targets[i]);
                const DecodedRecord b = RecordFromTarget(targets[j]);
                const int first = answers[j].status;
                const auto ticket = [](const DecodedRecord& r) {
                    return r.proof ? std::optional(r.proof->ticket) : std::nullopt;
                };
                if (a.ok() && b.ok() && a.record == b.record && ticket(a) == ticket(b) &&
                    !TargetTooLong(targets[i]) && first != 414 && first != 429 && first != 503) {
                    Require(answers[i].status == answers[j].status &&
                            *answers[i].body == *answers[j].body);
                }
            }
        }
    }
    for (int level = 1; level <= kLevels; ++level) {
        CheckFile(*service.File(level));
    }
    return 0;
}
