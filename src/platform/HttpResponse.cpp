/*
 * Parses raw HTTP/1.x response bytes whose head ends at the first CRLF CRLF. ResponseStatus reads
 * the status line. ResponseBody checks that status, trims the body to Content-Length and rejects
 * short or oversized bodies. ResponseComplete lets a reader stop once the declared bytes are in.
 */
#include "platform/HttpResponse.h"

#include <QList>

namespace {

constexpr QByteArrayView kHeadEnd = "\r\n\r\n";

// The Content-Length of a response head, -1 when it gives none or one that is no number.
qint64 ContentLength(QByteArrayView head)
{
    const QList<QByteArray> lines = head.toByteArray().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or one that starts with it, is skipped; the name compares
        // case-insensitively.
        if (colon <= 0 || line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
        // The first Content-Length line decides, even a malformed one: later lines are never
        // looked at.
        return ok && length >= 0 ? length : -1;
    }
    return -1;
}

}  // namespace

std::optional<int> ResponseStatus(const QByteArray& response)
{
    const qsizetype head_end = response.indexOf(kHeadEnd);
    if (head_end < 0)
        return std::nullopt;
    const QByteArrayView head(response.constData(), head_end);
    // "HTTP/1.x 200 Reason"
    const qsizetype line_end = head.indexOf('\r');
    // Without a \r the whole head is the status line; "HTTP/1.1 200 OK" splits into three parts,
    // the code being the second.
    const QList<QByteArray> status_line =
        head.first(line_end < 0 ? head.size() : line_end).toByteArray().split(' ');
    if (status_line.size() < 2 || !status_line[0].startsWith("HTTP/1."))
        return std::nullopt;
    bool ok = false;
    const int status = status_line[1].toInt(&ok);
    if (!ok || status < 100 || status > 599)
        return std::nullopt;
    return status;
}

std::optional<QByteArray> ResponseBody(const QByteArray& response, qsizetype max_body)
{
    const std::optional<int> status = ResponseStatus(response);
    if (!status || *status < 200 || *status > 299)
        return std::nullopt;

    const qsizetype head_end = response.indexOf(kHeadEnd);
    const QByteArrayView head(response.constData(), head_end);
    // The body starts after the four separator bytes.
    QByteArray body = response.mid(head_end + kHeadEnd.size());
    const qint64 length = ContentLength(head);
    // Without a Content-Length the body runs to the end of the bytes; with Content-Length 5 and 8
    // bytes after the head, it is cut to 5.
    if (length >= 0) {
        if (body.size() < length)
            return std::nullopt;  // cut off
        body.truncate(length);
    }
    // The limit applies after the cut to Content-Length.
    if (body.size() > max_body)
        return std::nullopt;
    return body;
}

bool ResponseComplete(const QByteArray& response)
{
    const qsizetype head_end = response.indexOf(kHeadEnd);
    if (head_end < 0)
        return false;
    const qint64 length = ContentLength(QByteArrayView(response.constData(), head_end));
    // With no Content-Length this stays false, so reading goes on until the server closes; a head
    // ending at 40 with Content-Length 10 is complete at 54 bytes.
    return length >= 0 && response.size() - head_end - kHeadEnd.size() >= length;
}
