#pragma once
#include "lobby/social/FriendOnline.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace pelorax {

// One page of the friends panel: tiles for the local player's friends-list entries
// 4 × page to 4 × page + 3 that exist, 182 units apart.
class FriendsOnlineMask : public platform::Sprite {
public:
    static constexpr int kPerPage = 4;
    static constexpr double kSlot = 182;

    FriendsOnlineMask(int page, FriendOnline::OnTap onTap);

    // ceil(list length / 4) of the local player's list; 0 for an empty list.
    static int pageCount();

    int getPage() const { return m_page; }
    const std::vector<std::shared_ptr<FriendOnline>>& getItems() const { return m_friendMCs; }

private:
    int m_page;
    std::vector<std::shared_ptr<FriendOnline>> m_friendMCs;
};

}
