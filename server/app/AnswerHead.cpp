/*
 * Builds the HTTP/1.1 status line and headers of a router Answer: a reason phrase for its status,
 * its content type, a Content-Length taken from its body, any extra headers, and a Connection
 * header that the caller chooses.
 */
#include "app/AnswerHead.h"

namespace tavernix::records {
namespace {

std::string_view Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    // An unknown status keeps its number but is given this reason phrase.
    default: return "Internal Server Error";
    }
}

}  // namespace

std::string AnswerHead(const Answer& answer, bool keep_alive)
{
    std::string head;
    head.reserve(160);
    head += "HTTP/1.1 ";
    head += std::to_string(answer.status);
    head += ' ';
    head += Reason(answer.status);
    head += "\r\nContent-Type: ";
    head += answer.content_type;
    head += "\r\nContent-Length: ";
    // A missing body is sent as length 0.
    head += std::to_string(answer.body ? answer.body->size() : 0);
    head += "\r\n";
    // Extra headers are copied as they stand, so each must already end in CRLF.
    head += answer.extra_headers;
    // The empty line after Connection ends the head.
    head += keep_alive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return head;
}

}  // namespace tavernix::records
