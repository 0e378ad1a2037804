/*
 * Hides the info area at the start and shows it on a click of infoBtn. The symbol constructor lets
 * a derived panel use other art with the same wiring.
 */
#include "lobby/bonus/TodaysBonus.h"

#include "lobby/bonus/TodaysBonusInfo.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

TodaysBonus::TodaysBonus()
    : TodaysBonus("TodaysBonus")
{
}

TodaysBonus::TodaysBonus(std::string_view symbol)
    : MovieClip(symbol)
{
    stop();
    auto info = getChildByName("infoArea");
    if (info)
        info->setVisible(false);
    if (auto button = getChildByName("infoBtn"))
        m_info = button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            // Found anew at each click; where the art has no such area, the click does nothing.
            if (auto area = getChildByName("infoArea"))
                area->setVisible(true);
        });
}

std::shared_ptr<TodaysBonusInfo> TodaysBonus::getInfoArea() const { return getChildByName<TodaysBonusInfo>("infoArea"); }

}
