#include "app/LibraryClasses.h"
#include "core/TweenManager.h"
#include "platform/library/Library.h"
#include "support/HeadlessStage.h"
#include "table/RotatingClub.h"
#include "table/Spinner.h"
#include "table/Star.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(SmallAnimations, EndlessTurnsNeverPauseRestOffTheStageAndStopWithTheirClip)
{
    test::HeadlessStage s;
    registerLibraryClasses();
    auto spinner = std::make_shared<Spinner>();
    s.stage->addChild(spinner);
    ASSERT_TRUE(spinner->isTurning());
    s.advance(3500 * 2 + 875); // two turns and a quarter
    // Each turn starts on the display update on which the one before ends: at most a
    // frame late.
    EXPECT_NEAR(spinner->rotation(), 90 - 7, 8);

    s.stage->removeChild(spinner);
    EXPECT_FALSE(spinner->isTurning());
    double resting = spinner->rotation();
    s.advance(1000);
    EXPECT_DOUBLE_EQ(spinner->rotation(), resting);
    s.stage->addChild(spinner);
    EXPECT_TRUE(spinner->isTurning());

    // A club turns about its vertical axis under its own wide projection.
    auto club = std::make_shared<RotatingClub>();
    auto face = club->getChildByName("Club");
    ASSERT_TRUE(face);
    EXPECT_DOUBLE_EQ(face->perspectiveProjection().fieldOfView, 100);
    s.stage->addChild(club);
    s.advance(500);
    EXPECT_NEAR(face->rotationY(), 90, 3);

    // Gone in the middle of a turn: nothing calls into it afterwards.
    std::weak_ptr<RotatingClub> gone = club;
    s.stage->removeChild(club);
    club.reset();
    spinner.reset();
    s.stage->removeChildren();
    EXPECT_TRUE(gone.expired());
    s.advance(5000);
}

TEST(SmallAnimations, TheStarSparklesOnceInTwoPhases)
{
    test::HeadlessStage s;
    registerLibraryClasses();
    auto star = std::make_shared<Star>();
    s.stage->addChild(star);
    auto obj = star->getChildByName("starObj");
    ASSERT_TRUE(obj);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0);
    EXPECT_DOUBLE_EQ(obj->scaleY(), 0.3);
    s.advance(250);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.95);
    s.advance(400); // phase 1 has ended on the vertical scale
    EXPECT_NEAR(obj->scaleY(), 1, 0.1);
    s.advance(700);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0);
    EXPECT_DOUBLE_EQ(obj->scaleX(), 2);
    EXPECT_DOUBLE_EQ(obj->scaleY(), 2);
    s.advance(2000);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0);
}
