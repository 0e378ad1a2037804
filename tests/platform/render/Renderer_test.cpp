#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/SoftwareCanvas.h"
#include "support/HeadlessStage.h"
#include "support/RenderHeadless.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct RendererTest : ::testing::Test {
    RendererTest() { test::renderWithoutDisplay(); }
    test::ManualLoop time;
};

std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t color, double alpha = 1)
{
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The columns of a row whose red channel is above a threshold.
int brightColumns(const PixelImage& img, int y, int threshold = 128)
{
    int n = 0;
    for (int x = 0; x < img.width; ++x)
        n += img.red(x, y) > threshold;
    return n;
}

// A text field in white at size 20.
std::shared_ptr<TextField> whiteField()
{
    auto field = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.size = 20;
    fmt.color = 0xFFFFFF;
    field->setDefaultTextFormat(fmt);
    return field;
}

bool anyBright(const PixelImage& img, Rectangle r)
{
    for (int y = int(r.y); y < int(r.bottom()); ++y)
        for (int x = int(r.x); x < int(r.right()); ++x)
            if (img.red(x, y) > 100)
                return true;
    return false;
}

}

TEST_F(RendererTest, RoundedRectangleFillsInsideAndSmoothsOnlyItsCurvedEdges)
{
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRoundRect(100, 100, 200, 100, 40);
    auto img = renderToPixels(*s, 400, 300);

    EXPECT_EQ(img.rgb(200, 150), 0xFF0000u);
    EXPECT_EQ(img.rgb(100, 150), 0xFF0000u); // straight edges are crisp, on the pixel grid
    EXPECT_EQ(img.rgb(99, 150), 0x000000u);
    EXPECT_EQ(img.rgb(299, 150), 0xFF0000u);
    EXPECT_EQ(img.rgb(300, 150), 0x000000u);
    EXPECT_EQ(img.rgb(101, 101), 0x000000u); // the corner is cut by its radius of 20
    EXPECT_EQ(img.rgb(50, 50), 0x000000u);
    // Along the corner's arc some pixels are part covered.
    int partial = 0;
    for (int x = 100; x < 120; ++x) {
        int r = img.red(x, 101);
        partial += r > 10 && r < 245;
    }
    EXPECT_GE(partial, 1);
}

TEST_F(RendererTest, ConcaveAndHoledFillsFollowEvenOdd)
{
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    g.beginFill(0xFFFFFF);
    // An L shape, and a square with a square hole.
    g.drawPolygon({ { 10, 10 }, { 60, 10 }, { 60, 30 }, { 30, 30 }, { 30, 60 }, { 10, 60 } });
    g.drawRect(100, 10, 60, 60);
    g.drawRect(120, 30, 20, 20);
    auto img = renderToPixels(*s, 200, 100);
    EXPECT_EQ(img.rgb(20, 50), 0xFFFFFFu);
    EXPECT_EQ(img.rgb(50, 20), 0xFFFFFFu);
    EXPECT_EQ(img.rgb(45, 45), 0x000000u); // the notch of the L
    EXPECT_EQ(img.rgb(105, 40), 0xFFFFFFu);
    EXPECT_EQ(img.rgb(130, 40), 0x000000u); // the hole
}

TEST_F(RendererTest, AlphaAndColourTransformsConcatenateDownTheTree)
{
    auto root = std::make_shared<Sprite>();
    root->addChild(rect(0, 0, 100, 100, 0x0000FF));
    root->addChild(rect(50, 0, 100, 100, 0xFF0000, 0.5));
    // Half a half: a quarter of white over black.
    auto faded = std::make_shared<Sprite>();
    faded->setAlpha(0.5);
    auto inner = rect(0, 120, 40, 40, 0xFFFFFF);
    inner->setAlpha(0.5);
    faded->addChild(inner);
    root->addChild(faded);
    // A tint replaces the colour; an invisible child draws nothing.
    auto tinted = rect(60, 120, 40, 40, 0xFFFFFF);
    ColorTransform ct;
    ct.setColor(0x00FF00);
    tinted->setColorTransform(ct);
    root->addChild(tinted);
    auto hidden = rect(120, 120, 40, 40, 0xFFFFFF);
    hidden->setVisible(false);
    root->addChild(hidden);

    auto img = renderToPixels(*root, 200, 200);
    EXPECT_EQ(img.rgb(25, 50), 0x0000FFu);
    EXPECT_NEAR(img.red(75, 50), 128, 2); // red at 0.5 over blue
    EXPECT_NEAR(img.blue(75, 50), 127, 2);
    EXPECT_NEAR(img.red(125, 50), 128, 2); // red at 0.5 over black
    EXPECT_EQ(img.blue(125, 50), 0);
    EXPECT_NEAR(img.red(20, 140), 64, 2);
    EXPECT_EQ(img.rgb(80, 140), 0x00FF00u);
    EXPECT_EQ(img.rgb(140, 140), 0x000000u);
}

