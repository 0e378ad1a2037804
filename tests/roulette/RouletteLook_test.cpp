/*
 * Plays one spin through the wheel, from running ball to rest, and checks rendered pixels as well
 * as the rotator's state. The fixture puts the felt, wheel, history board and close-up on one
 * headless stage. The test advances it by frames, and at each stage of the spin save() writes
 * snapshots and returns the plain-size image, which is probed at the ball's or turret's stage
 * position. The frame counts build on each other, so changing one shifts all later checks.
 */
#include "roulette/Roulette37Rotator.h"
#include "roulette/RouletteHistory.h"
#include "roulette/RouletteLevelVO.h"
#include "roulette/RouletteMiniDisplay.h"

#include "platform/display/Shape.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/time/Random.h"
#include "support/HeadlessStage.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace pelorax;

namespace {

// The wheel, the history board and the close-up on the felt, drawn headless as the
// screen will show them, and once more at twice the size around the wheel.
struct Look : ::testing::Test {
    // Members are built in order of declaration, so holding this as the first one switches to
    // headless rendering before the stage and the display objects exist.
    struct NoDisplay {
        NoDisplay() { test::renderWithoutDisplay(); }
    } noDisplay;
    test::HeadlessStage s;
    std::shared_ptr<Roulette37Rotator> rotator = std::make_shared<Roulette37Rotator>();
    std::shared_ptr<RouletteHistory> board = std::make_shared<RouletteHistory>();
    std::shared_ptr<RouletteMiniDisplay> closeUp = std::make_shared<RouletteMiniDisplay>();

    Look()
    {
        auto felt = std::make_shared<platform::Shape>();
        felt->graphics().beginGradientFill(true, { 0x177A50, 0x0B5D3B }, { 1, 1 }, { 0, 255 }, { 0, 0, 960, 640 });
        felt->graphics().drawRect(0, 0, 960, 640);
        // The felt is added first so that it lies behind everything else.
        s.stage->addChild(felt);
        rotator->setPosition(320, 300);
        board->setPosition(620, 150);
        closeUp->setPosition(730, 180);
        for (auto& o : std::initializer_list<platform::DisplayObjectPtr> { rotator, board, closeUp })
            s.stage->addChild(o);
        rotator->prepare();
        board->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks());
        closeUp->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks(), RouletteLevelVO::getOrderedCells());
        // A constant source makes the spin the same on each run, which the fixed frame counts rely
        // on.
        platform::Random::setSource([] { return 0.0; });
    }
    // The random source is shared by the whole process, so it is put back before other tests run.
    ~Look() override { platform::Random::reset(); }

    // The returned image is the unscaled one, so stage coordinates serve directly as pixel
    // coordinates.
    platform::PixelImage save(const std::string& name)
    {
        platform::SoftwareCanvas canvas(960, 640);
        canvas.clear(0xFF000000);
        canvas.renderer().draw(*s.stage, {});
        canvas.renderer().endFrame();
        EXPECT_TRUE(canvas.savePng(test::snapshotPath(name)));
        // Twice the size: the wheel, then the two displays.
        for (auto [suffix, x, y] : { std::tuple { "-near", 320, 300 }, std::tuple { "-displays", 740, 300 } }) {
            platform::SoftwareCanvas near(760, 640);
            near.clear(0xFF000000);
            // Doubling and then shifting brings the chosen point to the middle of the 760 by 640
            // canvas: for x = 320 the shift is -260, and 640 - 260 = 380.
            near.renderer().draw(*s.stage, platform::Matrix::translation(380 - 2 * x, 320 - 2 * y) * platform::Matrix::scaling(2, 2));
            near.renderer().endFrame();
            EXPECT_TRUE(near.savePng(test::snapshotPath(name + suffix)));
        }
        std::printf("snapshot: %s\n", test::snapshotPath(name).c_str());
        return canvas.pixels();
    }
    // Whether the ball is drawn where it stands: ivory pixels at its centre.
    static bool ballDrawnAt(const platform::PixelImage& image, platform::Point p)
    {
        int x = int(std::lround(p.x)), y = int(std::lround(p.y));
        // All three channels must be bright, which the green felt fails with its low red.
        return image.red(x, y) > 200 && image.green(x, y) > 200 && image.blue(x, y) > 190;
    }
    platform::Point ballOnStage() const { return rotator->ball()->localToGlobal({ 0, 0 }); }
};

}

TEST_F(Look, TheBallIsSeenRunningDroppingAndRidingInItsPocket)
{
    ASSERT_TRUE(rotator->rouletteStop(17));
    s.frames(60);
    EXPECT_TRUE(ballDrawnAt(save("roulette-wheel-running"), ballOnStage()));

    s.frames(59);
    auto drop = rotator->dropClip();
    ASSERT_TRUE(drop && drop->parent());
    // During the drop the ball to look for is the clip's own child, not the one ballOnStage()
    // reads.
    auto dropBall = drop->getChildByName("ball")->localToGlobal({ 0, 0 });
    EXPECT_TRUE(ballDrawnAt(save("roulette-wheel-dropping"), dropBall));

    // This makes 179 frames since the spin began: 60, 59 and 60.
    s.frames(60);
    ASSERT_EQ(rotator->phase(), Roulette37Rotator::Phase::Riding);
    board->setNumber(17);
    closeUp->setNumber(17);
    EXPECT_TRUE(ballDrawnAt(save("roulette-wheel-landed"), ballOnStage()));

    // Nine more numbers after the 17 fill all ten slots for the last snapshot, with 37 among them
    // to show a zero.
    for (unsigned n : { 32u, 15u, 19u, 4u, 21u, 2u, 25u, 37u, 36u })
        board->setNumber(n);
    closeUp->setNumber(37);
    rotator->doSlowStop();
    s.frames(80);
    EXPECT_EQ(rotator->phase(), Roulette37Rotator::Phase::Idle);
    auto rest = save("roulette-wheel-rest");
    // The turret stands on the middle of the wheel, over the ball layer.
    auto turret = rotator->mcTower()->localToGlobal({ 0, 0 });
    EXPECT_GT(rest.red(int(turret.x), int(turret.y)), 180);
}
