// A recorded nine-player hand with side pots replayed through the whole table screen (the
// document class with a joined table, its seats, chip layer, cards and dealer button) on the
// manual clock, each table message decoded by the table channel as a delivery would be, with
// a headless software render of every frame at 960 x 640. Reported: the median and the worst
// frame (the loop's work for the frame plus its render) from the start of the hand on, the
// first frame of the table apart (it builds every drawing's triangles and every text once),
// and the peak resident memory.
// PELORAX_HAND_SNAPSHOTS=<folder> also writes a PNG of the table at a few moments.
#include "HandRecording.h"

#include "core/channel/TableChannel.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/time/Random.h"
#include "support/RenderHeadless.h"
#include "support/ShortBenchmark.h"
#include "support/TableApp.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrameMillis = 1000.0 / 30;

// The moments of the snapshots, in milliseconds from the start of the replay.
const std::vector<std::pair<double, std::string>> kSnapshots {
    { 3200, "1-deal" }, { 9400, "2-bets" }, { 14300, "3-collected" }, { 20500, "4-flop-bets" },
    { 24400, "5-side-pots" }, { 29000, "6-showdown" }, { 31200, "7-payment" } };

double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Replay {
    std::vector<double> frameMillis; // from the first hand message on
    double firstFrameMillis { 0 };

    void run(const char* snapshots)
    {
        platform::Random::seed(7);
        test::TableApp app;
        app.setLocal("me", "250000");
        const char* names[] = { "", "Alice", "Bruno", "Chen", "Dmitri", "You", "Fatima", "Gus", "Hana", "Ivo" };
        const char* images[] = { "", "female0", "male1", "male4", "male3", "female2", "female4", "male5", "female3", "male0" };
        for (int s = 1; s <= 9; ++s)
            app.profile(s == 5 ? "me" : "p" + std::to_string(s), names[s], images[s], s, 0);
        app.join();
        auto& channel = app.server().getTableChannel();
        platform::SoftwareCanvas canvas(960, 640);
        auto box = platform::Letterbox::fit(960, 640);

        auto messages = bench::nineSeatHandWithSidePots();
        std::size_t next = 0;
        std::size_t snapshot = 0;
        const double end = messages.back().at + kFrameMillis;
        const double handStart = messages[2].at; // "NewGameRound"
        frameMillis.clear();
        for (double now = 0; now <= end; now += kFrameMillis) {
            auto start = std::chrono::steady_clock::now();
            while (next < messages.size() && messages[next].at <= now)
                channel.onReceiveGameMessage(messages[next++].text);
            app.advance(kFrameMillis);
            canvas.renderer().drawStage(*app.stage, box, 0x0B5D3B);
            canvas.renderer().endFrame();
            auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (now == 0)
                firstFrameMillis = took;
            else if (now >= handStart)
                frameMillis.push_back(took);
            if (snapshots && snapshot < kSnapshots.size() && now >= kSnapshots[snapshot].first) {
                canvas.savePng(std::string(snapshots) + "/hand-" + kSnapshots[snapshot].second + ".png");
                ++snapshot;
            }
        }
        platform::Random::reset();
    }
};

void BM_ReplayNineSeatHandWithSidePots(benchmark::State& state)
{
    test::renderWithoutDisplay();
    const char* snapshots = std::getenv("PELORAX_HAND_SNAPSHOTS");
    std::vector<double> all;
    double first = 0;
    for (auto _ : state) {
        Replay replay;
        replay.run(snapshots);
        all.insert(all.end(), replay.frameMillis.begin(), replay.frameMillis.end());
        first = std::max(first, replay.firstFrameMillis);
        snapshots = nullptr; // once is enough
    }
    std::sort(all.begin(), all.end());
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["median_ms"] = all.empty() ? 0 : all[all.size() / 2];
    state.counters["p99_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
    state.counters["worst_ms"] = all.empty() ? 0 : all.back();
    state.counters["first_frame_ms"] = first;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
// PELORAX_BENCH_SHORT=1: one replay.
BENCHMARK(BM_ReplayNineSeatHandWithSidePots)->Unit(benchmark::kMillisecond)->Iterations(test::shortBenchmark() ? 1 : 3);

}

BENCHMARK_MAIN();
