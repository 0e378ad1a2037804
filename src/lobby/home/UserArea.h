#pragma once
#include "lobby/ProfileStrip.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/time/Loop.h"

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class PlayerImages;
class PlayerObject;
class userProfile;

// The player's strip, on the stage above every scene: avatar, name, chips and level of
// the local player, My Profile, Buy Chips with its sale badge, and a tap hint shown once
// a run. It also holds the one full profile that My Profile, the leaderboard rows and the
// friends panel open.
class UserArea : public platform::MovieClip, public ProfileStrip {
public:
    // The tap hint goes by itself after this long.
    static constexpr double kHintMillis = 30000;
    static constexpr double kBuyChipsDimmed = 0.75;

    UserArea();
    ~UserArea() override;

    // The strip the shell shows, or nothing before the lobby's hook-up and after sign-out.
    static UserArea* current();

    // Makes the strip follow the local player's profile: its first name, chips and level.
    void bindServer();
    // Shows the local player's chips again, as dollar text fitted to its field.
    void updateChipsValue();
    // Opens the chip store.
    void buyChipsClick(platform::Event* event = nullptr);

    // The full profile: opens one for that player unless one is open; takes the open one
    // away; forgets it (it has taken itself away); shows or hides it.
    void popUpPro(const std::string& playerId) override;
    void removePopUpPro() override;
    userProfile* getProfile() const override { return m_userProfile.get(); }
    void setProfile();
    void setProfileVisible(bool visible) override;
    void enableProfileBtn();
    void disableProfileBtn();
    void showProfile(const std::string& playerId);

    std::shared_ptr<platform::DisplayObject> buyChipsBtn;

private:
    void clearHint();
    void onSaleFlag();
    // Buy Chips fully opaque and taking touches: the store can be used.
    void brightenBuyChips();
    void showDetails(const PlayerObject& player);
    void showChips(const PlayerObject& player);
    void setProfileBtnEnabled(bool enabled);

    std::shared_ptr<platform::DisplayObjectContainer> m_userLevelArea;
    std::shared_ptr<PlayerImages> m_profileImg;
    std::shared_ptr<platform::TextField> m_fbFirstName;
    std::shared_ptr<platform::TextField> m_userCredits;
    std::shared_ptr<platform::MovieClip> m_levelDot;
    std::shared_ptr<platform::DisplayObject> m_popUpProBtn;
    std::shared_ptr<platform::DisplayObject> m_saleMC;
    std::shared_ptr<platform::DisplayObject> m_tapForProfileBtn;
    std::shared_ptr<userProfile> m_userProfile;
    platform::Subscription m_profile;
    platform::Subscription m_chips;
    platform::Delay m_hintTimer;
    std::vector<platform::Subscription> m_subscriptions;
};

}
