/*
 * Asks the player to confirm a purchase and then hands over to the pop-up that reports the
 * outcome. Cancel goes straight to close, while Buy passes through onBuy, which opens the pop-up
 * and sends the purchase before it closes the alert.
 */
#include "lobby/profile/BuyItemAlert.h"

#include "core/Scenes.h"
#include "core/model/PlayerObject.h"
#include "core/ui/UIHelpers.h"
#include "lobby/profile/BuyItemPopUp.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace pelorax {

BuyItemAlert::BuyItemAlert(std::shared_ptr<PlayerObject> player, int itemId, const std::string& wealthType, const ChipAmount& price)
    : MovieClip("BuyItemAlert")
    , m_player(std::move(player))
    , m_itemId(itemId)
{
    stop();
    if (auto name = getChildByName<platform::TextField>("itemName"))
        UIHelpers::cutText(*name, wealthType);
    if (auto val = getChildByName<platform::TextField>("val"))
        UIHelpers::fitText(*val, UIHelpers::numberToDollarString(price));
    if (auto buy = getChildByName("buyBtn"))
        m_buttons.push_back(buy->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onBuy(); }));
    if (auto cancel = getChildByName("cancelBtn"))
        m_buttons.push_back(cancel->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { close(); }));
}

BuyItemAlert::~BuyItemAlert() = default;

void BuyItemAlert::onBuy()
{
    auto keep = self();
    // Dropping the button listeners first means a second click cannot send another purchase. The
    // reference held above keeps the alert alive until close has returned.
    m_buttons.clear();
    // The pop-up listens for the answer before the request leaves.
    auto* scenes = Scenes::current();
    // The scenes' stage is preferred and the alert's own is the fallback. It has to be found
    // before close, which takes the alert off its parent.
    auto* top = scenes ? scenes->getStage() : stage();
    if (!top)
        top = stage();
    if (top)
        top->addChild(std::make_shared<BuyItemPopUp>(m_itemId));
    if (m_player)
        m_player->purchase(m_itemId);
    close();
}

void BuyItemAlert::close()
{
    if (auto* p = parent())
        p->removeChild(this);
}

}
