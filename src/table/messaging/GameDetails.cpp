/*
 * Looks up the clip's four named text fields once, at construction, and keeps them for the
 * read-only accessors.
 */
#include "table/messaging/GameDetails.h"

namespace pelorax {

GameDetails::GameDetails()
    : MovieClip("GameDetails")
{
    stop();
    m_roomName = getChildByName<platform::TextField>("roomName");
    m_blinds = getChildByName<platform::TextField>("blinds");
    m_minBuyIn = getChildByName<platform::TextField>("minBuyIn");
    m_maxBuyIn = getChildByName<platform::TextField>("maxBuyIn");
}

}
