#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/types.h>

namespace tavernix::records {

// Another server holds the folder.
class FolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server's data folder, created readable by its user only when missing, and held by one
// server at a time through a lock on a file in it (released when the process ends, however),
// which also records the server's pid.
class DataFolder {
public:
    static constexpr const char* kLockFileName = "records.lock";

    // Throws FolderInUse when another process holds it, std::runtime_error (or a
    // filesystem_error) when it cannot be made or locked.
    explicit DataFolder(const std::filesystem::path& dir);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;

    // The process of the server that holds `dir` now (its pid is recorded in the lock file), if
    // any; found without taking the lock, so that a server starting meanwhile is not turned away.
    static std::optional<pid_t> LockHolder(const std::filesystem::path& dir);
    DataFolder& operator=(const DataFolder&) = delete;

private:
    int lock_fd_ = -1;
};

}  // namespace tavernix::records
