#pragma once
#include "core/stores/LeaderboardRow.h"
#include "lobby/LeaderPos.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace pelorax {

// One page of a leaderboard: entries for rows 4 × page to 4 × page + 3 that exist, 182
// units apart, and on a Friends page without the friends permission the permission tile
// in the slot after the entries, where the page has one free.
class LeaderBoardMask : public platform::Sprite {
public:
    static constexpr int kPerPage = 4;
    static constexpr double kSlot = 182;

    LeaderBoardMask(const std::vector<LeaderboardRow>& leaderboard, int page, bool familyLook, int tab,
        LeaderPos::OnOpen onOpen);

    // ceil(rows / 4): the permission tile adds no page.
    static int pageCount(const std::vector<LeaderboardRow>& leaderboard);

    int getPage() const { return m_page; }
    const std::vector<std::shared_ptr<platform::DisplayObject>>& getItems() const { return m_leadersMCs; }
    bool hasPermissionTile() const { return m_permission != nullptr; }

private:
    std::vector<LeaderboardRow> m_leaderboard;
    int m_page;
    std::shared_ptr<platform::DisplayObject> m_permission;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_leadersMCs;
};

}
