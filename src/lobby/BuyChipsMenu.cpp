/*
 * Passes a click on closeBtn to the document clip, which does the removing; the menu never
 * detaches itself, and with no document the click does nothing.
 */
#include "lobby/BuyChipsMenu.h"

#include "core/Pelorax.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

BuyChipsMenu::BuyChipsMenu()
    : MovieClip("BuyChipsMenu")
{
    stop();
    if (auto close = getChildByName("closeBtn"))
        m_subscriptions.push_back(close->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) {
            if (auto* doc = Pelorax::getInstance())
                doc->removeBuyChipsMenu();
        }));
}

BuyChipsMenu::~BuyChipsMenu() = default;

}
