#include "table/GameUI.h"

#include "core/Pelorax.h"
#include "core/events/HouseEvent.h"

namespace pelorax {

GameUI::GameUI(std::string roomType, HouseEvent& joined)
    : MovieClip("GameUI")
    , m_roomType(std::move(roomType))
    , m_table(joined.table)
{
    stop();
    if (auto felt = getChildByName<platform::MovieClip>("gameTable"))
        felt->gotoAndStop(m_roomType);
}

GameUI::~GameUI() = default;

void GameUI::backToLobby()
{
    if (auto* doc = Pelorax::getInstance())
        doc->setModeLobby();
}

}
