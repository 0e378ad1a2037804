#include "support/HeadlessStage.h"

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

}
