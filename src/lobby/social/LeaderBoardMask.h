#pragma once
#include "core/stores/LeaderboardRow.h"
#include "lobby/social/LeaderPos.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace pelorax {

// One page of a leaderboard: entries for rows 4 × page to 4 × page + 3 that exist, 182
// units apart. Without the friends permission the Friends ranking ends with the permission
// tile, in the slot after its last entry: on the last page, or on a page of its own when
// the entries fill the last one.
class LeaderBoardMask : public platform::Sprite {
public:
    static constexpr int kPerPage = 4;
    static constexpr double kSlot = 182;

    LeaderBoardMask(const std::vector<LeaderboardRow>& leaderboard, int page, bool familyLook, int tab,
        LeaderPos::OnOpen onOpen);

    // ceil(rows / 4), counting the permission tile as one more entry where the tab shows it.
    static int pageCount(const std::vector<LeaderboardRow>& leaderboard, int tab);
    // Whether the tab's ranking ends with the permission tile: Friends, while the friends
    // permission is not known as granted.
    static bool showsPermissionTile(int tab);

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
