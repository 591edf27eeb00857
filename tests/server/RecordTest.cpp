/*
 * Checks how a submitted record is taken from a request. PercentDecode and QueryValue pull the
 * Code value out of the target, and RecordFromTarget combines them into a decoded record,
 * splitting off an optional proof carried by trailing Deal and Moves parameters. ParseRecord then
 * checks the 62-character fixed layout against TimeLimits and yields either a Submission or an
 * error text. The records here are assembled by hand, and one test checks that the shared test
 * encoder writes the same layout.
 */
#include "core/Record.h"

#include "GameRecord.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

// A minimum and a maximum time; HonoursConfiguredLimits shows that both ends are inclusive.
const TimeLimits kLimits{20, 86400};

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

// Assembled by hand, independent of EncodeRecord.
std::string Record(std::string level, std::string name, std::string time)
{
    // The layout is a 2-character level, then the name right-aligned in 50 characters, then the
    // time right-aligned in 10. For example, Record(" 1", "Petro", "95.3") is " 1", 45 spaces,
    // "Petro", 6 spaces and "95.3", which makes 62 characters.
    return level + Spaces(50 - name.size()) + name + Spaces(10 - time.size()) + time;
}

TEST(PercentDecode, DecodesFormStyle)
{
    // Both "+" and %20 become a space, and hex digits of either case are accepted. %00 gives a
    // real NUL byte, so the result can hold any byte.
    const std::vector<std::pair<std::string, std::string>> good = {
        {"%C0%e0", "\xC0\xE0"}, {"a+b", "a b"},     {"%2B", "+"}, {"%25", "%"},
        {"a%20b", "a b"},       {"plain", "plain"}, {"", ""},     {"%00", std::string(1, '\0')},
    };
    for (const auto& [in, out] : good) {
        EXPECT_EQ(PercentDecode(in), out) << in;
    }
    // A "%" that is not followed by two hex digits makes the whole decode fail; the text is not
    // passed through.
    for (const std::string in : {"%", "%4", "%G0", "%%", "ab%", "%0g"}) {
        EXPECT_FALSE(PercentDecode(in)) << in;
    }
}

// The key must match whole and with the same case. The first occurrence wins, and only the first
// "=" splits key from value. A key with no "=" gives an empty value, and an absent key gives a
// false result.
TEST(QueryValue, FindsFirstExactKey)
{
    EXPECT_EQ(QueryValue("/game_save.php?Code=abc", "Code"), "abc");
    EXPECT_EQ(QueryValue("/g?a=1&Code=x&Code=y", "Code"), "x");
    EXPECT_EQ(QueryValue("/g?Code", "Code"), "");
    EXPECT_EQ(QueryValue("/g?Code=a=b", "Code"), "a=b");
    EXPECT_FALSE(QueryValue("/g?code=x", "Code"));
    EXPECT_FALSE(QueryValue("/g?xCode=1", "Code"));
    EXPECT_FALSE(QueryValue("/game_save.php", "Code"));
}

// The tests' own encoder, used everywhere to send records, must write the game's layout.
TEST(GameRecord, MatchesTheGameLayout)
{
    using testing::EncodeRecord;
    using testing::PercentEncode;
    // A time of 95.3 keeps one decimal, and 95.0 is written as "95" with no point. Each time is
    // right-aligned in 10 characters.
    EXPECT_EQ(EncodeRecord(1, "Petro", 95.3f), " 1" + Spaces(45) + "Petro" + "      95.3");
    EXPECT_EQ(EncodeRecord(3, "\xCF\xE5\xF2\xF0\xEE", 95.0f),
              " 3" + Spaces(45) + "\xCF\xE5\xF2\xF0\xEE" + Spaces(8) + "95");
    EXPECT_EQ(EncodeRecord(2, std::string(50, 'n'), 86400.0f),
              " 2" + std::string(50, 'n') + "     86400");
    // Space becomes %20, not "+". Here "+", "%", "-" and the high byte are all escaped with
    // uppercase hex.
    EXPECT_EQ(PercentEncode("a b+%\xC0-1"), "a%20b%2B%25%C0%2D1");
}

