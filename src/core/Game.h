#pragma once
#include <memory>
#include <string>

namespace pelorax {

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
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The registry, or nothing before it has been built.
    static Game* getInstance();

    const std::string& getRoomType() const { return m_roomType; }
    void setRoomType(std::string type) { m_roomType = std::move(type); }

private:
    std::string m_roomType;
};

}
