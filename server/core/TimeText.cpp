/*
 * Converts game times between floats and decimal text. FormatTime tries 1 to 7 significant digits
 * in scientific form until one reads back as the same float. ScientificToFixed then rewrites that
 * text without an exponent. ParseTime checks for plain decimal syntax before handing the text to
 * from_chars. TimeTenths reads the same syntax as an exact count of tenths, without going through
 * a float.
 */
#include "core/TimeText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tavernix::records {
namespace {

constexpr int kMaxDigits = 7;

// "d.ddde±xx" (as std::to_chars writes it) to fixed notation without trailing zeros.
std::string ScientificToFixed(std::string_view sci)
{
    std::string sign;
    if (!sci.empty() && sci.front() == '-') {
        sign = "-";
        sci.remove_prefix(1);
    }
    const auto e = sci.find('e');
    // Collects the mantissa digits without the point: "9.53e+01" gives "953", with exponent 1.
    std::string digits;
    for (const char c : sci.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        // exponent + 1 digits go before the point: "953" with exponent 1 splits into "95" and "3".
        const auto split = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= split) {
            // Too few digits are padded with zeros: "1.2e+03" becomes "1200".
            whole = digits + std::string(split - digits.size(), '0');
        } else {
            whole = digits.substr(0, split);
            fraction = digits.substr(split);
        }
    } else {
        whole = "0";
        // A negative exponent puts -exponent - 1 zeros after the point: "5e-02" becomes "0.05".
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    // Drops the sign of a zero result, so -0.0f prints as "0".
    if (whole == "0" && fraction.empty()) {
        sign.clear();
    }
    return fraction.empty() ? sign + whole : sign + whole + "." + fraction;
}

}  // namespace

std::string FormatTime(float seconds)
{
    if (!std::isfinite(seconds)) {
        // to_chars would write these words, which ScientificToFixed cannot take apart.
        return std::isnan(seconds) ? "nan" : (seconds < 0 ? "-inf" : "inf");
    }
    std::array<char, 32> buf{};
    std::string_view text;
    // Example: 95.3f reads back as 100 at one digit and 95 at two, and matches at three,
    // "9.53e+01". If no precision matches, the 7-digit text is kept.
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), seconds,
                                       std::chars_format::scientific, digits - 1);
        text = std::string_view(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back == seconds) {
            break;
        }
    }
    return ScientificToFixed(text);
}

std::optional<float> ParseTime(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const auto digits_from = [&](std::size_t from) {
        std::size_t k = from;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') {
            ++k;
        }
        return k;
    };
    const std::size_t whole_end = digits_from(i);
    // At least one digit must come before any point, so ".5" and "-" are refused.
    if (whole_end == i) {
        return std::nullopt;
    }
    std::size_t end = whole_end;
    if (end < text.size() && text[end] == '.') {
        end = digits_from(whole_end + 1);
        // A point must be followed by a digit, so "5." is refused.
        if (end == whole_end + 1) {
            return std::nullopt;
        }
    }
    if (end != text.size()) {
        return std::nullopt;
    }
    float value = 0;
    // The syntax is already checked here; from_chars can still fail with out-of-range for values
    // too large for a float.
    const auto res =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> TimeTenths(std::string_view text)
{
    // Seven digits keep the result within int: 9999999 * 10 + 9 is 99999999.
    constexpr std::size_t kMaxWholeDigits = 7;  // 9999999 s: more than any allowed game
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (whole.empty() || whole.size() > kMaxWholeDigits || !digits(whole) ||
        (point != std::string_view::npos && (fraction.empty() || !digits(fraction))) ||
        fraction.find_first_not_of('0', 1) != std::string_view::npos) {
        return std::nullopt;
    }
    int tenths = 0;
    for (const char c : whole) {
        tenths = tenths * 10 + (c - '0');
    }
    // Example: "95.3" gives whole 95, so 95 * 10 + 3 = 953.
    return tenths * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
}

}  // namespace tavernix::records
