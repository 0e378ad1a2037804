#pragma once
#include "platform/display/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class Achievement;

// One page of the achievements screen: the tiles of ids 4 × page to 4 × page + 3 that
// exist, 182 units apart.
class AchievementMask : public platform::Sprite {
public:
    static constexpr int kPerPage = 4;
    static constexpr double kSlot = 182;

    AchievementMask(int page, const std::string& playerId);

    int getPage() const { return m_page; }
    const std::vector<std::shared_ptr<Achievement>>& getItems() const { return m_achievements; }

private:
    int m_page;
    std::vector<std::shared_ptr<Achievement>> m_achievements;
};

}
