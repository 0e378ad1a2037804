#pragma once
#include "core/ProfileScreen.h"
#include "platform/display/MovieClip.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelorax {

class GiftAll;
class GiftPlayer;

// The table's gift shop, full screen: with a player id it opens on the Player tab (a gift
// for that player) beside the Gift-All tab; without one it shows the Gift-All panel alone.
// At most one panel exists; switching tabs builds the chosen panel anew.
class ShopMain : public platform::MovieClip {
public:
    static constexpr int PLAYER_TAB = 0;
    static constexpr int GIFTALL_TAB = 1;

    // opener: the full profile that opens the shop, which the shop returns to.
    explicit ShopMain(std::optional<std::string> playerId = std::nullopt, std::weak_ptr<ProfileScreen> opener = {});
    ~ShopMain() override;

    // Leaves the shop: back to the profile that opened it, whichever owner holds that
    // profile; the table's own shop back to the table; any other shop just goes.
    void closeShop();
    // Leaves the shop for the table once a gift has gone: the profile that opened it
    // closes too, whichever owner holds it; a shop that no profile opened closes as above.
    void leaveForTable();

    int getTabSelected() const { return m_tabSelected; }
    const std::shared_ptr<platform::MovieClip>& tab(int index) const { return m_tabs.at(static_cast<std::size_t>(index)); }
    const std::shared_ptr<GiftPlayer>& getGiftPlayer() const { return m_giftPlayer; }
    const std::shared_ptr<GiftAll>& getGiftAll() const { return m_giftAll; }
    const std::optional<std::string>& getPlayerId() const { return m_playerId; }

private:
    void wireTab(int index);
    void selectTab(int index);
    void updatePanels();

    std::optional<std::string> m_playerId;
    std::weak_ptr<ProfileScreen> m_opener;
    int m_tabSelected { GIFTALL_TAB };
    std::array<std::shared_ptr<platform::MovieClip>, 2> m_tabs;
    std::shared_ptr<GiftPlayer> m_giftPlayer;
    std::shared_ptr<GiftAll> m_giftAll;
    std::vector<platform::Subscription> m_subscriptions;
};

}
