#pragma once

#include "core/TimeText.h"

#include <string>
#include <string_view>
#include <vector>

// What the game sends and reads, written here independently of the server's own parsing.
namespace tavernix::records::testing {

// The 62-character record: level, name right-aligned in 50, time right-aligned in 10 with a
// leading space for non-negative numbers (name already trimmed, Windows-1251 bytes).
inline std::string EncodeRecord(int level, std::string_view name, float time)
{
    std::string out = " " + std::to_string(level);
    if (name.size() < 50) {
        out.append(50 - name.size(), ' ');
    }
    out += name;
    std::string t = FormatTime(time);
    if (time >= 0) {
        t.insert(0, " ");
    }
    if (t.size() < 10) {
        out.append(10 - t.size(), ' ');
    }
    out += t;
    return out;
}

// Escapes everything but letters and digits, as the game does.
inline std::string PercentEncode(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

inline std::string SubmitTarget(int level, std::string_view name, float time)
{
    return "/game_save.php?Code=" + PercentEncode(EncodeRecord(level, name, time));
}

// Fields between ">*<" separators, as the game splits them; empty when the frame is wrong.
inline std::vector<std::string> Fields(const std::string& file)
{
    const std::string sep = ">*<";
    if (file.rfind(sep, 0) != 0) {
        return {};
    }
    std::vector<std::string> out;
    std::size_t from = sep.size();
    for (auto at = file.find(sep, from); at != std::string::npos; at = file.find(sep, from)) {
        out.push_back(file.substr(from, at - from));
        from = at + sep.size();
    }
    if (from != file.size()) {
        return {};
    }
    return out;
}

// Names of the ten places in order.
inline std::vector<std::string> Names(const std::string& file)
{
    std::vector<std::string> out;
    const auto f = Fields(file);
    for (std::size_t i = 0; i + 1 < f.size(); i += 2) {
        out.push_back(f[i]);
    }
    return out;
}

// "вільне місце" in Windows-1251, and a file's tail of n free places.
inline const std::string kFree = "\xE2\xB3\xEB\xFC\xED\xE5 \xEC\xB3\xF1\xF6\xE5";

inline std::string FreePlaces(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += kFree + ">*<999999>*<";
    }
    return out;
}

}  // namespace tavernix::records::testing