TEST_F(RendererTest, MasksCutTheirObjectAndAreNotDrawn)
{
    struct Case {
        const char* name;
        bool circle;
    };
    for (auto c : { Case { "rectangle (clip)", false }, Case { "circle (coverage)", true } }) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<Sprite>();
        auto content = std::make_shared<Sprite>();
        content->addChild(rect(0, 0, 100, 100, 0x00FF00));
        content->setPosition(50, 50);
        auto mask = std::make_shared<Shape>();
        mask->graphics().beginFill(0xFF0000);
        if (c.circle)
            mask->graphics().drawCircle(100, 100, 30);
        else
            mask->graphics().drawRect(80, 80, 100, 40);
        root->addChild(content);
        root->addChild(mask);
        content->setMask(mask);

        auto img = renderToPixels(*root, 200, 200);
        EXPECT_EQ(img.rgb(100, 100), 0x00FF00u);
        EXPECT_EQ(img.rgb(60, 60), 0x000000u);  // content outside the mask
        EXPECT_EQ(img.rgb(170, 100), 0x000000u); // mask outside the content: the mask is not drawn
        EXPECT_EQ(img.red(100, 100), 0);
        if (c.circle) {
            EXPECT_EQ(img.rgb(100 + 25, 100 + 25), 0x000000u); // outside the circle, inside its box
        }
    }
}

TEST_F(RendererTest, TextIsDrawnInItsFieldAsItsLinesAreLaidOut)
{
    struct Case {
        TextFormat::Align align;
        Rectangle inked;  // where glyphs must be
        Rectangle blank;  // where they must not be
    };
    Case cases[] = {
        { TextFormat::Align::Left, { 52, 42, 60, 20 }, { 200, 40, 100, 30 } },
        { TextFormat::Align::Right, { 230, 42, 68, 20 }, { 50, 40, 100, 30 } },
    };
    for (auto& c : cases) {
        auto field = std::make_shared<TextField>();
        TextFormat fmt;
        fmt.size = 20;
        fmt.color = 0xFFFFFF;
        fmt.align = c.align;
        field->setDefaultTextFormat(fmt);
        field->setBoxSize(250, 30);
        field->setPosition(50, 40);
        field->setText("HHHH");
        auto img = renderToPixels(*field, 400, 120);
        EXPECT_TRUE(anyBright(img, c.inked));
        EXPECT_FALSE(anyBright(img, c.blank));
        EXPECT_FALSE(anyBright(img, { 0, 75, 400, 45 }));
    }

    // Scrolled by a line, the second line sits where the first was.
    auto field = whiteField();
    field->setMultiline(true);
    field->setBoxSize(300, 30);
    field->setText("\nHHHH");
    EXPECT_FALSE(anyBright(renderToPixels(*field, 300, 60), { 0, 0, 300, 60 }));
    field->setScrollV(2);
    EXPECT_TRUE(anyBright(renderToPixels(*field, 300, 60), { 0, 0, 300, 30 }));
}

// A box that holds two and a half lines shows two: the third is left for scrolling, not
// drawn cut in half at the box's edge.
TEST_F(RendererTest, AMultilineFieldShowsOnlyTheLinesItsBoxHoldsWhole)
{
    auto field = whiteField();
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setBoxSize(300, 200);
    field->setText("HHHH\nHHHH\nHHHH");
    ASSERT_EQ(field->numLines(), 3);
    double line = field->lines()[1].y - field->lines()[0].y;
    double height = 2 * TextField::kGutter + 2.5 * line;
    field->setBoxSize(300, height);
    EXPECT_EQ(field->bottomScrollV(), 2);
    auto img = renderToPixels(*field, 300, 200);
    EXPECT_TRUE(anyBright(img, { 0, TextField::kGutter + line, 300, line })) << "the second line";
    EXPECT_FALSE(anyBright(img, { 0, TextField::kGutter + 2 * line, 300, height - 2 * line - TextField::kGutter })) << "a cut third line";
    field->setScrollV(2);
    EXPECT_TRUE(anyBright(renderToPixels(*field, 300, 200), { 0, TextField::kGutter + line, 300, line })) << "scrolled up, the third line";
}

