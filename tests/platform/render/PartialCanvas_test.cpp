#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/Letterbox.h"
#include "platform/render/PartialCanvas.h"
#include "support/HeadlessStage.h"
#include "support/RenderHeadless.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

std::shared_ptr<Shape> disc(double r, std::uint32_t color)
{
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color);
    s->graphics().drawCircle(0, 0, r);
    s->graphics().endFill();
    s->graphics().lineStyle(1, 0xFFFFFF, 0.6);
    s->graphics().drawCircle(0, 0, r - 2);
    return s;
}

std::shared_ptr<TextField> label(const std::string& text)
{
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = 15;
    f.color = 0xFFFFFF;
    f.bold = true;
    t->setDefaultTextFormat(f);
    t->setBoxSize(140, 24);
    t->setText(text);
    return t;
}

long long area(const std::vector<SDL_Rect>& rects)
{
    long long n = 0;
    for (auto& r : rects)
        n += (long long)r.w * r.h;
    return n;
}

}

// The window without a graphics card draws each frame only where it differs from the last:
// what it shows must be what drawing every frame whole shows, through moves, texts that
// change, things that come and go, a change of order, kept and filtered subtrees.
TEST(PartialCanvas, DrawingOnlyWhatChangedShowsWhatAWholeFrameShows)
{
    test::renderWithoutDisplay();
    test::HeadlessStage h;
    auto& stage = *h.stage;
    auto felt = std::make_shared<Shape>();
    felt->graphics().beginGradientFill(true, { 0x17784C, 0x0B5D3B }, { 1, 1 }, { 0, 255 }, { -88, 0, 1136, 640 });
    felt->graphics().drawRect(-88, 0, 1136, 640);
    stage.addChild(felt);

    auto seat = std::make_shared<Sprite>(); // kept as a bitmap, with a text that changes
    seat->graphics().beginFill(0x1E2430, 0.92);
    seat->graphics().drawRoundRect(0, 0, 160, 90, 24);
    auto stack = label("$1,000");
    stack->setPosition(10, 40);
    seat->addChild(stack);
    seat->setPosition(60.5, 400.25);
    seat->setCacheAsBitmap(true);
    stage.addChild(seat);

    auto glowing = disc(30, 0x2F3A4C); // filtered: drawn through a layer
    GlowFilter glow;
    glow.color = 0xE8B64A;
    glow.blurX = glow.blurY = 10;
    glowing->setFilters({ glow });
    glowing->setPosition(700, 200);
    stage.addChild(glowing);

    // Fine checks, turned and scaled, under the chips' path: any texel read off by one shows.
    auto checks = std::make_shared<BitmapData>(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            for (int k = 0; k < 4; ++k)
                checks->pixels[std::size_t(y * 48 + x) * 4 + std::size_t(k)] = std::uint8_t((x + y) % 2 && k != 1 ? 230 : 40 + k * 20);
    for (bool smooth : { true, false }) {
        auto b = std::make_shared<Bitmap>(checks, smooth);
        b->setPosition(smooth ? 260 : 520, 230);
        b->setScale(smooth ? 2.37 : 1.73);
        b->setRotation(smooth ? 13 : -7);
        stage.addChild(b);
    }
    auto big = label("Pot: $12,345");
    big->setScale(1.6);
    big->setRotation(4);
    big->setPosition(420, 280);
    stage.addChild(big);

    std::vector<std::shared_ptr<Shape>> chips; // overlapping one another
    for (int i = 0; i < 12; ++i) {
        auto c = disc(11, 0xC62828 + 0x1F0F00 * std::uint32_t(i % 4));
        c->setPosition(300 + 15 * i, 300);
        stage.addChild(c);
        chips.push_back(c);
    }
    // Two still discs over one another, whose order changes.
    auto under = disc(20, 0x1565C0), over = disc(20, 0xF9A825);
    under->setPosition(850, 520);
    over->setPosition(866, 524);
    stage.addChild(under);
    stage.addChild(over);
    auto card = std::make_shared<Sprite>();
    card->graphics().beginFill(0xFFFFFF);
    card->graphics().drawRoundRect(-22, -31, 44, 62, 10);
    card->setPosition(480, 120);
    stage.addChild(card);

    PartialCanvas partial(1136, 640), whole(1136, 640);
    whole.setWholeFrames(true);
    auto box = Letterbox::fit(1136, 640);
    long long drawnPartly = 0, drawnWhole = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Chips fly along curves at sub-pixel steps; one comes and goes; the order
        // changes; the seat moves by fractions and its text changes; the glow moves.
        for (int i = 0; i < 4; ++i)
            chips[std::size_t(i)]->setPosition(300 + 15 * i + frame * 7.3, 300 - 40 * std::sin(frame * 0.2 + i));
        if (frame % 10 == 3)
            stage.removeChild(chips[5]);
        if (frame % 10 == 7)
            stage.addChildAt(chips[5], 3);
        if (frame == 12)
            stage.swapChildren(under.get(), over.get());
        if (frame == 15)
            stage.addChild(over);
        if (frame == 18)
            stage.setChildIndex(card.get(), 1);
        if (frame % 6 == 0)
            stack->setText("$" + std::to_string(1000 + frame * 25));
        if (frame >= 20 && frame < 26)
            seat->setX(seat->x() + 3.4);
        if (frame == 30)
            glowing->setY(230.5);
        card->setRotation(frame >= 32 ? (frame - 32) * 11.0 : 0);
        if (frame == 36)
            card->setVisible(false);

        for (auto* canvas : { &partial, &whole }) {
            canvas->beginFrame();
            canvas->renderer().drawStage(stage, box, 0x0B5D3B);
            canvas->renderer().endFrame();
            auto drawn = area(canvas->endFrame());
            (canvas == &partial ? drawnPartly : drawnWhole) += drawn;
        }
        auto a = partial.image(), b = whole.image();
        int differ = 0;
        for (std::size_t i = 0; i < a.argb.size(); ++i)
            differ += a.argb[i] != b.argb[i];
        ASSERT_EQ(differ, 0) << "frame " << frame;
    }
    // Mostly only small parts were drawn again.
    EXPECT_LT(drawnPartly * 3, drawnWhole);

    // A frame like the last draws nothing.
    partial.beginFrame();
    partial.renderer().drawStage(stage, box, 0x0B5D3B);
    partial.renderer().endFrame();
    EXPECT_TRUE(partial.endFrame().empty());
}
