#pragma once
#include "core/model/ChipAmount.h"
#include "core/model/FriendEntry.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/Liveness.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class Server;
class Table;

// One player's profile as the management API reports it: identity, display name, chips,
// status level, country, avatar, the tables the player sits at, owned wealth items,
// unlocked achievements and, for the local player, the buddies and Facebook friends merged
// into one list. The player store makes one object per player id and hands it every
// reply that concerns it; the object sends its own requests through the server link and
// fires ProfileEvents on itself.
class PlayerObject : public platform::EventDispatcher {
public:
    PlayerObject();
    ~PlayerObject() override;

    // "1. Novice" to "10. Pelorax Elite"; "Unknown" for any other level.
    static std::string_view statusLevelName(int level);

    const std::string& getId() const { return m_id; }
    // The display name; empty while unset.
    const std::string& getFirstName() const { return m_playerName; }
    const std::string& getFacebookId() const { return m_facebookId; }
    const ChipAmount& getBigChips() const { return m_balance; }
    const std::string& getPublicTableId() const { return m_publicTableId; }
    const std::string& getPrivateTableId() const { return m_privateTableId; }
    // A built-in avatar name, or empty for the Facebook photo.
    const std::string& getImage() const { return m_image; }
    const std::vector<int>& getAchievements() const { return m_achievements; }
    // The merged list: buddies, then friends who are no buddies; online entries first.
    const std::vector<FriendEntry>& getFriends() const { return m_friends; }
    // The first entry of the merged list with this id, or nothing.
    const FriendEntry* getFriend(std::string_view id) const;
    int getStatusLevel() const { return m_statusLevel; }
    const std::string& getStatusLevelStr() const { return m_statusLevelStr; }
    double getWorldRank() const { return m_worldRank; }
    int getCountry() const { return m_country; }
    const std::string& getCountryStr() const { return m_countryStr; }
    const std::string& getDateJoined() const { return m_dateJoined; }
    int getSeatNumber() const { return m_seatNumber; }
    // The public table of the last profile that named one, or nothing.
    const std::shared_ptr<Table>& getTable() const { return m_table; }
    bool isPurchased(int itemId) const;
    // The inbox messages of the last messages reply (an array; empty before one).
    const nlohmann::json& getMessages() const { return m_messages; }
    // Whether a profile request of this player is outstanding.
    bool isUpdatePending() const { return m_updatePending; }

    void setId(std::string id) { m_id = std::move(id); }
    void setSeatNumber(int seat) { m_seatNumber = seat; }
    // Each fires CHIPS_UPDATED (never PROFILE_UPDATED), so that every place that shows the
    // balance shows the new one at once.
    void setBigChips(ChipAmount chips);
    void addBigChips(const ChipAmount& chips);

    // The profile, unless a profile request of this player is outstanding. A request that
    // fails lets the next call ask again.
    void update();
    void updateMini();
    void updateAchievements();
    // Sends the avatar change (its reply is not awaited), keeps it and fires PROFILE_UPDATED.
    void setImage(const std::string& name);
    void purchase(int itemId);
    // Lets the next update ask again, whatever is outstanding: a new login session awaits
    // nothing from before it.
    void reopenUpdate();

    // Reply handlers; the player store calls them with the event's data.
    void onReceivePlayer(const nlohmann::json& profile);
    void onReceiveAchievements(const nlohmann::json& data);
    void onReceiveMessages(const nlohmann::json& reply);
    void onReceiveBuddies(const nlohmann::json& reply);
    void onReceiveOnlineBuddies(const nlohmann::json& reply);
    void onReceiveFriends(const nlohmann::json& reply);
    void onReceiveOnlineFriends(const nlohmann::json& reply);
    void onReceivePlayerPurchase(const nlohmann::json& data);
    // Rebuilds the merged friends list and fires FRIENDS_UPDATED.
    void updateFriends();

private:
    using IdList = std::optional<std::vector<std::string>>;

    void requestProfile();
    void applyChips(const nlohmann::json& chips);
    // An id of the profile as text; empty when absent or too long to be one.
    std::string idField(const nlohmann::json& profile, std::string_view key) const;
    void fire(std::string_view type, nlohmann::json data = nullptr);
    static Server* server();

    std::string m_id;
    std::string m_playerName;
    std::string m_facebookId;
    ChipAmount m_balance { 0 };
    std::string m_publicTableId;
    std::string m_privateTableId;
    std::string m_image;
    std::vector<int> m_storeItems;
    std::vector<int> m_achievements;
    int m_statusLevel { 1 };
    std::string m_statusLevelStr;
    double m_worldRank { 0 };
    int m_country { 0 };
    std::string m_countryStr;
    std::string m_dateJoined;
    int m_seatNumber { 0 };
    std::shared_ptr<Table> m_table;
    // Each none until its first reply.
    IdList m_allBuddies;
    IdList m_onlineBuddies;
    IdList m_allFriends;
    IdList m_onlineFriends;
    std::vector<FriendEntry> m_friends;
    nlohmann::json m_messages = nlohmann::json::array();
    bool m_updatePending { false };
    // Answers of requests in flight check this first.
    platform::Liveness m_alive;
};

}
