#pragma once
#include "core/ProfileScreen.h"
#include "lobby/widgets/LobbyPage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TextField;
}

namespace pelorax {

class PlayerObject;

// The full profile of one player, on the top level of the display tree: avatar, name,
// level, chips, rank, country, join date and achievements, and the ways on from there
// (wealth items, achievements, friends, the table's gift shop, a buddy request, the
// shown player's table). Its owner is the player strip or the table screen that opened
// it, or nobody (the mini card's). Which controls an own or another player's profile
// offers is decided once, when the profile first comes on screen.
class userProfile : public LobbyPage, public ProfileScreen {
public:
    // The number of achievements there are.
    static constexpr int kAchievementsTotal = 77;

    // Sub-screens that other screens build; each gets the shown player's id and the
    // profile to return to. One not set leaves its button dimmed.
    struct SubScreens {
        std::function<std::shared_ptr<platform::DisplayObject>(const std::string& playerId, std::weak_ptr<ProfileScreen> opener)> giftShop;
        std::function<std::shared_ptr<platform::DisplayObject>(const std::string& playerId, std::weak_ptr<ProfileScreen> opener)> achievements;
        std::function<std::shared_ptr<platform::DisplayObject>(const std::string& playerId, std::weak_ptr<ProfileScreen> opener)> friendsOnline;
    };
    static SubScreens& subScreens();

    // Asks for the player's profile at once.
    explicit userProfile(std::string playerId);
    ~userProfile() override;

    const std::string& getPlayerId() const { return m_playerId; }
    bool isOwnProfile() const;

    void setProfileShown(bool shown) override;
    void removeAllStagedChildren() override;
    void closeProfile() override;

    // The sub-screens this profile has on the stage, each none when closed.
    const std::shared_ptr<platform::DisplayObject>& getGiftsMenu() const { return m_giftsMenu; }
    const std::shared_ptr<platform::DisplayObject>& getWealth() const { return m_wealth; }
    const std::shared_ptr<platform::DisplayObject>& getFriendsOnline() const { return m_friendsOnline; }
    const std::shared_ptr<platform::DisplayObject>& getAchievements() const { return m_achievements; }

protected:
    void onClose() override { closeProfile(); }

private:
    using Slot = std::shared_ptr<platform::DisplayObject>;
    using Maker = std::function<Slot()>;

    void onAddedToStage();
    void onRemovedFromStage();
    // The header texts from the record.
    void onPlayerUpdate();
    void showChips();
    // The buttons' states from the records.
    void onProfileUpdated();
    void setProfilePlayer();
    void setFriendsButton();
    void enableWealth(bool enabled);
    void setAchievementTexts();
    void wireButtons();
    void wire(const char* name, void (userProfile::*handler)());

    void onUserWealth();
    void onAchievements();
    void onFriends();
    void onOpenShop();
    void onAddFriend();
    void onRemoveFriend();
    void onJoinTable();
    // Hides the profile and opens the sub-screen of that slot unless one is open.
    void openSubScreen(Slot& slot, const Maker& make);
    std::weak_ptr<ProfileScreen> weakSelf();

    std::shared_ptr<platform::DisplayObject> child(const char* name) const;
    std::shared_ptr<platform::TextField> text(const char* name) const;
    void show(const char* name, bool shown) const;
    void enable(const char* name, bool enabled) const;

    std::string m_playerId;
    std::shared_ptr<PlayerObject> m_player;
    std::shared_ptr<PlayerObject> m_localPlayer;
    Slot m_giftsMenu;
    Slot m_wealth;
    Slot m_friendsOnline;
    Slot m_achievements;
    bool m_cameOnScreen { false };
    platform::Subscription m_header;
    std::vector<platform::Subscription> m_following;
    std::vector<platform::Subscription> m_buttons;
    std::vector<platform::Subscription> m_stageEvents;
};

}
