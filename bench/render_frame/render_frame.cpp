// One frame of a full table in the middle of a hand, drawn headless at 1136 x 640 with
// the software renderer: the felt and rim, nine seats with round avatars, names and
// stacks, 20 cards (some turning), 60 chips and 30 tweens running.
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/tween/Tween.h"
#include "support/ManualLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

// Chip i takes colour i % 12, so the 60 chips use each colour five times; the size here and the 12
// in chip() must change together.
constexpr std::uint32_t kChipColours[12] = { 0xFFFFFF, 0xC62828, 0x1565C0, 0x2E7D32, 0x111111, 0x6A1B9A, 0xEF6C00, 0xF9A825,
    0x00838F, 0xAD1457, 0x4E342E, 0x546E7A };

// The box is w wide and 1.4 times the font size high, 18.2 for size 13. Callers place it by its
// left edge, so a 116 wide centred label goes at x = -58 to sit in the middle of a seat.
std::shared_ptr<TextField> text(const std::string& s, int size, std::uint32_t color, bool bold, double w, TextFormat::Align align = TextFormat::Align::Center)
{
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = align;
    t->setDefaultTextFormat(f);
    t->setBoxSize(w, size * 1.4);
    t->setText(s);
    return t;
}

// The seed shifts each gradient, so the nine seats get different pictures. The remainders keep red
// in 80..239, green in 60..209 and blue in 120..239, so no byte overflows for a seed of zero or
// more: seed 1 at x = 10 gives red 80 + 50 = 130.
BitmapDataPtr avatarPicture(int seed)
{
    auto data = std::make_shared<BitmapData>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto* p = &data->pixels[std::size_t(y * 64 + x) * 4];
            p[0] = std::uint8_t(80 + (x * 2 + seed * 30) % 160);
            p[1] = std::uint8_t(60 + (y * 3 + seed * 50) % 150);
            p[2] = std::uint8_t(120 + (x + y + seed * 20) % 120);
            p[3] = 255;
        }
    return data;
}

std::shared_ptr<Sprite> seat(int i)
{
    auto s = std::make_shared<Sprite>();
    auto& g = s->graphics();
    g.beginFill(0x1E2430, 0.92);
    g.drawRoundRect(-60, -50, 120, 110, 24);
    g.endFill();
    g.lineStyle(2, 0xE8B64A);
    g.drawCircle(0, -10, 33);
    auto avatar = std::make_shared<Bitmap>(avatarPicture(i));
    // Puts the centre of the 64 x 64 picture at (0, -10), the centre that the mask and the gold
    // ring share; move one and the others must follow.
    avatar->setPosition(-32, -42);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(0, -10, 32);
    s->addChild(avatar);
    s->addChild(mask);
    avatar->setMask(mask);
    auto name = text("Player " + std::to_string(i + 1), 13, 0xFFFFFF, true, 116);
    name->setPosition(-58, 24);
    auto stack = text("$" + std::to_string((i + 3) * 1250) + "K", 12, 0xE8B64A, false, 116);
    stack->setPosition(-58, 40);
    s->addChild(name);
    s->addChild(stack);
    return s;
}

// Even cards are red and odd ones black, and the rank starts again after 13: card 0 is a red A,
// card 13 a black one.
std::shared_ptr<Sprite> card(int i)
{
    static const char* ranks[] = { "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K" };
    auto c = std::make_shared<Sprite>();
    auto& g = c->graphics();
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(-22, -31, 44, 62, 10);
    g.endFill();
    g.lineStyle(1, 0x999999);
    g.drawRoundRect(-22, -31, 44, 62, 10);
    bool red = i % 2 == 0;
    auto rank = text(ranks[i % 13], 16, red ? 0xC62828 : 0x111111, true, 30, TextFormat::Align::Left);
    rank->setPosition(-21, -31);
    c->addChild(rank);
    auto suit = std::make_shared<Shape>();
    suit->graphics().beginFill(red ? 0xC62828 : 0x111111);
    suit->graphics().drawPolygon({ { 0, -10 }, { 9, 2 }, { 0, 14 }, { -9, 2 } });
    c->addChild(suit);
    return c;
}

