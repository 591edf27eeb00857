/*
 * Claims a data folder for one server process. The constructor creates the folder, takes an
 * exclusive non-blocking flock on its lock file and writes its pid there; the destructor closes
 * the descriptor, which gives up the lock. LockHolder lets other processes find that pid, and
 * trusts it only while /proc/locks shows that process holding a flock on the same file.
 */
#include "core/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavernix::records {

DataFolder::DataFolder(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    // Permissions are set only when the folder was just created; an existing folder keeps its own.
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
    // Where the operator's tools find the server to tell of a change.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first leaves only this process's pid in the file.
    if (::ftruncate(lock_fd_, 0) != 0 ||
        ::pwrite(lock_fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        throw std::runtime_error("cannot write " + lock_file.string() + ": " +
                                 std::strerror(errno));
    }
}

std::optional<pid_t> DataFolder::LockHolder(const std::filesystem::path& dir)
{
    const std::filesystem::path lock_file = dir / kLockFileName;
    struct stat file {};
    // The inode is needed to match the lock file against the lines in /proc/locks.
    if (::stat(lock_file.c_str(), &file) != 0) {
        return std::nullopt;
    }
    std::ifstream recorded(lock_file);
    pid_t pid = 0;
    if (!(recorded >> pid) || pid <= 0) {
        return std::nullopt;
    }
    // The recorded pid counts only while that process holds the lock: "N: FLOCK ADVISORY WRITE
    // <pid> <major>:<minor>:<inode> ..." (waiters have "->" after the number).
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, type, mode, access, device;
        pid_t holder = 0;
        // Waiting lines have "->" where the type is, so they fail the FLOCK test and are skipped.
        if (!(fields >> number >> type >> mode >> access >> holder >> device) || type != "FLOCK") {
            continue;
        }
        const auto colon = device.rfind(':');
        // The last colon-separated part of the device field is the inode, compared here with the
        // lock file's inode.
        if (holder == pid && colon != std::string::npos &&
            device.substr(colon + 1) == std::to_string(file.st_ino)) {
            return pid;
        }
    }
    return std::nullopt;
}

// Closing the descriptor releases the flock, so LockHolder stops reporting this process.
DataFolder::~DataFolder() { ::close(lock_fd_); }

}  // namespace tavernix::records
