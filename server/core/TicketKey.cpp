/*
 * Loads the key that signs tickets from the data folder, or makes one at the first start.
 * libsodium is started first, because it supplies both the random key and the later HMAC. The file
 * is opened without following a symlink and must be a regular file of exactly the key's length.
 * When it is absent, a fresh key is written to a scratch name and renamed into place.
 */
#include "core/TicketKey.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tavernix::records {
namespace {

// Owns one descriptor and closes it on scope exit, also when Fail throws; it cannot be copied, so
// it closes only once.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what)
{
    throw std::runtime_error("ticket key " + file.string() + ": " + what);
}

// Used inside the message expression right after the failing call, before anything else can change
// errno.
std::string Errno() { return std::strerror(errno); }

void InitSodium()
{
    // sodium_init returns 1 when already started, so only a negative result is a failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot start");
    }
}

// Written under another name and renamed, so that a crash never leaves half a key behind.
void WriteKey(const std::filesystem::path& file, const TicketKey& key)
{
    // The scratch file sits beside the target, so rename stays within one file system and replaces
    // the name in one step.
    const std::filesystem::path scratch = file.string() + ".new";
    {
        // O_TRUNC discards what an earlier interrupted write left behind; 0600 lets only the owner
        // read the key.
        const Fd fd(::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            Fail(scratch, "cannot create: " + Errno());
        }
        // A short write counts as failure. fsync runs before the rename, so the renamed file
        // already has its bytes on disk.
        if (::write(fd.get(), key.data(), key.size()) != static_cast<ssize_t>(key.size()) ||
            ::fsync(fd.get()) != 0) {
            Fail(scratch, "cannot write: " + Errno());
        }
    }
    // The scope above has already closed the descriptor.
    if (::rename(scratch.c_str(), file.c_str()) != 0) {
        Fail(file, "cannot create: " + Errno());
    }
}

}  // namespace

TicketKey LoadTicketKey(const std::filesystem::path& dir)
{
    InitSodium();
    const std::filesystem::path file = dir / kTicketKeyFileName;
    TicketKey key{};
    // With O_NOFOLLOW, a symlink at the key's name makes open fail, and that failure is reported
    // rather than followed.
    const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) {
        // Only a missing file leads to a new key; any other error stops, as a new key would void
        // every ticket issued so far.
        if (errno != ENOENT) {
            Fail(file, "cannot read: " + Errno());
        }
        randombytes_buf(key.data(), key.size());
        WriteKey(file, key);
        return key;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        Fail(file, "cannot read: " + Errno());
    }
    if (!S_ISREG(st.st_mode) || st.st_size != static_cast<off_t>(key.size())) {
        Fail(file, "not a key (a file of exactly " + std::to_string(key.size()) +
                       " bytes); move it away to have a new one made, which voids the tickets "
                       "issued so far");
    }
    if (::read(fd.get(), key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
        Fail(file, "cannot read: " + Errno());
    }
    return key;
}

}  // namespace tavernix::records
