#include "roulette/Roulette37Rotator.h"

#include "core/Game.h"
#include "platform/library/Library.h"
#include "platform/time/Random.h"
#include "roulette/RouletteNumbers.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"
#include "support/TableSoundLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace pelorax;
using platform::Point;

namespace {

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The wheel on a headless stage with the registry's sounds listened to. Frames are
// display updates; the rotator is built, put on the stage and prepared.
struct RotatorTest : ::testing::Test {
    test::DeviceSandbox sandbox;
    test::HeadlessStage s;
    Game game;
    test::TableSoundLog sounds;
    std::shared_ptr<Roulette37Rotator> rotator = std::make_shared<Roulette37Rotator>();
    int changes = 0;
    platform::Subscription onChange = rotator->addEventListener(platform::Events::CHANGE, [this](platform::Event& e) {
        EXPECT_FALSE(e.bubbles());
        ++changes;
    });

    RotatorTest()
    {
        rotator->setPosition(400, 300);
        s.stage->addChild(rotator);
        rotator->prepare();
    }
    ~RotatorTest() override { platform::Random::reset(); }

    // The next spin draws drop clip k.
    static void drawClip(int k)
    {
        platform::Random::setSource([k] { return (k - 0.5) / Roulette37Rotator::kDropClips; });
    }
    void frames(int n) { s.frames(n); }

    // Where the wheel's drawing has the pocket of a number, on the stage.
    Point pocketOnStage(unsigned number) const
    {
        auto wheel = rotator->getChildByName<platform::MovieClip>("mcRoulette");
        auto rotor = wheel->getChildByName<platform::DisplayObjectContainer>("rotor");
        return rotor->getChildByName("pocket" + std::to_string(number))->localToGlobal({ 0, 0 });
    }
    bool ballOnWheel() const { return rotator->ball()->parent() == rotator->ballLayer().get(); }
    // The ball as the player sees it: the drop clip's while it drops, else the rotator's.
    std::optional<Point> shownBall() const
    {
        if (auto drop = rotator->dropClip(); drop && drop->parent())
            return drop->getChildByName("ball")->localToGlobal({ 0, 0 });
        if (ballOnWheel())
            return rotator->ball()->localToGlobal({ 0, 0 });
        return std::nullopt;
    }
    // Runs frames until the ball lands; the largest step of the shown ball from the end of
    // the free run (which starts much faster, 0.9 radians a frame) to the landing.
    double runToLanding(int limit = 400)
    {
        double largest = 0;
        std::optional<Point> last;
        for (int i = 0; i < limit && changes == 0; ++i) {
            frames(1);
            auto now = shownBall();
            if (last && now && i >= 97)
                largest = std::max(largest, distance(*last, *now));
            last = now;
        }
        return largest;
    }
};

int offsetOf(unsigned n) { return *Roulette37Rotator::_getBetOffset(n); }

}

TEST_F(RotatorTest, PrepareLaysTheMaskedTurnedBallLayerUnderTheTurret)
{
    auto& layer = rotator->ballLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->name(), "mcContentElement");
    EXPECT_EQ(rotator->getChildIndex(layer.get()) + 1, rotator->getChildIndex(rotator->mcTower().get()));
    EXPECT_EQ(layer->mask(), rotator->getChildByName("mcMask"));
    EXPECT_FALSE(layer->mask()->mouseEnabled());
    EXPECT_DOUBLE_EQ(layer->rotation(), -15);
    EXPECT_FALSE(ballOnWheel());
    EXPECT_EQ(rotator->ball()->numChildren(), 1);

    // A clip for the empty mask is placed from stage coordinates; a full mask takes no other.
    auto mask = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(layer->mask());
    ASSERT_TRUE(mask);
    auto clip = std::make_shared<platform::Sprite>();
    clip->setPosition(410, 320);
    rotator->updateBallMask(clip);
    EXPECT_EQ(clip->parent(), mask.get());
    EXPECT_DOUBLE_EQ(clip->x(), 10);
    EXPECT_DOUBLE_EQ(clip->y(), 20);
    rotator->updateBallMask(std::make_shared<platform::Sprite>());
    EXPECT_EQ(mask->numChildren(), 1);
}

