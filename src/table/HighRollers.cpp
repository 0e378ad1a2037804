/*
 * Wires the two buttons of the offer panel: both close the slide that holds it, and the buying
 * button first opens the buy-chips menu if there are scenes to show it.
 */
#include "table/HighRollers.h"

#include "core/Scenes.h"
#include "platform/display/MouseEvent.h"
#include "table/HighRollersSlide.h"

namespace pelorax {

namespace {
HighRollersSlide* slideOf(platform::DisplayObject& panel)
{
    // Climbs from the parent and takes the nearest slide at any depth. A panel outside a slide
    // gets null, and closing then does nothing.
    for (auto* p = panel.parent(); p; p = p->parent())
        if (auto* slide = dynamic_cast<HighRollersSlide*>(p))
            return slide;
    return nullptr;
}
}

HighRollers::HighRollers()
    : MovieClip("HighRollers")
{
    stop();
    if (auto btn = getChildByName("highRollBtn"))
        m_subscriptions.push_back(btn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { buyChipsCall(); }));
    if (auto btn = getChildByName("closeBtn"))
        m_subscriptions.push_back(btn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { closeHighRoller(); }));
}

HighRollers::~HighRollers() = default;

void HighRollers::buyChipsCall()
{
    if (auto* scenes = Scenes::current())
        scenes->addBuyChipsMenu();
    closeHighRoller();
}

void HighRollers::closeHighRoller()
{
    if (auto* slide = slideOf(*this))
        slide->closeWindow();
}

}
