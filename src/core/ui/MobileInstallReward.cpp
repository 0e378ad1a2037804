/*
 * Shows the chips granted by a reply and leaves the closing to Scenes, so the clip never removes
 * itself.
 */
#include "core/ui/MobileInstallReward.h"

#include "core/Scenes.h"
#include "core/model/ChipAmount.h"
#include "core/server/ReplyFields.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

namespace pelorax {

MobileInstallReward::MobileInstallReward(const nlohmann::json& reply)
    : MovieClip("MobileInstallReward")
{
    stop();
    // A missing or unreadable amount counts as 0 chips, so the text is still filled in.
    auto chips = chipAmountFromJson(ReplyFields::field(reply, "chips")).value_or(ChipAmount(0));
    if (auto chipVal = getChildByName<platform::TextField>("chipVal"))
        chipVal->setText("$" + UIHelpers::numberToLongDollarString(chips) + " CHIPS");
    // The handler captures nothing: it looks up the current Scenes at the click and does nothing
    // if there is none.
    if (auto ok = getChildByName("okBtn"))
        m_subscriptions.push_back(ok->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) {
            if (auto* scenes = Scenes::current())
                scenes->removeMobileInstallReward();
        }));
}

}
