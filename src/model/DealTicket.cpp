/*
 * Turns a DealTicket into its dotted text and back. TicketBody joins the version, level, seed,
 * issue time and id, and TicketText adds the signature. ParseTicket splits the text on dots,
 * checks each field against the strict form its reader accepts, and rebuilds the struct. Each
 * reader accepts only the spelling the writer produces, so parsing a ticket's text and writing it
 * again gives back the same text.
 */
#include "model/DealTicket.h"

#include <array>
#include <charconv>

// "1.<level>.<seed>.<issued>.<id>.<mac>": the format's version, the level digit, the seed and the
// id as 16 lower-case hex digits each, the issue time in decimal milliseconds, the signature as
// URL-safe base64 without padding. One ticket has exactly one text; any other text is none.
namespace {

constexpr std::string_view kVersion = "1";
constexpr std::size_t kFields = 6;
constexpr std::size_t kHexDigits = 16;
constexpr std::size_t kMaxIssuedDigits = 15;  // far beyond any date we will see

// Fills the array from its last slot backward, taking the low four bits at each step, so the
// result always has 16 digits with leading zeros: 255 gives fourteen zeros and then "ff".
std::string Hex(std::uint64_t value)
{
    std::array<char, kHexDigits> digits{};
    for (std::size_t i = kHexDigits; i-- > 0; value >>= 4) {
        digits[i] = "0123456789abcdef"[value & 0xF];
    }
    return std::string(digits.data(), digits.size());
}

std::optional<std::uint64_t> ReadHex(std::string_view text)
{
    // Only exactly 16 lower-case digits pass, so upper-case or shortened hex is refused, and 16
    // hex digits cannot overflow 64 bits.
    if (text.size() != kHexDigits) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

// Decimal digits with no sign and no leading zero (but "0" itself).
std::optional<std::int64_t> ReadMillis(std::string_view text)
{
    // With at most 15 digits the value stays far below the int64 limit, so from_chars cannot
    // overflow on any text that gets past this check.
    if (text.empty() || text.size() > kMaxIssuedDigits || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus for a signed type, so "-5" would pass the checks above
    // and is refused here instead.
    if (ec != std::errc() || end != text.data() + text.size() || text[0] == '-') {
        return std::nullopt;
    }
    return value;
}

bool UrlSafe(std::string_view text)
{
    for (const char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string TicketBody(const DealTicket& ticket)
{
    std::string body(kVersion);
    body += '.';
    body += std::to_string(ticket.level);
    body += '.';
    body += Hex(ticket.seed);
    body += '.';
    body += std::to_string(ticket.issued);
    body += '.';
    body += Hex(ticket.id);
    return body;
}

std::string TicketText(const DealTicket& ticket) { return TicketBody(ticket) + '.' + ticket.mac; }

std::optional<DealTicket> ParseTicket(std::string_view text)
{
    if (text.size() > kMaxTicketLength) {
        return std::nullopt;
    }
    std::array<std::string_view, kFields> fields;
    std::size_t n = 0;
    // Splits at every dot and keeps at most six fields; a seventh field refuses the whole text
    // before the array could be written past its end.
    for (std::size_t from = 0;; ++n) {
        const auto dot = text.find('.', from);
        if (n == kFields) {
            return std::nullopt;
        }
        fields[n] = text.substr(from, dot == std::string_view::npos ? dot : dot - from);
        if (dot == std::string_view::npos) {
            ++n;
            break;
        }
        from = dot + 1;
    }
    if (n != kFields || fields[0] != kVersion) {
        return std::nullopt;
    }
    const std::string_view level = fields[1];
    // "0", "4" or "12" are refused, so the conversion below always yields 1, 2 or 3.
    if (level.size() != 1 || level[0] < '1' || level[0] > '3') {
        return std::nullopt;
    }
    const auto seed = ReadHex(fields[2]);
    const auto issued = ReadMillis(fields[3]);
    const auto id = ReadHex(fields[4]);
    const std::string_view mac = fields[5];
    if (!seed || !issued || !id || mac.empty() || !UrlSafe(mac)) {
        return std::nullopt;
    }
    return DealTicket{level[0] - '0', *seed, *issued, *id, std::string(mac)};
}
