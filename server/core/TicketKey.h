#pragma once

#include <array>
#include <cstddef>
#include <filesystem>

namespace tavernix::records {

// The secret that signs deal tickets: 32 random bytes in a file of the data folder, made at the
// first start and kept, so that tickets issued before a restart still verify after it.
inline constexpr std::size_t kTicketKeyBytes = 32;
using TicketKey = std::array<unsigned char, kTicketKeyBytes>;

inline constexpr const char* kTicketKeyFileName = "ticket.key";

// Reads DIR/ticket.key, or writes a fresh one (mode 0600) when there is none. Throws
// std::runtime_error, saying what is wrong, when the file cannot be read or is not a key.
TicketKey LoadTicketKey(const std::filesystem::path& dir);

}  // namespace tavernix::records
