#pragma once

#include "core/Sqlite.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tavernix::records {

// The operator's view of a data folder's database, beside a running server or without one (SQLite
// lets both at it): each name's best record, and removing a name's records.
class RecordsAdmin {
public:
    // Throws sql::Error when the folder holds no database.
    explicit RecordsAdmin(const std::filesystem::path& dir);

    struct Best {
        int level = 0;
        std::string name;  // UTF-8, as stored
        double time = 0;
        std::string client;
        std::string arrived_at;
    };

    // Each name's best time in the level (first arrival on ties), best first, all of them.
    std::vector<Best> BestOfLevel(int level);

    // Removes every record of `name` (UTF-8, exact) in the level; how many there were.
    std::size_t Remove(int level, const std::string& name);

private:
    sql::Database db_;
};

}  // namespace tavernix::records
