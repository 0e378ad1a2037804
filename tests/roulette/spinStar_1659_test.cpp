#include "roulette/spinStar_1659.h"

#include "platform/time/Random.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

struct GlintTest : ::testing::Test {
    test::HeadlessStage s;
    std::shared_ptr<spinStar_1659> star;
    double draw = 0;

    GlintTest()
    {
        platform::Random::setSource([this] { return draw; });
        star = std::make_shared<spinStar_1659>();
    }
    ~GlintTest() override { platform::Random::reset(); }
};

}

TEST_F(GlintTest, ItRestsOnItsFirstFrameForARandomPauseThenTwinklesAgainAndAgain)
{
    ASSERT_GT(star->totalFrames(), 2);
    // Off the display tree it does not wait.
    EXPECT_FALSE(star->waiting());
    s.stage->addChild(star);
    EXPECT_TRUE(star->waiting());
    // A draw of 0 gives the longest pause: 2 s.
    s.advance(1999);
    EXPECT_EQ(star->currentFrame(), 1);
    s.advance(1);
    EXPECT_FALSE(star->waiting());
    s.frames(2);
    EXPECT_GT(star->currentFrame(), 1);
    // Back on its first frame it stops with a fresh pause; a draw of 0.5 gives 1.5 s.
    draw = 0.5;
    s.frames(star->totalFrames());
    EXPECT_EQ(star->currentFrame(), 1);
    EXPECT_TRUE(star->waiting());
    s.advance(1400);
    EXPECT_EQ(star->currentFrame(), 1);
    s.advance(150);
    s.frames(1);
    EXPECT_GT(star->currentFrame(), 1);
}

TEST_F(GlintTest, TakenOffTheDisplayTreeItsPauseIsDropped)
{
    s.stage->addChild(star);
    s.advance(500);
    s.stage->removeChild(star.get());
    EXPECT_FALSE(star->waiting());
    s.advance(5000);
    EXPECT_EQ(star->currentFrame(), 1);
    EXPECT_FALSE(star->isPlaying());
    // Put back, it waits a whole fresh pause.
    s.stage->addChild(star);
    EXPECT_TRUE(star->waiting());
    s.advance(1900);
    EXPECT_EQ(star->currentFrame(), 1);
}
