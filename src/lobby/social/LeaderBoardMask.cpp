/*
 * Lays out one page of a ranking as a row of up to four slots, and works out how many pages the
 * ranking needs. Both the layout and the count ask showsPermissionTile, so they agree on the extra
 * tile as long as the permission flag stays the same between the two calls.
 */
#include "lobby/social/LeaderBoardMask.h"

#include "core/Scenes.h"
#include "core/server/FacebookUtils.h"
#include "lobby/social/LeaderBoard.h"
#include "lobby/social/LeaderPosShowFriends.h"

namespace pelorax {

LeaderBoardMask::LeaderBoardMask(const std::vector<LeaderboardRow>& leaderboard, int page, bool familyLook, int tab,
    LeaderPos::OnOpen onOpen)
    : m_leaderboard(leaderboard)
    , m_page(page)
{
    int entries = 0;
    for (int k = 0; k < kPerPage; ++k) {
        // For page 1, k runs over rows 4 to 7; a ranking of 6 rows stops after row 5.
        auto index = std::size_t(page) * kPerPage + std::size_t(k);
        if (page < 0 || index >= m_leaderboard.size())
            break;
        auto entry = std::make_shared<LeaderPos>(m_leaderboard, int(index), familyLook, onOpen);
        entry->setPosition(kSlot * k, 0);
        addChild(entry);
        m_leadersMCs.push_back(std::move(entry));
        ++entries;
    }
    if (!showsPermissionTile(tab))
        return;
    // The tile takes the slot after the last entry; every other page still has the
    // permission looked up.
    if (page != int(m_leaderboard.size() / kPerPage)) {
        auto* scenes = Scenes::current();
        if (auto* facebook = scenes ? scenes->getFacebook() : nullptr)
            facebook->checkFriendsPermission();
        return;
    }
    // With 6 rows the tile stands on page 1 after two entries, at x 364; with 8 rows it stands
    // alone on page 2, at x 0.
    m_permission = std::make_shared<LeaderPosShowFriends>();
    m_permission->setPosition(kSlot * entries, 0);
    addChild(m_permission);
    m_leadersMCs.push_back(m_permission);
}

bool LeaderBoardMask::showsPermissionTile(int tab)
{
    auto* scenes = Scenes::current();
    auto* facebook = scenes ? scenes->getFacebook() : nullptr;
    return tab == LeaderBoard::FRIEND_TAB && facebook && !facebook->getFriendPermissionFlag();
}

int LeaderBoardMask::pageCount(const std::vector<LeaderboardRow>& leaderboard, int tab)
{
    // Adding 3 before dividing rounds up: 8 rows make 2 pages, and 3 once the tile is counted.
    auto tiles = leaderboard.size() + (showsPermissionTile(tab) ? 1 : 0);
    return int((tiles + kPerPage - 1) / kPerPage);
}

}
