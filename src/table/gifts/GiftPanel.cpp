/*
 * Builds the gift items the shop's panels share and routes a press on a buy button to the derived
 * class. buildItems fills two parallel lists, clips and gift ids, which the derived panels index
 * together to show prices. A press is traced from the button to its item, then to the id that
 * onBuy receives. The table current at construction is remembered weakly, so a purchase can later
 * be tied to that same visit.
 */
#include "table/gifts/GiftPanel.h"

#include "core/Game.h"
#include "core/server/Server.h"
#include "core/stores/GiftStore.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "table/GameUI.h"
#include "table/gifts/ShopMain.h"

#include "core/ui/UIHelpers.h"

namespace pelorax {

GiftPanel::GiftPanel(const char* symbol)
    : MovieClip(symbol)
{
    stop();
    if (auto* game = Game::getInstance())
        m_visit = game->getServer().getCurrentTable();
}

void GiftPanel::buildItems()
{
    if (m_built)
        return;
    m_built = true;
    auto* game = Game::getInstance();
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        auto item = getChildByName<platform::DisplayObjectContainer>(kItems[i]);
        // A missing clip is left out of both lists, so they stay aligned with each other but not
        // with kItems: without "cherries", entry 1 would be "clover" with id 34.
        if (!item)
            continue;
        m_items.push_back(item);
        m_giftIds.push_back(kGiftIds[i]);
        if (auto price = item->getChildByName("defaultPrice"))
            price->setMouseEnabled(false);
        if (auto picture = item->getChildByName<platform::MovieClip>("picture")) {
            // The gift id is also the picture's frame, so the cupcake stops at frame 37.
            picture->gotoAndStop(kGiftIds[i]);
            picture->setMouseEnabled(false);
        }
        if (auto name = item->getChildByName<platform::TextField>("giftName")) {
            name->setMouseEnabled(false);
            if (auto known = game ? game->getGiftStore().getName(kGiftIds[i]) : std::nullopt)
                UIHelpers::fitTextOrCut(*name, *known);
        }
        if (auto buy = item->getChildByName("buy"))
            m_buttons.push_back(buy->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) {
                // 0 means the press matched no listed item, and nothing is bought.
                if (int id = giftIdOf(e))
                    onBuy(id);
            }));
    }
}

int GiftPanel::giftIdOf(platform::Event& press) const
{
    auto* button = dynamic_cast<platform::DisplayObject*>(press.currentTarget());
    // The buy button is looked up as a child of its item, so its parent is the clip to search for.
    auto* item = button ? button->parent() : nullptr;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return m_giftIds[i];
    return 0;
}

void GiftPanel::showPrice(std::size_t index, const std::string& text)
{
    if (auto field = m_items.at(index)->getChildByName<platform::TextField>("defaultPrice"))
        UIHelpers::fitText(*field, text);
}

bool GiftPanel::visitGoesOn() const
{
    auto* game = Game::getInstance();
    auto visit = m_visit.lock();
    // The test of visit itself matters: an expired visit is null and would otherwise equal a null
    // current table.
    return game && visit && game->getServer().getCurrentTable() == visit;
}

void GiftPanel::leaveToTable()
{
    // The shop may let go of this panel while closing.
    auto keep = self();
    if (auto* shop = dynamic_cast<ShopMain*>(parent()))
        shop->leaveForTable();
    if (auto* table = GameUI::current()) {
        table->removePopUpPro();
        table->setVisible(true);
    }
}

}