std::shared_ptr<Shape> chip(int i)
{
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    g.beginFill(kChipColours[i % 12]);
    g.drawCircle(0, 0, 11);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.9);
    for (int k = 0; k < 6; ++k) {
        double a = k * M_PI / 3;
        // One mark on the chip's edge, 0.15 radians to each side of its angle and between radii 7
        // and 10. The corners go round in order so that the outline does not cross itself.
        g.drawPolygon({ { 10 * std::cos(a - 0.15), 10 * std::sin(a - 0.15) }, { 10 * std::cos(a + 0.15), 10 * std::sin(a + 0.15) },
            { 7 * std::cos(a + 0.15), 7 * std::sin(a + 0.15) }, { 7 * std::cos(a - 0.15), 7 * std::sin(a - 0.15) } });
    }
    g.endFill();
    g.lineStyle(1, 0x000000, 0.3);
    g.drawCircle(0, 0, 11);
    return s;
}

// Members are built in this order and destroyed in reverse, so the loop exists before the tweens
// start and outlives them.
struct Table {
    test::ManualLoop time;
    std::shared_ptr<Stage> stage = Stage::create();
    std::vector<std::unique_ptr<Tween>> tweens;
    SoftwareCanvas canvas { 1136, 640 };
    Letterbox box = Letterbox::fit(1136, 640);

    Table()
    {
        auto felt = std::make_shared<Shape>();
        auto& g = felt->graphics();
        g.beginFill(0x08140E);
        // Spans x from -88 to 1048, centred on 480 like the table and the ring of seats.
        g.drawRect(-88, 0, 1136, 640);
        g.endFill();
        g.beginFill(0x5A3A1E);
        g.drawRoundRect(30, 60, 900, 460, 440);
        g.endFill();
        g.beginGradientFill(true, { 0x17784C, 0x0B5D3B }, { 1, 1 }, { 0, 255 }, { 50, 80, 860, 420 });
        g.drawRoundRect(50, 80, 860, 420, 400);
        g.endFill();
        stage->addChild(felt);
        for (int i = 0; i < 9; ++i) {
            auto s = seat(i);
            // Seat 0 is at the bottom, (480, 520), and the others follow at steps of 40 degrees on
            // an ellipse.
            double a = M_PI / 2 + i * 2 * M_PI / 9;
            s->setPosition(480 + 430 * std::cos(a), 290 + 230 * std::sin(a));
            stage->addChild(s);
        }
        for (int i = 0; i < 60; ++i) {
            auto c = chip(i);
            // Four rows of 15 by integer division: chip 17 is in row 1, column 2, at (348, 332).
            c->setPosition(300 + (i % 15) * 24, 330 + (i / 15) * 8 - (i % 3) * 3);
            stage->addChild(c);
            // The tween takes its start from c->y(), so the chip must have its position first.
            if (i < 15)
                tweens.push_back(std::make_unique<Tween>(c, "y", Easing::strongEaseOut, c->y(), c->y() - 120, 1.0));
        }
        for (int i = 0; i < 20; ++i) {
            auto c = card(i);
            c->setPosition(i < 5 ? 370 + i * 54 : 120 + (i - 5) * 50, i < 5 ? 240 : 560);
            stage->addChild(c);
            // Cards 0 to 9 turn, 10 to 14 slide and the rest stay still; with the 15 chips that
            // makes 30 tweens.
            if (i < 10)
                tweens.push_back(std::make_unique<Tween>(c, "rotationY", Easing::linear, 0, 180, 0.8));
            else if (i < 15)
                tweens.push_back(std::make_unique<Tween>(c, "x", Easing::linear, c->x(), c->x() + 40, 2.0));
        }
        for (auto& t : tweens) {
            // Without looping the tweens would run out during the benchmark, and later frames
            // would measure a still table.
            t->looping = true;
            t->start();
        }
    }

    void frame()
    {
        // Time moves by a fixed thirtieth of a second, not by the wall clock, so frame n shows the
        // same moment however fast the machine draws.
        time.advance(1000.0 / 30);
        canvas.renderer().drawStage(*stage, box, 0x0B5D3B);
        canvas.renderer().endFrame();
    }
};

void BM_RenderTableFrame(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Built after the video driver is chosen, and outside the timed loop. A driver already set in
    // the environment is kept.
    Table table;
    for (int i = 0; i < 5; ++i)
        table.frame(); // warm the caches
    for (auto _ : state)
        table.frame();
    // Read once after the timing and reported as the renderer holds them, not divided by the
    // iterations.
    auto& s = table.canvas.renderer().stats();
    state.counters["triangles"] = double(s.triangles);
    state.counters["drawCalls"] = double(s.drawCalls);
    state.counters["layers"] = double(s.layers);
}
// Every repetition calls the function anew, with a new table and its own warm-up; only the
// aggregates of the nine are reported.
BENCHMARK(BM_RenderTableFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}

BENCHMARK_MAIN();
