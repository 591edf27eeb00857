/*
 * Tests parsing and building of the 62-character record the game sends: a two-column level, a
 * 50-column name and a 10-column time, each right-aligned. percent_decode and query_value take the
 * record out of the request target, and parse_record checks it against TimeLimits.
 * parse_submission_target goes from the whole target to a Submission in one call, and
 * encode_record with percent_encode builds the same form back.
 */
#include "core/record.hpp"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

const TimeLimits kLimits{20, 86400};

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// Assembled by hand, independent of encode_record.
std::string record(std::string level, std::string name, std::string time)
{
    // Pads the name to 50 columns and the time to 10 on the left. For example, level " 1", name
    // "Petro" and time "95.3" give 2 + 45 + 5 + 6 + 4 = 62 characters.
    return level + spaces(50 - name.size()) + name + spaces(10 - time.size()) + time;
}

TEST(PercentDecode, DecodesFormStyle)
{
    // A plus decodes to a space while %2B decodes to a plus, hex digits may be in either case, and
    // %00 yields a real NUL byte.
    const std::vector<std::pair<std::string, std::string>> good = {
        {"%C0%e0", "\xC0\xE0"}, {"a+b", "a b"},     {"%2B", "+"}, {"%25", "%"},
        {"a%20b", "a b"},       {"plain", "plain"}, {"", ""},     {"%00", std::string(1, '\0')},
    };
    for (const auto& [in, out] : good) {
        EXPECT_EQ(percent_decode(in), out) << in;
    }
    // Any % not followed by two hex digits makes the whole value fail instead of passing through.
    for (const std::string in : {"%", "%4", "%G0", "%%", "ab%", "%0g"}) {
        EXPECT_FALSE(percent_decode(in)) << in;
    }
}

TEST(QueryValue, FindsFirstExactKey)
{
    EXPECT_EQ(query_value("/game_save.php?Code=abc", "Code"), "abc");
    // Only the first Code counts, and a key without = gives an empty value. The value runs to the
    // next &, so it may contain =. Keys match case-sensitively and in full.
    EXPECT_EQ(query_value("/g?a=1&Code=x&Code=y", "Code"), "x");
    EXPECT_EQ(query_value("/g?Code", "Code"), "");
    EXPECT_EQ(query_value("/g?Code=a=b", "Code"), "a=b");
    EXPECT_FALSE(query_value("/g?code=x", "Code"));
    EXPECT_FALSE(query_value("/g?xCode=1", "Code"));
    EXPECT_FALSE(query_value("/game_save.php", "Code"));
}

TEST(EncodeRecord, MatchesTheGameLayout)
{
    // Times print without trailing zeros, 95.3 as "95.3" and 95.0 as "95", right-aligned in ten
    // columns. A 50-character name fills its field with no padding.
    EXPECT_EQ(encode_record(1, "Petro", 95.3f), " 1" + spaces(45) + "Petro" + "      95.3");
    EXPECT_EQ(encode_record(3, "\xCF\xE5\xF2\xF0\xEE", 95.0f),
              " 3" + spaces(45) + "\xCF\xE5\xF2\xF0\xEE" + spaces(8) + "95");
    EXPECT_EQ(encode_record(2, std::string(50, 'n'), 86400.0f),
              " 2" + std::string(50, 'n') + "     86400");
    // Bytes are escaped in upper-case hex, '-' and high bytes included, with spaces as %20 rather
    // than +.
    EXPECT_EQ(percent_encode("a b+%\xC0-1"), "a%20b%2B%25%C0%2D1");
}

TEST(ParseRecord, AcceptsValidRecords)
{
    struct Case {
        std::string record;
        Submission expected;
    };
    // Names lose trailing spaces but keep inner ones, and a time may carry leading spaces. Quotes,
    // semicolons and the characters + > * < pass unchanged, as long as they do not form the >*<
    // separator.
    const std::vector<Case> cases = {
        {record(" 1", "Petro", "95.3"), {1, "Petro", 95.3f}},
        {record(" 2", "\xCF\xE5\xF2\xF0\xEE \xB2\xE2\xE0\xED", "123.4"),
         {2, "\xCF\xE5\xF2\xF0\xEE \xB2\xE2\xE0\xED", 123.4f}},
        {record(" 3", std::string(50, 'x'), "20"), {3, std::string(50, 'x'), 20.0f}},
        {record(" 1", "a", "86400"), {1, "a", 86400.0f}},
        {record(" 1", "Lead  ", "   95"), {1, "Lead", 95.0f}},
        {record(" 1", "A+B > C * D < E", "21.5"), {1, "A+B > C * D < E", 21.5f}},
        {record(" 1", "x'); DROP TABLE submissions;--", "50"),
         {1, "x'); DROP TABLE submissions;--", 50.0f}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.record.size(), 62u);
        const Parsed p = parse_record(c.record, kLimits);
        EXPECT_TRUE(p.ok()) << c.record << ": " << p.error;
        EXPECT_EQ(p.submission, c.expected) << c.record;
    }
}

