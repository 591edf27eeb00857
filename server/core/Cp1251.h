#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1251 is what the game reads and sends; the database keeps UTF-8 so operators can read it.
namespace tavernix::records {

// Nothing for 0x98, the one byte Windows-1251 leaves undefined.
std::optional<std::string> Cp1251ToUtf8(std::string_view bytes);

struct Cp1251Text {
    std::string bytes;
    bool exact = true;  // false when something had to become "?"
};

// A character Windows-1251 cannot hold, and each malformed UTF-8 sequence, becomes "?".
Cp1251Text Utf8ToCp1251(std::string_view text);

}  // namespace tavernix::records
