/*
 * Lays out one page of friend tiles cut from the local player's list, which is read once, in the
 * constructor.
 */
#include "lobby/social/FriendsOnlineMask.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"

namespace pelorax {

namespace {

const std::vector<FriendEntry>& localFriends()
{
    // Static, so that the reference returned without a game stays valid.
    static const std::vector<FriendEntry> none;
    auto* game = Game::getInstance();
    return game ? game->getPlayerStore().getLocalPlayer()->getFriends() : none;
}

}

FriendsOnlineMask::FriendsOnlineMask(int page, FriendOnline::OnTap onTap)
    : m_page(page)
{
    const auto& friends = localFriends();
    for (int k = 0; k < kPerPage; ++k) {
        auto index = std::size_t(page) * kPerPage + std::size_t(k);
        // Page 2 of 9 friends takes index 8 and stops at 9.
        if (page < 0 || index >= friends.size())
            break;
        auto tile = std::make_shared<FriendOnline>(friends[index], onTap);
        tile->setPosition(kSlot * k, 0);
        addChild(tile);
        m_friendMCs.push_back(std::move(tile));
    }
}

// Rounds up: 9 friends give (9 + 3) / 4 = 3 pages, 8 give 2.
int FriendsOnlineMask::pageCount() { return int((localFriends().size() + kPerPage - 1) / kPerPage); }

}