TEST_F(RotatorTest, TheWheelAndTurretShowTheFrameOfTheVirtualFrame)
{
    auto wheel = rotator->getChildByName<platform::MovieClip>("mcRoulette");
    auto& tower = rotator->mcTower();
    // Four frames a virtual frame: 148 of them make one whole turn of the drawing.
    ASSERT_EQ(wheel->totalFrames(), 592);
    struct Case {
        double set, stored;
        int frame;
    };
    const Case cases[] = {
        { 0, 0, 1 },
        { 74, 74, 297 },      // half a turn
        { 150, 2, 9 },        // 148 or more loses 148 once
        { 0.125, 0.125, 2 },  // half a frame rounds up
        { 147.95, 147.95, 1 } // the last fraction of a turn is the first frame again
    };
    for (auto& c : cases) {
        rotator->setVirtualFrame(c.set);
        EXPECT_DOUBLE_EQ(rotator->virtualFrame(), c.stored) << c.set;
        EXPECT_EQ(wheel->currentFrame(), c.frame) << c.set;
        EXPECT_EQ(tower->currentFrame(), c.frame) << c.set;
    }
    // The drawing turns clockwise with the virtual frame: a pocket moves round by the
    // same angle on the pocket track as the ball riding in it would.
    rotator->setVirtualFrame(0);
    auto before = pocketOnStage(17);
    rotator->setVirtualFrame(37);
    auto after = pocketOnStage(17);
    EXPECT_GT(distance(before, after), 50);
}

TEST_F(RotatorTest, WorkedCaseClipOneOfSixtyFramesLandsSeventeen)
{
    EXPECT_EQ(Roulette37Rotator::_getRouletteTargetFrame(60, 12, 17), 40);
    EXPECT_EQ(Roulette37Rotator::startFrameFor(40), 132);

    drawClip(1);
    ASSERT_TRUE(rotator->rouletteStop(17));
    ASSERT_EQ(rotator->dropClip()->totalFrames(), 60);
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::FreeRun);
    // The free run starts the wheel at 132; its first tick, run at once, steps it 3.94.
    EXPECT_NEAR(rotator->virtualFrame(), 132 + 4 * 0.985, 1e-9);
    EXPECT_TRUE(ballOnWheel());

    // After its 99 ticks the wheel stands 56.28 past the start.
    frames(98);
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::FreeRun);
    EXPECT_NEAR(rotator->virtualFrame(), 40.28, 0.01);
    // The hundredth tick begins the drop at 40 and takes its first step at once.
    frames(1);
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Drop);
    EXPECT_FALSE(ballOnWheel());
    EXPECT_DOUBLE_EQ(rotator->virtualFrame(), 41);
    frames(58);
    EXPECT_EQ(changes, 0);
    EXPECT_DOUBLE_EQ(rotator->virtualFrame(), 99);
    // The clip's sixtieth frame: the ball lands with the wheel at 100, in 17's pocket.
    frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Riding);
    EXPECT_DOUBLE_EQ(rotator->virtualFrame(), 100);
    EXPECT_FALSE(rotator->dropClip());
    EXPECT_LT(distance(rotator->ball()->localToGlobal({ 0, 0 }), pocketOnStage(17)), 1.0);

    // It rides with the wheel, one virtual frame a frame, and "change" comes only once.
    frames(30);
    EXPECT_DOUBLE_EQ(rotator->virtualFrame(), 130);
    EXPECT_LT(distance(rotator->ball()->localToGlobal({ 0, 0 }), pocketOnStage(17)), 1.0);
    EXPECT_EQ(changes, 1);
}

