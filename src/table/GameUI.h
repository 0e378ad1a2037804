#pragma once
#include "platform/display/MovieClip.h"

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class HouseEvent;
class Table;

// The table screen: the scene shown while the player is at a joined table.
class GameUI : public platform::MovieClip {
public:
    GameUI(std::string roomType, HouseEvent& joined);
    ~GameUI() override;

    // Leaves the table scene for the lobby.
    void backToLobby();

    const std::string& roomType() const { return m_roomType; }
    const std::shared_ptr<Table>& table() const { return m_table; }

private:
    std::string m_roomType;
    std::shared_ptr<Table> m_table;
    std::vector<platform::Subscription> m_subscriptions;
};

}
