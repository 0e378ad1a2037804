/*
 * Checks clips that show different children on different frames. A Timeline holds the frame count,
 * the labels and, for each child, the range of frames it lives in and a function that makes it.
 * Moving to a frame creates the children whose range begins to apply and removes those whose range
 * has ended, while one that spans both frames is kept. A clip moves by an explicit goto or, while
 * playing, by one frame for each frame of the stage.
 */
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Frames 1-3 "idle", 4-6 "active" with a badge that lives in "active" only, and a
// frame that always shows a background.
std::shared_ptr<Timeline> stateTimeline(int& badgesMade)
{
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 6;
    tl->labels = { { "idle", 1 }, { "active", 4 } };
    tl->children.push_back({ "bg", 1, 6, [] { return std::make_shared<Shape>(); }, {} });
    // Made on frames 4 to 6 only. The counter is held by reference, so the caller's int must
    // outlive the timeline.
    tl->children.push_back({ "badge", 4, 6, [&badgesMade] { ++badgesMade; return std::make_shared<Shape>(); }, {} });
    return tl;
}
}

TEST(MovieClip, ChildOfOneStateIsMadeAnewOnEachEntryAndKeptWhileThere)
{
    test::HeadlessStage h;
    int made = 0;
    auto clip = std::make_shared<MovieClip>(stateTimeline(made));
    // Clips play from the start, so this keeps the stage from moving it on.
    clip->stop();
    h.stage->addChild(clip);
    EXPECT_EQ(clip->getChildByName("badge"), nullptr);

    clip->gotoAndStop(std::string("active"));
    auto first = clip->getChildByName("badge");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(clip->getChildIndex(first.get()), 1); // above the background
    clip->gotoAndStop(5);                           // same state: the same badge
    clip->gotoAndStop(std::string("active"));
    EXPECT_EQ(clip->getChildByName("badge"), first);
    EXPECT_EQ(made, 1);

    clip->gotoAndStop(std::string("idle"));
    EXPECT_EQ(clip->getChildByName("badge"), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    clip->gotoAndStop(std::string("active"));
    // The test still holds the first badge, so a new one cannot have the same address by chance.
    EXPECT_NE(clip->getChildByName("badge"), first);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(clip->currentLabel(), "active");
}

TEST(MovieClip, PlayingClipsAdvanceOncePerFrameAndRunFrameScripts)
{
    test::HeadlessStage h;
    int made = 0;
    auto clip = std::make_shared<MovieClip>(stateTimeline(made));
    h.stage->addChild(clip);
    std::vector<int> scripts;
    // Reads the current frame instead of a fixed 3, to show that the clip is already on the frame
    // when its script runs.
    clip->addFrameScript(3, [&] { scripts.push_back(clip->currentFrame()); });
    clip->addFrameScript(6, [&] {
        scripts.push_back(6);
        clip->stop();
    });
    clip->gotoAndPlay(1);
    // Starting on frame 1, two steps lead to frame 3.
    h.frames(2);
    EXPECT_EQ(clip->currentFrame(), 3);
    // Ten steps would carry the clip past 6; the stop in that frame's script holds it there.
    h.frames(10);
    EXPECT_EQ(clip->currentFrame(), 6);
    EXPECT_EQ(scripts, (std::vector<int> { 3, 6 }));
    EXPECT_FALSE(clip->isPlaying());
}