TEST_F(RotatorTest, EachDropClipEndsOnItsLandingPocketAtVirtualFrameZero)
{
    rotator->setVirtualFrame(0);
    for (int k = 1; k <= Roulette37Rotator::kDropClips; ++k) {
        auto clip = platform::Library::instance().create<platform::MovieClip>(
            std::string(Roulette37Rotator::kDropClipSymbol) + std::to_string(k));
        ASSERT_TRUE(clip) << k;
        clip->gotoAndStop(clip->totalFrames());
        rotator->ballLayer()->addChild(clip);
        auto ball = clip->getChildByName("ball")->localToGlobal({ 0, 0 });
        EXPECT_LT(distance(ball, pocketOnStage(Roulette37Rotator::kLandingNumbers[k - 1])), 1.0) << "clip " << k;
        rotator->ballLayer()->removeChild(clip.get());
    }
}

TEST_F(RotatorTest, EveryDropClipBringsTheBallSmoothlyIntoTheNumberAsked)
{
    for (int k = 1; k <= Roulette37Rotator::kDropClips; ++k) {
        unsigned landing = Roulette37Rotator::kLandingNumbers[k - 1];
        for (unsigned number : { 37u, 15u, 19u, landing, unsigned(k * 4) }) {
            SCOPED_TRACE("clip " + std::to_string(k) + ", number " + std::to_string(number));
            drawClip(k);
            changes = 0;
            ASSERT_TRUE(rotator->rouletteStop(number));
            // The ball never jumps: the free run hands it to the drop where it was going.
            EXPECT_LT(runToLanding(), 20);
            ASSERT_EQ(changes, 1);
            EXPECT_LT(distance(rotator->ball()->localToGlobal({ 0, 0 }), pocketOnStage(number)), 1.0);
            double landed = ((offsetOf(number) - offsetOf(landing)) % 148 + 148) % 148;
            EXPECT_DOUBLE_EQ(rotator->virtualFrame(), landed);
            rotator->doStop();
        }
    }
}

TEST_F(RotatorTest, SlowingToRestKeepsTheBallInItsPocketForEightyFrames)
{
    drawClip(3);
    ASSERT_TRUE(rotator->rouletteStop(26));
    runToLanding();
    ASSERT_EQ(changes, 1);
    frames(5);
    double landed = rotator->virtualFrame();

    rotator->doSlowStop();
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Slowing);
    double previousStep = 2;
    for (int i = 1; i < 80; ++i) {
        double before = rotator->virtualFrame();
        frames(1);
        double step = std::fmod(rotator->virtualFrame() - before + 148, 148);
        EXPECT_LT(step, previousStep) << i;
        previousStep = step;
        EXPECT_TRUE(ballOnWheel()) << i;
        EXPECT_LT(distance(rotator->ball()->localToGlobal({ 0, 0 }), pocketOnStage(26)), 1.0) << i;
    }
    frames(1);
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Idle);
    EXPECT_FALSE(ballOnWheel());
    double rest = rotator->virtualFrame();
    EXPECT_NEAR(std::fmod(rest - landed + 148, 148), 46.77, 0.01);
    frames(50);
    EXPECT_DOUBLE_EQ(rotator->virtualFrame(), rest);
    EXPECT_EQ(changes, 1);

    // Slowing is only for a riding ball; doStop with no ball on the wheel does nothing.
    rotator->doSlowStop();
    rotator->doStop();
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Idle);
}

TEST_F(RotatorTest, DoStopEndsASlowingAtOnceAndANewSpinCountsAgain)
{
    drawClip(8);
    ASSERT_TRUE(rotator->rouletteStop(37));
    runToLanding();
    rotator->doSlowStop();
    frames(10);
    rotator->doStop();
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Idle);
    EXPECT_FALSE(ballOnWheel());
    double rest = rotator->virtualFrame();
    frames(5);
    EXPECT_DOUBLE_EQ(rotator->virtualFrame(), rest);

    drawClip(2);
    changes = 0;
    ASSERT_TRUE(rotator->rouletteStop(37));
    frames(99);
    EXPECT_EQ(changes, 0);
    runToLanding();
    EXPECT_EQ(changes, 1);
    EXPECT_LT(distance(rotator->ball()->localToGlobal({ 0, 0 }), pocketOnStage(37)), 1.0);
}