TEST_F(RendererTest, EmptyInputFieldShowsItsPlaceholderDimmed)
{
    auto field = whiteField();
    field->setType(TextField::Type::Input);
    field->setBoxSize(200, 30);
    field->setPlaceholder("HHHH");
    auto img = renderToPixels(*field, 200, 30);
    int brightest = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            brightest = std::max(brightest, img.red(x, y));
    EXPECT_GT(brightest, 90);
    EXPECT_LT(brightest, 160);
}

TEST_F(RendererTest, CardTurnedAboutItsVerticalAxisIsNarrowerThanFlat)
{
    auto card = std::make_shared<Sprite>();
    card->graphics().beginFill(0xFFFFFF);
    card->graphics().drawRect(-40, -60, 80, 120);
    card->setPosition(100, 100);
    auto flat = brightColumns(renderToPixels(*card, 200, 200), 100);
    card->setRotationY(60);
    auto turned = renderToPixels(*card, 200, 200);
    EXPECT_EQ(flat, 80);
    EXPECT_LT(brightColumns(turned, 100), 60);
    EXPECT_GT(brightColumns(turned, 100), 25);
    // Perspective: the nearer edge is taller than the farther one.
    auto height = [&](int x) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            n += turned.red(x, y) > 128;
        return n;
    };
    int left = 0, right = 199;
    while (left < 200 && turned.red(left, 100) <= 128)
        ++left;
    while (right > 0 && turned.red(right, 100) <= 128)
        --right;
    EXPECT_NE(height(left + 1), height(right - 1));
}

TEST_F(RendererTest, FiltersDrawTheirObjectThroughALayer)
{
    // Saturation removed: pure red turns grey.
    auto grey = std::make_shared<Sprite>();
    grey->addChild(rect(10, 10, 40, 40, 0xFF0000));
    grey->setFilters({ ColorMatrixFilter::adjust(0, 0, -100, 0) });
    // A glow spreads colour outside the shape.
    auto glowing = std::make_shared<Sprite>();
    glowing->addChild(rect(100, 10, 40, 40, 0x0000FF));
    GlowFilter glow;
    glow.color = 0xFFFF00;
    glow.blurX = glow.blurY = 10;
    glowing->setFilters({ glow });
    // A blur of nothing makes a faded group draw as one layer: overlaps do not show.
    auto group = std::make_shared<Sprite>();
    group->addChild(rect(10, 100, 40, 40, 0xFFFFFF));
    group->addChild(rect(30, 100, 40, 40, 0xFFFFFF));
    group->setAlpha(0.5);
    group->setFilters({ BlurFilter { 0, 0, 1 } });

    auto root = std::make_shared<Sprite>();
    root->addChild(grey);
    root->addChild(glowing);
    root->addChild(group);
    auto img = renderToPixels(*root, 200, 200);
    EXPECT_NEAR(img.red(30, 30), img.green(30, 30), 2);
    EXPECT_NEAR(img.green(30, 30), img.blue(30, 30), 2);
    EXPECT_GT(img.green(30, 30), 40);
    EXPECT_EQ(img.rgb(120, 30), 0x0000FFu);
    EXPECT_GT(img.red(143, 30), 60); // yellow beside the blue square
    EXPECT_EQ(img.rgb(170, 30), 0x000000u);
    EXPECT_NEAR(img.red(40, 120), 128, 3);
    EXPECT_NEAR(img.red(20, 120), 128, 3);
}

TEST_F(RendererTest, BitmapsAndGradientsAreTextured)
{
    auto data = std::make_shared<BitmapData>(2, 1);
    std::uint8_t px[8] = { 255, 0, 0, 255, 0, 0, 255, 255 };
    std::copy(px, px + 8, data->pixels.begin());
    auto bitmap = std::make_shared<Bitmap>(data, false);
    bitmap->setScale(20);
    auto ramp = std::make_shared<Shape>();
    ramp->graphics().beginGradientFill(false, { 0x000000, 0xFFFFFF }, { 1, 1 }, { 0, 255 }, { 0, 50, 200, 20 });
    ramp->graphics().drawRect(0, 50, 200, 20);
    auto root = std::make_shared<Sprite>();
    root->addChild(bitmap);
    root->addChild(ramp);
    auto img = renderToPixels(*root, 200, 100);
    EXPECT_EQ(img.rgb(10, 10), 0xFF0000u);
    EXPECT_EQ(img.rgb(30, 10), 0x0000FFu);
    EXPECT_LT(img.red(10, 60), 40);
    EXPECT_NEAR(img.red(100, 60), 128, 12);
    EXPECT_GT(img.red(190, 60), 215);
}

