#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1251 is what the game reads and sends; the database keeps UTF-8 so operators can read it.
namespace tavernix::records {

// Nothing for 0x98, the one byte Windows-1251 leaves undefined.
std::optional<std::string> cp1251_to_utf8(std::string_view bytes);

// Nothing for malformed UTF-8 or a character Windows-1251 cannot hold.
std::optional<std::string> utf8_to_cp1251(std::string_view text);

}  // namespace tavernix::records
