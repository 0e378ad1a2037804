/*
 * Follows the dealer button from hand to hand by firing new-hand events and reading its place as
 * the clock advances. A glide lasts 0.4 s, so 450 ms lets it settle on its exact target.
 */
#include "support/TableApp.h"
#include "table/DealerChip.h"

#include <gtest/gtest.h>

using namespace pelorax;
using test::TableApp;

namespace {

struct DealerChipTest : ::testing::Test {
    TableApp app;
    std::shared_ptr<DealerChip> chip;
    void SetUp() override
    {
        app.join();
        chip = app.screen()->getChildByName<DealerChip>("dealerChip");
        ASSERT_TRUE(chip);
    }
    // The player list is empty because these tests need only the dealer's seat.
    void newHand(int dealer) { app.fire(HouseEvent::GAMEROUND_NEW, { { "dealer", dealer }, { "players", nlohmann::json::array() } }); }
};

}

TEST_F(DealerChipTest, HiddenUntilTheFirstHandThenGlidesToTheDealerFromTheStartingPlace)
{
    EXPECT_FALSE(chip->visible());
    app.announce({ { 5, "p5", "100" } });
    EXPECT_FALSE(chip->visible()); // the announcement does not move it

    newHand(5);
    EXPECT_TRUE(chip->visible());
    EXPECT_DOUBLE_EQ(chip->x(), 517);
    EXPECT_DOUBLE_EQ(chip->y(), 218);
    app.advance(200);
    // Half of 0.4 s covers half the way, about 559.6; the tolerance allows for frame steps.
    EXPECT_NEAR(chip->x(), 517 + (602.1 - 517) / 2, 3);
    app.advance(250);
    EXPECT_DOUBLE_EQ(chip->x(), 602.1);
    EXPECT_DOUBLE_EQ(chip->y(), 453.05);
}

TEST_F(DealerChipTest, EachGlideStartsFromTheStoredTargetOfTheOneBefore)
{
    newHand(1);
    app.advance(450);
    newHand(1); // from (572, 282), the first target with its fractions dropped
    EXPECT_DOUBLE_EQ(chip->x(), 572);
    app.advance(450);
    EXPECT_DOUBLE_EQ(chip->x(), 572.05);

    newHand(3);
    app.advance(100);
    newHand(7); // within 0.4 s: from seat 3's place, not from where the button is
    EXPECT_DOUBLE_EQ(chip->x(), 816);
    EXPECT_DOUBLE_EQ(chip->y(), 394);
    app.advance(450);
    EXPECT_DOUBLE_EQ(chip->x(), 186);
    EXPECT_DOUBLE_EQ(chip->y(), 397.05);
}

TEST_F(DealerChipTest, ADealerWithoutAPlaceLeavesTheButtonAlone)
{
    newHand(2);
    app.advance(450);
    // Neither 0 nor 10 has a place, so the shown x stays at seat 2's 774.1 and the stored target
    // at its whole-number 774.
    newHand(0);
    newHand(10);
    app.advance(450);
    EXPECT_DOUBLE_EQ(chip->x(), 774.1);
    EXPECT_EQ(chip->dealerXPos(), 774);
}
