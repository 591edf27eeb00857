/*
 * Signs and checks deal tickets with HMAC-SHA-256 under one key, over the text TicketBody builds
 * from the ticket. The tag travels in the ticket as unpadded URL-safe base64. Issue fills in fresh
 * random fields and hands the ticket to Sign; Signed decodes the tag and verifies it against the
 * same key.
 */
#include "core/TicketAuthority.h"

#include <array>
#include <cstring>
#include <sodium.h>

namespace tavernix::records {
namespace {

using Mac = std::array<unsigned char, crypto_auth_hmacsha256_BYTES>;
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

// The stored key length must be exactly what libsodium's HMAC expects.
static_assert(crypto_auth_hmacsha256_KEYBYTES == kTicketKeyBytes);

}  // namespace

DealTicket TicketAuthority::Issue(int level, std::int64_t now_ms) const
{
    std::array<std::uint64_t, 2> random{};  // the seed and the id, in one call
    randombytes_buf(random.data(), sizeof random);
    // The mac stays empty until Sign fills it in.
    DealTicket ticket{level, random[0], now_ms, random[1], {}};
    Sign(ticket);
    return ticket;
}

void TicketAuthority::Sign(DealTicket& ticket) const
{
    const std::string body = TicketBody(ticket);
    Mac mac{};
    crypto_auth_hmacsha256(mac.data(), reinterpret_cast<const unsigned char*>(body.data()),
                           body.size(), key_.data());
    // The encoded length includes the terminating NUL, so the assignment below copies the text up
    // to it.
    std::array<char, sodium_base64_ENCODED_LEN(crypto_auth_hmacsha256_BYTES, kBase64)> text{};
    sodium_bin2base64(text.data(), text.size(), mac.data(), mac.size(), kBase64);
    ticket.mac = text.data();
}

bool TicketAuthority::Signed(const DealTicket& ticket) const
{
    Mac mac{};
    std::size_t length = 0;
    const char* end = nullptr;
    // Strict: the whole text, no padding, no ignored characters, no stray bits at the end.
    if (sodium_base642bin(mac.data(), mac.size(), ticket.mac.data(), ticket.mac.size(), nullptr,
                          &length, &end, kBase64) != 0 ||
        length != mac.size() || end != ticket.mac.data() + ticket.mac.size()) {
        return false;
    }
    // The body is rebuilt from the received fields, so a change to any of them since signing fails
    // the check.
    const std::string body = TicketBody(ticket);
    return crypto_auth_hmacsha256_verify(mac.data(),
                                         reinterpret_cast<const unsigned char*>(body.data()),
                                         body.size(), key_.data()) == 0;
}

}  // namespace tavernix::records
