/*
 * Tests the ticket key file and the authority that signs deal tickets. On first use LoadTicketKey
 * creates a 32-byte key file that only its owner can read, and on later uses it reads back the
 * same key. It refuses a file of the wrong size, a directory or an unreadable file.
 * TicketAuthority issues tickets whose text round-trips through TicketText and ParseTicket, and
 * which only an authority with the same key accepts as signed.
 */
#include "FakeReplay.h"
#include "TempDir.h"
#include "core/TicketAuthority.h"
#include "core/TicketKey.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace tavernix::records {
namespace {

using testing::KeyOf;
using testing::TempDir;

TicketKey ReadKeyFile(const std::filesystem::path& file)
{
    // The key starts zeroed, so a short file leaves the tail zero rather than indeterminate.
    TicketKey key{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(key.data()), key.size());
    return key;
}

TEST(TicketKey, IsMadeOnceForItsUserOnlyAndKept)
{
    TempDir tmp;
    const TicketKey key = LoadTicketKey(tmp.Path());
    const auto file = tmp.Path() / kTicketKeyFileName;
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // Masks out the file type to keep the permission bits; 0600 is read and write for the owner
    // only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    EXPECT_EQ(ReadKeyFile(file), key);
    EXPECT_EQ(LoadTicketKey(tmp.Path()), key);
    EXPECT_NE(key, TicketKey{});
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

TEST(TicketKey, RefusesWhatIsNotAKey)
{
    // Sizes around the 32-byte key: empty, one byte short and one byte over must all fail with the
    // same message.
    for (const std::size_t size : {0, 31, 33}) {
        TempDir tmp;
        std::ofstream(tmp.Path() / kTicketKeyFileName) << std::string(size, 'k');
        try {
            LoadTicketKey(tmp.Path());
            ADD_FAILURE() << size << " bytes taken for a key";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("ticket.key: not a key"), std::string::npos)
                << e.what();
        }
    }
    TempDir tmp;
    std::filesystem::create_directory(tmp.Path() / kTicketKeyFileName);
    EXPECT_THROW(LoadTicketKey(tmp.Path()), std::runtime_error);
    // Not readable (as root, everything is: then only the kind of file is checked).
    if (geteuid() != 0) {
        TempDir locked;
        LoadTicketKey(locked.Path());
        // The key is made first so the file exists, then every permission is removed from it.
        std::filesystem::permissions(locked.Path() / kTicketKeyFileName,
                                     std::filesystem::perms::none);
        EXPECT_THROW(LoadTicketKey(locked.Path()), std::runtime_error);
    }
}

TEST(TicketAuthority, IssuesFreshTicketsItRecognises)
{
    const TicketAuthority authority(KeyOf(1));
    std::set<std::uint64_t> seeds;
    std::set<std::uint64_t> ids;
    for (int i = 0; i < 20; ++i) {
        const DealTicket t = authority.Issue(1 + i % 3, 1700000000000 + i);
        EXPECT_EQ(t.level, 1 + i % 3);
        EXPECT_EQ(t.issued, 1700000000000 + i);
        EXPECT_EQ(t.mac.size(), 43u);  // 32 bytes in URL-safe base64, no padding
        EXPECT_TRUE(authority.Signed(t));
        EXPECT_LE(TicketText(t).size(), kMaxTicketLength);
        EXPECT_EQ(ParseTicket(TicketText(t)), t);
        seeds.insert(t.seed);
        ids.insert(t.id);
    }
    EXPECT_EQ(seeds.size(), 20u);
    EXPECT_EQ(ids.size(), 20u);
    // A ticket issued under key 1 fails under key 2's authority, so Signed depends on the key and
    // not just on the ticket's form.
    EXPECT_FALSE(TicketAuthority(KeyOf(2)).Signed(authority.Issue(1, 0)));
}

// One bit changed anywhere in the text: either no ticket or not ours.
TEST(TicketAuthority, RefusesEveryOneBitChange)
{
    const TicketAuthority authority(KeyOf(7));
    const std::string text = TicketText(authority.Issue(2, 1700000000000));
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = text;
            // Flips each of the 8 bits of every character in turn; a changed text may still parse,
            // but it must then fail the signature check.
            changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
            const auto ticket = ParseTicket(changed);
            EXPECT_TRUE(!ticket || !authority.Signed(*ticket)) << changed;
        }
    }
}

}  // namespace
}  // namespace tavernix::records
