#pragma once

#include <QByteArray>
#include <optional>

// The status code of a response whose head has come whole ("HTTP/1.x NNN ..."): the server's
// answer, whatever follows. Nothing while the head is incomplete or when it is not HTTP.
std::optional<int> ResponseStatus(const QByteArray& response);

// The body of a whole HTTP/1.x response as it came off a connection the server closed:
// nothing when the status is not 2xx, the head is not HTTP, the body is shorter than its
// Content-Length says, or it is longer than `max_body` bytes.
std::optional<QByteArray> ResponseBody(const QByteArray& response, qsizetype max_body);

// Whether `response` already holds the whole head and as many body bytes as its
// Content-Length gives, so the reading can stop before the server closes.
bool ResponseComplete(const QByteArray& response);