TEST(ParseRecord, AcceptsValidRecords)
{
    struct Case {
        std::string record;
        Submission expected;
    };
    // Padding and trailing spaces are trimmed from the name ("Lead  " becomes "Lead"). Inner
    // spaces, "+", "<", quotes and semicolons pass unchanged. The time field may carry extra
    // leading spaces, as in "   95".
    const std::vector<Case> cases = {
        {Record(" 1", "Petro", "95.3"), {1, "Petro", 95.3f}},
        {Record(" 2", "\xCF\xE5\xF2\xF0\xEE \xB2\xE2\xE0\xED", "123.4"),
         {2, "\xCF\xE5\xF2\xF0\xEE \xB2\xE2\xE0\xED", 123.4f}},
        {Record(" 3", std::string(50, 'x'), "20"), {3, std::string(50, 'x'), 20.0f}},
        {Record(" 1", "a", "86400"), {1, "a", 86400.0f}},
        {Record(" 1", "Lead  ", "   95"), {1, "Lead", 95.0f}},
        {Record(" 1", "A+B > C * D < E", "21.5"), {1, "A+B > C * D < E", 21.5f}},
        {Record(" 1", "x'); DROP TABLE submissions;--", "50"),
         {1, "x'); DROP TABLE submissions;--", 50.0f}},
    };
    for (const auto& c : cases) {
        // This guards the fixture itself: a case that is not 62 characters would test Record
        // rather than ParseRecord.
        ASSERT_EQ(c.record.size(), 62u);
        const Parsed p = ParseRecord(c.record, kLimits);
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
    // Every refusal must carry a nonempty error. The level must be a space followed by 1 to 3. The
    // name must not be blank or hold control bytes, the ">*<" separator or the byte \x98. The time
    // must be plain digits with an optional point, above zero and within the limits. In the last
    // case the name's 51st and 52nd characters land in the time field.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"61 characters", Record(" 1", "Petro", "95.3").substr(1)},
        {"63 characters", Record(" 1", "Petro", "95.3") + " "},
        {"level 0", Record(" 0", "Petro", "95.3")},
        {"level 4", Record(" 4", "Petro", "95.3")},
        {"level left-aligned", Record("1 ", "Petro", "95.3")},
        {"level with zero", Record("01", "Petro", "95.3")},
        {"level negative", Record("-1", "Petro", "95.3")},
        {"blank name", Record(" 1", "", "95.3")},
        {"tab in name", Record(" 1", "Pet\tro", "95.3")},
        {"DEL in name", Record(" 1", "Pet\x7Fro", "95.3")},
        {"NUL in name", Record(" 1", std::string("Pet\0ro", 6), "95.3")},
        {"separator in name", Record(" 1", "a>*<b", "95.3")},
        {"undefined byte in name", Record(" 1", "a\x98", "95.3")},
        {"blank time", Record(" 1", "Petro", "")},
        {"word as time", Record(" 1", "Petro", "abc")},
        {"negative time", Record(" 1", "Petro", "-95.3")},
        {"zero time", Record(" 1", "Petro", "0")},
        {"below the minimum", Record(" 1", "Petro", "19.99")},
        {"above the maximum", Record(" 1", "Petro", "86400.1")},
        {"exponent", Record(" 1", "Petro", "1e3")},
        {"infinity", Record(" 1", "Petro", "inf")},
        {"not a number", Record(" 1", "Petro", "nan")},
        {"decimal comma", Record(" 1", "Petro", "95,3")},
        {"space inside time", Record(" 1", "Petro", "9 5")},
        {"name runs into time", " 1" + std::string(52, 'n') + "    95.3"},
    };
    for (const auto& c : cases) {
        const Parsed p = ParseRecord(c.record, kLimits);
        EXPECT_FALSE(p.ok()) << c.why;
        EXPECT_FALSE(p.error.empty()) << c.why;
    }
}

TEST(ParseRecord, HonoursConfiguredLimits)
{
    const TimeLimits tight{60, 600};
    // With {0, 10}, a time of 0.5 passes but 0 still fails, so zero is refused even where the
    // minimum would allow it.
    EXPECT_FALSE(ParseRecord(Record(" 1", "P", "59.9"), tight).ok());
    EXPECT_TRUE(ParseRecord(Record(" 1", "P", "60"), tight).ok());
    EXPECT_TRUE(ParseRecord(Record(" 1", "P", "600"), tight).ok());
    EXPECT_FALSE(ParseRecord(Record(" 1", "P", "600.1"), tight).ok());
    EXPECT_TRUE(ParseRecord(Record(" 1", "P", "0.5"), TimeLimits{0, 10}).ok());
    EXPECT_FALSE(ParseRecord(Record(" 1", "P", "0"), TimeLimits{0, 10}).ok());
}

