#pragma once

#include <string>
#include <string_view>

namespace bench {

// The game's submission of a record: level, name right-aligned in 50, time right-aligned in 10
// with a leading space, every byte but letters and digits percent-encoded.
inline std::string RecordTarget(int level, std::string_view name, std::string_view time)
{
    std::string record = " " + std::to_string(level) + std::string(50 - name.size(), ' ') +
                         std::string(name) + std::string(9 - time.size(), ' ') + " " +
                         std::string(time);
    std::string target = "/game_save.php?Code=";
    for (const char c : record) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
            target += c;
        } else {
            target += '%';
            target += "0123456789ABCDEF"[b >> 4];
            target += "0123456789ABCDEF"[b & 0xF];
        }
    }
    return target;
}

}  // namespace bench
