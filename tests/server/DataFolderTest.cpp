/*
 * Tests that constructing a DataFolder creates the folder and its parents with owner-only
 * permissions, plus a lock file that only the owner may read and write. The folder is held until
 * the object is destroyed, and a second holder of the same path gets FolderInUse. A regular file
 * at the path is refused with some other std::exception.
 */
#include "core/DataFolder.h"

#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace tavernix::records {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, CreatesAFolderForItsUserOnly)
{
    testing::TempDir tmp;
    const fs::path dir = tmp.Path() / "nested" / "data";
    const DataFolder folder(dir);
    EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all);
    // Masking with perms::all compares only the permission bits of the lock file.
    EXPECT_EQ(fs::status(dir / DataFolder::kLockFileName).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DataFolder, LeavesAnExistingFoldersPermissionsAlone)
{
    testing::TempDir tmp;
    // Group read and exec are set beforehand so the test can see that they survive opening an
    // existing folder.
    fs::permissions(tmp.Path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const DataFolder folder(tmp.Path());
    EXPECT_EQ(fs::status(tmp.Path()).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST(DataFolder, IsHeldByOneAtATime)
{
    testing::TempDir tmp;
    // std::optional with in_place lets the first holder be destroyed mid-test by reset, which
    // releases the lock for the third.
    std::optional<DataFolder> first(std::in_place, tmp.Path());
    EXPECT_THROW(DataFolder second(tmp.Path()), FolderInUse);
    first.reset();
    EXPECT_NO_THROW(DataFolder third(tmp.Path()));
}

TEST(DataFolder, RefusesAFileInItsPlace)
{
    testing::TempDir tmp;
    std::ofstream(tmp.Path() / "file") << "not a folder";
    // The outcome is split three ways: no throw fails, FolderInUse fails, and any other
    // std::exception passes. FolderInUse must be caught before the general handler so that it is
    // not counted as the expected error.
    try {
        DataFolder folder(tmp.Path() / "file");
        FAIL() << "a file was taken for a folder";
    } catch (const FolderInUse&) {
        FAIL() << "a file is not a folder in use";
    } catch (const std::exception&) {
    }
}

}  // namespace
}  // namespace tavernix::records
