/*
 * Fills the two panels of the pop-up from the login reply, shows the one that fits, and wires its
 * buttons. The constructor reads the reply once; a family amount other than zero picks the family
 * panel, otherwise the plain one is shown. Both buttons end in close, which takes the pop-up off
 * its parent, and the click subscriptions are held as long as the pop-up lives.
 */
#include "lobby/bonus/DailyChip.h"

#include "core/Scenes.h"
#include "core/server/FacebookUtils.h"
#include "core/server/ReplyFields.h"
#include "core/stores/ReplyNumbers.h"
#include "core/ui/UIHelpers.h"
#include "lobby/bonus/TodaysBonus.h"
#include "lobby/bonus/TodaysBonusInfo.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

namespace pelorax {

using R = ReplyFields;

DailyChip::DailyChip(const nlohmann::json& data)
    : MovieClip("DailyChip")
{
    stop();
    auto plain = getChildByName<platform::DisplayObjectContainer>("todaysBonus");
    auto family = getChildByName<platform::DisplayObjectContainer>("todaysBonusFamily");
    auto setText = [](const std::shared_ptr<platform::DisplayObjectContainer>& panel, const char* name,
                       const std::string& text) {
        if (panel)
            if (auto field = panel->getChildByName<platform::TextField>(name))
                field->setText(text);
    };

    const auto& days = R::field(data, "days");
    // No day count means day 1, which marks the first arrow.
    m_days = days.is_null() ? 1 : ReplyNumbers::toInt(days, 1);
    for (auto* panel : { &plain, &family })
        if (auto bonus = std::dynamic_pointer_cast<TodaysBonus>(*panel))
            if (auto info = bonus->getInfoArea())
                info->setDays(m_days);
    bool present = data.is_object();
    if (present) {
        const auto& consecutive = R::field(data, "consecutive");
        // An absent amount becomes kDefaultConsecutive, 500000000, but one that is there and
        // cannot be read as a number becomes 0.
        m_consecutive = consecutive.is_null() ? kDefaultConsecutive : ReplyNumbers::real(consecutive).value_or(0);
        m_family = ReplyNumbers::real(R::field(data, "family")).value_or(0);
        bool hasFamily = m_family != 0;
        if (plain)
            plain->setVisible(!hasFamily);
        if (family)
            family->setVisible(hasFamily);
        auto& shown = hasFamily ? family : plain;
        setText(shown, "todayTotal", UIHelpers::numberToDollarString(m_consecutive));
        if (hasFamily)
            setText(family, "familyBonus", UIHelpers::numberToDollarString(m_family));
    } else {
        for (auto* panel : { &plain, &family })
            setText(*panel, "todayTotal", "$0");
        setText(family, "familyBonus", "$0");
    }
    // Worked out again because the flag above is local to its branch; m_family is still 0 when no
    // object came.
    bool hasFamily = m_family != 0;
    // Without an object in the reply, Share stays unconnected on both panels, so a $0 bonus is not
    // posted; Skip still works.
    wire(plain, present && !hasFamily);
    wire(family, present && hasFamily);
}

void DailyChip::wire(const std::shared_ptr<platform::DisplayObjectContainer>& panel, bool share)
{
    if (!panel)
        return;
    if (auto skip = panel->getChildByName("skipBtn"))
        m_subscriptions.push_back(skip->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { close(); }));
    if (auto shareBtn = panel->getChildByName("shareBtn"); shareBtn && share)
        m_subscriptions.push_back(
            shareBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onBonusShare(); }));
}

void DailyChip::close()
{
    if (auto* p = parent())
        p->removeChild(this);
}

void DailyChip::onBonusShare()
{
    auto* scenes = Scenes::current();
    if (auto* wrapper = scenes ? scenes->getFacebook() : nullptr)
        wrapper->postFeedFacebook("", "", "");
    // Comes last, since taking the pop-up off its parent may release it.
    close();
}

}