TEST_F(RendererTest, StageIsLetterboxedWithItsWideMargins)
{
    test::HeadlessStage h;
    h.stage->addChild(rect(-88, 0, 10, 640, 0xFF0000)); // the left margin
    h.stage->addChild(rect(0, 0, 960, 640, 0x0000FF));
    auto wide = renderStageToPixels(*h.stage, 1400, 640, 0x00FF00);
    // 1136 units are shown; beyond them black bars.
    EXPECT_EQ(wide.rgb(100, 10), 0x000000u);
    EXPECT_EQ(wide.rgb(140, 10), 0xFF0000u);
    EXPECT_EQ(wide.rgb(700, 10), 0x0000FFu);
    EXPECT_EQ(wide.rgb(1260, 10), 0x00FF00u); // the visible right margin: the background
    EXPECT_EQ(wide.rgb(1300, 10), 0x000000u);
    auto narrow = renderStageToPixels(*h.stage, 480, 400);
    EXPECT_EQ(narrow.rgb(240, 30), 0x000000u); // scaled to 480 x 320, bars above and below
    EXPECT_EQ(narrow.rgb(240, 200), 0x0000FFu);
}

TEST_F(RendererTest, CachesLetGoOfWhatIsNoLongerDrawn)
{
    SoftwareCanvas canvas(200, 50);
    auto field = std::make_shared<TextField>();
    field->setBoxSize(200, 30);
    auto shape = rect(0, 0, 10, 10, 0xFFFFFF);
    auto root = std::make_shared<Sprite>();
    root->addChild(field);
    root->addChild(shape);
    for (int i = 0; i < 150; ++i) {
        field->setText("count " + std::to_string(i));
        canvas.renderer().draw(*root, {});
        canvas.renderer().endFrame();
    }
    EXPECT_LE(canvas.renderer().cache().textCount(), 100u);
    EXPECT_EQ(canvas.renderer().cache().meshCount(), 1u);
    root->removeChild(shape);
    shape.reset();
    canvas.renderer().endFrame();
    EXPECT_EQ(canvas.renderer().cache().meshCount(), 0u);
}

