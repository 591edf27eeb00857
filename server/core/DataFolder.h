#pragma once

#include <filesystem>
#include <stdexcept>

namespace tavernix::records {

// Another server holds the folder.
class FolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server's data folder, created readable by its user only when missing, and held by one
// server at a time through a lock on a file in it (released when the process ends, however).
class DataFolder {
public:
    static constexpr const char* kLockFileName = "records.lock";

    // Throws FolderInUse when another process holds it, std::runtime_error (or a
    // filesystem_error) when it cannot be made or locked.
    explicit DataFolder(const std::filesystem::path& dir);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    int lock_fd_ = -1;
};

}  // namespace tavernix::records