TEST(RecordFromTarget, DecodesWhatTheGameSends)
{
    // Spaces as %20 and as "+", a plus as %2B, Cyrillic as cp1251 escapes.
    std::string pad;
    // This makes 43 padding spaces. Together with the 7 decoded name bytes they fill the
    // 50-character name field, and the time field becomes six spaces and "95.3", since %2E decodes
    // to ".".
    for (int i = 0; i < 50 - 7; ++i) {
        pad += i % 2 ? "+" : "%20";
    }
    const DecodedRecord decoded = RecordFromTarget("/game_save.php?Code=%202" + pad +
                                                   "%CF%E5%F2%2B%25%20X" + "+++++%2095%2E3");
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const Parsed p = ParseRecord(decoded.record, kLimits);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.submission, (Submission{2, "\xCF\xE5\xF2+% X", 95.3f}));

    const Submission s{3, "\xDE\xF0\xB3\xE9 \xA5", 33.3f};
    // A round trip through SubmitTarget, RecordFromTarget and ParseRecord must give back the very
    // same Submission.
    const DecodedRecord round = RecordFromTarget(testing::SubmitTarget(s.level, s.name, s.time));
    EXPECT_EQ(ParseRecord(round.record, kLimits).submission, s) << round.error;

    // The error texts are checked exactly. A lowercase "code" counts as missing. An empty Code
    // decodes without error to an empty record, which ParseRecord then refuses.
    EXPECT_EQ(RecordFromTarget("/game_save.php").error, "missing Code");
    EXPECT_EQ(RecordFromTarget("/game_save.php?code=x").error, "missing Code");
    EXPECT_EQ(RecordFromTarget("/game_save.php?Code=%2").error, "broken percent escape in Code");
    EXPECT_EQ(RecordFromTarget("/game_save.php?Code=").record, "");
}

// The ticket and the log never hold '&', so they are found from the right: the record may hold a
// raw '&', "&Deal=" or "&Moves=" of its own.
TEST(RecordFromTarget, SplitsOffTheProofFromTheRight)
{
    struct Case {
        std::string code;
        std::string expected;
    };
    // In each case the record is Code up to the last "&Deal=...&Moves=" pair. Escapes and "+"
    // inside the record decode as usual, so "%26" yields "&".
    const std::vector<Case> cases = {
        {"%20" + std::string("1"), " 1"},
        {"a&b", "a&b"},
        {"x&Deal=y&Moves=z", "x&Deal=y&Moves=z"},
        {"x&Moves=z", "x&Moves=z"},
        {"a%26b+c", "a&b c"},
    };
    for (const Case& c : cases) {
        const DecodedRecord decoded =
            RecordFromTarget("/game_save.php?Code=" + c.code + "&Deal=1.2.t&Moves=AbC-_");
        ASSERT_TRUE(decoded.ok()) << c.code << ": " << decoded.error;
        EXPECT_EQ(decoded.record, c.expected);
        ASSERT_TRUE(decoded.proof) << c.code;
        EXPECT_EQ(decoded.proof->ticket, "1.2.t");
        EXPECT_EQ(decoded.proof->moves, "AbC-_");
    }
    // An empty ticket and empty moves still make a proof, as long as both keys are present and in
    // order.
    const DecodedRecord empty = RecordFromTarget("/game_save.php?Code=r&Deal=&Moves=");
    ASSERT_TRUE(empty.proof);
    EXPECT_EQ(empty.proof->ticket, "");
    EXPECT_EQ(empty.proof->moves, "");

    // Without both parts, in order, there is no proof; the record is the plain Code as before.
    for (const std::string target :
         {"/game_save.php?Code=r", "/game_save.php?Code=r&Deal=t", "/game_save.php?Code=r&Moves=m",
          "/game_save.php?Code=r&Moves=m&Deal=t", "/game_save.php&Deal=t&Moves=m?Code=r"}) {
        // The last target places Deal and Moves before the "?", inside the path, so they are not
        // read as parameters.
        const DecodedRecord decoded = RecordFromTarget(target);
        EXPECT_FALSE(decoded.proof) << target;
        EXPECT_EQ(decoded.record, "r") << target;
    }
    // With a proof, the record comes first.
    EXPECT_EQ(RecordFromTarget("/game_save.php?x=1&Code=r&Deal=t&Moves=m").error, "missing Code");
}

}  // namespace
}  // namespace tavernix::records
