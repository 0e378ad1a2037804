#include "platform/events/Liveness.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace platform;

TEST(Liveness, WatchesEndWithTheOwnerOrARenewalAndCopiesWatchForThemselves)
{
    std::optional<Liveness> owner(std::in_place);
    auto before = owner->watch();
    EXPECT_TRUE(before);

    // A renewal ends the watches taken before it, not those taken after.
    owner->renew();
    EXPECT_FALSE(before);
    auto after = owner->watch();
    EXPECT_TRUE(after);

    // A copy is another owner: its end leaves the original's watches alone.
    std::optional<Liveness> copy(std::in_place, *owner);
    auto ofCopy = copy->watch();
    copy.reset();
    EXPECT_FALSE(ofCopy);
    EXPECT_TRUE(after);

    owner.reset();
    EXPECT_FALSE(after);
    EXPECT_FALSE(Liveness::Watch());
}

TEST(Liveness, AGuardedCallbackRunsOnlyWhileItsOwnerHolds)
{
    int calls = 0;
    std::optional<Liveness> owner(std::in_place);
    std::function<void(int)> add = owner->guard([&](int n) { calls += n; });
    add(2);
    EXPECT_EQ(calls, 2);
    owner->renew();
    add(3);
    EXPECT_EQ(calls, 2);

    std::function<void()> once = owner->guard([&] { ++calls; });
    owner.reset();
    once();
    EXPECT_EQ(calls, 2);
}