TEST_F(RendererTest, CachedSubtreesAreDrawnAgainOnlyWhenSomethingInThemChanges)
{
    SoftwareCanvas canvas(200, 60);
    auto square = rect(0, 0, 20, 20, 0xFF0000);
    auto label = std::make_shared<TextField>();
    label->setBoxSize(100, 20);
    label->setTextColor(0xFFFFFF);
    label->setY(30);
    auto art = std::make_shared<Sprite>();
    art->addChild(square);
    art->addChild(label);
    art->setCacheAsBitmap(true);
    auto dimmed = std::make_shared<Sprite>();
    dimmed->addChild(rect(0, 0, 20, 20, 0xFF0000));
    dimmed->setX(150);
    dimmed->setFilters({ ColorMatrixFilter::adjust(0, 0, -100, 0) });
    auto root = std::make_shared<Sprite>();
    root->addChild(art);
    root->addChild(dimmed);

    // Frames drawn: how many subtrees were drawn afresh, and the pixels.
    auto frame = [&] {
        canvas.clear(0xFF000000);
        canvas.renderer().draw(*root, {});
        canvas.renderer().endFrame();
        return std::make_pair(canvas.renderer().stats().layers, canvas.pixels());
    };
    // Still frames, after which a change counts as a single one again.
    auto still = [&] {
        for (int i = 0; i < 20; ++i)
            frame();
    };
    auto [firstLayers, first] = frame();
    EXPECT_EQ(firstLayers, 2u);
    EXPECT_EQ(first.rgb(10, 10), 0xFF0000u);
    EXPECT_NEAR(first.red(160, 10), first.green(160, 10), 2);

    auto [sameLayers, same] = frame();
    EXPECT_EQ(sameLayers, 0u);
    EXPECT_EQ(same.rgb(10, 10), 0xFF0000u);
    EXPECT_EQ(same.rgb(160, 10), first.rgb(160, 10));

    // Each kind of change inside draws the one subtree again, and shows.
    square->graphics().clear();
    square->graphics().beginFill(0x0000FF);
    square->graphics().drawRect(0, 0, 20, 20);
    square->graphics().endFill();
    auto [recolouredLayers, recoloured] = frame();
    EXPECT_EQ(recolouredLayers, 1u);
    EXPECT_EQ(recoloured.rgb(10, 10), 0x0000FFu);

    still();
    square->setX(40);
    auto [movedLayers, moved] = frame();
    EXPECT_EQ(movedLayers, 1u);
    EXPECT_EQ(moved.rgb(10, 10), 0x000000u);
    EXPECT_EQ(moved.rgb(50, 10), 0x0000FFu);

    still();
    label->setText("Hello");
    auto [textLayers, text] = frame();
    EXPECT_EQ(textLayers, 1u);
    EXPECT_TRUE(anyBright(text, { 0, 30, 60, 20 }));

    still();
    dimmed->setFilters({ ColorMatrixFilter::adjust(0, 0, 0, 0) });
    auto [refilteredLayers, refiltered] = frame();
    EXPECT_EQ(refilteredLayers, 1u);
    EXPECT_EQ(refiltered.rgb(160, 10), 0xFF0000u);

    // Moving the cached object as a whole puts the kept pixels back at the new place;
    // scaling it draws it again.
    art->setX(5);
    auto [shiftedLayers, shifted] = frame();
    EXPECT_EQ(shiftedLayers, 0u);
    EXPECT_EQ(shifted.rgb(50, 10), 0x0000FFu);
    EXPECT_EQ(shifted.rgb(42, 10), 0x000000u);
    EXPECT_EQ(shifted.rgb(64, 10), 0x0000FFu);
    still();
    art->setScaleX(0.5);
    auto [scaledLayers, scaled] = frame();
    EXPECT_EQ(scaledLayers, 1u);
    EXPECT_EQ(scaled.rgb(27, 10), 0x0000FFu);
    EXPECT_EQ(scaled.rgb(40, 10), 0x000000u);

    // Changing frame after frame (an animation inside), it is drawn directly, right all
    // along; still again for a while, it is kept again.
    still();
    std::vector<std::size_t> redrawn;
    for (int i = 1; i <= 5; ++i) {
        square->setY(i);
        auto [layers, pixels] = frame();
        redrawn.push_back(layers);
        EXPECT_EQ(pixels.rgb(30, i + 10), 0x0000FFu) << i;
        EXPECT_EQ(pixels.rgb(30, i + 21), 0x000000u) << i;
    }
    EXPECT_EQ(redrawn, (std::vector<std::size_t> { 1, 0, 0, 0, 0 }));
    still();
    square->setY(0);
    auto [keptAgainLayers, keptAgain] = frame();
    EXPECT_EQ(keptAgainLayers, 1u);
    EXPECT_EQ(keptAgain.rgb(30, 10), 0x0000FFu);

    // A cached object no longer drawn is let go.
    EXPECT_EQ(canvas.renderer().cachedBitmaps(), 2u);
    root->removeChild(art);
    art.reset();
    square.reset();
    label.reset();
    frame();
    EXPECT_EQ(canvas.renderer().cachedBitmaps(), 1u);
}

TEST_F(RendererTest, AMaskedListDrawsOnlyTheRowsItsWindowShows)
{
    SoftwareCanvas canvas(200, 120);
    auto root = std::make_shared<Sprite>();
    auto list = std::make_shared<Sprite>();
    for (int i = 0; i < 500; ++i) {
        auto row = std::make_shared<Sprite>();
        row->addChild(rect(0, 0, 200, 40, i % 2 ? 0xFF0000 : 0x0000FF));
        auto label = std::make_shared<TextField>();
        label->setBoxSize(200, 30);
        label->setText("Row " + std::to_string(i));
        row->addChild(label);
        row->setY(41.0 * i);
        list->addChild(row);
    }
    auto window = rect(0, 0, 200, 100, 0xFFFFFF);
    root->addChild(list);
    root->addChild(window);
    list->setMask(window);
    auto draw = [&] {
        canvas.clear(0xFF000000);
        canvas.renderer().draw(*root, {});
        canvas.renderer().endFrame();
        return canvas.pixels();
    };
    draw();
    // Three rows reach into the 100 units of the window; the other 497 cost nothing.
    EXPECT_EQ(canvas.renderer().cache().textCount(), 3u);
    EXPECT_EQ(canvas.renderer().cache().meshCount(), 3u);

    // Scrolled, the rows that come in view are drawn.
    list->setY(-41.0 * 301);
    auto img = draw();
    EXPECT_EQ(img.rgb(150, 35), 0xFF0000u) << "row 301";
    EXPECT_EQ(img.rgb(150, 76), 0x0000FFu) << "row 302";
    EXPECT_LE(canvas.renderer().cache().textCount(), 6u);
}
