/*
 * Builds one page of entries in its constructor, left to right, and then decides whether the
 * permission tile follows them. It works on its own copy of the rows, so a page shows the board as
 * it was when built.
 */
#include "lobby/LeaderBoardMask.h"

#include "core/Scenes.h"
#include "core/server/FacebookUtils.h"
#include "lobby/LeaderBoard.h"
#include "lobby/LeaderPosShowFriends.h"

namespace pelorax {

LeaderBoardMask::LeaderBoardMask(const std::vector<LeaderboardRow>& leaderboard, int page, bool familyLook, int tab,
    LeaderPos::OnOpen onOpen)
    : m_leaderboard(leaderboard)
    , m_page(page)
{
    int entries = 0;
    for (int k = 0; k < kPerPage; ++k) {
        auto index = std::size_t(page) * kPerPage + std::size_t(k);
        // With 10 rows, page 2 takes rows 8 and 9 and stops at 10. The sign test is needed because
        // a negative page turns into a huge unsigned index.
        if (page < 0 || index >= m_leaderboard.size())
            break;
        auto entry = std::make_shared<LeaderPos>(m_leaderboard, int(index), familyLook, onOpen);
        entry->setPosition(kSlot * k, 0);
        addChild(entry);
        m_leadersMCs.push_back(std::move(entry));
        ++entries;
    }
    auto* scenes = Scenes::current();
    auto* facebook = scenes ? scenes->getFacebook() : nullptr;
    if (tab != LeaderBoard::FRIEND_TAB || !facebook || facebook->getFriendPermissionFlag())
        return;
    // The permission tile takes the slot after the entries. A full page has no free slot
    // and shows its four entries; it still has the permission looked up.
    if (entries == kPerPage) {
        facebook->checkFriendsPermission();
        return;
    }
    m_permission = std::make_shared<LeaderPosShowFriends>();
    // After three entries the tile stands at x = 546.
    m_permission->setPosition(kSlot * entries, 0);
    addChild(m_permission);
    m_leadersMCs.push_back(m_permission);
}

int LeaderBoardMask::pageCount(const std::vector<LeaderboardRow>& leaderboard)
{
    // Rounds up in integers: 9 rows give 12 / 4 = 3 pages, and no rows give 0.
    return int((leaderboard.size() + kPerPage - 1) / kPerPage);
}

}
