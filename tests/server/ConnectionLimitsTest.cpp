#include "app/ConnectionLimits.h"

#include <gtest/gtest.h>
#include <list>

namespace tavernix::records {
namespace {

TEST(ConnectionLimits, CapsEachAddressAndTheTotal)
{
    ConnectionLimits limits(5, 2);
    std::list<ConnectionLimits::Slot> held;
    for (const char* address : {"a", "a", "b", "b"}) {
        auto slot = limits.TryOpen(address);
        ASSERT_TRUE(slot) << address;
        held.push_back(std::move(*slot));
    }
    EXPECT_FALSE(limits.TryOpen("a"));  // its own cap
    auto fifth = limits.TryOpen("c");
    ASSERT_TRUE(fifth);
    EXPECT_FALSE(limits.TryOpen("d"));  // the total
    fifth.reset();                      // a closed connection gives its place back
    EXPECT_TRUE(limits.TryOpen("d"));
    held.erase(held.begin());  // one of "a"
    EXPECT_TRUE(limits.TryOpen("a"));
}

TEST(ConnectionLimits, ZeroPerAddressMeansOnlyTheTotal)
{
    ConnectionLimits limits(3, 0);
    std::list<ConnectionLimits::Slot> held;
    for (int i = 0; i < 3; ++i) {
        auto slot = limits.TryOpen("a");
        ASSERT_TRUE(slot) << i;
        held.push_back(std::move(*slot));
    }
    EXPECT_FALSE(limits.TryOpen("a"));
    EXPECT_FALSE(limits.TryOpen("b"));
}

}  // namespace
}  // namespace tavernix::records
