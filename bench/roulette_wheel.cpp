// One frame of the roulette wheel at 24 frames a second, drawn headless at 1136 x 640
// with the software renderer: the ball on its free run over the turning wheel, riding in
// its pocket, and the wheel at rest, with the history board and close-up beside it.
// A frame must stay well inside 1 / 24 s for the turn to look smooth.
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/time/Random.h"
#include "roulette/Roulette37Rotator.h"
#include "roulette/RouletteHistory.h"
#include "roulette/RouletteLevelVO.h"
#include "roulette/RouletteMiniDisplay.h"
#include "support/ManualLoop.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace pelorax;
using namespace platform;

namespace {

struct Wheel {
    test::ManualLoop time;
    std::shared_ptr<Stage> stage = Stage::create();
    SoftwareCanvas canvas { 1136, 640 };
    Letterbox box = Letterbox::fit(1136, 640);
    std::shared_ptr<Roulette37Rotator> rotator;

    Wheel()
    {
        time.loop.setFrameRate(24);
        auto felt = std::make_shared<Shape>();
        felt->graphics().beginGradientFill(true, { 0x177A50, 0x0B5D3B }, { 1, 1 }, { 0, 255 }, { -88, 0, 1136, 640 });
        felt->graphics().drawRect(-88, 0, 1136, 640);
        stage->addChild(felt);
        rotator = std::make_shared<Roulette37Rotator>();
        rotator->setPosition(320, 300);
        stage->addChild(rotator);
        rotator->prepare();
        auto board = std::make_shared<RouletteHistory>();
        board->setPosition(620, 150);
        board->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks());
        for (unsigned n : { 3u, 37u, 14u, 20u, 9u, 26u, 1u, 33u, 16u, 24u })
            board->setNumber(n);
        stage->addChild(board);
        auto closeUp = std::make_shared<RouletteMiniDisplay>();
        closeUp->setPosition(730, 180);
        closeUp->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks(), RouletteLevelVO::getOrderedCells());
        closeUp->setNumber(24);
        stage->addChild(closeUp);
    }
    void frame()
    {
        time.advance(1000.0 / 24);
        canvas.renderer().drawStage(*stage, box, 0x0B5D3B);
        canvas.renderer().endFrame();
    }
};

// phase 0: the free run (a spin started again whenever it reaches the drop); 1: riding;
// 2: at rest.
void BM_RouletteWheelFrame(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    Random::seed(7);
    Wheel wheel;
    int phase = int(state.range(0));
    auto spin = [&] { wheel.rotator->rouletteStop(17); };
    if (phase < 2)
        spin();
    if (phase == 1)
        for (int i = 0; i < 200 && wheel.rotator->phase() != Roulette37Rotator::Phase::Riding; ++i)
            wheel.frame();
    for (int i = 0; i < 5; ++i)
        wheel.frame(); // warm the caches
    for (auto _ : state) {
        if (phase == 0 && wheel.rotator->phase() != Roulette37Rotator::Phase::FreeRun)
            spin();
        wheel.frame();
    }
    auto& s = wheel.canvas.renderer().stats();
    state.counters["triangles"] = double(s.triangles);
    state.counters["layers"] = double(s.layers);
    Random::reset();
}
BENCHMARK(BM_RouletteWheelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}

BENCHMARK_MAIN();
