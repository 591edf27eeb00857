/*
 * Connects RecordsService to an httplib::Server. A pre-routing handler refuses targets that are
 * too long and serves the three records files before regex routing runs. One GET route turns
 * /game_save.php requests into submissions and maps their outcome to a status code. Error,
 * exception and logger hooks give each response a plain-text body and one log line. client_address
 * serves both the submission and the log, so with trust_proxy both name the same client.
 */
#include "app/http_routes.hpp"

#include "app/request_log.hpp"

#include <string_view>

namespace tavernix::records {
namespace {

// Far above any real submission (62 characters, at most 186 escaped).
constexpr std::size_t kMaxTarget = 1024;

std::string client_address(const httplib::Request& req, bool trust_proxy)
{
    if (trust_proxy && req.has_header("X-Forwarded-For")) {
        // The proxy appends the peer it saw; earlier entries are whatever the client claimed.
        const std::string chain = req.get_header_value("X-Forwarded-For");
        const auto comma = chain.rfind(',');
        std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        const auto first = last.find_first_not_of(' ');
        const auto end = last.find_last_not_of(' ');
        // An entry of spaces only, as after a trailing comma, falls back to the socket's address.
        if (first != std::string::npos) {
            return last.substr(first, end - first + 1);
        }
    }
    return req.remote_addr;
}

// 1 to 3 for "/internet/one/records_<level>.dat", else 0.
int records_file_level(const std::string& path)
{
    static constexpr std::string_view prefix = "/internet/one/records_";
    static constexpr std::string_view suffix = ".dat";
    // The prefix has 22 characters, so a match is exactly 27: "/internet/one/records_2.dat" gives
    // 2, while "records_12.dat" has the wrong length and gives 0.
    if (path.size() != prefix.size() + 1 + suffix.size() || !path.starts_with(prefix) ||
        !path.ends_with(suffix)) {
        return 0;
    }
    const char digit = path[prefix.size()];
    return digit >= '1' && digit <= '3' ? digit - '0' : 0;
}

void reply(httplib::Response& res, int status, const std::string& text)
{
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

}  // namespace

void install_routes(httplib::Server& server, RecordsService& service, bool trust_proxy)
{
    // The three files are the hot path: matched by plain comparison here, before the
    // router's regular expressions.
    server.set_pre_routing_handler([&service](const httplib::Request& req, httplib::Response& res) {
        // Checked before anything else, so no route ever sees an over-long target.
        if (req.target.size() > kMaxTarget) {
            reply(res, 414, "request target too long");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (const int level = records_file_level(req.path);
            level != 0 && (req.method == "GET" || req.method == "HEAD")) {
            res.set_content(*service.file(level), "text/plain; charset=windows-1251");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    server.Get("/game_save\\.php", [&service, trust_proxy](const httplib::Request& req,
                                                           httplib::Response& res) {
        // httplib passes HEAD requests to Get handlers, so this check is needed to keep HEAD from
        // submitting.
        if (req.method == "HEAD") {
            // A look must not store anything.
            reply(res, 405, "submissions need GET");
            res.set_header("Allow", "GET");
            return;
        }
        const auto outcome = service.submit(req.target, client_address(req, trust_proxy));
        switch (outcome.status) {
        case RecordsService::Status::Accepted: reply(res, 200, "OK"); break;
        case RecordsService::Status::Invalid: reply(res, 400, outcome.message); break;
        // Retry-After is in seconds.
        case RecordsService::Status::TooMany:
            res.set_header("Retry-After", "60");
            reply(res, 429, outcome.message);
            break;
        // The details go only to the log; the client gets a fixed text.
        case RecordsService::Status::StoreFailed:
            log_problem("cannot store a submission: " + outcome.message);
            reply(res, 503, "cannot store the record now, try again later");
            break;
        }
    });

    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Responses that already have a body, such as the 400 and 429 replies, keep it; only bare
        // errors, such as unmatched paths, get a text here.
        if (res.body.empty()) {
            reply(res, res.status, res.status == 404 ? "not found" : "request refused");
        }
    });

    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                log_problem(std::string("request failed: ") + e.what());
            } catch (...) {
                log_problem("request failed");
            }
            // The exception text is logged but never sent to the client.
            reply(res, 500, "internal error");
        });

    server.set_logger([trust_proxy](const httplib::Request& req, const httplib::Response& res) {
        log_request(client_address(req, trust_proxy), req.method, req.target, res.status);
    });
}

}  // namespace tavernix::records
