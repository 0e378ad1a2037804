#pragma once
#include <memory>
#include <string>

namespace pelorax {

class AchievementList;
class ChipPackages;
class GiftStore;
class ItemStore;
class LeaderboardStore;
class NotificationHandler;
class PingHandler;
class PlayerStore;
class PrivateTableStore;
class Scenes;
class Server;
class SoundManager;

// The registry: one object, built once by the document class, that builds and owns the
// server link and every store and service that lives for the whole run, in a fixed
// order, and holds the current room type. Handlers of one event run in the order they
// subscribed, so this order fixes the order of the first requests after a login:
//   Server, PlayerStore, LeaderboardStore, AchievementList, ChipPackages,
//   PrivateTableStore, GiftStore, ItemStore, NotificationHandler, PingHandler,
//   SoundManager, then the room type "holdem".
// The registry records itself before it builds anything, so that each component's
// constructor can reach it and the components built before it (and finds nothing of
// those built after it).
class Game {
public:
    // scenes: the shell's, handed to every screen that asks (none in a registry alone).
    explicit Game(Scenes* scenes = nullptr);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The registry, or nothing before it has been built.
    static Game* getInstance();

    Server& getServer() { return *m_server; }
    PlayerStore& getPlayerStore() { return *m_playerStore; }
    LeaderboardStore& getLeaderboardStore() { return *m_leaderboardStore; }
    AchievementList& getAchievementList() { return *m_achievementList; }
    ChipPackages& getChipPackages() { return *m_chipPackages; }
    PrivateTableStore& getPrivateTableStore() { return *m_privateTableStore; }
    GiftStore& getGiftStore() { return *m_giftStore; }
    ItemStore& getItemStore() { return *m_itemStore; }
    NotificationHandler& getNotificationHandler() { return *m_notificationHandler; }
    SoundManager& getSoundManager() { return *m_soundManager; }
    Scenes* getScenes() const { return m_scenes; }

    const std::string& getRoomType() const { return m_roomType; }
    void setRoomType(std::string type) { m_roomType = std::move(type); }

private:
    Scenes* m_scenes;
    // Built in the constructor's body, in the order above, once the registry is recorded.
    std::unique_ptr<Server> m_server;
    std::unique_ptr<PlayerStore> m_playerStore;
    std::unique_ptr<LeaderboardStore> m_leaderboardStore;
    std::unique_ptr<AchievementList> m_achievementList;
    std::unique_ptr<ChipPackages> m_chipPackages;
    std::unique_ptr<PrivateTableStore> m_privateTableStore;
    std::unique_ptr<GiftStore> m_giftStore;
    std::unique_ptr<ItemStore> m_itemStore;
    std::unique_ptr<NotificationHandler> m_notificationHandler;
    // The keep-alive has no getter: only the events it hears drive it.
    std::unique_ptr<PingHandler> m_pingHandler;
    std::unique_ptr<SoundManager> m_soundManager;
    std::string m_roomType;
};

}
