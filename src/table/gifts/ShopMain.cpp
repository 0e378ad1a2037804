/*
 * Runs the gift shop's tabs and its ways out. The constructor picks the starting tab from whether
 * a player id was given, and from then on m_tabSelected decides which panel exists: selectTab
 * changes it and updatePanels brings the panels into line. Leaving depends on who opened the shop,
 * so closeShop tries the opener first, then the table, then the bare parent, while leaveForTable
 * closes the opening profile if it still exists.
 */
#include "table/gifts/ShopMain.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "table/GameUI.h"
#include "table/gifts/GiftAll.h"
#include "table/gifts/GiftPlayer.h"

namespace pelorax {

namespace {
// The tab looks, by frame.
constexpr int kNormal = 1, kOver = 2, kPressed = 3, kSelected = 4;
}

ShopMain::ShopMain(std::optional<std::string> playerId, std::weak_ptr<ProfileScreen> opener)
    : MovieClip("ShopMain")
    , m_playerId(std::move(playerId))
    , m_opener(std::move(opener))
{
    stop();
    m_tabs[PLAYER_TAB] = getChildByName<platform::MovieClip>("playerTab");
    m_tabs[GIFTALL_TAB] = getChildByName<platform::MovieClip>("giftAllTab");
    for (int i : { PLAYER_TAB, GIFTALL_TAB })
        wireTab(i);
    if (m_playerId) {
        m_tabSelected = PLAYER_TAB;
        if (auto& t = m_tabs[PLAYER_TAB]) {
            t->gotoAndStop(kSelected);
            // The selected tab takes no mouse input until selectTab releases it.
            t->setMouseEnabled(false);
        }
        if (auto& t = m_tabs[GIFTALL_TAB])
            t->gotoAndStop(kNormal);
    } else {
        // Without a player there is nobody for the Player tab to serve, so both tabs are hidden
        // and the shop stays on Gift-All.
        m_tabSelected = GIFTALL_TAB;
        for (auto& t : m_tabs)
            if (t)
                t->setVisible(false);
    }
    updatePanels();
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) {
        if (auto close = getChildByName("closeShopBtn"))
            m_subscriptions.push_back(close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { closeShop(); }));
    }));
}

ShopMain::~ShopMain() = default;

void ShopMain::wireTab(int index)
{
    auto& tab = m_tabs[static_cast<std::size_t>(index)];
    if (!tab)
        return;
    tab->stop();
    tab->setButtonMode(true);
    tab->setMouseChildren(false);
    // The handlers hold a plain pointer. It stays good because m_tabs owns the tab and
    // m_subscriptions, declared after it, is destroyed first.
    auto* t = tab.get();
    auto look = [t](int frame) {
        return [t, frame](platform::Event&) {
            // The selected look is kept: without this test a mouse-out arriving after the click
            // would turn the chosen tab back to normal.
            if (t->currentFrame() != kSelected)
                t->gotoAndStop(frame);
        };
    };
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_OVER, look(kOver)));
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_DOWN, look(kPressed)));
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_UP, look(kOver)));
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::MOUSE_OUT, look(kNormal)));
    m_subscriptions.push_back(tab->addEventListener(platform::MouseEvent::CLICK, [this, index](platform::Event&) { selectTab(index); }));
}

void ShopMain::selectTab(int index)
{
    if (index == m_tabSelected)
        return;
    // The old tab is found through m_tabSelected, so that index may change only after this block,
    // and must change before updatePanels reads it.
    if (auto& old = m_tabs[static_cast<std::size_t>(m_tabSelected)]) {
        old->gotoAndStop(kNormal);
        old->setMouseEnabled(true);
    }
    if (auto& chosen = m_tabs[static_cast<std::size_t>(index)]) {
        chosen->gotoAndStop(kSelected);
        chosen->setMouseEnabled(false);
    }
    m_tabSelected = index;
    updatePanels();
}

void ShopMain::updatePanels()
{
    if (m_tabSelected == PLAYER_TAB) {
        // The other panel is removed and released before the chosen one is made, so the two never
        // stand side by side. A panel already there is left alone, which makes repeated calls
        // harmless.
        if (m_giftAll) {
            removeChild(m_giftAll.get());
            m_giftAll.reset();
        }
        if (!m_giftPlayer) {
            m_giftPlayer = std::make_shared<GiftPlayer>(m_playerId.value_or(""));
            addChild(m_giftPlayer);
        }
    } else {
        if (m_giftPlayer) {
            removeChild(m_giftPlayer.get());
            m_giftPlayer.reset();
        }
        if (!m_giftAll) {
            m_giftAll = std::make_shared<GiftAll>();
            addChild(m_giftAll);
        }
    }
}

void ShopMain::closeShop()
{
    // Removing the shop from its owner may drop the last reference to it; this one keeps the
    // object alive until the method returns.
    auto keep = self();
    // The profile shows again through its owner and takes its sub-screens, this shop
    // among them, off the stage.
    if (ProfileScreen::returnTo(m_opener))
        return;
    auto* table = GameUI::current();
    // The table may hold a different shop or none, so its menu is closed only if it is this very
    // one.
    if (table && table->getGiftMenu().get() == this) {
        table->setVisible(true);
        table->closeGiftMenu();
        return;
    }
    // A shop that nothing holds (one opened from a mini profile card) goes by itself.
    if (auto* p = parent())
        p->removeChild(this);
}

void ShopMain::leaveForTable()
{
    // Held for the same reason as in closeShop: closing the profile can release this shop while it
    // is still running.
    auto keep = self();
    // Closing the profile shows the table and takes its sub-screens, this shop among
    // them, off the stage.
    if (auto profile = m_opener.lock()) {
        // lock gives null both when no profile opened the shop and when that profile has since
        // been destroyed; either way closeShop finds the way out.
        profile->closeProfile();
        return;
    }
    closeShop();
}

}
