/*
 * Fills one page with a row of tiles; page 19 covers ids 76 to 79, but only 76 is below kTotal, so
 * it holds a single tile.
 */
#include "lobby/profile/AchievementMask.h"

#include "lobby/profile/Achievement.h"
#include "lobby/profile/Achievements.h"

namespace pelorax {

AchievementMask::AchievementMask(int page, const std::string& playerId)
    : m_page(page)
{
    for (int k = 0; k < kPerPage; ++k) {
        int id = kPerPage * page + k;
        if (id < 0 || id >= Achievements::kTotal)
            continue;
        auto tile = std::make_shared<Achievement>(playerId, id);
        tile->setPosition(kSlot * k, 0);
        addChild(tile);
        m_achievements.push_back(std::move(tile));
    }
}

}
