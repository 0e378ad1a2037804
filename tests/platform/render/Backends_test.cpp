/*
 * Draws one scene twice, once through renderToPixels and once through Renderer and SdlBackend onto
 * an SDL surface, and compares the pixels. SDL's own software renderer stands in for a window, so
 * no display is needed. A small share of differing pixels is allowed, because the two need not
 * place edges identically.
 */
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SoftwareCanvas.h"
#include "support/ManualLoop.h"
#include "support/RenderHeadless.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace platform;

namespace {

// A scene that uses every path: fills, strokes, a gradient, text, a rectangular and a
// round mask, a filter layer and a turned card.
std::shared_ptr<Sprite> scene()
{
    auto root = std::make_shared<Sprite>();
    auto& g = root->graphics();
    g.beginGradientFill(true, { 0x17784C, 0x0B5D3B }, { 1, 1 }, { 0, 255 }, { 0, 0, 320, 200 });
    g.drawRect(0, 0, 320, 200);
    g.endFill();
    g.beginFill(0x1E2430, 0.92);
    g.drawRoundRect(20, 20, 140, 80, 24);
    g.endFill();
    g.lineStyle(2, 0xE8B64A);
    g.drawCircle(230, 60, 30);

    auto text = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.size = 16;
    fmt.color = 0xFFFFFF;
    fmt.bold = true;
    text->setDefaultTextFormat(fmt);
    text->setBoxSize(120, 24);
    text->setPosition(30, 40);
    text->setText("Pelorax");
    root->addChild(text);

    auto chip = std::make_shared<Shape>();
    chip->graphics().beginFill(0xC62828);
    chip->graphics().drawCircle(0, 0, 20);
    chip->setPosition(60, 150);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    // The mask stays at the origin and draws its circle at 60, 150, where the chip has been moved.
    // Its radius of 14 against the chip's 20 cuts off a ring 6 wide.
    mask->graphics().drawCircle(60, 150, 14);
    root->addChild(chip);
    root->addChild(mask);
    chip->setMask(mask);

    auto card = std::make_shared<Sprite>();
    card->graphics().beginFill(0xFFFFFF);
    card->graphics().drawRoundRect(-20, -28, 40, 56, 8);
    card->setPosition(160, 150);
    card->setRotationY(40);
    root->addChild(card);

    auto glowing = std::make_shared<Sprite>();
    glowing->graphics().beginFill(0x2F3A4C);
    glowing->graphics().drawRect(230, 130, 40, 40);
    GlowFilter glow;
    glow.color = 0xE8B64A;
    glow.blurX = glow.blurY = 8;
    glowing->setFilters({ glow });
    root->addChild(glowing);
    return root;
}

}

TEST(Backends, WindowRendererDrawsWhatTheSoftwareCanvasDraws)
{
    test::renderWithoutDisplay();
    test::ManualLoop time;
    auto root = scene();
    auto expected = renderToPixels(*root, 320, 200);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        SdlBackend backend(sdl);
        Renderer renderer(backend);
        backend.clear(0xFF000000);
        renderer.draw(*root, {});
        renderer.endFrame();
        EXPECT_EQ(renderer.stats().layers, 2u);
    }
    // SDL may batch its drawing, so the surface is complete only after a flush.
    SDL_RenderFlush(sdl);

    // Edges may land a pixel apart; most pixels agree closely.
    int far = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The pitch is in bytes and may include padding, so it is divided by 4 to step in
            // whole pixels.
            std::uint32_t got = static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
            std::uint32_t want = expected.at(x, y);
            int worst = 0;
            // Shifts 0, 8 and 16 compare blue, green and red and leave alpha out. The worst
            // channel decides: red 200 against 170 differs by 30, so that pixel counts as far.
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)));
            far += worst > 24;
        }
    // 64000 / 50 allows fewer than 1280 differing pixels, or 2 percent of the picture.
    EXPECT_LT(far, 320 * 200 / 50) << far << " pixels differ";
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
