#pragma once
#include "platform/display/MovieClip.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class PlayerObject;
class Server;

// What the four buddy pop-ups share: the data they were made with (a notification, or
// {buddyId} for a sent request), the other player's record, whose profile updates they
// follow until they leave the display tree, and closing by taking themselves off it.
class BuddyPopUp : public platform::MovieClip {
public:
    ~BuddyPopUp() override;

    const nlohmann::json& getData() const { return m_data; }
    // The other player's id, and the notification's id (empty for a sent request).
    std::string buddyId() const;
    std::string notificationId() const;
    const std::shared_ptr<PlayerObject>& getBuddy() const { return m_buddy; }

protected:
    BuddyPopUp(std::string_view symbol, nlohmann::json data);

    // Writes what names the other player; runs when built and on each of his updates.
    virtual void updateProfile() = 0;
    void onProfileUpdated();
    // Takes the pop-up off its parent; its buttons are dropped first, so it closes once.
    void close();
    void wire(std::string_view button, std::function<void()> handler);
    static Server* server();
    static std::shared_ptr<PlayerObject> localPlayer();

    nlohmann::json m_data;
    std::shared_ptr<PlayerObject> m_buddy;

private:
    std::vector<platform::Subscription> m_buttons;
    platform::Subscription m_profile;
    platform::Subscription m_removed;
};

// The three pop-ups that show both players: the local player on the left (`playerImg1`,
// `playerName1`), the other on the right (`playerImg2`, `playerName2`). `closeBtn` closes,
// acknowledging the notification first where the pop-up shows one.
class BuddyPairPopUp : public BuddyPopUp {
public:
    void onClose();

protected:
    enum class Names { AsTheyAre, Fitted };
    enum class Close { Acknowledges, SendsNothing };
    BuddyPairPopUp(std::string_view symbol, nlohmann::json data, Names names, Close close);
    void updateProfile() override;

private:
    void setName(std::string_view field, const std::string& name);
    Names m_names;
    Close m_close;
};

}