TEST(ParseRecord, RefusesInvalidRecords)
{
    struct Case {
        const char* why;
        std::string record;
    };
    // Each case breaks one rule. The rules are: length exactly 62; level 1 to 3 written as a space
    // plus a digit; a non-blank name with no control character, no >*< and no undefined byte; and
    // a plain decimal time within the limits. The last case uses a 52-character name, so its last
    // two letters land in the time field.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"61 characters", record(" 1", "Petro", "95.3").substr(1)},
        {"63 characters", record(" 1", "Petro", "95.3") + " "},
        {"level 0", record(" 0", "Petro", "95.3")},
        {"level 4", record(" 4", "Petro", "95.3")},
        {"level left-aligned", record("1 ", "Petro", "95.3")},
        {"level with zero", record("01", "Petro", "95.3")},
        {"level negative", record("-1", "Petro", "95.3")},
        {"blank name", record(" 1", "", "95.3")},
        {"tab in name", record(" 1", "Pet\tro", "95.3")},
        {"DEL in name", record(" 1", "Pet\x7Fro", "95.3")},
        {"NUL in name", record(" 1", std::string("Pet\0ro", 6), "95.3")},
        {"separator in name", record(" 1", "a>*<b", "95.3")},
        {"undefined byte in name", record(" 1", "a\x98", "95.3")},
        {"blank time", record(" 1", "Petro", "")},
        {"word as time", record(" 1", "Petro", "abc")},
        {"negative time", record(" 1", "Petro", "-95.3")},
        {"zero time", record(" 1", "Petro", "0")},
        {"below the minimum", record(" 1", "Petro", "19.99")},
        {"above the maximum", record(" 1", "Petro", "86400.1")},
        {"exponent", record(" 1", "Petro", "1e3")},
        {"infinity", record(" 1", "Petro", "inf")},
        {"not a number", record(" 1", "Petro", "nan")},
        {"decimal comma", record(" 1", "Petro", "95,3")},
        {"space inside time", record(" 1", "Petro", "9 5")},
        {"name runs into time", " 1" + std::string(52, 'n') + "    95.3"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse_record(c.record, kLimits);
        EXPECT_FALSE(p.ok()) << c.why;
        EXPECT_FALSE(p.error.empty()) << c.why;
    }
}

TEST(ParseRecord, HonoursConfiguredLimits)
{
    // Both bounds are inclusive: 60 and 600 pass, 59.9 and 600.1 fail. With a minimum of 0, 0.5
    // passes yet 0 still fails, so a zero time is refused apart from the limits.
    const TimeLimits tight{60, 600};
    EXPECT_FALSE(parse_record(record(" 1", "P", "59.9"), tight).ok());
    EXPECT_TRUE(parse_record(record(" 1", "P", "60"), tight).ok());
    EXPECT_TRUE(parse_record(record(" 1", "P", "600"), tight).ok());
    EXPECT_FALSE(parse_record(record(" 1", "P", "600.1"), tight).ok());
    EXPECT_TRUE(parse_record(record(" 1", "P", "0.5"), TimeLimits{0, 10}).ok());
    EXPECT_FALSE(parse_record(record(" 1", "P", "0"), TimeLimits{0, 10}).ok());
}

TEST(ParseSubmissionTarget, DecodesWhatTheGameSends)
{
    // Spaces as %20 and as "+", a plus as %2B, Cyrillic as cp1251 escapes.
    std::string pad;
    // 43 padding spaces plus the seven name bytes decoded after them fill the 50-column name.
    // Alternating %20 and + covers both space forms, and "+++++%2095%2E3" decodes to a 10-column
    // time.
    for (int i = 0; i < 50 - 7; ++i) {
        pad += i % 2 ? "+" : "%20";
    }
    const std::string target =
        "/game_save.php?Code=%202" + pad + "%CF%E5%F2%2B%25%20X" + "+++++%2095%2E3";
    const Parsed p = parse_submission_target(target, kLimits);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.submission, (Submission{2, "\xCF\xE5\xF2+% X", 95.3f}));

    const Submission s{3, "\xDE\xF0\xB3\xE9 \xA5", 33.3f};
    // A round trip through encode_record and percent_encode must give back the same Submission,
    // including the space inside the name.
    const Parsed round = parse_submission_target(
        "/game_save.php?Code=" + percent_encode(encode_record(s.level, s.name, s.time)), kLimits);
    EXPECT_EQ(round.submission, s) << round.error;

    EXPECT_FALSE(parse_submission_target("/game_save.php", kLimits).ok());
    EXPECT_FALSE(parse_submission_target("/game_save.php?Code=%2", kLimits).ok());
    EXPECT_FALSE(parse_submission_target(
                     "/game_save.php?code=" + percent_encode(record(" 1", "P", "95")), kLimits)
                     .ok());
}

}  // namespace
}  // namespace tavernix::records