TEST_F(RotatorTest, ANumberOffTheWheelFailsAndNothingTurns)
{
    auto unprepared = std::make_shared<Roulette37Rotator>();
    s.stage->addChild(unprepared);
    EXPECT_FALSE(unprepared->rouletteStop(17));

    rotator->setVirtualFrame(20);
    for (unsigned number : { 0u, 38u, 1000u }) {
        EXPECT_FALSE(rotator->rouletteStop(number)) << number;
        EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Idle);
    }
    frames(300);
    EXPECT_DOUBLE_EQ(rotator->virtualFrame(), 20);
    EXPECT_FALSE(ballOnWheel());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_FALSE(Roulette37Rotator::_getBetOffset(0));
    EXPECT_EQ(offsetOf(15), 0);
    EXPECT_EQ(offsetOf(37), 8);
    EXPECT_EQ(offsetOf(19), 144);
}

TEST_F(RotatorTest, OffTheDisplayTreeTheWheelStopsWhateverRuns)
{
    struct Case {
        const char* phase;
        int frames;
    };
    for (auto c : { Case { "free run", 20 }, Case { "drop", 110 }, Case { "ride", 200 } }) {
        SCOPED_TRACE(c.phase);
        drawClip(4);
        changes = 0;
        auto stoppedBefore = sounds.stopped.size();
        ASSERT_TRUE(rotator->rouletteStop(5));
        frames(c.frames);
        s.stage->removeChild(rotator.get());
        EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Idle);
        EXPECT_FALSE(ballOnWheel());
        EXPECT_FALSE(rotator->dropClip());
        if (c.frames == 20) {
            EXPECT_EQ(sounds.stopped.size(), stoppedBefore + 1);
            EXPECT_EQ(sounds.stopped.back(), "roulette_ball_moving");
        }
        double stopped = rotator->virtualFrame();
        int changed = changes;
        s.stage->addChild(rotator);
        frames(300);
        EXPECT_DOUBLE_EQ(rotator->virtualFrame(), stopped);
        EXPECT_EQ(changes, changed);
    }
}

TEST_F(RotatorTest, TheRunAndTheDropPlayTheirSounds)
{
    drawClip(1);
    ASSERT_TRUE(rotator->rouletteStop(17));
    EXPECT_EQ(sounds.played, std::vector<std::string> { "roulette_ball_moving" });
    frames(98);
    EXPECT_TRUE(sounds.stopped.empty());
    runToLanding();
    EXPECT_EQ(sounds.stopped, std::vector<std::string> { "roulette_ball_moving" });
    // One bounce sound for each "play" label of the clip.
    int labels = 0;
    platform::MovieClip clip(platform::Library::instance().timeline(std::string(Roulette37Rotator::kDropClipSymbol) + "1"));
    for (auto& [label, frame] : clip.currentLabels())
        labels += label.starts_with("play_ball-bounce") ? 1 : 0;
    EXPECT_GE(labels, 2);
    EXPECT_EQ(sounds.count("roulette_ball_bounce"), labels);
}

TEST_F(RotatorTest, DropLabelsNameTheSoundsUpToTheirNextUnderscore)
{
    // A drop clip of five frames whose labels name sounds, or do not, in place of clip 6
    // for this test only.
    struct Forget {
        ~Forget() { platform::Library::instance().clear(); }
    } forget;
    platform::Library::instance().define(std::string(Roulette37Rotator::kDropClipSymbol) + "6",
        R"({ "frames": 5, "labels": { "play": 1, "play_win": 2, "noplay_lose": 3, "play_ball-bounce_7": 4, "stop_x": 5 },
             "children": [{ "name": "ball", "type": "shape" }] })");
    drawClip(6);
    ASSERT_TRUE(rotator->rouletteStop(21));
    auto before = sounds.played.size();
    runToLanding();
    EXPECT_EQ(std::vector(sounds.played.begin() + long(before), sounds.played.end()),
        (std::vector<std::string> { "roulette_win", "roulette_ball_bounce" }));
    // Landing number 21 is the clip's own: the wheel ends at virtual frame 0.
    EXPECT_DOUBLE_EQ(rotator->virtualFrame(), 0);
    EXPECT_LT(distance(rotator->ball()->localToGlobal({ 0, 0 }), pocketOnStage(21)), 1.0);
}
