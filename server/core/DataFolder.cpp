#include "core/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tavernix::records {

DataFolder::DataFolder(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    if (fs::create_directories(dir)) {
        // It will hold client addresses.
        fs::permissions(dir, fs::perms::owner_all);
    }
    const fs::path lock_file = dir / kLockFileName;
    lock_fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) {
        throw std::runtime_error("cannot open " + lock_file.string() + ": " + std::strerror(errno));
    }
    if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lock_fd_);
        if (error == EWOULDBLOCK) {
            throw FolderInUse("another tavernix-records is using " + dir.string() +
                              " (it holds the lock on " + lock_file.string() + ")");
        }
        throw std::runtime_error("cannot lock " + lock_file.string() + ": " + std::strerror(error));
    }
}

DataFolder::~DataFolder() { ::close(lock_fd_); }

}  // namespace tavernix::records
