#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <memory>

namespace pelorax {

// A passive details panel: four text fields for the table's name, its blinds and its
// minimum and maximum buy-in. It has no behaviour of its own.
class GameDetails : public platform::MovieClip {
public:
    GameDetails();

    const std::shared_ptr<platform::TextField>& roomName() const { return m_roomName; }
    const std::shared_ptr<platform::TextField>& blinds() const { return m_blinds; }
    const std::shared_ptr<platform::TextField>& minBuyIn() const { return m_minBuyIn; }
    const std::shared_ptr<platform::TextField>& maxBuyIn() const { return m_maxBuyIn; }

private:
    std::shared_ptr<platform::TextField> m_roomName;
    std::shared_ptr<platform::TextField> m_blinds;
    std::shared_ptr<platform::TextField> m_minBuyIn;
    std::shared_ptr<platform::TextField> m_maxBuyIn;
};

}
