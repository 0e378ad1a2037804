#include "support/HeadlessStage.h"

#include "platform/device/Screen.h"
#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>

namespace test {

bool HeadlessStage::click(std::string_view name)
{
    auto target = stage->findDescendant(name);
    if (!target) {
        ADD_FAILURE() << "no display object named " << name;
        return false;
    }
    auto box = target->getBounds(nullptr);
    clickAt(box.x + box.width / 2, box.y + box.height / 2);
    return true;
}

void HeadlessStage::clickAt(double x, double y)
{
    stage->pointerMove(x, y);
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
}

void HeadlessStage::resizeScreen(int width, int height)
{
    auto& screen = platform::Screen::mainScreen();
    screen.set(width, height, screen.dpi());
    auto box = platform::Letterbox::fit(width, height, stage->stageWidth(), stage->stageHeight());
    stage->setViewport(box.visible, width, height);
}
}
