/*
 * Starts with the arrows hidden and shows one when setDays is called; the close button hides the
 * area but keeps the mark.
 */
#include "lobby/bonus/TodaysBonusInfo.h"

#include "platform/display/MouseEvent.h"

#include <string>

namespace pelorax {

TodaysBonusInfo::TodaysBonusInfo()
    : TodaysBonusInfo("TodaysBonusInfo")
{
}

TodaysBonusInfo::TodaysBonusInfo(std::string_view symbol)
    : MovieClip(symbol)
{
    stop();
    for (int i = 1; i <= kArrows; ++i)
        if (auto arrow = getChildByName("arrow" + std::to_string(i)))
            arrow->setVisible(false);
    if (auto close = getChildByName("closeBtn"))
        m_close = close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { setVisible(false); });
}

void TodaysBonusInfo::setDays(int day)
{
    // With kArrows at 5, day 3 gives 3, and both 9 and 0 give 5.
    int marked = day >= 1 && day <= kArrows - 1 ? day : kArrows;
    // Each arrow is set on every call, so an earlier mark goes out.
    for (int i = 1; i <= kArrows; ++i)
        if (auto arrow = getChildByName("arrow" + std::to_string(i)))
            arrow->setVisible(i == marked);
}

}
