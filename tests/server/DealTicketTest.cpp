/*
 * Tests the text form of a DealTicket. The body is "1", the level, a 16-digit lower-case hex
 * number, a decimal number without a leading zero, and another 16-digit hex number; it is followed
 * by "." and a signature in the URL-safe alphabet without padding. ParseTicket must read back
 * every text that TicketText writes, and refuse any variation.
 */
#include "model/DealTicket.h"

#include <gtest/gtest.h>

namespace {

// The fields run in this order: level 2, 0xff written in hex, 1700000000123 written in decimal,
// 0x0123456789abcdef written in hex, and the signature.
const DealTicket kTicket{2, 0xff, 1700000000123, 0x0123456789abcdef, "mac-_09AZaz"};

TEST(DealTicket, HasOneTextThatReadsBack)
{
    // The text is traced as "1." followed by the level "2", then 0xff zero-padded to
    // "00000000000000ff", then the decimal field unpadded.
    EXPECT_EQ(TicketBody(kTicket), "1.2.00000000000000ff.1700000000123.0123456789abcdef");
    EXPECT_EQ(TicketText(kTicket), TicketBody(kTicket) + ".mac-_09AZaz");
    const std::vector<DealTicket> tickets = {
        kTicket,
        {1, 0, 0, 0, "A"},
        {3, ~0ull, 999999999999999, ~0ull, std::string(43, '_')},
    };
    for (const DealTicket& t : tickets) {
        EXPECT_EQ(ParseTicket(TicketText(t)), t) << TicketText(t);
    }
}

TEST(DealTicket, ReadsNothingFromAnyOtherText)
{
    const std::string body = "00000000000000ff.1700000000123.0123456789abcdef";
    // Each entry breaks one rule: a missing or empty signature, an extra field, version 2, levels
    // 0, 4 or 12, upper-case or wrong-length hex, a signed, leading-zero, empty or 16-digit
    // decimal, a non-URL-safe or padded signature, surrounding spaces, or an over-long signature.
    const std::vector<std::string> bad = {
        "",
        "1",
        "1.2." + body,                // no signature
        "1.2." + body + ".",          // an empty one
        "1.2." + body + ".mac.more",  // a field too many
        "2.2." + body + ".mac",       // another version
        "1.0." + body + ".mac",       // no such level
        "1.4." + body + ".mac",
        "1.12." + body + ".mac",
        "1.2.00000000000000FF.1700000000123.0123456789abcdef.mac",   // upper-case hex
        "1.2.0000000000000ff.1700000000123.0123456789abcdef.mac",    // 15 digits
        "1.2.000000000000000ff.1700000000123.0123456789abcdef.mac",  // 17
        "1.2.00000000000000fg.1700000000123.0123456789abcdef.mac",
        "1.2.00000000000000ff.01700000000123.0123456789abcdef.mac",  // a leading zero
        "1.2.00000000000000ff.-1700000000123.0123456789abcdef.mac",
        "1.2.00000000000000ff.+1700000000123.0123456789abcdef.mac",
        "1.2.00000000000000ff..0123456789abcdef.mac",
        "1.2.00000000000000ff.1000000000000000.0123456789abcdef.mac",  // 16 digits
        "1.2.00000000000000ff.1700000000123.0123456789abcde.mac",
        "1.2." + body + ".ma=",   // padding
        "1.2." + body + ".ma+c",  // not the URL-safe alphabet
        "1.2." + body + ".ma/c",
        "1.2." + body + ".ma%41",
        "1.2." + body + ".mac ",
        " 1.2." + body + ".mac",
        "1.2." + body + "." + std::string(200, 'A'),  // longer than a ticket may be
    };
    // Every one of these must yield nullopt, not a partly filled ticket.
    for (const std::string& text : bad) {
        EXPECT_EQ(ParseTicket(text), std::nullopt) << text;
    }
}

}  // namespace
