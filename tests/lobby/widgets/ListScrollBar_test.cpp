#include "lobby/widgets/ListScrollBar.h"

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pelorax;

namespace {

std::shared_ptr<platform::Shape> box(const char* name, double x, double y, double width, double height)
{
    auto shape = std::make_shared<platform::Shape>();
    shape->setName(name);
    shape->setPosition(x, y);
    shape->graphics().beginFill(0xFFFFFF);
    shape->graphics().drawRect(0, 0, width, height);
    return shape;
}

// A host with a 200-unit window at y 50, a 200-unit track and a 40-unit thumb beside it,
// and a list of rows 40 units apart.
struct Host {
    Host()
    {
        host->addChild(box("maskWindow", 0, kWindowY, 300, kWindow));
        host->addChild(box("scrollTrack", 310, kWindowY, 10, kWindow));
        auto thumb = std::make_shared<platform::MovieClip>();
        thumb->setName("scroller");
        thumb->addChild(box("face", 0, 0, 10, kThumb));
        host->addChild(thumb);
        host->addChild(list);
        bar.emplace(*host);
        bar->prepare(list);
    }
    void rows(int count)
    {
        list->removeChildren();
        for (int i = 0; i < count; ++i)
            list->addChild(box("row", 0, 40.0 * i, 300, 40));
        bar->updateScrollBar();
    }
    // The list scrolled to this share of its range, as a drag leaves it.
    void scrollTo(double fraction)
    {
        list->setY(kWindowY - fraction * bar->contentRange());
        bar->updateScrollBar();
    }
    double thumbY() const { return host->getChildByName("scroller")->y(); }

    static constexpr double kWindowY = 50;
    static constexpr double kWindow = 200;
    static constexpr double kThumb = 40;
    std::shared_ptr<platform::Sprite> host = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> list = std::make_shared<platform::Sprite>();
    std::optional<ListScrollBar> bar;
};

}

// A list that changes length while scrolled never leaves the window empty: it keeps its
// place while it can, else ends at the window's bottom, and goes back to the top once the
// bar hides; the thumb always stands for where the list is.
TEST(ListScrollBar, TheListStaysInTheWindowWhateverItsNewLength)
{
    struct Case {
        const char* what;
        int before;
        double scrolled; // share of the range scrolled before the change
        int after;
        double listY; // where the list stands after the change
        double fraction;
        bool shown;
    };
    // 10 rows: 400 high, range 400 + 10 - 200 = 210. 7 rows: 280, range 90.
    const Case cases[] = {
        { "shrinks while scrolled to the end", 10, 1, 7, 50 - 90, 1, true },
        { "shrinks while scrolled a little", 10, 30.0 / 210, 7, 50 - 30, 30.0 / 90, true },
        { "shrinks below the window", 10, 1, 3, 50, 0, false },
        { "empties", 10, 0.5, 0, 50, 0, false },
        { "grows while scrolled: the list keeps its place", 7, 1, 10, 50 - 90, 90.0 / 210, true },
        { "grows from empty", 0, 0, 10, 50, 0, true },
    };
    for (const auto& c : cases) {
        Host h;
        h.rows(c.before);
        h.scrollTo(c.scrolled);
        h.rows(c.after);
        EXPECT_DOUBLE_EQ(h.list->y(), c.listY) << c.what;
        EXPECT_DOUBLE_EQ(h.bar->scrollFraction(), c.fraction) << c.what;
        EXPECT_EQ(h.bar->isShown(), c.shown) << c.what;
        EXPECT_DOUBLE_EQ(h.thumbY(), Host::kWindowY + c.fraction * (Host::kWindow - Host::kThumb)) << c.what;
        // Whatever is left of the list still reaches into the window.
        if (c.after > 0)
            EXPECT_GT(h.list->y() + h.list->height(), Host::kWindowY) << c.what;
    }
}
