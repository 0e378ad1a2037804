// One display update of a busy tree: 2,000 display objects, 100 running tweens and 20
// playing clips, with no drawing. This is the per-frame cost the runtime adds to a scene.
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "support/ManualLoop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace platform;

// Builds a fixed scene once, then times single steps of a manual clock through it. Each step is
// 1000 / 60, about 16.7 ms, which matches the frame rate set on the loop, so one iteration stands
// for one frame.
static void BM_FrameUpdate(benchmark::State& state)
{
    test::ManualLoop t;
    auto stage = Stage::create();
    t.loop.setFrameRate(60);

    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 24;
    tl->labels = { { "a", 1 }, { "b", 13 } };
    tl->children.push_back({ "on", 13, 24, [] { return std::make_shared<Shape>(); }, {} });

    std::vector<std::shared_ptr<DisplayObject>> leaves;
    int made = 0;
    for (int g = 0; g < 40 && made < 2000; ++g) {
        auto group = std::make_shared<Sprite>();
        stage->addChild(group);
        ++made;
        // A group counts itself and its 49 shapes: 40 x 50 = 2,000 objects, of which 1,960 are
        // leaves. The clips come on top of these.
        for (int i = 0; i < 49 && made < 2000; ++i, ++made) {
            auto s = std::make_shared<Shape>();
            s->graphics().beginFill(0x336699);
            s->graphics().drawRect(0, 0, 10, 10);
            s->setPosition(i * 3, g * 3);
            group->addChild(s);
            leaves.push_back(s);
        }
    }
    std::vector<std::shared_ptr<MovieClip>> clips;
    for (int i = 0; i < 20; ++i) {
        auto clip = std::make_shared<MovieClip>(tl);
        clip->play();
        stage->addChild(clip);
        clips.push_back(clip);
    }
    std::vector<std::unique_ptr<Tween>> tweens;
    for (int i = 0; i < 100; ++i) {
        // Takes every seventh leaf, at most index 99 x 7 = 693 of 1,960. Looping and the very long
        // duration keep the tweens from running out while the frames are timed.
        auto tw = std::make_unique<Tween>(leaves[i * 7], i % 2 ? "x" : "alpha", &Easing::strongEaseOut, 0, 1, 1e9);
        tw->looping = true;
        tweens.push_back(std::move(tw));
    }

    for (auto _ : state)
        t.advance(1000.0 / 60.0);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
