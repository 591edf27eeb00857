/*
 * Tests ConnectionLimits, built with a total cap and a per-address cap. TryOpen returns an
 * optional Slot that holds one place until the Slot is destroyed. Slots that were marked idle and
 * given an OnEvict callback can be taken over by newcomers at the total cap. ConnectionsThatFit
 * lowers a wanted cap to what the descriptor limit allows.
 */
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
    // Resetting the optional destroys the Slot, and its destructor returns the place.
    fifth.reset();                      // a closed connection gives its place back
    EXPECT_TRUE(limits.TryOpen("d"));
    held.erase(held.begin());  // one of "a"
    EXPECT_TRUE(limits.TryOpen("a"));
}

TEST(ConnectionLimits, ZeroPerAddressMeansOnlyTheTotal)
{
    // With 0 as the per-address cap, one address may take all three places, and only the total
    // refuses the fourth.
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

TEST(ConnectionLimits, AtTheCapANewcomerTakesThePlaceIdleLongest)
{
    ConnectionLimits limits(3, 2);
    std::vector<std::string> evicted;
    // std::list keeps elements in place, so the references taken below stay valid while further
    // slots are pushed.
    std::list<ConnectionLimits::Slot> held;
    for (const char* address : {"a", "b", "c"}) {
        held.push_back(std::move(*limits.TryOpen(address)));
    }
    auto it = held.begin();
    ConnectionLimits::Slot& a = *it++;
    ConnectionLimits::Slot& b = *it++;
    ConnectionLimits::Slot& c = *it;
    EXPECT_FALSE(limits.TryOpen("d"));  // all busy
    a.OnEvict([&] { evicted.push_back("a"); });
    b.OnEvict([&] { evicted.push_back("b"); });
    c.OnEvict([&] { evicted.push_back("c"); });
    // The order of the MarkIdle calls sets who has been idle longest: b, then a, then c. MarkBusy
    // then takes c out of the running.
    b.MarkIdle();
    a.MarkIdle();
    c.MarkIdle();
    c.MarkBusy();  // its next request began

    // The trace goes like this: d evicts b, the slot idle longest; e then evicts a; f finds only
    // busy c and the new d and e, so it is refused.
    auto d = limits.TryOpen("d");
    ASSERT_TRUE(d);
    EXPECT_EQ(evicted, std::vector<std::string>{"b"});
    b.MarkIdle();  // too late: its place is gone
    auto e = limits.TryOpen("e");
    ASSERT_TRUE(e);
    EXPECT_EQ(evicted, (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(limits.TryOpen("f"));  // c is busy, d and e new
    // Clearing destroys a, b and c, including the busy c. Only d and e remain under the cap of 3,
    // so f fits.
    held.clear();                       // the evicted ones close: they count no more
    EXPECT_TRUE(limits.TryOpen("f"));
}

TEST(ConnectionLimits, EvictionKeepsThePerAddressCap)
{
    ConnectionLimits limits(2, 1);
    auto a = limits.TryOpen("a");
    auto b = limits.TryOpen("b");
    b->OnEvict([] {});
    b->MarkIdle();
    EXPECT_FALSE(limits.TryOpen("a"));  // its own cap, whoever is idle
    EXPECT_TRUE(limits.TryOpen("c"));
}

TEST(ConnectionLimits, TheCapComesDownToTheDescriptorsThereAre)
{
    // With a descriptor limit of 1024, 10000 wanted becomes 984, which is 40 below the limit. 300
    // already fits, and a limit of 16 still leaves 1 rather than zero.
    EXPECT_EQ(ConnectionsThatFit(10000, 1'048'576, 2), 10000u);
    EXPECT_EQ(ConnectionsThatFit(10000, 1024, 2), 1024u - 40);
    EXPECT_EQ(ConnectionsThatFit(300, 1024, 2), 300u);
    EXPECT_EQ(ConnectionsThatFit(10000, 16, 2), 1u);
}

}  // namespace
}  // namespace tavernix::records
